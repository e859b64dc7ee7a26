"""The wordmark "Pelloria": round stroked letters stacked as a sticker (plum rim, white band,
pink-to-lilac core with a top shine), a heart for the dot of the i and a few twinkles."""
from lib import *

# Centre lines of the letters, ascender top y = 0, x-height y = 80, baseline y = 180; with widths.
LETTERS = [
    ("P", ["M20 180V14", "M20 14H58C112 14 112 100 58 100H20"], 100),
    ("e", ["M8 132H92C92 98 74 80 50 80C22 80 6 102 6 130C6 160 26 180 52 180C68 180 82 174 90 164"], 100),
    ("l", ["M20 0V150C20 170 28 180 44 178"], 46),
    ("l", ["M20 0V150C20 170 28 180 44 178"], 46),
    ("o", ["M50 84C76 84 96 104 96 131C96 158 76 178 50 178C24 178 4 158 4 131C4 104 24 84 50 84Z"], 100),
    ("r", ["M18 180V86", "M18 126C24 98 44 82 74 86"], 76),
    ("i", ["M18 90V180"], 36),
    ("a", ["M50 84C76 84 92 104 92 131C92 158 76 178 50 178C24 178 6 158 6 131C6 104 24 84 50 84Z", "M92 86V160C92 172 98 180 108 178"], 108),
]
TILT = [-7, 4, -3, 5, -4, 6, -2, 5]
BOUNCE = [0, 10, -4, 6, 12, 2, 8, 4]
GAP = 20


def build(out):
    d = Doc(900, 300, "title_logo")
    total = sum(w for _, _, w in LETTERS) + GAP * (len(LETTERS) - 1)
    k = 1.04
    ox = (900 - total * k) / 2
    oy = 62
    placed = []
    x = 0
    for i, (ch, strokes, w) in enumerate(LETTERS):
        t = "translate(%s %s) scale(%s) rotate(%s %s 110)" % (f(ox + x * k), f(oy + BOUNCE[i]), f(k), TILT[i], f(w / 2))
        placed.append((t, strokes, w, ch))
        x += w + GAP

    def layer(colour, width, dx=0, dy=0, opacity=None):
        items = []
        for t, strokes, _, _ in placed:
            items.append(group([path(s, None, colour, width) for s in strokes], t))
        return group(items, "translate(%s %s)" % (f(dx), f(dy)) if dx or dy else None, opacity)

    core = d.lin([(0, "#ff7fb4"), (0.45, "#fb7fbf"), (1, "#a985f2")], 60, 0, 840, 0, user=True)
    top_shine = d.lin([(0, WHITE, 0.75), (0.45, WHITE, 0.0)], 0, 60, 0, 260, user=True)
    d.add(layer("#c98ab4", 52, 0, 10, 0.5),
          layer(PLUM, 50),
          layer(WHITE, 38),
          rect(0, 0, 900, 300, 0, core, extra=d.mask(layer(WHITE, 25))),
          layer(top_shine, 25))
    # The dot of the i is a heart; a star sits on the first l; twinkles around.
    t_i, _, _, _ = placed[6]
    d.add(group([path(heart_d(18, 44, 26), "#ff6f9f", PLUM, 7), path(heart_d(18, 44, 26), None, WHITE, 3, 0.7, 'transform="translate(0 0)"'),
                 circle(8, 36, 5, WHITE, opacity=0.9)], t_i))
    t_l, _, _, _ = placed[2]
    d.add(group([path(star_d(22, -26, 22, 10), d.lin([BUTTER, GOLD]), PLUM, 6), circle(16, -31, 3.5, WHITE, opacity=0.9)], t_l))
    for cx, cy, r in ((36, 40, 18), (872, 84, 22), (884, 236, 12), (44, 276, 11), (540, 30, 12)):
        d.add(path(twinkle_d(cx, cy, r), WHITE, "#f29cc6", 3))
    out("title_logo", d, None)
