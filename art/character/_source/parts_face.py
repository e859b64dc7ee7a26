from common import *
from geo import *
import face

def eyes(R, style):
    p = Part()
    for cx, flip in ((face.EYE_X, False), (-face.EYE_X, True)):
        white, iris, pupil, lower, lid, (ix, iy, ir, ih) = face.eye_one(cx, style % 3, flip)
        p.shape(white, 6, fill='#ffffff', stroke='#8a8a8a', sw=3)
        if style == 4:   # small calm eyes for story people
            p.shape(f'M {cx-9} {face.EYE_Y} C {cx-9} {face.EYE_Y-14} {cx+9} {face.EYE_Y-14} {cx+9} {face.EYE_Y} C {cx+9} {face.EYE_Y+12} {cx-9} {face.EYE_Y+12} {cx-9} {face.EYE_Y} Z', 1, fill='#7a7a7a', stroke='#5a5a5a', sw=2)
            p.detail(f'<circle cx="{cx-3}" cy="{face.EYE_Y-4}" r="3" fill="#ffffff"/>')
            p.layers = [l for l in p.layers if l[2] is None or l[1] != 6] if False else p.layers
            continue
        p.shape(iris, 1, fill='#d8d8d8', stroke='#8c8c8c', sw=2)
        p.masked_detail(path(lower, '#f4f4f4'), 4, path(lower, 'MASK'))
        p.masked_detail(path(pupil, '#bdbdbd'), 2, path(pupil, 'MASK'))
        lid_fill = '#6e6e6e'
        p.shape(lid, 5 if style != 3 else 1, fill=lid_fill, stroke=lid_fill, sw=2)
        # a tiny lower lash at the outer corner
        s_ = -1 if flip else 1
        low = f'M {cx + s_*17} {face.EYE_Y + 12} L {cx + s_*22} {face.EYE_Y + 15}'
        p.masked_detail(path(low, 'none', '#7a7a7a', 2.5), 5, path(low, 'none', 'MASK', 2.5))
        hl = f'<ellipse cx="{fmt(ix - ir*0.35)}" cy="{fmt(iy - ih*0.4)}" rx="{fmt(ir*0.32)}" ry="{fmt(ih*0.3)}" fill="#ffffff"/>'
        hl2 = f'<circle cx="{fmt(ix + ir*0.4)}" cy="{fmt(iy + ih*0.35)}" r="{fmt(ir*0.16)}" fill="#ffffff"/>'
        p.masked_detail(hl + hl2, 3, hl.replace('#ffffff', 'MASK') + hl2.replace('#ffffff', 'MASK'))
        if style == 2 or style == 5:
            star = f'<circle cx="{fmt(ix + ir*0.1)}" cy="{fmt(iy - ih*0.05)}" r="{fmt(ir*0.12)}" fill="#ffffff"/>'
            p.masked_detail(star, 3, star.replace('#ffffff', 'MASK'))
        if style == 6:  # half-closed sleepy lid
            s = -1 if flip else 1
            lidcover = f'M {cx-23} {face.EYE_Y-2} C {cx-22} {face.EYE_Y-30} {cx+22} {face.EYE_Y-30} {cx+23} {face.EYE_Y-2} C {cx+10} {face.EYE_Y-8} {cx-10} {face.EYE_Y-8} {cx-23} {face.EYE_Y-2} Z'
            p.shape(lidcover, 5, fill='#6e6e6e', stroke='#6e6e6e', sw=2)
    p.save('default', 'eye', R)
    return [p]

def eye_lashes(R):
    """Simple round dark eyes with long lashes: only channel 1 (the lashes) takes a colour."""
    p = Part()
    for cx, s in ((face.EYE_X, 1), (-face.EYE_X, -1)):
        y = face.EYE_Y
        p.detail(f'<ellipse cx="{cx}" cy="{y+2}" rx="11" ry="15" fill="#3a3030"/>')
        p.detail(f'<circle cx="{cx-3}" cy="{y-4}" r="4" fill="#ffffff"/><circle cx="{cx+4}" cy="{y+7}" r="2" fill="#ffffff"/>')
        lash = f'M {cx-s*16} {y-6} C {cx-s*10} {y-22} {cx+s*10} {y-22} {cx+s*18} {y-10} L {cx+s*26} {y-18} L {cx+s*20} {y-4} C {cx+s*10} {y-16} {cx-s*8} {y-16} {cx-s*14} {y-3} Z'
        p.shape(lash, 1, fill='#8a8a8a', stroke='#6a6a6a', sw=2)
    p.save('default', 'eye', R)
    return [p]

def eye_dots(R):
    p = Part()
    for cx in (face.EYE_X, -face.EYE_X):
        p.shape(f'M {cx-8} -790 C {cx-8} -803 {cx+8} -803 {cx+8} -790 C {cx+8} -778 {cx-8} -778 {cx-8} -790 Z', 1, fill='#7a7a7a', stroke='#5a5a5a', sw=2)
        p.detail(f'<circle cx="{cx-3}" cy="-794" r="2.5" fill="#ffffff"/>')
    p.save('default', 'eye', R)
    return [p]

BROWS = {
    0: 'M 22 -836 C 32 -848 52 -850 66 -840 C 68 -836 65 -832 62 -834 C 50 -840 34 -839 26 -831 C 22 -829 19 -833 22 -836 Z',
    1: 'M 20 -840 C 32 -843 52 -844 68 -838 C 69 -833 66 -831 63 -832 C 50 -835 32 -835 24 -833 C 19 -832 17 -837 20 -840 Z',
    2: 'M 18 -838 C 30 -850 54 -852 70 -840 C 72 -832 68 -828 63 -830 C 50 -837 32 -836 24 -828 C 18 -826 14 -832 18 -838 Z',
    3: 'M 20 -832 C 34 -838 52 -846 68 -852 C 71 -848 69 -844 66 -843 C 52 -838 36 -832 24 -826 C 19 -824 17 -829 20 -832 Z',
    4: 'M 22 -846 C 34 -842 52 -836 66 -838 C 68 -834 66 -831 63 -832 C 50 -831 34 -836 24 -841 C 20 -843 20 -847 22 -846 Z',
}

def brows(R, style):
    p = Part()
    for d in (BROWS[style], mirror_path(BROWS[style])):
        p.shape(d, 1, fill='#cfcfcf', stroke='#8a8a8a', sw=2)
    p.save('default', 'brow', R)
    return [p]

def mouth(R, style):
    p = Part()
    if style == 0:
        p.detail(path('M -13 -739 C -6 -731 6 -731 13 -739 C 9 -725 -9 -725 -13 -739 Z', '#e88a8a', '#8a4f4f', 3))
        p.detail(path('M -6 -731 C -2 -728 2 -728 6 -731', 'none', '#c45f6a', 2))
    elif style == 1:
        p.detail(path('M -16 -739 C -12 -732 -4 -732 0 -737 C 4 -732 12 -732 16 -739', 'none', '#8a4f4f', 3))
    elif style == 2:
        p.detail('<ellipse cx="0" cy="-735" rx="6" ry="7" fill="#e07a80" stroke="#8a4f4f" stroke-width="3"/>')
    elif style == 3:
        p.detail(path('M -16 -741 C -8 -724 8 -724 16 -741 Z', '#ffffff', '#8a4f4f', 3))
        p.detail(path('M -10 -731 C -4 -728 4 -728 10 -731 C 6 -726 -6 -726 -10 -731 Z', '#e88a8a'))
    else:
        p.detail(path('M -9 -736 C -3 -734 3 -734 9 -736', 'none', '#8a4f4f', 3))
    p.save('default', 'mouth', R)
    return [p]

def mustache(R, style):
    p = Part()
    if style == 0:
        m = 'M 0 -748 C 6 -756 20 -758 28 -749 C 32 -744 37 -745 39 -750 C 40 -738 28 -732 17 -737 C 9 -740 4 -743 0 -742 Z'
    else:
        # a neat short one, trimmed clear of the lips so every mouth still reads
        m = 'M 0 -756 C 8 -763 24 -763 33 -753 C 36 -748 34 -742 28 -743 C 19 -745 10 -746 0 -745 Z'
    p.shape(m, 1, fill='#d2d2d2', stroke='#8a8a8a', sw=2)
    p.shape(mirror_path(m), 1, fill='#d2d2d2', stroke='#8a8a8a', sw=2)
    p.save('default', 'mustache', R)
    return [p]

def skin(R, style):
    """Skin parts lie over the face with the multiply program: white leaves the face as it is."""
    p = Part()
    if style == 0:
        for cx in (62, -62):
            p.detail(f'<ellipse cx="{cx}" cy="-758" rx="18" ry="10" fill="#ffb3bd" opacity="0.7"/>')
    elif style == 1:
        for cx in (58, -58):
            p.detail(f'<ellipse cx="{cx}" cy="-760" rx="22" ry="12" fill="#f5b58a" opacity="0.6"/>')
        p.detail('<ellipse cx="0" cy="-762" rx="14" ry="6" fill="#f5b58a" opacity="0.45"/>')
    elif style == 2:
        # Porcelain: small rose cheeks set low with a soft halo, and a touch of rose on the nose
        # tip; no cast over the whole face, so the face keeps the body's own skin colour.
        for cx in (60, -60):
            p.detail(f'<ellipse cx="{cx}" cy="-752" rx="19" ry="11" fill="#f6c2d0" opacity="0.45"/>')
            p.detail(f'<ellipse cx="{cx}" cy="-752" rx="11" ry="6.5" fill="#ee8fac" opacity="0.55"/>')
        p.detail('<ellipse cx="0" cy="-756" rx="6" ry="3.5" fill="#ee8fac" opacity="0.4"/>')
    else:
        # Warm tan: a band of bronze across the cheeks and the bridge of the nose where the sun
        # catches, and a few sun freckles over it.
        band = ('M -84 -762 C -70 -780 -40 -780 -20 -776 C -8 -774 8 -774 20 -776 C 40 -780 70 -780 84 -762 '
                'C 80 -744 60 -738 44 -744 C 30 -750 14 -764 0 -765 C -14 -764 -30 -750 -44 -744 C -60 -738 -80 -744 -84 -762 Z')
        p.detail(f'<path d="{band}" fill="#e7a57a" opacity="0.28"/>')
        for cx in (56, -56):
            p.detail(f'<ellipse cx="{cx}" cy="-756" rx="17" ry="10" fill="#d9825a" opacity="0.45"/>')
        for x, y in ((-46, -768), (-34, -762), (-52, -758), (-20, -764), (46, -768), (34, -762), (52, -758), (20, -764)):
            p.detail(f'<circle cx="{x}" cy="{y}" r="2.4" fill="#a9603e" opacity="0.65"/>')
    p.save('default', 'skin', R)
    return [p]

def deco(R, kind, slot):
    p = face.face_deco(R, kind)
    p.save('default', slot, R)
    return [p]

def expression(R, kind):
    p = face.expression(R, kind)
    p.save('default', 'expression', R)
    return [p]

# ---------------- hair
HL = '#fbfbfb'
def shine(p, d):
    # A sheen: half of it keeps the shading's own light grey, so it reads lighter than the hair colour.
    p.masked_detail(path(d, '#fafafa'), None, path(d, 'MASK', extra=' fill-opacity="0.45"'))
def hair_front(R, style):
    p = Part()
    if style == 0:   # rounded bob with soft bangs
        pts = [(-96, -756, 's'), (-112, -742, 's'), (-120, -800), (-114, -870), (-78, -924), (0, -940), (78, -924), (114, -870), (120, -800),
               (112, -742, 's'), (96, -756, 's'), (94, -820), (74, -842), (54, -850, 's'), (40, -826), (20, -852, 's'), (4, -828),
               (-16, -854, 's'), (-34, -830), (-54, -852, 's'), (-72, -838), (-92, -820)]
        inner = 'M 96 -760 C 94 -800 92 -812 86 -826 C 90 -800 90 -780 96 -760 Z'
    elif style == 1:  # side-swept fringe
        pts = [(-100, -740, 's'), (-116, -746, 's'), (-122, -806), (-112, -874), (-74, -926), (0, -942), (80, -924), (116, -868), (120, -800),
               (110, -716, 's'), (96, -760), (92, -812), (74, -840), (40, -852), (0, -862), (-40, -850), (-70, -830, 's'),
               (-60, -856), (-80, -846), (-94, -816)]
        inner = 'M -100 -744 C -104 -780 -100 -800 -94 -816 C -92 -792 -96 -770 -100 -744 Z'
    else:             # straight blunt fringe with long side locks
        pts = [(-96, -690, 's'), (-114, -690, 's'), (-120, -800), (-114, -874), (-78, -926), (0, -942), (78, -926), (114, -874), (120, -800),
               (114, -690, 's'), (96, -690, 's'), (94, -800), (92, -836, 's'), (-92, -836, 's'), (-94, -800)]
        inner = 'M 96 -700 L 96 -820 L 104 -820 L 104 -700 Z'
    d = smooth(pts)
    p.shape(d, 1, fill='#e4e4e4', stroke='#7a7a7a', sw=SW)
    p.masked_detail(path(inner, '#bdbdbd'), 2, path(inner, 'MASK'))
    p.masked_detail(path(mirror_path(inner), '#bdbdbd'), 2, path(mirror_path(inner), 'MASK'))
    # shine band
    shine_d = 'M -70 -904 C -40 -918 40 -918 70 -904 C 62 -896 50 -898 44 -892 C 30 -902 -30 -902 -44 -892 C -50 -898 -62 -896 -70 -904 Z'
    shine(p, shine_d)
    # strand lines
    for x0, y0, x1, y1 in ((-30, -930, -44, -862), (20, -934, 22, -866), (60, -914, 70, -860)):
        p.detail(path(f'M {x0} {y0} C {x0-4} {(y0+y1)/2} {x1} {(y0+y1)/2} {x1} {y1}', 'none', '#a9a9a9', 3))
    p.save('default', 'hair_front', R)
    return [p]

def hair_back(R, style):
    p = Part()
    if style == 0:  # a full bob, round at the jaw, its ends curling in below the chin
        pts = [(0, -946), (90, -928), (138, -864), (154, -790), (158, -730), (146, -690), (118, -680, 's'), (126, -704), (96, -708),
               (0, -716), (-96, -708), (-126, -704), (-118, -680, 's'), (-146, -690), (-158, -730), (-154, -790), (-138, -864), (-90, -928)]
        p.shape(smooth(pts), 1, fill='#d9d9d9')
        for x in (-140, -116, 116, 140):
            c = f'M {x} -850 C {x*1.06} -800 {x*1.08} -750 {x*0.98} -700'
            p.masked_detail(path(c, 'none', '#b4b4b4', 4), 2, path(c, 'none', 'MASK', 4))
    elif style == 1:  # long straight
        pts = [(0, -946), (86, -926), (126, -862), (136, -760), (140, -620), (136, -520, 's'), (90, -510), (40, -522), (0, -530), (-40, -522), (-90, -510), (-136, -520, 's'), (-140, -620), (-136, -760), (-126, -862), (-86, -926)]
        p.shape(smooth(pts), 1, fill='#d9d9d9')
        for x in (-100, -60, 60, 100):
            p.masked_detail(path(f'M {x} -720 C {x*1.05} -640 {x*1.08} -580 {x*1.04} -526', 'none', '#b4b4b4', 4), 2, path(f'M {x} -720 C {x*1.05} -640 {x*1.08} -580 {x*1.04} -526', 'none', 'MASK', 4))
    else:  # twin tails
        cap = [(0, -946), (84, -926), (122, -860), (128, -790), (110, -740, 's'), (-110, -740, 's'), (-128, -790), (-122, -860), (-84, -926)]
        p.shape(smooth(cap), 1, fill='#d9d9d9')
        for s in (1, -1):
            tail = [(s*108, -880), (s*156, -860), (s*176, -780), (s*172, -680), (s*182, -600), (s*160, -540, 's'), (s*150, -600), (s*138, -680), (s*124, -780), (s*112, -840)]
            p.shape(smooth(tail), 1, fill='#d9d9d9')
            p.masked_detail(path(f'M {s*140} -850 C {s*160} -780 {s*152} -700 {s*162} -600', 'none', '#b4b4b4', 4), 2, path(f'M {s*140} -850 C {s*160} -780 {s*152} -700 {s*162} -600', 'none', 'MASK', 4))
            p.shape(f'M {s*104} -878 C {s*104} -892 {s*124} -896 {s*126} -880 C {s*128} -866 {s*106} -862 {s*104} -878 Z', 2, fill='#bdbdbd', sw=3)
    p.save('default', 'hair_back', R)
    return [p]

def register(reg):
    reg('skin_001', skin, 0)
    reg('skin_002', skin, 1)
    reg('skin_003', skin, 2)
    reg('skin_004', skin, 3)
    reg('eye_001', eyes, 0)
    reg('eye_002', eyes, 1)
    reg('eye_003', eyes, 2)
    reg('eye_501', eye_lashes)
    reg('eye_502', eyes, 5)
    reg('eye_503', eyes, 6)
    reg('eye_504', eye_dots)
    reg('brow_001', brows, 0)
    reg('brow_002', brows, 1)
    reg('brow_501', brows, 2)
    reg('brow_502', brows, 3)
    reg('brow_503', brows, 4)
    for i, R in enumerate(['mouth_001', 'mouth_002', 'mouth_501', 'mouth_502', 'mouth_503']):
        reg(R, mouth, i)
    reg('deco_001', deco, 'FaceMark', 'deco_face_mark')
    reg('deco_002', deco, 'Freckles', 'deco_freckles')
    reg('deco_003', deco, 'Shame', 'deco_shame')
    reg('deco_004', deco, 'Tear', 'deco_tear')
    reg('deco_008', deco, 'Sweat', 'deco_tear')  # a drop too: worn in the tear's slot
    reg('mustache_001', mustache, 0)
    reg('mustache_002', mustache, 1)
    for i, R in enumerate(['hair_front_001', 'hair_front_002', 'hair_front_003']):
        reg(R, hair_front, i)
    for i, R in enumerate(['hair_back_001', 'hair_back_002', 'hair_back_003']):
        reg(R, hair_back, i)
    for i, k in enumerate(['smile', 'wink', 'surprised', 'sad', 'angry', 'star', 'heart', 'sleepy']):
        reg('expression_%02d' % (i + 1), expression, k)
