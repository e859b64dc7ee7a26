"""Marks (BackgroundData type Mark): the little signs of comics placed beside characters."""
import math

from svg import *

SW = 7


def gloss(d, c):
    return d.lin([lighter(c, 0.4), c, darker(c, 0.05)])


def heart():
    d = Doc(220, 200)
    d.add(path(heart_d(110, 104, 92), gloss(d, "#ff7aa8"), LINE, SW), path("M52 70Q60 40 90 40", None, WHITE, 16, 0.7), circle(62, 96, 8, WHITE, opacity=0.7))
    return d


def star():
    d = Doc(220, 210)
    d.add(path(round_star_d(110, 114, 104, 50), gloss(d, "#ffd24a"), LINE, SW), path("M86 80L100 58", None, WHITE, 14, 0.7))
    d.add(circle(84, 122, 7, LINE), circle(136, 122, 7, LINE), path("M100 138q10 10 20 0", None, LINE, 5), ellipse(70, 142, 10, 6, CORAL, opacity=0.5), ellipse(150, 142, 10, 6, CORAL, opacity=0.5))
    return d


def music_notes():
    d = Doc(240, 220)
    c = gloss(d, "#7c8cf0")
    d.add(path("M90 40L210 14V150", None, LINE, 26), path("M90 40L210 14V150", None, "#7c8cf0", 12))
    d.add(path("M90 40V176", None, LINE, 26), path("M90 40V176", None, "#7c8cf0", 12))
    d.add(path("M90 56L210 30", None, LINE, 26), path("M90 56L210 30", None, "#7c8cf0", 12))
    d.add(ellipse(62, 178, 38, 28, c, LINE, SW, extra='transform="rotate(-20 62 178)"'), ellipse(182, 154, 38, 28, c, LINE, SW, extra='transform="rotate(-20 182 154)"'))
    d.add(ellipse(52, 168, 12, 6, WHITE, opacity=0.7, extra='transform="rotate(-20 52 168)"'), ellipse(172, 144, 12, 6, WHITE, opacity=0.7, extra='transform="rotate(-20 172 144)"'))
    return d


def sparkles():
    d = Doc(220, 220)
    for x, y, r, c in [(100, 116, 92, "#fff3a8"), (182, 42, 34, "#ffe0f0"), (178, 176, 26, "#e0f4ff")]:
        d.add(path(twinkle_d(x, y, r, 0.22), d.lin([WHITE, c, darker(c, 0.02)]), GOLD if r > 50 else LINE, 6 if r > 50 else 5))
    d.add(circle(40, 40, 8, "#fff3a8", GOLD, 3), circle(30, 190, 6, "#ffe0f0", LINE, 3))
    return d


def sweat_drop():
    d = Doc(150, 220)
    d.add(path("M75 16C94 70 134 110 134 150A59 59 0 0 1 16 150C16 110 56 70 75 16Z", d.lin(["#e0f4ff", "#8cc8f0", "#6db4ee"]), "#3f7fc0", SW))
    d.add(path("M48 140Q46 170 66 184", None, WHITE, 12, 0.8), circle(96, 128, 7, WHITE, opacity=0.7))
    return d


def exclamation():
    d = Doc(150, 260)
    c = gloss(d, "#ff6f7a")
    d.add(path("M40 30Q40 10 75 10Q110 10 110 30L92 170Q90 186 75 186Q60 186 58 170Z", c, LINE, SW), circle(75, 222, 26, c, LINE, SW))
    d.add(path("M60 36L66 120", None, WHITE, 12, 0.6))
    return d


def question():
    d = Doc(200, 260)
    c = gloss(d, "#b08de8")
    d.add(path("M40 80Q40 14 104 14Q166 14 166 74Q166 112 128 130Q110 140 110 160V170H78V150Q78 118 108 102Q130 92 130 74Q130 50 104 50Q78 50 76 82Z", c, LINE, SW))
    d.add(circle(94, 222, 26, c, LINE, SW), path("M62 62Q74 34 104 32", None, WHITE, 10, 0.6))
    return d


def anger_mark():
    d = Doc(200, 200)
    items = []
    # Four bulging corners whose bends point at the centre, the sign of a popping vein.
    arm = "M24 -74Q24 -24 74 -24"
    for k in range(4):
        t = 'transform="translate(100 100) rotate(%d)"' % (k * 90)
        items.append(path(arm, None, LINE, 40, extra=t))
    for k in range(4):
        t = 'transform="translate(100 100) rotate(%d)"' % (k * 90)
        items.append(path(arm, None, "#ff6f7a", 24, extra=t))
        items.append(path("M30 -64Q32 -36 50 -31", None, WHITE, 6, 0.55, extra=t))
    d.add(group(items))
    return d


def speech_marks():
    d = Doc(240, 180)
    c = gloss(d, "#ff9ec4")
    for x in (20, 130):
        d.add(path("M%s 100Q%s 30 %s 20L%s 44Q%s 60 %s 80Q%s 76 %s 90Q%s 120 %s 140Q%s 160 %s 150Q%s 140 %s 100Z" % (
            f(x), f(x), f(x + 70), f(x + 76), f(x + 44), f(x + 42), f(x + 80), f(x + 90), f(x + 96), f(x + 70), f(x + 46), f(x + 30), f(x + 4), f(x)), c, LINE, SW))
        d.add(path("M%s 96Q%s 60 %s 44" % (f(x + 18), f(x + 22), f(x + 50)), None, WHITE, 8, 0.6))
    return d


def zzz():
    d = Doc(260, 250)
    for x, y, s in [(32, 134, 1.0), (132, 74, 0.72), (200, 28, 0.48)]:
        dd = "M%s %sH%sL%s %sH%s" % (f(x), f(y), f(x + 76 * s), f(x), f(y + 80 * s), f(x + 76 * s))
        d.add(path(dd, None, LINE, 40 * s + 12), path(dd, None, "#a8d8f8", 40 * s))
    return d


def light_bulb():
    d = Doc(220, 260)
    d.add(d.glow(110, 100, 110, "#fff3a8", 0.9))
    for a in range(-150, -20, 30):
        r = math.radians(a)
        d.add(path("M%s %sL%s %s" % (f(110 + 88 * math.cos(r)), f(100 + 88 * math.sin(r)), f(110 + 108 * math.cos(r)), f(100 + 108 * math.sin(r))), None, GOLD, 10))
    d.add(path("M70 170Q40 140 40 100A70 70 0 0 1 180 100Q180 140 150 170V190H70Z", d.lin(["#fffbe0", "#ffe066"]), LINE, SW))
    d.add(path("M90 190V150Q90 130 110 130Q130 130 130 150V190", None, GOLD_DEEP, 5))
    d.add(rect(70, 190, 80, 40, 12, d.lin(["#d8d0e0", "#a59cae"]), LINE, SW), path("M74 210H146", None, LINE, 4), path("M92 232Q110 252 128 232Z", LINE))
    d.add(path("M66 96Q70 62 100 50", None, WHITE, 12, 0.8))
    return d


def dizzy_swirl():
    d = Doc(220, 200)
    pts = []
    for i in range(60):
        t = i / 59
        a = t * 3 * 2 * math.pi
        r = 8 + t * 80
        pts.append((110 + r * math.cos(a), 100 + r * 0.8 * math.sin(a)))
    dd = smooth_d(pts, closed=False)
    d.add(path(dd, None, LINE, 20), path(dd, None, "#c9a7f0", 10))
    d.add(path(star_d(40, 30, 18), BUTTER, LINE, 4), path(star_d(190, 170, 14), BUTTER, LINE, 4))
    return d


def blossom():
    d = Doc(220, 220)
    for i in range(5):
        a = math.radians(-90 + i * 72)
        x, y = 110 + 56 * math.cos(a), 110 + 56 * math.sin(a)
        d.add(path(heart_d(0, 0, 44), gloss(d, "#ffb3cf"), LINE, SW, extra='transform="translate(%s %s) rotate(%s)"' % (f(x), f(y), f(i * 72))))
    d.add(circle(110, 110, 30, gloss(d, "#ffe066"), LINE, SW), circle(100, 100, 8, WHITE, opacity=0.8))
    return d


def surprise_lines():
    d = Doc(240, 200)
    for a, l in [(-150, 70), (-120, 80), (-90, 86), (-60, 80), (-30, 70)]:
        r = math.radians(a)
        x1, y1 = 120 + 60 * math.cos(r), 180 + 60 * math.sin(r)
        x2, y2 = 120 + (60 + l) * math.cos(r), 180 + (60 + l) * math.sin(r)
        d.add(path("M%s %sL%s %s" % (f(x1), f(y1), f(x2), f(y2)), None, LINE, 24), path("M%s %sL%s %s" % (f(x1), f(y1), f(x2), f(y2)), None, "#ffd24a", 12))
    return d


def tear_drops():
    d = Doc(200, 200)
    for x, y, s in [(70, 40, 1.0), (140, 100, 0.8)]:
        d.add(path("M%s %sC%s %s %s %s %s %sA%s %s 0 0 1 %s %sC%s %s %s %s %s %sZ" % (
            f(x), f(y), f(x + 14 * s), f(y + 40 * s), f(x + 44 * s), f(y + 66 * s), f(x + 44 * s), f(y + 94 * s), f(44 * s), f(44 * s), f(x - 44 * s), f(y + 94 * s),
            f(x - 44 * s), f(y + 66 * s), f(x - 14 * s), f(y + 40 * s), f(x), f(y)), d.lin(["#e0f4ff", "#8cc8f0"]), "#3f7fc0", SW))
        d.add(path("M%s %sQ%s %s %s %s" % (f(x - 22 * s), f(y + 84 * s), f(x - 22 * s), f(y + 110 * s), f(x - 4 * s), f(y + 120 * s)), None, WHITE, 8, 0.8))
    return d


# (id, price in cookies, what it is, drawing), in table order.
MARKS = [
    (5001, 0, "heart", heart),
    (5002, 0, "smiling star", star),
    (5003, 0, "music notes", music_notes),
    (5004, 0, "sparkles", sparkles),
    (5005, 0, "sweat drop", sweat_drop),
    (5006, 0, "exclamation mark", exclamation),
    (5007, 0, "question mark", question),
    (5008, 10, "anger mark", anger_mark),
    (5009, 10, "speech marks", speech_marks),
    (5010, 10, "sleepy Zzz", zzz),
    (5011, 20, "light bulb idea", light_bulb),
    (5012, 10, "dizzy swirl", dizzy_swirl),
    (5013, 20, "blossom", blossom),
    (5014, 10, "surprise lines", surprise_lines),
    (5015, 10, "tear drops", tear_drops),
]
