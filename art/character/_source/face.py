from common import *
from geo import *

EYE_Y = -790
EYE_X = 42
LINE_DARK = '#3f3f3f'

def eye_one(cx, style, flip):
    """One eye around (cx, EYE_Y). Returns list of (main, ch, mask) layers via a Part."""
    s = -1 if flip else 1
    out = []
    if style == 0:      # big round eyes
        w, h = 21, 25
    elif style == 1:    # softer, slightly narrower eyes with long lashes
        w, h = 20, 21
    else:               # sparkly droopy eyes
        w, h = 22, 23
    y = EYE_Y
    white = f'M {fmt(cx-w)} {fmt(y)} C {fmt(cx-w)} {fmt(y-h*1.1)} {fmt(cx+w)} {fmt(y-h*1.1)} {fmt(cx+w)} {fmt(y)} C {fmt(cx+w)} {fmt(y+h*0.95)} {fmt(cx-w)} {fmt(y+h*0.95)} {fmt(cx-w)} {fmt(y)} Z'
    ir = w * 0.78
    ih = h * 0.92
    iy = y + 2
    iris = f'M {fmt(cx-ir)} {fmt(iy)} C {fmt(cx-ir)} {fmt(iy-ih*1.1)} {fmt(cx+ir)} {fmt(iy-ih*1.1)} {fmt(cx+ir)} {fmt(iy)} C {fmt(cx+ir)} {fmt(iy+ih*1.0)} {fmt(cx-ir)} {fmt(iy+ih*1.0)} {fmt(cx-ir)} {fmt(iy)} Z'
    pr, ph = ir * 0.5, ih * 0.55
    pupil = f'M {fmt(cx-pr)} {fmt(iy)} C {fmt(cx-pr)} {fmt(iy-ph*1.1)} {fmt(cx+pr)} {fmt(iy-ph*1.1)} {fmt(cx+pr)} {fmt(iy)} C {fmt(cx+pr)} {fmt(iy+ph)} {fmt(cx-pr)} {fmt(iy+ph)} {fmt(cx-pr)} {fmt(iy)} Z'
    lower = f'M {fmt(cx-ir)} {fmt(iy+ih*0.25)} C {fmt(cx-ir*0.6)} {fmt(iy+ih*0.9)} {fmt(cx+ir*0.6)} {fmt(iy+ih*0.9)} {fmt(cx+ir)} {fmt(iy+ih*0.25)} C {fmt(cx+ir*0.5)} {fmt(iy+ih*0.55)} {fmt(cx-ir*0.5)} {fmt(iy+ih*0.55)} {fmt(cx-ir)} {fmt(iy+ih*0.25)} Z'
    # upper lid with a lash flick on the outer side
    ox = cx + s * (w + 7)
    lid = (f'M {fmt(cx - s*(w+2))} {fmt(y+3)} C {fmt(cx - s*(w+1))} {fmt(y-h*1.12)} {fmt(cx + s*(w+1))} {fmt(y-h*1.15)} {fmt(cx + s*(w+3))} {fmt(y-4)} '
           f'L {fmt(ox)} {fmt(y-10 - (6 if style == 1 else 0))} L {fmt(cx + s*(w+2))} {fmt(y+2)} '
           f'C {fmt(cx + s*(w-2))} {fmt(y-h*0.9)} {fmt(cx - s*(w-2))} {fmt(y-h*0.88)} {fmt(cx - s*(w-1))} {fmt(y+4)} Z')
    return white, iris, pupil, lower, lid, (cx, iy, ir, ih)

def eyes(R, style=0):
    p = Part()
    for cx, flip in ((EYE_X, False), (-EYE_X, True)):
        white, iris, pupil, lower, lid, (ix, iy, ir, ih) = eye_one(cx, style, flip)
        p.shape(white, None, fill='#ffffff', stroke='#8a8a8a', sw=3)
        p.shape(iris, 1, fill='#d8d8d8', stroke='#8c8c8c', sw=2)
        p.masked_detail(path(lower, '#f4f4f4'), 1, path(lower, 'MASK'))
        p.masked_detail(path(pupil, '#6a6a6a'), 1, path(pupil, 'MASK'))
        p.shape(lid, 4, fill='#555555', stroke='#555555', sw=2)
        # highlights keep their own white
        hl = f'<ellipse cx="{fmt(ix - ir*0.35)}" cy="{fmt(iy - ih*0.4)}" rx="{fmt(ir*0.32)}" ry="{fmt(ih*0.3)}" fill="#ffffff"/>'
        hl2 = f'<circle cx="{fmt(ix + ir*0.4)}" cy="{fmt(iy + ih*0.35)}" r="{fmt(ir*0.16)}" fill="#ffffff"/>'
        p.masked_detail(hl + hl2, None, hl.replace('#ffffff', 'MASK') + hl2.replace('#ffffff', 'MASK'))
        if style == 2:
            star = f'<circle cx="{fmt(ix + ir*0.1)}" cy="{fmt(iy - ih*0.05)}" r="{fmt(ir*0.12)}" fill="#ffffff"/>'
            p.masked_detail(star, None, star.replace('#ffffff', 'MASK'))
    return p

def brows(R, style=0):
    p = Part()
    if style == 0:
        b = 'M 22 -836 C 32 -846 52 -848 64 -840 C 66 -836 63 -833 60 -834 C 50 -839 34 -838 26 -831 C 22 -829 20 -833 22 -836 Z'
    else:
        b = 'M 20 -838 C 30 -842 52 -843 66 -834 C 67 -830 64 -828 61 -829 C 48 -834 32 -834 24 -832 C 19 -831 18 -836 20 -838 Z'
    for d in (b, mirror_path(b)):
        p.shape(d, 1, fill='#cfcfcf', stroke='#8a8a8a', sw=2)
    return p

def mouth(R, style=0):
    p = Part()
    if style == 0:   # small open smile
        p.detail(path('M -12 -738 C -6 -730 6 -730 12 -738 C 8 -726 -8 -726 -12 -738 Z', '#e88a8a', '#8a4f4f', 3))
    elif style == 1:  # cat smile
        p.detail(path('M -16 -738 C -12 -732 -4 -732 0 -737 C 4 -732 12 -732 16 -738', 'none', '#8a4f4f', 3))
    else:            # little round 'o'
        p.detail('<ellipse cx="0" cy="-735" rx="6" ry="7" fill="#e07a80" stroke="#8a4f4f" stroke-width="3"/>')
    return p

def mustache(R, style=0):
    p = Part()
    m = 'M 0 -748 C 6 -754 18 -756 26 -748 C 30 -744 34 -744 36 -748 C 36 -738 26 -734 16 -738 C 9 -741 4 -743 0 -742 Z'
    p.shape(m, 1, fill='#d2d2d2', stroke='#8a8a8a', sw=2)
    p.shape(mirror_path(m), 1, fill='#d2d2d2', stroke='#8a8a8a', sw=2)
    return p

def blush(R, style=0):
    p = Part()
    if style == 0:
        for cx in (62, -62):
            p.detail(f'<ellipse cx="{cx}" cy="-758" rx="17" ry="9" fill="#ff9aa8" opacity="0.55"/>')
    else:
        for cx in (60, -60):
            for dx in (-8, 0, 8):
                p.detail(path(f'M {cx+dx-3} -752 L {cx+dx+3} -764', 'none', '#f27c8c', 3))
    return p

def expression(R, kind):
    """Expression images replace both eyes; they are shown as drawn (no colour channels)."""
    p = Part()
    line = '#4a3c3c'
    if kind == 'smile':
        for cx in (EYE_X, -EYE_X):
            p.detail(path(f'M {cx-18} -784 C {cx-10} -802 {cx+10} -802 {cx+18} -784', 'none', line, 6))
    elif kind == 'wink':
        p.detail(path(f'M {EYE_X-18} -784 C {EYE_X-10} -802 {EYE_X+10} -802 {EYE_X+18} -784', 'none', line, 6))
        p.detail(f'<ellipse cx="{-EYE_X}" cy="-790" rx="19" ry="23" fill="#ffffff" stroke="#8a8a8a" stroke-width="3"/>')
        p.detail(f'<ellipse cx="{-EYE_X}" cy="-788" rx="14" ry="19" fill="#6b4a3c"/>')
        p.detail(f'<circle cx="{-EYE_X-5}" cy="-797" r="5" fill="#ffffff"/>')
        p.detail(path(f'M {-EYE_X+20} -790 C {-EYE_X+18} -814 {-EYE_X-20} -816 {-EYE_X-21} -788', 'none', line, 5))
    elif kind == 'closed':
        for cx in (EYE_X, -EYE_X):
            p.detail(path(f'M {cx-18} -790 C {cx-8} -780 {cx+8} -780 {cx+18} -790', 'none', line, 6))
    elif kind == 'surprised':
        for cx in (EYE_X, -EYE_X):
            p.detail(f'<circle cx="{cx}" cy="-790" r="20" fill="#ffffff" stroke="{line}" stroke-width="4"/>')
            p.detail(f'<circle cx="{cx}" cy="-790" r="7" fill="{line}"/>')
    elif kind == 'sad':
        for cx, s in ((EYE_X, 1), (-EYE_X, -1)):
            p.detail(path(f'M {cx-16} -786 C {cx-6} -798 {cx+6} -798 {cx+16} -786', 'none', line, 5))
            p.detail(path(f'M {cx-s*14} -812 L {cx+s*14} -820', 'none', line, 4))
            p.detail(path(f'M {cx-4} -776 C {cx-9} -764 {cx-6} -756 {cx} -756 C {cx+6} -756 {cx+8} -764 {cx-4} -776 Z', '#bfe6ff', '#6fa6cc', 2))
    elif kind == 'angry':
        for cx, s in ((EYE_X, 1), (-EYE_X, -1)):
            p.detail(f'<ellipse cx="{cx}" cy="-786" rx="16" ry="13" fill="#ffffff" stroke="{line}" stroke-width="3"/>')
            p.detail(f'<circle cx="{cx}" cy="-785" r="7" fill="{line}"/>')
            p.detail(path(f'M {cx-s*20} -818 L {cx+s*18} -804', 'none', line, 6))
    elif kind == 'star':
        for cx in (EYE_X, -EYE_X):
            pts = []
            for i in range(10):
                a = -math.pi / 2 + i * math.pi / 5
                r = 22 if i % 2 == 0 else 10
                pts.append(f'{fmt(cx + r*math.cos(a))} {fmt(-790 + r*math.sin(a))}')
            p.detail(f'<path d="M {" L ".join(pts)} Z" fill="#ffd54a" stroke="#c08a1a" stroke-width="3" stroke-linejoin="round"/>')
    elif kind == 'heart':
        for cx in (EYE_X, -EYE_X):
            p.detail(path(f'M {cx} -774 C {cx-30} -792 {cx-18} -816 {cx} -802 C {cx+18} -816 {cx+30} -792 {cx} -774 Z', '#ff6f8f', '#b33a58', 3))
    elif kind == 'sleepy':
        for cx in (EYE_X, -EYE_X):
            p.detail(path(f'M {cx-18} -788 L {cx+18} -788', 'none', line, 5))
            p.detail(path(f'M {cx-16} -788 C {cx-8} -778 {cx+8} -778 {cx+16} -788', 'none', line, 3))
    elif kind == 'teary':
        for cx in (EYE_X, -EYE_X):
            p.detail(f'<ellipse cx="{cx}" cy="-790" rx="20" ry="23" fill="#ffffff" stroke="#8a8a8a" stroke-width="3"/>')
            p.detail(f'<ellipse cx="{cx}" cy="-788" rx="16" ry="20" fill="#5b4a6b"/>')
            p.detail(f'<circle cx="{cx-6}" cy="-798" r="6" fill="#ffffff"/><circle cx="{cx+6}" cy="-782" r="3" fill="#ffffff"/>')
            p.detail(path(f'M {cx-18} -772 C {cx-6} -766 {cx+6} -766 {cx+18} -772', 'none', '#8fd0ff', 5))
    else:
        raise ValueError(kind)
    return p

def face_deco(R, kind):
    p = Part()
    if kind == 'FaceMark':   # little star under the eye
        pts = []
        for i in range(10):
            a = -math.pi / 2 + i * math.pi / 5
            r = 9 if i % 2 == 0 else 4
            pts.append(f'{fmt(64 + r*math.cos(a))} {fmt(-760 + r*math.sin(a))}')
        p.detail(f'<path d="M {" L ".join(pts)} Z" fill="#ffc83d" stroke="#c98f10" stroke-width="2" stroke-linejoin="round"/>')
    elif kind == 'Freckles':
        for cx in (58, -58):
            for dx, dy in ((-9, 0), (0, -5), (9, 1), (-3, 7), (6, 8)):
                p.detail(f'<circle cx="{cx+dx}" cy="{-760+dy}" r="2.6" fill="#b07a5a" opacity="0.8"/>')
    elif kind == 'Scar':
        p.detail(path('M 52 -820 L 72 -776', 'none', '#c98a86', 4))
        for t in (0.3, 0.55, 0.8):
            x, y = 52 + 20 * t, -820 + 44 * t
            p.detail(path(f'M {fmt(x-7)} {fmt(y+3)} L {fmt(x+7)} {fmt(y-3)}', 'none', '#c98a86', 3))
    elif kind == 'Shame':
        for cx in (60, -60):
            p.detail(f'<ellipse cx="{cx}" cy="-760" rx="22" ry="11" fill="#ff7f90" opacity="0.45"/>')
            for dx in (-10, 0, 10):
                p.detail(path(f'M {cx+dx-3} -754 L {cx+dx+4} -766', 'none', '#e0566c', 2.5))
    elif kind == 'Tattoo':
        p.detail(path('M -64 -752 C -76 -760 -72 -774 -64 -768 C -56 -774 -52 -760 -64 -752 Z', '#7c9cff', '#4a5fb0', 2))
    elif kind == 'Tear':
        p.detail(path('M 44 -768 C 36 -752 38 -742 46 -742 C 54 -742 56 -752 44 -768 Z', '#c7ecff', '#6aa8d6', 2.5))
        p.detail('<circle cx="43" cy="-750" r="2.5" fill="#ffffff"/>')
    elif kind == 'Sweat':      # a nervous drop beside the eye, on the figure's right
        p.detail(path('M -80 -822 C -90 -804 -92 -792 -82 -790 C -72 -790 -70 -804 -80 -822 Z', '#d6f1ff', '#6aa8d6', 2.5))
        p.detail('<ellipse cx="-83" cy="-799" rx="2" ry="3.5" fill="#ffffff"/>')
        p.detail(path('M -68 -818 C -72 -812 -72 -808 -68 -808 C -64 -808 -64 -812 -68 -818 Z', '#d6f1ff', '#6aa8d6', 2))
    elif kind == 'Wrinkle':
        for s in (1, -1):
            p.detail(path(f'M {s*66} -800 C {s*72} -796 {s*74} -790 {s*72} -784', 'none', '#c4a89a', 3))
            p.detail(path(f'M {s*30} -748 C {s*34} -740 {s*34} -732 {s*30} -726', 'none', '#c4a89a', 3))
    else:
        raise ValueError(kind)
    return p
