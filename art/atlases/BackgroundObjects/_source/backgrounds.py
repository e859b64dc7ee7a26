"""The background pictures (1920 x 1080): the places of the studio and the background editor, the
plain canvases, and the pictures the code names (the editor's "bg_costume" and "bg_002_c05").

Every picture keeps its middle third calm and its ground or floor beginning between y = 700 and
900, so characters standing in front of it read clearly.
"""
import math
import random

from svg import *
from scenery import *


def _flowers_row(rng, x0, x1, y0, y1, n, colours, s=1.0):
    return [flower(rng.uniform(x0, x1), rng.uniform(y0, y1), s * rng.uniform(0.8, 1.2), rng.choice(colours)) for _ in range(n)]


# Outdoor places ---------------------------------------------------------------------------------

def park():
    """101: a sunny park with a winding path, a bench, lamps and round trees."""
    d = Doc(W, H)
    rng = random.Random(101)
    d.add(sky(d, ["#8fd0f7", "#c7e9fc", "#eaf7ff"]), sun(d, 1660, 170, 70))
    d.add(cloud(380, 180, 300, 110, 1), cloud(1120, 120, 240, 90, 2), cloud(1500, 300, 200, 70, 3, opacity=0.8))
    d.add(hill_band(d, 600, 60, "#bde9b4", "#a9dfa5", seed=1, waves=2, stroke=LINE_SOFT),
          hill_band(d, 700, 40, "#a6e0a0", "#8fd493", seed=2, waves=3, stroke=LINE))
    d.add(pine(d, 760, 640, 0.45, "#7acb9b", LINE_SOFT, SW_FAR), pine(d, 830, 650, 0.55, "#7acb9b", LINE_SOFT, SW_FAR),
          pine(d, 1130, 645, 0.5, "#7acb9b", LINE_SOFT, SW_FAR))
    # The path winds from the front to the trees at the back.
    d.add(path("M760 1090C820 960 1120 900 1060 820C1010 760 900 740 960 690L1010 690C1070 740 1180 770 1220 840C1290 940 1120 1010 1180 1090Z",
               d.lin(["#f7e3c4", "#efd2a6"]), LINE, SW))
    d.add(tree(d, 190, 840, 1.35, seed=3), tree(d, 520, 720, 0.8, leaf="#9de3a8", seed=4), tree(d, 1480, 730, 0.9, leaf="#9de3a8", seed=5),
          tree(d, 1760, 880, 1.45, seed=6))
    d.add(lamp_post(d, 640, 880, 0.85), lamp_post(d, 1360, 860, 0.8))
    d.add(bench(d, 1540, 930, 0.95), bush(d, 360, 990, 260, 120, "#86d69a", 7, flowers_of=[PINK, "#ffffff", BUTTER]),
          bush(d, 1700, 1040, 300, 130, "#86d69a", 8, flowers_of=[PINK, LILAC]))
    d.add(grass_tufts(rng, 0, W, 760, 1070, 70))
    d.add(_flowers_row(rng, 0, 700, 930, 1070, 16, [PINK, WHITE, BUTTER, LILAC]), _flowers_row(rng, 1250, 1920, 960, 1070, 12, [PINK, WHITE, BUTTER]))
    return d


def flower_garden():
    """102: a flower garden with a rose arch, hedges and a bird bath."""
    d = Doc(W, H)
    rng = random.Random(102)
    d.add(sky(d, ["#a9dcfa", "#d9f0ff", "#fff1f6"]), cloud(300, 160, 260, 100, 11), cloud(1600, 200, 300, 110, 12))
    d.add(hill_band(d, 640, 30, "#c3ebb8", "#b2e3aa", seed=3, waves=2, stroke=LINE_SOFT))
    # Hedges behind the beds.
    for x0, x1 in [(-20, 760), (1160, 1940)]:
        d.add(path(rrect_d(x0, 520, x1 - x0, 200, 60), d.lin(["#8fd89c", "#6cc488"]), LINE, SW))
        for i in range(int((x1 - x0) / 120)):
            d.add(circle(x0 + 60 + i * 120, 560 + (i % 2) * 30, 16, WHITE, opacity=0.25))
    # The rose arch over the path.
    d.add(path("M760 780V470A200 200 0 0 1 1160 470V780H1120V470A160 160 0 0 0 800 470V780Z", d.lin([WHITE, "#f0e6f2"]), LINE, SW))
    for i in range(14):
        a = math.pi * (1 - i / 13)
        x, y = 960 + 180 * math.cos(a), 470 - 180 * math.sin(a)
        d.add(circle(x, y, 26, "#8fd89c", LINE, 4), circle(x + 8, y - 6, 14, rng.choice([PINK, PINK_DEEP, "#ffb3cf", WHITE]), LINE, 3))
    for side in (780, 1140):
        for k in range(5):
            y = 520 + k * 55
            d.add(circle(side, y, 22, "#8fd89c", LINE, 4), circle(side + rng.uniform(-8, 8), y - 6, 12, rng.choice([PINK, "#ffb3cf", WHITE]), LINE, 3))
    d.add(hill_band(d, 760, 16, "#a6e0a0", "#8ed492", seed=4, waves=3, stroke=LINE))
    d.add(path("M880 760L1040 760L1200 1090L720 1090Z", d.lin(["#f7e3c4", "#f0d4ab"]), LINE, SW))
    for i, y in enumerate([800, 860, 935, 1025]):
        k = (y - 760) / 330
        d.add(ellipse(960, y, 60 + 140 * k, 10 + 14 * k, "#ead0a8", opacity=0.8))
    # Flower beds on both sides.
    for x0, x1 in [(0, 800), (1120, 1920)]:
        d.add(path(rrect_d(x0 - 40, 850, x1 - x0 + 80, 260, 80), d.lin(["#dcae8a", "#c99a78"]), LINE, SW))
        for _ in range(26):
            x = rng.uniform(x0 + 20, x1 - 20)
            y = rng.uniform(870, 1060)
            s = 0.9 + (y - 870) / 190 * 0.8
            if rng.random() < 0.5:
                d.add(tulip(x, y, s, rng.choice([PINK, CORAL, BUTTER, LILAC, WHITE])))
            else:
                d.add(flower(x, y, s * 1.1, rng.choice([PINK, CORAL, BUTTER, LILAC, WHITE, SKY])))
    # A bird bath on the left.
    d.add(group([ellipse(330, 690, 120, 30, d.lin(["#eef4fb", "#cfdcec"]), LINE, SW), ellipse(330, 684, 90, 16, "#bfe3fb"),
                 path("M300 700Q330 760 290 790H370Q330 760 360 700Z", "#eef4fb", LINE, SW), rect(260, 786, 140, 28, 10, "#dfe8f3", LINE, SW)]))
    d.add(path("M1580 420q20 -30 40 0q20 -30 40 0", None, LINE, 4))
    # Butterflies.
    for (bx, by, c) in [(1420, 380, PINK), (520, 330, LILAC), (1680, 560, BUTTER)]:
        d.add(group([ellipse(bx - 14, by, 16, 22, c, LINE, 3), ellipse(bx + 14, by, 16, 22, c, LINE, 3), ellipse(bx, by + 2, 4, 14, LINE)],
                    transform="rotate(-12 %s %s)" % (f(bx), f(by))))
    return d


def beach():
    """103: a sunny beach with a parasol, shells and a sailing boat far out."""
    d = Doc(W, H)
    rng = random.Random(103)
    d.add(sky(d, ["#7ec9f5", "#bfe6fb", "#f1fbff"]), sun(d, 300, 170, 80))
    d.add(cloud(900, 150, 320, 110, 21), cloud(1500, 240, 240, 90, 22, opacity=0.85))
    d.add(rect(-10, 560, W + 20, 300, 0, d.lin(["#5fc0e8", "#7ed3ef", "#a6e3f3"]), LINE, SW_FAR))
    for i in range(7):
        y = 600 + i * 36
        x = rng.uniform(-100, 200)
        while x < W:
            w = rng.uniform(60, 140)
            d.add(path("M%s %sq%s %s %s 0" % (f(x), f(y), f(w / 2), f(-10), f(w)), None, WHITE, 4, 0.7))
            x += w + rng.uniform(120, 300)
    # A little boat on the horizon.
    d.add(group([path("M1420 570L1520 570L1500 592L1440 592Z", WHITE, LINE, 4), path("M1470 566V470L1530 560Z", "#fff4d6", LINE, 4),
                 path("M1464 560V490L1420 556Z", PINK, LINE, 4)], transform="translate(-560 0)"))
    # Sand with a foamy edge.
    d.add(path("M-10 800Q300 760 620 790T1260 780T1930 770V1090H-10Z", d.lin(["#fbe7bf", "#f5d69f"]), LINE, SW))
    d.add(path("M-10 800Q300 760 620 790T1260 780T1930 770", None, WHITE, 14, 0.9))
    for _ in range(40):
        d.add(circle(rng.uniform(0, W), rng.uniform(830, 1070), rng.uniform(2, 4), "#e8c58a", opacity=0.7))
    # The parasol and a towel.
    d.add(group([path(rrect_d(1270, 920, 380, 110, 20), d.lin(["#ffd6e7", "#ffb3cf"]), LINE, SW),
                 path("M1290 950H1630M1290 1000H1630", None, WHITE, 12, 0.8)], transform="rotate(-4 1460 975)"))
    d.add(line_(1500, 960, 1450, 520, WHITE, 16), line_(1500, 960, 1450, 520, LINE, 4))
    canopy = "M1170 600Q1300 400 1450 410Q1610 410 1720 560Q1660 540 1610 570Q1560 530 1500 560Q1440 530 1390 565Q1330 535 1280 575Q1230 560 1170 600Z"
    d.add(path(canopy, d.lin([CORAL, "#ff6f86"]), LINE, SW))
    d.add(path("M1450 410Q1390 480 1390 565M1450 410Q1490 480 1500 560M1450 410Q1590 470 1610 570", None, WHITE, 10, 0.9))
    d.add(path("M1450 410Q1390 480 1390 565M1450 410Q1490 480 1500 560M1450 410Q1590 470 1610 570", None, LINE, 3.5))
    # A palm on the left.
    d.add(path("M150 1000C170 820 230 620 300 470L330 480C270 630 220 830 215 1000Z", d.lin(["#e3b07e", "#c58d5c"], 0, 0, 1, 0), LINE, SW))
    for a, l in [(-150, 230), (-115, 250), (-60, 250), (-20, 220), (20, 180), (-180, 170)]:
        r = math.radians(a)
        x2, y2 = 315 + l * math.cos(r), 470 + l * math.sin(r) + 60
        mx, my = 315 + l * 0.5 * math.cos(r), 470 + l * 0.5 * math.sin(r) - 40
        nx, ny = -math.sin(r), math.cos(r)
        d.add(path("M315 470Q%s %s %s %sQ%s %s 315 470Z" % (f(mx - nx * 70), f(my - ny * 70), f(x2), f(y2), f(mx + nx * 55), f(my + ny * 55)), d.lin([LEAF, LEAF_DEEP]), LINE, 5))
    d.add(circle(300, 490, 18, WOOD_DEEP, LINE, 4), circle(330, 498, 16, WOOD_DEEP, LINE, 4))
    # Shells and a starfish.
    d.add(path(round_star_d(600, 960, 40, 18, 5, -80), "#ffb08a", LINE, 5), circle(600, 960, 4, WHITE))
    d.add(group([path("M880 1010Q860 960 900 950Q940 960 920 1010Z", "#fff0f4", LINE, 4), path("M900 1008V958M890 1006L884 964M910 1006L916 964", None, "#e8b7c7", 3)]))
    d.add(group([path("M360 900a26 20 0 1 1 40 0z", PINK_LIGHT, LINE, 4)]))
    return d


def city_street():
    """104: Thimble Street: shop fronts with awnings, bunting, lamps and a cobbled pavement."""
    d = Doc(W, H)
    rng = random.Random(104)
    d.add(sky(d, ["#9ad4f7", "#cdebfc", "#fdf4f8"]), cloud(1500, 130, 280, 100, 31), cloud(420, 110, 220, 80, 32, opacity=0.85))
    fronts = [(-40, 330, 520, "#ffd6e7", "#f06a9e", (PINK, WHITE)), (300, 340, 600, "#fff1c7", "#f5b942", (MINT, WHITE)),
              (650, 300, 470, "#dff3ff", "#6db4ee", None), (960, 330, 560, "#ede1fc", "#9b7bd8", (LILAC, WHITE)),
              (1300, 300, 500, "#d6f6ec", "#45b99a", None), (1610, 350, 580, "#ffe4d6", "#ff8a8a", (CORAL, WHITE))]
    for x, w, h, wall, roof, aw in fronts:
        d.add(house_front(d, x, 800, w - 10, h, wall, roof, door=lighter(roof, 0.3), windows=2, awning_of=aw))
    d.add(bunting(0, 180, W, 150, 60, [PINK, BUTTER, MINT, SKY, LILAC, CORAL], 22))
    # Pavement and cobbles.
    d.add(rect(-10, 800, W + 20, 290, 0, d.lin(["#efe4ec", "#ddd0da"]), LINE, SW))
    d.add(rect(-10, 800, W + 20, 30, 0, "#f8f1f5", LINE, SW_FAR))
    for row in range(6):
        y = 850 + row * 40
        x = -rng.uniform(0, 80)
        while x < W:
            w = 70 + row * 12
            d.add(path(rrect_d(x, y, w - 10, 30, 12), "#e6d9e3", "#c9b7c6", 3))
            x += w
    d.add(lamp_post(d, 620, 860, 0.95), lamp_post(d, 1300, 860, 0.95))
    # Flower pots by the doors.
    for x in (280, 1020, 1640):
        d.add(path("M%s 800L%s 800L%s 740L%s 740Z" % (f(x - 40), f(x + 40), f(x + 50), f(x - 50)), "#e07a5f", LINE, 5),
              bush(d, x, 745, 110, 70, LEAF, int(x), flowers_of=[PINK, BUTTER]))
    return d


def starry_night():
    """105: a starry hill at night: the moon, the milky way, fireflies and a lone tree."""
    d = Doc(W, H)
    rng = random.Random(105)
    d.add(sky(d, ["#1e1b4b", "#3a3475", "#6a5aa0", "#a784c0"]))
    for k in range(14):
        t = k / 13
        x, y = -60 + t * 2040, 720 - t * 760 + math.sin(t * 9) * 30
        d.add(d.glow(x, y, rng.uniform(150, 230), "#e9d2ff", 0.22))
    d.add(stars(rng, 0, W, 0, 700, 60, "#ffffff", (1.5, 3)))
    d.add(stars(rng, 0, W, 0, 700, 240))
    d.add(twinkles(rng, 0, W, 20, 600, 16, "#fff6cf", (10, 24)))
    d.add(moon(d, 1560, 200, 90, "#2f2a66"))
    # A shooting star.
    d.add(path("M520 150L760 250", None, d.lin([(0, "#fff6cf", 0), (1, "#fff6cf", 1)], 0, 0, 1, 0), 6), path(twinkle_d(770, 254, 20), "#fff6cf"))
    d.add(hill_band(d, 760, 80, "#4e3f86", "#3c3170", seed=9, waves=2, stroke="#2a2250"),
          hill_band(d, 880, 60, "#3b2f6c", "#2c2456", seed=10, waves=3, stroke="#211a44"))
    d.add(tree(d, 1460, 820, 1.0, leaf="#4f6c9c", trunk="#4a3a6a", seed=11, line="#211a44"))
    # A cottage on the far hill with one warm window.
    d.add(rect(230, 640, 150, 110, 6, "#5a4a90", "#211a44", 4), path("M214 646L305 580L396 646Z", "#6a5aa0", "#211a44", 4),
          d.glow(270, 690, 70, "#fff1a8", 0.6), rect(252, 672, 36, 36, 5, "#ffe9a8", "#211a44", 3), rect(318, 690, 34, 60, 5, "#4a3a6a", "#211a44", 3))
    for _ in range(26):
        x, y = rng.uniform(0, W), rng.uniform(780, 1060)
        d.add(d.glow(x, y, 22, "#f7ff9e", 0.8), circle(x, y, 4, "#fbffd0"))
    d.add(grass_tufts(rng, 0, W, 900, 1070, 50, "#5a4a90"))
    return d


def mirror_grove():
    """106: the mirror's pale grove: silver trees, floating lights, mist and a mirror pond."""
    d = Doc(W, H)
    rng = random.Random(106)
    d.add(sky(d, ["#d9d4f3", "#ece6fa", "#f8f4fd"]))
    d.add(d.glow(960, 420, 620, "#ffffff", 0.9))
    # Far pale trunks.
    for i in range(11):
        x = 60 + i * 180 + rng.uniform(-40, 40)
        w = rng.uniform(26, 44)
        d.add(path("M%s 780C%s 600 %s 400 %s 0H%sC%s 400 %s 600 %s 780Z" % (f(x - w), f(x - w * 0.5), f(x - w * 0.3), f(x - w * 0.4), f(x + w * 0.4), f(x + w * 0.3), f(x + w * 0.5), f(x + w)),
                   "#e6e0f6", "#c6bde2", 4))
    d.add(rect(-10, 520, W + 20, 140, 0, d.lin([(0, "#ffffff", 0), (0.5, "#ffffff", 0.7), (1, "#ffffff", 0)])))
    d.add(hill_band(d, 760, 24, "#eee8fb", "#e2daf5", seed=12, waves=3, stroke="#b9aee0"))
    # Near silver trees with round leaf clusters.
    for x, s, seed in [(170, 1.5, 1), (520, 1.0, 2), (1420, 1.05, 3), (1760, 1.55, 4)]:
        d.add(tree(d, x, 830 + (s - 1) * 150, s, leaf="#efeafc", trunk="#cfc6ea", seed=seed, line="#9c8fc8"))
        for _ in range(6):
            d.add(circle(x + rng.uniform(-110, 110) * s, 830 + (s - 1) * 150 - rng.uniform(140, 280) * s, rng.uniform(6, 12) * s, "#f6d8ff", "#c3a6e6", 2))
    # The mirror pond.
    d.add(ellipse(960, 830, 330, 60, d.lin(["#ffffff", "#dcd3f6", "#c9e6f7"]), "#9c8fc8", SW))
    d.add(ellipse(960, 830, 270, 40, None, WHITE, 6, 0.8))
    d.add(path("M800 820q50 -12 100 0M1010 840q60 -12 120 0", None, WHITE, 6, 0.9))
    # Mushrooms and glowing flowers.
    for x, y, s in [(660, 980, 1.0), (1300, 1000, 0.8), (380, 1030, 0.7)]:
        d.add(group([rect(x - 10 * s, y - 40 * s, 20 * s, 40 * s, 8 * s, WHITE, "#9c8fc8", 4), path("M%s %sa%s %s 0 0 1 %s 0z" % (f(x - 46 * s), f(y - 36 * s), f(46 * s), f(40 * s), f(92 * s)), "#f3d3ff", "#9c8fc8", 4),
                     circle(x - 14 * s, y - 58 * s, 7 * s, WHITE), circle(x + 16 * s, y - 50 * s, 5 * s, WHITE)]))
    # Floating lights.
    for _ in range(34):
        x, y = rng.uniform(0, W), rng.uniform(80, 1000)
        r = rng.uniform(10, 26)
        d.add(d.glow(x, y, r * 2.6, rng.choice(["#fff7c8", "#f4dcff", "#d8f2ff"]), 0.9), circle(x, y, r * 0.35, WHITE))
    d.add(twinkles(rng, 0, W, 60, 720, 14, WHITE, (10, 20)))
    return d


def harbour_town():
    """107: Vellamare's harbour: bright houses up the hill, boats, a pier and gulls."""
    d = Doc(W, H)
    rng = random.Random(107)
    d.add(sky(d, ["#8fd0f7", "#c6e8fb", "#fff2e6"]), cloud(260, 150, 260, 90, 41), cloud(1200, 110, 320, 100, 42))
    d.add(path("M560 620C640 520 720 440 860 400C1100 330 1400 300 1640 330C1780 350 1880 380 1940 400V640Z", d.lin(["#c8eab8", "#b6e0a6"]), LINE_SOFT, SW_FAR))
    # Houses stepping up the hill on the right.
    colours = [("#ffd6e7", PINK_DEEP), ("#fff1c7", GOLD), ("#dff3ff", BLUE), ("#ede1fc", LILAC_DEEP), ("#d6f6ec", MINT_DEEP), ("#ffe4d6", CORAL)]
    for row, (y, x0, n) in enumerate([(500, 900, 6), (590, 760, 7)]):
        for i in range(n):
            wall, roof = colours[(i + row * 2) % len(colours)]
            x = x0 + i * 160
            hgt = 120 + (i % 3) * 24
            d.add(rect(x, y - hgt, 130, hgt, 6, wall, LINE, SW_FAR),
                  path("M%s %sL%s %sL%s %sZ" % (f(x - 10), f(y - hgt + 4), f(x + 65), f(y - hgt - 60), f(x + 140), f(y - hgt + 4)), roof, LINE, SW_FAR),
                  path(rrect_d(x + 22, y - hgt + 30, 34, 40, 8), "#cfeaff", LINE, 3), path(rrect_d(x + 76, y - hgt + 30, 34, 40, 8), "#cfeaff", LINE, 3))
    # The lighthouse on the left headland.
    d.add(path("M-10 600Q180 500 420 600Z", "#b6e0a6", LINE, SW_FAR))
    d.add(path("M200 560L260 560L250 360L210 360Z", WHITE, LINE, SW_FAR), path("M204 500H256M208 430H252", None, CORAL, 18),
          rect(196, 320, 68, 44, 8, "#fff3b8", LINE, SW_FAR), path("M190 322L230 280L270 322Z", CORAL, LINE, SW_FAR))
    # The sea.
    d.add(rect(-10, 600, W + 20, 300, 0, d.lin(["#6fc7ec", "#8fd8f1"]), LINE, SW_FAR))
    for i in range(6):
        y = 630 + i * 40
        x = rng.uniform(-100, 100)
        while x < W:
            w = rng.uniform(60, 120)
            d.add(path("M%s %sq%s %s %s 0" % (f(x), f(y), f(w / 2), f(-9), f(w)), None, WHITE, 4, 0.7))
            x += w + rng.uniform(140, 320)
    for bx, by, c, s in [(620, 700, PINK, 1.0), (1100, 660, BUTTER, 0.7), (1560, 720, MINT, 1.1)]:
        d.add(group([path("M%s %sL%s %sL%s %sL%s %sZ" % (f(bx - 80 * s), f(by), f(bx + 80 * s), f(by), f(bx + 60 * s), f(by + 34 * s), f(bx - 60 * s), f(by + 34 * s)), c, LINE, 4),
                     path("M%s %sV%sL%s %sZ" % (f(bx), f(by - 4), f(by - 130 * s), f(bx + 70 * s), f(by - 10 * s)), WHITE, LINE, 4)]))
    # The wooden pier in front.
    d.add(rect(-10, 860, W + 20, 230, 0, d.lin([WOOD_LIGHT, "#e6b98c"]), LINE, SW))
    for i in range(1, 5):
        d.add(line_(0, 860 + i * 50, W, 860 + i * 50, WOOD_DEEP, 3))
    for x in range(60, W, 240):
        d.add(rect(x, 820, 34, 70, 10, WOOD, LINE, SW), circle(x + 17, 822, 17, WOOD_LIGHT, LINE, 4))
    for x in range(60, W - 240, 240):
        d.add(path("M%s 840Q%s 876 %s 840" % (f(x + 17), f(x + 137), f(x + 257)), None, "#fff4e0", 6))
    for gx, gy in [(800, 250), (880, 300), (1400, 330)]:
        d.add(path("M%s %sq16 -18 32 0q16 -18 32 0" % (f(gx), f(gy)), None, LINE, 5))
    return d


def moonlit_caravan():
    """108: the Moonlit Caravan: striped tents in the meadow at dusk, lanterns and bunting."""
    d = Doc(W, H)
    rng = random.Random(108)
    d.add(sky(d, ["#3b3478", "#7a5aa6", "#e89ab8", "#ffd1b0"]))
    d.add(stars(rng, 0, W, 0, 380, 90), moon(d, 1700, 150, 60, "#47397f"))
    d.add(hill_band(d, 640, 50, "#7f6aa8", "#6c5a98", seed=14, waves=2, stroke="#4a3a6a"))
    d.add(hill_band(d, 790, 20, "#6fa88a", "#5a9478", seed=15, waves=3, stroke=LINE))
    # Tents: a big one in the middle back and two smaller ones.
    for cx, base, w, h, a, b in [(960, 800, 560, 440, "#ff9ec4", "#fff1f6"), (330, 840, 400, 320, "#a8d8f8", "#f4fbff"), (1600, 840, 420, 340, "#ffe28a", "#fffaf0")]:
        n = 8
        for i in range(n):
            x0 = cx - w / 2 + w * i / n
            x1 = cx - w / 2 + w * (i + 1) / n
            d.add(path("M%s %sL%s %sL%s %sZ" % (f(cx), f(base - h), f(x1), f(base), f(x0), f(base)), a if i % 2 == 0 else b))
        d.add(path("M%s %sL%s %sL%s %sZ" % (f(cx), f(base - h), f(cx + w / 2), f(base), f(cx - w / 2), f(base)), None, LINE, SW))
        d.add(path("M%s %sQ%s %s %s %sZ" % (f(cx - 60), f(base), f(cx), f(base - 200), f(cx + 60), f(base)), "#4a3a6a", LINE, SW_FAR))
        d.add(line_(cx, base - h, cx, base - h - 60, LINE, 5), path("M%s %sl50 14l-50 14z" % (f(cx), f(base - h - 60)), CORAL, LINE, 3))
    d.add(bunting(0, 330, 720, 420, 50, [PINK, BUTTER, MINT, SKY], 10), bunting(1200, 420, W, 330, 50, [LILAC, CORAL, BUTTER, MINT], 10))
    for x in (70, 650, 1270, 1860):
        d.add(line_(x, 860, x, 640, "#4a3a6a", 6), d.glow(x, 630, 50, "#ffe9a8", 0.8), circle(x, 630, 18, "#ffe9a8", LINE, 3))
    for _ in range(30):
        x, y = rng.uniform(0, W), rng.uniform(820, 1070)
        d.add(d.glow(x, y, 18, "#f7ff9e", 0.7), circle(x, y, 3, "#fbffd0"))
    d.add(grass_tufts(rng, 0, W, 820, 1070, 60, "#3f7a60"))
    return d


# Indoor places ----------------------------------------------------------------------------------

def bedroom():
    """201: a cosy bedroom: striped wallpaper, a window with curtains, a bed, a rug and shelves."""
    d = Doc(W, H)
    d.add(stripes(d, 0, 0, W, 800, "#ffe6ef", "#fff3f7", 50))
    d.add(rect(-10, 740, W + 20, 60, 0, WHITE, LINE, SW), planks(d, 800, "#f3d3b0", seed=201))
    d.add(window(d, 1240, 160, 380, 400, glass=d.lin(["#a9dcfa", "#e7f5ff"]), curtains=PINK))
    d.add(cloud(1500, 420, 120, 44, 5, opacity=0.9))
    # The bed on the left.
    d.add(path(rrect_d(80, 430, 70, 420, 28), d.lin([WOOD_LIGHT, WOOD]), LINE, SW), path(rrect_d(640, 560, 60, 290, 24), d.lin([WOOD_LIGHT, WOOD]), LINE, SW))
    d.add(path(rrect_d(120, 620, 560, 140, 40), d.lin(["#ffffff", "#efe6f4"]), LINE, SW))
    d.add(path("M300 620H690V780Q500 800 300 780Z", d.lin([LILAC, LILAC_DEEP]), LINE, SW))
    d.add(path("M300 650H690M300 700H690M300 750H690", None, "#e9dcfb", 6, 0.7))
    d.add(path(rrect_d(150, 560, 150, 80, 36), d.lin([WHITE, "#f5eefa"]), LINE, SW))
    d.add(rect(120, 760, 580, 40, 14, WOOD_DEEP, LINE, SW))
    # Nightstand with a lamp.
    d.add(path(rrect_d(760, 640, 150, 160, 14), d.lin([WOOD_LIGHT, WOOD]), LINE, SW), path("M780 720H890", None, LINE, 4), circle(835, 690, 7, GOLD, LINE, 3))
    d.add(rect(826, 560, 18, 80, 6, GOLD, LINE, 4), path("M780 560L890 560L866 490L804 490Z", d.lin(["#fff6d8", "#ffe7a8"]), LINE, SW), d.glow(835, 530, 110, "#fff3b8", 0.5))
    # Shelves with little things.
    d.add(rect(160, 300, 380, 22, 8, WOOD, LINE, SW), rect(160, 180, 380, 22, 8, WOOD, LINE, SW))
    d.add(path(rrect_d(190, 230, 40, 70, 6), SKY, LINE, 4), path(rrect_d(235, 240, 36, 60, 6), PINK, LINE, 4), path(rrect_d(276, 225, 40, 75, 6), MINT, LINE, 4))
    d.add(circle(440, 262, 30, "#e8c7a0", LINE, 4), circle(420, 236, 12, "#e8c7a0", LINE, 4), circle(460, 236, 12, "#e8c7a0", LINE, 4), circle(430, 258, 4, LINE), circle(450, 258, 4, LINE))
    d.add(path(heart_d(260, 140, 26), PINK, LINE, 4), path(star_d(400, 140, 30), BUTTER, LINE, 4))
    d.add(rug(d, 1160, 930, 420, 90, LILAC_LIGHT))
    # A picture frame and fairy lights.
    d.add(rect(1700, 260, 160, 200, 12, WOOD, LINE, SW), rect(1720, 280, 120, 160, 6, "#d6f6ec", LINE, 4), path(heart_d(1780, 360, 30), PINK, LINE, 4))
    d.add(path("M720 80Q1000 200 1240 120", None, LINE, 3))
    for i in range(9):
        t = i / 8
        x = 720 + 520 * t
        y = 80 + (120 - 80) * t + 4 * 60 * t * (1 - t)
        d.add(d.glow(x, y + 14, 26, "#fff3b8", 0.7), circle(x, y + 12, 8, [PINK, BUTTER, MINT, SKY][i % 4], LINE, 2.5))
    return d


def classroom():
    """202: a classroom: chalkboard, desks, windows, a clock and a pin board."""
    d = Doc(W, H)
    d.add(rect(0, 0, W, 800, 0, d.lin(["#fff7e4", "#fdeccd"])), rect(-10, 560, W + 20, 240, 0, "#d6f6ec", LINE, SW_FAR))
    d.add(planks(d, 800, "#ecc9a0", seed=202))
    # The chalkboard with doodles.
    d.add(path(rrect_d(560, 150, 800, 400, 18), WOOD, LINE, SW), path(rrect_d(584, 172, 752, 356, 10), d.lin(["#4f8f78", "#3f7a66"]), LINE, 4))
    d.add(rect(600, 546, 720, 20, 8, WOOD_DEEP, LINE, 4), rect(700, 536, 40, 12, 4, WHITE), rect(760, 536, 30, 12, 4, PINK))
    chalk = "#f4fff8"
    d.add(path("M640 250q30 -40 60 0t60 0t60 0", None, chalk, 6, 0.9))
    d.add(circle(700, 360, 40, None, "#fff2b0", 6, 0.9), path("M700 300v-18M700 420v18M640 360h-18M760 360h18M658 318l-12 -12M742 402l12 12M742 318l12 -12M658 402l-12 12", None, "#fff2b0", 6, 0.9))
    d.add(path("M820 420V350L880 300L940 350V420ZM866 420V380H894V420", None, chalk, 6, 0.9))
    d.add(path(star_d(1180, 270, 60), None, chalk, 6, 0.9), path(heart_d(1060, 420, 40), None, PINK_LIGHT, 6, 0.9), path("M1160 400q40 -60 80 0q-40 60 -80 0z", None, "#fff2b0", 6, 0.9))
    d.add(path("M640 460q40 -30 80 0t80 0t80 0", None, chalk, 5, 0.7))
    # Windows on the left, a pin board and clock on the right.
    d.add(window(d, 80, 150, 340, 380, glass=d.lin(["#a9dcfa", "#e7f5ff"])), cloud(240, 280, 140, 50, 3, opacity=0.9))
    d.add(circle(1560, 200, 70, WHITE, LINE, SW), circle(1560, 200, 56, None, "#f0e6e0", 4), line_(1560, 200, 1560, 160, LINE, 6), line_(1560, 200, 1590, 212, LINE, 6), circle(1560, 200, 6, LINE))
    d.add(path(rrect_d(1480, 320, 340, 220, 12), "#e8c59c", LINE, SW))
    for x, y, c, r in [(1520, 350, PINK_LIGHT, -4), (1650, 345, "#fff2b0", 3), (1560, 440, MINT_LIGHT, 2), (1700, 430, SKY, -3)]:
        d.add(group([rect(x, y, 100, 80, 4, c, LINE, 3), circle(x + 50, y + 8, 6, CORAL, LINE, 2)], transform="rotate(%d %s %s)" % (r, f(x + 50), f(y + 40))))
    # Desks with chairs in front.
    for k, (x, y, s) in enumerate([(280, 900, 1.0), (1640, 900, 1.0), (760, 870, 0.85), (1160, 870, 0.85)]):
        d.add(group([rect(x - 150 * s, y - 150 * s, 300 * s, 30 * s, 10 * s, d.lin([WOOD_LIGHT, WOOD]), LINE, SW),
                     rect(x - 130 * s, y - 120 * s, 20 * s, 120 * s, 6 * s, "#9c8aac", LINE, SW), rect(x + 110 * s, y - 120 * s, 20 * s, 120 * s, 6 * s, "#9c8aac", LINE, SW),
                     path(rrect_d(x - 40 * s, y - 200 * s, 80 * s, 54 * s, 8 * s), [SKY, PINK_LIGHT, MINT_LIGHT, "#fff2b0"][k], LINE, 4)]))
    return d


def photo_studio():
    """203: the studio's own backdrop: a soft paper sweep, softboxes on stands and a spotlight."""
    d = Doc(W, H)
    d.add(rect(0, 0, W, H, 0, d.lin(["#efe4f4", "#e6d9ee"])))
    # The paper sweep curving into the floor.
    d.add(path("M300 -10H1620V700C1620 860 1520 900 1380 900H540C400 900 300 860 300 700Z", d.lin(["#fff7fb", "#fde9f2", "#f8dcea"]), LINE_SOFT, SW_FAR))
    d.add(d.glow(960, 560, 620, WHITE, 0.85))
    d.add(rect(-10, 900, W + 20, 190, 0, d.lin(["#dccbe4", "#cdbad8"])), path("M-10 900H1930", None, LINE_SOFT, SW_FAR))
    d.add(ellipse(960, 920, 520, 70, "#f8dcea", opacity=0.9))
    # The roll of paper across the top.
    d.add(rect(270, 20, 1380, 60, 30, d.lin(["#ffffff", "#f3dde9"]), LINE, SW), circle(300, 50, 22, GREY, LINE, 4), circle(1620, 50, 22, GREY, LINE, 4))
    # Softboxes on stands.
    for x, side in [(150, 1), (1770, -1)]:
        d.add(line_(x, 1000, x, 430, "#5a4a6a", 10), line_(x, 1000, x - 70, 1060, "#5a4a6a", 8), line_(x, 1000, x + 70, 1060, "#5a4a6a", 8), line_(x, 1000, x, 1064, "#5a4a6a", 8))
        d.add(path(poly_d([(x - 90, 290), (x + 90, 330), (x + 80, 500), (x - 80, 520)]) if side > 0 else poly_d([(x + 90, 290), (x - 90, 330), (x - 80, 500), (x + 80, 520)]),
                   d.lin(["#ffffff", "#f4f0f8"]), LINE, SW))
        d.add(d.glow(x, 410, 200, WHITE, 0.7))
    # A camera on a tripod at the right, a stool at the left.
    d.add(line_(1560, 1060, 1600, 780, "#5a4a6a", 8), line_(1640, 1060, 1600, 780, "#5a4a6a", 8), line_(1600, 1060, 1600, 780, "#5a4a6a", 8))
    d.add(path(rrect_d(1540, 700, 130, 86, 16), "#6e5c7e", LINE, SW), circle(1605, 743, 30, "#cfeaff", LINE, 5), circle(1598, 736, 8, WHITE), rect(1560, 684, 40, 20, 6, "#6e5c7e", LINE, 4))
    d.add(line_(350, 870, 340, 990, WOOD_DEEP, 10), line_(490, 870, 500, 990, WOOD_DEEP, 10), line_(420, 880, 420, 1000, WOOD_DEEP, 10), ellipse(420, 860, 90, 24, d.lin([PINK_LIGHT, PINK]), LINE, SW))
    for x, y in [(700, 300), (1240, 240), (1320, 620), (620, 640)]:
        d.add(path(twinkle_d(x, y, 18), WHITE, opacity=0.9))
    return d


def cafe():
    """204: a corner café: a pastry counter, a menu board, pendant lamps and little tables."""
    d = Doc(W, H)
    d.add(rect(0, 0, W, 820, 0, d.lin(["#fff2e2", "#fbe3cc"])))
    d.add(stripes(d, 0, 500, W, 320, "#e7f6ef", "#d6f0e4", 40), rect(-10, 490, W + 20, 24, 0, WOOD, LINE, SW_FAR))
    d.add(tiles(d, 820, "#f6e6d6", "#ead2bc"))
    # The window with an awning outside, on the left.
    d.add(window(d, 90, 160, 420, 330, glass=d.lin(["#bfe6fb", "#f1fbff"])), awning(d, 60, 120, 480, 70, CORAL, WHITE, 8))
    # The menu board.
    d.add(path(rrect_d(760, 120, 400, 250, 16), WOOD, LINE, SW), path(rrect_d(780, 140, 360, 210, 8), "#4a4a5e", LINE, 4))
    chalk = "#fff8ee"
    for i, y in enumerate([190, 240, 290]):
        d.add(path("M810 %sh150" % f(y), None, chalk, 6, 0.85), path("M1050 %sh50" % f(y), None, [PINK_LIGHT, "#fff2b0", MINT_LIGHT][i], 6, 0.9))
    d.add(path("M980 170q20 -30 40 0", None, chalk, 4, 0.6))
    # Pendant lamps.
    for x in (640, 1280, 1700):
        d.add(line_(x, 0, x, 150, LINE, 4), path("M%s 200A70 60 0 0 1 %s 200Z" % (f(x - 70), f(x + 70)), d.lin([MINT, MINT_DEEP]), LINE, SW),
              d.glow(x, 220, 120, "#fff3b8", 0.55), circle(x, 206, 16, "#fff3b8", LINE, 3))
    # The counter with a pastry case.
    d.add(path(rrect_d(1220, 560, 720, 300, 16), d.lin([WOOD_LIGHT, WOOD]), LINE, SW), rect(1210, 540, 740, 34, 12, "#fff4ea", LINE, SW))
    d.add(path(rrect_d(1300, 400, 520, 150, 16), "#eaf7ff", LINE, SW), path("M1300 475H1820", None, LINE, 4))
    for i, c in enumerate([PINK, BUTTER, "#c99a78", MINT, PINK_LIGHT]):
        x = 1350 + i * 100
        d.add(path("M%s 470L%s 440H%sL%s 470Z" % (f(x - 30), f(x - 24), f(x + 24), f(x + 30)), WOOD_LIGHT, LINE, 3), path("M%s 442a26 22 0 0 1 52 0z" % f(x - 26), c, LINE, 3))
        d.add(ellipse(x, 530, 36, 14, "#fff4ea", LINE, 3), circle(x, 518, 14, [CORAL, "#c99a78", PINK][i % 3], LINE, 3))
    d.add(path("M1300 410H1820", None, WHITE, 6, 0.8))
    d.add(path(rrect_d(1300, 640, 520, 160, 14), None, "#c48a5c", 5))
    # Small tables with cups.
    for x, s in [(320, 1.0), (860, 0.9)]:
        d.add(ellipse(x, 800 - 0 * s, 150 * s, 34 * s, d.lin([WHITE, "#f0e6ea"]), LINE, SW), line_(x, 830, x, 990, "#7c6a8c", 14), ellipse(x, 1000, 80 * s, 18 * s, "#7c6a8c", LINE, 4))
        d.add(path("M%s 790h40v-34h-40z" % f(x - 40), WHITE, LINE, 4), path("M%s 770q18 0 18 12q0 12 -18 12" % f(x), None, LINE, 4), path("M%s 744q6 -14 0 -24M%s 744q6 -14 0 -24" % (f(x - 28), f(x - 12)), None, LINE_SOFT, 3))
        d.add(group([ellipse(x + 60, 790, 40, 12, WHITE, LINE, 3), path("M%s 786a22 20 0 0 1 44 0z" % f(x + 38), PINK, LINE, 3), circle(x + 60, 764, 7, RED, LINE, 2)]))
    return d


def boutique():
    """205: the boutique's shop floor: dress racks, a tall mirror, shelves of hats and shoes."""
    d = Doc(W, H)
    d.add(stripes(d, 0, 0, W, 820, "#fff0f6", "#ffe3ee", 46))
    d.add(valance(d, PINK, 0, 90, 10))
    d.add(tiles(d, 820, "#ffe6f0", WHITE))
    # A chandelier.
    d.add(line_(960, 90, 960, 150, GOLD_DEEP, 6), path("M860 170Q960 240 1060 170", None, GOLD, 10), path("M860 170Q960 240 1060 170", None, LINE, 3))
    for x in (860, 910, 960, 1010, 1060):
        d.add(d.glow(x, 150, 40, "#fff3b8", 0.7), rect(x - 6, 140, 12, 30, 4, WHITE, LINE, 3))
    # The tall mirror in the middle.
    d.add(path("M830 800V390A130 130 0 0 1 1090 390V800Z", d.lin([GOLD, GOLD_DEEP]), LINE, SW), path("M856 790V392A104 104 0 0 1 1064 392V790Z", d.lin(["#f4fbff", "#dcecf8"]), LINE, 4))
    d.add(path("M900 420L960 360M900 500L1010 390", None, WHITE, 12, 0.8))
    # Dress racks on both sides.
    for x0 in (120, 1180):
        d.add(line_(x0, 360, x0 + 620, 360, "#9c8aac", 12), line_(x0 + 10, 360, x0 + 10, 800, "#9c8aac", 12), line_(x0 + 610, 360, x0 + 610, 800, "#9c8aac", 12))
        d.add(line_(x0, 360, x0 + 620, 360, LINE, 3))
        for i, c in enumerate([PINK, LILAC, SKY, BUTTER, MINT, CORAL, PINK_LIGHT]):
            x = x0 + 60 + i * 84
            d.add(path("M%s 360q0 -20 12 -20" % f(x), None, LINE, 4))
            d.add(path("M%s 372L%s 372L%s 440L%s 640L%s 640L%s 440Z" % (f(x - 20), f(x + 20), f(x + 30), f(x + 50), f(x - 50), f(x - 30)), d.lin([lighter(c, 0.3), c]), LINE, 4))
            d.add(path("M%s 440H%s" % (f(x - 30), f(x + 30)), None, WHITE, 6, 0.8))
    # A hat shelf and a shoe shelf.
    d.add(rect(150, 200, 300, 18, 6, WHITE, LINE, SW), rect(1470, 200, 300, 18, 6, WHITE, LINE, SW))
    d.add(path("M190 200a50 40 0 0 1 100 0z", LILAC, LINE, 4), ellipse(240, 200, 70, 10, LILAC, LINE, 4), path("M320 200q40 -70 80 0z", PINK, LINE, 4), circle(360, 150, 8, BUTTER, LINE, 3))
    for i, c in enumerate([CORAL, SKY, BUTTER]):
        x = 1510 + i * 90
        d.add(path("M%s 200V170Q%s 150 %s 170L%s 200Z" % (f(x), f(x + 20), f(x + 40), f(x + 70)), c, LINE, 4))
    # Round display stand with a mannequin bust.
    d.add(ellipse(1560, 990, 200, 50, "#e9d3df", LINE, SW), rect(1360, 930, 400, 60, 0, "#efdde7"), path("M1360 930V990M1760 930V990", None, LINE, SW),
          ellipse(1560, 930, 200, 50, d.lin([WHITE, "#f3e3ec"]), LINE, SW))
    d.add(line_(1560, 930, 1560, 870, "#9c8aac", 10), circle(1560, 610, 30, "#f0dccc", LINE, SW), rect(1550, 636, 20, 30, 6, "#f0dccc", LINE, 4))
    d.add(path("M1510 670Q1560 690 1610 670L1600 740Q1650 820 1660 880H1460Q1470 820 1520 740Z", d.lin([LILAC, LILAC_DEEP]), LINE, SW),
          path("M1520 740Q1560 760 1600 740", None, WHITE, 6, 0.8), path(heart_d(1560, 710, 12), PINK, LINE, 3))
    d.add(ellipse(380, 940, 220, 60, d.lin([PINK_LIGHT, PINK]), LINE, SW), ellipse(380, 930, 180, 40, None, WHITE, 5, 0.8))
    return d


def castle_hall():
    """206: the castle's hall: pillars, tall arched windows, a red carpet and chandeliers."""
    d = Doc(W, H)
    rng = random.Random(206)
    d.add(rect(0, 0, W, 820, 0, d.lin(["#f2e6fb", "#e7d6f5"])))
    for x in (210, 690, 1230, 1710):
        d.add(window(d, x - 110, 180, 220, 460, glass=d.lin(["#cbe4ff", "#fff4fb"]), arch=True))
        d.add(path(twinkle_d(x + 40, 300, 14), WHITE))
    for x in (450, 960, 1470):
        d.add(rect(x - 60, 120, 120, 700, 0, d.lin(["#fffaff", "#efe3f7", "#fffaff"], 0, 0, 1, 0), LINE, SW),
              rect(x - 80, 100, 160, 40, 8, WHITE, LINE, SW), rect(x - 80, 790, 160, 40, 8, WHITE, LINE, SW))
    # Banners on the middle pillar's sides.
    for x, c in [(820, PINK), (1100, SKY)]:
        d.add(path("M%s 160H%sV420L%s 380L%s 420Z" % (f(x - 50), f(x + 50), f(x), f(x - 50)), d.lin([lighter(c, 0.2), c]), LINE, SW), path(round_star_d(x, 260, 26), BUTTER, LINE, 4))
    d.add(valance(d, "#c9a7f0", 0, 80, 12))
    # Floor and the carpet running to the viewer.
    d.add(tiles(d, 820, "#f6eefb", "#e4d5f0"))
    d.add(path("M860 820H1060L1300 1090H620Z", d.lin(["#f06a9e", "#e0548a"]), LINE, SW), path("M880 820L660 1090M1040 820L1260 1090", None, GOLD, 8))
    # Chandeliers.
    for x in (600, 1320):
        d.add(line_(x, 80, x, 170, GOLD_DEEP, 6), ellipse(x, 200, 90, 26, None, GOLD, 10), ellipse(x, 200, 90, 26, None, LINE, 3))
        for k in range(5):
            cx = x - 80 + k * 40
            d.add(d.glow(cx, 170, 36, "#fff3b8", 0.8), rect(cx - 5, 176, 10, 26, 3, WHITE, LINE, 2.5))
        d.add(path("M%s 226q%s 40 0 60" % (f(x), f(10)), None, GOLD, 5), circle(x, 292, 10, "#e3f4ff", LINE, 3))
    d.add(twinkles(rng, 0, W, 100, 700, 10, WHITE, (8, 16)))
    return d


def theatre_stage():
    """207: a little theatre's stage: velvet curtains, footlights and a spotlight."""
    d = Doc(W, H)
    d.add(rect(0, 0, W, H, 0, d.lin(["#3d2d5c", "#5a4080"])))
    d.add(rect(160, 60, 1600, 760, 0, d.lin(["#6e4a8e", "#8a5aa6"])))
    for i in range(12):
        x = 160 + i * 1600 / 12
        d.add(path("M%s 60V820" % f(x + 60), None, "#5e3e80", 8, 0.6))
    d.add(spotlight(d, 960, 120, 960, 760, 0, 900, "#fff4d0", 0.45))
    d.add(curtain_side(d, -1, "#e0466e", 0, 900, 420), curtain_side(d, 1, "#e0466e", 0, 900, 420))
    d.add(valance(d, "#e0466e", 0, 150, 9))
    for x, side in [(300, -1), (1620, 1)]:
        d.add(path("M%s 560Q%s 600 %s 560" % (f(x - 90), f(x), f(x + 90)), None, GOLD, 12), path("M%s 560Q%s 600 %s 560" % (f(x - 90), f(x), f(x + 90)), None, LINE, 3),
              circle(x + side * 40, 590, 16, GOLD, LINE, 4), path("M%s 600l-14 60h28z" % f(x + side * 40), GOLD_DEEP, LINE, 4))
    # The stage floor and footlights.
    d.add(path("M-10 820H1930V1090H-10Z", d.lin(["#c98a5a", "#a96e44"]), LINE, SW))
    for i in range(1, 4):
        d.add(line_(0, 820 + i * 60, W, 820 + i * 60, "#93603c", 3))
    d.add(rect(-10, 980, W + 20, 110, 0, "#3d2d5c", LINE, SW))
    for x in range(100, W, 180):
        d.add(d.glow(x, 980, 70, "#fff1a8", 0.8), path("M%s 990a40 26 0 0 1 80 0z" % f(x - 40), "#ffe9a8", LINE, 4))
    d.add(ellipse(960, 900, 360, 50, "#fff4d0", opacity=0.35))
    return d


# Plain canvases ---------------------------------------------------------------------------------

def canvas_white():
    """4800: the new background's picture: a plain warm white canvas to build on."""
    d = Doc(W, H)
    d.add(rect(0, 0, W, H, 0, d.lin(["#ffffff", "#fffaf4", "#fbf3ec"])), d.glow(960, 480, 900, WHITE, 0.9))
    return d


def canvas_pink():
    """4801: pastel pink with soft polka dots."""
    d = Doc(W, H)
    d.add(dots(d, 0, 0, W, H, "#ffe3ee", WHITE, 120, 14, 0.7), rect(0, 0, W, H, 0, d.lin([(0, "#ffffff", 0.25), (1, "#ffb8d2", 0.25)])))
    return d


def canvas_blue():
    """4802: a pale sky-blue wash with soft clouds."""
    d = Doc(W, H)
    d.add(rect(0, 0, W, H, 0, d.lin(["#bfe3fb", "#e2f3ff", "#f6fbff"])))
    d.add(cloud(300, 220, 320, 110, 51, opacity=0.8), cloud(1500, 160, 380, 130, 52, opacity=0.8), cloud(1100, 820, 420, 140, 53, opacity=0.6), cloud(200, 900, 300, 100, 54, opacity=0.6))
    return d


def canvas_lilac():
    """4803: soft lilac with tiny stars."""
    d = Doc(W, H)
    rng = random.Random(4803)
    d.add(rect(0, 0, W, H, 0, d.lin(["#efe4fd", "#e3d3f8"])))
    for _ in range(60):
        d.add(path(twinkle_d(rng.uniform(0, W), rng.uniform(0, H), rng.uniform(8, 18)), WHITE, opacity=rng.uniform(0.5, 0.9)))
    return d


# Pictures the code names ------------------------------------------------------------------------

def costume_room():
    """bg_costume: the character editor's backdrop: a calm dressing room, a round platform at the
    centre, a wardrobe and a mirror kept to the edges."""
    d = Doc(W, H)
    d.add(rect(0, 0, W, H, 0, d.lin(["#fbeef6", "#f3e2f0"])), d.glow(960, 520, 700, WHITE, 0.9))
    for x in range(0, W + 1, 120):
        d.add(circle(x, 120 + (x // 120 % 2) * 60, 7, WHITE, opacity=0.7), circle(x + 60, 380 + (x // 120 % 2) * 60, 6, WHITE, opacity=0.5))
    d.add(rect(-10, 780, W + 20, 310, 0, d.lin(["#ead8ec", "#dcc6e2"])), path("M-10 780H1930", None, LINE_SOFT, SW_FAR))
    # The platform under the character.
    d.add(ellipse(960, 930, 440, 90, darker(LILAC_LIGHT, 0.12), LINE, SW), ellipse(960, 912, 440, 90, d.lin([WHITE, LILAC_LIGHT]), LINE, SW),
          ellipse(960, 912, 360, 66, None, PINK_LIGHT, 8, 0.9))
    # A wardrobe at the left edge.
    d.add(path(rrect_d(-40, 220, 300, 620, 20), d.lin([WOOD_LIGHT, WOOD]), LINE, SW), path("M110 240V820", None, LINE, 4),
          circle(90, 540, 9, GOLD, LINE, 3), circle(130, 540, 9, GOLD, LINE, 3), path("M-40 260Q110 180 260 260", None, LINE, SW))
    # A mirror and a coat stand at the right edge.
    d.add(ellipse(1780, 420, 110, 160, d.lin([GOLD, GOLD_DEEP]), LINE, SW), ellipse(1780, 420, 88, 136, d.lin(["#f4fbff", "#dcecf8"]), LINE, 4),
          path("M1740 360L1790 310M1740 430L1820 350", None, WHITE, 10, 0.8))
    d.add(rect(1620, 620, 300, 200, 16, d.lin([WOOD_LIGHT, WOOD]), LINE, SW), path("M1630 700H1910", None, LINE, 4), circle(1770, 660, 7, GOLD, LINE, 3), circle(1770, 750, 7, GOLD, LINE, 3))
    d.add(path(rrect_d(1660, 570, 60, 50, 10), PINK_LIGHT, LINE, 4), path("M1690 570V530", None, LEAF_DEEP, 5), circle(1690, 520, 16, PINK, LINE, 3))
    for x, y in [(520, 260), (1380, 200), (1460, 620), (460, 640)]:
        d.add(path(twinkle_d(x, y, 16), WHITE, opacity=0.95))
    return d


def quest_stage():
    """bg_002_c05: the style quest's backdrop: a runway stage under spotlights, the crowd's lights
    twinkling in the dark."""
    d = Doc(W, H)
    rng = random.Random(2005)
    d.add(rect(0, 0, W, H, 0, d.lin(["#2e2558", "#4a3a80", "#6a4e98"])))
    d.add(stars(rng, 0, W, 0, 420, 60, "#fff0fa", (2, 5)))
    # Bokeh of the crowd's lights.
    for _ in range(40):
        x, y = rng.uniform(0, W), rng.uniform(560, 780)
        d.add(circle(x, y, rng.uniform(12, 30), rng.choice([PINK, BUTTER, SKY, LILAC]), opacity=rng.uniform(0.2, 0.45)))
    d.add(spotlight(d, 520, 60, 860, 500, 0, 900, "#ffe3f1", 0.35), spotlight(d, 1400, 60, 1060, 500, 0, 900, "#e3f1ff", 0.35))
    d.add(curtain_side(d, -1, "#b04a8a", 0, 1090, 300, 3), curtain_side(d, 1, "#b04a8a", 0, 1090, 300, 3), valance(d, "#b04a8a", 0, 110, 9))
    # The runway.
    d.add(path("M600 800H1320L1700 1090H220Z", d.lin(["#f8e8f4", "#e6cfe6"]), LINE, SW))
    d.add(path("M640 820L300 1090M1280 820L1620 1090", None, PINK, 8))
    for k in range(8):
        t = k / 7
        y = 820 + t * 260
        d.add(d.glow(640 - 340 * t, y, 20 + 12 * t, "#fff3b8", 0.9), d.glow(1280 + 340 * t, y, 20 + 12 * t, "#fff3b8", 0.9))
    d.add(ellipse(960, 880, 300, 50, "#ffffff", opacity=0.4))
    d.add(twinkles(rng, 200, 1720, 80, 500, 10, WHITE, (8, 18)))
    return d


# Name, drawing and a short description for the docs, in table order.
PICTURES = [
    ("bg_101", park), ("bg_102", flower_garden), ("bg_103", beach), ("bg_104", city_street), ("bg_105", starry_night),
    ("bg_106", mirror_grove), ("bg_107", harbour_town), ("bg_108", moonlit_caravan),
    ("bg_201", bedroom), ("bg_202", classroom), ("bg_203", photo_studio), ("bg_204", cafe), ("bg_205", boutique),
    ("bg_206", castle_hall), ("bg_207", theatre_stage),
    ("bg_4800", canvas_white), ("bg_4801", canvas_pink), ("bg_4802", canvas_blue), ("bg_4803", canvas_lilac),
    ("bg_costume", costume_room), ("bg_002_c05", quest_stage),
]
