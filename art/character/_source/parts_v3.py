# The wardrobe's second season: more parts of every kind. Earlier drawings that were replaced by
# newer looks come back here as parts of their own; new designs follow below.
import math
from common import *
from geo import *
import parts_face as PF
import parts_clothes as C
import parts_acc as A


def register(reg):
    # eyes, mouths and face decorations
    reg('eye_004', PF.eyes, 6)          # sleepy half-lidded eyes
    reg('eye_005', PF.eyes, 4)          # small calm eyes
    reg('eye_006', PF.eye_lashes)       # doll eyes with long lashes
    reg('eye_007', PF.eye_dots)         # little dot eyes
    reg('mouth_003', PF.mouth, 1)       # cat mouth
    reg('deco_005', PF.deco, 'Scar', 'deco_scar')
    reg('deco_006', PF.deco, 'Tattoo', 'deco_tattoo')
    reg('deco_007', PF.deco, 'Wrinkle', 'deco_wrinkle')
    # hair
    reg('hair_front_004', PF.hair_front, 0)   # rounded bangs
    reg('hair_front_005', PF.hair_front, 2)   # blunt fringe with long side locks
    # clothes
    reg('top_004', C.top_hoodie)
    reg('top_005', C.top_knitvest)
    reg('outer_003', C.outer_generic, -452, 27, 'lapel', False)        # blazer
    reg('outer_004', C.outer_generic, -330, 28, 'shirt', False, True)  # trench coat
    reg('onepiece_003', C.onepiece, 'pinafore')
    reg('onepiece_004', C.onepiece, 'party')
    reg('skirt_003', C.skirt, 'aline')
    reg('skirt_004', C.skirt, 'long')
    reg('pants_003', C.pants, 'baggy')
    # accessories
    reg('hat_003', A.hat, 'cap')
    reg('acce_hair_deco_003', A.hair_deco, 'stars')
    reg('acce_hair_deco_004', A.hair_deco, 'bigbow')
    reg('acce_glasses_003', A.glasses, 'sun')
    reg('acce_mask_003', A.mask, 'cloth')
    reg('acce_head_ring_003', A.head_ring, 'band')
    reg('neck_003', A.neck, 'choker')
    reg('acce_earring_003', A.earring, 'drop')
    reg('acce_earring_004', A.earring, 'hoop')
    reg('glove_003', A.glove, 'short')
    reg('sock_003', A.sock, 'thigh')
    reg('shoe_004', A.shoe, 'boot')
    reg('shoe_005', A.shoe, 'pump')
    reg('shoe_006', A.shoe, 'rain')
    reg('shoe_007', A.shoe, 'slipper')
    reg('acce_bag_003', A.bag, 'shoulder')
    reg('acce_bag_004', A.bag, 'bunny')
    reg('acce_etc_003', A.etc, 'badge')
    reg('cloak_003', A.cloak, 'hood')
    reg('cloak_004', A.cloak, 'royal')
    reg('hand_object_003', A.hand_object, 'lollipop')
    register_new(reg)
    register_accessories(reg)
    register_sets(reg)
    register_more(reg)


# ---------------------------------------------------------------- new designs
HAIR = '#e4e4e4'
HAIR_BACK = '#d9d9d9'
STRAND = '#bdbdbd'
TALL = A.TALL


def strand(p, d, w=3, colour=STRAND):
    p.masked_detail(path(d, 'none', colour, w), 2, path(d, 'none', 'MASK', w))


def crown(side_y=-800):
    """The hair's round top from the left temple over the head to the right temple."""
    return [(-122, side_y), (-116, -872), (-80, -926), (0, -944), (80, -926), (116, -872), (122, side_y)]


def hair_front_new(R, kind):
    p = Part()
    if kind == 'curtain':      # centre-parted curtain bangs
        pts = [(-114, -736, 's')] + crown() + [(114, -736, 's'), (100, -744, 's'), (98, -790), (84, -838), (48, -872), (0, -896, 's'),
                                               (-48, -872), (-84, -838), (-98, -790), (-100, -744, 's')]
        p.shape(smooth(pts), 1, fill=HAIR, stroke='#7a7a7a')
        strand(p, 'M 0 -940 L 0 -898')
        for s in (1, -1):
            strand(p, f'M {s*20} -930 C {s*50} -900 {s*80} -870 {s*100} -790')
            strand(p, f'M {s*106} -830 C {s*108} -800 {s*106} -770 {s*108} -744')
    elif kind == 'spiky':      # short spiky crop
        pts = [(-114, -790, 's'), (-126, -830), (-130, -880, 's'), (-104, -892), (-112, -930, 's'), (-70, -930), (-60, -972, 's'), (-24, -948),
               (4, -984, 's'), (30, -950), (70, -972, 's'), (78, -930), (118, -934, 's'), (108, -896), (132, -870, 's'), (124, -830), (114, -790, 's'),
               (100, -800, 's'), (96, -840), (80, -826, 's'), (62, -858), (40, -830, 's'), (20, -862), (-4, -834, 's'), (-24, -866), (-48, -836, 's'),
               (-66, -864), (-88, -836, 's'), (-98, -846), (-100, -800, 's')]
        p.shape(smooth(pts), 1, fill=HAIR, stroke='#7a7a7a')
        for x0, x1 in ((-40, -30), (10, 16), (56, 60)):
            strand(p, f'M {x0} -930 L {x1} -880')
    elif kind == 'quiff':      # swept back from the forehead with a little quiff
        pts = [(-112, -770, 's'), (-122, -820), (-118, -880), (-90, -930), (-30, -958), (30, -976), (80, -964), (114, -920), (124, -860), (122, -820),
               (112, -770, 's'), (100, -780, 's'), (98, -840), (80, -876), (40, -894), (0, -896), (-40, -890), (-80, -872), (-98, -840), (-100, -780, 's')]
        p.shape(smooth(pts), 1, fill=HAIR, stroke='#7a7a7a')
        for k in range(4):
            x = -60 + k * 36
            strand(p, f'M {x} -898 C {x+8} -916 {x+20} -934 {x+34} -944')
    elif kind == 'sweep':      # long side-swept fringe falling over one side
        pts = [(-114, -760, 's')] + crown() + [(118, -700, 's'), (100, -716, 's'), (92, -770), (72, -806), (40, -830), (0, -850), (-40, -866), (-76, -868),
                                               (-96, -846), (-100, -760, 's')]
        p.shape(smooth(pts), 1, fill=HAIR, stroke='#7a7a7a')
        for k in range(4):
            x = -70 + k * 40
            strand(p, f'M {x} -926 C {x+14} -900 {x+30} -876 {x+44} -852')
    else:                      # wavy fringe with curls at the sides
        pts = [(-104, -722, 's'), (-124, -730), (-116, -760), (-128, -790)] + crown()[1:-1] + [(128, -790), (116, -760), (124, -730), (104, -722, 's'),
               (96, -760), (100, -800), (88, -830, 's'), (70, -842), (52, -828, 's'), (34, -846), (14, -832, 's'), (-6, -848), (-26, -832, 's'), (-44, -848),
               (-62, -832, 's'), (-80, -846), (-94, -826, 's'), (-100, -790), (-96, -760)]
        p.shape(smooth(pts), 1, fill=HAIR, stroke='#7a7a7a')
        for s in (1, -1):
            strand(p, f'M {s*112} -800 C {s*100} -780 {s*120} -760 {s*108} -740')
            strand(p, f'M {s*40} -930 C {s*60} -900 {s*50} -870 {s*62} -846')
    PF.shine(p, 'M -70 -904 C -40 -918 40 -918 70 -904 C 62 -896 50 -898 44 -892 C 30 -902 -30 -902 -44 -892 C -50 -898 -62 -896 -70 -904 Z')
    p.save('default', 'hair_front', R, TALL if kind in ('spiky', 'quiff') else VB)
    return [p]


def cap_back():
    return [(0, -946), (84, -926), (122, -860), (128, -790), (110, -740, 's'), (-110, -740, 's'), (-128, -790), (-122, -860), (-84, -926)]


def hair_back_new(R, kind):
    p = Part()
    vb = VB
    if kind == 'ponytail':     # high ponytail with a scrunchie
        vb = TALL
        p.shape(smooth(cap_back()), 1, fill=HAIR_BACK)
        tail = [(30, -960), (100, -1016), (176, -990), (212, -900), (222, -780), (208, -660), (166, -560, 's'), (168, -660), (150, -780), (130, -870), (90, -936)]
        p.shape(smooth(tail), 1, fill=HAIR_BACK)
        strand(p, 'M 120 -996 C 184 -950 196 -820 184 -640', 4, G_DEEP)
        strand(p, 'M 100 -980 C 150 -930 166 -840 164 -700', 4, G_DEEP)
        p.shape(A.ell(70, -966, 26, 18), 2, fill=G_SHADE, sw=3)
    elif kind == 'braid':      # one long braid over the side
        p.shape(smooth(cap_back()), 1, fill=HAIR_BACK)
        for k in range(7):
            t = k / 6
            x, y = -116 - 40 * t, -780 + 250 * t
            p.shape(A.ell(x, y, 26 - 6 * t, 24), 1, fill=HAIR_BACK, sw=3)
            strand(p, f'M {fmt(x-14)} {fmt(y-8)} C {fmt(x-4)} {fmt(y+4)} {fmt(x+6)} {fmt(y+6)} {fmt(x+16)} {fmt(y)}', 3, G_DEEP)
        p.shape(A.ell(-156, -516, 14, 10), 2, fill=G_SHADE, sw=3)
        p.shape(smooth([(-160, -508), (-176, -460), (-156, -474), (-140, -458), (-150, -506)]), 1, fill=HAIR_BACK, sw=3)
    elif kind == 'wavy':       # long loose waves
        pts = [(0, -946), (86, -926), (126, -862), (140, -780), (128, -720), (150, -660), (136, -600), (156, -540), (130, -490, 's'), (90, -506), (40, -500),
               (0, -510), (-40, -500), (-90, -506), (-130, -490, 's'), (-156, -540), (-136, -600), (-150, -660), (-128, -720), (-140, -780), (-126, -862), (-86, -926)]
        p.shape(smooth(pts), 1, fill=HAIR_BACK)
        for s in (1, -1):
            strand(p, f'M {s*100} -760 C {s*120} -700 {s*100} -660 {s*120} -600 C {s*130} -560 {s*110} -530 {s*114} -510', 4, G_DEEP)
    elif kind == 'bun':        # neat bun on top
        vb = TALL
        p.shape(A.circ(0, -970, 52), 1, fill=HAIR_BACK)
        strand(p, 'M -30 -990 C -10 -1010 20 -1004 34 -980', 4, G_DEEP)
        p.shape(smooth(cap_back()), 1, fill=HAIR_BACK)
        p.shape(smooth([(-40, -944, 's'), (40, -944, 's'), (36, -926, 's'), (-36, -926, 's')]), 2, fill=G_SHADE, sw=3)
    elif kind == 'buns':       # two round buns
        vb = TALL
        for s in (1, -1):
            p.shape(A.circ(s * 96, -930, 42), 1, fill=HAIR_BACK)
            strand(p, f'M {s*72} -946 C {s*90} -966 {s*116} -960 {s*126} -938', 4, G_DEEP)
        p.shape(smooth(cap_back()), 1, fill=HAIR_BACK)
    elif kind == 'pixie':      # short and shaggy: layered tufts flick out at the nape and below the ears
        right = [(84, -926), (124, -862), (138, -800), (158, -770, 's'), (134, -764), (152, -732, 's'), (126, -734), (138, -700, 's'),
                 (108, -718), (96, -694, 's'), (70, -728)]
        pts = [(0, -946)] + right + [(0, -740)] + [(-x, y, *rest) for x, y, *rest in reversed(right)]
        p.shape(smooth(pts), 1, fill=HAIR_BACK)
        for sgn in (1, -1):
            strand(p, f'M {sgn*112} -830 C {sgn*124} -800 {sgn*134} -784 {sgn*150} -772', 4, G_DEEP)
            strand(p, f'M {sgn*104} -790 C {sgn*116} -760 {sgn*122} -742 {sgn*134} -706', 4, G_DEEP)
    else:                      # very long princess hair with curled ends
        pts = [(0, -946), (88, -926), (130, -862), (142, -760), (150, -600), (160, -440), (176, -380), (150, -350, 's'), (120, -380), (90, -390),
               (40, -400), (0, -406), (-40, -400), (-90, -390), (-120, -380), (-150, -350, 's'), (-176, -380), (-160, -440), (-150, -600), (-142, -760),
               (-130, -862), (-88, -926)]
        p.shape(smooth(pts), 1, fill=HAIR_BACK)
        for s in (1, -1):
            strand(p, f'M {s*110} -740 C {s*118} -640 {s*126} -520 {s*140} -420', 4, G_DEEP)
            strand(p, f'M {s*150} -400 C {s*170} -390 {s*166} -366 {s*150} -362', 4, G_DEEP)
            strand(p, f'M {s*70} -720 C {s*76} -620 {s*80} -520 {s*84} -420', 4, G_DEEP)
    p.save('default', 'hair_back', R, vb)
    return [p]


# ---------------- tops
def top_new(R, kind):
    b = Part()
    arms = {'l': Part(), 'r': Part()}
    if kind == 'tank':         # sleeveless tank top
        half = [(0, -664), (-22, -668), (-34, -700, 's'), (-46, -700, 's'), (-50, -668), (-64, -626), (-62, -560), (-62, -500), (-66, -468, 's'), (0, -464)]
        b.shape(sym(half), 1)
        b.shape(sym([(0, -484), (-64, -484, 's'), (-66, -468, 's'), (0, -464)]), 2, fill=G_LIGHT, sw=3)
        b.shape(A.star(0, -620, 16, 7), 5, fill=G_LIGHT, sw=2)
    elif kind == 'turtleneck':  # ribbed turtleneck with long sleeves
        half = C.torso_half(hem=-470, flare=6, neck='high')
        b.shape(sym(half), 1)
        b.shape(sym([(0, -730), (-24, -730, 's'), (-26, -700, 's'), (0, -696)]), 4, fill=G_SHADE, sw=3)
        for x in range(-50, 60, 20):
            b.detail(path(f'M {x} -660 L {x} -490', 'none', G_SHADE, 3))
        b.shape(sym(C.hem_strip(-470, 6, 14)), 4, fill=G_SHADE, sw=3)
        for s in 'lr':
            C.arm_sleeve(arms[s], s, 0.98, r1=16, cuff=4)
    else:                      # off-shoulder top with a ruffle
        half = [(0, -676), (-40, -680, 's'), (-78, -672), (-80, -650), (-70, -610), (-62, -540), (-62, -500), (-66, -468, 's'), (0, -464)]
        b.shape(sym(half), 1)
        # A flounce in two tiers across the shoulders, each with a scalloped edge and soft folds.
        def tier(top, bottom, w, n):
            pts = [(-w, top, 's'), (w, top, 's')]
            for k in range(n):
                x0 = w - k * 2 * w / n
                step = 2 * w / n
                pts += [(x0, bottom - 14, 's'), (x0 - step * 0.2, bottom - 4), (x0 - step * 0.5, bottom), (x0 - step * 0.8, bottom - 4)]
            return pts + [(-w, bottom - 14, 's')]
        b.shape(smooth(tier(-676, -618, 94, 7)), 2, fill=G_LIGHT, sw=3)
        b.shape(smooth(tier(-694, -650, 86, 6)), 2, fill=G_LIGHT, sw=3)
        for x in (-60, -30, 0, 30, 60):
            b.detail(path(f'M {x} -688 C {x*1.04} -676 {x*1.08} -664 {x*1.1} -654', 'none', G_SHADE, 3))
        b.shape(A.bow(0, -690, 14, 8), 5, sw=2)
        for s in 'lr':
            d = limb(along(ARM0, ARM1, 0.12), 24, along(ARM0, ARM1, 0.3), 22, cap0=False, cap1=False)
            arms[s].shape(d if s == 'l' else mirror_path(d), 2, fill=G_LIGHT, sw=3)
    C.save_top(R, 'top', b, {s: a for s, a in arms.items() if a.layers})
    return [b] + [a for a in arms.values() if a.layers]


# ---------------- one-pieces
def onepiece_new(R, kind):
    body, skirt = Part(), Part()
    arms = {'l': Part(), 'r': Part()}
    if kind == 'smock':        # long-sleeved smock dress with a round collar
        body.shape(sym(C.torso_half(hem=-480, flare=4, neck='round')), 1)
        collar = [(0, -686), (-18, -688), (-32, -700, 's'), (-44, -690), (-40, -668), (-16, -664), (0, -676)]
        body.shape(smooth(collar), 2, fill=G_LIGHT, sw=3)
        body.shape(smooth(mirror_points(collar)), 2, fill=G_LIGHT, sw=3)
        for y in range(-640, -560, 20):
            body.detail(path(f'M -40 {y} C -20 {y+6} 20 {y+6} 40 {y}', 'none', G_SHADE, 3))
        skirt.shape(C.skirt_shape(-488, -330, 64, 112, wave=4), 1)
        C.skirt_folds(skirt, -488, -330, 64, 112, n=5)
        for s in 'lr':
            C.arm_sleeve(arms[s], s, 0.98, r0=26, r1=18, cuff=2)
    elif kind == 'mermaid':    # fitted evening gown flaring at the feet
        bod = [(0, -664), (-24, -676, 's'), (-58, -672), (-66, -640), (-58, -560), (-60, -482, 's'), (0, -478)]
        body.shape(sym(bod), 1)
        for s in (1, -1):
            body.detail(path(f'M {s*24} -676 L {s*30} -712', 'none', G_LINE, 4))
        pts = [(-64, -490, 's'), (64, -490, 's'), (74, -400), (68, -220), (78, -130), (150, -40, 's'), (80, -30), (0, -40), (-80, -30), (-150, -40, 's'),
               (-78, -130), (-68, -220), (-74, -400)]
        skirt.shape(smooth(pts), 1)
        skirt.shape(smooth([(-78, -130, 's'), (78, -130, 's'), (150, -40, 's'), (0, -40), (-150, -40, 's')]), 2, fill=G_LIGHT, sw=3)
        skirt.detail(path('M 20 -460 C 26 -360 20 -260 30 -130', 'none', G_SHADE, 4))
        for x, y in ((-30, -420), (30, -330), (-20, -250), (26, -200)):
            skirt.masked_detail(path(A.star(x, y, 7, 3), G_LIGHT), 3, path(A.star(x, y, 7, 3), 'MASK'))
    else:                      # sporty tennis dress
        bod = [(0, -668), (-20, -672), (-32, -702, 's'), (-46, -702, 's'), (-56, -664), (-66, -620), (-60, -540), (-62, -480, 's'), (0, -478)]
        body.shape(sym(bod), 1)
        body.shape(sym([(0, -668), (-20, -672), (-32, -702, 's'), (-26, -702, 's'), (-14, -680), (0, -676)]), 2, fill=G_LIGHT, sw=2)
        body.shape(sym([(0, -500), (-62, -500, 's'), (-62, -484, 's'), (0, -480)]), 2, fill=G_LIGHT, sw=3)
        skirt.shape(C.skirt_shape(-488, -380, 64, 100, wave=0), 1)
        for k in range(1, 8):
            skirt.detail(path(f'M {fmt(-64 + 128 * k / 8)} -484 L {fmt(-100 + 200 * k / 8)} -384', 'none', G_SHADE, 3))
        skirt.shape(smooth([(-96, -404, 's'), (96, -404, 's'), (100, -384, 's'), (-100, -384, 's')]), 2, fill=G_LIGHT, sw=3)
    body.save('default', 'body_onepiece', R)
    skirt.save('default', 'onepiece_skirt', R + '_skirt')
    out = [body, skirt]
    for s in 'lr':
        if arms[s].layers:
            arms[s].save('default', f'arm_{s}_onepiece', f'{R}_arm_{s}')
            out.append(arms[s])
    return out


# ---------------- skirts
def skirt_new(R, kind):
    p = Part()
    band = sym([(0, -496), (-66, -496, 's'), (-66, -478, 's'), (0, -476)])
    if kind == 'tutu':         # a ballet tutu: stiff layers of tulle standing out flat from the hips
        for k, (y, w) in enumerate(((-428, 196), (-440, 180), (-452, 162))):
            pts = [(-64, -492, 's'), (64, -492, 's'), (w * 0.7, y - 28), (w, y - 6, 's')]
            for j in range(1, 16):
                x = w - 2 * w * j / 16
                pts.append((x, y + (14 if j % 2 else 0) + 10 * (1 - (x / w) ** 2), 's'))
            pts += [(-w, y - 6, 's'), (-w * 0.7, y - 28)]
            p.shape(smooth(pts), 1 if k != 1 else 2, fill=G_LIGHT if k == 1 else G_BASE, sw=3)
        for x in (-120, -60, 0, 60, 120):
            p.detail(path(f'M {x * 0.45} -480 L {x} -440', 'none', G_SHADE, 2.5))
        p.shape(sym([(0, -500), (-62, -500, 's'), (-64, -472, 's'), (0, -468)]), 1)
        p.shape(band, 5)
    elif kind == 'denim':      # mini skirt with pockets and buttons
        p.shape(C.skirt_shape(-492, -390, 64, 86, wave=0), 1)
        p.shape(band, 4, fill=G_SHADE)
        p.detail(path('M 0 -478 L 0 -392', 'none', G_LINE, 3))
        for s in (1, -1):
            p.detail(path(f'M {s*60} -474 C {s*50} -456 {s*34} -452 {s*22} -456', 'none', G_LINE, 3))
        for y in (-464, -440, -416):
            p.shape(A.circ(-8, y, 4), 5, fill=G_LIGHT, sw=2)
        p.detail(path('M -84 -396 L 84 -396', 'none', G_SHADE, 3))
    elif kind == 'mermaid':    # long skirt flaring at the ankles
        pts = [(-66, -492, 's'), (66, -492, 's'), (76, -400), (68, -220), (80, -140), (140, -60, 's'), (0, -66), (-140, -60, 's'), (-80, -140), (-68, -220), (-76, -400)]
        p.shape(smooth(pts), 1)
        p.shape(smooth([(-80, -140, 's'), (80, -140, 's'), (140, -60, 's'), (0, -66), (-140, -60, 's')]), 2, fill=G_LIGHT, sw=3)
        p.shape(band, 4, fill=G_SHADE)
        p.detail(path('M 20 -470 C 24 -360 20 -250 30 -150', 'none', G_SHADE, 4))
    else:                      # wrap skirt with a side bow
        p.shape(C.skirt_shape(-492, -350, 64, 104, wave=3), 1)
        p.shape(smooth([(10, -478, 's'), (66, -478, 's'), (104, -350, 's'), (60, -348), (40, -420)]), 1, fill=G_LIGHT)
        p.shape(band, 1)
        p.shape(A.bow(48, -486, 24, 14), 5, sw=3)
        p.shape(smooth([(44, -480), (34, -430, 's'), (46, -440), (52, -480)]), 5, sw=2)
    p.save('default', 'skirt', R)
    return [p]


# ---------------- trousers
def pants_new(R, kind):
    body = Part()
    legs = {'l': Part(), 'r': Part()}
    top = -492
    body.shape(sym([(0, top), (-66, top, 's'), (-68, -440), (-62, -418, 's'), (0, -398, 's')]), 1)
    shapes = {'leggings': (-46, 0, 3), 'capri': (-170, 4, 7), 'flares': (-40, 40, 7), 'cargo': (-60, 6, 11), 'bloomers': (-370, 16, 14), 'pyjama': (-44, 8, 10)}
    bottom, flare, grow = shapes[kind]
    if kind == 'bloomers':
        body.shape(sym([(0, top), (-66, top, 's'), (-66, top + 14, 's'), (0, top + 14)]), 2, fill=G_LIGHT)
    else:
        body.shape(sym([(0, top), (-66, top, 's'), (-66, top + 14, 's'), (0, top + 14)]), 4, fill=G_SHADE)
    if kind in ('capri', 'cargo', 'flares', 'pyjama'):
        body.detail(path('M 0 -478 L 0 -410', 'none', G_LINE, 3))
    if kind == 'pyjama':
        body.shape(A.bow(0, -486, 14, 8), 5, sw=2)
    for s in 'lr':
        m = (lambda d: d) if s == 'l' else mirror_path
        d = leg_piece(-452, bottom, grow=grow, flare=flare, hem_curve=3 if kind != 'bloomers' else 10)
        legs[s].shape(m(d), 1)
        if kind == 'capri':
            legs[s].shape(m(leg_piece(bottom - 16, bottom, grow=grow + 1, flare=0, steps=1)), 2, fill=G_LIGHT, sw=3)
            legs[s].shape(m(A.circ(60, bottom - 8, 4)), 5, fill=G_LIGHT, sw=2)
        elif kind == 'cargo':
            # The pockets sit on the outer thigh, inside the leg's outline.
            legs[s].shape(m(smooth([(32, -320, 's'), (64, -320, 's'), (62, -252, 's'), (34, -252, 's')])), 4, fill=G_SHADE, sw=3)
            legs[s].shape(m(smooth([(30, -326, 's'), (66, -326, 's'), (65, -308, 's'), (31, -308, 's')])), 4, fill=G_SHADE, sw=3)
            legs[s].shape(m(A.circ(48, -316, 3)), 5, fill=G_LIGHT, sw=1.5)
            legs[s].shape(m(leg_piece(bottom - 24, bottom, grow=grow - 2, flare=0, steps=1)), 2, fill=G_SHADE, sw=3)
        elif kind == 'bloomers':
            legs[s].shape(m(leg_piece(bottom - 14, bottom, grow=grow - 4, flare=0, steps=1)), 2, fill=G_LIGHT, sw=3)
        elif kind == 'pyjama':
            for y in range(-430, -60, 44):
                st = leg_piece(y, y + 14, grow=grow, flare=flare * ((y + 452) / 400) ** 2, steps=1, hem_curve=0)
                legs[s].masked_detail(path(m(st), G_SHADE), 4, path(m(st), 'MASK'))
            legs[s].shape(m(leg_piece(bottom - 20, bottom, grow=grow + 1, flare=flare, steps=1)), 2, fill=G_LIGHT, sw=3)
        elif kind == 'flares':
            legs[s].detail(path(m('M 44 -300 C 50 -200 60 -120 74 -50'), 'none', G_SHADE, 4))
        elif kind == 'leggings':
            legs[s].detail(path(m('M 50 -420 C 56 -300 50 -200 48 -60'), 'none', G_SHADE, 3))
    body.save('default', 'body_pants', R)
    for s in 'lr':
        legs[s].save('default', f'leg_{s}_pants', f'{R}_leg_{s}')
    return [legs['l'], legs['r'], body]


# ---------------- brows, mouths, moustaches
BROWS3 = {
    'thin': 'M 22 -838 C 34 -845 52 -846 66 -840 C 66 -837 64 -836 62 -837 C 50 -841 34 -840 24 -835 C 21 -834 20 -836 22 -838 Z',
    'bushy': 'M 16 -834 C 24 -852 56 -858 72 -842 C 76 -836 72 -828 64 -830 C 52 -836 34 -836 24 -826 C 16 -822 12 -828 16 -834 Z',
    'dots': 'M 30 -842 C 30 -852 48 -852 48 -842 C 48 -832 30 -832 30 -842 Z',
    'sharp': 'M 20 -830 L 60 -850 L 72 -846 L 64 -840 L 24 -824 C 19 -823 17 -828 20 -830 Z',
    'wavy': 'M 20 -836 C 28 -846 36 -846 44 -840 C 52 -834 60 -846 68 -844 C 70 -840 68 -837 66 -838 C 60 -840 54 -830 44 -834 C 36 -838 28 -838 24 -832 C 20 -830 18 -834 20 -836 Z',
}


def brows3(R, kind):
    p = Part()
    for d in (BROWS3[kind], mirror_path(BROWS3[kind])):
        p.shape(d, 1, fill='#cfcfcf', stroke='#8a8a8a', sw=2, extra=' transform="translate(0 10)"')
    p.save('default', 'brow', R)
    return [p]


def mouth3(R, kind):
    p = Part()
    if kind == 'tongue':
        p.detail(path('M -14 -740 C -7 -731 7 -731 14 -740', 'none', '#8a4f4f', 3.5))
        p.detail(path('M -2 -735 C -2 -722 12 -722 12 -735 Z', '#f07a8a', '#8a4f4f', 2.5))
    elif kind == 'lips':
        p.detail(path('M -16 -738 C -10 -746 -4 -744 0 -740 C 4 -744 10 -746 16 -738 C 10 -726 -10 -726 -16 -738 Z', '#d9405a', '#9a2a40', 2.5))
        p.detail(path('M -14 -738 C -6 -736 6 -736 14 -738', 'none', '#9a2a40', 2))
        p.detail('<ellipse cx="-6" cy="-732" rx="4" ry="1.6" fill="#ffffff" opacity="0.6"/>')
    elif kind == 'smirk':
        p.detail(path('M -12 -736 C -4 -734 6 -736 14 -744', 'none', '#8a4f4f', 3.5))
        p.detail(path('M 14 -744 L 16 -740', 'none', '#8a4f4f', 3))
    else:                      # smile with a little fang
        p.detail(path('M -16 -741 C -8 -728 8 -728 16 -741 Z', '#b84a5a', '#8a4f4f', 3))
        p.detail(path('M 4 -740 L 10 -740 L 7 -733 Z', '#ffffff'))
    p.save('default', 'mouth', R)
    return [p]


MOUSTACHES = {
    'handlebar': 'M 0 -748 C 10 -756 26 -756 34 -748 C 40 -744 46 -748 48 -758 C 54 -750 50 -736 38 -736 C 26 -736 12 -742 0 -740 Z',
    'pencil': 'M 2 -748 C 12 -752 28 -752 36 -746 C 36 -744 34 -743 32 -744 C 24 -747 12 -746 2 -744 Z',
    # full and droopy at the sides, but lifted in the middle so the mouth shows beneath it
    'walrus': 'M 0 -758 C 14 -767 36 -765 45 -751 C 49 -742 46 -731 39 -734 C 35 -727 28 -730 28 -736 C 21 -731 14 -734 14 -740 C 9 -742 4 -744 0 -745 Z',
}


def mustache3(R, kind):
    p = Part()
    for d in (MOUSTACHES[kind], mirror_path(MOUSTACHES[kind])):
        p.shape(d, 1, fill='#d2d2d2', stroke='#8a8a8a', sw=2)
    p.save('default', 'mustache', R)
    return [p]


def register_new(reg):
    for i, k in enumerate(['curtain', 'spiky', 'quiff', 'sweep', 'wavy']):
        reg('hair_front_%03d' % (6 + i), hair_front_new, k)
    for i, k in enumerate(['ponytail', 'braid', 'wavy', 'bun', 'buns', 'pixie', 'princess']):
        reg('hair_back_%03d' % (4 + i), hair_back_new, k)
    for i, k in enumerate(['tank', 'turtleneck', 'offshoulder']):
        reg('top_%03d' % (6 + i), top_new, k)
    for i, k in enumerate(['smock', 'mermaid', 'tennis']):
        reg('onepiece_%03d' % (5 + i), onepiece_new, k)
    for i, k in enumerate(['tutu', 'denim', 'mermaid', 'wrap']):
        reg('skirt_%03d' % (5 + i), skirt_new, k)
    for i, k in enumerate(['leggings', 'capri', 'flares', 'cargo', 'bloomers', 'pyjama']):
        reg('pants_%03d' % (4 + i), pants_new, k)
    for i, k in enumerate(['thin', 'bushy', 'dots', 'sharp', 'wavy']):
        reg('brow_%03d' % (3 + i), brows3, k)
    for i, k in enumerate(['tongue', 'lips', 'smirk', 'fang']):
        reg('mouth_%03d' % (4 + i), mouth3, k)
    for i, k in enumerate(['handlebar', 'pencil', 'walrus']):
        reg('mustache_%03d' % (3 + i), mustache3, k)


# ---------------- accessories, second season
def animal_ears_new(R, kind):
    def d(p):
        for s in (1, -1):
            if kind == 'bear':
                p.shape(A.circ(s * 84, -920, 30), 1)
                p.shape(A.circ(s * 84, -918, 16), 2, fill=G_LIGHT, sw=2)
            else:              # floppy puppy ears hanging at the sides
                pts = [(s * 70, -930, 's'), (s * 120, -920), (s * 150, -860), (s * 146, -790), (s * 126, -770), (s * 112, -800), (s * 104, -880)]
                p.shape(smooth(pts), 1)
                p.shape(smooth([(s * 112, -880), (s * 132, -860), (s * 136, -810), (s * 124, -796), (s * 116, -820)]), 2, fill=G_SHADE, sw=2)
    return A.single(R, 'animal_ears', d, TALL)


def horn_new(R, kind):
    def d(p):
        for s in (1, -1):
            if kind == 'ram':      # curled ram horns at the sides
                pts = [(s * 70, -900, 's'), (s * 120, -936), (s * 160, -900), (s * 156, -840), (s * 120, -830), (s * 112, -860), (s * 136, -870),
                       (s * 134, -896), (s * 110, -906), (s * 84, -880, 's')]
                p.shape(smooth(pts), 1)
                for t in (0.3, 0.5, 0.7):
                    p.detail(path(f'M {fmt(s*(90+60*t))} {fmt(-926+20*t)} L {fmt(s*(96+50*t))} {fmt(-900+10*t)}', 'none', G_SHADE, 3))
            elif kind == 'dragon':  # swept-back dragon horns
                p.shape(smooth([(s * 40, -916, 's'), (s * 70, -980), (s * 120, -1040, 's'), (s * 96, -976), (s * 76, -910, 's')]), 1)
                p.shape(smooth([(s * 96, -900, 's'), (s * 130, -950, 's'), (s * 118, -900, 's')]), 5, fill=G_SHADE, sw=3)
            else:                  # little deer antlers
                main = f'M {s*44} -916 C {s*50} -960 {s*70} -1000 {s*96} -1030'
                p.masked_detail(path(main, 'none', G_LINE, 16), 1, path(main, 'none', 'MASK', 16))
                p.masked_detail(path(main, 'none', G_BASE, 10), 1, path(main, 'none', 'MASK', 10))
                for bx, by, ex, ey in ((56, -966, 30, -1000), (70, -996, 110, -1000), (82, -1014, 74, -1050)):
                    b = f'M {s*bx} {by} L {s*ex} {ey}'
                    p.masked_detail(path(b, 'none', G_LINE, 12), 1, path(b, 'none', 'MASK', 12))
                    p.masked_detail(path(b, 'none', G_BASE, 6), 1, path(b, 'none', 'MASK', 6))
    return A.single(R, 'horn', d, TALL)


def glasses_new(R, kind):
    def d(p):
        for s in (1, -1):
            cx = s * 42
            if kind == 'square':
                lens = smooth([(cx - 30, -812, 's'), (cx + 30, -812, 's'), (cx + 30, -770, 's'), (cx - 30, -770, 's')])
            else:
                lens = A.star(cx, -790, 34, 16)
            p.masked_detail(path(lens, '#ffffff', None, 0, ' fill-opacity="0.2"'), None, path(lens, 'MASK', None, 0, ' fill-opacity="0.2"'))
            p.masked_detail(path(lens, 'none', '#7a7a7a', 6), 1, path(lens, 'none', 'MASK', 6))
            arm = f'M {s*72} -800 L {s*100} -806'
            p.masked_detail(path(arm, 'none', '#7a7a7a', 5), 1, path(arm, 'none', 'MASK', 5))
        bridge = 'M -12 -798 C -6 -804 6 -804 12 -798'
        p.masked_detail(path(bridge, 'none', '#7a7a7a', 5), 1, path(bridge, 'none', 'MASK', 5))
    return A.single(R, 'acce_glasses', d)


def mask_new(R, kind):
    def d(p):
        if kind == 'cat':          # cat-eye mask with upswept corners
            m = smooth([(0, -804), (-40, -822), (-84, -830, 's'), (-96, -792), (-70, -766), (-30, -770), (0, -786), (30, -770), (70, -766), (96, -792), (84, -830, 's'), (40, -822)])
            p.shape(m, 1)
            for s in (1, -1):
                p.masked_detail(path(A.ell(s * 42, -794, 16, 10), '#2a2a2a'), None, path(A.ell(s * 42, -794, 16, 10), 'MASK'))
                p.shape(A.circ(s * 80, -800, 5), 5, fill=G_LIGHT, sw=2)
        else:                      # hero's eye mask with tails
            m = smooth([(0, -800), (-50, -814), (-96, -808, 's'), (-92, -776), (-50, -770), (0, -784), (50, -770), (92, -776), (96, -808, 's'), (50, -814)])
            p.shape(m, 1)
            for s in (1, -1):
                p.masked_detail(path(A.ell(s * 42, -792, 15, 8), '#2a2a2a'), None, path(A.ell(s * 42, -792, 15, 8), 'MASK'))
            p.shape(smooth([(-94, -804, 's'), (-140, -790), (-150, -760, 's'), (-128, -776), (-94, -782, 's')]), 1, sw=3)
            p.shape(smooth([(-94, -798, 's'), (-130, -756), (-124, -730, 's'), (-112, -756), (-92, -786, 's')]), 1, sw=3)
    return A.single(R, 'acce_mask', d)


def neck_tie(R):
    def d(p):
        p.shape(smooth([(-22, -716, 's'), (22, -716, 's'), (40, -700, 's'), (0, -688), (-40, -700, 's')]), 2, fill=G_LIGHT, sw=3)
        p.shape(smooth([(-10, -700, 's'), (10, -700, 's'), (8, -684, 's'), (-8, -684, 's')]), 1, sw=3)
        p.shape(smooth([(-8, -684, 's'), (8, -684, 's'), (16, -580, 's'), (0, -562, 's'), (-16, -580, 's')]), 1)
        for y in (-660, -630, -600):
            p.masked_detail(path(f'M -10 {y+8} L 12 {y-6}', 'none', G_SHADE, 4), 3, path(f'M -10 {y+8} L 12 {y-6}', 'none', 'MASK', 4))
    return A.single(R, 'neck', d)


def earring_cherry(R):
    def d(p):
        for s in (1, -1):
            stem = f'M {s*110} -764 C {s*116} -750 {s*104} -740 {s*102} -730 M {s*110} -764 C {s*112} -748 {s*122} -740 {s*124} -732'
            p.masked_detail(path(stem, 'none', G_LINE, 3), 4, path(stem, 'none', 'MASK', 3))
            for x in (102, 124):
                p.shape(A.circ(s * x, -724, 8), 1, sw=2)
                p.detail(f'<circle cx="{s*x - 3}" cy="-727" r="2" fill="#ffffff"/>')
    return A.single(R, 'acce_earring', d)


def glove_new(R, kind):
    out = []
    for s in 'lr':
        p = Part()
        m = (lambda d: d) if s == 'l' else mirror_path
        if kind == 'frill':        # frilled wrist cuffs over bare-looking hands
            c = along(ARM0, ARM1, 0.92)
            pts = []
            for k in range(12):
                a = k * math.pi / 6
                r = 24 if k % 2 == 0 else 19
                pts.append((c[0] + r * math.cos(a), c[1] + r * 0.6 * math.sin(a)))
            p.shape(m(smooth(pts)), 1, fill=G_LIGHT, sw=3)
            p.shape(m(A.bow(c[0], c[1] - 2, 10, 6)), 5, sw=1.5)
        else:                      # striped knitted gloves
            p.shape(m(limb(along(ARM0, ARM1, 0.9), 17, along(ARM0, ARM1, 1.02), 17, cap0=False, cap1=False)), 2, fill=G_LIGHT, sw=3)
            p.shape(m(A.HAND_L), 1)
            for y in (-440, -420):
                st = f'M 92 {y} L 136 {y}'
                p.masked_detail(f'<clipPath id="gs{s}{-y}"><path d="{m(A.HAND_L)}"/></clipPath>' + path(m(st), 'none', G_SHADE, 6, f' clip-path="url(#gs{s}{-y})"'),
                                4, f'<clipPath id="gm{s}{-y}"><path d="{m(A.HAND_L)}"/></clipPath>' + path(m(st), 'none', 'MASK', 6, f' clip-path="url(#gm{s}{-y})"'))
        p.save('default', f'arm_{s}_glove', f'{R}_{s}')
        out.append(p)
    return out


def ear_object_new(R, kind):
    def d(p):
        if kind == 'flower':       # a big flower tucked behind the ear
            A.flower(p, 118, -820, 22, 1, 5)
            p.shape(smooth([(132, -800), (156, -790), (140, -780)]), 4, fill=G_SHADE, sw=2)
        elif kind == 'feather':
            q = smooth([(116, -800, 's'), (130, -860), (150, -920), (166, -960, 's'), (162, -900), (146, -840), (124, -796, 's')])
            p.shape(q, 1, fill=G_LIGHT)
            p.detail(path('M 118 -798 C 136 -860 150 -910 164 -956', 'none', G_LINE, 3))
            for t in (0.3, 0.5, 0.7):
                x, y = 118 + 46 * t, -798 - 158 * t
                p.masked_detail(path(f'M {fmt(x)} {fmt(y)} L {fmt(x+16)} {fmt(y+6)}', 'none', G_SHADE, 3), 5, path(f'M {fmt(x)} {fmt(y)} L {fmt(x+16)} {fmt(y+6)}', 'none', 'MASK', 3))
        else:                      # a pencil resting on the ear
            body_ = smooth([(86, -850, 's'), (150, -800, 's'), (144, -790, 's'), (80, -840, 's')])
            p.shape(body_, 1, sw=3)
            p.shape(smooth([(150, -800, 's'), (170, -782, 's'), (144, -790, 's')]), 2, fill=G_LIGHT, sw=3)
            p.shape(smooth([(86, -850, 's'), (76, -858, 's'), (70, -848, 's'), (80, -840, 's')]), 5, fill=G_LIGHT, sw=3)
    return A.single(R, 'acce_ear_object', d, TALL)


def sock_frill(R):
    out = []
    for s in 'lr':
        p = Part()
        m = (lambda d: d) if s == 'l' else mirror_path
        p.shape(m(leg_piece(-90, -38, grow=3, flare=0, steps=2, hem_curve=0)), 1)
        p.shape(m('M 12 -60 L 50 -60 C 59 -40 65 -22 63 -8 C 61 5 44 7 32 6 C 17 5 8 0 8 -12 C 8 -26 9 -44 12 -60 Z'), 1)
        i, o = leg_x(-92)
        pts = [(i - 8, -96, 's'), (o + 8, -96, 's')] + [(o + 10 - (o - i + 20) * k / 6, -78 if k % 2 == 0 else -84) for k in range(7)]
        p.shape(m(smooth(pts)), 2, fill=G_LIGHT, sw=3)
        p.save('default', f'leg_{s}_sock', f'{R}_{s}')
        out.append(p)
    return out


def etc_new(R, kind):
    def d(p):
        if kind == 'suspenders':
            for s in (1, -1):
                strap = f'M {s*40} -694 C {s*42} -640 {s*40} -560 {s*38} -490'
                p.masked_detail(path(strap, 'none', G_LINE, 14), 1, path(strap, 'none', 'MASK', 14))
                p.masked_detail(path(strap, 'none', G_BASE, 8), 1, path(strap, 'none', 'MASK', 8))
                p.shape(A.circ(s * 38, -500, 6), 5, fill=G_LIGHT, sw=2)
        else:                      # a sash with a rosette at the hip
            p.shape(smooth([(50, -690, 's'), (70, -676, 's'), (-50, -470, 's'), (-70, -486, 's')]), 1)
            A.flower(p, -54, -500, 16, 5, 3)
    return A.single(R, 'acce_etc', d)


def tail_new(R, kind):
    def d(p):
        if kind == 'bunny':
            # A round puff beside the hip, below the hanging hand, in soft scallops.
            cx, cy = 104, -372
            pts = [(cx + (40 + 5 * (k % 2)) * math.cos(k * math.pi / 8), cy + (36 + 5 * (k % 2)) * math.sin(k * math.pi / 8)) for k in range(16)]
            p.shape(smooth(pts), 1, fill=G_LIGHT)
            for a in (0.6, 2.2, 3.8, 5.2):
                x, y = cx + 20 * math.cos(a), cy + 18 * math.sin(a)
                p.detail(path(f'M {fmt(x - 7)} {fmt(y)} C {fmt(x - 3)} {fmt(y - 5)} {fmt(x + 3)} {fmt(y - 5)} {fmt(x + 7)} {fmt(y)}', 'none', G_SHADE, 3))
        elif kind == 'devil':
            t = 'M 20 -440 C 120 -440 156 -480 154 -560 C 152 -620 170 -650 188 -662'
            p.masked_detail(path(t, 'none', G_LINE, 14), 1, path(t, 'none', 'MASK', 14))
            p.masked_detail(path(t, 'none', G_BASE, 8), 1, path(t, 'none', 'MASK', 8))
            p.shape(smooth([(190, -700, 's'), (212, -648, 's'), (166, -644, 's')]), 1)
        else:                      # dragon tail with spikes
            body_ = smooth([(20, -470), (120, -440), (200, -380), (250, -300, 's'), (190, -350), (110, -400), (20, -420)])
            p.shape(body_, 1)
            for k in range(4):
                x, y = 70 + k * 45, -452 + k * 22
                p.shape(smooth([(x - 14, y + 2, 's'), (x, y - 30, 's'), (x + 14, y + 6, 's')]), 2, fill=G_SHADE, sw=3)
    return A.single(R, 'tail', d)


def wing_new(R, kind):
    def d(p):
        for s in (1, -1):
            if kind == 'butterfly':
                up = [(s * 30, -640), (s * 90, -800), (s * 200, -840), (s * 240, -760), (s * 200, -660), (s * 40, -610)]
                lo = [(s * 36, -610), (s * 170, -620), (s * 210, -520), (s * 160, -450), (s * 90, -500), (s * 36, -590)]
                for w in (up, lo):
                    p.shape(smooth(w), 1)
                p.shape(A.circ(s * 170, -750, 24), 5, fill=G_LIGHT, sw=2)
                p.shape(A.circ(s * 150, -530, 16), 5, fill=G_LIGHT, sw=2)
            else:                  # dragon wings
                pts = [(s * 30, -650, 's'), (s * 140, -800, 's'), (s * 260, -820, 's'), (s * 250, -700, 's'), (s * 220, -620, 's'), (s * 180, -660),
                       (s * 150, -570, 's'), (s * 120, -620), (s * 80, -560, 's'), (s * 60, -620), (s * 34, -600, 's')]
                p.shape(smooth(pts), 1)
                p.detail(path(f'M {s*40} -640 L {s*260} -820 M {s*140} -800 L {s*180} -660 M {s*100} -720 L {s*120} -620', 'none', G_SHADE, 3))
    return A.single(R, 'wing', d)


def hand_parasol(R):
    def d(p):
        hx, hy = -116, -430
        top = hy - 560           # the canopy's rim, held above the head
        p.shape(smooth([(hx - 3, hy + 20, 's'), (hx - 3, top, 's'), (hx + 3, top, 's'), (hx + 3, hy + 20, 's')]), 2, fill=G_SHADE, sw=2)
        pts = [(hx - 130, top, 's'), (hx - 100, top - 80), (hx, top - 116), (hx + 100, top - 80), (hx + 130, top, 's')]
        pts += [(hx + 130 - k * 260 / 6, top + 10 if k % 2 else top) for k in range(1, 6)]
        p.shape(smooth(pts), 1)
        for x in (-60, 0, 60):
            p.detail(path(f'M {hx} {top-114} C {hx + x*0.6} {top-70} {hx + x} {top-30} {hx + x*1.3} {top+4}', 'none', G_SHADE, 3))
        p.shape(smooth([(hx - 130, top - 12, 's'), (hx + 130, top - 12, 's'), (hx + 130, top, 's'), (hx - 130, top, 's')]), 2, fill=G_LIGHT, sw=2)
        p.shape(A.circ(hx, top - 120, 6), 5, fill=G_LIGHT, sw=2)
        hook = f'M {hx} {hy+20} C {hx} {hy+40} {hx-20} {hy+40} {hx-20} {hy+26}'
        p.masked_detail(path(hook, 'none', G_LINE, 7), 2, path(hook, 'none', 'MASK', 7))
    return A.single(R, 'hand_object', d, TALL)


def register_accessories(reg):
    reg('animal_ears_003', animal_ears_new, 'bear'); reg('animal_ears_004', animal_ears_new, 'puppy')
    reg('horn_003', horn_new, 'ram'); reg('horn_004', horn_new, 'dragon'); reg('horn_005', horn_new, 'antlers')
    reg('acce_glasses_004', glasses_new, 'square'); reg('acce_glasses_005', glasses_new, 'star')
    reg('acce_mask_004', mask_new, 'cat'); reg('acce_mask_005', mask_new, 'hero')
    reg('neck_004', neck_tie)
    reg('acce_earring_005', earring_cherry)
    reg('glove_004', glove_new, 'frill'); reg('glove_005', glove_new, 'striped')
    reg('acce_ear_object_003', ear_object_new, 'flower'); reg('acce_ear_object_004', ear_object_new, 'feather')
    reg('acce_ear_object_005', ear_object_new, 'pencil')
    reg('sock_004', sock_frill)
    reg('acce_etc_004', etc_new, 'suspenders'); reg('acce_etc_005', etc_new, 'sash')
    reg('tail_003', tail_new, 'bunny'); reg('tail_004', tail_new, 'devil'); reg('tail_005', tail_new, 'dragon')
    reg('wing_003', wing_new, 'butterfly'); reg('wing_004', wing_new, 'dragon')
    reg('hand_object_004', hand_parasol)


# ---------------- boutique sets and more everyday parts
def onepiece_set(R, kind):
    body, skirt = Part(), Part()
    arms = {'l': Part(), 'r': Part()}
    if kind == 'cafe':         # café dress with a heart-pocket apron and puff sleeves
        body.shape(sym(C.torso_half(hem=-480, flare=2, neck='square')), 1)
        bib = [(0, -650), (-30, -650, 's'), (-32, -560), (-40, -482, 's'), (0, -480)]
        body.shape(sym(bib), 2, fill=G_LIGHT, sw=3)
        body.shape('M 0 -590 C -14 -604 -26 -590 -18 -578 L 0 -562 L 18 -578 C 26 -590 14 -604 0 -590 Z', 5, sw=2)
        skirt.shape(C.skirt_shape(-488, -340, 64, 118, wave=10), 1)
        skirt.shape(smooth([(-40, -486, 's'), (40, -486, 's'), (70, -370), (0, -360), (-70, -370)]), 2, fill=G_LIGHT, sw=3)
        for s in 'lr':
            d = limb(ARM0, 30, along(ARM0, ARM1, 0.24), 26)
            arms[s].shape(d if s == 'l' else mirror_path(d), 1)
    else:                      # winter gown with fur trim
        bod = [(0, -700), (-22, -702, 's'), (-58, -690), (-70, -650), (-58, -560), (-60, -482, 's'), (0, -478)]
        body.shape(sym(bod), 1)
        body.shape(sym([(0, -716), (-26, -716, 's'), (-60, -700), (-62, -680, 's'), (-24, -690), (0, -690)]), 3, fill=G_LIGHT, sw=3)
        skirt.shape(C.skirt_shape(-490, -80, 64, 180, wave=10), 1)
        C.skirt_folds(skirt, -490, -80, 64, 180, n=6)
        fur = [(-184, -110), (-90, -120), (0, -112), (90, -120), (184, -110), (182, -76), (90, -86), (0, -74), (-90, -86), (-182, -76)]
        skirt.shape(smooth(fur), 3, fill=G_LIGHT, sw=3)
        for x, y in ((-60, -300), (40, -220), (-20, -400), (80, -360)):
            skirt.masked_detail(path(A.star(x, y, 10, 4, n=6), G_LIGHT), 5, path(A.star(x, y, 10, 4, n=6), 'MASK'))
        for s in 'lr':
            C.arm_sleeve(arms[s], s, 0.98, r0=27, r1=19, cuff=3)
    body.save('default', 'body_onepiece', R)
    skirt.save('default', 'onepiece_skirt', R + '_skirt')
    out = [body, skirt]
    for s in 'lr':
        arms[s].save('default', f'arm_{s}_onepiece', f'{R}_arm_{s}')
        out.append(arms[s])
    return out


def hat_new(R, kind):
    def d(p):
        if kind == 'tophat':
            p.shape(smooth([(-150, -900), (-100, -920), (0, -926), (100, -920), (150, -900), (100, -880), (0, -876), (-100, -880)]), 1, fill=G_SHADE)
            p.shape(smooth([(-80, -910, 's'), (-76, -1060, 's'), (76, -1060, 's'), (80, -910, 's')]), 1)
            p.shape(smooth([(-80, -950, 's'), (80, -950, 's'), (80, -922, 's'), (-80, -922, 's')]), 2, fill=G_LIGHT, sw=3)
            A.flower(p, 52, -938, 14, 5, 3)
        elif kind == 'bucket':
            p.shape(smooth([(-150, -860, 's'), (-110, -900), (-90, -960), (0, -980), (90, -960), (110, -900), (150, -860, 's'), (0, -850)]), 1)
            p.shape(smooth([(-150, -862, 's'), (150, -862, 's'), (130, -840), (0, -832), (-130, -840)]), 2, fill=G_SHADE, sw=3)
            p.detail(path('M -100 -900 C -40 -912 40 -912 100 -900', 'none', G_SHADE, 3))
        elif kind == 'beanie':
            p.shape(smooth([(-124, -860, 's'), (-116, -930), (-60, -990), (0, -1000), (60, -990), (116, -930), (124, -860, 's')]), 1)
            p.shape(smooth([(-126, -900, 's'), (126, -900, 's'), (126, -856, 's'), (-126, -856, 's')]), 2, fill=G_SHADE, sw=3)
            for x in range(-110, 120, 20):
                p.detail(path(f'M {x} -896 L {x} -860', 'none', G_DEEP, 3))
            p.shape(A.circ(0, -1010, 26), 5, fill=G_LIGHT, sw=3)
        else:                  # fur hat with pom-poms (boutique)
            p.shape(smooth([(-122, -872, 's'), (-114, -940), (-60, -990), (0, -1000), (60, -990), (114, -940), (122, -872, 's')]), 1)
            fur = [(-134, -900), (-70, -912), (0, -906), (70, -912), (134, -900), (136, -860), (70, -870), (0, -862), (-70, -870), (-136, -860)]
            p.shape(smooth(fur), 3, fill=G_LIGHT, sw=3)
            for s in (1, -1):
                cord = f'M {s*120} -870 C {s*126} -830 {s*124} -800 {s*128} -770'
                p.masked_detail(path(cord, 'none', G_LINE, 4), 2, path(cord, 'none', 'MASK', 4))
                p.shape(A.circ(s * 128, -762, 14), 3, fill=G_LIGHT, sw=2)
    return A.single(R, 'hat', d, TALL)


def shoe_new(R, kind):
    out = []
    for s in 'lr':
        p = Part()
        m = (lambda d: d) if s == 'l' else mirror_path
        sole = 'M 4 -4 C 4 6 14 11 32 12 C 46 12 66 8 68 -2 L 68 4 C 66 14 46 18 32 18 C 14 17 4 12 4 2 Z'
        if kind == 'sandals':
            p.shape(m(sole), 1, sw=2)
            for y in (-40, -20):
                p.shape(m(f'M 8 {y} C 24 {y-6} 50 {y-6} 64 {y} L 64 {y+8} C 50 {y+2} 24 {y+2} 8 {y+8} Z'), 1, sw=2)
            p.shape(m(A.circ(36, -30, 5)), 5, fill=G_LIGHT, sw=2)
        elif kind == 'hightops':
            p.shape(m('M 10 -110 L 52 -110 C 56 -80 60 -60 64 -40 C 70 -26 70 -16 68 -8 C 66 6 46 10 32 9 C 14 8 4 2 4 -12 C 4 -40 6 -80 10 -110 Z'), 1)
            p.shape(m(sole), 2, fill=G_LIGHT, sw=3)
            p.shape(m(A.star(30, -66, 12, 5)), 5, fill=G_LIGHT, sw=2)
            p.detail(path(m('M 20 -100 L 46 -96 M 18 -88 L 48 -84'), 'none', G_LINE, 3))
        elif kind == 'platform':  # platform shoes with bows (boutique)
            p.shape(m('M 10 -40 C 30 -36 48 -38 58 -42 C 66 -26 70 -14 68 -4 C 66 4 46 6 32 5 C 14 4 4 0 4 -10 C 4 -20 6 -32 10 -40 Z'), 1)
            p.shape(m('M 4 -2 C 20 4 50 4 68 -4 L 70 18 C 50 26 20 26 2 18 Z'), 2, fill=G_LIGHT, sw=3)
            p.shape(m(A.bow(36, -40, 20, 11)), 5, sw=2)
        else:                  # fur-trimmed snow boots (boutique)
            p.shape(m('M 10 -150 L 54 -150 C 56 -110 56 -80 58 -60 C 68 -40 72 -22 70 -8 C 68 6 46 10 32 9 C 14 8 2 2 2 -12 C 2 -40 6 -110 10 -150 Z'), 1)
            pts = [(4 + 54 * k / 8 + (3 if k % 2 else 0), -166 if k % 2 else -154) for k in range(9)] + [(60, -136), (4, -136)]
            p.shape(m(smooth([(2, -160)] + pts[1:-2] + [(62, -160), (62, -134), (2, -134)])), 3, fill=G_LIGHT, sw=3)
            p.shape(m(sole), 6, fill=G_SHADE, sw=2)
        p.save('default', f'leg_{s}_shoe', f'{R}_{s}')
        out.append(p)
    return out


def outer_new(R, kind):
    b = Part()
    arms = {'l': Part(), 'r': Part()}
    if kind == 'puffer':       # quilted puffer jacket
        for sgn in (1, -1):
            pts = [(-20, -712, 's'), (-56, -700), (-84, -684), (-96, -650), (-92, -580), (-84, -500), (-86, -456, 's'), (-10, -452, 's'), (-10, -700, 's')]
            b.shape(smooth(pts if sgn == 1 else mirror_points(pts)), 1)
            for y in (-650, -600, -550, -500):
                b.detail(path(f'M {sgn*-12} {y} L {sgn*-90} {y+4}', 'none', G_SHADE, 4))
        b.shape(sym([(0, -730), (-30, -730, 's'), (-34, -700, 's'), (0, -694)]), 2, fill=G_SHADE, sw=3)
        for s in 'lr':
            d = limb(ARM0, 32, ARM1, 24, cap0=True, cap1=False)
            arms[s].shape(d if s == 'l' else mirror_path(d), 1)
            for t in (0.3, 0.6):
                e0, e1 = along(ARM0, ARM1, t), along(ARM0, ARM1, t + 0.02)
                seam = limb(e0, 30 - 8 * t, e1, 30 - 8 * t, cap0=False, cap1=False)
                arms[s].detail(path(seam if s == 'l' else mirror_path(seam), G_SHADE))
    else:                      # hooded parka with toggles (boutique)
        for sgn in (1, -1):
            pts = [(-22, -706, 's'), (-54, -696), (-80, -682), (-90, -650), (-86, -580), (-72, -500), (-80, -380, 's'), (-12, -376, 's'), (-12, -690, 's')]
            b.shape(smooth(pts if sgn == 1 else mirror_points(pts)), 1)
            for y in (-620, -560, -500):
                b.shape(smooth([(sgn * -26, y - 4, 's'), (sgn * -6, y - 4, 's'), (sgn * -6, y + 4, 's'), (sgn * -26, y + 4, 's')]), 5, fill=G_LIGHT, sw=2)
            b.shape(smooth([(sgn * -70, -470, 's'), (sgn * -34, -470, 's'), (sgn * -34, -420, 's'), (sgn * -72, -420, 's')]), 4, fill=G_SHADE, sw=3)
        b.shape('M -50 -700 C -40 -736 40 -736 50 -700 C 30 -690 -30 -690 -50 -700 Z', 2, fill=G_SHADE)
        for s in 'lr':
            C.arm_sleeve(arms[s], s, 1.0, r0=29, r1=20, cuff=2)
    b.save('default', 'body_outer', R)
    for s in 'lr':
        arms[s].save('default', f'arm_{s}_outer', f'{R}_arm_{s}')
    return [b, arms['l'], arms['r']]


def top_set(R, kind):
    b = Part()
    arms = {'l': Part(), 'r': Part()}
    if kind == 'polo':
        b.shape(sym(C.torso_half(hem=-470, flare=6, neck='v')), 1)
        collar = [(0, -640, 's'), (-24, -704, 's'), (-44, -698), (-36, -676, 's'), (-14, -664)]
        b.shape(smooth(collar), 2, fill=G_LIGHT, sw=3)
        b.shape(smooth(mirror_points(collar)), 2, fill=G_LIGHT, sw=3)
        for y in (-660, -640):
            b.shape(A.circ(0, y, 4), 5, fill=G_LIGHT, sw=2)
        for s in 'lr':
            C.arm_sleeve(arms[s], s, 0.3, cuff=2)
    else:                      # sparkly idol top with a star (boutique)
        b.shape(sym(C.torso_half(hem=-500, flare=4, neck='wide')), 1)
        b.shape(A.star(0, -600, 34, 15), 5, fill=G_LIGHT)
        for x, y in ((-40, -660), (44, -650), (-50, -540), (46, -530)):
            b.masked_detail(path(A.star(x, y, 7, 3), G_LIGHT), 3, path(A.star(x, y, 7, 3), 'MASK'))
        b.shape(sym(C.hem_strip(-500, 4, 12)), 2, fill=G_LIGHT, sw=3)
        for s in 'lr':
            d = limb(ARM0, 30, along(ARM0, ARM1, 0.22), 27)
            arms[s].shape(d if s == 'l' else mirror_path(d), 2, fill=G_LIGHT)
    C.save_top(R, 'top', b, arms)
    return [b, arms['l'], arms['r']]


def skirt_star(R):
    # A high-waisted skater skirt: a wide waistband with buttons, a smooth flared circle and a band
    # of stars along the hem.
    p = Part()
    p.shape(C.skirt_shape(-500, -350, 62, 136, wave=0), 1)
    C.skirt_folds(p, -500, -350, 62, 136, n=5)
    hem = C.skirt_shape(-372, -350, 126, 136, wave=0)
    p.shape(hem, 2, fill=G_LIGHT, sw=3)
    for k in range(7):
        x = -108 + 36 * k
        p.masked_detail(path(A.star(x, -360, 8, 3.5), G_LIGHT), 5, path(A.star(x, -360, 8, 3.5), 'MASK'))
    p.shape(sym([(0, -520), (-62, -520, 's'), (-64, -488, 's'), (0, -486)]), 4, fill=G_SHADE)
    for x in (-14, 14):
        p.shape(A.circ(x, -504, 5), 5, fill=G_LIGHT, sw=2)
    p.save('default', 'skirt', R)
    return [p]


def pants_hiking(R):
    body = Part()
    legs = {'l': Part(), 'r': Part()}
    body.shape(sym([(0, -492), (-66, -492, 's'), (-68, -440), (-62, -418, 's'), (0, -398, 's')]), 1)
    body.shape(sym([(0, -492), (-66, -492, 's'), (-66, -476, 's'), (0, -476)]), 4, fill=G_SHADE)
    body.shape(smooth([(-12, -496, 's'), (12, -496, 's'), (12, -472, 's'), (-12, -472, 's')]), 5, fill=G_LIGHT, sw=3)
    for s in 'lr':
        m = (lambda d: d) if s == 'l' else mirror_path
        legs[s].shape(m(leg_piece(-452, -300, grow=10, flare=6)), 1)
        legs[s].shape(m(smooth([(50, -420, 's'), (86, -420, 's'), (86, -360, 's'), (52, -360, 's')])), 4, fill=G_SHADE, sw=3)
        legs[s].shape(m(leg_piece(-322, -300, grow=11, flare=0, steps=1)), 2, fill=G_LIGHT, sw=3)
    body.save('default', 'body_pants', R)
    for s in 'lr':
        legs[s].save('default', f'leg_{s}_pants', f'{R}_leg_{s}')
    return [legs['l'], legs['r'], body]


def bag_new(R, kind):
    def d(p):
        if kind == 'tote':
            strap = 'M -110 -600 C -110 -660 -60 -660 -60 -600'
            p.masked_detail(path(strap, 'none', G_LINE, 10), 2, path(strap, 'none', 'MASK', 10))
            p.masked_detail(path(strap, 'none', G_SHADE, 5), 2, path(strap, 'none', 'MASK', 5))
            p.shape(smooth([(-124, -600, 's'), (-46, -600, 's'), (-40, -470, 's'), (-130, -470, 's')]), 1)
            A.flower(p, -86, -530, 18, 5, 3)
        elif kind == 'heart':
            strap = 'M 50 -690 L -70 -520'
            p.masked_detail(path(strap, 'none', G_LINE, 6), 2, path(strap, 'none', 'MASK', 6))
            p.shape('M -84 -500 C -110 -530 -124 -490 -104 -470 L -84 -446 L -64 -470 C -44 -490 -58 -530 -84 -500 Z', 1)
            p.shape(A.circ(-84, -492, 5), 5, fill=G_LIGHT, sw=2)
        else:                  # rucksack with a rolled blanket (boutique)
            for s in (1, -1):
                st = f'M {s*40} -690 C {s*50} -640 {s*56} -600 {s*58} -556'
                p.masked_detail(path(st, 'none', G_LINE, 14), 1, path(st, 'none', 'MASK', 14))
                p.masked_detail(path(st, 'none', G_BASE, 8), 1, path(st, 'none', 'MASK', 8))
            p.shape(smooth([(-110, -740, 's'), (110, -740, 's'), (116, -716, 's'), (-116, -716, 's')]), 2, fill=G_SHADE, sw=3)
            for s in (1, -1):
                p.shape(smooth([(s * 90, -700, 's'), (s * 104, -560), (s * 98, -480, 's'), (s * 80, -480, 's'), (s * 80, -700, 's')]), 1, fill=G_SHADE, sw=3)
    return A.single(R, 'acce_bag', d)


def hand_mic(R):
    def d(p):
        hx, hy = -116, -430
        p.shape(smooth([(hx - 8, hy + 30, 's'), (hx - 12, hy - 70, 's'), (hx + 12, hy - 70, 's'), (hx + 8, hy + 30, 's')]), 2, fill=G_SHADE, sw=3)
        p.shape(A.circ(hx, hy - 92, 26), 1)
        for k in range(-2, 3):
            p.detail(path(f'M {hx + k*9} {hy-114} L {hx + k*9} {hy-70}', 'none', G_SHADE, 2))
        p.shape(A.star(hx + 30, hy - 130, 12, 5), 5, fill=G_LIGHT, sw=2)
    return A.single(R, 'hand_object', d)


def hair_deco_lace(R):
    def d(p):
        band = [(-118, -862, 's'), (-100, -920), (0, -960), (100, -920), (118, -862, 's'), (104, -866, 's'), (90, -908), (0, -944), (-90, -908), (-104, -866, 's')]
        p.shape(smooth(band), 2, fill=G_LIGHT, sw=3)
        for k in range(9):
            a = math.pi * (0.12 + 0.76 * k / 8)
            cx, cy = -112 * math.cos(a), -890 - 62 * math.sin(a)
            p.shape(A.circ(cx, cy - 8, 9), 2, fill=G_LIGHT, sw=2)
        p.shape(A.bow(96, -880, 22, 14), 1, sw=3)
    return A.single(R, 'acce_hair_deco', d, TALL)


def head_ring_snow(R):
    def d(p):
        p.shape(smooth([(-76, -906, 's'), (0, -922), (76, -906, 's'), (76, -896, 's'), (0, -910), (-76, -896, 's')]), 1, sw=3)
        for x, y, r in ((0, -958, 24), (-46, -936, 14), (46, -936, 14)):
            for k in range(3):
                a = k * math.pi / 3
                dx, dy = r * math.cos(a), r * math.sin(a)
                arm = f'M {fmt(x-dx)} {fmt(y-dy)} L {fmt(x+dx)} {fmt(y+dy)}'
                p.masked_detail(path(arm, 'none', G_LINE, 7), 1, path(arm, 'none', 'MASK', 7))
                p.masked_detail(path(arm, 'none', G_LIGHT, 3), 1, path(arm, 'none', 'MASK', 3))
            p.shape(A.circ(x, y, 5), 5, fill=G_LIGHT, sw=2)
    return A.single(R, 'acce_head_ring', d, TALL)


def register_sets(reg):
    reg('onepiece_703', onepiece_set, 'cafe'); reg('acce_hair_deco_702', hair_deco_lace); reg('shoe_702', shoe_new, 'platform')
    reg('top_703', top_set, 'idol'); reg('skirt_702', skirt_star); reg('hand_object_701', hand_mic)
    reg('outer_701', outer_new, 'parka'); reg('pants_701', pants_hiking); reg('acce_bag_701', bag_new, 'rucksack')
    reg('onepiece_704', onepiece_set, 'winter'); reg('hat_701', hat_new, 'fur'); reg('shoe_703', shoe_new, 'snow')
    reg('acce_head_ring_702', head_ring_snow)
    reg('hat_004', hat_new, 'tophat'); reg('hat_005', hat_new, 'bucket'); reg('hat_006', hat_new, 'beanie')
    reg('shoe_008', shoe_new, 'sandals'); reg('shoe_009', shoe_new, 'hightops')
    reg('outer_005', outer_new, 'puffer'); reg('top_009', top_set, 'polo')
    reg('acce_bag_005', bag_new, 'tote'); reg('acce_bag_006', bag_new, 'heart')


def neck_bandana(R):
    def d(p):
        p.shape(smooth([(-50, -722, 's'), (50, -722, 's'), (44, -700), (0, -630, 's'), (-44, -700)]), 1)
        for x, y in ((-20, -700), (16, -690), (0, -664)):
            p.masked_detail(f'<circle cx="{x}" cy="{y}" r="5" fill="{G_LIGHT}"/>', 3, f'<circle cx="{x}" cy="{y}" r="5" fill="MASK"/>')
        p.shape(A.knot(-44, -716, 9), 1, sw=3)
    return A.single(R, 'neck', d)


def hair_deco_cherries(R):
    def d(p):
        for s in (1, -1):
            stem = f'M {s*96} -900 C {s*100} -880 {s*90} -870 {s*84} -860 M {s*96} -900 C {s*100} -884 {s*110} -872 {s*114} -864'
            p.masked_detail(path(stem, 'none', G_LINE, 4), 4, path(stem, 'none', 'MASK', 4))
            p.shape(smooth([(s * 96, -900), (s * 120, -912), (s * 110, -896)]), 4, fill=G_SHADE, sw=2)
            for x in (84, 114):
                p.shape(A.circ(s * x, -852, 12), 1, sw=2)
                p.detail(f'<circle cx="{s*x - 4}" cy="-856" r="3" fill="#ffffff"/>')
    return A.single(R, 'acce_hair_deco', d, TALL)


def onepiece_shirtdress(R):
    body, skirt = Part(), Part()
    arms = {'l': Part(), 'r': Part()}
    body.shape(sym(C.torso_half(hem=-480, flare=4, neck='v')), 1)
    collar = [(0, -640, 's'), (-24, -704, 's'), (-44, -698), (-36, -676, 's'), (-14, -664)]
    body.shape(smooth(collar), 2, fill=G_LIGHT, sw=3)
    body.shape(smooth(mirror_points(collar)), 2, fill=G_LIGHT, sw=3)
    for y in (-620, -580, -540):
        body.shape(A.circ(0, y, 4), 5, fill=G_LIGHT, sw=2)
    body.shape(sym([(0, -504), (-62, -504, 's'), (-62, -484, 's'), (0, -482)]), 4, fill=G_SHADE, sw=3)
    body.shape(smooth([(-10, -508, 's'), (10, -508, 's'), (10, -480, 's'), (-10, -480, 's')]), 5, fill=G_LIGHT, sw=3)
    skirt.shape(C.skirt_shape(-488, -350, 64, 94, wave=2), 1)
    skirt.detail(path('M 0 -484 L 0 -352', 'none', G_LINE, 3))
    for y in (-450, -410):
        skirt.shape(A.circ(0, y, 4), 5, fill=G_LIGHT, sw=2)
    for s in 'lr':
        C.arm_sleeve(arms[s], s, 0.34, cuff=2)
    body.save('default', 'body_onepiece', R)
    skirt.save('default', 'onepiece_skirt', R + '_skirt')
    for s in 'lr':
        arms[s].save('default', f'arm_{s}_onepiece', f'{R}_arm_{s}')
    return [body, skirt, arms['l'], arms['r']]


def skirt_plaid(R):
    p = Part()
    shape = C.skirt_shape(-492, -360, 64, 100, wave=0)
    p.shape(shape, 1)
    lines = ''.join(f'M {x} -500 L {x * 1.5} -350 ' for x in (-48, -16, 16, 48)) + ''.join(f'M -120 {y} L 120 {y} ' for y in (-460, -420, -384))
    p.masked_detail(f'<clipPath id="pl{R}"><path d="{shape}"/></clipPath>' + path(lines, 'none', G_SHADE, 8, f' clip-path="url(#pl{R})"'),
                    4, f'<clipPath id="pm{R}"><path d="{shape}"/></clipPath>' + path(lines, 'none', 'MASK', 8, f' clip-path="url(#pm{R})"'))
    thin = ''.join(f'M {x} -500 L {x * 1.5} -350 ' for x in (-32, 0, 32))
    p.masked_detail(f'<clipPath id="pt{R}"><path d="{shape}"/></clipPath>' + path(thin, 'none', G_LIGHT, 3, f' clip-path="url(#pt{R})"'),
                    5, f'<clipPath id="pu{R}"><path d="{shape}"/></clipPath>' + path(thin, 'none', 'MASK', 3, f' clip-path="url(#pu{R})"'))
    p.detail(path(shape, 'none', G_LINE, SW))
    p.shape(sym([(0, -496), (-66, -496, 's'), (-66, -478, 's'), (0, -476)]), 4, fill=G_SHADE)
    p.save('default', 'skirt', R)
    return [p]


def top_raglan(R):
    b = Part()
    arms = {'l': Part(), 'r': Part()}
    b.shape(sym(C.torso_half(hem=-470, flare=6, neck='round')), 1)
    for sgn in (1, -1):
        b.shape(smooth([(sgn * 27, -703, 's'), (sgn * 52, -692), (sgn * 74, -680), (sgn * 82, -650, 's'), (sgn * 40, -690, 's')]), 2, fill=G_LIGHT, sw=3)
    b.shape(smooth([(-16, -630, 's'), (16, -630, 's'), (16, -580, 's'), (-16, -580, 's')]), 5, fill=G_LIGHT, sw=3)
    b.detail(path('M -6 -620 L 0 -626 L 0 -588 M 6 -620 C 14 -628 14 -610 6 -600 L 14 -590', 'none', G_DARK, 3))
    for s in 'lr':
        C.arm_sleeve(arms[s], s, 0.7, r1=17, cuff=1)
        arms[s].layers = [(m_, 2 if c == 1 else c, mk) for m_, c, mk in arms[s].layers]
    C.save_top(R, 'top', b, arms)
    return [b, arms['l'], arms['r']]


def earring_star(R):
    def d(p):
        for s in (1, -1):
            p.shape(A.star(s * 110, -756, 11, 5), 1, sw=2)
    return A.single(R, 'acce_earring', d)


def register_more(reg):
    reg('neck_005', neck_bandana); reg('acce_hair_deco_005', hair_deco_cherries); reg('onepiece_008', onepiece_shirtdress)
    reg('skirt_009', skirt_plaid); reg('top_010', top_raglan); reg('acce_earring_006', earring_star)
