"""Placeable objects (BackgroundData type Object): furniture, plants, food, toys and signs.

Each is drawn on its own canvas (150 to 500 units a side, one unit one pixel) standing on a faint
ground shadow. The shadow is too faint to catch a touch (placed items are picked where their
picture is at least half opaque), so the object itself is what the player grabs.
"""
import math

from svg import *
from scenery import bench, flower, lamp_post, tree, rrect_d as _rr

SW = 6


def shadow(cx, cy, rx, ry=None):
    return ellipse(cx, cy, rx, ry or rx * 0.16, LINE, opacity=0.16)


def shine(x, y, rx, ry, rot=-30, opacity=0.45):
    return ellipse(x, y, rx, ry, WHITE, opacity=opacity, extra='transform="rotate(%s %s %s)"' % (f(rot), f(x), f(y)))


def potted_plant():
    d = Doc(300, 420)
    d.add(shadow(150, 404, 100))
    for a, l, w in [(-62, 190, 44), (-100, 230, 48), (-135, 200, 44), (-30, 160, 40), (-160, 150, 36), (-82, 150, 34)]:
        r = math.radians(a)
        tx, ty = 150 + l * math.cos(r), 250 + l * math.sin(r)
        nx, ny = -math.sin(r), math.cos(r)
        mx, my = 150 + l * 0.55 * math.cos(r), 250 + l * 0.55 * math.sin(r)
        d.add(path("M150 250Q%s %s %s %sQ%s %s 150 250Z" % (f(mx + nx * w), f(my + ny * w), f(tx), f(ty), f(mx - nx * w), f(my - ny * w)),
                   d.lin([lighter(LEAF, 0.2), LEAF_DEEP]), LINE, SW))
        d.add(path("M150 250Q%s %s %s %s" % (f(mx + nx * 6), f(my + ny * 6), f(150 + l * 0.85 * math.cos(r)), f(250 + l * 0.85 * math.sin(r))), None, darker(LEAF_DEEP, 0.1), 3, 0.6))
    d.add(path("M70 262H230L210 398H90Z", d.lin(["#f29a7a", "#e07a5f"]), LINE, SW), rect(58, 240, 184, 44, 16, d.lin(["#f7b398", "#ec8f70"]), LINE, SW))
    d.add(path("M96 300L104 380", None, WHITE, 10, 0.35), path(heart_d(150, 340, 18), PINK_LIGHT, LINE, 3))
    return d


def wooden_chair():
    d = Doc(260, 420)
    d.add(shadow(130, 404, 100))
    legs = d.lin([WOOD, WOOD_DEEP], 0, 0, 1, 0)
    d.add(rect(52, 250, 22, 150, 8, legs, LINE, SW), rect(186, 250, 22, 150, 8, legs, LINE, SW))
    d.add(path(_rr(50, 20, 160, 230, 40), d.lin([WOOD_LIGHT, WOOD]), LINE, SW), path(_rr(76, 50, 108, 150, 26), d.lin(["#ffd6e7", "#ffb3cf"]), LINE, 5))
    d.add(path(heart_d(130, 122, 24), WHITE, opacity=0.8))
    d.add(path(_rr(30, 230, 200, 44, 18), d.lin([WOOD_LIGHT, WOOD]), LINE, SW), path(_rr(44, 226, 172, 22, 11), "#ffc4dd", LINE, 4))
    d.add(shine(80, 60, 18, 40, -10))
    return d


def round_table():
    d = Doc(400, 340)
    d.add(shadow(200, 322, 150))
    d.add(rect(186, 160, 28, 150, 8, d.lin([WOOD, WOOD_DEEP], 0, 0, 1, 0), LINE, SW), path("M120 322Q200 280 280 322Z", WOOD_DEEP, LINE, SW))
    d.add(path("M30 120Q30 60 200 60Q370 60 370 120L380 200Q340 230 300 200Q250 236 200 204Q150 236 100 200Q60 230 20 200Z", d.lin(["#ffffff", "#fbe6ef"]), LINE, SW))
    d.add(ellipse(200, 112, 170, 46, d.lin(["#fff9fb", "#ffeef4"]), LINE, SW))
    for x in (70, 140, 200, 260, 330):
        d.add(circle(x, 170 + (6 if x in (140, 260) else 0), 6, PINK, opacity=0.8))
    d.add(path("M180 108q-2 -22 16 -22h8q18 0 16 22z", d.lin([SKY, BLUE]), LINE, 4), ellipse(200, 108, 30, 8, None, LINE, 3))
    d.add(path("M192 86q-4 -30 10 -40M206 86q8 -26 -2 -44", None, LEAF_DEEP, 4), circle(202, 44, 12, PINK, LINE, 3), circle(190, 58, 9, BUTTER, LINE, 3))
    return d


def floor_lamp():
    d = Doc(240, 500)
    d.add(shadow(120, 486, 80), d.glow(120, 110, 120, "#fff3b8", 0.6))
    d.add(path("M70 484Q120 450 170 484Z", d.lin(["#9c8aac", "#6e5c7e"]), LINE, SW), rect(112, 150, 16, 320, 8, d.lin(["#b7a6c7", "#7c6a8c"], 0, 0, 1, 0), LINE, SW))
    d.add(path("M60 160L180 160L156 40L84 40Z", d.lin(["#fff6d8", "#ffe28a"]), LINE, SW), path("M66 140H174", None, PINK, 8), path("M66 140H174", None, LINE, 2.5, 0.4))
    d.add(path("M98 60L90 130", None, WHITE, 10, 0.6), path("M120 160V200", None, LINE, 3), circle(120, 206, 7, GOLD, LINE, 3))
    return d


def teddy_bear():
    d = Doc(300, 320)
    fur = d.lin(["#e8c7a0", "#cf9f72"])
    d.add(shadow(150, 306, 110))
    d.add(circle(78, 270, 38, fur, LINE, SW), circle(222, 270, 38, fur, LINE, SW), circle(78, 274, 18, "#f6e1c8"), circle(222, 274, 18, "#f6e1c8"))
    d.add(ellipse(150, 222, 82, 78, fur, LINE, SW), ellipse(150, 236, 48, 46, "#f6e1c8"))
    d.add(ellipse(66, 200, 30, 42, fur, LINE, SW, extra='transform="rotate(30 66 200)"'), ellipse(234, 200, 30, 42, fur, LINE, SW, extra='transform="rotate(-30 234 200)"'))
    d.add(circle(86, 56, 34, fur, LINE, SW), circle(214, 56, 34, fur, LINE, SW), circle(86, 58, 17, "#f6c8b8"), circle(214, 58, 17, "#f6c8b8"))
    d.add(circle(150, 110, 82, fur, LINE, SW), ellipse(150, 138, 40, 30, "#f6e1c8", LINE, 4))
    d.add(ellipse(150, 126, 14, 10, LINE), path("M150 136V148M136 152Q150 162 164 152", None, LINE, 4))
    d.add(circle(118, 100, 9, LINE), circle(182, 100, 9, LINE), circle(121, 97, 3, WHITE), circle(185, 97, 3, WHITE))
    d.add(ellipse(102, 128, 12, 7, PINK, opacity=0.6), ellipse(198, 128, 12, 7, PINK, opacity=0.6))
    d.add(path("M116 180L150 196L184 180L184 210L150 196L116 210Z", d.lin([PINK, PINK_DEEP]), LINE, 4), circle(150, 196, 9, PINK_LIGHT, LINE, 3))
    d.add(shine(120, 60, 20, 10, -30, 0.35))
    return d


def strawberry_cake():
    d = Doc(320, 300)
    d.add(shadow(160, 286, 140))
    d.add(ellipse(160, 262, 146, 26, d.lin([WHITE, "#e7e2ee"]), LINE, SW))
    d.add(path("M40 130V240Q160 276 280 240V130Z", d.lin(["#fffaf2", "#f6e6d4"]), LINE, SW))
    d.add(path("M40 186Q160 222 280 186V206Q160 242 40 206Z", d.lin([PINK, PINK_DEEP]), LINE, 4))
    d.add(ellipse(160, 130, 120, 30, "#fffdf8", LINE, SW))
    d.add(path("M40 130Q50 170 64 150Q78 176 94 154Q110 180 126 158Q142 182 160 160Q178 182 194 158Q210 180 226 154Q242 176 256 150Q270 170 280 130", "#fffdf8", LINE, 5))
    for x, y in [(100, 112), (160, 100), (220, 112)]:
        d.add(path("M%s %sC%s %s %s %s %s %sC%s %s %s %s %s %sZ" % (f(x), f(y + 34), f(x - 30), f(y + 10), f(x - 22), f(y - 20), f(x), f(y - 16), f(x + 22), f(y - 20), f(x + 30), f(y + 10), f(x), f(y + 34)),
                   d.lin(["#ff7a8a", RED]), LINE, 4))
        d.add(path("M%s %sl10 -14l10 14l10 -12l-2 8h-26z" % (f(x - 16), f(y - 12)), LEAF_DEEP, LINE, 3))
        for sx, sy in [(-8, 4), (8, 6), (0, 18)]:
            d.add(ellipse(x + sx, y + sy, 2.5, 3.5, BUTTER))
    d.add(path("M62 150L66 220", None, WHITE, 10, 0.5))
    return d


def sofa():
    d = Doc(500, 320)
    fab = d.lin(["#ffc4dd", "#ff9ec4"])
    d.add(shadow(250, 306, 210))
    d.add(rect(70, 270, 20, 36, 6, WOOD_DEEP, LINE, 5), rect(410, 270, 20, 36, 6, WOOD_DEEP, LINE, 5))
    d.add(path(_rr(70, 40, 360, 170, 60), fab, LINE, SW))
    for x in (160, 250, 340):
        d.add(circle(x, 110, 7, PINK_DEEP, LINE, 3))
    d.add(path(_rr(60, 170, 380, 110, 36), fab, LINE, SW), path("M250 180V270", None, LINE, 4, 0.6))
    d.add(path(_rr(20, 120, 90, 170, 44), fab, LINE, SW), path(_rr(390, 120, 90, 170, 44), fab, LINE, SW))
    d.add(path(_rr(300, 120, 90, 70, 26), d.lin([BUTTER, GOLD]), LINE, 5, extra='transform="rotate(-12 345 155)"'), path(heart_d(345, 154, 14), WHITE, opacity=0.8))
    d.add(shine(110, 70, 34, 12, -12), shine(60, 150, 12, 24, 0, 0.4))
    return d


def bookshelf():
    d = Doc(320, 460)
    d.add(shadow(160, 446, 140))
    d.add(path(_rr(20, 20, 280, 420, 20), d.lin([WOOD_LIGHT, WOOD]), LINE, SW), path(_rr(42, 40, 236, 380, 10), darker(WOOD, 0.15), LINE, 4))
    colours = [PINK, SKY, MINT, BUTTER, LILAC, CORAL, PINK_LIGHT, BLUE]
    for row, y in enumerate([150, 270, 390]):
        d.add(rect(36, y, 248, 20, 6, d.lin([WOOD_LIGHT, WOOD]), LINE, 5))
        x = 50
        k = row * 3
        while x < 250:
            w = 22 + (k * 7) % 14
            h = 70 + (k * 13) % 26
            if row == 1 and x > 170:
                d.add(circle(226, y - 40, 36, d.lin([lighter(LEAF, 0.2), LEAF_DEEP]), LINE, 4), path("M208 %sH244L240 %sH212Z" % (f(y), f(y - 20)), "#e07a5f", LINE, 4))
                break
            tilt = ' transform="rotate(8 %s %s)"' % (f(x + w), f(y)) if (row == 2 and k % 5 == 0) else ""
            d.add('<g%s>%s</g>' % (tilt, path(_rr(x, y - h, w, h, 5), colours[k % len(colours)], LINE, 4) + path("M%s %sH%s" % (f(x + 4), f(y - h + 16), f(x + w - 4)), None, WHITE, 4, 0.7)))
            x += w + 4
            k += 1
    d.add(path(star_d(230, 110, 26), BUTTER, LINE, 4))
    return d


def vanity():
    d = Doc(360, 460)
    d.add(shadow(180, 446, 150))
    d.add(ellipse(180, 130, 100, 120, d.lin([GOLD, GOLD_DEEP]), LINE, SW), ellipse(180, 130, 80, 100, d.lin(["#f4fbff", "#d6eaf8"]), LINE, 4))
    d.add(path("M140 90L190 40M140 150L220 70", None, WHITE, 12, 0.8))
    d.add(path(_rr(30, 250, 300, 40, 14), d.lin([WHITE, "#f1e6ee"]), LINE, SW))
    d.add(path(_rr(44, 290, 120, 130, 10), d.lin(["#fff6fa", "#f6e3ee"]), LINE, SW), path(_rr(196, 290, 120, 130, 10), d.lin(["#fff6fa", "#f6e3ee"]), LINE, SW))
    d.add(path("M50 420V440M310 420V440", None, LINE, 10))
    for x in (104, 256):
        d.add(path("M%s 330h30M%s 380h30" % (f(x - 15), f(x - 15)), None, PINK, 8), circle(x, 355, 7, GOLD, LINE, 3))
    d.add(path("M70 250V222Q70 212 80 212H92Q102 212 102 222V250Z", d.lin([LILAC_LIGHT, LILAC]), LINE, 4), rect(78, 196, 16, 18, 4, GOLD, LINE, 3))
    d.add(path("M250 250C236 226 268 214 276 230C284 214 316 226 302 250Z", PINK, LINE, 4), circle(290, 246, 4, WHITE))
    return d


def tea_set():
    d = Doc(380, 260)
    d.add(shadow(190, 246, 170))
    d.add(ellipse(190, 230, 170, 24, d.lin([WHITE, "#ebe4f0"]), LINE, SW))
    porcelain = d.lin(["#ffffff", "#eef2fb"])
    # Teapot.
    d.add(path("M96 132Q40 120 34 80Q44 70 54 84Q66 110 104 120Z", porcelain, LINE, 5))
    d.add(path("M240 140Q290 110 286 170Q280 200 240 196", None, LINE, 18), path("M240 140Q290 110 286 170Q280 200 240 196", None, "#ffffff", 8))
    d.add(path("M90 160Q90 90 166 90Q242 90 242 160Q242 224 166 224Q90 224 90 160Z", porcelain, LINE, SW))
    d.add(path("M110 130Q166 150 222 130", None, PINK, 10), path("M110 130Q166 150 222 130", None, LINE, 2.5, 0.5))
    d.add(path("M124 92Q166 60 208 92Z", porcelain, LINE, 5), circle(166, 64, 12, PINK, LINE, 4))
    for x, y in [(140, 180), (190, 176)]:
        d.add(path(heart_d(x, y, 12), PINK_LIGHT, LINE, 2.5))
    d.add(shine(118, 170, 10, 24, 10))
    # Cup and saucer.
    d.add(ellipse(316, 222, 54, 12, porcelain, LINE, 4))
    d.add(path("M278 170H352Q350 216 315 216Q280 216 278 170Z", porcelain, LINE, 5), path("M352 180q22 0 20 18q-2 14 -22 12", None, LINE, 5))
    d.add(ellipse(315, 170, 37, 9, "#e3b07e", LINE, 4), path("M302 150q8 -14 0 -28M322 150q8 -14 0 -28", None, LINE_SOFT, 4))
    return d


def gift_box():
    d = Doc(280, 300)
    d.add(shadow(140, 286, 120))
    d.add(path(_rr(40, 130, 200, 150, 14), d.lin(["#c8b0f4", LILAC_DEEP]), LINE, SW), rect(120, 130, 40, 150, 0, d.lin([PINK, PINK_DEEP]), LINE, 5))
    d.add(path(_rr(24, 96, 232, 52, 14), d.lin([LILAC_LIGHT, LILAC]), LINE, SW), rect(116, 96, 48, 52, 0, d.lin([PINK_LIGHT, PINK]), LINE, 5))
    d.add(path("M140 96C100 40 40 56 70 86C84 100 120 98 140 96Z", d.lin([PINK_LIGHT, PINK]), LINE, 5),
          path("M140 96C180 40 240 56 210 86C196 100 160 98 140 96Z", d.lin([PINK_LIGHT, PINK]), LINE, 5), circle(140, 94, 16, PINK_DEEP, LINE, 5))
    for x, y in [(76, 200), (206, 230), (84, 250)]:
        d.add(path(star_d(x, y, 12), BUTTER, LINE, 2.5))
    d.add(shine(64, 170, 10, 26, 0, 0.35))
    return d


def balloons():
    d = Doc(320, 480)
    d.add(path("M160 470C150 420 170 380 150 330M160 470C170 420 120 360 90 290M160 470C180 400 230 350 240 270", None, LINE, 3))
    for cx, cy, c in [(90, 190, SKY), (240, 170, BUTTER), (160, 120, PINK), (150, 240, MINT)]:
        d.add(path("M%s %sC%s %s %s %s %s %sC%s %s %s %s %s %sZ" % (f(cx), f(cy + 90), f(cx - 100), f(cy + 40), f(cx - 70), f(cy - 90), f(cx), f(cy - 90),
                                                               f(cx + 70), f(cy - 90), f(cx + 100), f(cy + 40), f(cx), f(cy + 90)), d.lin([lighter(c, 0.35), c, darker(c, 0.06)]), LINE, SW))
        d.add(path("M%s %sl-10 16h20z" % (f(cx), f(cy + 88)), c, LINE, 4), shine(cx - 24, cy - 40, 12, 24, 20, 0.6))
    d.add(path("M140 470h40", None, LINE, 6))
    return d


def flower_vase():
    d = Doc(240, 380)
    d.add(shadow(120, 366, 80))
    for x, y, c in [(120, 60, PINK), (70, 100, BUTTER), (170, 96, LILAC), (96, 140, WHITE), (150, 146, CORAL)]:
        d.add(path("M120 250Q%s %s %s %s" % (f((x + 120) / 2), f(y + 80), f(x), f(y)), None, LEAF_DEEP, 5))
    d.add(path("M120 250Q80 200 58 190Q90 220 120 250Z", LEAF, LINE, 4), path("M120 250Q170 200 190 196Q160 224 120 250Z", LEAF, LINE, 4))
    for x, y, c in [(120, 60, PINK), (70, 100, BUTTER), (170, 96, LILAC), (96, 140, WHITE), (150, 146, CORAL)]:
        for i in range(6):
            a = math.radians(i * 60)
            d.add(circle(x + 16 * math.cos(a), y + 16 * math.sin(a), 14, c, LINE, 3))
        d.add(circle(x, y, 11, GOLD if c != BUTTER else CORAL, LINE, 3))
    d.add(path("M84 232H156Q150 270 176 300Q196 330 170 360H70Q44 330 64 300Q90 270 84 232Z", d.lin(["#c6e6ff", "#8cc4ee"]), LINE, SW))
    d.add(ellipse(120, 232, 38, 10, "#b8ddf8", LINE, 5), path("M80 300Q76 320 86 344", None, WHITE, 10, 0.6))
    return d


def signpost():
    d = Doc(320, 440)
    d.add(shadow(160, 426, 90))
    d.add(rect(146, 60, 28, 362, 10, d.lin([WOOD, WOOD_DEEP], 0, 0, 1, 0), LINE, SW))
    d.add(path("M30 80H250L290 116L250 152H30Z", d.lin([WOOD_LIGHT, WOOD]), LINE, SW), path("M290 180H70L30 216L70 252H290Z", d.lin([WOOD_LIGHT, WOOD]), LINE, SW))
    d.add(path("M60 116h120", None, WOOD_DEEP, 8), path("M210 116h20", None, WOOD_DEEP, 8), path("M100 216h140", None, WOOD_DEEP, 8))
    d.add(circle(56, 96, 5, WOOD_DEEP), circle(264, 196, 5, WOOD_DEEP))
    d.add(path("M120 426Q130 380 160 380Q190 380 200 426", LEAF, LINE, 5), path("M110 420q20 -30 40 0M170 420q20 -30 40 0", None, LEAF_DEEP, 4))
    d.add(flower(212, 392, 1.2, PINK, stem=False), flower(108, 400, 1.0, BUTTER, stem=False))
    return d


def street_lamp():
    d = Doc(200, 500)
    d.add(shadow(100, 486, 60))
    d.add(group(lamp_post(d, 100, 484, 0.88, LINE, SW, lit=True)))
    return d


def park_bench():
    d = Doc(400, 240)
    d.add(shadow(200, 226, 180))
    d.add(group(bench(d, 200, 222, 1.08)))
    return d


def round_tree():
    d = Doc(320, 400)
    d.add(shadow(160, 386, 110))
    d.add(tree(d, 160, 384, 1.25, seed=17))
    for x, y in [(110, 150), (200, 120), (230, 200), (120, 230)]:
        d.add(circle(x, y, 12, RED, LINE, 4), path("M%s %sq4 -10 10 -12" % (f(x), f(y - 12)), None, LINE, 3))
    return d


def fluffy_cloud():
    d = Doc(420, 240)
    body = cloud_d(210, 130, 380, 180, 5, 4)
    d.add(path(body, d.lin(["#ffffff", "#eef2fc"]), LINE, SW))
    d.add(path(cloud_d(230, 160, 300, 70, 4, 9), "#e3e9fa", opacity=0.7))
    d.add(circle(170, 150, 8, LINE), circle(250, 150, 8, LINE), path("M196 170Q210 184 224 170", None, LINE, 5))
    d.add(ellipse(146, 170, 14, 8, PINK, opacity=0.6), ellipse(274, 170, 14, 8, PINK, opacity=0.6), shine(130, 100, 30, 12, -20, 0.8))
    return d


def rainbow():
    d = Doc(480, 280)
    colours = ["#ff8a95", "#ffc58a", "#ffe28a", "#a6e8a0", "#9fd2f8", "#c9a7f0"]
    for i, c in enumerate(colours):
        r = 200 - i * 22
        d.add(path("M%s 220A%s %s 0 0 1 %s 220" % (f(240 - r), f(r), f(r), f(240 + r)), None, c, 24))
    d.add(path("M40 220A200 200 0 0 1 440 220H330A90 90 0 0 0 150 220Z", None, LINE, SW))
    for cx in (84, 396):
        d.add(path(cloud_d(cx, 216, 150, 80, 3, int(cx)), WHITE, LINE, SW))
    return d


def ice_cream():
    d = Doc(200, 360)
    d.add(path("M50 150L100 340L150 150Z", d.lin(["#f6c98a", "#e3a860"]), LINE, SW))
    d.add(path("M62 180L140 220M70 220L132 252M80 256L124 280M138 180L60 220M130 220L70 252", None, "#c98a4a", 4, 0.8))
    d.add(circle(100, 100, 60, d.lin([PINK_LIGHT, PINK]), LINE, SW))
    d.add(path("M40 140Q50 170 66 150Q80 176 100 152Q120 176 134 150Q150 170 160 140", PINK, LINE, 5))
    d.add(circle(100, 54, 44, d.lin(["#d6f6ec", MINT]), LINE, SW), circle(106, 14, 14, RED, LINE, 4), path("M108 2q6 -10 16 -10", None, LINE, 3))
    for x, y, c in [(76, 90, BUTTER), (122, 110, SKY), (96, 120, WHITE), (84, 50, PINK), (118, 60, LILAC)]:
        d.add(rect(x - 3, y - 8, 6, 16, 3, c, extra='transform="rotate(40 %s %s)"' % (f(x), f(y))))
    d.add(shine(80, 80, 10, 18, -30, 0.6))
    return d


def rocking_horse():
    d = Doc(420, 340)
    d.add(shadow(210, 326, 180))
    d.add(path("M20 270Q210 360 400 270", None, LINE, 24), path("M20 270Q210 360 400 270", None, d.lin([WOOD_LIGHT, WOOD], user=True, x1=0, y1=260, x2=0, y2=330), 14))
    legs = d.lin([WOOD_LIGHT, WOOD])
    for x1, x2 in [(110, 80), (150, 150), (270, 270), (310, 340)]:
        d.add(path("M%s 190L%s 296" % (f(x1), f(x2)), None, LINE, 26), path("M%s 190L%s 296" % (f(x1), f(x2)), None, WHITE, 14))
    d.add(path("M100 150Q100 110 160 110H290Q330 110 330 150Q330 200 280 204H150Q100 204 100 150Z", d.lin([WHITE, "#f0e6f4"]), LINE, SW))
    d.add(path("M290 130Q300 60 330 40Q360 24 386 40Q400 60 380 70Q350 80 340 100Q330 130 320 150Z", d.lin([WHITE, "#f0e6f4"]), LINE, SW))
    d.add(path("M330 40Q320 10 340 6Q344 26 352 34", WHITE, LINE, 5), circle(356, 52, 6, LINE), ellipse(378, 62, 6, 4, PINK))
    d.add(path("M318 46Q290 60 286 110Q300 90 310 100Q300 130 300 150", d.lin([PINK, PINK_DEEP]), LINE, 5))
    d.add(path("M100 150Q60 150 50 200Q74 180 96 184Q80 210 90 230Q104 200 110 186Z", d.lin([PINK, PINK_DEEP]), LINE, 5))
    d.add(path("M170 110Q200 150 240 110Z", d.lin([SKY, BLUE]), LINE, 5), path("M186 140V170", None, LINE, 4), circle(186, 176, 8, GOLD, LINE, 3))
    return d


def clothes_rack():
    d = Doc(480, 460)
    d.add(shadow(240, 446, 210))
    metal = d.lin(["#c9bcd6", "#8a789c"], 0, 0, 1, 0)
    d.add(rect(40, 40, 16, 390, 8, metal, LINE, 5), rect(424, 40, 16, 390, 8, metal, LINE, 5), rect(30, 36, 420, 18, 9, metal, LINE, 5))
    d.add(path("M20 432H100M380 432H460", None, LINE, 16), path("M20 432H100M380 432H460", None, "#a898b8", 8))
    for x, c, kind in [(110, PINK, 0), (190, SKY, 1), (270, BUTTER, 0), (350, LILAC, 1)]:
        d.add(path("M%s 46q0 -16 10 -16q10 0 10 12" % f(x - 10), None, LINE, 4), path("M%s 70L%s 56L%s 70" % (f(x - 40), f(x), f(x + 40)), None, LINE, 5))
        if kind == 0:
            dd = "M%s 70L%s 70L%s 140L%s 330Q%s 350 %s 330L%s 140Z" % (f(x - 30), f(x + 30), f(x + 22), f(x + 60), f(x), f(x - 60), f(x - 22))
        else:
            dd = "M%s 70L%s 70L%s 100L%s 100L%s 260H%sL%s 100H%sZ" % (f(x - 30), f(x + 30), f(x + 50), f(x + 42), f(x + 40), f(x - 40), f(x - 42), f(x - 50))
        d.add(path(dd, d.lin([lighter(c, 0.3), c]), LINE, 5))
        d.add(path("M%s 140H%s" % (f(x - 22), f(x + 22)), None, WHITE, 6, 0.8) if kind == 0 else circle(x, 130, 6, WHITE, LINE, 2.5))
    d.add(path(_rr(160, 380, 90, 44, 10), "#ffd6e7", LINE, 4), path(_rr(260, 390, 80, 34, 10), "#d6f6ec", LINE, 4))
    return d


def easel():
    d = Doc(320, 460)
    d.add(shadow(160, 446, 120))
    wood = d.lin([WOOD_LIGHT, WOOD])
    d.add(path("M160 20L60 440", None, LINE, 24), path("M160 20L60 440", None, wood, 14), path("M160 20L260 440", None, LINE, 24), path("M160 20L260 440", None, wood, 14))
    d.add(path("M160 60L160 420", None, LINE, 20), path("M160 60L160 420", None, WOOD_DEEP, 10))
    d.add(path(_rr(50, 60, 220, 200, 8), WHITE, LINE, SW), path(_rr(66, 76, 188, 168, 4), d.lin(["#e7f5ff", "#fff1f6"]), None))
    d.add(path("M66 200Q120 150 170 200T254 190V244H66Z", "#a6e0a0"), circle(200, 130, 28, BUTTER), path(heart_d(110, 130, 22), PINK))
    d.add(rect(40, 260, 240, 22, 8, wood, LINE, 5))
    d.add(path("M210 300Q250 290 262 318Q270 350 236 352Q222 344 214 352Q190 346 196 320Q198 306 210 300Z", WOOD_LIGHT, LINE, 4, extra='transform="rotate(-10 230 326)"'))
    for x, y, c in [(220, 316, PINK), (240, 312, SKY), (250, 332, BUTTER)]:
        d.add(circle(x, y, 6, c, LINE, 2))
    return d


def treasure_chest():
    d = Doc(360, 320)
    d.add(shadow(180, 306, 160))
    # The lid stands open behind the treasure.
    d.add(path("M50 150L70 40Q180 0 290 40L310 150Z", d.lin([WOOD_LIGHT, WOOD]), LINE, SW), path("M80 140L94 56Q180 26 266 56L280 140Z", darker(WOOD_DEEP, 0.25), LINE, 4))
    d.add(path("M62 96L298 96", None, GOLD, 14), path("M62 96L298 96", None, LINE, 3, 0.5))
    d.add(d.glow(180, 130, 130, "#fff3b8", 0.8))
    for x, y in [(130, 134), (170, 118), (214, 130), (150, 114), (196, 110), (240, 138), (112, 140)]:
        d.add(circle(x, y, 16, d.lin(["#fff2a8", GOLD]), GOLD_DEEP, 3))
    d.add(path(round_star_d(236, 104, 22), "#e3f4ff", LINE, 3), path(heart_d(124, 110, 14), PINK, LINE, 3))
    d.add(path(_rr(40, 140, 280, 150, 16), d.lin([WOOD, WOOD_DEEP]), LINE, SW))
    d.add(path("M40 160H320", None, GOLD, 18), path("M40 160H320", None, LINE, 3, 0.5))
    for x in (80, 280):
        d.add(rect(x - 14, 140, 28, 150, 4, d.lin(["#ffe28a", GOLD]), LINE, 4))
    d.add(path(_rr(150, 150, 60, 64, 12), d.lin(["#ffe28a", GOLD]), LINE, 5), circle(180, 176, 8, LINE), path("M180 180V198", None, LINE, 6))
    for x, y in [(200, 260), (110, 240)]:
        d.add(path(twinkle_d(x, y, 12), WHITE, opacity=0.7))
    return d


def cupcake():
    d = Doc(240, 280)
    d.add(shadow(120, 266, 80))
    d.add(path("M50 150H190L168 260H72Z", d.lin(["#bfe6fb", "#8cc4ee"]), LINE, SW))
    for x in (78, 104, 130, 156):
        d.add(path("M%s 156L%s 256" % (f(x + 4), f(x - 2)), None, WHITE, 5, 0.6))
    d.add(path("M36 150Q36 100 80 96Q80 50 124 50Q172 52 168 96Q206 100 204 150Q120 170 36 150Z", d.lin(["#fff5fa", PINK_LIGHT]), LINE, SW))
    d.add(path("M70 120Q120 140 172 120", None, PINK, 8, 0.7))
    d.add(circle(122, 40, 20, d.lin(["#ff7a8a", RED]), LINE, 5), path("M124 22Q128 6 142 2", None, LINE, 4), shine(114, 34, 5, 8, -20, 0.8))
    for x, y, c in [(70, 130, BUTTER), (100, 104, SKY), (150, 112, MINT), (176, 136, LILAC), (126, 80, PINK)]:
        d.add(rect(x - 3, y - 8, 6, 16, 3, c, extra='transform="rotate(%d %s %s)"' % (int(x) % 90 - 45, f(x), f(y))))
    return d


def beach_parasol():
    d = Doc(400, 440)
    d.add(shadow(200, 426, 160))
    d.add(path("M192 100V430H208V100Z", WHITE, LINE, 4))
    canopy = "M20 200Q40 60 200 50Q360 60 380 200Q340 180 300 200Q250 170 200 200Q150 170 100 200Q60 180 20 200Z"
    d.add(path(canopy, d.lin([CORAL, "#ff6f86"]), LINE, SW))
    d.add(path("M200 50Q130 110 100 200Q150 170 200 200Z", WHITE), path("M200 50Q300 70 380 200Q340 180 300 200Q270 110 200 50Z", WHITE))
    d.add(path(canopy, None, LINE, SW), path("M200 50Q130 110 100 200M200 50V200M200 50Q270 110 300 200", None, LINE, 4))
    d.add(circle(200, 44, 12, BUTTER, LINE, 4), shine(100, 110, 12, 30, 40, 0.5))
    return d


def line_(x1, y1, x2, y2, colour, width):
    return path("M%s %sL%s %s" % (f(x1), f(y1), f(x2), f(y2)), None, colour, width)


# (id, price in cookies, what it is, drawing), in table order.
ITEMS = [
    (1001, 0, "potted plant", potted_plant),
    (1002, 0, "wooden chair with a heart cushion", wooden_chair),
    (1003, 0, "round table with a cloth and a vase", round_table),
    (1004, 20, "floor lamp", floor_lamp),
    (1005, 30, "teddy bear", teddy_bear),
    (1006, 30, "strawberry cake", strawberry_cake),
    (1007, 40, "pink sofa", sofa),
    (1008, 30, "bookshelf", bookshelf),
    (1009, 50, "vanity table with a mirror", vanity),
    (1010, 20, "tea set", tea_set),
    (1011, 0, "gift box", gift_box),
    (1012, 0, "bunch of balloons", balloons),
    (1013, 0, "vase of flowers", flower_vase),
    (1014, 0, "wooden signpost", signpost),
    (1015, 20, "street lamp", street_lamp),
    (1016, 20, "park bench", park_bench),
    (1017, 0, "apple tree", round_tree),
    (1018, 0, "smiling cloud", fluffy_cloud),
    (1019, 30, "rainbow", rainbow),
    (1020, 0, "ice cream cone", ice_cream),
    (1021, 40, "rocking horse", rocking_horse),
    (1022, 50, "clothes rack", clothes_rack),
    (1023, 30, "painter's easel", easel),
    (1024, 60, "treasure chest", treasure_chest),
    (1025, 0, "cupcake", cupcake),
    (1026, 30, "beach parasol", beach_parasol),
]
