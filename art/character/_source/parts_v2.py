"""Designs matching the parts list of the data tables (descriptions in the data docs)."""
from common import *
from geo import *
import face, parts_face as PF, parts_clothes as C, parts_acc as A
from parts_acc import circ, ell, star, bow, knot, flower, single, TALL

LINE = '#4a3c3c'

# ---------------- eyes for story looks
def eye_closed_smile(R):
    p = Part()
    for cx in (face.EYE_X, -face.EYE_X):
        d = f'M {cx-19} -784 C {cx-10} -804 {cx+10} -804 {cx+19} -784'
        p.masked_detail(path(d, 'none', '#6a6a6a', 6), 1, path(d, 'none', 'MASK', 7))
    p.save('default', 'eye', R)
    return [p]

def eye_calm(R):
    p = Part()
    for cx, s in ((face.EYE_X, 1), (-face.EYE_X, -1)):
        d = f'M {cx-19} -792 C {cx-8} -780 {cx+8} -780 {cx+19} -792'
        p.masked_detail(path(d, 'none', '#6a6a6a', 5), 1, path(d, 'none', 'MASK', 6))
        lash = f'M {cx+s*17} -790 L {cx+s*25} -796'
        p.masked_detail(path(lash, 'none', '#6a6a6a', 4), 1, path(lash, 'none', 'MASK', 5))
    p.save('default', 'eye', R)
    return [p]

def eye_wide(R):
    p = Part()
    for cx in (face.EYE_X, -face.EYE_X):
        y = face.EYE_Y
        p.shape(ell(cx, y, 22, 26), 6, fill='#ffffff', stroke='#5a5a5a', sw=4)
        p.shape(ell(cx, y + 2, 11, 13), 1, fill='#d8d8d8', stroke='#8c8c8c', sw=2)
        p.masked_detail(path(ell(cx, y + 2, 5, 6), '#bdbdbd'), 2, path(ell(cx, y + 2, 5, 6), 'MASK'))
        hl = f'<circle cx="{cx-4}" cy="{y-3}" r="3.5" fill="#ffffff"/>'
        p.masked_detail(hl, 3, hl.replace('#ffffff', 'MASK'))
    p.save('default', 'eye', R)
    return [p]

def eye_sad(R):
    """Downcast eyes: the upper part of each eye is cut off by a lid line that droops outwards."""
    p = Part()
    counter = [0]
    def clipped(d, ch, fill, stroke, sw, clipd):
        counter[0] += 1
        cid = f'sad{counter[0]}'
        st = f' stroke="{stroke}" stroke-width="{sw}"' if stroke else ''
        main = f'<clipPath id="{cid}"><path d="{clipd}"/></clipPath><path d="{d}" fill="{fill}"{st} clip-path="url(#{cid})"/>'
        mst = f' stroke="MASK" stroke-width="{sw}"' if stroke else ''
        mask = f'<clipPath id="{cid}m"><path d="{clipd}"/></clipPath><path d="{d}" fill="MASK"{mst} clip-path="url(#{cid}m)"/>'
        p.masked_detail(main, ch, mask)
    for cx, flip in ((face.EYE_X, False), (-face.EYE_X, True)):
        s_ = -1 if flip else 1
        y = face.EYE_Y
        white, iris, pupil, lower, lid, (ix, iy, ir, ih) = face.eye_one(cx, 0, flip)
        inner_y, outer_y = y - 20, y - 6
        clipd = f'M {cx - s_*40} {inner_y - 2} L {cx + s_*40} {outer_y + 6} L {cx + s_*40} {y + 40} L {cx - s_*40} {y + 40} Z'
        clipped(white, 6, '#ffffff', '#8a8a8a', 3, clipd)
        clipped(iris.replace(str(fmt(iy)), str(fmt(iy))), 1, '#d8d8d8', '#8c8c8c', 2, clipd)
        clipped(lower, 4, '#f4f4f4', None, 0, clipd)
        clipped(pupil, 2, '#bdbdbd', None, 0, clipd)
        hl = f'M {fmt(ix - 9)} {fmt(iy + 4)} C {fmt(ix - 9)} {fmt(iy - 2)} {fmt(ix - 3)} {fmt(iy - 2)} {fmt(ix - 3)} {fmt(iy + 4)} C {fmt(ix - 3)} {fmt(iy + 10)} {fmt(ix - 9)} {fmt(iy + 10)} {fmt(ix - 9)} {fmt(iy + 4)} Z'
        clipped(hl, 3, '#ffffff', None, 0, clipd)
        lidline = f'M {cx - s_*24} {inner_y + 1} C {cx - s_*8} {inner_y - 2} {cx + s_*12} {outer_y - 6} {cx + s_*26} {outer_y + 6}'
        p.masked_detail(path(lidline, 'none', '#6e6e6e', 6), 5, path(lidline, 'none', 'MASK', 6))
    p.save('default', 'eye', R)
    return [p]

# ---------------- brows, mouths
BROWS2 = {
    'arched': 'M 22 -836 C 32 -848 52 -850 66 -840 C 68 -836 65 -832 62 -834 C 50 -840 34 -839 26 -831 C 22 -829 19 -833 22 -836 Z',
    'thick': 'M 20 -842 C 32 -846 54 -847 70 -840 C 72 -832 68 -828 63 -829 C 50 -832 32 -832 24 -830 C 17 -830 16 -839 20 -842 Z',
    'raised': 'M 22 -848 C 32 -864 54 -866 68 -852 C 70 -848 67 -845 64 -846 C 52 -856 34 -855 26 -843 C 22 -841 19 -845 22 -848 Z',
    'worried': 'M 20 -848 C 30 -852 50 -846 66 -836 C 68 -832 65 -829 62 -831 C 50 -838 32 -842 24 -842 C 19 -842 17 -846 20 -848 Z',
    'angry': 'M 20 -830 C 32 -834 50 -842 68 -848 C 71 -844 69 -840 66 -839 C 52 -834 36 -828 24 -824 C 19 -822 17 -827 20 -830 Z',
}
def brows2(R, kind):
    p = Part()
    for d in (BROWS2[kind], mirror_path(BROWS2[kind])):
        p.shape(d, 1, fill='#cfcfcf', stroke='#8a8a8a', sw=2, extra=' transform="translate(0 10)"')
    p.save('default', 'brow', R)
    return [p]

def mouth2(R, kind):
    p = Part()
    if kind == 'smile':
        p.detail(path('M -14 -740 C -7 -731 7 -731 14 -740', 'none', '#8a4f4f', 3.5))
        p.detail(path('M -14 -740 L -17 -742 M 14 -740 L 17 -742', 'none', '#8a4f4f', 3))
    elif kind == 'grin':
        p.detail(path('M -17 -742 C -10 -742 10 -742 17 -742 C 14 -722 -14 -722 -17 -742 Z', '#b84a5a', '#8a4f4f', 3))
        p.detail(path('M -9 -729 C -4 -733 4 -733 9 -729 C 5 -726 -5 -726 -9 -729 Z', '#f29aa6'))
        p.detail(path('M -13 -741 L 13 -741 L 12 -737 L -12 -737 Z', '#ffffff'))
    elif kind == 'o':
        p.detail(ell(0, -734, 6, 7).join(['<path d="', '" fill="#c85a6a" stroke="#8a4f4f" stroke-width="3"/>']))
    elif kind == 'flat':
        p.detail(path('M -10 -736 L 10 -736', 'none', '#8a4f4f', 3.5))
    else:  # frown
        p.detail(path('M -12 -731 C -6 -740 6 -740 12 -731', 'none', '#8a4f4f', 3.5))
    p.save('default', 'mouth', R)
    return [p]

# ---------------- hair
def hair_front_curly(R):
    """Fluffy curls: a bumpy outline and a fringe of round curls."""
    p = Part()
    pts = []
    # outer silhouette: side lock bottoms, then bumps over the crown
    pts += [(-98, -750, 's'), (-112, -738), (-128, -760), (-124, -790)]
    for k in range(13):
        t = math.pi * (0.92 - 0.84 * k / 12)
        r = 126 + (7 if k % 2 else 0)
        pts.append((r * math.cos(t), -818 - 0.98 * r * math.sin(t) * 0.98))
    pts += [(124, -790), (128, -760), (112, -738), (98, -750, 's'), (96, -790), (94, -826, 's')]
    # fringe of curls from right to left
    n = 8
    for k in range(n):
        x0 = 94 - k * 188 / n
        x1 = 94 - (k + 1) * 188 / n
        xm = (x0 + x1) / 2
        pts += [(x0 - 3, -818), (xm, -808), (x1 + 3, -818), (x1, -830, 's')]
    pts += [(-96, -790)]
    d = smooth(pts)
    p.shape(d, 1, fill='#e4e4e4', stroke='#7a7a7a', sw=SW)
    for k in range(n):
        x0 = 94 - k * 188 / n
        xm = x0 - 188 / n / 2
        c = f'M {fmt(xm + 9)} -826 C {fmt(xm + 6)} -814 {fmt(xm - 6)} -814 {fmt(xm - 8)} -824'
        p.masked_detail(path(c, 'none', '#b9b9b9', 3), 2, path(c, 'none', 'MASK', 3))
    for s_ in (1, -1):
        for y in (-806, -776):
            c = f'M {s_*116} {y} C {s_*104} {y+4} {s_*104} {y+16} {s_*114} {y+20}'
            p.masked_detail(path(c, 'none', '#b9b9b9', 3), 2, path(c, 'none', 'MASK', 3))
    for x, y in ((-60, -900), (-10, -918), (44, -906), (80, -876), (-92, -864)):
        c = f'M {x-10} {y} C {x-6} {y-10} {x+6} {y-10} {x+10} {y}'
        p.masked_detail(path(c, 'none', '#c4c4c4', 3), 2, path(c, 'none', 'MASK', 3))
    shine = 'M -62 -900 C -36 -914 36 -914 62 -900 C 54 -892 44 -894 38 -888 C 26 -898 -26 -898 -38 -888 C -44 -894 -54 -892 -62 -900 Z'
    PF.shine(p, shine)
    p.save('default', 'hair_front', R)
    return [p]

def hair_front_straight(R):
    p = Part()
    pts = [(-100, -730, 's'), (-116, -724, 's'), (-122, -800), (-116, -872), (-80, -926), (0, -944), (80, -926), (116, -872), (122, -800),
           (116, -724, 's'), (100, -730, 's'), (96, -800), (94, -836, 's')]
    for k in range(1, 10):
        x = 94 - k * 188 / 10
        pts.append((x, -832 if k % 2 else -840, 's'))
    pts.append((-94, -836, 's'))
    pts.append((-96, -800))
    p.shape(smooth(pts), 1, fill='#e4e4e4', stroke='#7a7a7a', sw=SW)
    for x in (-56, -18, 20, 58):
        c = f'M {x} -900 C {x-2} -880 {x} -860 {x-2} -842'
        p.masked_detail(path(c, 'none', '#bdbdbd', 3), 2, path(c, 'none', 'MASK', 3))
    for s in (1, -1):
        c = f'M {s*106} -820 C {s*108} -790 {s*106} -760 {s*108} -734'
        p.masked_detail(path(c, 'none', '#bdbdbd', 3), 2, path(c, 'none', 'MASK', 3))
    shine = 'M -70 -904 C -40 -918 40 -918 70 -904 C 62 -896 50 -898 44 -892 C 30 -902 -30 -902 -44 -892 C -50 -898 -62 -896 -70 -904 Z'
    PF.shine(p, shine)
    p.save('default', 'hair_front', R)
    return [p]

# ---------------- tops
def top_knit(R):
    b = Part()
    half = C.torso_half(hem=-462, flare=10, neck='high', shoulder=3, waist=4)
    b.shape(sym(half), 1)
    b.shape(sym(C.hem_strip(-462, 10, 16)), 4, fill=G_SHADE)
    b.shape(sym([(0, -716), (-22, -718, 's'), (-24, -700, 's'), (0, -698)]), 4, fill=G_SHADE)
    for x in (-40, 0, 40):
        for y in range(-670, -490, 30):
            c = f'M {x-7} {y} C {x-4} {y+10} {x-2} {y+14} {x} {y+16} C {x+2} {y+14} {x+4} {y+10} {x+7} {y}'
            b.masked_detail(path(c, 'none', G_SHADE, 3), 4, path(c, 'none', 'MASK', 3))
    arms = {}
    for s in 'lr':
        a = Part()
        C.arm_sleeve(a, s, 0.97, r0=27, r1=19)
        cuff_a, cuff_e = along(ARM0, ARM1, 0.88), along(ARM0, ARM1, 0.99)
        cuff = limb(cuff_a, 19, cuff_e, 19, cap0=False, cap1=False)
        a.shape(cuff if s == 'l' else mirror_path(cuff), 4, fill=G_SHADE)
        arms[s] = a
    C.save_top(R, 'top', b, arms)
    return [b, arms['l'], arms['r']]

def top_peasant(R):
    b = Part()
    half = C.torso_half(hem=-470, flare=8, neck='wide')
    b.shape(sym(half), 1, fill=G_LIGHT)
    band = sym([(0, -676), (-22, -680), (-38, -696, 's'), (-44, -686, 's'), (-24, -668), (0, -664)])
    b.shape(band, 2)
    for x in (-30, -14, 0, 14, 30):
        b.shape(circ(x, -672 + abs(x) * -0.3, 4), 3, fill=G_LIGHT, sw=1.5)
    for x, y in ((-22, -610), (22, -610), (0, -590)):
        flower(b, x, y, 8, 3, 5)
    b.detail(path('M -60 -500 C -30 -492 30 -492 60 -500', 'none', G_SHADE, 3))
    arms = {}
    for s in 'lr':
        a = Part()
        puff = limb(ARM0, 30, along(ARM0, ARM1, 0.36), 26, cap0=True, cap1=True)
        a.shape(puff if s == 'l' else mirror_path(puff), 1, fill=G_LIGHT)
        e0, e1 = along(ARM0, ARM1, 0.3), along(ARM0, ARM1, 0.37)
        cuff = limb(e0, 22, e1, 22, cap0=False, cap1=False)
        a.shape(cuff if s == 'l' else mirror_path(cuff), 2, sw=3)
        arms[s] = a
    C.save_top(R, 'top', b, arms)
    return [b, arms['l'], arms['r']]

# ---------------- outers
def outer_cardigan(R):
    b = Part()
    hem = -454
    for s in (1, -1):
        pts = [(s*-18, -640, 's'), (s*-26, -704, 's'), (s*-54, -696), (s*-78, -682), (s*-86, -650), (s*-82, -600), (s*-66, -540), (s*-72, -500), (s*-78, hem, 's'), (s*-12, hem + 4, 's'), (s*-12, -560, 's')]
        b.shape(smooth(pts), 1)
        rib = [(s*-78, hem - 14, 's'), (s*-12, hem - 12, 's'), (s*-12, hem + 4, 's'), (s*-78, hem, 's')]
        b.shape(smooth(rib), 4, fill=G_SHADE, sw=3)
        edge = f'M {s*-14} -566 L {s*-20} -640 L {s*-28} -702'
        b.detail(path(edge, 'none', G_SHADE, 5))
        pocket = [(s*-60, -520, 's'), (s*-30, -520, 's'), (s*-30, -490, 's'), (s*-60, -490, 's')]
        b.shape(smooth(pocket), 1, fill=G_SHADE, sw=3)
    for y in (-610, -575, -540, -505, -470):
        b.shape(circ(-22, y, 5), 3, fill=G_LIGHT, sw=2)
    arms = {}
    for s in 'lr':
        a = Part()
        C.arm_sleeve(a, s, 1.0, r0=28, r1=19)
        cuff = limb(along(ARM0, ARM1, 0.9), 20, along(ARM0, ARM1, 1.0), 20, cap0=False, cap1=False)
        a.shape(cuff if s == 'l' else mirror_path(cuff), 4, fill=G_SHADE, sw=3)
        arms[s] = a
    b.save('default', 'body_outer', R)
    for s in 'lr':
        arms[s].save('default', f'arm_{s}_outer', f'{R}_arm_{s}')
    return [b, arms['l'], arms['r']]

def outer_denim(R):
    b = Part()
    hem = -476
    for s in (1, -1):
        pts = [(s*-16, -650, 's'), (s*-22, -706, 's'), (s*-54, -696), (s*-78, -682), (s*-86, -650), (s*-82, -600), (s*-68, -540), (s*-72, hem, 's'), (s*-14, hem + 2, 's')]
        b.shape(smooth(pts), 1)
        b.shape(smooth([(s*-72, hem - 18, 's'), (s*-14, hem - 16, 's'), (s*-14, hem + 2, 's'), (s*-72, hem, 's')]), 4, fill=G_SHADE, sw=3)
        pocket = [(s*-62, -640, 's'), (s*-32, -640, 's'), (s*-32, -606, 's'), (s*-47, -600, 's'), (s*-62, -606, 's')]
        b.shape(smooth(pocket), 1, fill=G_SHADE, sw=3)
        b.detail(path(f'M {s*-58} -630 L {s*-36} -630', 'none', G_LINE, 2))
        collar = [(s*-20, -710, 's'), (s*-50, -702, 's'), (s*-38, -668, 's'), (s*-14, -690, 's')]
        b.shape(smooth(collar), 1, fill=G_SHADE, sw=3)
        b.detail(path(f'M {s*-74} -560 C {s*-60} -556 {s*-40} -556 {s*-16} -560', 'none', G_LINE, 2))
    for y in (-660, -610, -560, -510):
        b.shape(circ(-20, y, 5), 3, fill=G_LIGHT, sw=2)
    arms = {}
    for s in 'lr':
        a = Part()
        C.arm_sleeve(a, s, 1.0, r0=28, r1=19)
        cuff = limb(along(ARM0, ARM1, 0.88), 20, along(ARM0, ARM1, 1.0), 20, cap0=False, cap1=False)
        a.shape(cuff if s == 'l' else mirror_path(cuff), 4, fill=G_SHADE, sw=3)
        e = along(ARM0, ARM1, 0.5)
        a.detail(path(f'M {fmt(e[0]-14 if s=="l" else -e[0]-14)} {fmt(e[1])} L {fmt(e[0]+14 if s=="l" else -e[0]+14)} {fmt(e[1]-3)}', 'none', G_LINE, 2))
        arms[s] = a
    b.save('default', 'body_outer', R)
    for s in 'lr':
        arms[s].save('default', f'arm_{s}_outer', f'{R}_arm_{s}')
    return [b, arms['l'], arms['r']]

def outer_tailcoat(R):
    b = Part()
    for s in (1, -1):
        pts = [(s*-16, -600, 's'), (s*-24, -706, 's'), (s*-54, -696), (s*-78, -682), (s*-86, -650), (s*-80, -600), (s*-66, -540), (s*-80, -440), (s*-92, -300, 's'), (s*-60, -310), (s*-40, -440), (s*-16, -540, 's')]
        b.shape(smooth(pts), 1)
        lap = [(s*-24, -706, 's'), (s*-40, -690), (s*-44, -640, 's'), (s*-16, -600, 's')]
        b.shape(smooth(lap), 4, fill=G_SHADE, sw=3)
        b.shape(circ(s*-26, -570, 5), 3, fill=G_LIGHT, sw=2)
        b.shape(circ(s*-30, -540, 5), 3, fill=G_LIGHT, sw=2)
    b.shape(smooth([(0, -700), (-10, -690, 's'), (0, -660, 's'), (10, -690, 's')]), 5, fill=G_LIGHT, sw=2)
    arms = {}
    for s in 'lr':
        a = Part()
        C.arm_sleeve(a, s, 1.0, r0=27, r1=18)
        cuff = limb(along(ARM0, ARM1, 0.9), 19, along(ARM0, ARM1, 1.0), 19, cap0=False, cap1=False)
        a.shape(cuff if s == 'l' else mirror_path(cuff), 2, fill=G_LIGHT, sw=3)
        arms[s] = a
    b.save('default', 'body_outer', R)
    for s in 'lr':
        arms[s].save('default', f'arm_{s}_outer', f'{R}_arm_{s}')
    return [b, arms['l'], arms['r']]

# ---------------- one-pieces
def onepiece_apron(R):
    out = C.onepiece(R, 'pinafore')
    # puff sleeves instead of short straight ones
    arms = {}
    for s in 'lr':
        a = Part()
        puff = limb(ARM0, 31, along(ARM0, ARM1, 0.3), 27, cap0=True, cap1=True)
        a.shape(puff if s == 'l' else mirror_path(puff), 2, fill=G_LIGHT)
        e0, e1 = along(ARM0, ARM1, 0.26), along(ARM0, ARM1, 0.32)
        cuff = limb(e0, 22, e1, 22, cap0=False, cap1=False)
        a.shape(cuff if s == 'l' else mirror_path(cuff), 3, fill=G_BASE, sw=3)
        a.save('default', f'arm_{s}_onepiece', f'{R}_arm_{s}')
        arms[s] = a
    return out[:2] + [arms['l'], arms['r']]

def onepiece_moon(R):
    body, skirt = Part(), Part()
    bod = [(0, -664), (-24, -672, 's'), (-58, -678), (-68, -640), (-56, -560), (-58, -482, 's'), (0, -478)]
    body.shape(sym(bod), 1)
    body.shape(sym([(0, -500), (-58, -500, 's'), (-58, -480, 's'), (0, -478)]), 2, fill=G_LIGHT)
    moon = 'M 4 -640 C -18 -636 -22 -604 4 -596 C -8 -604 -8 -630 4 -640 Z'
    body.shape(moon, 3, fill=G_LIGHT, sw=2)
    skirt.shape(C.skirt_shape(-490, -90, 64, 160, wave=6), 1)
    C.skirt_folds(skirt, -490, -90, 64, 160, n=6)
    for x, y, r in ((-80, -300, 9), (40, -380, 7), (90, -200, 10), (-30, -180, 8), (0, -420, 6), (-110, -150, 7), (120, -120, 6), (60, -280, 6)):
        skirt.shape(star(x, y, r, r * 0.45), 3, fill=G_LIGHT, sw=1.5)
    skirt.shape(sym([(0, -130), (-150, -130, 's'), (-160, -90, 's'), (0, -84)]), 2, fill=G_LIGHT, sw=3)
    arms = {}
    for s in 'lr':
        a = Part()
        d = limb(along(ARM0, ARM1, 0.05), 24, ARM1, 17, cap0=True, cap1=False)
        a.masked_detail(path(d if s == 'l' else mirror_path(d), G_LIGHT, G_LINE, 3, ' fill-opacity="0.7"'), 2,
                        path(d if s == 'l' else mirror_path(d), 'MASK', 'MASK', 3, ' fill-opacity="0.7"'))
        arms[s] = a
    body.save('default', 'body_onepiece', R)
    skirt.save('default', 'onepiece_skirt', R + '_skirt')
    for s in 'lr':
        arms[s].save('default', f'arm_{s}_onepiece', f'{R}_arm_{s}')
    return [body, skirt, arms['l'], arms['r']]

# ---------------- skirts
def skirt_lollipop(R):
    p = Part()
    p.shape(C.skirt_shape(-492, -346, 64, 108, wave=4), 1)
    for x, y in ((-60, -380), (0, -400), (60, -380), (-30, -440), (30, -440)):
        sw_ = f'M {x} {y} C {x+6} {y} {x+6} {y-8} {x} {y-8} C {x-10} {y-8} {x-10} {y+6} {x} {y+6} C {x+12} {y+6} {x+13} {y-13} {x} {y-14}'
        p.shape(circ(x, y - 2, 13), 3, fill=G_LIGHT, sw=2)
        p.masked_detail(path(sw_, 'none', G_SHADE, 3), 5, path(sw_, 'none', 'MASK', 3))
    p.shape(sym([(0, -496), (-66, -496, 's'), (-66, -478, 's'), (0, -476)]), 2, fill=G_LIGHT)
    p.shape(sym([(0, -360), (-106, -360, 's'), (-108, -346, 's'), (0, -342)]), 2, fill=G_LIGHT, sw=3)
    p.save('default', 'skirt', R)
    return [p]

def skirt_tulle(R):
    # Mid-calf layers of sheer tulle over a short lining, the legs showing softly through.
    p = Part()
    p.shape(C.skirt_shape(-492, -360, 64, 104, wave=6), 1, fill=G_LIGHT)
    for bottom, w in ((-150, 150), (-196, 136)):
        d = C.skirt_shape(-492, bottom, 66, w, wave=10)
        p.masked_detail(path(d, G_LIGHT, G_LINE, 3, ' fill-opacity="0.6"'), 1, path(d, 'MASK', 'MASK', 3, ' fill-opacity="0.6"'))
    for x0, x1 in ((-40, -110), (0, 0), (40, 110)):
        p.detail(path(f'M {x0} -470 C {x0} -380 {x1} -280 {x1} -160', 'none', G_SHADE, 3))
    for x, y in ((-70, -260), (-20, -330), (40, -230), (90, -300), (10, -420), (-100, -200), (110, -190)):
        p.masked_detail(f'<circle cx="{x}" cy="{y}" r="2.5" fill="#ffffff"/>', 3, f'<circle cx="{x}" cy="{y}" r="2.5" fill="MASK"/>')
    p.shape(sym([(0, -496), (-66, -496, 's'), (-66, -478, 's'), (0, -476)]), 2, fill=G_SHADE)
    p.shape(bow(40, -486, 16, 10), 5, sw=2)
    p.save('default', 'skirt', R)
    return [p]

def pants_sailor(R):
    out = C.pants(R, 'baggy')
    return out

# ---------------- head things
def hat_crown(R):
    def d(p):
        pts = [(-36, -930, 's'), (-42, -986, 's'), (-22, -962, 's'), (0, -1000, 's'), (22, -962, 's'), (42, -986, 's'), (36, -930, 's')]
        p.shape(smooth(pts), 1)
        p.shape(smooth([(-38, -944, 's'), (38, -944, 's'), (36, -928, 's'), (-36, -928, 's')]), 4, fill=G_SHADE, sw=3)
        for x, y, c in ((0, -936, 5), (-22, -936, 3), (22, -936, 3)):
            p.shape(circ(x, y, 5), c, fill=G_LIGHT, sw=2)
        for x, y in ((-42, -990), (0, -1004), (42, -990)):
            p.shape(circ(x, y, 5), 3, fill=G_LIGHT, sw=2)
    return single(R, 'hat', d, TALL)

def hat_straw(R):
    def d(p):
        p.shape(smooth([(-210, -880), (-150, -910), (0, -922), (150, -910), (210, -880), (150, -856), (0, -848), (-150, -856)]), 1, fill=G_LIGHT)
        for r in (180, 150):
            c = f'M {-r} -878 C {-r*0.6} -898 {r*0.6} -898 {r} -878'
            p.detail(path(c, 'none', G_SHADE, 3))
        p.shape(smooth([(-104, -898, 's'), (-96, -960), (0, -990), (96, -960), (104, -898, 's')]), 1)
        for y in (-950, -925):
            p.detail(path(f'M -90 {y} C -40 {y-10} 40 {y-10} 90 {y}', 'none', G_SHADE, 3))
        p.shape(smooth([(-104, -918, 's'), (104, -918, 's'), (104, -896, 's'), (-104, -896, 's')]), 2, fill=G_SHADE, sw=3)
        flower(p, 84, -908, 13, 5, 3)
    return single(R, 'hat', d, TALL)

def hair_deco_candy(R):
    def d(p):
        p.shape(bow(84, -906, 34, 22), 1)
        for k in range(3):
            c = f'M {60 + k*8} -918 L {52 + k*8} -894'
            p.masked_detail(path(c, 'none', G_LIGHT, 4), 2, path(c, 'none', 'MASK', 4))
            c2 = f'M {100 + k*8} -920 L {108 + k*8} -896'
            p.masked_detail(path(c2, 'none', G_LIGHT, 4), 2, path(c2, 'none', 'MASK', 4))
        p.shape(knot(84, -906, 9), 3, fill=G_LIGHT, sw=2)
    return single(R, 'acce_hair_deco', d, TALL)

def hair_deco_starpin(R):
    def d(p):
        pin = 'M 58 -880 L 110 -916'
        p.masked_detail(path(pin, 'none', G_LINE, 6), 2, path(pin, 'none', 'MASK', 6))
        p.shape(star(110, -916, 22, 10), 1, fill=G_LIGHT)
        p.shape(circ(110, -916, 5), 3, fill=G_LIGHT, sw=2)
        for x, y in ((82, -940), (130, -880)):
            p.masked_detail(path(star(x, y, 7, 3), G_LIGHT), 3, path(star(x, y, 7, 3), 'MASK'))
    return single(R, 'acce_hair_deco', d, TALL)

def glasses_heart(R):
    def d(p):
        for s in (1, -1):
            cx = s * 44
            h = f'M {cx} -766 C {cx-34} -786 {cx-26} -822 {cx} -806 C {cx+26} -822 {cx+34} -786 {cx} -766 Z'
            p.masked_detail(path(h, '#4a4a4a', '#3a3a3a', 4, ' fill-opacity="0.8"'), 3, path(h, 'MASK', 'MASK', 4, ' fill-opacity="0.8"'))
            p.masked_detail(path(h, 'none', G_LINE, 5), 1, path(h, 'none', 'MASK', 5))
            p.detail(path(f'M {cx-14} -800 L {cx-6} -792', 'none', '#ffffff', 3))
            p.masked_detail(path(f'M {s*76} -800 L {s*100} -806', 'none', G_LINE, 5), 1, path(f'M {s*76} -800 L {s*100} -806', 'none', 'MASK', 5))
        p.masked_detail(path('M -12 -796 C -6 -802 6 -802 12 -796', 'none', G_LINE, 5), 1, path('M -12 -796 C -6 -802 6 -802 12 -796', 'none', 'MASK', 5))
    return single(R, 'acce_glasses', d)

def mask_masquerade(R):
    def d(p):
        m = smooth([(0, -800), (-30, -820), (-80, -816), (-96, -790, 's'), (-72, -766), (-30, -770), (0, -784), (30, -770), (72, -766), (96, -790, 's'), (80, -816), (30, -820)])
        p.shape(m, 1)
        for s in (1, -1):
            p.masked_detail(path(ell(s*42, -792, 17, 11), '#2a2a2a'), None, path(ell(s*42, -792, 17, 11), 'MASK'))
        feather = smooth([(90, -800), (118, -860), (140, -900), (128, -860), (104, -800, 's')])
        p.shape(feather, 5, fill=G_LIGHT, sw=3)
        for x in (-60, 0, 60):
            p.shape(circ(x, -812 if x else -798, 4), 3, fill=G_LIGHT, sw=1.5)
    return single(R, 'acce_mask', d)

def mask_fox(R):
    def d(p):
        m = smooth([(0, -770, 's'), (-40, -766), (-88, -778), (-106, -830, 's'), (-70, -840), (-30, -846), (0, -842), (30, -846), (70, -840), (106, -830, 's'), (88, -778), (40, -766)])
        p.shape(m, 1, fill=G_LIGHT)
        for s in (1, -1):
            p.shape(smooth([(s*40, -846, 's'), (s*66, -900, 's'), (s*86, -836, 's')]), 1, fill=G_LIGHT)
            p.shape(smooth([(s*54, -846, 's'), (s*66, -880, 's'), (s*76, -844, 's')]), 5, fill=G_SHADE, sw=2)
            p.masked_detail(path(ell(s*42, -796, 15, 9), '#2a2a2a'), None, path(ell(s*42, -796, 15, 9), 'MASK'))
            mark = f'M {s*20} -818 C {s*30} -830 {s*50} -832 {s*64} -824'
            p.masked_detail(path(mark, 'none', G_SHADE, 5), 2, path(mark, 'none', 'MASK', 5))
        p.shape(ell(0, -776, 7, 5), 6, fill=G_DARK, sw=2)
    return single(R, 'acce_mask', d)

def ring_flowers(R):
    def d(p):
        band = 'M -120 -850 C -118 -920 -60 -950 0 -952 C 60 -950 118 -920 120 -850'
        p.masked_detail(path(band, 'none', G_LINE, 8), 4, path(band, 'none', 'MASK', 8))
        for k in range(7):
            a = math.pi * (0.08 + 0.84 * k / 6)
            cx, cy = -116 * math.cos(a), -872 - 78 * math.sin(a)
            if k % 2 == 1:
                p.shape(smooth([(cx - 14, cy + 4), (cx - 2, cy - 10), (cx + 12, cy + 2), (cx, cy + 8)]), 4, fill=G_SHADE, sw=2)
            flower(p, cx, cy, 12 if k % 2 == 0 else 9, 1 if k % 2 == 0 else 3, 5)
    return single(R, 'acce_head_ring', d, TALL)

def ring_halo(R):
    def d(p):
        ring = ell(0, -996, 82, 20)
        p.masked_detail(path(ring, 'none', G_LINE, 14), 1, path(ring, 'none', 'MASK', 14))
        p.masked_detail(path(ring, 'none', G_LIGHT, 8), 1, path(ring, 'none', 'MASK', 8))
        for x, y in ((-96, -1010), (98, -990)):
            p.masked_detail(path(star(x, y, 8, 3), G_LIGHT), 3, path(star(x, y, 8, 3), 'MASK'))
    return single(R, 'acce_head_ring', d, TALL)

def ring_moon_tiara(R):
    def d(p):
        band = 'M -96 -880 C -80 -920 -40 -934 0 -936 C 40 -934 80 -920 96 -880'
        p.masked_detail(path(band, 'none', G_LINE, 9), 1, path(band, 'none', 'MASK', 9))
        p.masked_detail(path(band, 'none', G_LIGHT, 4), 1, path(band, 'none', 'MASK', 4))
        moon = 'M 10 -1000 C -34 -996 -40 -940 8 -930 C -14 -944 -14 -986 10 -1000 Z'
        p.shape(moon, 1, fill=G_LIGHT)
        p.shape(star(18, -966, 9, 4), 3, fill=G_LIGHT, sw=2)
        for x in (-50, 50):
            p.shape(smooth([(x, -940), (x - 6, -930), (x, -920), (x + 6, -930)]), 3, fill=G_LIGHT, sw=2)
    return single(R, 'acce_head_ring', d, TALL)

def ring_laurel(R):
    def d(p):
        for s in (1, -1):
            stem = f'M {s*10} -944 C {s*70} -940 {s*116} -900 {s*120} -830'
            p.masked_detail(path(stem, 'none', G_LINE, 5), 4, path(stem, 'none', 'MASK', 5))
            for k in range(7):
                t = k / 6
                a = math.pi * (0.5 - 0.45 * t)
                cx, cy = s * 118 * math.cos(a), -858 - 86 * math.sin(a)
                leaf = smooth([(cx, cy), (cx + s * 14, cy - 12), (cx + s * 26, cy - 6), (cx + s * 12, cy + 4)])
                p.shape(leaf, 1, sw=2)
                leaf2 = smooth([(cx, cy), (cx - s * 4, cy + 16), (cx + s * 4, cy + 24), (cx + s * 8, cy + 10)])
                p.shape(leaf2, 1, sw=2)
        p.shape(circ(0, -944, 7), 5, fill=G_LIGHT, sw=2)
    return single(R, 'acce_head_ring', d, TALL)

# ---------------- neck, ears
def neck_scarf(R):
    def d(p):
        p.shape(smooth([(-52, -738), (0, -750), (52, -738), (66, -706), (40, -680), (0, -674), (-40, -680), (-66, -706)]), 1)
        for x in range(-50, 60, 16):
            p.masked_detail(path(f'M {x} -736 L {x+4} -684', 'none', G_SHADE, 3), 4, path(f'M {x} -736 L {x+4} -684', 'none', 'MASK', 3))
        p.shape(smooth([(10, -690, 's'), (40, -692, 's'), (46, -600, 's'), (12, -600, 's')]), 1)
        for y in (-660, -630):
            p.shape(smooth([(12, y, 's'), (44, y, 's'), (44, y + 12, 's'), (12, y + 12, 's')]), 2, fill=G_LIGHT, sw=2)
        for x in range(14, 46, 7):
            p.masked_detail(path(f'M {x} -600 L {x} -586', 'none', G_LINE, 3), 1, path(f'M {x} -600 L {x} -586', 'none', 'MASK', 3))
    return single(R, 'neck', d)

def neck_pearl(R):
    def d(p):
        for k in range(15):
            t = k / 14
            x = -34 + 68 * t
            y = -704 + 40 * math.sin(math.pi * t)
            p.shape(circ(x, y, 4), 3, fill=G_LIGHT, sw=1.5)
        p.shape(smooth([(0, -660), (-11, -646), (0, -626), (11, -646)]), 1, fill=G_LIGHT, sw=3)
        p.shape(circ(0, -646, 4), 3, fill='#ffffff', sw=1.5)
    return single(R, 'neck', d)

def neck_clover(R):
    def d(p):
        chain = 'M -32 -702 C -26 -660 26 -660 32 -702'
        p.masked_detail(path(chain, 'none', G_LINE, 3), 2, path(chain, 'none', 'MASK', 4))
        cx, cy = 0, -648
        for a in (0, 90, 180, 270):
            r = math.radians(a + 45)
            lx, ly = cx + 8 * math.cos(r), cy + 8 * math.sin(r)
            p.shape(circ(lx, ly, 8), 1, sw=2)
        p.shape(circ(cx, cy, 3), 3, fill=G_LIGHT, sw=1)
    return single(R, 'neck', d)

def earring_studs(R):
    def d(p):
        for s in (1, -1):
            p.shape(circ(s*108, -768, 5), 1, fill=G_LIGHT, sw=2)
            p.detail(f'<circle cx="{s*108 - 1.5}" cy="-769.5" r="1.5" fill="#ffffff"/>')
    return single(R, 'acce_earring', d)

def earring_moon(R):
    def d(p):
        for s in (1, -1):
            p.shape(circ(s*108, -768, 4), 3, fill=G_LIGHT, sw=2)
            p.masked_detail(path(f'M {s*108} -764 L {s*108} -748', 'none', G_LINE, 2.5), 2, path(f'M {s*108} -764 L {s*108} -748', 'none', 'MASK', 3))
            m = f'M {s*112} -748 C {s*96} -746 {s*94} -722 {s*112} -718 C {s*104} -726 {s*104} -742 {s*112} -748 Z'
            p.shape(m, 1, fill=G_LIGHT, sw=2)
    return single(R, 'acce_earring', d)

# ---------------- hands, legs, feet
def glove_lace(R):
    out = []
    for s in 'lr':
        p = Part()
        m = (lambda d: d) if s == 'l' else mirror_path
        cuffc = along(ARM0, ARM1, 0.9)
        cuff = limb(cuffc, 17, along(ARM0, ARM1, 1.02), 16, cap0=False, cap1=False)
        p.masked_detail(path(m(cuff), G_LIGHT, G_LINE, 3, ' fill-opacity="0.9"'), 1, path(m(cuff), 'MASK', 'MASK', 3, ' fill-opacity="0.9"'))
        p.shape(m(A.HAND_L), 1, fill=G_LIGHT)
        p.detail(path(m('M 97 -410 C 100 -420 102 -430 101 -438'), 'none', G_SHADE, 3))
        for k in range(5):
            x = cuffc[0] - 16 + k * 8
            p.masked_detail(path(m(circ(x + 2, cuffc[1] - 4, 3.5)), 'none', G_SHADE, 2), 2, path(m(circ(x + 2, cuffc[1] - 4, 3.5)), 'none', 'MASK', 2))
        p.shape(m(bow(117, -466, 10, 6)), 5, sw=1.5)
        p.save('default', f'arm_{s}_glove', f'{R}_{s}')
        out.append(p)
    return out

def sock_lace(R):
    out = []
    for s in 'lr':
        p = Part()
        m = (lambda d: d) if s == 'l' else mirror_path
        leg = leg_piece(-380, -38, grow=3, flare=0, steps=5, hem_curve=0)
        foot = 'M 12 -60 L 50 -60 C 59 -40 65 -22 63 -8 C 61 5 44 7 32 6 C 17 5 8 0 8 -12 C 8 -26 9 -44 12 -60 Z'
        p.masked_detail(path(m(leg), G_BASE, G_LINE, SW, ' fill-opacity="0.85"'), 1, path(m(leg), 'MASK', 'MASK', SW, ' fill-opacity="0.85"'))
        p.masked_detail(path(m(foot), G_BASE, G_LINE, SW, ' fill-opacity="0.85"'), 1, path(m(foot), 'MASK', 'MASK', SW, ' fill-opacity="0.85"'))
        i, o = leg_x(-376)
        band = leg_piece(-384, -360, grow=5, flare=0, steps=1, hem_curve=0)
        p.shape(m(band), 2, fill=G_LIGHT, sw=3)
        for k in range(6):
            x = i - 4 + (o - i + 8) * k / 5
            p.shape(m(circ(x, -388, 5)), 2, fill=G_LIGHT, sw=2)
        p.save('default', f'leg_{s}_sock', f'{R}_{s}')
        out.append(p)
    return out

def shoe2(R, kind):
    out = []
    for s in 'lr':
        p = Part()
        m = (lambda d: d) if s == 'l' else mirror_path
        sole = 'M 4 -4 C 4 6 14 11 32 12 C 46 12 66 8 68 -2 L 68 4 C 66 14 46 18 32 18 C 14 17 4 12 4 2 Z'
        if kind == 'laceboot':
            p.shape(m('M 12 -150 L 52 -150 C 54 -110 54 -80 56 -60 C 66 -40 70 -22 68 -8 C 66 6 46 10 32 9 C 14 8 4 2 4 -12 C 4 -40 8 -110 12 -150 Z'), 1)
            p.shape(m('M 26 -150 L 40 -150 L 42 -40 L 26 -40 Z'), 2, fill=G_LIGHT, sw=2)
            for y in range(-140, -44, 16):
                p.masked_detail(path(m(f'M 24 {y} L 44 {y+8} M 44 {y} L 24 {y+8}'), 'none', G_LINE, 2.5), 6, path(m(f'M 24 {y} L 44 {y+8} M 44 {y} L 24 {y+8}'), 'none', 'MASK', 3))
            p.shape(m(sole), 6, fill=G_SHADE, sw=2)
        elif kind == 'heels':
            p.shape(m('M 18 8 L 20 24 L 28 24 L 30 8 Z'), 6, fill=G_SHADE, sw=2)
            p.shape(m('M 10 -36 C 30 -30 48 -32 58 -38 C 66 -24 70 -12 68 -4 C 66 8 46 10 32 9 C 14 8 4 2 4 -10 C 4 -20 6 -30 10 -36 Z'), 1, fill=G_LIGHT)
            p.shape(m('M 12 -50 L 56 -54 L 57 -46 L 12 -42 Z'), 1, fill=G_LIGHT, sw=2)
            p.shape(m(smooth([(34, -40), (28, -30), (34, -20), (40, -30)])), 3, fill=G_LIGHT, sw=2)
            p.detail(path(m('M 20 -26 C 30 -20 44 -20 54 -26'), 'none', '#ffffff', 3))
        elif kind == 'glass':
            shp = m('M 10 -38 C 30 -32 48 -34 58 -40 C 66 -24 70 -12 68 -4 C 66 8 46 10 32 9 C 14 8 4 2 4 -10 C 4 -20 6 -30 10 -38 Z')
            p.masked_detail(path(shp, G_LIGHT, G_LINE, 3, ' fill-opacity="0.6"'), 1, path(shp, 'MASK', 'MASK', 3, ' fill-opacity="0.6"'))
            p.shape(m('M 18 8 L 20 24 L 28 24 L 30 8 Z'), 1, fill=G_LIGHT, sw=2)
            p.detail(path(m('M 16 -28 L 24 -14 M 48 -30 L 56 -18'), 'none', '#ffffff', 3))
            p.shape(m(star(34, -36, 8, 3.5)), 3, fill=G_LIGHT, sw=1.5)
        else:  # hiking boots
            p.shape(m('M 8 -120 L 56 -120 C 58 -90 58 -70 60 -56 C 70 -38 74 -20 72 -6 C 70 8 46 12 32 11 C 12 10 0 2 0 -12 C 0 -40 4 -90 8 -120 Z'), 1)
            p.shape(m('M 6 -124 L 58 -124 L 58 -104 L 6 -104 Z'), 2, sw=3)
            for y in range(-96, -50, 14):
                p.masked_detail(path(m(f'M 22 {y} L 42 {y}'), 'none', G_LINE, 3), 5, path(m(f'M 22 {y} L 42 {y}'), 'none', 'MASK', 3.5))
            p.shape(m('M 0 -8 C 0 6 14 13 32 14 C 46 14 70 10 72 -2 L 72 8 C 70 20 46 24 32 24 C 12 23 0 16 0 4 Z'), 6, fill=G_SHADE, sw=2)
        p.save('default', f'leg_{s}_shoe', f'{R}_{s}')
        out.append(p)
    return out

# ---------------- bags, etc
def bag_quilted(R):
    def d(p):
        strap = 'M 50 -690 L -76 -506'
        p.masked_detail(path(strap, 'none', G_LINE, 6), 5, path(strap, 'none', 'MASK', 6))
        p.masked_detail(path(strap, 'none', G_LIGHT, 2), 5, path(strap, 'none', 'MASK', 2))
        box = smooth([(-114, -524, 's'), (-48, -524, 's'), (-46, -470), (-58, -452, 's'), (-104, -452, 's'), (-116, -470)])
        p.shape(box, 1)
        for k in range(-3, 4):
            c = f'M {-114 + k*16} -524 L {-60 + k*16} -452'
            c2 = f'M {-48 - k*16} -524 L {-102 - k*16} -452'
            p.masked_detail(f'<clipPath id="q{k+3}"><path d="{box}"/></clipPath><path d="{c} {c2}" stroke="{G_SHADE}" stroke-width="3" fill="none" clip-path="url(#q{k+3})"/>', 4,
                            f'<clipPath id="qm{k+3}"><path d="{box}"/></clipPath><path d="{c} {c2}" stroke="MASK" stroke-width="3" fill="none" clip-path="url(#qm{k+3})"/>')
        p.detail(path(box, 'none', G_LINE, SW))
        p.shape(circ(-81, -500, 6), 5, fill=G_LIGHT, sw=2)
    return single(R, 'acce_bag', d)

def bag_backpack(R):
    return A.bag(R, 'backpack')

def bag_basket(R):
    def d(p):
        handle = 'M -120 -500 C -120 -560 -50 -560 -50 -500'
        p.masked_detail(path(handle, 'none', G_LINE, 10), 2, path(handle, 'none', 'MASK', 10))
        p.masked_detail(path(handle, 'none', G_BASE, 5), 2, path(handle, 'none', 'MASK', 5))
        bsk = smooth([(-126, -506, 's'), (-44, -506, 's'), (-54, -446), (-64, -440, 's'), (-106, -440, 's'), (-116, -446)])
        p.shape(bsk, 2)
        for y in (-490, -474, -458):
            p.masked_detail(path(f'M -122 {y} C -100 {y+4} -70 {y+4} -48 {y}', 'none', G_SHADE, 3), 4, path(f'M -122 {y} C -100 {y+4} -70 {y+4} -48 {y}', 'none', 'MASK', 3))
        for k, (x, y) in enumerate(((-102, -514), (-74, -518))):
            for a in (0, 90, 180, 270):
                r = math.radians(a + 45)
                p.shape(circ(x + 7 * math.cos(r), y + 7 * math.sin(r), 7), 1, sw=2)
    return single(R, 'acce_bag', d)

def etc_bowtie(R):
    def d(p):
        p.shape(bow(0, -700, 26, 15), 1, sw=3)
        p.shape(knot(0, -700, 7), 4, fill=G_SHADE, sw=2)
        for x in (-16, 16):
            p.masked_detail(f'<circle cx="{x}" cy="-702" r="2.5" fill="#ffffff"/>', 3, f'<circle cx="{x}" cy="-702" r="2.5" fill="MASK"/>')
    return single(R, 'acce_etc', d)

def etc_belt(R):
    def d(p):
        p.shape(smooth([(-66, -512, 's'), (66, -512, 's'), (66, -494, 's'), (-66, -494, 's')]), 1, sw=3)
        ring = circ(0, -503, 13)
        p.masked_detail(path(ring, 'none', G_LINE, 8), 3, path(ring, 'none', 'MASK', 8))
        p.masked_detail(path(ring, 'none', G_LIGHT, 4), 3, path(ring, 'none', 'MASK', 4))
        for x in (30, 44):
            p.detail(f'<circle cx="{x}" cy="-503" r="2.5" fill="{G_DARK}"/>')
    return single(R, 'acce_etc', d)

def cloak_starry(R):
    def d(p):
        p.shape(smooth([(-40, -712, 's'), (40, -712, 's'), (96, -680), (136, -480), (150, -150, 's'), (0, -140), (-150, -150, 's'), (-136, -480), (-96, -680)]), 1)
        for x, y, r in ((-120, -400, 9), (120, -300, 8), (-130, -220, 7), (110, -520, 7), (130, -190, 10), (-110, -560, 6), (-100, -300, 5), (96, -420, 5)):
            p.shape(star(x, y, r, r * 0.45), 3, fill=G_LIGHT, sw=1.5)
        p.shape(smooth([(-46, -716, 's'), (46, -716, 's'), (96, -686), (86, -660, 's'), (0, -676), (-86, -660, 's'), (-96, -686)]), 2, fill=G_SHADE, sw=3)
        # The lining turns out at the hem.
        p.shape(smooth([(-150, -150, 's'), (-146, -186), (-60, -178), (0, -176), (60, -178), (146, -186), (150, -150, 's'), (0, -140)]), 2, fill=G_SHADE, sw=3)
    return single(R, 'cloak', d) + A.cloak_front(R, 'starry')

def cloak_hooded(R):
    return A.cloak(R, 'hood')

def hand_staff(R):
    def d(p):
        hx, hy = -116, -430
        p.shape(smooth([(hx - 3, hy + 100, 's'), (hx - 12, hy - 190, 's'), (hx - 2, hy - 190, 's'), (hx + 6, hy + 100, 's')]), 2, fill=G_SHADE, sw=3)
        p.shape(smooth([(hx - 22, hy - 190, 's'), (hx + 12, hy - 190, 's'), (hx + 4, hy - 170, 's'), (hx - 14, hy - 170, 's')]), 5, fill=G_SHADE, sw=2)
        crystal = smooth([(hx - 7, hy - 270, 's'), (hx + 16, hy - 226, 's'), (hx - 7, hy - 190, 's'), (hx - 30, hy - 226, 's')])
        p.masked_detail(path(crystal, G_LIGHT, G_LINE, 3, ' fill-opacity="0.9"'), 1, path(crystal, 'MASK', 'MASK', 3, ' fill-opacity="0.9"'))
        p.detail(path(f'M {hx-7} {hy-262} L {hx-7} {hy-198} M {hx-22} {hy-226} L {hx+8} {hy-226}', 'none', '#ffffff', 2))
        for x, y in ((hx - 44, hy - 250), (hx + 28, hy - 260)):
            p.masked_detail(path(star(x, y, 7, 3), G_LIGHT), 3, path(star(x, y, 7, 3), 'MASK'))
    return single(R, 'hand_object', d)

# ---------------- expressions
def expression2(R, kind):
    p = Part()
    if kind == 'bigsmile':
        for cx in (face.EYE_X, -face.EYE_X):
            p.detail(path(f'M {cx-19} -782 C {cx-10} -804 {cx+10} -804 {cx+19} -782', 'none', LINE, 6))
    elif kind == 'dizzy':
        for cx in (face.EYE_X, -face.EYE_X):
            sp = f'M {cx} -790 C {cx+4} -790 {cx+4} -796 {cx} -796 C {cx-8} -796 {cx-8} -784 {cx} -784 C {cx+12} -784 {cx+12} -802 {cx} -802 C {cx-16} -802 {cx-16} -778 {cx} -778 C {cx+18} -778 {cx+20} -806 {cx+2} -808'
            p.detail(path(sp, 'none', LINE, 4))
    elif kind == 'angrysparks':
        for cx, s in ((face.EYE_X, 1), (-face.EYE_X, -1)):
            p.detail(path(f'M {cx-s*16} -804 L {cx+s*14} -790 L {cx-s*16} -776', 'none', LINE, 6))
        for x, y in ((96, -860), (-100, -866)):
            p.detail(path(f'M {x-10} {y} L {x+10} {y} M {x} {y-10} L {x} {y+10} M {x-7} {y-7} L {x+7} {y+7}', 'none', '#e0484f', 4))
    else:
        p = PF.expression(R, kind)[0]
        return [p] + expression_face(R, kind)
    p.save('default', 'expression', R)
    return [p] + expression_face(R, kind)

def _shift(d, dx, dy):
    """An absolute path (M, C, L, Z with x y pairs) moved by dx, dy."""
    out, nums = [], []
    for t in d.replace(',', ' ').split():
        if t[0].isalpha():
            out.append(t)
        else:
            nums.append(float(t))
            if len(nums) == 2:
                out += [fmt(nums[0] + dx), fmt(nums[1] + dy)]
                nums = []
    return ' '.join(out)

def _brow_pair(p, left, right=None, dy=0, dyr=None):
    right = left if right is None else right
    for d in (_shift(left, 0, dy), mirror_path(_shift(right, 0, dy if dyr is None else dyr))):
        p.shape(d, 1, fill='#cfcfcf', stroke='#8a8a8a', sw=2)

LIP, MOUTH_IN, TONGUE = '#8a4f4f', '#b84a5a', '#f29aa6'
# Worried brows: high at the middle of the face, low at the sides.
WORRIED = 'M 20 -852 C 34 -850 52 -840 66 -830 C 68 -826 65 -823 61 -825 C 48 -833 34 -840 22 -845 C 17 -846 16 -851 20 -852 Z'
# Cross brows: low at the middle, high at the sides.
CROSS = 'M 20 -828 C 34 -834 52 -844 68 -852 C 71 -848 69 -843 66 -842 C 52 -836 36 -828 24 -822 C 19 -820 16 -825 20 -828 Z'

def expression_face(R, kind):
    """The expression's own mouth (final colours, slot mouth) and brows (brow colour, slot brow):
    the character shows them in place of the worn ones while the expression lasts."""
    m, b = Part(), Part()
    B = PF.BROWS
    if kind == 'bigsmile':      # 1 delighted: raised arches, a wide open smile
        _brow_pair(b, B[2], dy=-8)
        m.detail(path('M -18 -746 C -10 -746 10 -746 18 -746 C 14 -722 -14 -722 -18 -746 Z', MOUTH_IN, LIP, 3))
        m.detail(path('M -9 -731 C -4 -735 4 -735 9 -731 C 5 -727 -5 -727 -9 -731 Z', TONGUE))
    elif kind == 'wink':        # 2 playful: one brow up, a lopsided grin with the tongue out
        _brow_pair(b, B[0], B[2], dy=0, dyr=-10)
        m.detail(path('M -16 -742 C -8 -732 6 -730 16 -744', 'none', LIP, 3))
        m.detail(path('M 2 -734 C 2 -724 12 -724 12 -736 Z', TONGUE, LIP, 2.5))
    elif kind == 'teary':       # 3 crying: worried brows, trembling open lips
        _brow_pair(b, WORRIED)
        m.detail(path('M -15 -734 C -12 -744 -8 -740 -5 -744 C -2 -747 2 -747 5 -744 C 8 -740 12 -744 15 -734 '
                      'C 10 -726 -10 -726 -15 -734 Z', MOUTH_IN, LIP, 3))
        m.detail(path('M -8 -730 C -4 -733 4 -733 8 -730', 'none', TONGUE, 3))
    elif kind == 'star':        # 4 thrilled: brows high, an open "o" of wonder
        _brow_pair(b, B[2], dy=-12)
        m.detail('<ellipse cx="0" cy="-736" rx="10" ry="11" fill="#b84a5a" stroke="#8a4f4f" stroke-width="3"/>')
        m.detail(path('M -6 -730 C -2 -733 2 -733 6 -730 C 4 -727 -4 -727 -6 -730 Z', TONGUE))
    elif kind == 'heart':       # 5 smitten: soft brows, a small pursed smile
        _brow_pair(b, B[4], dy=-4)
        m.detail(path('M -10 -740 C -6 -734 -2 -734 0 -738 C 2 -734 6 -734 10 -740', 'none', LIP, 3))
        m.detail('<ellipse cx="0" cy="-733" rx="3" ry="2" fill="#f29aa6"/>')
    elif kind == 'sleepy':      # 6 drowsy: brows low and flat, a yawn
        _brow_pair(b, B[1], dy=8)
        m.detail('<ellipse cx="0" cy="-735" rx="7" ry="9" fill="#8c3e4a" stroke="#8a4f4f" stroke-width="3"/>')
    elif kind == 'dizzy':       # 7 dizzy: one brow up one down, a wobbly mouth
        _brow_pair(b, WORRIED, CROSS, dy=-4, dyr=2)
        m.detail(path('M -16 -736 C -12 -742 -8 -742 -4 -736 C 0 -730 4 -730 8 -736 C 12 -742 16 -740 18 -736', 'none', LIP, 3))
    elif kind == 'angrysparks':  # 8 cross: brows pulled down, a clenched frown with teeth
        _brow_pair(b, CROSS, dy=4)
        m.detail(path('M -15 -728 C -10 -742 10 -742 15 -728 C 8 -732 -8 -732 -15 -728 Z', '#ffffff', LIP, 3))
        m.detail(path('M -5 -738 L -5 -731 M 5 -738 L 5 -731', 'none', '#c9b9b9', 2))
    else:
        return []
    m.save('default', 'mouth', R + '_mouth')
    b.save('default', 'brow', R + '_brow')
    return [m, b]

def register(reg):
    reg('eye_501', eye_closed_smile)
    reg('eye_502', eye_wide)
    reg('eye_503', eye_sad)
    reg('eye_504', eye_calm)
    reg('brow_001', brows2, 'arched'); reg('brow_002', brows2, 'thick'); reg('brow_501', brows2, 'raised')
    reg('brow_502', brows2, 'worried'); reg('brow_503', brows2, 'angry')
    for R, k in (('mouth_001', 'smile'), ('mouth_002', 'grin'), ('mouth_501', 'o'), ('mouth_502', 'flat'), ('mouth_503', 'frown')):
        reg(R, mouth2, k)
    reg('hair_front_001', hair_front_straight)
    reg('hair_front_002', PF.hair_front, 1)
    reg('hair_front_003', hair_front_curly)
    reg('hair_back_001', PF.hair_back, 1)
    reg('hair_back_002', PF.hair_back, 2)
    reg('hair_back_003', PF.hair_back, 0)
    reg('top_002', C.top_blouse)
    reg('top_003', top_knit)
    reg('top_701', C.top_stripes)
    reg('top_902', top_peasant)
    reg('outer_001', outer_cardigan)
    reg('outer_002', outer_denim)
    reg('outer_901', outer_tailcoat)
    reg('onepiece_002', onepiece_apron)
    reg('onepiece_701', onepiece_moon)
    reg('skirt_002', C.skirt, 'tiered')
    reg('skirt_701', skirt_lollipop)
    reg('skirt_901', skirt_tulle)
    reg('hat_002', hat_straw)
    reg('hat_902', hat_crown)
    reg('acce_hair_deco_701', hair_deco_candy)
    reg('acce_hair_deco_901', hair_deco_starpin)
    reg('acce_glasses_002', glasses_heart)
    reg('acce_mask_001', mask_masquerade)
    reg('acce_mask_002', mask_fox)
    reg('acce_head_ring_001', ring_flowers)
    reg('acce_head_ring_002', ring_halo)
    reg('acce_head_ring_701', ring_moon_tiara)
    reg('acce_head_ring_901', ring_laurel)
    reg('neck_001', neck_scarf)
    reg('neck_002', neck_pearl)
    reg('neck_901', neck_clover)
    reg('acce_earring_001', earring_studs)
    reg('acce_earring_002', earring_moon)
    reg('glove_001', A.glove, 'mitten')
    reg('glove_002', glove_lace)
    reg('sock_901', sock_lace)
    reg('shoe_003', shoe2, 'laceboot')
    reg('shoe_701', shoe2, 'heels')
    reg('shoe_901', shoe2, 'glass')
    reg('shoe_902', shoe2, 'hiking')
    reg('acce_bag_001', bag_backpack)
    reg('acce_bag_002', bag_quilted)
    reg('acce_bag_901', bag_basket)
    reg('acce_etc_001', etc_bowtie)
    reg('acce_etc_002', etc_belt)
    reg('wing_002', A.wing, 'bat')
    reg('wing_901', A.wing, 'angel')
    reg('cloak_002', cloak_starry)
    reg('cloak_901', cloak_hooded)
    reg('hand_object_001', A.hand_object, 'bouquet')
    reg('hand_object_002', A.hand_object, 'wand')
    reg('hand_object_901', hand_staff)
    for i, k in enumerate(['bigsmile', 'wink', 'teary', 'star', 'heart', 'sleepy', 'dizzy', 'angrysparks']):
        reg('expression_%02d' % (i + 1), expression2, k)
