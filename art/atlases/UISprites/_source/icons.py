"""Category tab icons "tabicon_01" to "tabicon_52", 96 x 96 each: small pastel pictures of the
category a tab stands for, with a soft plum outline so they read on the pink and the cream tab."""
from lib import *

O = PLUM   # outline
W = 3.5    # outline width
HAIR = "#c98a6b"
HAIR_LIGHT = "#e9b497"


def shine(x, y, r=3.2):
    return circle(x, y, r, WHITE, opacity=0.85)


def face(d, cx, cy, r, eyes=True, blush=True, mouth=True):
    items = [circle(cx, cy, r, d.lin([SKIN, "#ffd2bd"]), O, W)]
    if eyes:
        items += [ellipse(cx - r * 0.36, cy + r * 0.08, r * 0.1, r * 0.15, O), ellipse(cx + r * 0.36, cy + r * 0.08, r * 0.1, r * 0.15, O),
                  circle(cx - r * 0.33, cy + r * 0.02, r * 0.04, WHITE), circle(cx + r * 0.39, cy + r * 0.02, r * 0.04, WHITE)]
    if blush:
        items += [ellipse(cx - r * 0.6, cy + r * 0.36, r * 0.16, r * 0.09, "#ffa3bd", opacity=0.8),
                  ellipse(cx + r * 0.6, cy + r * 0.36, r * 0.16, r * 0.09, "#ffa3bd", opacity=0.8)]
    if mouth:
        items.append(path("M%s %sQ%s %s %s %s" % (f(cx - r * 0.14), f(cy + r * 0.4), f(cx), f(cy + r * 0.54), f(cx + r * 0.14), f(cy + r * 0.4)), None, O, W * 0.8))
    return items


def bangs_d(cx, cy, r):
    """Front hair over the top of a head of radius r: a cap with a scalloped fringe."""
    return ("M%s %sA%s %s 0 0 1 %s %sQ%s %s %s %sQ%s %s %s %sQ%s %s %s %sQ%s %s %s %sZ" % (
        f(cx - r * 1.02), f(cy + r * 0.1), f(r * 1.02), f(r * 1.05), f(cx + r * 1.02), f(cy + r * 0.1),
        f(cx + r * 0.9), f(cy - r * 0.35), f(cx + r * 0.55), f(cy - r * 0.3),
        f(cx + r * 0.35), f(cy - r * 0.05), f(cx + r * 0.05), f(cy - r * 0.32),
        f(cx - r * 0.2), f(cy - r * 0.02), f(cx - r * 0.5), f(cy - r * 0.3),
        f(cx - r * 0.85), f(cy - r * 0.3), f(cx - r * 1.02), f(cy + r * 0.1)))


def I01(d):  # Face
    d.add(path("M18 52A30 32 0 0 1 78 52L78 70Q48 78 18 70Z", HAIR, O, W))
    d.add(face(d, 48, 54, 28))
    d.add(path(bangs_d(48, 54, 28), d.lin([HAIR_LIGHT, HAIR]), O, W), shine(36, 34))


def I02(d):  # Skin: tone drops
    drop = "M44 12C56 30 70 44 70 60A26 26 0 0 1 18 60C18 44 32 30 44 12Z"
    d.add(path(drop, d.lin(["#ffe9dc", "#ffcfb5"]), O, W),
          path("M30 56Q30 46 38 38", None, WHITE, 5, 0.8),
          circle(72, 70, 11, "#e8b08a", O, W), circle(78, 46, 9, "#b97b58", O, W), circle(66, 86, 0.1, O))


def I03(d):  # Eye
    d.add(path("M12 52Q48 14 84 52Q48 84 12 52Z", WHITE, O, W),
          circle(48, 52, 19, d.lin(["#b892f0", "#7b5cc9"]), O, W),
          circle(48, 53, 9, "#3e2a55"),
          circle(55, 45, 5.5, WHITE), circle(42, 60, 2.5, WHITE),
          path("M12 52Q48 10 84 52", None, O, W * 1.8),
          path("M20 40L14 32M30 31L26 22M66 31L70 22M76 40L82 32", None, O, W))


def I04(d):  # Brow
    for sx in (-1, 1):
        cx = 48 + sx * 20
        d.add(path("M%s 40Q%s 24 %s 36" % (f(cx - sx * 16), f(cx), f(cx + sx * 16)), None, "#8a5a46", 9),
              path("M%s 40Q%s 24 %s 36" % (f(cx - sx * 16), f(cx), f(cx + sx * 16)), None, "#b57a5c", 5),
              ellipse(cx, 60, 7, 10, GRAY_DEEP), circle(cx + 2, 56, 2.5, WHITE))


def I05(d):  # Mouth
    m = "M16 42Q48 50 80 42Q76 80 48 80Q20 80 16 42Z"
    d.add(path(m, "#c9436f", O, W),
          path("M28 66Q48 56 68 66Q60 78 48 78Q36 78 28 66Z", "#ff9db5"),
          path("M20 44Q48 52 76 44L74 52Q48 58 22 52Z", WHITE),
          path(m, None, O, W), circle(20, 30, 0.1, O))


def I06(d):  # Face deco: stickers on a cheek
    d.add(path("M10 20Q70 8 84 52Q88 88 40 90Q12 90 10 60Z", d.lin([SKIN, "#ffd2bd"]), O, W),
          ellipse(54, 62, 14, 8, "#ffa3bd", opacity=0.7),
          path(heart_d(36, 48, 12), d.lin([PINK, PINK_DEEP]), O, W),
          path(star_d(66, 34, 12, 5.5), BUTTER, O, W * 0.8),
          circle(44, 72, 2.2, "#c98a6b"), circle(52, 76, 2.2, "#c98a6b"), circle(60, 72, 2.2, "#c98a6b"),
          shine(32, 43, 2.5))


def I07(d):  # Moustache
    m = ("M48 44C56 36 66 36 72 44C78 52 86 54 90 46C92 60 78 68 66 62C58 58 52 54 48 52"
         "C44 54 38 58 30 62C18 68 4 60 6 46C10 54 18 52 24 44C30 36 40 36 48 44Z")
    d.add(path(m, d.lin(["#a0705a", "#6e4736"]), O, W), path("M30 44Q36 40 42 44", None, "#c49a84", 3.5, 0.9))


def I08(d):  # Hair
    hair = d.lin([HAIR_LIGHT, HAIR])
    d.add(path("M16 50C14 22 36 12 48 12C62 12 82 22 80 50C80 66 86 78 90 86L6 86C10 78 16 66 16 50Z", hair, O, W))
    d.add(face(d, 48, 50, 24))
    d.add(path(bangs_d(48, 50, 24), hair, O, W), shine(36, 26), path("M26 36Q30 24 42 20", None, WHITE, 3, 0.6))


def I09(d):  # Front hair
    d.add(path("M18 50C16 26 34 14 48 14C62 14 80 26 78 50L80 78L16 78Z", "#f1e2d8", "#c4aa9c", W))
    d.add(face(d, 48, 54, 26, blush=False))
    d.add(path(bangs_d(48, 54, 27), d.lin([HAIR_LIGHT, HAIR]), O, W), shine(35, 34), path("M28 44Q34 32 48 30", None, WHITE, 3, 0.6))


def I10(d):  # Back hair: seen from behind, long hair with a ribbon
    hair = d.lin([HAIR_LIGHT, HAIR, "#b07558"])
    d.add(path("M18 44C18 20 34 10 48 10C62 10 78 20 78 44C78 62 82 80 72 90L24 90C14 80 18 62 18 44Z", hair, O, W),
          path("M48 12L48 40M36 20Q34 50 30 86M60 20Q62 50 66 86", None, "#a56a50", 2.5, 0.7),
          path("M48 50L36 42L36 58Z", PINK, O, W * 0.8), path("M48 50L60 42L60 58Z", PINK, O, W * 0.8),
          circle(48, 50, 4.5, PINK_DEEP, O, W * 0.8), path("M30 34Q32 22 42 16", None, WHITE, 3.5, 0.55))


def shirt_d(cx=48, top=18, bottom=84):
    """A short-sleeved shirt: neckline dip, shoulders, sleeves and a straight body."""
    p = [(cx - 14, top), (cx - 30, top + 6), (cx - 42, top + 26), (cx - 30, top + 34), (cx - 26, top + 30),
         (cx - 26, bottom), (cx + 26, bottom), (cx + 26, top + 30), (cx + 30, top + 34), (cx + 42, top + 26),
         (cx + 30, top + 6), (cx + 14, top)]
    return "M" + pts(p[:1]) + "L" + pts(p[1:]) + "Q%s %s %s %sZ" % (f(cx), f(top + 14), f(cx - 14), f(top))


def I11(d):  # Tops (main): blouse with a round collar
    d.add(path(shirt_d(), d.lin(["#ffd0e3", "#ff9fc6"]), O, W),
          path("M34 18Q30 32 46 32L48 28L50 32Q66 32 62 18Q48 30 34 18Z", WHITE, O, W),
          circle(48, 44, 2.8, O), circle(48, 56, 2.8, O), circle(48, 68, 2.8, O),
          path("M24 30L34 24", None, WHITE, 3, 0.7))


def I12(d):  # Top: T-shirt with a heart
    d.add(path(shirt_d(), d.lin(["#c8f5e6", "#7fdcbd"]), O, W),
          path("M36 19Q48 30 60 19", None, O, W),
          path(heart_d(48, 52, 10), "#ff9ec4", O, W * 0.8), path("M24 30L34 24", None, WHITE, 3, 0.7))


def I13(d):  # Outer: open jacket over a shirt
    d.add(path("M36 20L60 20L62 86L34 86Z", WHITE, O, W),
          path("M36 16L14 24L8 84L30 86L36 60L40 86L48 86L44 40Z", d.lin(["#d9c4fa", "#a989e0"]), O, W),
          path("M60 16L82 24L88 84L66 86L60 60L56 86L48 86L52 40Z", d.lin(["#d9c4fa", "#a989e0"]), O, W),
          path("M36 16L44 40L38 44L30 22Z", "#c3a8ee", O, W * 0.8), path("M60 16L52 40L58 44L66 22Z", "#c3a8ee", O, W * 0.8),
          circle(54, 54, 2.8, O), circle(54, 68, 2.8, O), path("M16 34L20 28", None, WHITE, 3, 0.7))


def I14(d):  # One-piece: dress with a waist ribbon
    d.add(path("M36 12L42 14Q48 20 54 14L60 12L64 40L84 84Q48 94 12 84L32 40Z", d.lin(["#ffd0e3", "#ff8ebc"]), O, W),
          path("M30 84L36 62M48 88L48 62M66 84L60 62", None, "#e66a9e", 2.5, 0.8),
          rect(30, 38, 36, 8, 4, WHITE, O, W * 0.8),
          path("M48 42L40 36L40 48ZM48 42L56 36L56 48Z", "#ff6fa6", O, W * 0.7),
          path("M38 20L36 32", None, WHITE, 3, 0.7))


def skirt_d(top=30, bottom=82, cx=48, wt=22, wb=38):
    return "M%s %sL%s %sL%s %sQ%s %s %s %sZ" % (f(cx - wt), f(top), f(cx + wt), f(top), f(cx + wb), f(bottom),
                                               f(cx), f(bottom + 8), f(cx - wb), f(bottom))


def pants_d(x=26, top=18, w=44, h=70):
    return "M%s %sL%s %sL%s %sL%s %sL%s %sL%s %sL%s %sZ" % (f(x), f(top), f(x + w), f(top), f(x + w + 4), f(top + h), f(x + w / 2 + 4), f(top + h),
                                                         f(x + w / 2), f(top + 22), f(x + w / 2 - 4), f(top + h), f(x - 4), f(top + h))


def I15(d):  # Bottoms (main): trousers behind a skirt
    d.add(path(pants_d(14, 12, 36, 64), d.lin(["#bfe0fb", "#7fb8ec"]), O, W),
          rect(12, 10, 40, 8, 3, "#6aa2da", O, W * 0.8))
    d.add(path(skirt_d(42, 84, 62, 18, 30), d.lin(["#ffd0e3", "#ff9fc6"]), O, W),
          path("M50 84L56 50M62 88L62 50M74 84L68 50", None, "#e66a9e", 2.5, 0.8),
          rect(42, 38, 40, 8, 4, "#ff86b6", O, W * 0.8))


def I16(d):  # Skirt: pleated, with a waistband
    d.add(path(skirt_d(28, 80), d.lin(["#e4d2fc", "#b495ea"]), O, W),
          path("M24 78L32 34M40 84L42 34M56 84L54 34M72 78L64 34", None, "#8d6cca", 2.5, 0.8),
          rect(24, 20, 48, 12, 5, "#9b7bd8", O, W), rect(44, 22, 8, 8, 2, BUTTER, O, 2))


def I17(d):  # Pants
    d.add(path(pants_d(26, 18, 44, 68), d.lin(["#bfe0fb", "#78b2ea"]), O, W),
          rect(24, 14, 48, 9, 3, "#5f98d4", O, W), path("M32 30Q36 36 42 32", None, O, 2.5),
          path("M58 30Q62 36 66 30", None, O, 2.5), path("M30 44L28 76", None, WHITE, 3, 0.6))


def I18(d):  # Head accessories (main): a head with a little crown
    d.add(path("M16 56C14 34 32 24 48 24C64 24 82 34 80 56L80 80L16 80Z", HAIR, O, W))
    d.add(face(d, 48, 60, 24))
    d.add(path(bangs_d(48, 60, 25), d.lin([HAIR_LIGHT, HAIR]), O, W),
          path("M30 30L28 10L40 20L48 6L56 20L68 10L66 30Z", d.lin([BUTTER, GOLD]), O, W),
          circle(48, 22, 3.5, PINK, O, 2), shine(34, 22, 2.4))


def I19(d):  # Hat: wide brim with a ribbon and a flower
    d.add(ellipse(48, 62, 42, 16, d.lin(["#ffe7b8", "#f4c987"]), O, W),
          path("M24 60C22 30 34 20 48 20C62 20 74 30 72 60Q48 70 24 60Z", d.lin(["#fff0cc", "#f6d091"]), O, W),
          path("M24 52Q48 62 72 52L72 60Q48 70 24 60Z", PINK, O, W * 0.8),
          circle(66, 52, 7, "#ff7fb0", O, W * 0.8), circle(66, 52, 2.5, BUTTER),
          path("M34 34Q38 26 46 24", None, WHITE, 3.5, 0.7))


def I20(d):  # Animal ears: cat-ear headband
    d.add(path("M14 80A34 38 0 0 1 82 80", None, O, W * 3.2), path("M14 80A34 38 0 0 1 82 80", None, PINK, W * 1.8),
          path("M18 58L16 14L46 38Z", d.lin(["#fff", "#ffd0e3"]), O, W), path("M78 58L80 14L50 38Z", d.lin(["#fff", "#ffd0e3"]), O, W),
          path("M22 46L21 26L36 38Z", "#ff9ec4"), path("M74 46L75 26L60 38Z", "#ff9ec4"))


def I21(d):  # Horn: a spiral unicorn horn with a star
    d.add(path("M30 86L48 8L66 86Q48 94 30 86Z", d.lin([(0, "#ffe6f4"), (0.5, "#e2d0ff"), (1, "#bfe9ff")], 0, 0, 1, 1), O, W),
          path("M36 74Q50 70 62 76M39 60Q50 56 59 62M42 46Q50 42 56 48M45 32Q50 28 53 34", None, O, 2.8),
          path(twinkle_d(76, 22, 10), WHITE, "#c9a7f0", 2), path("M38 80L44 50", None, WHITE, 3, 0.7))


def I22(d):  # Hair decoration: a flower hair clip
    d.add(rect(12, 62, 72, 12, 6, d.lin(["#e8e3ee", "#bdb4c6"]), O, W), path("M20 66L76 66", None, WHITE, 2.5, 0.7))
    for i in range(5):
        a = math.radians(-90 + i * 72)
        d.add(circle(48 + 15 * math.cos(a), 44 + 15 * math.sin(a), 12, d.lin(["#ffd6e7", "#ff9ec4"]), O, W))
    d.add(circle(48, 44, 9, BUTTER, O, W), shine(44, 40, 2.5))


def I23(d):  # Head ring: a wreath of flowers
    d.add(ellipse(48, 52, 38, 20, None, O, 11), ellipse(48, 52, 38, 20, None, "#8fd78f", 6))
    for i, col in enumerate((PINK, BUTTER, LILAC, PINK, "#ffffff", LILAC, BUTTER)):
        a = math.radians(200 + i * 50)
        x, y = 48 + 38 * math.cos(a), 52 + 20 * math.sin(a)
        d.add(circle(x, y, 8, col, O, W * 0.8), circle(x, y, 2.5, GOLD))
    d.add(path("M20 40Q14 48 22 60", None, WHITE, 2.5, 0.6))


def I24(d):  # Accessories (main): a cut gem
    d.add(path("M22 34L36 16L60 16L74 34L48 84Z", d.lin(["#e9dcff", "#b08de8", "#8d6cd8"]), O, W),
          path("M22 34L74 34M36 16L42 34L48 84M60 16L54 34L48 84M42 34L48 16L54 34", None, O, 2.5),
          path("M30 34L40 20", None, WHITE, 3.5, 0.8), path(twinkle_d(80, 18, 10), WHITE, LILAC, 2))


def I25(d):  # Necklace with a heart pendant
    d.add(path("M14 16Q48 104 82 16", None, O, 3))
    for i in range(11):
        t = i / 10.0
        x = (1 - t) ** 2 * 14 + 2 * (1 - t) * t * 48 + t * t * 82
        y = (1 - t) ** 2 * 16 + 2 * (1 - t) * t * 104 + t * t * 16
        if 0.4 < t < 0.6:
            continue
        d.add(circle(x, y, 4.5, WHITE, O, 2.2))
    d.add(path("M48 58L48 64", None, O, 3), path(heart_d(48, 74, 12), d.lin([PINK, PINK_DEEP]), O, W), shine(43, 70, 2.5))


def I26(d):  # Bracelet (spare accessory icon)
    d.add(ellipse(48, 54, 34, 20, None, O, 12), ellipse(48, 54, 34, 20, None, d.lin([BUTTER, GOLD], user=False), 7))
    for i in range(8):
        a = math.radians(i * 45)
        x, y = 48 + 34 * math.cos(a), 54 + 20 * math.sin(a)
        if math.sin(a) < -0.2:
            continue
        d.add(circle(x, y, 6, [PINK, MINT, LILAC, SKY][i % 4], O, 2.2))
    d.add(path(twinkle_d(78, 22, 9), WHITE, GOLD, 2))


def I27(d):  # Ring (spare accessory icon)
    d.add(circle(48, 60, 24, None, O, 12), circle(48, 60, 24, None, d.lin([BUTTER, GOLD_DEEP]), 7),
          path("M34 30L40 22L56 22L62 30L48 44Z", d.lin(["#e6fbff", SKY, BLUE]), O, W),
          path("M34 30L62 30M40 22L44 30L48 44M56 22L52 30L48 44", None, O, 2),
          path("M30 52A20 20 0 0 1 38 42", None, WHITE, 3, 0.8))


def I28(d):  # Earrings: two drops on hooks
    for cx in (30, 66):
        d.add(path("M%s 12Q%s 4 %s 14L%s 36" % (f(cx - 6), f(cx + 4), f(cx + 4), f(cx)), None, O, 3),
              circle(cx, 38, 4, GOLD, O, 2),
              path("M%s 44Q%s 58 %s 70A10 10 0 0 1 %s 70Q%s 58 %s 44Z" % (f(cx), f(cx + 12), f(cx + 10), f(cx - 10), f(cx - 12), f(cx)),
                   d.lin(["#ffe1ef", PINK if cx < 48 else LILAC]), O, W),
              circle(cx - 3, 62, 2.5, WHITE, opacity=0.9))


def I29(d):  # Glove with a frilled cuff
    g = ("M30 84L30 50L22 40Q16 32 24 30Q30 30 34 38L34 22Q34 16 40 16Q46 16 46 22L46 14Q46 8 52 8Q58 8 58 14L58 20Q58 14 64 14Q70 14 70 20"
         "L70 30Q70 26 75 26Q80 26 80 32L78 60Q76 74 68 84Z")
    d.add(path(g, d.lin([WHITE, "#e9dcff"]), O, W),
          path("M26 84Q32 92 38 84Q44 92 50 84Q56 92 62 84Q68 92 74 84L74 78L26 78Z", PINK, O, W * 0.8),
          path("M46 22L46 44M58 20L58 44", None, O, 2.2, 0.6))


def I30(d):  # Glasses: two round lenses
    d.add(path("M40 50Q48 42 56 50", None, O, W),
          path("M10 44L4 40M86 44L92 40", None, O, W),
          circle(26, 52, 16, "#e3f3ff", O, W * 1.4), circle(70, 52, 16, "#e3f3ff", O, W * 1.4),
          path("M18 48Q20 42 26 40M62 48Q64 42 70 40", None, WHITE, 3.5, 0.95))


def I31(d):  # Mask: a masquerade mask with a feather
    m = "M8 46Q10 30 26 32Q40 34 48 42Q56 34 70 32Q86 30 88 46Q88 66 70 66Q56 66 48 56Q40 66 26 66Q8 66 8 46Z"
    d.add(path("M78 34Q84 10 94 6Q92 22 82 36", d.lin([PINK_LIGHT, PINK]), O, W * 0.8),
          path(m, d.lin(["#d7c2fa", "#9b7bd8"]), O, W),
          ellipse(28, 49, 10, 7, "#3e2a55"), ellipse(68, 49, 10, 7, "#3e2a55"),
          circle(12, 42, 0.1, O), path("M16 42Q20 36 28 36", None, WHITE, 3, 0.7),
          circle(48, 52, 3.5, BUTTER, O, 1.8))


def I32(d):  # Ear objects: fluffy ear muffs
    d.add(path("M20 54A28 36 0 0 1 76 54", None, O, W * 3), path("M20 54A28 36 0 0 1 76 54", None, "#b9a4e6", W * 1.6))
    for cx in (20, 76):
        d.add(circle(cx, 60, 17, d.rad([WHITE, "#ffe0ee", "#ffc2dc"], 0.4, 0.4, 0.6), O, W),
              circle(cx - 5, 54, 3, WHITE))


def I33(d):  # Footwear (main): a high boot
    d.add(path("M30 10L58 10L58 58Q84 60 88 74L88 84L26 84Q24 60 30 10Z", d.lin(["#e0c7fa", "#a583e0"]), O, W),
          rect(26, 78, 62, 8, 3, "#7c5cb8", O, W * 0.8),
          path("M28 20L60 20", None, O, 2.5), rect(28, 10, 32, 10, 3, "#f2e8ff", O, W * 0.8),
          path("M36 28L34 64", None, WHITE, 3, 0.6), circle(70, 66, 3, BUTTER, O, 1.8))


def I34(d):  # Sock: a striped knee sock
    s = "M34 8L62 8L60 54Q84 56 84 72Q84 86 68 86L40 86Q28 86 30 70Z"
    clip = d.clip('<path d="%s"/>' % s)
    stripes = [rect(20, y, 70, 7, 0, "#ff9ec4") for y in (16, 32, 48)]
    d.add(path(s, WHITE), group(stripes, extra=clip), path(s, None, O, W),
          rect(32, 6, 32, 10, 3, "#c9a7f0", O, W * 0.8), path("M70 72Q76 76 74 82", None, O, 2.2, 0.6))


def I35(d):  # Shoe: a strapped flat with a bow
    d.add(path("M8 64Q8 46 26 46Q40 46 52 56Q70 56 84 62Q92 68 88 76L12 76Q8 72 8 64Z", d.lin(["#ffc4dd", "#ff86b6"]), O, W),
          path("M8 72L88 72L86 80Q48 84 10 80Z", "#d35b8e", O, W * 0.8),
          path("M24 48Q40 36 52 56", None, O, W), path("M30 52L46 46", None, PINK_DEEP, 5),
          path("M62 58L54 52L54 64ZM62 58L70 52L70 64Z", WHITE, O, 2.2), path("M16 58Q18 52 24 50", None, WHITE, 3, 0.8))


def I36(d):  # Body accessories (main): a big bow with tails
    d.add(path("M48 48L34 86L44 84L50 92L56 58Z", d.lin([PINK, PINK_DEEP]), O, W),
          path("M48 48L62 86L52 84L46 92L40 58Z", d.lin([PINK, PINK_DEEP]), O, W),
          path("M48 46Q30 18 12 26Q4 46 14 60Q30 66 48 46Z", d.lin(["#ffd0e3", PINK]), O, W),
          path("M48 46Q66 18 84 26Q92 46 82 60Q66 66 48 46Z", d.lin(["#ffd0e3", PINK]), O, W),
          rect(40, 36, 16, 20, 7, "#ff86b6", O, W), path("M18 34Q22 28 30 28", None, WHITE, 3, 0.8))


def I37(d):  # Bag: a handbag with a heart clasp
    d.add(path("M30 36Q30 10 48 10Q66 10 66 36", None, O, W * 2.6), path("M30 36Q30 10 48 10Q66 10 66 36", None, "#c9a7f0", W * 1.2),
          path("M14 38L82 38L76 84Q48 90 20 84Z", d.lin(["#e8dafd", "#b595ea"]), O, W),
          path("M14 38L82 38L80 52Q48 60 16 52Z", "#a584e0", O, W * 0.8),
          path(heart_d(48, 54, 8), BUTTER, O, W * 0.7), path("M22 62L24 78", None, WHITE, 3, 0.6))


def I38(d):  # Other: a heart balloon
    d.add(path("M48 62Q44 74 50 80Q56 86 48 94", None, O, 2.5),
          path(heart_d(48, 34, 28), d.rad(["#ffd6e7", "#ff9ec4", "#f06a9e"], 0.35, 0.3, 0.8), O, W),
          path("M44 62L52 62L48 56Z", PINK_DEEP, O, 2), path("M30 24Q32 16 40 14", None, WHITE, 4, 0.85))


def I39(d):  # Tail: a striped cat tail curling up
    t = "M28 82C10 60 36 50 54 40C72 30 74 12 56 12"
    d.add(path(t, None, O, 24), path(t, None, d.lin(["#ffd9b0", "#f2b47a"], 20, 88, 60, 12, user=True), 17),
          path("M56 12C62 12 68 16 68 22", None, WHITE, 10), path("M22 72Q20 60 30 54", None, WHITE, 3, 0.6))


def I40(d):  # Wings: a pair of feathered wings
    for sx in (-1, 1):
        x = lambda v: 48 + sx * v
        w = "M%s 52C%s 30 %s 10 %s 8C%s 24 %s 44 %s 60Q%s 70 %s 66Q%s 76 %s 70Q%s 76 %s 62Z" % (
            f(x(4)), f(x(14)), f(x(30)), f(x(44)), f(x(48)), f(x(46)), f(x(38)), f(x(34)), f(x(28)), f(x(22)), f(x(16)), f(x(8)), f(x(4)))
        d.add(path(w, d.lin([WHITE, "#e8dcff"]), O, W),
              path("M%s 30Q%s 38 %s 50M%s 44Q%s 52 %s 60" % (f(x(38)), f(x(28)), f(x(14)), f(x(40)), f(x(30)), f(x(20))), None, "#b9a4e6", 2.5))
    d.add(circle(48, 54, 5, BUTTER, O, 2))


def I41(d):  # Cloak: a cape with a collar and clasp
    d.add(path("M30 22Q48 30 66 22L86 84Q48 94 10 84Z", d.lin(["#9d86e6", "#5c4aa8"]), O, W),
          path("M36 84L44 40M60 84L54 40", None, "#4a3a8a", 2.5, 0.8),
          path("M26 16Q48 30 70 16L74 26Q48 42 22 26Z", "#c9a7f0", O, W),
          circle(48, 32, 5.5, BUTTER, O, 2.2),
          path(star_d(66, 60, 5, 2.3), BUTTER), path(star_d(30, 70, 4, 1.9), BUTTER), path(star_d(52, 74, 3.5, 1.6), WHITE))


def I42(d):  # Hand objects: a star wand
    d.add(path("M18 86L52 44", None, O, W * 3), path("M18 86L52 44", None, d.lin(["#ffd6e7", "#ff9ec4"], 18, 86, 52, 44, user=True), W * 1.6),
          path(star_d(60, 34, 26, 12), d.lin([BUTTER, GOLD]), O, W),
          path(star_d(60, 34, 10, 5), WHITE, opacity=0.6),
          path(twinkle_d(22, 26, 9), WHITE, LILAC, 2), path(twinkle_d(86, 70, 7), WHITE, PINK, 2))


def I43(d):  # Marks: heart, star and a note sticker
    d.add(path(heart_d(30, 36, 18), d.lin([PINK_LIGHT, PINK]), O, W),
          path(star_d(66, 62, 22, 10), d.lin([BUTTER, GOLD]), O, W),
          path("M24 84L24 62L40 58L40 80", None, O, W), circle(20, 84, 6, LILAC_DEEP, O, 2), circle(36, 80, 6, LILAC_DEEP, O, 2),
          path(twinkle_d(74, 20, 8), WHITE, LILAC, 2))


def I44(d):  # Pose: a little figure dancing
    d.add(path("M48 46L40 64L28 84M48 46L58 64L72 80", None, O, 11), path("M48 46L40 64L28 84M48 46L58 64L72 80", None, "#9fc6f3", 6),
          path("M48 30L30 16M48 30L70 38L86 28", None, O, 11), path("M48 30L30 16M48 30L70 38L86 28", None, "#ffb3d1", 6),
          path("M48 28L48 50", None, O, 15), path("M48 28L48 50", None, "#ff9ec4", 10),
          circle(46, 16, 11, SKIN, O, W), path(twinkle_d(16, 40, 8), WHITE, LILAC, 2))


def I45(d):  # Text box: a speech bubble
    d.add(path("M16 18L80 18Q88 18 88 26L88 58Q88 66 80 66L42 66L26 84L28 66L16 66Q8 66 8 58L8 26Q8 18 16 18Z", d.lin([WHITE, "#f4ecfb"]), O, W),
          path("M22 34L74 34M22 46L64 46", None, LILAC_DEEP, 5), path("M22 56L46 56", None, PINK, 5))


def I46(d):  # Background picture: a framed landscape
    clip = d.clip(rect(14, 18, 68, 60, 6))
    d.add(rect(8, 12, 80, 72, 10, "#fff3e2", O, W),
          group([rect(14, 18, 68, 60, 0, d.lin(["#bfe3ff", "#fde3ef"])),
                 circle(64, 34, 8, BUTTER),
                 ellipse(30, 80, 34, 22, "#9be0b3"), ellipse(72, 84, 34, 26, "#7dcf9d"),
                 ellipse(34, 34, 10, 5, WHITE)], extra=clip),
          rect(14, 18, 68, 60, 6, None, O, 2.5))


def I47(d):  # Objects: a potted plant
    d.add(path("M48 56Q30 48 26 26Q44 28 48 56Z", d.lin(["#bff0b8", "#6fcf7a"]), O, W),
          path("M48 56Q66 46 72 20Q52 24 48 56Z", d.lin(["#bff0b8", "#6fcf7a"]), O, W),
          path("M48 58Q46 30 52 12Q60 30 48 58Z", d.lin(["#c9f5bf", "#7fd68a"]), O, W),
          path("M26 56L70 56L64 88L32 88Z", d.lin(["#ffc7aa", "#f29b7c"]), O, W),
          rect(22, 52, 52, 10, 4, "#ff9f86", O, W), path("M32 66L36 82", None, WHITE, 3, 0.6))


def I48(d):  # Letters: an alphabet block
    d.add(rect(12, 12, 72, 72, 14, d.lin(["#fff4d8", BUTTER]), O, W),
          rect(18, 18, 60, 60, 10, None, WHITE, 2.5, 0.7),
          path("M30 72L48 24L66 72M36 56L60 56", None, "#e0609a", 8),
          path("M30 72L48 24L66 72M36 56L60 56", None, "#ff9ec4", 4))


def I49(d):  # Pets: a puppy face
    d.add(path("M20 24Q8 26 10 52Q12 62 22 58Q26 40 30 30Z", "#c99a78", O, W),
          path("M76 24Q88 26 86 52Q84 62 74 58Q70 40 66 30Z", "#c99a78", O, W),
          ellipse(48, 54, 30, 28, d.lin(["#fff3e4", "#f7dcc0"]), O, W),
          ellipse(60, 42, 10, 9, "#e7c09c"),
          circle(37, 50, 4, O), circle(59, 50, 4, O), circle(38, 48.5, 1.4, WHITE), circle(60, 48.5, 1.4, WHITE),
          ellipse(48, 62, 7, 5, O), path("M48 66Q48 72 42 72M48 66Q48 72 54 72", None, O, 2.5),
          path("M46 74Q48 82 52 74", "#ff8fae", O, 2))


def I50(d):  # Expressions: a winking smile
    d.add(circle(48, 48, 36, d.rad(["#fff6c8", BUTTER, "#f7c85a"], 0.4, 0.35, 0.7), O, W),
          ellipse(34, 42, 4.5, 6.5, O), circle(35, 40, 1.6, WHITE),
          path("M56 42Q62 36 68 42", None, O, W),
          path("M30 58Q48 76 66 58", None, O, W), path("M36 62Q48 72 60 62Q54 70 48 70Q42 70 36 62Z", "#ff8fae"),
          ellipse(26, 56, 6, 3.5, "#ffa3bd", opacity=0.8), ellipse(70, 56, 6, 3.5, "#ffa3bd", opacity=0.8),
          path("M28 28Q34 20 44 18", None, WHITE, 4, 0.8))


def I51(d):  # Characters (studio): a bust
    d.add(path("M14 92Q14 62 48 60Q82 62 82 92Z", d.lin(["#ffd0e3", "#ff9fc6"]), O, W),
          path("M38 62L48 72L58 62", None, O, W))
    d.add(path("M22 40C20 18 34 8 48 8C62 8 76 18 74 40L76 58L20 58Z", HAIR, O, W))
    d.add(face(d, 48, 38, 20))
    d.add(path(bangs_d(48, 38, 21), d.lin([HAIR_LIGHT, HAIR]), O, W), shine(38, 20, 2.5))


def I52(d):  # Backgrounds (studio): a framed street with a little house
    clip = d.clip(rect(14, 18, 68, 60, 6))
    d.add(rect(8, 12, 80, 72, 10, "#f1e8ff", O, W),
          group([rect(14, 18, 68, 60, 0, d.lin(["#ffe0ee", "#fff6ec"])),
                 rect(14, 66, 68, 14, 0, "#bfe8c8")], extra=clip),
          path("M30 70L30 46L48 32L66 46L66 70Z", "#fff8ee", O, 2.5),
          path("M26 48L48 28L70 48", None, "#f06a9e", 5),
          rect(43, 54, 10, 16, 2, "#c9a7f0", O, 2), rect(34, 48, 7, 7, 1, SKY, O, 1.8), rect(56, 48, 7, 7, 1, SKY, O, 1.8),
          rect(14, 18, 68, 60, 6, None, O, 2.5))


ICONS = [I01, I02, I03, I04, I05, I06, I07, I08, I09, I10, I11, I12, I13, I14, I15, I16, I17, I18, I19, I20,
         I21, I22, I23, I24, I25, I26, I27, I28, I29, I30, I31, I32, I33, I34, I35, I36, I37, I38, I39, I40,
         I41, I42, I43, I44, I45, I46, I47, I48, I49, I50, I51, I52]


def build(out):
    for n, draw in enumerate(ICONS, start=1):
        name = "tabicon_%02d" % n
        d = Doc(96, 96, name)
        draw(d)
        # Whole 96 x 96 boxes, so every icon keeps the same size and centre in its tab.
        out(name, d, {"trim": False})
