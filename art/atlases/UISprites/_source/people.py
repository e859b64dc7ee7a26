"""The story cast in the loading pictures, the title screen and the default thumbnail: the game's own
figures drawn from the rig (cast_figure); the small round recipe below draws only what has no role."""
from lib import *

LINE = "#6b4262"


def look(**kw):
    base = dict(skin=SKIN, hair="#c98a6b", hair_hi="#e9b497", style="long", eyes="#5a3a6a", top=PINK, bottom=PINK,
                kind="dress", shoes="#e0609a", legs=None, lashes=True, mouth="smile", pose="stand", extras={})
    base.update(kw)
    return base


# The cast. Colours follow the story: Jerome's gold and star wand, Ricardo's red beret and scarf,
# Mama Rosa's ball gown, Claud's starry night cloak, Toller's knit and round glasses, Marigold's apron
# dress, Pim's backpack, Mumula's wings.
HEROINE = look(cast="heroine", hair="#b8745a", hair_hi="#e0a585", style="long", top="#ffb3d1", bottom="#ff8fbc", kind="dress",
               extras={"bow": "#ff6fa6"})
CLAUD = look(cast="claud", hair="#7a5a48", hair_hi="#a8806a", style="short", lashes=False, top="#bfe8d8", bottom="#6f8fc9", kind="pants",
             shoes="#6b4a3a", extras={"vest": "#5fbf9f", "tape": True})
CLAUD_CLOAK = look(**{**CLAUD, "cast": "claud_cloak", "extras": {"cloak": "#3f3a8a", "tape": True}})
JEROME = look(cast="jerome", hair="#f2cf6e", hair_hi="#fff0b0", style="spiky", lashes=False, top="#fff4d8", bottom="#b07a3a", kind="pants",
              shoes="#7a4a2a", extras={"vest": "#f5b942", "wand": True, "bowtie": "#e0609a"}, mouth="grin")
MOM = look(cast="mom", hair="#e36f98", hair_hi="#ffa8c8", style="bun", top="#c9a7f0", bottom="#b08de8", kind="gown", shoes="#9b7bd8",
           extras={"pearls": True})
MOM_GREY = look(**{**MOM, "grey": True, "top": "#d6d0da", "bottom": "#bdb5c4", "hair": "#b9aab5", "hair_hi": "#ddd2d9"})
RICARDO = look(cast="ricardo", hair="#5a3a2e", hair_hi="#8a5e4c", style="short", lashes=False, top="#f6f0ff", bottom="#3f4a7a", kind="pants",
               shoes="#2e2a40", extras={"beret": "#e0404e", "scarf": "#e0404e", "coat": "#3f4a7a"}, mouth="grin")
IRIS = look(cast="iris", hair="#d8d2f4", hair_hi="#ffffff", style="long", eyes="#7ab8d8", top="#e6f4ff", bottom="#bcdcf6", kind="gown",
            shoes="#a8c8ee", extras={"circlet": True})
MUMULA = look(cast="mumula", hair="#8fd0c0", hair_hi="#c8f0e6", style="twin", top="#ffe28a", bottom="#f5b942", kind="dress", shoes="#9b7bd8",
              extras={"wings": True, "tophat": "#7a4e9a"})
TOLLER = look(cast="toller", hair="#6e4a36", hair_hi="#9a6e54", style="short", lashes=False, top="#a8764e", bottom="#5a4a6a", kind="pants",
              shoes="#4a3a30", extras={"glasses": True, "knit": True}, mouth="smile")
MARIGOLD = look(cast="marigold", hair="#b8745a", hair_hi="#e0a585", style="bob", top="#ffd07a", bottom="#ffc25a", kind="dress", shoes="#c97a3a",
                extras={"apron": True})
PIM = look(cast="pim", hair="#b8745a", hair_hi="#e0a585", style="short", lashes=False, top="#8fd0f0", bottom="#5a8ac8", kind="pants",
           shoes="#e0604e", extras={"backpack": "#ff8a6a"}, mouth="open")


def bangs(r, style):
    if style == "spiky":
        pts_ = [(-r * 1.02, r * 0.15)]
        for i in range(7):
            x = -r + (2 * r) * (i + 0.5) / 7
            pts_ += [(x, -r * 0.34 + (i % 2) * r * 0.08), (-r + (2 * r) * (i + 1) / 7, -r * 0.08)]
        pts_[-1] = (r * 1.02, r * 0.15)
        return "M%s %sA%s %s 0 0 0 %s %s" % (f(r * 1.02), f(r * 0.15), f(r * 1.02), f(r * 1.08), f(-r * 1.02), f(r * 0.15)) + \
            "L" + pts(pts_[1:]) + "Z"
    return ("M%s %sA%s %s 0 0 1 %s %sQ%s %s %s %sQ%s %s %s %sQ%s %s %s %sQ%s %s %s %sZ" % (
        f(-r * 1.02), f(r * 0.12), f(r * 1.02), f(r * 1.06), f(r * 1.02), f(r * 0.12),
        f(r * 0.92), f(-r * 0.34), f(r * 0.55), f(-r * 0.3),
        f(r * 0.32), f(-r * 0.02), f(r * 0.02), f(-r * 0.34),
        f(-r * 0.22), f(-r * 0.04), f(-r * 0.52), f(-r * 0.32),
        f(-r * 0.88), f(-r * 0.3), f(-r * 1.02), f(r * 0.12)))


# The story's roles are the game's own figures: pelloria-cast draws each line of figures.txt from
# the rig with the role's looks (during the build's bake), and a picture places the drawing by name,
# so the pictures can never drift from the game. A figure's PNG is 400 x 720 for the rig's
# -400..400 by -40..1400 (feet 20 px above its bottom edge, on its centre line).
FIG_W, FIG_H, FIG_FEET = 400, 720, 20
# One rig unit in a picture at scale s: a size-2 figure (906 units) as tall as 230 * s.
FIG_UNIT = 230 / 906


def cast_figure(x, y, s, name, flip=False, grey=False):
    k = 2 * FIG_UNIT * s  # picture units per PNG pixel (the PNG has half a pixel a rig unit)
    w, h = FIG_W * k, FIG_H * k
    img = '<image href="figure:%s" x="%s" y="%s" width="%s" height="%s" preserveAspectRatio="none"%s/>' % (
        name, f(x - w / 2), f(y - (FIG_H - FIG_FEET) * k), f(w), f(h),
        ' filter="url(#greyfig)"' if grey else "")
    if grey:
        img = ('<filter id="greyfig"><feColorMatrix type="saturate" values="0.15"/>'
               '<feComponentTransfer><feFuncA type="linear" slope="0.9"/></feComponentTransfer></filter>' + img)
    if flip:
        img = '<g transform="translate(%s 0) scale(-1 1)">%s</g>' % (f(2 * x), img)
    return img


def figure(d, x, y, s, lk, flip=False):
    """A standing figure with its feet at (x, y); s = scale (1 is about 230 px tall)."""
    if lk.get("cast"):
        name = lk["cast"] + ("_wave" if lk.get("pose") == "wave" else "")
        return cast_figure(x, y, s, name, flip, lk.get("grey", False))
    L = LINE
    sw = 3
    hy = -158   # head centre
    R = 52
    ex = lk["extras"]
    hair = d.lin([lk["hair_hi"], lk["hair"]])
    top = lk["top"]
    items = []

    # Behind the figure: wings, cloak, backpack, back hair.
    if ex.get("wings"):
        for sx in (-1, 1):
            items.append(path("M%s -98C%s -160 %s -190 %s -140C%s -112 %s -96 %s -88Z" % (
                f(sx * 10), f(sx * 30), f(sx * 92), f(sx * 86), f(sx * 82), f(sx * 50), f(sx * 14)), d.lin(["#ffffff", "#c8eefc"]), L, sw))
            items.append(path("M%s -86C%s -92 %s -74 %s -54C%s -42 %s -62 %s -78Z" % (
                f(sx * 12), f(sx * 52), f(sx * 80), f(sx * 62), f(sx * 46), f(sx * 24), f(sx * 12)), d.lin(["#ffffff", "#e2d6ff"]), L, sw))
            items.append(path("M%s -104Q%s -130 %s -150" % (f(sx * 22), f(sx * 48), f(sx * 76)), None, "#9fd8f0", 2.5, 0.8))
    if ex.get("cloak"):
        c = ex["cloak"]
        items.append(path("M-26 -104L26 -104L58 -14Q0 -4 -58 -14Z", d.lin([lighter(c, 0.15), c]), L, sw))
        for (sx, sy, r) in ((-36, -40, 5), (40, -30, 4), (20, -64, 3.5), (-18, -24, 3.5), (-40, -70, 3)):
            items.append(path(star_d(sx, sy, r, r * 0.45), BUTTER))
    if ex.get("backpack"):
        items.append(rect(-40, -104, 80, 56, 16, ex["backpack"], L, sw))
    style_ = lk["style"]
    if style_ == "long":
        items.append(path("M-58 -150C-66 -230 66 -230 58 -150L62 -78Q46 -70 36 -84Q18 -74 0 -84Q-18 -74 -36 -84Q-46 -70 -62 -78Z", hair, L, sw))
    elif style_ == "bob":
        items.append(path("M-60 -150C-66 -228 66 -228 60 -150L60 -112Q30 -104 0 -110Q-30 -104 -60 -112Z", hair, L, sw))
    elif style_ == "twin":
        for sx in (-1, 1):
            items.append(path("M%s -176Q%s -150 %s -92Q%s -100 %s -150Z" % (f(sx * 46), f(sx * 86), f(sx * 70), f(sx * 50), f(sx * 44)), hair, L, sw))
            items.append(circle(sx * 50, -184, 8, "#ff9ec4", L, 2.5))
    elif style_ == "bun":
        items.append(circle(0, -218, 24, hair, L, sw))
        items.append(path("M-18 -206Q0 -196 18 -206", None, "#ff6fa6", 5))

    # Legs and shoes (a gown covers them).
    if lk["kind"] != "gown":
        legs = lk["legs"] or lk["skin"]
        if lk["kind"] == "pants":
            legs = lk["bottom"]
        items += [rect(-17, -40, 13, 36, 6, legs, L, sw), rect(4, -40, 13, 36, 6, legs, L, sw)]
        items += [ellipse(-12, -5, 14, 7.5, lk["shoes"], L, sw), ellipse(12, -5, 14, 7.5, lk["shoes"], L, sw),
                  ellipse(-15, -8, 5, 2.2, WHITE, opacity=0.6), ellipse(9, -8, 5, 2.2, WHITE, opacity=0.6)]

    # Body.
    bottom = lk["bottom"]
    if lk["kind"] == "gown":
        items.append(path("M-22 -64L22 -64Q40 -40 62 -6Q0 6 -62 -6Q-40 -40 -22 -64Z", d.lin([lighter(bottom, 0.25), bottom]), L, sw))
        items.append(path("M-40 -10Q-30 -36 -14 -60M0 -2L0 -60M40 -10Q30 -36 14 -60", None, darker(bottom, 0.12), 2, 0.6))
        items.append(path("M-58 -8Q-48 0 -38 -6Q-28 2 -18 -4Q-8 4 0 -4Q8 4 18 -4Q28 2 38 -6Q48 0 58 -8", None, WHITE, 3, 0.7))
    elif lk["kind"] in ("dress", "skirt"):
        items.append(path("M-20 -66L20 -66L44 -28Q0 -18 -44 -28Z", d.lin([lighter(bottom, 0.25), bottom]), L, sw))
        items.append(path("M-44 -28Q-34 -22 -22 -26Q-11 -20 0 -24Q11 -20 22 -26Q34 -22 44 -28", None, WHITE, 3, 0.6))
    else:
        items.append(path("M-22 -68L22 -68L20 -38L-20 -38Z", bottom, L, sw))
    if ex.get("coat"):
        c = ex["coat"]
        items.append(path("M-24 -106L24 -106L34 -40L-34 -40Z", c, L, sw))
        items.append(path("M-10 -106L0 -80L10 -106", top, L, 2.5))
    else:
        items.append(path("M-22 -106L22 -106L24 -62L-24 -62Z", d.lin([lighter(top, 0.2), top]), L, sw))
    if ex.get("knit"):
        items.append(path("M-20 -96L20 -96M-21 -86L21 -86M-22 -76L22 -76", None, darker(top, 0.15), 2.5, 0.7))
    if ex.get("vest"):
        v = ex["vest"]
        items.append(path("M-22 -104L-6 -104L0 -78L6 -104L22 -104L24 -62L-24 -62Z", v, L, sw))
        items += [circle(-8, -76, 2.2, WHITE), circle(-8, -68, 2.2, WHITE)]
    if ex.get("apron"):
        items.append(path("M-16 -92L16 -92L18 -66L32 -30Q0 -22 -32 -30L-18 -66Z", WHITE, L, 2.5))
        items.append(rect(-9, -52, 18, 12, 4, "#ffe9c4", L, 2))
    if lk["kind"] in ("dress", "gown") and not ex.get("apron"):
        items.append(rect(-24, -70, 48, 8, 4, WHITE, L, 2.5))

    # Arms and hands.
    pose = lk["pose"]
    arm_l = "M-22 -100Q-36 -84 -38 -62"
    arm_r = "M22 -100Q36 -84 38 -62"
    hand_r = (38, -60)
    if ex.get("wand") or pose == "wave":
        arm_r = "M22 -100Q46 -106 58 -132"
        hand_r = (60, -136)
    sleeve = ex.get("coat") or top
    for a in (arm_l, arm_r):
        items.append(path(a, None, L, 16))
        items.append(path(a, None, sleeve, 11))
    items += [circle(-38, -60, 7.5, lk["skin"], L, sw), circle(hand_r[0], hand_r[1], 7.5, lk["skin"], L, sw)]
    if ex.get("wand"):
        items.append(path("M%s %sL%s %s" % (f(hand_r[0]), f(hand_r[1] + 8), f(hand_r[0] + 14), f(hand_r[1] - 34)), None, L, 7))
        items.append(path("M%s %sL%s %s" % (f(hand_r[0]), f(hand_r[1] + 8), f(hand_r[0] + 14), f(hand_r[1] - 34)), None, "#ffd6e7", 4))
        items.append(path(star_d(hand_r[0] + 16, hand_r[1] - 44, 17, 8), d.lin([BUTTER, GOLD]), L, sw))

    # Neck things.
    if ex.get("scarf"):
        c = ex["scarf"]
        items.append(path("M-22 -108Q0 -96 22 -108L20 -98Q0 -88 -20 -98Z", c, L, sw))
        items.append(path("M10 -100L22 -70L8 -72Z", c, L, sw))
    if ex.get("tape"):
        items.append(path("M-14 -106Q-18 -90 -14 -66M14 -106Q18 -90 12 -72", None, "#f5c842", 5))
        items.append(path("M-16 -96L-12 -96M-16 -86L-12 -86M-15 -76L-11 -76", None, L, 1.5))
    if ex.get("bowtie"):
        items.append(path("M0 -104L-10 -110L-10 -98ZM0 -104L10 -110L10 -98Z", ex["bowtie"], L, 2))
    if ex.get("pearls"):
        for i in range(7):
            px = -15 + i * 5
            items.append(circle(px, -103 + 0.03 * (225 - px * px) * 0.5, 3, WHITE, L, 1.2))

    # Head and face.
    items.append(circle(0, hy, R, d.lin([lk["skin"], mix(lk["skin"], "#ffb89a", 0.35)]), L, sw))
    for sx in (-1, 1):
        ex_ = sx * 19
        items.append(ellipse(ex_, hy + 8, 7, 10, lk["eyes"]))
        items.append(ellipse(ex_, hy + 11, 5, 6, darker(lk["eyes"], 0.4)))
        items.append(circle(ex_ + 2.5, hy + 4, 3, WHITE))
        if lk["lashes"]:
            items.append(path("M%s %sL%s %s" % (f(ex_ + sx * 6), f(hy + 1), f(ex_ + sx * 11), f(hy - 3)), None, L, 2.5))
        items.append(ellipse(sx * 33, hy + 24, 9, 5, "#ff9fba", opacity=0.7))
    m = lk["mouth"]
    if m == "open":
        items.append(path("M-7 %sQ0 %s 7 %sZ" % (f(hy + 26), f(hy + 38), f(hy + 26)), "#e0607e", L, 2))
    elif m == "grin":
        items.append(path("M-9 %sQ0 %s 9 %s" % (f(hy + 26), f(hy + 34), f(hy + 26)), None, L, 2.8))
    else:
        items.append(path("M-6 %sQ0 %s 6 %s" % (f(hy + 27), f(hy + 32), f(hy + 27)), None, L, 2.5))
    if ex.get("glasses"):
        items += [circle(-19, hy + 8, 13, None, L, 3), circle(19, hy + 8, 13, None, L, 3), path("M-6 %sL6 %s" % (f(hy + 6), f(hy + 6)), None, L, 3)]

    # Front hair and headwear.
    items.append(path(bangs(R, "spiky" if style_ == "spiky" else "soft"), hair, L, sw, extra='transform="translate(0 %s)"' % f(hy)))
    items.append(path("M%s %sQ%s %s %s %s" % (f(-30), f(hy - 30), f(-22), f(hy - 44), f(-8), f(hy - 48)), None, WHITE, 4, 0.45))
    if ex.get("bow"):
        c = ex["bow"]
        items.append(group([path("M0 0L-22 -12L-20 12Z", c, L, sw), path("M0 0L22 -12L20 12Z", c, L, sw), circle(0, 0, 6, darker(c, 0.1), L, 2.5)],
                           "translate(30 %s) rotate(20)" % f(hy - 42)))
    if ex.get("beret"):
        c = ex["beret"]
        items.append(group([ellipse(0, 0, 48, 18, c, L, sw), circle(0, -18, 4, c, L, 2), ellipse(-12, -6, 18, 5, WHITE, opacity=0.3)],
                           "translate(8 %s) rotate(-12)" % f(hy - 46)))
    if ex.get("tophat"):
        c = ex["tophat"]
        items.append(group([ellipse(0, 0, 34, 8, c, L, sw), rect(-20, -40, 40, 40, 5, c, L, sw), rect(-20, -14, 40, 8, 0, "#ff9ec4", L, 2)],
                           "translate(-6 %s) rotate(-10)" % f(hy - 44)))
    if ex.get("circlet"):
        items.append(path("M-44 %sQ0 %s 44 %s" % (f(hy - 26), f(hy - 42), f(hy - 26)), None, "#c8e8ff", 5))
        items.append(path(twinkle_d(0, hy - 40, 10), WHITE, "#8fc8ee", 2))

    t = "translate(%s %s) scale(%s %s)" % (f(x), f(y), f(-s if flip else s), f(s))
    return group(items, t)


def shadow(x, y, w, opacity=0.18):
    return ellipse(x, y, w, w * 0.22, "#6b4262", opacity=opacity)
