"""Pets (BackgroundData type Pet): round, big-eyed animals in the cast's style, about 300 units."""
import math

from svg import *
from items import shadow, shine

SW = 6


def eyes(d, x1, x2, y, r=13):
    out = []
    for x in (x1, x2):
        out += [ellipse(x, y, r, r * 1.15, LINE), circle(x + r * 0.35, y - r * 0.4, r * 0.42, WHITE), circle(x - r * 0.3, y + r * 0.45, r * 0.18, WHITE)]
    return out


def blush(x1, x2, y, rx=16):
    return [ellipse(x1, y, rx, rx * 0.55, PINK, opacity=0.55), ellipse(x2, y, rx, rx * 0.55, PINK, opacity=0.55)]


def cat_mouth(x, y, s=1.0):
    return path("M%s %sq%s %s %s 0q%s %s %s 0" % (f(x - 14 * s), f(y), f(7 * s), f(10 * s), f(14 * s), f(7 * s), f(10 * s), f(14 * s)), None, LINE, 4)


def kitten():
    d = Doc(300, 320)
    fur = d.lin(["#ffc890", "#f6a35e"])
    d.add(shadow(150, 306, 110))
    d.add(path("M230 270Q300 250 280 180Q270 150 250 160Q262 200 240 236Z", fur, LINE, SW))
    d.add(path("M70 300Q50 180 150 176Q250 180 230 300Z", fur, LINE, SW), path("M110 300Q104 230 150 226Q196 230 190 300Z", "#fff1e2"))
    d.add(ellipse(110, 298, 30, 16, "#fff1e2", LINE, 5), ellipse(190, 298, 30, 16, "#fff1e2", LINE, 5))
    d.add(path("M60 100L66 20L128 60Z", fur, LINE, SW), path("M240 100L234 20L172 60Z", fur, LINE, SW), path("M76 84L80 44L110 64Z", PINK_LIGHT), path("M224 84L220 44L190 64Z", PINK_LIGHT))
    d.add(ellipse(150, 130, 104, 84, fur, LINE, SW))
    d.add(path("M130 50Q150 70 170 50M150 48V74", None, "#e08a44", 6), path("M50 120h30M54 140h26M220 120h30M220 140h26", None, "#e08a44", 6, 0.8))
    d.add(ellipse(150, 160, 46, 30, "#fff1e2"))
    d.add(eyes(d, 112, 188, 128), blush(88, 212, 160), ellipse(150, 150, 8, 6, PINK_DEEP), cat_mouth(150, 158))
    d.add(path("M40 150h40M44 168l36 -8M260 150h-40M256 168l-36 -8", None, LINE, 3, 0.6))
    return d


def puppy():
    d = Doc(300, 320)
    fur = d.lin(["#f6e6cc", "#e6c89c"])
    ear = d.lin(["#c99a78", "#a97a58"])
    d.add(shadow(150, 306, 110))
    d.add(path("M230 250Q286 230 276 200", None, LINE, 20), path("M230 250Q286 230 276 200", None, "#e6c89c", 10))
    d.add(path("M74 300Q56 190 150 184Q244 190 226 300Z", fur, LINE, SW))
    d.add(ellipse(112, 298, 30, 16, "#fffaf0", LINE, 5), ellipse(188, 298, 30, 16, "#fffaf0", LINE, 5))
    d.add(path("M140 200Q150 226 160 200", None, CORAL, 14), circle(150, 222, 10, BUTTER, LINE, 4))
    d.add(ellipse(150, 124, 100, 86, fur, LINE, SW))
    d.add(path("M66 80Q20 90 30 180Q44 200 70 170Q86 120 90 84Z", ear, LINE, SW), path("M234 80Q280 90 270 180Q256 200 230 170Q214 120 210 84Z", ear, LINE, SW))
    d.add(ellipse(186, 104, 30, 26, "#c99a78", opacity=0.5))
    d.add(ellipse(150, 156, 44, 32, "#fffaf0"))
    d.add(eyes(d, 114, 186, 120), blush(92, 208, 156), ellipse(150, 144, 14, 10, LINE), shine(146, 140, 4, 2, 0, 0.8))
    d.add(path("M150 154V164M134 166Q150 180 166 166", None, LINE, 4), path("M146 172Q150 190 156 172", PINK_DEEP, LINE, 3))
    return d


def bunny():
    d = Doc(280, 360)
    fur = d.lin(["#ffffff", "#efe8f2"])
    d.add(shadow(140, 346, 100))
    d.add(path("M100 150Q70 40 92 10Q122 0 130 60Q132 120 124 150Z", fur, LINE, SW), path("M180 150Q210 40 188 10Q158 0 150 60Q148 120 156 150Z", fur, LINE, SW))
    d.add(path("M106 136Q88 60 98 30Q112 26 116 70Q118 110 116 136Z", PINK_LIGHT), path("M174 136Q192 60 182 30Q168 26 164 70Q162 110 164 136Z", PINK_LIGHT))
    d.add(path("M66 340Q50 230 140 226Q230 230 214 340Z", fur, LINE, SW), circle(220, 318, 22, WHITE, LINE, 5))
    d.add(ellipse(104, 338, 30, 14, WHITE, LINE, 5), ellipse(176, 338, 30, 14, WHITE, LINE, 5))
    d.add(ellipse(140, 190, 90, 74, fur, LINE, SW))
    d.add(eyes(d, 106, 174, 186, 12), blush(84, 196, 214), path("M132 206L140 214L148 206Z", PINK_DEEP, LINE, 3), path("M140 214v8M126 224q14 10 28 0", None, LINE, 3.5))
    d.add(path("M96 250q44 28 88 0", None, PINK, 10, 0.5))
    return d


def chick():
    d = Doc(260, 260)
    d.add(shadow(130, 248, 90))
    d.add(path("M104 240V256M94 256h22M156 240V256M146 256h22", None, GOLD_DEEP, 6))
    d.add(circle(130, 140, 100, d.lin(["#fff3a8", "#ffd84a"]), LINE, SW))
    d.add(path("M30 140Q10 150 24 176Q40 170 44 158", d.lin(["#fff3a8", "#ffd84a"]), LINE, 5), path("M230 140Q250 150 236 176Q220 170 216 158", d.lin(["#fff3a8", "#ffd84a"]), LINE, 5))
    d.add(path("M116 44Q120 10 140 14Q130 30 136 44Q150 24 160 34Q144 40 142 50", "#ffe066", LINE, 5))
    d.add(eyes(d, 96, 164, 120, 12), blush(74, 186, 148), path("M116 144L144 144L130 164Z", d.lin([CORAL, "#f57a5a"]), LINE, 4))
    d.add(shine(80, 80, 22, 12, -30, 0.6))
    return d


def hamster():
    d = Doc(300, 260)
    d.add(shadow(150, 248, 120))
    d.add(path("M30 200Q24 60 150 56Q276 60 270 200Q270 246 150 246Q30 246 30 200Z", d.lin(["#ffd9a8", "#f2b070"]), LINE, SW))
    d.add(path("M80 246Q70 150 150 140Q230 150 220 246Z", "#fffaf0"))
    d.add(circle(72, 70, 28, "#f2b070", LINE, SW), circle(228, 70, 28, "#f2b070", LINE, SW), circle(72, 72, 14, PINK_LIGHT), circle(228, 72, 14, PINK_LIGHT))
    d.add(path("M30 200Q24 60 150 56Q276 60 270 200", None, LINE, SW))
    d.add(eyes(d, 110, 190, 130, 12), ellipse(74, 168, 30, 22, PINK, opacity=0.45), ellipse(226, 168, 30, 22, PINK, opacity=0.45))
    d.add(ellipse(150, 154, 8, 6, PINK_DEEP), path("M138 166q12 10 24 0", None, LINE, 4), rect(144, 168, 12, 10, 3, WHITE, LINE, 2.5))
    d.add(ellipse(114, 240, 22, 10, PINK_LIGHT, LINE, 4), ellipse(186, 240, 22, 10, PINK_LIGHT, LINE, 4))
    d.add(ellipse(150, 206, 16, 26, d.lin(["#9a8a7a", "#6e5c52"], 0, 0, 1, 0), LINE, 4), path("M150 184V228", None, "#e8dccc", 4))
    d.add(ellipse(128, 212, 14, 11, "#ffd9a8", LINE, 4), ellipse(172, 212, 14, 11, "#ffd9a8", LINE, 4))
    return d


def bluebird():
    d = Doc(320, 260)
    d.add(path("M10 220Q160 200 310 226", None, LINE, 20), path("M10 220Q160 200 310 226", None, WOOD, 10))
    d.add(path("M250 216Q270 190 290 200Q276 214 262 218Z", LEAF, LINE, 4), path("M40 214Q40 186 64 184Q60 204 52 216Z", LEAF, LINE, 4))
    d.add(path("M210 170Q280 150 300 120Q270 180 230 200Z", d.lin(["#8cc4ee", BLUE_DEEP]), LINE, 5))
    d.add(path("M60 140Q60 50 150 50Q240 50 240 150Q240 214 150 214Q60 214 60 140Z", d.lin(["#a8d8f8", BLUE]), LINE, SW))
    d.add(path("M90 160Q100 210 150 212Q200 210 210 160Q150 190 90 160Z", "#fff4e6"))
    d.add(path("M60 140Q60 50 150 50Q240 50 240 150Q240 214 150 214Q60 214 60 140Z", None, LINE, SW))
    d.add(path("M170 120Q220 110 226 160Q200 170 178 150Z", d.lin([BLUE, BLUE_DEEP]), LINE, 5))
    d.add(path("M130 40Q136 14 156 20Q146 30 150 50", BLUE, LINE, 4))
    d.add(eyes(d, 112, 176, 104, 11), blush(96, 194, 128, 12), path("M132 124L160 124L146 142Z", GOLD, LINE, 4))
    d.add(path("M120 214v14M180 214v14", None, GOLD_DEEP, 6))
    return d


def fish_bowl():
    d = Doc(300, 320)
    d.add(shadow(150, 306, 110))
    d.add(path("M90 50Q20 110 30 190Q40 296 150 300Q260 296 270 190Q280 110 210 50Z", d.lin(["#f1fbff", "#d7eefb"]), LINE, SW))
    d.add(path("M40 130Q150 110 260 130Q284 190 262 240Q240 294 150 296Q60 294 38 240Q16 190 40 130Z", d.lin(["#bfe6fb", "#8cc8ee"])))
    d.add(path("M40 130Q150 150 260 130", None, WHITE, 5, 0.9))
    d.add(path("M60 296Q70 260 100 270Q110 240 140 262Q170 248 190 270Q226 256 240 296Z", "#f6e0b8", LINE, 4))
    d.add(path("M210 270Q200 220 214 190M224 272Q236 230 228 200", None, LEAF_DEEP, 6))
    # The goldfish.
    d.add(path("M190 196L230 170L226 222Z", d.lin(["#ffb36a", "#ff8a4a"]), LINE, 4))
    d.add(ellipse(150, 196, 48, 32, d.lin(["#ffc88a", "#ff9a50"]), LINE, 5), path("M136 170Q150 150 166 168Z", "#ff9a50", LINE, 4))
    d.add(circle(128, 190, 8, LINE), circle(131, 187, 3, WHITE), path("M108 204q6 4 12 0", None, LINE, 3), ellipse(140, 206, 8, 5, PINK, opacity=0.6))
    for x, y, r in [(110, 150, 7), (96, 116, 5), (106, 84, 4)]:
        d.add(circle(x, y, r, None, WHITE, 3))
    d.add(path("M84 50H216", None, LINE, 14), path("M84 50H216", None, "#e7f5ff", 6), path("M60 160Q56 220 86 260", None, WHITE, 12, 0.6))
    return d


def turtle():
    d = Doc(340, 240)
    d.add(shadow(170, 228, 140))
    skin = d.lin(["#c8efb0", "#9ad88a"])
    for x in (80, 240):
        d.add(ellipse(x, 206, 30, 22, skin, LINE, 5))
    d.add(path("M40 176Q20 170 24 156L60 160Z", skin, LINE, 4))
    d.add(circle(282, 130, 46, skin, LINE, SW))
    d.add(path("M50 180Q50 50 170 50Q290 50 290 180Z", d.lin(["#8fdca0", LEAF_DEEP]), LINE, SW))
    d.add(path("M130 70L210 70L236 120L210 170H130L104 120Z", d.lin(["#b6ecc0", "#7ad094"]), LINE, 5))
    d.add(path("M130 70L100 56M210 70L240 56M104 120L56 124M236 120L284 124M130 170L110 180M210 170L230 180", None, LINE, 5))
    d.add(rect(40, 172, 260, 20, 10, d.lin([BUTTER, GOLD]), LINE, 5))
    d.add(eyes(d, 272, 306, 118, 9), ellipse(304, 146, 10, 6, PINK, opacity=0.6), path("M280 150q14 10 26 -2", None, LINE, 4))
    d.add(path(heart_d(170, 118, 14), WHITE, opacity=0.7))
    return d


def hedgehog():
    d = Doc(340, 260)
    d.add(shadow(170, 248, 140))
    spikes = []
    for i in range(13):
        a = math.radians(200 + i * 12.5)
        spikes.append((170 + 150 * math.cos(a) * 1.0, 170 + 130 * math.sin(a)))
        b = math.radians(206 + i * 12.5)
        spikes.append((170 + 110 * math.cos(b), 170 + 96 * math.sin(b)))
    pts = [(40, 230)] + spikes + [(310, 230)]
    d.add(path(poly_d(pts), d.lin(["#b48a6a", "#8a6048"]), LINE, SW))
    d.add(path("M60 230Q50 120 170 116Q290 120 290 230Z", d.lin(["#f6dcc0", "#e6c0a0"]), LINE, SW))
    d.add(eyes(d, 134, 206, 172, 11), blush(112, 228, 198), ellipse(170, 190, 10, 8, LINE), path("M156 206q14 10 28 0", None, LINE, 4))
    d.add(path("M270 90Q290 60 310 80Q300 100 280 100Z", "#ff8a95", LINE, 4), path("M276 96L300 76", None, LEAF_DEEP, 3), circle(94, 96, 12, RED, LINE, 3))
    d.add(ellipse(120, 238, 22, 10, "#e6c0a0", LINE, 4), ellipse(220, 238, 22, 10, "#e6c0a0", LINE, 4))
    return d


def fox_cub():
    d = Doc(320, 320)
    fur = d.lin(["#ffb27a", "#f2884a"])
    d.add(shadow(160, 306, 110))
    d.add(path("M220 290Q320 280 300 190Q290 160 260 180Q280 230 230 250Z", fur, LINE, SW), path("M300 190Q290 160 260 180Q270 196 276 210Q300 214 300 190Z", WHITE, LINE, 5))
    d.add(path("M84 300Q66 190 160 186Q254 190 236 300Z", fur, LINE, SW), path("M124 300Q120 230 160 226Q200 230 196 300Z", "#fff4ea"))
    d.add(ellipse(122, 298, 28, 14, "#6b4a4a", LINE, 5), ellipse(198, 298, 28, 14, "#6b4a4a", LINE, 5))
    d.add(path("M62 110L70 20L134 70Z", fur, LINE, SW), path("M258 110L250 20L186 70Z", fur, LINE, SW), path("M78 92L84 44L114 72Z", "#6b4a4a"), path("M242 92L236 44L206 72Z", "#6b4a4a"))
    d.add(path("M50 130Q60 56 160 56Q260 56 270 130Q264 200 160 210Q56 200 50 130Z", fur, LINE, SW))
    d.add(path("M60 140Q110 150 160 200Q210 150 260 140Q250 200 160 210Q70 200 60 140Z", "#fff4ea"))
    d.add(path("M50 130Q60 56 160 56Q260 56 270 130Q264 200 160 210Q56 200 50 130Z", None, LINE, SW))
    d.add(eyes(d, 118, 202, 128, 12), blush(98, 222, 164), ellipse(160, 172, 12, 8, LINE), path("M148 184q12 8 24 0", None, LINE, 4))
    return d


# (id, price in cookies, what it is, drawing), in table order.
PETS = [
    (3001, 0, "kitten", kitten),
    (3002, 0, "puppy", puppy),
    (3003, 30, "bunny", bunny),
    (3004, 0, "chick", chick),
    (3005, 30, "hamster", hamster),
    (3006, 20, "bluebird on a twig", bluebird),
    (3007, 20, "goldfish bowl", fish_bowl),
    (3008, 30, "turtle", turtle),
    (3009, 40, "hedgehog", hedgehog),
    (3010, 50, "fox cub", fox_cub),
]
