"""The generic interface kit: panels, buttons, marks, gauges, touch pieces, currencies, tabs, stage
buttons and grade stamps."""
from lib import *


# Pill and round buttons share one recipe: a darker lip below, a soft vertical gradient body, a thin
# darker rim and a white shine across the top.
BUTTON_COLOURS = {
    "pink": ("#ffc4dd", "#ff8dbb", "#e0609a"),
    "mint": ("#bff3e2", "#6fd3b2", "#38a888"),
    "lilac": ("#e2cffb", "#b08de8", "#8464c8"),
    "gray": ("#ece7ef", "#c9c1cf", "#a89fb0"),
    "blue": ("#c6e6ff", "#78bcf2", "#4b8fd4"),
    "coral": ("#ffc2c2", "#ff8a95", "#e05f74"),
}


def pill_button(name, colour):
    top, base, lip = BUTTON_COLOURS[colour]
    d = Doc(96, 96, name)
    body = d.lin([top, base])
    shine = d.lin([(0, WHITE, 0.85), (1, WHITE, 0.1)])
    d.add(rect(4, 10, 88, 82, 41, lip),
          rect(4, 4, 88, 82, 41, body),
          rect(4, 4, 88, 82, 41, None, darker(lip, 0.1), 2, 0.35),
          rect(18, 10, 60, 24, 12, shine, opacity=0.7 if colour != "gray" else 0.35),
          circle(24, 20, 3.5, WHITE, opacity=0.9 if colour != "gray" else 0.4))
    return d, {"border": [44, 44, 44, 44]}


def round_button(name, colour, glyph=None, size=96):
    top, base, lip = BUTTON_COLOURS[colour]
    d = Doc(size, size, name)
    c = size / 2
    r = size / 2 - 4
    body = d.lin([top, base])
    shine = d.lin([(0, WHITE, 0.85), (1, WHITE, 0.05)])
    d.add(circle(c, c + 4, r, lip),
          circle(c, c, r, body),
          circle(c, c, r, None, darker(lip, 0.1), 2, 0.35),
          ellipse(c, c - r * 0.52, r * 0.62, r * 0.3, shine, opacity=0.75),
          circle(c - r * 0.5, c - r * 0.55, 3.5, WHITE, opacity=0.9))
    if glyph:
        d.add(group(glyph(c, r, lip), opacity=None))
    return d, None


def x_glyph(c, r, lip):
    k = r * 0.36
    dd = "M%s %sL%s %sM%s %sL%s %s" % (f(c - k), f(c - k), f(c + k), f(c + k), f(c + k), f(c - k), f(c - k), f(c + k))
    return [path(dd, None, lip, 13, extra='transform="translate(0 3)"'), path(dd, None, WHITE, 10)]


def back_glyph(c, r, lip):
    k = r * 0.38
    dd = "M%s %sL%s %sL%s %sM%s %sL%s %s" % (f(c + k * 0.1), f(c - k), f(c - k), f(c), f(c + k * 0.1), f(c + k),
                                            f(c - k), f(c), f(c + k * 1.1), f(c))
    return [path(dd, None, lip, 13, extra='transform="translate(0 3)"'), path(dd, None, WHITE, 10)]


def panel_popup():
    d = Doc(120, 120, "panel_popup")
    d.add(rect(8, 12, 104, 100, 36, "#a86f98", opacity=0.28, extra=d.blur(4)),
          rect(6, 4, 108, 104, 36, d.lin([WHITE, "#fff4f8"])),
          rect(6, 4, 108, 104, 36, None, "#f4cde0", 3),
          rect(15, 13, 90, 86, 28, None, "#ffe6f0", 2))
    return d, {"border": [48, 48, 48, 48]}


def panel_header():
    d = Doc(240, 110, "panel_header")
    tail = "#e0649a"
    fold = "#b84a7c"
    # Tails behind the band, notched like a ribbon's cut ends, and the fold where band meets tail.
    d.add(path(poly_d([(44, 34), (2, 34), (18, 62), (2, 92), (44, 92)]), tail, darker(tail, 0.15), 2),
          path(poly_d([(196, 34), (238, 34), (222, 62), (238, 92), (196, 92)]), tail, darker(tail, 0.15), 2),
          path(poly_d([(30, 84), (44, 92), (44, 84)]), fold),
          path(poly_d([(210, 84), (196, 92), (196, 84)]), fold),
          rect(30, 14, 180, 72, 14, "#c85a8a", opacity=0.35, extra='transform="translate(0 4)"'),
          rect(30, 12, 180, 72, 14, d.lin(["#ffb3d1", "#ff8cba", "#f27aab"])),
          rect(30, 12, 180, 72, 14, None, "#d8578e", 2, 0.5),
          rect(38, 18, 164, 14, 7, WHITE, opacity=0.32),
          rect(36, 74, 168, 2, 1, WHITE, opacity=0.45))
    return d, {"border": [90, 90, 0, 0]}


def panel_inner():
    d = Doc(96, 96, "panel_inner")
    clip = d.clip(rect(2, 2, 92, 92, 24))
    d.add(rect(2, 2, 92, 92, 24, "#f6eefb"),
          group([rect(0, 0, 96, 14, 0, d.lin([(0, PLUM, 0.16), (1, PLUM, 0)]))], extra=clip),
          rect(2, 2, 92, 92, 24, None, "#e4d3f2", 2))
    return d, {"border": [32, 32, 32, 32]}


def panel_slot():
    d = Doc(120, 120, "panel_slot")
    d.add(rect(6, 10, 108, 106, 26, "#efd3e4"),
          rect(6, 4, 108, 106, 26, d.lin([WHITE, "#fff7fa"])),
          rect(6, 4, 108, 106, 26, None, "#f7c4da", 4),
          rect(14, 11, 92, 12, 6, "#ffeef5", opacity=0.9))
    return d, {"border": [40, 40, 40, 40]}


def badge_new():
    d = Doc(72, 44, "badge_new")
    x = 15.5
    letters = ("M{0} 30V14L{1} 30V14".format(f(x), f(x + 10)) +
               "M{0} 14H{1}V30H{0}M{1} 22H{2}".format(f(x + 23), f(x + 14), f(x + 21)) +
               "M{0} 14L{1} 30L{2} 19L{3} 30L{4} 14".format(f(x + 27), f(x + 30.5), f(x + 34), f(x + 37.5), f(x + 41)))
    d.add(rect(3, 6, 66, 36, 18, "#c9437a"),
          rect(3, 3, 66, 36, 18, d.lin(["#ff8db6", "#f2558f"])),
          rect(3, 3, 66, 36, 18, None, WHITE, 3),
          path(letters, None, "#c9437a", 5.5, extra='transform="translate(0 1.5)"'),
          path(letters, None, WHITE, 4.2))
    return d, None


def mark_lock():
    d = Doc(64, 64, "mark_lock")
    d.add(path("M20 30V22A12 12 0 0 1 44 22V30", None, PLUM, 10),
          path("M20 30V22A12 12 0 0 1 44 22V30", None, "#d9cde3", 6),
          rect(11, 27, 42, 32, 10, PLUM),
          rect(13, 29, 38, 28, 8, d.lin([BUTTER, GOLD])),
          rect(17, 32, 30, 6, 3, WHITE, opacity=0.5),
          circle(32, 42, 4.5, PLUM), path("M32 44L32 51", None, PLUM, 4))
    return d, None


def mark_check():
    d = Doc(64, 64, "mark_check")
    d.add(circle(32, 34, 28, MINT_DEEP),
          circle(32, 31, 28, d.lin(["#a8efd6", "#5fcaa6"])),
          circle(32, 31, 28, None, WHITE, 3),
          path("M19 32L28 41L45 22", None, "#2e9477", 9, extra='transform="translate(0 2)"'),
          path("M19 32L28 41L45 22", None, WHITE, 7))
    return d, None


def gauge_bg():
    d = Doc(72, 44, "gauge_bg")
    clip = d.clip(rect(2, 2, 68, 40, 20))
    d.add(rect(2, 2, 68, 40, 20, "#eadff3"),
          group([rect(0, 0, 72, 12, 0, d.lin([(0, PLUM, 0.2), (1, PLUM, 0)]))], extra=clip),
          rect(2, 2, 68, 40, 20, None, "#d2bfe3", 2.5))
    return d, {"border": [22, 22, 20, 20]}


def gauge_fill():
    d = Doc(72, 44, "gauge_fill")
    d.add(rect(5, 5, 62, 34, 17, d.lin(["#ffb8d6", "#ff7fb2", "#f0649e"])),
          rect(12, 9, 48, 9, 4.5, WHITE, opacity=0.55))
    return d, {"border": [22, 22, 20, 20]}


def plain(name, colour=WHITE):
    d = Doc(8, 8, name)
    d.add(rect(0, 0, 8, 8, 0, colour))
    return d, {"trim": False}


def touch_ring():
    d = Doc(120, 120, "touch_ring")
    d.add(circle(60, 60, 48, None, "#ffb6d5", 10, 0.8, d.blur(3)),
          circle(60, 60, 48, None, WHITE, 6),
          circle(60, 60, 40, None, WHITE, 2, 0.6))
    return d, None


def touch_star():
    d = Doc(96, 96, "touch_star")
    s = star_d(48, 51, 40, 18)
    d.add(path(s, "#ffd0e4", "#ffd0e4", 10, 0.8, d.blur(3)),
          path(s, d.rad([WHITE, "#fff2b8", "#ffd870"], 0.5, 0.45, 0.6), WHITE, 6),
          path(star_d(48, 51, 16, 7.5), WHITE, opacity=0.8))
    return d, None


def sparkle():
    d = Doc(40, 40, "sparkle")
    d.add(circle(20, 20, 9, "#ffc6e0", opacity=0.7, extra=d.blur(3)),
          path(twinkle_d(20, 20, 18), WHITE),
          circle(20, 20, 3, "#fff4fa"))
    return d, None


# Currencies ---------------------------------------------------------------------------------------

def clover_shape(d, cx, cy, s, rim=PLUM, sw=3.5):
    leaf = d.lin(["#b6f0a8", "#6fcf7a"])
    items = [path("M%s %sQ%s %s %s %s" % (f(cx), f(cy), f(cx + s * 0.1), f(cy + s * 0.8), f(cx + s * 0.55), f(cy + s * 1.1)), None, rim, sw * 2.6),
             path("M%s %sQ%s %s %s %s" % (f(cx), f(cy), f(cx + s * 0.1), f(cy + s * 0.8), f(cx + s * 0.55), f(cy + s * 1.1)), None, "#5fbf6a", sw * 1.3)]
    for a in (0, 90, 180, 270):
        items.append('<path d="%s" transform="rotate(%s %s %s)" %s/>' % (heart_d(cx, cy - s * 0.52, s * 0.52), a + 45, f(cx), f(cy), style(leaf, rim, sw)))
    for a in (0, 90, 180, 270):
        items.append('<path d="M%s %sL%s %s" transform="rotate(%s %s %s)" %s/>' % (
            f(cx), f(cy - s * 0.15), f(cx), f(cy - s * 0.62), a + 45, f(cx), f(cy), style(None, "#e8ffe0", sw * 0.6, 0.8)))
    items.append(circle(cx - s * 0.42, cy - s * 0.62, s * 0.1, WHITE, opacity=0.85))
    return items


def icon_clover(name="icon_clover", size=96):
    d = Doc(size, size, name)
    k = size / 96
    d.add(clover_shape(d, 48 * k, 44 * k, 30 * k, sw=3.5 * k))
    return d, None


def cookie_shape(d, cx, cy, r, sw=3.5):
    bite = "M%s %sA%s %s 0 1 0 %s %sA%s %s 0 0 1 %s %sA%s %s 0 0 1 %s %sA%s %s 0 0 1 %s %sZ" % (
        f(cx + r * 0.55), f(cy - r * 0.84), f(r), f(r), f(cx + r * 0.98), f(cy - r * 0.2),
        f(r * 0.2), f(r * 0.2), f(cx + r * 0.82), f(cy - r * 0.42),
        f(r * 0.2), f(r * 0.2), f(cx + r * 0.74), f(cy - r * 0.66),
        f(r * 0.2), f(r * 0.2), f(cx + r * 0.55), f(cy - r * 0.84))
    items = [path(bite, d.rad(["#f8d49a", "#eab56a", "#d7954a"], 0.4, 0.4, 0.7), "#8a5a3a", sw)]
    for (x, y, rr) in ((-0.35, -0.3, 0.13), (0.1, -0.45, 0.1), (-0.5, 0.2, 0.11), (0.05, 0.05, 0.14), (0.45, 0.35, 0.12), (-0.1, 0.55, 0.1), (0.45, -0.05, 0.08)):
        items.append(ellipse(cx + x * r, cy + y * r, rr * r * 1.15, rr * r, "#7b4a32"))
    items.append(path("M%s %sQ%s %s %s %s" % (f(cx - r * 0.7), f(cy - r * 0.25), f(cx - r * 0.62), f(cy - r * 0.65), f(cx - r * 0.25), f(cy - r * 0.78)),
                      None, "#fff1d6", sw * 1.3, 0.8))
    return items


def icon_cookie(name="icon_cookie", size=96):
    d = Doc(size, size, name)
    k = size / 96
    d.add(cookie_shape(d, 48 * k, 49 * k, 38 * k, 3.5 * k))
    return d, None


def potion_shape(d, cx, cy, s, sw=3.5):
    """A round flask of pink-lilac dye; (cx, cy) the bulb's centre, s its radius."""
    neck_w = s * 0.42
    top = cy - s * 1.55
    body = ("M%s %sL%s %sA%s %s 0 1 0 %s %sL%s %sZ" % (
        f(cx - neck_w), f(top), f(cx - neck_w), f(cy - s * 0.82), f(s), f(s), f(cx + neck_w), f(cy - s * 0.82), f(cx + neck_w), f(top)))
    liquid_clip = d.clip('<circle cx="%s" cy="%s" r="%s"/>' % (f(cx), f(cy), f(s - sw * 0.5)))
    items = [path(body, "#fdf6ff", PLUM, sw),
             group([rect(cx - s, cy - s * 0.25, 2 * s, 2 * s, 0, d.lin(["#ffa8d2", "#c48af0", "#9a72e0"])),
                    ellipse(cx, cy - s * 0.25, s, s * 0.14, "#ffd0e8")], extra=liquid_clip),
             path(body, None, PLUM, sw),
             rect(cx - neck_w * 1.25, top - s * 0.35, neck_w * 2.5, s * 0.42, s * 0.12, "#d9a36b", "#8a5a3a", sw * 0.85),
             path("M%s %sQ%s %s %s %s" % (f(cx - s * 0.62), f(cy - s * 0.2), f(cx - s * 0.62), f(cy - s * 0.62), f(cx - s * 0.28), f(cy - s * 0.78)), None, WHITE, sw * 1.3, 0.85),
             circle(cx + s * 0.3, cy + s * 0.3, s * 0.12, WHITE, opacity=0.7),
             circle(cx - s * 0.15, cy + s * 0.5, s * 0.07, WHITE, opacity=0.6),
             path(twinkle_d(cx + s * 0.95, top + s * 0.1, s * 0.32), WHITE, "#f5a5cc", sw * 0.5)]
    return items


def icon_potion(name="icon_potion", size=96):
    d = Doc(size, size, name)
    k = size / 96
    d.add(potion_shape(d, 46 * k, 60 * k, 28 * k, 3.5 * k))
    return d, None


def coin_large_clover():
    d = Doc(120, 120, "coin_large_01")
    d.add(circle(60, 64, 52, "#c98a1c"),
          circle(60, 60, 52, d.lin([BUTTER, GOLD, "#eaa433"])),
          circle(60, 60, 52, None, "#a8701a", 3),
          circle(60, 60, 42, d.lin(["#e8fbe8", "#bdeec2"]), "#e0a73a", 3),
          path(twinkle_d(97, 24, 10), WHITE, "#f0c060", 1.5))
    d.add(clover_shape(d, 59, 55, 24, sw=3))
    d.add(path("M22 44A40 40 0 0 1 44 20", None, WHITE, 5, 0.75))
    return d, None


def coin_large_cookie():
    d = Doc(120, 120, "coin_large_02")
    d.add(circle(60, 62, 52, "#ffe7f1", opacity=0.9, extra=d.blur(4)))
    d.add(cookie_shape(d, 60, 60, 48, 4))
    d.add(path(heart_d(58, 60, 13), "#ff9ec4", WHITE, 3), path(twinkle_d(100, 22, 10), WHITE, "#f5a5cc", 1.5))
    return d, None


def dye():
    d = Doc(120, 120, "dye")
    d.add(circle(58, 76, 40, "#f3e2ff", opacity=0.8, extra=d.blur(5)))
    d.add(potion_shape(d, 58, 76, 36, 4))
    return d, None


# Tabs ---------------------------------------------------------------------------------------------

def tab(name, selected):
    d = Doc(128, 128, name)
    shape = rounded_poly_d([(6, 120), (6, 6), (122, 6), (122, 120)], 30)
    shape_low = rounded_poly_d([(6, 126), (6, 10), (122, 10), (122, 126)], 30)
    if selected:
        d.add(path(shape_low, "#e0609a"),
              path(shape, d.lin(["#ffc4dd", "#ff9cc5", "#ff86b6"])),
              path(shape, None, WHITE, 4, 0.9),
              rect(20, 14, 88, 18, 9, WHITE, opacity=0.45))
    else:
        d.add(path(shape_low, "#d9c8e8"),
              path(shape, d.lin([WHITE, "#f6effc"])),
              path(shape, None, "#d8c5ea", 3))
    return d, {"border": [40, 40, 40, 40]}


# Story map: episode buttons and grade stamps ------------------------------------------------------

MEDALS = {
    "gold": ("#fff1b0", "#f7c54a", "#d9941f", "#9c6410"),
    "silver": ("#ffffff", "#d6dbe8", "#a7afc4", "#6d7590"),
    "bronze": ("#ffe0c4", "#e7a06c", "#c27546", "#84492a"),
    "stage": ("#ffd6e8", "#ff9ec4", "#f06a9e", "#b8447c"),
    "locked": ("#f1ecf4", "#d4cbda", "#b3a9bb", "#8b8194"),
}


def scallop_d(cx, cy, r, bumps, depth):
    p = []
    steps = bumps * 8
    for i in range(steps + 1):
        a = 2 * math.pi * i / steps
        rr = r - depth * (0.5 - 0.5 * math.cos(bumps * a))
        p.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return "M" + pts(p[:1]) + "L" + pts(p[1:]) + "Z"


def stage_button(name, kind):
    hi, base, deep, edge = MEDALS[kind]
    d = Doc(140, 140, name)
    c = 70
    d.add(circle(c, c + 5, 58, edge),
          path(scallop_d(c, c, 62, 14, 6), d.lin([hi, base, deep]), edge, 3),
          circle(c, c, 46, d.lin([base, hi]), edge, 2.5),
          ellipse(c, c - 24, 30, 13, WHITE, opacity=0.45))
    if kind == "stage":
        d.add(path(star_d(c, c + 3, 30, 14), WHITE, edge, 4),
              path(twinkle_d(c + 44, c - 44, 12), WHITE, deep, 2),
              path(twinkle_d(c - 47, c + 40, 8), WHITE, deep, 2))
    elif kind == "locked":
        d.add(path("M58 70V60A12 12 0 0 1 82 60V70", None, edge, 7),
              rect(50, 66, 40, 30, 8, d.lin([WHITE, "#e5dde9"]), edge, 3),
              circle(70, 79, 4, edge), path("M70 81V88", None, edge, 3.5))
    else:
        d.add(clover_shape(d, c, c - 6, 22, rim=edge, sw=3))
        # Little stars on the rim tell the grade: three for gold, two for silver, one for bronze.
        spots = {"gold": ((-30, 36), (0, 44), (30, 36)), "silver": ((-16, 42), (16, 42)), "bronze": ((0, 44),)}[kind]
        for dx, dy in spots:
            d.add(path(star_d(c + dx, c + dy, 11, 5), hi, edge, 2.5))
    return d, None


def clear_stamp(name, kind, stars):
    hi, base, deep, edge = MEDALS[kind]
    d = Doc(260, 220, name)
    c = 130
    ribbon = "#ff8dbb" if kind == "gold" else ("#b08de8" if kind == "silver" else "#6fd3b2")
    ribbon_deep = darker(ribbon, 0.25)
    d.add(path(poly_d([(92, 120), (62, 206), (86, 196), (100, 216), (124, 130)]), ribbon, ribbon_deep, 3),
          path(poly_d([(168, 120), (198, 206), (174, 196), (160, 216), (136, 130)]), ribbon, ribbon_deep, 3),
          circle(c, 98, 84, "#ffffff", opacity=0.6, extra=d.blur(6)),
          path(scallop_d(c, 94, 80, 18, 8), d.lin([hi, base, deep]), edge, 3.5),
          circle(c, 94, 62, d.lin([base, hi]), edge, 3),
          circle(c, 94, 54, None, WHITE, 2.5, 0.6),
          ellipse(c, 60, 40, 14, WHITE, opacity=0.45))
    # The grade is told by stars so the stamp reads in every language: three, two, one.
    spots = {3: [(-34, 8, 17), (0, -6, 24), (34, 8, 17)], 2: [(-20, 0, 21), (20, 0, 21)], 1: [(0, 0, 28)]}[stars]
    for dx, dy, r in spots:
        d.add(path(star_d(c + dx, 98 + dy, r, r * 0.47), WHITE, edge, 4))
        d.add(path(star_d(c + dx, 98 + dy, r * 0.5, r * 0.24), hi, opacity=0.9))
    d.add(path(twinkle_d(214, 30, 14), WHITE, deep, 2), path(twinkle_d(40, 40, 9), WHITE, deep, 2))
    return d, None


def build(out):
    out("panel_popup", *panel_popup())
    out("panel_header", *panel_header())
    out("panel_inner", *panel_inner())
    out("panel_slot", *panel_slot())
    for colour in ("pink", "mint", "lilac", "gray"):
        out("btn_pill_" + colour, *pill_button("btn_pill_" + colour, colour))
    out("btn_round_blue", *round_button("btn_round_blue", "blue"))
    out("btn_round2", *round_button("btn_round2", "gray"))
    out("btn_close", *round_button("btn_close", "coral", x_glyph, 88))
    out("btn_back", *round_button("btn_back", "lilac", back_glyph, 88))
    out("badge_new", *badge_new())
    out("mark_lock", *mark_lock())
    out("mark_check", *mark_check())
    out("gauge_bg", *gauge_bg())
    out("gauge_fill", *gauge_fill())
    out("dim", *plain("dim"))
    out("white", *plain("white"))
    out("touch_ring", *touch_ring())
    out("touch_star", *touch_star())
    out("sparkle", *sparkle())
    out("icon_clover", *icon_clover())
    out("icon_cookie", *icon_cookie())
    out("icon_potion", *icon_potion())
    out("coin_large_01", *coin_large_clover())
    out("coin_large_02", *coin_large_cookie())
    out("dye", *dye())
    out("tab_01", *tab("tab_01", True))
    out("tab_02", *tab("tab_02", False))
    out("btn_stage", *stage_button("btn_stage", "stage"))
    out("btn_stage_locked", *stage_button("btn_stage_locked", "locked"))
    out("btn_gold", *stage_button("btn_gold", "gold"))
    out("btn_silver", *stage_button("btn_silver", "silver"))
    out("btn_bronze", *stage_button("btn_bronze", "bronze"))
    out("clear_1", *clear_stamp("clear_1", "gold", 3))
    out("clear_2", *clear_stamp("clear_2", "silver", 2))
    out("clear_3", *clear_stamp("clear_3", "bronze", 1))
