from common import *
from geo import *

FAB = G_BASE
SH = G_SHADE
LN = G_LINE

def torso_half(hem=-466, flare=4, neck='round', shoulder=0, waist=0):
    """Left half of a top's body from the neckline centre round to the hem centre."""
    nk = {'round': (0, -690), 'v': (0, -640), 'high': (0, -712), 'wide': (0, -676), 'square': (0, -672)}[neck]
    pts = [nk]
    if neck == 'v':
        pts = [(0, -640, 's'), (-24, -704, 's')]
    elif neck == 'square':
        pts = [(0, -672, 's'), (-30, -672, 's'), (-32, -700, 's')]
    elif neck == 'high':
        pts = [(0, -716), (-19, -716, 's')]
    elif neck == 'wide':
        pts = [(0, -676), (-22, -680), (-38, -696, 's')]
    else:
        pts = [(0, -690), (-16, -693), (-27, -703, 's')]
    pts += [(-52 - shoulder, -692), (-72 - shoulder, -678), (-81 - shoulder, -650), (-76 - waist, -600),
            (-60 - waist, -540), (-62 - flare / 2, -500), (-66 - flare, hem, 's'), (0, hem + 4)]
    return pts

def hem_strip(hem, flare, h=12):
    return [(-66 - flare, hem - h, 's'), (66 + flare, hem - h, 's'), (66 + flare, hem, 's'), (0, hem + 4), (-66 - flare, hem, 's')]

def arm_sleeve(p, side, t1, r0=24, r1=None, ch=1, cuff=None, puff=False):
    d = sleeve(t1, r0=r0, r1=r1)
    if side == 'r':
        d = mirror_path(d)
    p.shape(d, ch)
    if puff:
        e = along(ARM0, ARM1, t1)
        pass
    if cuff:
        e = along(ARM0, ARM1, t1)
        a = along(ARM0, ARM1, t1 - 0.08)
        rr = (r1 if r1 else 18 + (13 - 18) * t1 + 4) + 1
        c = limb(a, rr, e, rr, cap0=False, cap1=False)
        if side == 'r':
            c = mirror_path(c)
        p.shape(c, cuff)

def save_top(R, slot_prefix, body, arms):
    body.save('default', 'body_' + slot_prefix, R)
    for side, part in arms.items():
        part.save('default', f'arm_{side}_{slot_prefix}', f'{R}_arm_{side}')

# ---------------- tops
def top_tshirt(R):
    b = Part()
    b.shape(sym(torso_half(hem=-468, flare=6)), 1)
    b.detail(path('M -26 -703 C -14 -688 14 -688 26 -703', 'none', LN, 3))
    b.masked_detail(path(sym([(0, -694), (-18, -697), (-28, -706, 's'), (-24, -712, 's'), (-10, -700), (0, -698)]), G_LIGHT, LN, 2), 2,
                    path(sym([(0, -694), (-18, -697), (-28, -706, 's'), (-24, -712, 's'), (-10, -700), (0, -698)]), 'MASK', 'MASK', 2))
    # a little heart on the chest in the accent colour
    heart = 'M 30 -610 C 18 -620 22 -634 30 -626 C 38 -634 42 -620 30 -610 Z'
    b.shape(heart, 5, fill=FAB, stroke=LN, sw=2)
    b.detail(path('M -50 -560 C -40 -548 -38 -530 -42 -500', 'none', SH, 4))
    arms = {}
    for s in 'lr':
        a = Part()
        arm_sleeve(a, s, 0.32, cuff=2)
        arms[s] = a
    save_top(R, 'top', b, arms)
    return [b, arms['l'], arms['r']]

def top_stripes(R):
    b = Part()
    half = torso_half(hem=-470, flare=6, neck='high')
    b.shape(sym(half), 1)
    for y in range(-680, -470, 26):
        d = f'M -90 {y} L 90 {y} L 90 {y+10} L -90 {y+10} Z'
        b.masked_detail(f'<clipPath id="c{y}"><path d="{sym(half)}"/></clipPath><path d="{d}" fill="{SH}" clip-path="url(#c{y})"/>', 4,
                        f'<clipPath id="m{y}"><path d="{sym(half)}"/></clipPath><path d="{d}" fill="MASK" clip-path="url(#m{y})"/>')
    b.detail(path(sym(half), 'none', LN, SW))
    b.shape(sym([(0, -712), (-19, -716, 's'), (-21, -704, 's'), (0, -700)]), 2, fill=G_LIGHT)
    arms = {}
    for s in 'lr':
        a = Part()
        arm_sleeve(a, s, 0.98, r1=16, cuff=2)
        for t in (0.25, 0.45, 0.65):
            e0 = along(ARM0, ARM1, t)
            e1 = along(ARM0, ARM1, t + 0.05)
            d = limb(e0, 21 - 6 * t, e1, 21 - 6 * t, cap0=False, cap1=False)
            if s == 'r':
                d = mirror_path(d)
            a.masked_detail(path(d, SH), 4, path(d, 'MASK'))
        arms[s] = a
    save_top(R, 'top', b, arms)
    return [b, arms['l'], arms['r']]

def top_hoodie(R):
    b = Part()
    half = torso_half(hem=-462, flare=10, neck='round', shoulder=2, waist=4)
    b.shape(sym(half), 1)
    b.shape(sym(hem_strip(-462, 10, 14)), 2, fill=G_LIGHT)
    # kangaroo pocket
    b.shape(sym([(0, -560), (-36, -560), (-46, -500, 's'), (0, -500)]), 1, fill=G_LIGHT)
    # hood lying behind the neck
    b.shape('M -44 -700 C -34 -730 34 -730 44 -700 C 30 -690 -30 -690 -44 -700 Z', 2, fill=SH)
    b.shape('M -8 -690 L -10 -630 M 8 -690 L 10 -630', None, fill='none', stroke=LN, sw=3)
    b.shape('<circle/>' and sym([(0, -634), (-14, -630), (-12, -622), (0, -624)]), 5, fill=FAB, sw=2)
    arms = {}
    for s in 'lr':
        a = Part()
        arm_sleeve(a, s, 0.96, r0=26, r1=18, cuff=2)
        arms[s] = a
    save_top(R, 'top', b, arms)
    return [b, arms['l'], arms['r']]

def top_blouse(R):
    b = Part()
    half = torso_half(hem=-476, flare=4, neck='round')
    b.shape(sym(half), 1)
    # frilled collar and a bow
    frill = [(0, -684)]
    for i, x in enumerate([-10, -22, -34, -44]):
        frill += [(x, -676 + (i % 2) * 6)]
    frill += [(-46, -698, 's'), (-26, -706, 's'), (0, -694)]
    b.shape(sym(frill), 3, fill=G_LIGHT, sw=3)
    bow = 'M 0 -676 C -14 -690 -30 -682 -26 -668 C -22 -656 -8 -664 0 -672 C 8 -664 22 -656 26 -668 C 30 -682 14 -690 0 -676 Z'
    b.shape(bow, 5)
    b.shape('M -6 -676 L 6 -676 L 6 -666 L -6 -666 Z', 5, fill=SH, sw=2)
    # frill at the hem
    hem = [(-66, -488, 's'), (66, -488, 's')]
    scall = []
    for k in range(9):
        x = 70 - k * 17.5
        scall += [(x, -468 if k % 2 == 0 else -474)]
    b.shape(smooth([(-68, -488, 's'), (68, -488, 's')] + [(x, y) for x, y in scall] + [(-70, -468)]), 3, fill=G_LIGHT, sw=3)
    arms = {}
    for s in 'lr':
        a = Part()
        arm_sleeve(a, s, 0.36, r0=28, r1=25, cuff=3)
        arms[s] = a
    save_top(R, 'top', b, arms)
    return [b, arms['l'], arms['r']]

def top_sailor(R):
    b = Part()
    half = torso_half(hem=-470, flare=8, neck='v')
    b.shape(sym(half), 1)
    # sailor collar in the second colour with stripes in the dark one
    collar = [(0, -640, 's'), (-24, -704, 's'), (-54, -700), (-70, -676, 's'), (-40, -660), (0, -640)]
    b.shape(smooth(collar), 2)
    b.shape(smooth(mirror_points(collar)), 2)
    b.detail(path('M -62 -676 C -44 -666 -28 -660 -10 -648', 'none', LN, 3))
    b.detail(path('M 62 -676 C 44 -666 28 -660 10 -648', 'none', LN, 3))
    scarf = 'M 0 -642 C -14 -652 -26 -640 -18 -630 L -6 -606 L 0 -624 L 6 -606 L 18 -630 C 26 -640 14 -652 0 -642 Z'
    b.shape(scarf, 5)
    arms = {}
    for s in 'lr':
        a = Part()
        arm_sleeve(a, s, 0.34, r0=25, cuff=2)
        arms[s] = a
    save_top(R, 'top', b, arms)
    return [b, arms['l'], arms['r']]

def top_knitvest(R):
    b = Part()
    half = torso_half(hem=-470, flare=6, neck='round')
    b.shape(sym(half), 2, fill=G_LIGHT)  # the shirt beneath
    vest = [(0, -620, 's'), (-28, -702, 's'), (-50, -694), (-64, -672), (-66, -640), (-60, -560), (-62, -500), (-66, -470, 's'), (0, -466)]
    b.shape(sym(vest), 1)
    for x in (-30, 30):
        b.masked_detail(path(f'M {x-8} -650 L {x} -630 L {x+8} -650 M {x-8} -610 L {x} -590 L {x+8} -610 M {x-8} -570 L {x} -550 L {x+8} -570', 'none', SH, 4), 4,
                        path(f'M {x-8} -650 L {x} -630 L {x+8} -650 M {x-8} -610 L {x} -590 L {x+8} -610 M {x-8} -570 L {x} -550 L {x+8} -570', 'none', 'MASK', 4))
    b.shape(sym(hem_strip(-470, 6, 12)), 4, fill=SH)
    for y in (-600, -560, -520):
        b.shape(f'M -4 {y} C -4 {y-6} 4 {y-6} 4 {y} C 4 {y+6} -4 {y+6} -4 {y} Z', 5, fill=FAB, sw=2)
    arms = {}
    for s in 'lr':
        a = Part()
        arm_sleeve(a, s, 0.97, r1=16, ch=2, cuff=2)
        arms[s] = a
    # the sleeves belong to the shirt: second colour
    for s in 'lr':
        arms[s].layers = [(recolour(m, (247, 247, 247)) if False else m, 2 if c == 1 else c, mk) for m, c, mk in arms[s].layers]
    save_top(R, 'top', b, arms)
    return [b, arms['l'], arms['r']]

# ---------------- outers (open in front, a little wider, longer)
def outer_generic(R, length=-448, sleeve_r=27, collar='lapel', ribbed=False, coat=False):
    b = Part()
    hem = length
    flare = 14 if not coat else 26
    left = [(-22, -706, 's'), (-52, -696), (-76, -682), (-86, -650), (-82, -600), (-66, -540), (-68 - flare / 2, -500),
            (-72 - flare, hem, 's'), (-16, hem + 4, 's'), (-14, -640, 's')]
    right = mirror_points(left)
    for side_pts in (left, right):
        b.shape(smooth(side_pts), 1)
    if collar == 'lapel':
        lap = [(-22, -706, 's'), (-36, -690), (-40, -660, 's'), (-14, -640, 's')]
        b.shape(smooth(lap), 2, fill=G_LIGHT, sw=3)
        b.shape(smooth(mirror_points(lap)), 2, fill=G_LIGHT, sw=3)
    elif collar == 'shirt':
        c = [(-22, -708, 's'), (-42, -700, 's'), (-30, -676, 's'), (-12, -690, 's')]
        b.shape(smooth(c), 2, fill=G_LIGHT, sw=3)
        b.shape(smooth(mirror_points(c)), 2, fill=G_LIGHT, sw=3)
    if ribbed:
        for pts in ([(-70 - flare, hem - 14, 's'), (-16, hem - 12, 's'), (-16, hem + 4, 's'), (-72 - flare, hem, 's')],):
            b.shape(smooth(pts), 2, fill=SH, sw=3)
            b.shape(smooth(mirror_points(pts)), 2, fill=SH, sw=3)
    # buttons on the left panel
    for y in range(-620, hem + 20, 44):
        b.shape(f'M -22 {y} C -22 {y-6} -14 {y-6} -14 {y} C -14 {y+6} -22 {y+6} -22 {y} Z', 5, fill=FAB, sw=2)
    if coat:
        for x in (-52, 52):
            b.shape(f'M {x-16} -540 L {x+16} -540 L {x+14} -520 L {x-14} -520 Z', 4, fill=SH, sw=3)
    arms = {}
    for s in 'lr':
        a = Part()
        arm_sleeve(a, s, 1.0, r0=sleeve_r + 1, r1=19, cuff=2 if ribbed or coat else None)
        arms[s] = a
    b.save('default', 'body_outer', R)
    for s in 'lr':
        arms[s].save('default', f'arm_{s}_outer', f'{R}_arm_{s}')
    return [b, arms['l'], arms['r']]

# ---------------- onepieces (bodice on the torso, skirt on the hips)
def skirt_shape(top=-486, bottom=-330, width_top=64, width_bottom=110, scallops=0, wave=6):
    pts = [(-width_top, top, 's'), (width_top, top, 's'), (width_bottom, bottom, 's')]
    n = 8
    for k in range(1, n):
        x = width_bottom - 2 * width_bottom * k / n
        pts.append((x, bottom + (wave if k % 2 else 0)))
    pts.append((-width_bottom, bottom, 's'))
    return smooth(pts)

def skirt_folds(p, top, bottom, wt, wb, ch=None, n=4):
    for k in range(1, n):
        f = k / n
        x0 = -wt + 2 * wt * f
        x1 = -wb + 2 * wb * f
        p.detail(path(f'M {fmt(x0)} {top+14} C {fmt(x0)} {top+50} {fmt(x1)} {bottom-50} {fmt(x1)} {bottom-6}', 'none', SH, 4))

def onepiece(R, kind):
    body, skirt = Part(), Part()
    arms = {'l': Part(), 'r': Part()}
    if kind == 'sundress':
        bod = [(0, -662), (-20, -664), (-34, -690, 's'), (-44, -690, 's'), (-50, -660), (-66, -620), (-60, -540), (-62, -480, 's'), (0, -478)]
        body.shape(sym(bod), 1)
        body.shape('M -34 -690 L -44 -690 L -44 -700 L -34 -700 Z', 1)
        body.shape(mirror_path('M -34 -690 L -44 -690 L -44 -700 L -34 -700 Z'), 1)
        body.shape(sym([(0, -500), (-62, -500, 's'), (-62, -482, 's'), (0, -480)]), 5, fill=SH)
        skirt.shape(skirt_shape(-488, -320, 64, 118, wave=8), 1)
        skirt_folds(skirt, -488, -320, 64, 118)
        for x, y in ((-60, -420), (10, -380), (70, -440), (-20, -450), (50, -350), (-80, -350)):
            fl = f'<circle cx="{x}" cy="{y}" r="7" fill="{FAB}" stroke="{LN}" stroke-width="2"/>'
            skirt.masked_detail(fl, 2, f'<circle cx="{x}" cy="{y}" r="8" fill="MASK"/>')
    elif kind == 'pinafore':
        bod = [(0, -648), (-36, -648, 's'), (-38, -700, 's'), (-48, -700, 's'), (-48, -640), (-58, -560), (-62, -480, 's'), (0, -478)]
        body.shape(sym(torso_half(hem=-480, flare=2, neck='round')), 2, fill=G_LIGHT)
        body.shape(sym(bod), 1)
        body.shape(sym([(0, -640), (-26, -640, 's'), (-26, -600, 's'), (0, -600)]), 4, fill=SH, sw=3)
        for x in (-30, 30):
            body.shape(f'M {x-5} -690 C {x-5} -697 {x+5} -697 {x+5} -690 C {x+5} -683 {x-5} -683 {x-5} -690 Z', 5, fill=FAB, sw=2)
        skirt.shape(skirt_shape(-488, -334, 64, 104, wave=4), 1)
        skirt_folds(skirt, -488, -334, 64, 104, n=5)
        for s in 'lr':
            arm_sleeve(arms[s], s, 0.3, r0=26, r1=24, ch=2, cuff=2)
            arms[s].layers = [(m, 2 if c == 1 else c, mk) for m, c, mk in arms[s].layers]
    elif kind == 'party':
        bod = [(0, -664), (-24, -672, 's'), (-60, -676), (-70, -640), (-58, -560), (-60, -482, 's'), (0, -478)]
        body.shape(sym(bod), 1)
        body.shape(sym([(0, -500), (-60, -500, 's'), (-60, -480, 's'), (0, -478)]), 2, fill=G_LIGHT)
        bow = 'M 0 -492 C -16 -508 -34 -498 -30 -482 C -26 -470 -10 -478 0 -488 C 10 -478 26 -470 30 -482 C 34 -498 16 -508 0 -492 Z'
        body.shape(bow, 5)
        # layered tulle skirt
        skirt.shape(skirt_shape(-490, -300, 66, 136, wave=10), 2, fill=G_LIGHT)
        skirt.shape(skirt_shape(-490, -340, 64, 120, wave=10), 1)
        skirt_folds(skirt, -490, -340, 64, 120, n=6)
        for s in 'lr':
            e0 = ARM0
            d = limb(e0, 30, along(ARM0, ARM1, 0.18), 26, cap0=True, cap1=True)
            if s == 'r':
                d = mirror_path(d)
            arms[s].shape(d, 2, fill=G_LIGHT, sw=3)
    elif kind == 'gown':
        bod = [(0, -650), (-22, -668, 's'), (-58, -680), (-70, -640), (-56, -560), (-58, -482, 's'), (0, -478)]
        body.shape(sym(bod), 1)
        body.shape(sym([(0, -656), (-20, -672, 's'), (-58, -682), (-62, -670, 's'), (-22, -660), (0, -644)]), 3, fill=G_LIGHT, sw=3)
        jewel = 'M 0 -640 L -10 -628 L 0 -612 L 10 -628 Z'
        body.shape(jewel, 5, fill=G_LIGHT, sw=2)
        skirt.shape(skirt_shape(-490, -60, 64, 190, wave=12), 1)
        skirt.shape(sym([(0, -480), (-40, -470), (-90, -200), (-130, -70, 's'), (0, -80)]), 2, fill=G_LIGHT, sw=3)
        skirt_folds(skirt, -490, -60, 64, 190, n=6)
        for s in 'lr':
            puff = limb(ARM0, 32, along(ARM0, ARM1, 0.22), 27, cap0=True, cap1=True)
            lower = limb(along(ARM0, ARM1, 0.2), 20, ARM1, 16, cap0=False, cap1=False)
            if s == 'r':
                puff, lower = mirror_path(puff), mirror_path(lower)
            arms[s].shape(lower, 3, fill=G_LIGHT, sw=3)
            arms[s].shape(puff, 1)
    elif kind == 'overall':
        body.shape(sym(torso_half(hem=-480, flare=2, neck='round')), 2, fill=G_LIGHT)
        bib = [(0, -630), (-34, -630, 's'), (-36, -560, 's'), (-58, -540), (-62, -480, 's'), (0, -478)]
        body.shape(sym(bib), 1)
        for s in (1, -1):
            body.shape(f'M {s*30} -630 L {s*40} -700 L {s*52} -698 L {s*40} -628 Z', 1, sw=3)
            body.shape(f'M {s*32} -640 C {s*32} -647 {s*42} -647 {s*42} -640 C {s*42} -633 {s*32} -633 {s*32} -640 Z', 5, fill=FAB, sw=2)
        body.shape(sym([(0, -612), (-18, -612, 's'), (-18, -586, 's'), (0, -582)]), 4, fill=SH, sw=3)
        skirt.shape(skirt_shape(-490, -350, 64, 96, wave=2), 1)
        skirt.shape(sym([(0, -420), (-20, -420, 's'), (-20, -392, 's'), (0, -388)]), 4, fill=SH, sw=3)
        skirt.detail(path('M -64 -470 C -40 -460 40 -460 64 -470', 'none', SH, 3))
        for s in 'lr':
            arm_sleeve(arms[s], s, 0.32, r0=25, ch=2, cuff=3)
            arms[s].layers = [(m, 2 if c == 1 else c, mk) for m, c, mk in arms[s].layers]
    body.save('default', 'body_onepiece', R)
    skirt.save('default', 'onepiece_skirt', R + '_skirt')
    out = [body, skirt]
    for s in 'lr':
        if arms[s].layers:
            arms[s].save('default', f'arm_{s}_onepiece', f'{R}_arm_{s}')
            out.append(arms[s])
    return out

def skirt(R, kind):
    p = Part()
    if kind == 'pleated':
        p.shape(skirt_shape(-492, -350, 64, 104, wave=0), 1)
        for k in range(1, 8):
            x0 = -64 + 128 * k / 8
            x1 = -104 + 208 * k / 8
            p.detail(path(f'M {fmt(x0)} -478 L {fmt(x1)} -354', 'none', SH, 4))
        p.shape(sym([(0, -496), (-66, -496, 's'), (-66, -478, 's'), (0, -476)]), 4, fill=SH)
        for k in range(0, 8, 2):
            x0 = -64 + 128 * (k + 0.5) / 8
            x1 = -104 + 208 * (k + 0.5) / 8
            p.masked_detail(path(f'M {fmt(x0)} -470 L {fmt(x1)} -358', 'none', G_LIGHT, 3), 5, path(f'M {fmt(x0)} -470 L {fmt(x1)} -358', 'none', 'MASK', 3))
    elif kind == 'aline':
        p.shape(skirt_shape(-492, -340, 64, 100, wave=3), 1)
        skirt_folds(p, -492, -340, 64, 100, n=3)
        p.shape(sym([(0, -496), (-66, -496, 's'), (-66, -480, 's'), (0, -478)]), 2, fill=G_LIGHT)
        for x in (-30, 30):
            p.shape(f'M {x-6} -430 C {x-6} -438 {x+6} -438 {x+6} -430 C {x+6} -422 {x-6} -422 {x-6} -430 Z', 5, fill=FAB, sw=2)
    elif kind == 'tiered':
        p.shape(skirt_shape(-492, -320, 64, 124, wave=8), 2, fill=G_LIGHT)
        p.shape(skirt_shape(-492, -372, 64, 104, wave=8), 1)
        p.shape(skirt_shape(-492, -424, 64, 84, wave=6), 1, fill=G_LIGHT)
        p.shape(sym([(0, -496), (-66, -496, 's'), (-66, -480, 's'), (0, -478)]), 5)
    elif kind == 'long':
        p.shape(skirt_shape(-492, -110, 64, 150, wave=8), 1)
        skirt_folds(p, -492, -110, 64, 150, n=5)
        p.shape(sym([(0, -496), (-66, -496, 's'), (-66, -478, 's'), (0, -476)]), 2, fill=G_LIGHT)
        p.shape(sym([(0, -160), (-140, -160, 's'), (-150, -110, 's'), (0, -104)]), 2, fill=G_LIGHT, sw=3)
    p.save('default', 'skirt', R)
    return [p]

def pants(R, kind):
    body = Part()
    legs = {'l': Part(), 'r': Part()}
    top = -492
    body.shape(sym([(0, top), (-66, top, 's'), (-68, -440), (-62, -418, 's'), (0, -398, 's')]), 1)
    body.shape(sym([(0, top), (-66, top, 's'), (-66, top + 14, 's'), (0, top + 14)]), 4 if kind != 'baggy' else 2, fill=SH)
    if kind == 'jeans':
        body.detail(path('M 0 -478 L 0 -410', 'none', LN, 3))
        body.detail(path('M -50 -476 C -40 -456 -24 -452 -14 -456', 'none', LN, 3))
        body.detail(path('M 50 -476 C 40 -456 24 -452 14 -456', 'none', LN, 3))
        body.shape('M -4 -485 C -4 -490 4 -490 4 -485 C 4 -480 -4 -480 -4 -485 Z', 5, fill=FAB, sw=2)
        bottom, flare = -46, 6
    elif kind == 'shorts':
        bottom, flare = -350, 6
        body.detail(path('M 0 -478 L 0 -410', 'none', LN, 3))
    else:
        bottom, flare = -52, 18
        body.shape(sym([(0, -478), (-10, -478, 's'), (-10, -440, 's'), (0, -444)]), 5, fill=FAB, sw=2)
    for s in 'lr':
        d = leg_piece(-452, bottom, grow=7 if kind != 'baggy' else 12, flare=flare)
        if s == 'r':
            d = mirror_path(d)
        legs[s].shape(d, 1)
        if kind == 'jeans':
            cuff = leg_piece(bottom - 22, bottom, grow=8, flare=0, steps=1)
            legs[s].shape(mirror_path(cuff) if s == 'r' else cuff, 2, fill=G_LIGHT, sw=3)
        if kind == 'shorts':
            cuff = leg_piece(bottom - 18, bottom, grow=8, flare=0, steps=1)
            legs[s].shape(mirror_path(cuff) if s == 'r' else cuff, 2, fill=G_LIGHT, sw=3)
        if kind == 'baggy':
            cuff = leg_piece(bottom - 26, bottom, grow=5, flare=0, steps=1)
            legs[s].shape(mirror_path(cuff) if s == 'r' else cuff, 2, fill=SH, sw=3)
            legs[s].detail(path(('M 40 -300 C 50 -250 52 -200 46 -150' if s == 'l' else 'M -40 -300 C -50 -250 -52 -200 -46 -150'), 'none', SH, 4))
    body.save('default', 'body_pants', R)
    for s in 'lr':
        legs[s].save('default', f'leg_{s}_pants', f'{R}_leg_{s}')
    return [legs['l'], legs['r'], body]
