"""Pictures: the 28 loading pictures "sample_01" to "sample_28" (640 x 400) of the story's places and
cast, the title and main screen backgrounds (1920 x 1080) and the default heroine's thumbnail card."""
import random

from lib import *
import people as P

SW = 3  # outline width of the scenery
L = P.LINE


# Scenery pieces ------------------------------------------------------------------------------------

def sky(d, w, h, stops):
    return rect(0, 0, w, h, 0, d.lin(stops))


def cloud(x, y, s, fill=WHITE, opacity=0.95):
    return group([ellipse(x, y, 46 * s, 20 * s, fill), circle(x - 18 * s, y - 10 * s, 20 * s, fill), circle(x + 12 * s, y - 16 * s, 26 * s, fill),
                  circle(x + 34 * s, y - 2 * s, 16 * s, fill)], opacity=opacity)


def hill(d, x, y, rx, ry, top, bottom=None):
    return ellipse(x, y, rx, ry, d.lin([top, bottom or darker(top, 0.08)]))


def tree(d, x, y, s, leaf="#8fdca0", trunk="#c99a78"):
    return group([rect(x - 7 * s, y - 44 * s, 14 * s, 46 * s, 5 * s, trunk, L, SW),
                  circle(x, y - 70 * s, 34 * s, d.lin([lighter(leaf, 0.25), leaf]), L, SW),
                  circle(x - 22 * s, y - 50 * s, 20 * s, leaf, L, SW), circle(x + 22 * s, y - 52 * s, 22 * s, leaf, L, SW),
                  circle(x - 10 * s, y - 82 * s, 8 * s, WHITE, opacity=0.35)])


def pine(x, y, s, fill):
    return path("M%s %sL%s %sL%s %sL%s %sL%s %sL%s %sL%s %sZ" % (
        f(x), f(y - 120 * s), f(x + 30 * s), f(y - 60 * s), f(x + 18 * s), f(y - 60 * s), f(x + 40 * s), f(y),
        f(x - 40 * s), f(y), f(x - 18 * s), f(y - 60 * s), f(x - 30 * s), f(y - 60 * s)), fill, L, SW)


def flower(x, y, s, colour, centre=BUTTER, stem=True):
    items = []
    if stem:
        items.append(path("M%s %sL%s %s" % (f(x), f(y), f(x), f(y + 22 * s)), None, "#6fbf7a", 3 * s))
    for i in range(5):
        a = math.radians(-90 + i * 72)
        items.append(circle(x + 7 * s * math.cos(a), y + 7 * s * math.sin(a), 6 * s, colour, L, 1.5 * s))
    items.append(circle(x, y, 4.5 * s, centre, L, 1.5 * s))
    return group(items)


def flowers(rng, x0, x1, y0, y1, n, colours, s=1.0):
    out = []
    for _ in range(n):
        out.append(flower(rng.uniform(x0, x1), rng.uniform(y0, y1), s * rng.uniform(0.7, 1.1), rng.choice(colours)))
    return out


def house(d, x, y, w, h, wall, roof, door="#c9a7f0", windows=2):
    """A little house standing on (x, y) = bottom-left."""
    items = [rect(x, y - h, w, h, 6, wall, L, SW),
             path(poly_d([(x - 10, y - h + 4), (x + w / 2, y - h - w * 0.45), (x + w + 10, y - h + 4)]), roof, L, SW),
             rect(x + w / 2 - 11, y - 36, 22, 36, 8, door, L, SW), circle(x + w / 2 + 5, y - 18, 2, L)]
    for i in range(windows):
        wx = x + (w / (windows + 1)) * (i + 1) - 10
        if abs(wx + 10 - (x + w / 2)) < 16:
            continue
        items += [rect(wx, y - h + 18, 20, 20, 4, "#dff2ff", L, 2.5), path("M%s %sL%s %s" % (f(wx + 10), f(y - h + 18), f(wx + 10), f(y - h + 38)), None, L, 2)]
    return group(items)


def twinkles(rng, x0, x1, y0, y1, n, colour=WHITE, r=(4, 9), edge=None):
    return [path(twinkle_d(rng.uniform(x0, x1), rng.uniform(y0, y1), rng.uniform(*r)), colour, edge, 1.5 if edge else None) for _ in range(n)]


def stars(rng, x0, x1, y0, y1, n):
    out = []
    for _ in range(n):
        out.append(circle(rng.uniform(x0, x1), rng.uniform(y0, y1), rng.uniform(1, 2.6), WHITE, opacity=rng.uniform(0.5, 1)))
    return out


def moon(x, y, r, sky_colour):
    return group([circle(x, y, r * 1.6, "#fff6d0", opacity=0.25), circle(x, y, r, "#fff3c4"), circle(x + r * 0.45, y - r * 0.25, r * 0.85, sky_colour)])


def bunting(x0, y0, x1, y1, sag, colours, n):
    items = [path("M%s %sQ%s %s %s %s" % (f(x0), f(y0), f((x0 + x1) / 2), f((y0 + y1) / 2 + sag * 2), f(x1), f(y1)), None, L, 2.5)]
    for i in range(n):
        t = (i + 0.5) / n
        x = (1 - t) ** 2 * x0 + 2 * (1 - t) * t * (x0 + x1) / 2 + t * t * x1
        y = (1 - t) ** 2 * y0 + 2 * (1 - t) * t * ((y0 + y1) / 2 + sag * 2) + t * t * y1
        items.append(path(poly_d([(x - 11, y), (x + 11, y), (x, y + 24)]), colours[i % len(colours)], L, 2))
    return group(items)


def awning(x, y, w, h, a, b, stripes=6):
    sw_ = w / stripes
    items = []
    for i in range(stripes):
        items.append(path("M%s %sL%s %sL%s %sQ%s %s %s %sZ" % (
            f(x + i * sw_), f(y), f(x + (i + 1) * sw_), f(y), f(x + (i + 1) * sw_), f(y + h),
            f(x + (i + 0.5) * sw_), f(y + h + 14), f(x + i * sw_), f(y + h)), a if i % 2 == 0 else b, L, 2.5))
    return group(items)


def fountain(d, cx, y, s):
    return group([ellipse(cx, y, 90 * s, 22 * s, "#d9e9f8", L, SW),
                  ellipse(cx, y - 6 * s, 76 * s, 14 * s, d.lin(["#bfe6ff", "#8fcdf6"])),
                  rect(cx - 10 * s, y - 60 * s, 20 * s, 54 * s, 4 * s, "#f4ecf6", L, SW),
                  ellipse(cx, y - 60 * s, 40 * s, 10 * s, "#f4ecf6", L, SW),
                  path("M%s %sQ%s %s %s %sM%s %sQ%s %s %s %s" % (
                      f(cx), f(y - 66 * s), f(cx - 30 * s), f(y - 100 * s), f(cx - 44 * s), f(y - 14 * s),
                      f(cx), f(y - 66 * s), f(cx + 30 * s), f(y - 100 * s), f(cx + 44 * s), f(y - 14 * s)), None, "#a8dcff", 5 * s),
                  path("M%s %sL%s %s" % (f(cx), f(y - 66 * s), f(cx), f(y - 96 * s)), None, "#c8ecff", 6 * s)])


def picture(name, draw, seed):
    d = Doc(640, 400, name)
    rng = random.Random(seed)
    body = []
    draw(d, rng, body)
    clip = d.clip(rect(0, 0, 640, 400, 22))
    d.add(group(body, extra=clip), rect(1.5, 1.5, 637, 397, 21, None, WHITE, 3, 0.6))
    return d


# The loading pictures -------------------------------------------------------------------------------

def s01_boutique(d, rng, b):
    b += [sky(d, 640, 400, ["#ffd9ea", "#ffeef4"]), cloud(90, 70, 1.0), cloud(520, 50, 0.8),
          rect(0, 330, 640, 70, 0, "#f4dcc8"), path("M0 330H640", None, L, 2, 0.3)]
    b += [rect(150, 90, 340, 250, 10, "#fff6fa", L, SW), rect(170, 60, 300, 42, 12, "#c9a7f0", L, SW),
          awning(150, 100, 340, 34, "#ff9ec4", WHITE, 8)]
    # The sign: a hanger and a heart, no words.
    b += [path("M300 70Q320 56 340 70L352 86H288Z", None, WHITE, 3.5), path(heart_d(320, 76, 7), "#ff6fa6"),
          rect(176, 160, 130, 150, 10, d.lin(["#e8f6ff", "#fbeaf4"]), L, SW),
          rect(334, 160, 130, 150, 10, d.lin(["#e8f6ff", "#fbeaf4"]), L, SW),
          path("M240 176V190M228 196Q240 186 252 196L262 250Q240 262 218 250Z", "#ffb3d1", L, 2.5),
          path("M399 176V190M386 196Q399 188 412 196L418 236L380 236Z", "#bfe8d8", L, 2.5), rect(384, 236, 30, 30, 4, "#8fb8e8", L, 2.5),
          rect(306, 200, 28, 140, 6, "#f7c4da", L, SW)]
    for x in (150, 490):
        b.append(rect(x - 22, 300, 44, 40, 8, "#ffc7aa", L, SW))
        b += [flower(x - 10, 294, 0.8, "#ff9ec4", stem=False), flower(x + 10, 290, 0.8, "#c9a7f0", stem=False)]
    b += [P.shadow(560, 376, 40), P.figure(d, 560, 374, 0.72, P.HEROINE, flip=True)]
    b += twinkles(rng, 20, 620, 20, 140, 7, WHITE, (5, 10))


def s02_studio(d, rng, b):
    b += [rect(0, 0, 640, 400, 0, "#efe6fb"), path("M120 40H520V320Q320 350 120 320Z", d.lin(["#ffe6f2", "#ffd0e3"]), L, SW),
          rect(0, 330, 640, 70, 0, "#e3d6ee")]
    b += [path(star_d(320, 150, 60, 28), "#fff3c4", opacity=0.7), circle(320, 150, 90, None, WHITE, 4, 0.4)]
    for x, flip in ((70, False), (570, True)):
        k = -1 if flip else 1
        b += [path("M%s 330L%s 190M%s 330L%s 330" % (f(x), f(x), f(x - 26), f(x + 26)), None, L, 4),
              path("M%s 150L%s 120L%s 230L%s 200Z" % (f(x - k * 10), f(x + k * 50), f(x + k * 50), f(x - k * 10)), WHITE, L, SW),
              path("M%s 140L%s 175L%s 210" % (f(x + k * 58), f(x + k * 110), f(x + k * 58)), "#fff7c8", opacity=0.5)]
    b += [path("M470 330L486 268L502 330M486 268L486 330", None, L, 3.5),
          rect(458, 236, 56, 36, 8, "#7b6a90", L, SW), circle(486, 254, 11, "#c8e8ff", L, SW), rect(466, 228, 14, 10, 3, "#7b6a90", L, 2.5)]
    b += [ellipse(300, 332, 90, 14, "#d9c8ec", L, SW), P.figure(d, 300, 330, 0.95, {**P.HEROINE, "pose": "wave"})]
    b += twinkles(rng, 140, 500, 50, 140, 6, WHITE, (5, 10), "#f29cc6")


def s03_garden(d, rng, b):
    b += [sky(d, 640, 400, ["#cfeaff", "#eef8ff"]), circle(560, 70, 34, "#fff1a8"), cloud(120, 80, 0.9), cloud(380, 60, 0.7),
          hill(d, 160, 330, 300, 120, "#bfeac2"), hill(d, 520, 340, 300, 110, "#a8e0b0"), rect(0, 320, 640, 80, 0, "#9ad8a6")]
    for x in range(10, 640, 34):
        b.append(path("M%s 330V286L%s 276L%s 286V330Z" % (f(x), f(x + 10), f(x + 20)), WHITE, L, 2.5))
    b.append(rect(0, 296, 640, 8, 2, WHITE, L, 2.5))
    b += [tree(d, 70, 330, 1.1), tree(d, 590, 330, 0.9, "#a6e3b0")]
    b += flowers(rng, 20, 620, 320, 380, 26, ["#ff9ec4", "#c9a7f0", "#ffe28a", WHITE, "#ffb38a"])
    for (x, y, c) in ((260, 200, "#ffb3d1"), (420, 170, "#c9a7f0")):
        b += [ellipse(x - 8, y, 10, 14, c, L, 2, extra='transform="rotate(-20 %s %s)"' % (x, y)),
              ellipse(x + 8, y, 10, 14, c, L, 2, extra='transform="rotate(20 %s %s)"' % (x, y)), path("M%s %sV%s" % (f(x), f(y - 10), f(y + 10)), None, L, 2.5)]
    b += [P.shadow(330, 372, 36), P.figure(d, 330, 370, 0.7, P.HEROINE)]


def s04_magic_forest(d, rng, b):
    b += [sky(d, 640, 400, ["#3b3470", "#6a5aa8", "#a88ad0"])]
    b += stars(rng, 0, 640, 0, 160, 40)
    for i, x in enumerate((40, 140, 260, 400, 520, 610)):
        b.append(pine(x, 340, 1.5 + (i % 2) * 0.4, "#4c4a8a" if i % 2 else "#5a5a9a"))
    b += [rect(0, 330, 640, 70, 0, "#5a4a8a"), ellipse(320, 400, 420, 60, "#6a5aa0")]
    for (x, y, s, c) in ((110, 350, 1.2, "#ff9ec4"), (180, 366, 0.8, "#8fe8d8"), (470, 356, 1.3, "#c9a7f0"), (540, 372, 0.8, "#ffe28a"), (300, 380, 0.7, "#8fe8d8")):
        b += [circle(x, y - 20 * s, 34 * s, c, opacity=0.3, extra=d.blur(8)),
              rect(x - 7 * s, y - 22 * s, 14 * s, 24 * s, 5 * s, "#fff3e8", L, SW),
              path("M%s %sQ%s %s %s %sZ" % (f(x - 30 * s), f(y - 20 * s), f(x), f(y - 64 * s), f(x + 30 * s), f(y - 20 * s)), c, L, SW),
              circle(x - 10 * s, y - 34 * s, 4 * s, WHITE, opacity=0.8), circle(x + 8 * s, y - 40 * s, 3 * s, WHITE, opacity=0.8)]
    for _ in range(26):
        x, y = rng.uniform(10, 630), rng.uniform(120, 380)
        b += [circle(x, y, 7, "#fff3a0", opacity=0.35, extra=d.blur(3)), circle(x, y, 2.2, "#fffbe0")]
    b += [P.figure(d, 330, 372, 0.62, {**P.HEROINE, "pose": "wave"})]


def s05_castle(d, rng, b):
    b += [sky(d, 640, 400, ["#bcd6ff", "#ffe0ef"]), cloud(80, 90, 1.0), cloud(560, 120, 0.9), cloud(420, 50, 0.6)]
    b += [hill(d, 320, 420, 420, 160, "#b8e6c0")]
    castle = []
    for (x, w, h) in ((200, 60, 190), (380, 60, 190), (262, 116, 150)):
        castle.append(rect(x, 280 - h, w, h, 4, "#fff3f8", L, SW))
    for (x, w, h) in ((200, 60, 190), (380, 60, 190)):
        castle += [path(poly_d([(x - 8, 280 - h), (x + w / 2, 280 - h - 70), (x + w + 8, 280 - h)]), "#ff9ec4", L, SW),
                   rect(x + w / 2 - 9, 280 - h + 40, 18, 26, 9, "#c9a7f0", L, 2.5),
                   path("M%s %sV%s" % (f(x + w / 2), f(280 - h - 70), f(280 - h - 98)), None, L, 2.5),
                   path("M%s %sL%s %sL%s %sZ" % (f(x + w / 2), f(280 - h - 98), f(x + w / 2 + 20), f(280 - h - 92), f(x + w / 2), f(280 - h - 86)), "#ffe28a", L, 2)]
    castle += [path(poly_d([(254, 130), (320, 60), (386, 130)]), "#c9a7f0", L, SW),
               path("M298 280V236Q320 212 342 236V280Z", "#b08de8", L, SW),
               rect(300, 150, 40, 40, 20, "#dff2ff", L, SW), path(heart_d(320, 170, 8), "#ff9ec4")]
    for x in range(262, 378, 19):
        castle.append(rect(x, 122, 12, 12, 2, "#fff3f8", L, 2.5))
    b += castle + [path("M320 280Q300 330 250 400H390Q340 330 320 280Z", "#f4e2c8", L, 2.5)]
    b += flowers(rng, 40, 600, 300, 390, 18, ["#ff9ec4", WHITE, "#ffe28a", "#c9a7f0"])
    b += twinkles(rng, 20, 620, 20, 200, 6, WHITE, (5, 10))


def s06_beach(d, rng, b):
    b += [sky(d, 640, 400, ["#9fd8ff", "#e4f6ff"]), circle(520, 80, 40, "#fff0a0", opacity=0.9), cloud(140, 70, 0.9),
          rect(0, 200, 640, 110, 0, d.lin(["#7cc6f0", "#a8e2f8"]))]
    for y in (230, 260, 290):
        b.append(path("M0 %s" % y + "".join("Q%s %s %s %s" % (f(x + 20), f(y - 8), f(x + 40), f(y)) for x in range(0, 640, 40)), None, WHITE, 3, 0.6))
    b += [path("M0 300Q160 280 320 296Q480 312 640 290V400H0Z", "#fbe6c4", L, 2), path("M0 300Q160 280 320 296Q480 312 640 290", None, WHITE, 6, 0.8)]
    b += [path("M470 370L500 200", None, L, 6), path("M470 370L500 200", None, WHITE, 3),
          path("M410 222Q500 130 590 200Q560 190 545 205Q525 190 500 200Q475 190 455 208Q435 198 410 222Z", "#ff9ec4", L, SW),
          path("M500 200Q490 160 500 140Q510 160 500 200", "#ffffff", L, 2)]
    b += [path("M120 352Q130 336 146 346Q150 362 132 364Z", "#ffd0e3", L, 2), path(star_d(210, 372, 12, 6), "#ffb38a", L, 2),
          P.shadow(300, 378, 38), P.figure(d, 300, 376, 0.72, {**P.HEROINE, "top": "#bfe8ff", "bottom": "#8fc8f0", "extras": {"bow": "#6db4ee"}})]


def s07_city_street(d, rng, b):
    b += [sky(d, 640, 400, ["#ffd6c4", "#fff0e4"]), rect(0, 320, 640, 80, 0, "#e6dcea"), path("M0 336H640", None, WHITE, 4, 0.8)]
    walls = ["#fff3e0", "#ffe0ea", "#e6f4ff", "#eaf8ee", "#f3e8ff"]
    roofs = ["#f08a8a", "#9b7bd8", "#6db4ee", "#45b99a", "#ff9ec4"]
    x = -20
    i = 0
    while x < 640:
        w = rng.choice((96, 110, 124))
        h = rng.choice((150, 180, 210))
        b.append(house(d, x, 322, w, h, walls[i % 5], roofs[i % 5], roofs[(i + 2) % 5], 2))
        x += w + 8
        i += 1
    for x in (120, 470):
        b += [path("M%s 322V210" % x, None, L, 5), path("M%s 210Q%s 196 %s 206" % (f(x), f(x + 14), f(x + 24)), None, L, 4),
              circle(x + 24, 214, 10, "#fff3a0", L, 2.5), circle(x + 24, 214, 22, "#fff3a0", opacity=0.3)]
    b += [P.shadow(280, 376, 34), P.figure(d, 280, 374, 0.62, P.HEROINE), P.shadow(360, 376, 34), P.figure(d, 360, 374, 0.62, P.CLAUD, flip=True)]


def s08_bedroom(d, rng, b):
    b += [rect(0, 0, 640, 400, 0, "#fde8f0")]
    for x in range(0, 640, 40):
        b.append(rect(x, 0, 20, 300, 0, "#fbdbe8"))
    b += [rect(0, 300, 640, 100, 0, "#f1d6c0"), path("M0 300H640", None, L, 2, 0.4)]
    b += [rect(60, 60, 170, 150, 12, d.lin(["#3f3a7a", "#7a6ab8"]), L, SW), moon(190, 100, 22, "#4a4488"),
          path("M145 60V210M60 135H230", None, WHITE, 5)]
    b += stars(rng, 70, 220, 70, 200, 12)
    b += [path("M50 50Q70 140 40 230H20V50Z", "#ffb3d1", L, SW), path("M240 50Q220 140 250 230H270V50Z", "#ffb3d1", L, SW)]
    b += [rect(330, 180, 36, 160, 10, "#d9a878", L, SW), rect(570, 220, 36, 120, 10, "#d9a878", L, SW),
          rect(350, 250, 240, 70, 16, "#ffffff", L, SW),
          path("M350 270Q470 250 590 270V330H350Z", d.lin(["#c9a7f0", "#a985e0"]), L, SW),
          rect(370, 228, 70, 36, 16, WHITE, L, SW)]
    for (x, y) in ((400, 290), (470, 300), (540, 288)):
        b.append(path(heart_d(x, y, 8), "#ffd6e7", opacity=0.9))
    b += [group([rect(-34, -24, 68, 48, 4, WHITE, L, 2.5), path("M0 -24V24", None, L, 2),
                 path("M-22 -14Q-16 -20 -10 -14L-6 10H-26Z", "#ff9ec4", L, 1.5), path(twinkle_d(16, -6, 8), "#ffe28a")], "translate(500 250) rotate(-8)")]
    b += [rect(80, 300, 110, 60, 8, "#e8c8a4", L, SW), rect(96, 270, 20, 30, 3, "#ffe28a", L, 2.5), path("M100 270L134 236L152 254Z", "#ffb3d1", L, 2.5)]


def s09_cafe(d, rng, b):
    b += [rect(0, 0, 640, 400, 0, "#fff3e4"), rect(0, 0, 640, 60, 0, "#ffd9c4"), awning(0, 0, 640, 40, "#ff9ec4", WHITE, 12),
          rect(0, 290, 640, 110, 0, "#e8c8a4")]
    for x in range(0, 640, 32):
        b.append(path("M%s 290L%s 400" % (f(x), f(x - 20)), None, "#d9b48c", 2))
    b += [rect(380, 150, 230, 140, 10, "#f4e2d2", L, SW), rect(370, 138, 250, 18, 6, "#d9a878", L, SW)]
    for i, (x, c) in enumerate(((410, "#ffb3d1"), (470, "#c9a7f0"), (530, "#ffe28a"), (580, "#bfe8d8"))):
        b += [path("M%s 230L%s 200A18 18 0 0 1 %s 200L%s 230Z" % (f(x - 18), f(x - 18), f(x + 18), f(x + 18)), c, L, 2.5),
              rect(x - 20, 226, 40, 8, 3, WHITE, L, 2), circle(x, 188, 5, "#f06a6a", L, 1.5)]
    b += [rect(60, 80, 140, 110, 10, d.lin(["#cfeaff", "#fff0f6"]), L, SW), path("M130 80V190", None, WHITE, 4), tree(d, 100, 190, 0.45, "#a6e3b0")]
    b += [ellipse(220, 270, 90, 18, WHITE, L, SW), path("M220 286V350M190 350H250", None, L, 5)]
    b += [path("M200 262Q200 246 214 246H226Q240 246 240 262Z", WHITE, L, 2.5), path("M240 252Q252 252 248 262", None, L, 2.5),
          path("M214 240Q210 230 216 222M226 240Q222 228 228 220", None, "#d8c0c8", 2.5)]
    b += [path("M170 262L190 242L192 262Z", "#ffd6e7", L, 2), P.shadow(320, 376, 32), P.figure(d, 320, 374, 0.62, P.HEROINE)]


def s10_starry_sky(d, rng, b):
    night = "#2c2a66"
    b += [sky(d, 640, 400, [night, "#5a4a9a", "#c08ac8"])]
    b += stars(rng, 0, 640, 0, 300, 80) + twinkles(rng, 0, 640, 0, 260, 10, "#fff6c8", (4, 9))
    b += [moon(520, 90, 40, "#35327a")]
    cons = [(120, 80), (170, 110), (220, 90), (260, 130), (230, 170)]
    b += [path("M" + pts(cons[:1]) + "L" + pts(cons[1:]), None, "#fff6c8", 1.5, 0.6)] + [circle(x, y, 3.5, "#fff6c8") for x, y in cons]
    b += [path("M0 330Q160 270 320 300Q480 330 640 290V400H0Z", "#3f3a7a"), path("M0 360Q200 320 400 350Q540 370 640 340V400H0Z", "#2e2a60")]
    b += [group([P.figure(d, 0, 0, 0.5, P.HEROINE), P.figure(d, 44, 0, 0.5, P.CLAUD, flip=True)], "translate(330 310)")]


def s11_clover_hill(d, rng, b):
    b += [sky(d, 640, 400, ["#c6e4ff", "#fff0f4"]), cloud(110, 60, 0.8), cloud(500, 80, 0.9)]
    b += [house(d, 10, 300, 120, 180, "#fff3e0", "#ff9ec4", "#c9a7f0", 2), house(d, 150, 300, 100, 140, "#eaf8ee", "#45b99a", "#ffb38a", 2),
          house(d, 400, 300, 100, 150, "#f3e8ff", "#9b7bd8", "#ff9ec4", 2), house(d, 520, 300, 120, 190, "#ffe0ea", "#f08a8a", "#6db4ee", 2)]
    b += [rect(0, 300, 640, 100, 0, "#e9dccb"), path("M0 300H640", None, L, 2, 0.4)]
    for y in (320, 345, 372):
        for x in range((y // 5) % 40 - 40, 640, 40):
            b.append(rect(x, y, 36, 20, 6, "#f3e8da", "#d6c6b4", 2))
    b += [fountain(d, 320, 330, 1.0)]
    for (x, y, s) in ((90, 360, 12), (560, 370, 14), (250, 386, 10), (420, 382, 11)):
        b.append(clover(x, y, s, "#8fdca0", L, 2))
    b += [bunting(0, 40, 640, 40, 30, ["#ff9ec4", "#ffe28a", "#8edfc6", "#c9a7f0"], 14)]


def s12_vellamare(d, rng, b):
    b += [sky(d, 640, 400, ["#ffd2c4", "#ffeede"]), circle(470, 170, 50, "#fff0c0", opacity=0.8)]
    for (x, w, h, c) in ((0, 70, 200, "#e6f4ff"), (70, 60, 240, "#fff3e0"), (130, 70, 190, "#ffe0ea"), (440, 70, 210, "#f3e8ff"), (510, 60, 180, "#eaf8ee"), (570, 80, 230, "#e6f4ff")):
        b += [rect(x, 260 - h, w, h, 4, c, L, SW), path(poly_d([(x - 4, 260 - h), (x + w / 2, 260 - h - 30), (x + w + 4, 260 - h)]), "#9b7bd8", L, SW)]
        for yy in range(280 - h, 240, 34):
            b.append(rect(x + w / 2 - 8, yy, 16, 18, 6, "#cfe8ff", L, 2))
    b += [rect(0, 250, 640, 150, 0, d.lin(["#8ccaf0", "#5fa8e0"]))]
    for y in (280, 320, 360):
        b.append(path("M0 %s" % y + "".join("Q%s %s %s %s" % (f(x + 16), f(y - 6), f(x + 32), f(y)) for x in range(0, 640, 32)), None, WHITE, 2.5, 0.5))
    b += [path("M180 262Q320 150 460 262", None, L, 22), path("M180 262Q320 150 460 262", None, "#fff3e8", 16),
          path("M230 246V262M280 214V262M320 206V262M360 214V262M410 246V262", None, L, 3)]
    b += [group([path("M-60 0L60 0L44 24L-44 24Z", "#ff9ec4", L, SW), path("M0 0V-70", None, L, 3), path("M0 -66L40 -10H0Z", WHITE, L, 2.5)], "translate(120 320)"),
          group([path("M-40 0L40 0L30 16L-30 16Z", "#ffe28a", L, SW), path("M0 0V-44", None, L, 3), path("M0 -42L-28 -6H0Z", WHITE, L, 2.5)], "translate(540 350)")]
    b += [P.figure(d, 320, 200, 0.36, P.RICARDO), P.figure(d, 296, 200, 0.36, P.HEROINE), P.figure(d, 344, 200, 0.36, P.CLAUD, flip=True)]


def s13_moonlit_caravan(d, rng, b):
    night = "#34306e"
    b += [sky(d, 640, 400, [night, "#6a5aa8", "#e0a8c8"])] + stars(rng, 0, 640, 0, 220, 50) + [moon(110, 80, 34, "#3a3676")]
    b += [path("M0 300Q200 260 400 290Q540 310 640 280V400H0Z", "#5c8a7a"), rect(0, 330, 640, 70, 0, "#4f7a6c")]
    for (cx, w, h, a, c) in ((200, 160, 150, "#ff9ec4", WHITE), (420, 220, 200, "#c9a7f0", "#fff3c4"), (570, 120, 110, "#8edfc6", WHITE)):
        n = 6
        for i in range(n):
            x0 = cx - w / 2 + i * w / n
            x1 = x0 + w / n
            b.append(path("M%s %sL%s %sL%s %sZ" % (f(cx), f(330 - h), f(x0), f(330), f(x1), f(330)), a if i % 2 == 0 else c, L, 2.5))
        b += [path("M%s %sV%s" % (f(cx), f(330 - h), f(330 - h - 30)), None, L, 3),
              path("M%s %sL%s %sL%s %sZ" % (f(cx), f(330 - h - 30), f(cx + 24), f(330 - h - 24), f(cx), f(330 - h - 18)), "#ffe28a", L, 2),
              path("M%s 330Q%s %s %s 330Z" % (f(cx - 16), f(cx), f(300), f(cx + 16)), "#3a2a50")]
    b += [path("M60 250Q320 200 620 240", None, L, 1.5, 0.6)]
    for i in range(9):
        t = (i + 0.5) / 9
        x = 60 + 560 * t
        y = (1 - t) ** 2 * 250 + 2 * (1 - t) * t * 200 + t * t * 240
        b += [circle(x, y + 8, 12, "#ffe9a0", opacity=0.35), circle(x, y + 8, 6, ["#ffe28a", "#ff9ec4", "#8edfc6"][i % 3], L, 1.5)]
    b += [P.figure(d, 300, 372, 0.42, P.HEROINE), P.figure(d, 332, 372, 0.42, P.CLAUD_CLOAK, flip=True)]


def s14_pale_grove(d, rng, b):
    b += [sky(d, 640, 400, ["#e4e8fa", "#f6f0fc", "#eae6f6"])]
    for (x, s) in ((60, 1.2), (170, 0.9), (470, 1.0), (580, 1.3), (320, 0.7)):
        b += [path("M%s 330C%s 260 %s 220 %s 150" % (f(x), f(x - 10 * s), f(x + 14 * s), f(x)), None, "#c8c0dc", 12 * s),
              circle(x, 140 - 20 * s, 60 * s, "#f4f0ff", "#d6cdea", SW, 0.9), circle(x - 40 * s, 170 - 10 * s, 34 * s, "#efeafc", "#d6cdea", SW, 0.9),
              circle(x + 40 * s, 164 - 10 * s, 38 * s, "#efeafc", "#d6cdea", SW, 0.9)]
    b += [rect(0, 320, 640, 80, 0, "#e8e2f4"), ellipse(320, 330, 260, 24, "#f4f0ff")]
    for _ in range(28):
        x, y = rng.uniform(10, 630), rng.uniform(40, 320)
        c = rng.choice(["#ffd6e7", "#d6f6ec", "#fff3c4", "#dfe8ff"])
        b += [circle(x, y, 12, c, opacity=0.6, extra=d.blur(4)), circle(x, y, 4, WHITE)]
    b += [group([ellipse(0, 0, 44, 62, d.lin(["#ffffff", "#d8ecff", "#f0dcff"]), "#b8a8d8", 6), ellipse(-12, -20, 10, 22, WHITE, opacity=0.8)], "translate(320 230)"),
          P.figure(d, 420, 370, 0.62, P.IRIS, flip=True)]


def s15_sketchbook(d, rng, b):
    b += [rect(0, 0, 640, 400, 0, "#3a3460"), circle(170, 60, 160, "#ffe9b0", opacity=0.25, extra=d.blur(20)),
          rect(0, 250, 640, 150, 0, "#8a6a58"), path("M0 250H640", None, "#6b4a3a", 3)]
    b += [path("M100 250L130 120L170 120", None, "#d9cde3", 8), path("M140 90L210 90L230 130L120 130Z", "#ffb3d1", L, SW),
          ellipse(170, 250, 60, 12, "#b9a8c8", L, SW)]
    b += [circle(360, 240, 170, "#fff3c4", opacity=0.35, extra=d.blur(24))]
    b += [group([path("M-150 0L0 14L150 0L150 110L0 124L-150 110Z", WHITE, L, SW), path("M0 14V124", None, L, 2.5),
                 path("M-100 20Q-86 8 -72 20L-60 90Q-86 102 -112 90Z", "#ffb3d1", L, 2.5), path("M-96 30H-76", None, WHITE, 3),
                 path("M40 30L120 30M40 50L110 50M40 70L100 70", None, "#c9a7f0", 3, 0.7)], "translate(360 250) skewX(-8) scale(1 0.9)")]
    b += [path("M500 330L580 280", None, L, 8), path("M500 330L580 280", None, "#ffe28a", 5)]
    b += twinkles(rng, 220, 520, 100, 260, 14, "#fff6c8", (5, 12))


def s16_heroine(d, rng, b):
    b += [rect(0, 0, 640, 400, 0, d.rad(["#fff4fa", "#ffd6e7", "#e9d6fb"], 0.5, 0.5, 0.7))]
    for _ in range(12):
        b.append(path(heart_d(rng.uniform(20, 620), rng.uniform(20, 380), rng.uniform(8, 18)), rng.choice(["#ffffff", "#ffc4dd", "#e2cffb"]), opacity=0.8))
    b += [circle(320, 200, 150, WHITE, opacity=0.5), P.figure(d, 320, 390, 1.5, {**P.HEROINE, "pose": "wave"})]
    b += twinkles(rng, 40, 600, 40, 360, 8, WHITE, (6, 12), "#f29cc6")


def s17_claud(d, rng, b):
    b += [rect(0, 0, 640, 400, 0, d.lin(["#dff6ee", "#f4fbf8"])), rect(0, 320, 640, 80, 0, "#e6dccc")]
    b += [rect(40, 60, 200, 250, 8, "#f6efe4", L, SW)]
    for i, c in enumerate(("#ff9ec4", "#c9a7f0", "#8edfc6", "#ffe28a", "#6db4ee", "#ffb38a")):
        b.append(rect(56 + (i % 3) * 60, 80 + (i // 3) * 110, 48, 90, 24, c, L, SW))
    b += [path("M460 330V250M430 330H490", None, L, 5), path("M430 130Q460 110 490 130L500 250Q460 262 420 250Z", "#fff3e8", L, SW),
          path("M424 180Q460 196 496 180L506 250Q460 262 414 250Z", "#ffb3d1", L, SW), circle(460, 120, 10, "#d9a878", L, SW)]
    b += [P.shadow(320, 376, 40), P.figure(d, 320, 374, 1.05, P.CLAUD)]
    b += [path("M560 360Q580 330 600 360Q580 380 560 360Z", "#f5c842", L, 2.5)]


def s18_jerome(d, rng, b):
    b += [rect(0, 0, 640, 400, 0, d.lin(["#fff3c8", "#fff9ea"])), rect(0, 320, 640, 80, 0, "#e8d4b0")]
    b += [path("M90 40H550", None, L, 4), path("M200 40V70M440 40V70", None, L, 3),
          rect(180, 70, 280, 70, 14, "#f5b942", L, SW), rect(190, 80, 260, 50, 10, None, WHITE, 3, 0.6),
          path("M240 105L400 105", None, "#a8701a", 5), circle(404, 105, 8, None, "#a8701a", 4),
          path("M236 105L226 101L226 109Z", "#a8701a")]
    for x, c in ((80, "#ffe28a"), (560, "#ffb3d1")):
        b += [rect(x - 40, 180, 80, 140, 8, "#fff6e8", L, SW), path("M%s 200V214M%s 220Q%s 212 %s 220L%s 290Q%s 300 %s 290Z" % (
            f(x), f(x - 14), f(x), f(x + 14), f(x + 22), f(x), f(x - 22)), c, L, 2.5)]
    b += [P.shadow(320, 376, 40), P.figure(d, 320, 374, 1.05, P.JEROME)]
    b += twinkles(rng, 340, 460, 100, 220, 6, "#fff6c8", (6, 11), "#f5b942")


def s19_mama_rosa(d, rng, b):
    b += [rect(0, 0, 640, 400, 0, d.rad(["#fff0f8", "#f4d6f0", "#d8c2f0"], 0.5, 0.4, 0.8))]
    b += [path("M0 0Q60 140 20 400H0Z", "#ff9ec4", L, SW), path("M640 0Q580 140 620 400H640Z", "#ff9ec4", L, SW),
          path("M0 0H640V40Q320 70 0 40Z", "#ff86b6", L, SW)]
    for i in range(14):
        a = i / 14 * 2 * math.pi
        b.append(path(twinkle_d(320 + 170 * math.cos(a), 210 + 150 * math.sin(a), 9), "#fff6c8", "#f5b942", 1.5))
    b += [ellipse(320, 384, 90, 12, "#c8a8e0", opacity=0.6), P.figure(d, 320, 384, 1.25, {**P.MOM, "pose": "wave"})]
    for x in (110, 530):
        b += [path("M%s 390L%s 330" % (f(x), f(x)), None, "#6fbf7a", 4)]
        b += [flower(x + dx, y, 1.4, c, stem=False) for dx, y, c in ((0, 320, "#ff6fa6"), (-18, 344, "#ffb3d1"), (18, 350, "#ff9ec4"))]


def s20_ricardo(d, rng, b):
    b += [rect(0, 0, 640, 400, 0, d.lin(["#3f3a7a", "#7a5aa8"])), ellipse(320, 420, 360, 120, "#e0404e", L, SW),
          ellipse(320, 400, 300, 80, "#ff6f7a")]
    b += [path("M240 0L180 380H460L400 0Z", "#fff6c8", opacity=0.18)]
    b += stars(rng, 0, 640, 0, 200, 20)
    for _ in range(40):
        x, y = rng.uniform(20, 620), rng.uniform(20, 300)
        b.append(rect(x, y, 8, 5, 1, rng.choice(["#ff9ec4", "#ffe28a", "#8edfc6", "#c9a7f0", WHITE]),
                      extra='transform="rotate(%d %s %s)"' % (rng.randint(0, 90), f(x), f(y))))
    for (x, y, r) in ((420, 110, -12), (460, 150, 14), (400, 170, 30)):
        b.append(group([rect(-14, -20, 28, 40, 4, WHITE, L, 2.5), path(heart_d(0, 0, 7), "#e0404e")], "translate(%s %s) rotate(%s)" % (x, y, r)))
    b += [group([path("M0 0Q-14 -20 -30 -14Q-18 -4 0 0Q14 -20 30 -14Q18 -4 0 0Z", WHITE, L, 2), circle(0, 2, 6, WHITE, L, 2)], "translate(190 120)")]
    b += [P.figure(d, 300, 372, 1.0, {**P.RICARDO, "pose": "wave"})]


def s21_iris(d, rng, b):
    b += [rect(0, 0, 640, 400, 0, d.lin(["#e6f0ff", "#f6eefc"]))]
    for _ in range(20):
        x, y = rng.uniform(10, 630), rng.uniform(10, 390)
        b.append(circle(x, y, rng.uniform(6, 14), rng.choice(["#ffffff", "#dfe8ff", "#ffe6f2"]), opacity=0.7, extra=d.blur(2)))
    b += [group([ellipse(0, 0, 100, 140, d.lin(["#d8c8f0", "#b8a8e0"]), L, SW),
                 ellipse(0, 0, 84, 124, d.lin(["#ffffff", "#dceeff", "#f4e0ff"])),
                 path("M-40 -70Q-54 -20 -40 30", None, WHITE, 10, 0.8),
                 path(heart_d(0, -140, 14), "#ffb3d1", L, 2.5)], "translate(200 200)"),
          P.figure(d, 200, 300, 0.5, P.IRIS, flip=True),
          P.shadow(440, 376, 40), P.figure(d, 440, 374, 1.05, P.IRIS)]


def s22_mumula(d, rng, b):
    night = "#3a3676"
    b += [sky(d, 640, 400, [night, "#7a6ab8", "#f0b8d0"])] + stars(rng, 0, 640, 0, 240, 40)
    b += [path("M0 330Q320 300 640 330V400H0Z", "#5c8a7a")]
    n, cx, w, h = 8, 480, 260, 220
    for i in range(n):
        x0 = cx - w / 2 + i * w / n
        b.append(path("M%s %sL%s 340L%s 340Z" % (f(cx), f(340 - h), f(x0), f(x0 + w / n)), "#ff9ec4" if i % 2 == 0 else "#fff3c4", L, 2.5))
    b += [path("M%s 340Q%s 270 %s 340Z" % (f(cx - 26), f(cx), f(cx + 26)), "#3a2a50")]
    b += [group([P.figure(d, 0, 0, 0.8, P.MUMULA)], "translate(230 290) rotate(-6)"),
          path("M170 270Q200 240 240 250", None, "#fff6c8", 2, 0.7)]
    b += twinkles(rng, 120, 340, 120, 300, 8, "#fff6c8", (4, 9))


def s23_family(d, rng, b):
    b += [rect(0, 0, 640, 400, 0, "#fff2e4")]
    for x in range(0, 640, 64):
        b.append(rect(x, 0, 32, 290, 0, "#ffe8d4"))
    b += [rect(0, 290, 640, 110, 0, "#e0c09c"), rect(60, 60, 140, 110, 8, "#ffffff", L, SW), path("M70 150L110 100L140 130L160 110L190 150Z", "#bfe8c8"),
          circle(170, 86, 10, "#ffe28a"), rect(430, 220, 170, 20, 6, "#c99a78", L, SW), path("M450 240V320M580 240V320", None, L, 6)]
    b += [path("M496 220L500 190L520 190L524 220Z", "#ff9ec4", L, 2.5), path("M510 190Q500 170 510 160Q520 170 510 190", "#8edfc6", L, 2)]
    b += [P.shadow(240, 376, 44), P.figure(d, 240, 374, 1.0, P.TOLLER), P.shadow(350, 376, 44), P.figure(d, 350, 374, 0.96, P.MARIGOLD, flip=True),
          P.shadow(440, 378, 30), P.figure(d, 440, 376, 0.72, {**P.PIM, "pose": "wave"}, flip=True)]


def s24_mirror(d, rng, b):
    b += [rect(0, 0, 640, 400, 0, d.lin(["#2e2a5a", "#5a4a8a"])), rect(0, 330, 640, 70, 0, "#40386a")]
    glass = d.lin([(0, "#ff9ec4"), (0.2, "#ffe28a"), (0.4, "#8edfc6"), (0.6, "#6db4ee"), (0.8, "#c9a7f0"), (1, "#ff9ec4")], 0, 0, 1, 1)
    b += [circle(320, 190, 170, "#c9a7f0", opacity=0.35, extra=d.blur(20)),
          path("M200 330L440 330L420 300L220 300Z", "#f5b942", L, SW),
          ellipse(320, 180, 118, 150, d.lin(["#ffe9a0", "#f5b942", "#d98d1f"]), L, SW),
          ellipse(320, 180, 96, 128, glass, L, SW)]
    for i in range(5):
        b.append(path("M%s %sQ%s %s %s %s" % (f(240 + i * 30), f(90 + i * 10), f(320), f(180), f(400 - i * 10), f(270 - i * 12)), None, WHITE, 3, 0.4))
    b += [path(heart_d(320, 30, 16), "#ff9ec4", L, SW), path(twinkle_d(200, 60, 12), WHITE), path(twinkle_d(460, 120, 9), WHITE)]
    b += twinkles(rng, 20, 620, 20, 320, 10, "#fff6c8", (3, 7))


def s25_festival(d, rng, b):
    b += [sky(d, 640, 400, ["#bfe4ff", "#fff2f6"]), cloud(520, 60, 0.7)]
    for i in range(8):
        x = 40 + i * 80
        b += [path("M%s 140Q%s 220 %s 300" % (f(x), f(x + 10), f(x)), None, L, 1.5, 0.5),
              ellipse(x, 110 + (i % 3) * 16, 20, 26, ["#ff9ec4", "#ffe28a", "#8edfc6", "#c9a7f0"][i % 4], L, 2.5)]
    b += [bunting(0, 30, 640, 30, 24, ["#ff9ec4", "#ffe28a", "#8edfc6", "#c9a7f0"], 16), rect(0, 300, 640, 100, 0, "#9ad8a6")]
    for _ in range(18):
        b.append(clover(rng.uniform(10, 630), rng.uniform(310, 390), rng.uniform(8, 13), rng.choice(["#8fdca0", "#a6e8b0", "#7fd090"]), L, 1.8))
    b += [P.figure(d, 220, 370, 0.7, P.JEROME), P.figure(d, 320, 372, 0.74, {**P.HEROINE, "pose": "wave"}), P.figure(d, 420, 370, 0.7, P.CLAUD, flip=True)]
    for _ in range(30):
        x, y = rng.uniform(10, 630), rng.uniform(60, 260)
        b.append(circle(x, y, 4, rng.choice(["#ff9ec4", "#ffe28a", "#8edfc6", WHITE]), opacity=0.9))


def s26_atelier(d, rng, b):
    b += [rect(0, 0, 640, 400, 0, "#fbeaf2"), rect(0, 300, 640, 100, 0, "#e8cfb4")]
    b += [rect(30, 40, 220, 14, 4, "#c99a78", L, SW), rect(30, 120, 220, 14, 4, "#c99a78", L, SW)]
    for i, c in enumerate(("#ff9ec4", "#8edfc6", "#ffe28a", "#c9a7f0", "#6db4ee")):
        b.append(rect(40 + i * 42, 60, 34, 60, 10, c, L, 2.5))
        b.append(circle(57 + i * 42, 104, 10, WHITE, L, 2, 0.7))
    for i, c in enumerate(("#ffb3d1", "#bfe8d8", "#e2cffb")):
        b.append(ellipse(80 + i * 60, 160, 26, 20, c, L, 2.5))
    for (x, c, trim) in ((330, "#ffb3d1", WHITE), (520, "#c9a7f0", "#ffe28a")):
        b += [path("M%s 320V240M%s 320H%s" % (f(x), f(x - 30), f(x + 30)), None, L, 5),
              path("M%s 110Q%s 96 %s 110L%s 180Q%s 190 %s 180Z" % (f(x - 30), f(x), f(x + 30), f(x + 26), f(x), f(x - 26)), "#fff3e8", L, SW),
              path("M%s 170Q%s 184 %s 170L%s 250Q%s 266 %s 250Z" % (f(x - 26), f(x), f(x + 26), f(x + 56), f(x), f(x - 56)), c, L, SW),
              path("M%s 250Q%s 266 %s 250" % (f(x - 56), f(x), f(x + 56)), None, trim, 4), circle(x, 100, 9, "#d9a878", L, SW)]
    b += [rect(40, 240, 180, 20, 6, "#c99a78", L, SW), path("M60 260V320M200 260V320", None, L, 6),
          path("M80 240V200Q80 180 100 180H170Q190 180 190 200V214H110V240Z", "#ffffff", L, SW), circle(170, 200, 6, "#ff9ec4", L, 2),
          path("M120 214V232", None, L, 3)]
    b += [P.shadow(430, 376, 40), P.figure(d, 430, 374, 0.9, P.MOM_GREY)]


def s27_calling_stone(d, rng, b):
    night = "#2a2860"
    b += [sky(d, 640, 400, [night, "#4a3a88", "#7a5aa8"])] + stars(rng, 0, 640, 0, 260, 50)
    b += [circle(320, 190, 150, "#fff3c4", opacity=0.25, extra=d.blur(30)), circle(320, 190, 80, "#ffe9f4", opacity=0.35, extra=d.blur(14))]
    for i in range(12):
        a = i / 12 * 2 * math.pi
        b.append(path("M%s %sL%s %s" % (f(320 + 70 * math.cos(a)), f(190 + 70 * math.sin(a)), f(320 + 130 * math.cos(a)), f(190 + 130 * math.sin(a))),
                      None, "#fff6c8", 3, 0.5))
    b += [path("M250 330L270 270H370L390 330Z", "#b8b0d0", L, SW), rect(230, 320, 180, 22, 6, "#a8a0c4", L, SW),
          path("M280 270Q270 200 320 150Q370 200 360 270Z", d.lin(["#ffffff", "#ffe6f4", "#d8c8ff"]), L, SW),
          path("M300 240Q296 200 318 172", None, WHITE, 6, 0.8), path(heart_d(320, 226, 14), "#ff9ec4", opacity=0.7)]
    b += [rect(0, 340, 640, 60, 0, "#3a3470")]
    b += [P.figure(d, 130, 392, 0.6, P.HEROINE), P.figure(d, 520, 392, 0.4, P.MUMULA, flip=True)]


def s28_theatre(d, rng, b):
    b += [rect(0, 0, 640, 400, 0, "#2e2246"), rect(60, 40, 520, 280, 0, d.lin(["#4a3a7a", "#6a5aa0"]))]
    b += [path("M320 40L220 330H420Z", "#fff6c8", opacity=0.22)]
    b += [path("M0 0H230Q130 140 170 330H0Z", d.lin(["#ff6f8f", "#d0406a"]), L, SW),
          path("M640 0H410Q510 140 470 330H640Z", d.lin(["#ff6f8f", "#d0406a"]), L, SW),
          path("M0 0H640V50Q600 70 560 50Q520 70 480 50Q440 70 400 50Q360 70 320 50Q280 70 240 50Q200 70 160 50Q120 70 80 50Q40 70 0 50Z", "#f5b942", L, SW)]
    for x in (40, 90, 140, 500, 550, 600):
        b.append(path("M%s 60Q%s 200 %s 330" % (f(x), f(x + 10), f(x - 6)), None, "#b8305a", 3, 0.5))
    b += [rect(0, 320, 640, 80, 0, "#c98a5a"), path("M0 320H640", None, L, 3)]
    b += [P.figure(d, 320, 340, 0.8, {**P.HEROINE, "pose": "wave"})]
    b += [ellipse(x, 400, 30, 22, "#1e1630") for x in range(20, 660, 56)]
    b += twinkles(rng, 230, 410, 60, 200, 6, "#fff6c8", (4, 8))


SAMPLES = [s01_boutique, s02_studio, s03_garden, s04_magic_forest, s05_castle, s06_beach, s07_city_street, s08_bedroom,
           s09_cafe, s10_starry_sky, s11_clover_hill, s12_vellamare, s13_moonlit_caravan, s14_pale_grove, s15_sketchbook,
           s16_heroine, s17_claud, s18_jerome, s19_mama_rosa, s20_ricardo, s21_iris, s22_mumula, s23_family, s24_mirror,
           s25_festival, s26_atelier, s27_calling_stone, s28_theatre]


# Screen backgrounds ---------------------------------------------------------------------------------

def bg_start():
    d = Doc(1920, 1080, "bg_start")
    rng = random.Random(7)
    d.add(sky(d, 1920, 1080, [(0, "#c9d8ff"), (0.45, "#f6dcf4"), (1, "#ffe8e0")]))
    # A soft rainbow behind the wordmark.
    for i, c in enumerate(("#ffc4dd", "#ffe6b0", "#d0f4e4", "#cfe6ff", "#e6d6ff")):
        d.add(path("M260 900A700 700 0 0 1 1660 900", None, c, 44, 0.55, 'transform="translate(0 %d)"' % (i * 40)))
    d.add(twinkles(rng, 40, 1880, 30, 560, 30, WHITE, (6, 16)))
    for (x, y, s) in ((220, 200, 2.2), (1700, 160, 2.6), (1500, 420, 1.6), (380, 520, 1.5), (960, 120, 1.3)):
        d.add(cloud(x, y, s, WHITE, 0.9))
    # Far hills and a castle, near hills with a boutique, a tree and flowers.
    d.add(hill(d, 500, 1080, 900, 320, "#cdeed6"), hill(d, 1500, 1100, 900, 360, "#c2e8cf"))
    castle = []
    for (x, w, h) in ((1580, 60, 200), (1740, 60, 200), (1640, 100, 150)):
        castle.append(rect(x, 780 - h, w, h, 4, "#fbf0fa", L, 3))
    for (x, w, h) in ((1580, 60, 200), (1740, 60, 200)):
        castle.append(path(poly_d([(x - 8, 780 - h), (x + w / 2, 780 - h - 70), (x + w + 8, 780 - h)]), "#ffb3d1", L, 3))
    castle.append(path(poly_d([(1632, 630), (1690, 570), (1748, 630)]), "#d8c2f8", L, 3))
    d.add(group(castle, opacity=0.85))
    d.add(path("M0 860Q400 760 900 850Q1400 940 1920 820V1080H0Z", d.lin(["#b4e6bf", "#98d8a8"])),
          path("M0 860Q400 760 900 850Q1400 940 1920 820", None, L, 3, 0.6))
    d.add(tree(d, 150, 900, 2.4), tree(d, 330, 930, 1.6, "#a6e3b0"))
    # The boutique on the right.
    bx, by = 1280, 930
    d.add(rect(bx, by - 300, 420, 300, 14, "#fff6fa", L, 4), awning(bx - 10, by - 300, 440, 50, "#ff9ec4", WHITE, 9),
          rect(bx + 20, by - 360, 380, 64, 16, "#c9a7f0", L, 4),
          path(heart_d(bx + 210, by - 330, 16), "#ff6fa6"),
          rect(bx + 30, by - 220, 150, 190, 12, d.lin(["#e8f6ff", "#fbeaf4"]), L, 4),
          rect(bx + 240, by - 220, 150, 190, 12, d.lin(["#e8f6ff", "#fbeaf4"]), L, 4),
          path("M%s %sQ%s %s %s %sL%s %sQ%s %s %s %sZ" % (f(bx + 80), f(by - 170), f(bx + 105), f(by - 186), f(bx + 130), f(by - 170),
                                                        f(bx + 150), f(by - 60), f(bx + 105), f(by - 44), f(bx + 60), f(by - 60)), "#ffb3d1", L, 3),
          path("M%s %sQ%s %s %s %sL%s %sQ%s %s %s %sZ" % (f(bx + 290), f(by - 170), f(bx + 315), f(by - 186), f(bx + 340), f(by - 170),
                                                        f(bx + 360), f(by - 60), f(bx + 315), f(by - 44), f(bx + 270), f(by - 60)), "#c9f0e2", L, 3),
          rect(bx + 184, by - 180, 52, 180, 10, "#f7c4da", L, 4))
    d.add(flowers(rng, 40, 1880, 900, 1060, 60, ["#ff9ec4", "#c9a7f0", "#ffe28a", WHITE, "#ffb38a"], 1.8))
    d.add(P.shadow(540, 1002, 80), P.figure(d, 545, 1000, 1.6, {**P.HEROINE, "pose": "wave"}),
          P.shadow(360, 994, 74), P.figure(d, 360, 992, 1.5, P.CLAUD))
    return d


def bg_main():
    d = Doc(1920, 1080, "bg_main")
    rng = random.Random(11)
    wall, stripe = "#fde6ef", "#fbd9e7"
    d.add(rect(0, 0, 1920, 1080, 0, wall))
    for x in range(0, 1920, 80):
        d.add(rect(x, 0, 40, 780, 0, stripe))
    for x in range(40, 1920, 160):
        for y in range(80, 760, 160):
            d.add(path(heart_d(x + ((y // 160) % 2) * 80, y, 7), WHITE, opacity=0.7))
    d.add(rect(0, 700, 1920, 80, 0, "#f7c4da", L, 3), rect(0, 690, 1920, 14, 0, WHITE, L, 3))
    # Floor of warm boards and a round rug where the heroine stands.
    d.add(rect(0, 780, 1920, 300, 0, d.lin(["#f2d6bc", "#e8c4a4"])))
    for y in (840, 910, 990):
        d.add(path("M0 %dH1920" % y, None, "#d8b090", 3, 0.6))
    d.add(path("M0 780H1920", None, L, 3, 0.5))
    d.add(ellipse(960, 930, 420, 90, "#e2cffb", L, 4), ellipse(960, 930, 360, 70, "#f1e6fd"), ellipse(960, 930, 300, 56, None, "#ffb3d1", 8, 0.7))
    # Window with curtains, left.
    d.add(rect(190, 150, 380, 420, 24, d.lin(["#bfe0ff", "#ffe6f2"]), L, 4), cloud(300, 280, 1.1), cloud(470, 400, 0.8),
          path("M380 150V570M190 360H570", None, WHITE, 12), rect(190, 150, 380, 420, 24, None, L, 4),
          path("M150 120Q210 340 140 620H110V120Z", "#ffb3d1", L, 4), path("M610 120Q550 340 620 620H650V120Z", "#ffb3d1", L, 4),
          rect(120, 110, 520, 26, 12, "#c99a78", L, 4), rect(170, 570, 420, 26, 8, "#fff3e8", L, 4))
    d.add(rect(240, 520, 70, 50, 10, "#ffc7aa", L, 3), tree(d, 275, 530, 0.6, "#a6e3b0"))
    # Wardrobe, right: open doors, dresses on a rail, hat boxes above.
    wx = 1360
    d.add(rect(wx, 160, 420, 620, 20, "#fff3e8", L, 4), rect(wx + 24, 200, 372, 560, 12, "#f4e2d2", L, 3),
          path("M%d 240H%d" % (wx + 30, wx + 390), None, "#c99a78", 8))
    for i, c in enumerate(("#ff9ec4", "#8edfc6", "#c9a7f0", "#ffe28a", "#6db4ee")):
        x = wx + 70 + i * 70
        d.add(path("M%d 240V260" % x, None, L, 3), path("M%d 268Q%d 258 %d 268L%d 420Q%d 436 %d 420Z" % (x - 22, x, x + 22, x + 34, x, x - 34), c, L, 3),
              path("M%d 300H%d" % (x - 24, x + 24), None, WHITE, 4, 0.7))
    for i, c in enumerate(("#ff9ec4", "#c9a7f0", "#8edfc6")):
        d.add(rect(wx + 60 + i * 110, 560, 80, 60, 10, c, L, 3), rect(wx + 56 + i * 110, 552, 88, 16, 6, WHITE, L, 3))
    d.add(path("M%d 160L%d 120L%d 780L%d 780Z" % (wx, wx - 90, wx - 90, wx), "#ffe9dc", L, 4),
          path("M%d 160L%d 120L%d 780L%d 780Z" % (wx + 420, wx + 510, wx + 510, wx + 420), "#ffe9dc", L, 4),
          circle(wx - 70, 460, 8, "#f5b942", L, 3), circle(wx + 490, 460, 8, "#f5b942", L, 3))
    d.add(rect(wx + 40, 90, 140, 70, 14, "#ffb3d1", L, 4), rect(wx + 220, 100, 120, 60, 14, "#bfe8d8", L, 4))
    # Long mirror beside the rug, and a bunting across the top.
    d.add(ellipse(730, 560, 100, 200, d.lin(["#ffe9a0", "#f5b942"]), L, 4), ellipse(730, 560, 80, 180, d.lin(["#ffffff", "#e2eefc", "#f4e0ff"]), L, 3),
          path("M690 440Q676 520 690 600", None, WHITE, 12, 0.8), path("M690 750L730 760L770 750", None, L, 6))
    d.add(bunting(-20, 40, 1940, 40, 40, ["#ff9ec4", "#ffe28a", "#8edfc6", "#c9a7f0"], 30))
    d.add(twinkles(rng, 700, 1300, 100, 600, 10, WHITE, (6, 14)))
    return d


def thumbnail():
    """The first character's stored picture: the default heroine on a soft card."""
    d = Doc(400, 400, "DefalutMainCharacterThumbnail")
    rng = random.Random(3)
    d.add(rect(8, 12, 384, 384, 48, "#c98ab4", opacity=0.35, extra=d.blur(5)),
          rect(8, 6, 384, 384, 48, d.rad(["#fff6fb", "#ffd6e7", "#e6d6fb"], 0.5, 0.4, 0.8)),
          circle(200, 190, 150, WHITE, opacity=0.45))
    clip = d.clip(rect(8, 6, 384, 384, 48))
    d.add(group([P.figure(d, 200, 532, 2.1, P.HEROINE)] + twinkles(rng, 30, 370, 30, 200, 6, WHITE, (8, 14), "#f29cc6"), extra=clip),
          rect(8, 6, 384, 384, 48, None, WHITE, 8))
    return d


def build(out):
    for n, draw in enumerate(SAMPLES, start=1):
        name = "sample_%02d" % n
        out(name, picture(name, draw, n), {"trim": False})
    out("bg_start", bg_start(), {"trim": False})
    out("bg_main", bg_main(), {"trim": False})
    out("DefalutMainCharacterThumbnail", thumbnail(), {"trim": False})
