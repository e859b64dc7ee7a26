from common import *
from geo import *

TALL = '-500 -1160 1000 1200'

def circ(cx, cy, r):
    return f'M {fmt(cx-r)} {fmt(cy)} C {fmt(cx-r)} {fmt(cy-r*1.33)} {fmt(cx+r)} {fmt(cy-r*1.33)} {fmt(cx+r)} {fmt(cy)} C {fmt(cx+r)} {fmt(cy+r*1.33)} {fmt(cx-r)} {fmt(cy+r*1.33)} {fmt(cx-r)} {fmt(cy)} Z'

def ell(cx, cy, rx, ry):
    return f'M {fmt(cx-rx)} {fmt(cy)} C {fmt(cx-rx)} {fmt(cy-ry*1.33)} {fmt(cx+rx)} {fmt(cy-ry*1.33)} {fmt(cx+rx)} {fmt(cy)} C {fmt(cx+rx)} {fmt(cy+ry*1.33)} {fmt(cx-rx)} {fmt(cy+ry*1.33)} {fmt(cx-rx)} {fmt(cy)} Z'

def star(cx, cy, r1, r2, n=5, rot=0):
    pts = []
    for i in range(n * 2):
        a = -math.pi / 2 + rot + i * math.pi / n
        r = r1 if i % 2 == 0 else r2
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a), 's'))
    return smooth(pts)

def bow(cx, cy, w=30, h=18):
    return (f'M {cx} {cy} C {cx-w*0.5} {cy-h*1.1} {cx-w*1.15} {cy-h*0.6} {cx-w} {cy+h*0.2} C {cx-w*0.9} {cy+h} {cx-w*0.35} {cy+h*0.5} {cx} {cy+2} '
            f'C {cx+w*0.35} {cy+h*0.5} {cx+w*0.9} {cy+h} {cx+w} {cy+h*0.2} C {cx+w*1.15} {cy-h*0.6} {cx+w*0.5} {cy-h*1.1} {cx} {cy} Z')

def knot(cx, cy, r=7):
    return ell(cx, cy + 1, r, r * 0.9)

def flower(p, cx, cy, r, ch_petal, ch_mid):
    for k in range(5):
        a = k * 2 * math.pi / 5 - math.pi / 2
        p.shape(circ(cx + r * 0.9 * math.cos(a), cy + r * 0.9 * math.sin(a), r * 0.62), ch_petal, sw=2)
    p.shape(circ(cx, cy, r * 0.45), ch_mid, fill=G_LIGHT, sw=2)

def single(R, slot, draw, vb=VB):
    p = Part()
    draw(p)
    p.save('default', slot, R, vb)
    return [p]

# ---------------- head
def hat(R, kind):
    def d(p):
        if kind == 'beret':
            p.shape(smooth([(-128, -882, 's'), (-110, -940), (-20, -986), (90, -972), (140, -918), (128, -882, 's'), (0, -872)]), 1)
            p.shape(smooth([(-126, -884, 's'), (126, -884, 's'), (124, -868, 's'), (0, -860), (-124, -868, 's')]), 2, fill=G_SHADE, sw=3)
            p.shape('M 14 -984 C 14 -1000 26 -1000 28 -986 Z', 1, sw=3)
            p.shape(circ(-80, -900, 10), 5, fill=G_LIGHT, sw=2)
        elif kind == 'cap':
            # The crown, then its peak: a curved brim jutting out over the brow to the viewer's left.
            p.shape(smooth([(-118, -870, 's'), (-110, -938), (-50, -976), (50, -976), (110, -938), (118, -870, 's')]), 1)
            p.shape(smooth([(-120, -872, 's'), (120, -872, 's'), (116, -860, 's'), (0, -856), (-116, -860, 's')]), 2, fill=G_SHADE, sw=3)
            p.shape(smooth([(-118, -872, 's'), (40, -870), (30, -852), (-60, -836), (-176, -842), (-196, -856, 's'), (-170, -868)]), 2, fill=G_SHADE)
            p.detail(path('M -170 -850 C -120 -846 -40 -852 20 -862', 'none', G_LINE, 3))
            p.shape(smooth([(-40, -968, 's'), (40, -968, 's'), (30, -900), (0, -892), (-30, -900)]), 5, fill=G_LIGHT, sw=3)
            p.shape(circ(0, -976, 8), 2, sw=2)
        elif kind == 'witch':
            p.shape(smooth([(-96, -900, 's'), (-40, -1010), (30, -1110), (60, -1120, 's'), (40, -1080), (46, -1010), (96, -900, 's')]), 1)
            p.shape(smooth([(-96, -912, 's'), (96, -912, 's'), (96, -888, 's'), (-96, -888, 's')]), 5, fill=G_SHADE, sw=3)
            p.shape(smooth([(-190, -890), (-120, -920), (0, -930), (120, -920), (190, -890), (120, -864), (0, -858), (-120, -864)]), 1, fill=G_SHADE)
            p.shape(star(60, -960, 16, 7), 3, fill=G_LIGHT, sw=2)
        else:  # sun hat
            p.shape(smooth([(-210, -880), (-150, -910), (0, -922), (150, -910), (210, -880), (150, -856), (0, -848), (-150, -856)]), 1, fill=G_LIGHT)
            p.shape(smooth([(-104, -898, 's'), (-96, -960), (0, -990), (96, -960), (104, -898, 's')]), 1)
            p.shape(smooth([(-104, -918, 's'), (104, -918, 's'), (104, -896, 's'), (-104, -896, 's')]), 5, fill=G_SHADE, sw=3)
            p.shape(bow(88, -906, 26, 16), 5, sw=3)
    return single(R, 'hat', d, TALL)

def animal_ears(R, kind):
    def d(p):
        for s in (1, -1):
            if kind == 'cat':
                outer = [(s*40, -914, 's'), (s*80, -1000, 's'), (s*112, -884, 's')]
                inner = [(s*56, -914, 's'), (s*80, -978, 's'), (s*100, -900, 's')]
            elif kind == 'bunny':
                outer = [(s*20, -920, 's'), (s*10, -1040), (s*30, -1120), (s*60, -1110), (s*70, -1040), (s*60, -920, 's')]
                inner = [(s*30, -930, 's'), (s*24, -1040), (s*38, -1096), (s*52, -1090), (s*54, -1040), (s*48, -930, 's')]
            else:  # fox
                outer = [(s*34, -910, 's'), (s*70, -1030, 's'), (s*124, -890, 's')]
                inner = [(s*54, -912, 's'), (s*72, -996, 's'), (s*106, -900, 's')]
            p.shape(smooth(outer), 1)
            p.shape(smooth(inner), 2, fill=G_LIGHT, sw=2)
            if kind == 'fox':
                p.shape(smooth([(s*62, -1000, 's'), (s*70, -1030, 's'), (s*80, -1004, 's')]), 4, fill=G_SHADE, sw=2)
    return single(R, 'animal_ears', d, TALL)

def horn(R, kind):
    def d(p):
        if kind == 'devil':
            for s in (1, -1):
                p.shape(smooth([(s*36, -920, 's'), (s*38, -960), (s*62, -1000, 's'), (s*62, -960), (s*70, -924, 's')]), 1)
        else:
            p.shape(smooth([(-18, -930, 's'), (0, -1050, 's'), (18, -930, 's')]), 1, fill=G_LIGHT)
            for k in range(4):
                y = -945 - k * 26
                w = 16 - k * 3.6
                p.detail(path(f'M {fmt(-w)} {y+6} L {fmt(w)} {y-6}', 'none', G_LINE, 3))
            p.shape(ell(0, -930, 22, 7), 5, fill=G_SHADE, sw=2)
    return single(R, 'horn', d, TALL)

def hair_deco(R, kind):
    def d(p):
        if kind == 'ribbon':
            p.shape(bow(82, -904, 30, 20), 1)
            p.shape(knot(82, -904), 1, fill=G_SHADE, sw=2)
        elif kind == 'flower':
            flower(p, -86, -884, 18, 1, 5)
            p.shape(smooth([(-66, -866), (-48, -876), (-52, -858)]), 4, fill=G_SHADE, sw=2)
        elif kind == 'stars':
            for x, y, r in ((76, -900, 14), (98, -872, 10), (60, -924, 9)):
                p.shape(star(x, y, r, r * 0.45), 1, sw=2)
        else:  # big bow on top
            p.shape(bow(0, -930, 58, 34), 1)
            p.shape(knot(0, -930, 12), 2, fill=G_SHADE, sw=3)
            p.shape(smooth([(-8, -922), (-30, -870, 's'), (-14, -874), (0, -918)]), 1, sw=3)
            p.shape(smooth([(8, -922), (30, -870, 's'), (14, -874), (0, -918)]), 1, sw=3)
    return single(R, 'acce_hair_deco', d, TALL)

def glasses(R, kind):
    def d(p):
        for s in (1, -1):
            cx = s * 42
            if kind == 'round':
                ring = circ(cx, -790, 30)
                p.masked_detail(path(ring, '#ffffff', None, 0, ' fill-opacity="0.18"'), None, path(ring, 'MASK', None, 0, ' fill-opacity="0.18"'))
                p.masked_detail(path(ring, 'none', '#7a7a7a', 6), 1, path(ring, 'none', 'MASK', 6))
            else:
                lens = smooth([(cx - 32, -808, 's'), (cx + 32, -808, 's'), (cx + 28, -778), (cx, -768), (cx - 28, -778)])
                p.masked_detail(path(lens, '#5a5a5a', '#3a3a3a', 4, ' fill-opacity="0.85"'), 1, path(lens, 'MASK', 'MASK', 4, ' fill-opacity="0.85"'))
                p.detail(path(f'M {cx-18} -800 L {cx-8} -790', 'none', '#ffffff', 3))
            p.masked_detail(path(f'M {s*72} -800 L {s*100} -806', 'none', '#7a7a7a', 5), 1, path(f'M {s*72} -800 L {s*100} -806', 'none', 'MASK', 5))
        p.masked_detail(path('M -12 -798 C -6 -804 6 -804 12 -798', 'none', '#7a7a7a', 5), 1, path('M -12 -798 C -6 -804 6 -804 12 -798', 'none', 'MASK', 5))
    return single(R, 'acce_glasses', d)

def mask(R, kind):
    def d(p):
        if kind == 'cloth':
            p.shape(smooth([(-76, -770, 's'), (-30, -782), (0, -772), (30, -782), (76, -770, 's'), (70, -724), (0, -706), (-70, -724)]), 1)
            for y in (-756, -740):
                p.detail(path(f'M -50 {y} C -20 {y+6} 20 {y+6} 50 {y}', 'none', G_SHADE, 3))
            for s in (1, -1):
                p.shape(f'M {s*76} -768 L {s*100} -790 M {s*72} -730 L {s*98} -776', None, fill='none', stroke=G_LINE, sw=3)
        else:
            m = smooth([(0, -800), (-30, -818), (-78, -814), (-92, -790, 's'), (-70, -768), (-30, -772), (0, -784), (30, -772), (70, -768), (92, -790, 's'), (78, -814), (30, -818)])
            p.shape(m, 1)
            for s in (1, -1):
                p.masked_detail(path(ell(s*42, -792, 17, 11), '#2a2a2a'), None, path(ell(s*42, -792, 17, 11), 'MASK'))
            p.shape(smooth([(-92, -790, 's'), (-120, -830), (-104, -850), (-96, -820)]), 5, fill=G_SHADE, sw=3)
    return single(R, 'acce_mask', d)

def head_ring(R, kind):
    def d(p):
        if kind == 'band':
            p.shape(smooth([(-120, -840, 's'), (-108, -904), (0, -950), (108, -904), (120, -840, 's'), (106, -842, 's'), (96, -890), (0, -932), (-96, -890), (-106, -842, 's')]), 1)
        elif kind == 'crown_flowers':
            for k in range(9):
                a = math.pi * (0.1 + 0.8 * k / 8)
                cx, cy = -118 * math.cos(a), -860 - 70 * math.sin(a)
                flower(p, cx, cy, 12, 1 if k % 2 == 0 else 5, 2)
        elif kind == 'tiara':
            pts = [(-70, -910, 's'), (-50, -944, 's'), (-30, -918, 's'), (0, -966, 's'), (30, -918, 's'), (50, -944, 's'), (70, -910, 's'), (0, -902)]
            p.shape(smooth(pts), 1, fill=G_LIGHT)
            p.shape(smooth([(0, -944), (-10, -930), (0, -916), (10, -930)]), 5, fill=G_LIGHT, sw=2)
            for x in (-50, 50):
                p.shape(circ(x, -926, 5), 5, fill=G_LIGHT, sw=2)
        else:  # halo
            ring = ell(0, -992, 80, 20)
            p.masked_detail(path(ring, 'none', G_LINE, 14), 1, path(ring, 'none', 'MASK', 14))
            p.masked_detail(path(ring, 'none', G_LIGHT, 8), 1, path(ring, 'none', 'MASK', 8))
    return single(R, 'acce_head_ring', d, TALL)

def earring(R, kind):
    def d(p):
        for s in (1, -1):
            if kind == 'drop':
                p.shape(circ(s*110, -764, 5), 5, fill=G_LIGHT, sw=2)
                p.shape(smooth([(s*110, -758), (s*100, -738), (s*110, -726), (s*120, -738)]), 1, sw=2)
            else:
                ring = circ(s*112, -748, 14)
                p.masked_detail(path(ring, 'none', G_LINE, 7), 1, path(ring, 'none', 'MASK', 7))
                p.masked_detail(path(ring, 'none', G_LIGHT, 3), 1, path(ring, 'none', 'MASK', 3))
    return single(R, 'acce_earring', d)

def ear_object(R, kind):
    def d(p):
        if kind == 'headphones':
            band = 'M -118 -800 C -124 -900 -80 -960 0 -962 C 80 -960 124 -900 118 -800'
            p.masked_detail(path(band, 'none', G_LINE, 16), 1, path(band, 'none', 'MASK', 16))
            p.masked_detail(path(band, 'none', G_BASE, 9), 1, path(band, 'none', 'MASK', 9))
            for s in (1, -1):
                p.shape(smooth([(s*108, -830, 's'), (s*134, -826), (s*140, -790), (s*134, -756), (s*108, -752, 's')]), 1)
                p.shape(smooth([(s*104, -820), (s*116, -824), (s*118, -790), (s*116, -758), (s*104, -762)]), 5, fill=G_SHADE, sw=3)
        else:
            band = 'M -112 -810 C -118 -900 -76 -950 0 -952 C 76 -950 118 -900 112 -810'
            p.masked_detail(path(band, 'none', G_LINE, 10), 2, path(band, 'none', 'MASK', 10))
            for s in (1, -1):
                fluff = [(s*(112 + 26 * math.cos(a)), -792 + 30 * math.sin(a)) for a in [k * math.pi / 6 for k in range(12)]]
                p.shape(smooth(fluff), 1, fill=G_LIGHT)
                p.detail(path(ell(s*112, -792, 12, 14), 'none', G_SHADE, 3))
    return single(R, 'acce_ear_object', d)

# ---------------- body accessories
def neck(R, kind):
    def d(p):
        if kind == 'choker':
            # On the collar line at the foot of the neck, below the chin, with a bow and a drop.
            p.shape(smooth([(-24, -708, 's'), (0, -704), (24, -708, 's'), (25, -694, 's'), (0, -690), (-25, -694, 's')]), 1, sw=3)
            p.shape(bow(0, -699, 18, 11), 5, sw=2)
            p.shape(knot(0, -699, 5), 4, fill=G_SHADE, sw=2)
            p.shape(smooth([(0, -690), (-8, -676), (0, -662), (8, -676)]), 3, fill=G_LIGHT, sw=2)
        elif kind == 'pendant':
            chain = 'M -30 -700 C -24 -660 24 -660 30 -700'
            p.masked_detail(path(chain, 'none', G_LINE, 3), 1, path(chain, 'none', 'MASK', 4))
            p.shape(smooth([(0, -668), (-12, -656), (0, -634), (12, -656)]), 5, fill=G_LIGHT, sw=3)
        else:  # fluffy scarf
            p.shape(smooth([(-52, -736), (0, -748), (52, -736), (64, -704), (40, -680), (0, -674), (-40, -680), (-64, -704)]), 1)
            p.shape(smooth([(10, -690, 's'), (40, -690, 's'), (44, -610), (28, -600, 's'), (14, -606, 's')]), 1)
            for y in (-640, -620):
                p.detail(path(f'M 16 {y} L 42 {y}', 'none', G_SHADE, 3))
            p.shape(smooth([(14, -604, 's'), (44, -606, 's'), (42, -590, 's'), (16, -588, 's')]), 2, fill=G_LIGHT, sw=3)
    return single(R, 'neck', d)

def bag(R, kind):
    def d(p):
        if kind == 'shoulder':
            strap = 'M 50 -690 L -70 -500'
            p.masked_detail(path(strap, 'none', G_LINE, 12), 2, path(strap, 'none', 'MASK', 12))
            p.masked_detail(path(strap, 'none', G_SHADE, 6), 2, path(strap, 'none', 'MASK', 6))
            p.shape(smooth([(-110, -520, 's'), (-50, -520, 's'), (-46, -470), (-60, -450, 's'), (-100, -450, 's'), (-114, -470)]), 1)
            p.shape(smooth([(-110, -520, 's'), (-50, -520, 's'), (-54, -490), (-106, -490)]), 1, fill=G_SHADE, sw=3)
            p.shape(circ(-80, -494, 6), 5, fill=G_LIGHT, sw=2)
        elif kind == 'backpack':
            for s in (1, -1):
                st = f'M {s*40} -690 C {s*50} -640 {s*56} -600 {s*58} -556'
                p.masked_detail(path(st, 'none', G_LINE, 14), 1, path(st, 'none', 'MASK', 14))
                p.masked_detail(path(st, 'none', G_BASE, 8), 1, path(st, 'none', 'MASK', 8))
                p.shape(smooth([(s*50, -622, 's'), (s*62, -622, 's'), (s*62, -608, 's'), (s*50, -608, 's')]), 5, fill=G_LIGHT, sw=2)
            # the pack shows beside the body
            p.shape(smooth([(-90, -690, 's'), (-100, -560), (-96, -500, 's'), (-78, -500, 's'), (-80, -690, 's')]), 1, fill=G_SHADE, sw=3)
            p.shape(smooth([(90, -690, 's'), (100, -560), (96, -500, 's'), (78, -500, 's'), (80, -690, 's')]), 1, fill=G_SHADE, sw=3)
        else:  # bunny pouch
            strap = 'M 50 -690 L -60 -520'
            p.masked_detail(path(strap, 'none', G_LINE, 8), 2, path(strap, 'none', 'MASK', 8))
            for s in (1, -1):
                p.shape(smooth([(-84 + s*14, -530), (-84 + s*20, -590), (-84 + s*8, -588), (-84 + s*4, -530)]), 1, sw=3)
            p.shape(circ(-84, -500, 36), 1)
            for s in (1, -1):
                p.detail(f'<circle cx="{-84 + s*12}" cy="-504" r="4" fill="#3a3030"/>')
            p.shape(ell(-84, -492, 6, 4), 5, fill=G_LIGHT, sw=2)
    return single(R, 'acce_bag', d)

def etc(R, kind):
    def d(p):
        if kind == 'badge':
            p.shape(circ(40, -620, 18), 1)
            p.shape(star(40, -620, 12, 5), 5, fill=G_LIGHT, sw=2)
            p.shape(smooth([(30, -604, 's'), (26, -578, 's'), (34, -584, 's'), (40, -574, 's'), (40, -602, 's')]), 2, sw=2)
            p.shape(smooth([(50, -604, 's'), (54, -578, 's'), (46, -584, 's'), (40, -574, 's'), (40, -602, 's')]), 2, sw=2)
        else:  # belt
            p.shape(smooth([(-66, -512, 's'), (66, -512, 's'), (66, -492, 's'), (-66, -492, 's')]), 1, sw=3)
            p.shape(smooth([(-14, -518, 's'), (14, -518, 's'), (14, -486, 's'), (-14, -486, 's')]), 5, fill=G_LIGHT, sw=3)
            p.detail(path('M -6 -510 L 6 -510 L 6 -494 L -6 -494 Z', 'none', G_LINE, 3))
    return single(R, 'acce_etc', d)

def tail(R, kind):
    def d(p):
        if kind == 'cat':
            t = 'M 20 -440 C 80 -440 130 -470 140 -540 C 148 -600 130 -640 160 -660'
            p.masked_detail(path(t, 'none', G_LINE, 26), 1, path(t, 'none', 'MASK', 26))
            p.masked_detail(path(t, 'none', G_BASE, 18), 1, path(t, 'none', 'MASK', 18))
            p.masked_detail(path('M 146 -640 C 148 -650 152 -656 160 -660', 'none', G_LIGHT, 18), 2, path('M 146 -640 C 148 -650 152 -656 160 -660', 'none', 'MASK', 18))
        else:
            p.shape(smooth([(20, -450), (90, -470), (160, -540), (196, -640), (180, -700, 's'), (150, -640), (110, -560), (40, -420)]), 1)
            p.shape(smooth([(196, -640), (180, -700, 's'), (168, -670), (182, -640)]), 2, fill=G_LIGHT, sw=3)
    return single(R, 'tail', d)

def wing(R, kind):
    def d(p):
        for s in (1, -1):
            if kind == 'fairy':
                up = [(s*30, -640), (s*120, -780), (s*220, -800), (s*230, -720), (s*160, -640), (s*40, -610)]
                lo = [(s*36, -610), (s*150, -600), (s*190, -520), (s*150, -470), (s*90, -520), (s*36, -590)]
                for w in (up, lo):
                    p.masked_detail(path(smooth(w), G_LIGHT, G_LINE, 3, ' fill-opacity="0.8"'), 1, path(smooth(w), 'MASK', 'MASK', 3, ' fill-opacity="0.8"'))
                p.detail(path(f'M {s*40} -630 C {s*100} -690 {s*160} -740 {s*200} -760', 'none', G_SHADE, 3))
            elif kind == 'angel':
                pts = [(s*30, -650), (s*110, -740), (s*210, -780), (s*240, -700), (s*226, -650), (s*236, -610), (s*210, -570), (s*214, -530), (s*170, -500), (s*100, -540), (s*34, -600)]
                p.shape(smooth(pts), 1, fill=G_LIGHT)
                for k, (x, y) in enumerate([(200, -660), (180, -600), (150, -560)]):
                    p.detail(path(f'M {s*60} -620 C {s*(x-40)} {y-10} {s*x} {y} {s*(x+10)} {y+10}', 'none', G_SHADE, 3))
            else:  # bat
                pts = [(s*30, -650, 's'), (s*120, -760), (s*250, -790, 's'), (s*230, -700), (s*240, -620, 's'), (s*200, -640), (s*170, -580, 's'), (s*140, -620), (s*100, -560, 's'), (s*70, -620), (s*34, -600, 's')]
                p.shape(smooth(pts), 1)
                p.detail(path(f'M {s*40} -640 L {s*250} -790 M {s*100} -700 L {s*200} -640 M {s*90} -680 L {s*140} -620', 'none', G_SHADE, 3))
    return single(R, 'wing', d)

def cloak(R, kind):
    def d(p):
        if kind == 'cape':
            p.shape(smooth([(-40, -712, 's'), (40, -712, 's'), (92, -680), (120, -560), (130, -470, 's'), (0, -460), (-130, -470, 's'), (-120, -560), (-92, -680)]), 1)
            p.shape(smooth([(-46, -716, 's'), (46, -716, 's'), (94, -686), (84, -660, 's'), (0, -676), (-84, -660, 's'), (-94, -686)]), 2, fill=G_SHADE, sw=3)
        elif kind == 'hood':
            p.shape(smooth([(-40, -712, 's'), (40, -712, 's'), (96, -680), (130, -500), (140, -330, 's'), (0, -320), (-140, -330, 's'), (-130, -500), (-96, -680)]), 1)
            p.shape(smooth([(-140, -780), (-120, -900), (0, -960), (120, -900), (140, -780), (100, -720), (0, -712), (-100, -720)]), 1, fill=G_SHADE)
        else:  # royal cape with fur
            p.shape(smooth([(-40, -712, 's'), (40, -712, 's'), (100, -680), (150, -400), (170, -80, 's'), (0, -60), (-170, -80, 's'), (-150, -400), (-100, -680)]), 1)
            fur = [(-172, -90), (-100, -100), (0, -90), (100, -100), (172, -90), (170, -56), (100, -66), (0, -54), (-100, -66), (-170, -56)]
            p.shape(smooth(fur), 3, fill=G_LIGHT, sw=3)
            p.shape(smooth([(-60, -716), (0, -730), (60, -716), (104, -690), (90, -660), (0, -676), (-90, -660), (-104, -690)]), 3, fill=G_LIGHT, sw=3)
            for x, y in ((-150, -80), (-40, -74), (60, -76), (150, -80)):
                p.detail(path(f'M {x} {y-8} L {x} {y+6}', 'none', G_DARK, 4))
    return single(R, 'cloak', d) + cloak_front(R, kind)

def cloak_front(R, kind):
    """The cloak's front: collar, the fall over the shoulders and upper arms, and the clasp at the
    throat, drawn in front of body and arms so a cloak reads as worn, not as a panel behind."""
    p = Part()
    # The left side's mantle from the throat over the shoulder; the right mirrors it.
    drop = {'cape': 0, 'hood': 10, 'royal': 22, 'starry': 14}.get(kind, 0)
    mantle = smooth([(4, -694, 's'), (34, -716), (76, -704), (108, -680), (124, -640), (128 + drop * 0.3, -596 + drop, 's'),
                     (104, -584 + drop), (74, -594 + drop), (46, -618 + drop * 0.5), (20, -650), (4, -680, 's')])
    edge = smooth([(4, -680, 's'), (20, -650), (46, -618 + drop * 0.5), (74, -594 + drop), (104, -584 + drop), (128 + drop * 0.3, -596 + drop, 's'),
                   (126 + drop * 0.3, -608 + drop, 's'), (102, -598 + drop), (74, -608 + drop), (50, -630 + drop * 0.5), (26, -660), (8, -688, 's')])
    for side in (mantle, mirror_path(mantle)):
        p.shape(side, 1)
    if kind == 'royal':
        # Ermine: a white fur collar round the shoulders with black tails.
        for side in (edge, mirror_path(edge)):
            p.shape(side, 3, fill=G_LIGHT, sw=3)
        fur = smooth([(-70, -712), (-30, -726), (30, -726), (70, -712), (96, -690), (80, -676), (40, -690), (0, -684), (-40, -690), (-80, -676), (-96, -690)])
        p.shape(fur, 3, fill=G_LIGHT, sw=3)
        for x, y in ((-60, -700), (-20, -708), (24, -708), (62, -700), (100, -630), (-100, -630), (86, -600), (-86, -600)):
            p.detail(path(f'M {x} {y-6} L {x} {y+5}', 'none', G_DARK, 4))
    else:
        for side in (edge, mirror_path(edge)):
            p.shape(side, 2, fill=G_SHADE, sw=3)
    if kind == 'hood':
        # The hood lies down round the neck in soft folds.
        roll = smooth([(-92, -690), (-70, -722), (0, -736), (70, -722), (92, -690), (60, -682), (0, -698), (-60, -682)])
        p.shape(roll, 1, fill=G_SHADE)
        p.detail(path('M -56 -700 C -30 -714 30 -714 56 -700', 'none', G_LINE, 3))
    elif kind != 'royal':
        # A small turned-down collar either side of the clasp.
        for k in (1, -1):
            p.shape(smooth([(k * 6, -700, 's'), (k * 40, -716), (k * 54, -700), (k * 30, -684, 's')]), 2, fill=G_SHADE, sw=3)
    if kind == 'starry':
        for x, y, r in ((60, -676, 7), (100, -640, 6), (-64, -668, 6), (-104, -628, 7), (84, -610, 5), (-80, -604, 5)):
            p.shape(star(x, y, r, r * 0.45), 3, fill=G_LIGHT, sw=1.5)
        p.shape(star(0, -692, 17, 8), 3, fill=G_LIGHT, sw=3)
        p.shape(circ(0, -692, 4), 5, fill=G_LIGHT, sw=1.5)
    elif kind == 'royal':
        p.shape(circ(0, -690, 12), 3, fill=G_LIGHT, sw=3)
        p.detail(path('M -28 -684 C -16 -676 16 -676 28 -684', 'none', G_LINE, 3))
    else:
        p.shape(circ(0, -692, 11), 3, fill=G_LIGHT, sw=3)
        p.shape(circ(0, -692, 4), 5, fill=G_SHADE, sw=1.5)
    p.save('default', 'cloak_front', R + '_front')
    return [p]

def hand_object(R, kind):
    def d(p):
        hx, hy = -116, -430
        if kind == 'lollipop':
            p.shape(smooth([(hx - 4, hy + 10, 's'), (hx - 12, hy - 120, 's'), (hx - 4, hy - 120, 's'), (hx + 4, hy + 10, 's')]), 2, fill=G_LIGHT, sw=2)
            p.shape(circ(hx - 8, hy - 150, 34), 1)
            sw_ = f'M {hx-8} {hy-150} C {hx+4} {hy-150} {hx+4} {hy-166} {hx-8} {hy-166} C {hx-28} {hy-166} {hx-28} {hy-136} {hx-8} {hy-134} C {hx+18} {hy-132} {hx+20} {hy-172} {hx-6} {hy-178}'
            p.masked_detail(path(sw_, 'none', G_LIGHT, 6), 5, path(sw_, 'none', 'MASK', 6))
        elif kind == 'bouquet':
            p.shape(smooth([(hx - 20, hy - 40, 's'), (hx + 20, hy - 40, 's'), (hx + 6, hy + 30, 's'), (hx - 6, hy + 30, 's')]), 2, fill=G_LIGHT, sw=3)
            for x, y, c in ((hx - 20, hy - 60, 1), (hx + 16, hy - 64, 5), (hx - 2, hy - 86, 1), (hx + 26, hy - 96, 1), (hx - 28, hy - 98, 5)):
                flower(p, x, y, 13, c, 3)
        else:  # magic wand
            p.shape(smooth([(hx - 4, hy + 20, 's'), (hx - 14, hy - 150, 's'), (hx - 6, hy - 150, 's'), (hx + 4, hy + 20, 's')]), 2, fill=G_SHADE, sw=2)
            p.shape(star(hx - 10, hy - 176, 34, 15), 1, fill=G_LIGHT)
            p.shape(circ(hx - 10, hy - 176, 8), 5, fill=G_LIGHT, sw=2)
            for x, y in ((hx - 50, hy - 200), (hx + 28, hy - 150), (hx + 20, hy - 214)):
                p.masked_detail(path(star(x, y, 7, 3), G_LIGHT), 5, path(star(x, y, 7, 3), 'MASK'))
    return single(R, 'hand_object', d)

# ---------------- hands and feet
_HAND_PTS = [(99, -468), (124, -470), (134, -450), (137, -422), (130, -399), (115, -390), (102, -397), (98, -410),
              (91, -417), (88, -431), (93, -442), (98, -452)]
HAND_L = smooth([(113 + (x - 113) * 1.13, -430 + (y + 430) * 1.1) for x, y in _HAND_PTS])
def glove(R, kind):
    out = []
    for s in 'lr':
        p = Part()
        hand = HAND_L if s == 'l' else mirror_path(HAND_L)
        thumb = 'M 100 -452 C 88 -452 83 -436 86 -425 C 89 -417 98 -419 103 -428 Z'
        thumb = thumb if s == 'l' else mirror_path(thumb)
        if kind == 'short':
            cuff = limb(along(ARM0, ARM1, 0.9), 16, along(ARM0, ARM1, 1.02), 17, cap0=False, cap1=False)
            cuff = cuff if s == 'l' else mirror_path(cuff)
            p.shape(cuff, 2, fill=G_LIGHT, sw=3)
            p.shape(hand, 1)
            crease = 'M 97 -410 C 100 -420 102 -430 101 -438'
            p.detail(path(crease if s == 'l' else mirror_path(crease), 'none', G_SHADE, 3))
        else:  # mittens
            big = 'M 92 -480 C 106 -490 132 -488 140 -470 C 148 -448 148 -416 140 -398 C 130 -380 104 -380 94 -396 C 84 -414 82 -452 92 -480 Z'
            big = big if s == 'l' else mirror_path(big)
            p.shape(big, 1)
            th = 'M 96 -456 C 82 -458 76 -438 80 -424 C 84 -412 96 -416 100 -428 Z'
            p.shape(th if s == 'l' else mirror_path(th), 1, sw=3)
            band = 'M 90 -486 C 104 -496 134 -494 142 -476 L 140 -462 C 130 -478 104 -480 92 -470 Z'
            p.shape(band if s == 'l' else mirror_path(band), 2, fill=G_LIGHT, sw=3)
            p.shape(circ(118 if s == 'l' else -118, -430, 7), 5, fill=G_LIGHT, sw=2)
        p.save('default', f'arm_{s}_glove', f'{R}_{s}')
        out.append(p)
    return out

FOOT_L = 'M 13 -58 L 50 -58 C 59 -40 66 -22 64 -8 C 62 5 44 8 32 7 C 17 6 7 0 7 -12 C 7 -26 9 -44 13 -58 Z'
def sock(R, kind):
    out = []
    for s in 'lr':
        p = Part()
        top = {'ankle': -110, 'knee': -280, 'thigh': -380}[kind]
        leg = leg_piece(top, -38, grow=3, flare=0, steps=4, hem_curve=0)
        foot = 'M 12 -60 L 50 -60 C 59 -40 65 -22 63 -8 C 61 5 44 7 32 6 C 17 5 8 0 8 -12 C 8 -26 9 -44 12 -60 Z'
        if s == 'r':
            leg, foot = mirror_path(leg), mirror_path(foot)
        p.shape(leg, 1)
        p.shape(foot, 1)
        band = leg_piece(top, top + 18, grow=4, flare=0, steps=1, hem_curve=0)
        p.shape(band if s == 'l' else mirror_path(band), 2, fill=G_LIGHT, sw=3)
        if kind == 'knee':
            for y in range(top + 40, -60, 34):
                st = leg_piece(y, y + 14, grow=3, flare=0, steps=1, hem_curve=0)
                p.masked_detail(path(st if s == 'l' else mirror_path(st), G_SHADE), 4, path(st if s == 'l' else mirror_path(st), 'MASK'))
        if kind == 'thigh':
            i, o = leg_x(top + 10)
            bx = (i + o) / 2 * (1 if s == 'l' else -1)
            p.shape(bow(bx, top + 6, 18, 11), 5, sw=2)
        p.save('default', f'leg_{s}_sock', f'{R}_{s}')
        out.append(p)
    return out

def shoe(R, kind):
    out = []
    for s in 'lr':
        p = Part()
        m = (lambda d: d) if s == 'l' else mirror_path
        if kind == 'sneaker':
            p.shape(m('M 10 -66 L 52 -66 C 62 -44 70 -24 68 -8 C 66 6 46 10 32 9 C 14 8 4 2 4 -12 C 4 -30 6 -50 10 -66 Z'), 1)
            p.shape(m('M 4 -12 C 4 2 14 8 32 9 C 46 10 66 6 68 -8 L 68 -2 C 66 12 46 16 32 15 C 14 14 4 8 4 -4 Z'), 2, fill=G_LIGHT, sw=3)
            p.detail(path(m('M 18 -50 L 44 -46 M 16 -38 L 48 -34'), 'none', G_LINE, 3))
            p.shape(m('M 24 -22 C 34 -16 46 -16 56 -22 L 56 -14 C 46 -10 34 -10 24 -14 Z'), 5, fill=G_SHADE, sw=2)
        elif kind == 'maryjane':
            p.shape(m('M 10 -40 C 30 -36 48 -38 58 -42 C 66 -26 70 -14 68 -4 C 66 8 46 10 32 9 C 14 8 4 2 4 -10 C 4 -20 6 -32 10 -40 Z'), 1)
            p.shape(m('M 12 -52 L 54 -56 L 56 -46 L 12 -42 Z'), 1, sw=3)
            p.shape(m(circ(48, -49, 5)), 5, fill=G_LIGHT, sw=2)
            p.shape(m('M 4 -4 C 4 6 14 11 32 12 C 46 12 66 8 68 -2 L 68 4 C 66 14 46 18 32 18 C 14 17 4 12 4 2 Z'), 6, fill=G_SHADE, sw=2)
        elif kind == 'boot':
            p.shape(m('M 12 -170 L 52 -170 C 54 -120 54 -80 56 -60 C 66 -40 70 -22 68 -8 C 66 6 46 10 32 9 C 14 8 4 2 4 -12 C 4 -40 8 -120 12 -170 Z'), 1)
            p.shape(m('M 10 -176 L 54 -176 L 54 -152 L 10 -152 Z'), 2, fill=G_LIGHT, sw=3)
            p.shape(m('M 4 -4 C 4 6 14 11 32 12 C 46 12 66 8 68 -2 L 68 4 C 66 14 46 18 32 18 C 14 17 4 12 4 2 Z'), 6, fill=G_SHADE, sw=2)
        elif kind == 'pump':
            p.shape(m('M 10 -36 C 30 -30 48 -32 58 -38 C 66 -24 70 -12 68 -4 C 66 8 46 10 32 9 C 14 8 4 2 4 -10 C 4 -20 6 -30 10 -36 Z'), 1)
            p.shape(m(bow(34, -36, 18, 10)), 5, sw=2)
            p.shape(m('M 18 8 L 22 22 L 30 22 L 30 8 Z'), 6, fill=G_SHADE, sw=2)
        elif kind == 'rain':
            p.shape(m('M 8 -200 L 56 -200 C 58 -140 58 -90 60 -62 C 68 -42 72 -22 70 -8 C 68 8 46 12 32 11 C 12 10 2 2 2 -12 C 2 -50 4 -140 8 -200 Z'), 1)
            p.shape(m('M 2 -4 C 2 8 14 13 32 14 C 46 14 68 10 70 -2 L 70 6 C 68 18 46 22 32 22 C 14 21 2 16 2 4 Z'), 2, fill=G_LIGHT, sw=2)
            p.detail(path(m('M 20 -180 C 18 -140 18 -100 20 -70'), 'none', G_LIGHT, 6))
        else:  # bunny slippers
            p.shape(m('M 4 -30 C 4 -60 60 -64 68 -30 C 72 -6 60 14 36 14 C 12 14 4 -6 4 -30 Z'), 1, fill=G_LIGHT)
            p.shape(m('M 20 -56 C 10 -96 20 -110 28 -100 C 34 -90 32 -70 30 -56 Z'), 1, fill=G_LIGHT, sw=3)
            p.shape(m('M 40 -56 C 40 -96 54 -104 58 -92 C 62 -80 54 -64 48 -54 Z'), 1, fill=G_LIGHT, sw=3)
            p.detail(f'<circle cx="{26 if s == "l" else -26}" cy="-22" r="3.5" fill="#3a3030"/><circle cx="{46 if s == "l" else -46}" cy="-22" r="3.5" fill="#3a3030"/>')
            p.shape(m(ell(36, -12, 6, 4)), 5, fill=G_LIGHT, sw=2)
        p.save('default', f'leg_{s}_shoe', f'{R}_{s}')
        out.append(p)
    return out

def register(reg):
    reg('hat_001', hat, 'beret'); reg('hat_002', hat, 'cap'); reg('hat_901', hat, 'witch'); reg('hat_902', hat, 'sun')
    reg('animal_ears_001', animal_ears, 'cat'); reg('animal_ears_002', animal_ears, 'bunny'); reg('animal_ears_901', animal_ears, 'fox')
    reg('horn_001', horn, 'devil'); reg('horn_002', horn, 'unicorn')
    reg('acce_hair_deco_001', hair_deco, 'ribbon'); reg('acce_hair_deco_002', hair_deco, 'flower')
    reg('acce_hair_deco_701', hair_deco, 'stars'); reg('acce_hair_deco_901', hair_deco, 'bigbow')
    reg('acce_glasses_001', glasses, 'round'); reg('acce_glasses_002', glasses, 'sun')
    reg('acce_mask_001', mask, 'cloth'); reg('acce_mask_002', mask, 'masquerade')
    reg('acce_head_ring_001', head_ring, 'band'); reg('acce_head_ring_002', head_ring, 'crown_flowers')
    reg('acce_head_ring_701', head_ring, 'tiara'); reg('acce_head_ring_901', head_ring, 'halo')
    reg('neck_001', neck, 'choker'); reg('neck_002', neck, 'pendant'); reg('neck_901', neck, 'scarf')
    reg('acce_earring_001', earring, 'drop'); reg('acce_earring_002', earring, 'hoop')
    reg('glove_001', glove, 'short'); reg('glove_002', glove, 'mitten')
    reg('acce_ear_object_001', ear_object, 'headphones'); reg('acce_ear_object_002', ear_object, 'earmuffs')
    reg('sock_001', sock, 'ankle'); reg('sock_002', sock, 'knee'); reg('sock_901', sock, 'thigh')
    reg('shoe_001', shoe, 'sneaker'); reg('shoe_002', shoe, 'maryjane'); reg('shoe_003', shoe, 'boot')
    reg('shoe_701', shoe, 'pump'); reg('shoe_901', shoe, 'rain'); reg('shoe_902', shoe, 'slipper')
    reg('acce_bag_001', bag, 'shoulder'); reg('acce_bag_002', bag, 'backpack'); reg('acce_bag_901', bag, 'bunny')
    reg('acce_etc_001', etc, 'badge'); reg('acce_etc_002', etc, 'belt')
    reg('tail_001', tail, 'cat'); reg('tail_002', tail, 'fox')
    reg('wing_001', wing, 'fairy'); reg('wing_002', wing, 'angel'); reg('wing_901', wing, 'bat')
    reg('cloak_001', cloak, 'cape'); reg('cloak_002', cloak, 'hood'); reg('cloak_901', cloak, 'royal')
    reg('hand_object_001', hand_object, 'lollipop'); reg('hand_object_002', hand_object, 'bouquet'); reg('hand_object_901', hand_object, 'wand')
