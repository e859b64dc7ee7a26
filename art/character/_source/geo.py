import math
from common import fmt

def P(x, y): return (x, y)
def lerp(a, b, t): return (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t)
def add(a, b, s=1.0): return (a[0] + b[0] * s, a[1] + b[1] * s)
def unit(a, b):
    dx, dy = b[0] - a[0], b[1] - a[1]
    l = math.hypot(dx, dy)
    return (dx / l, dy / l)
def pt(p): return f'{fmt(p[0])} {fmt(p[1])}'
def mx(p): return (-p[0], p[1])

# Arm axis of the figure's left arm (+x); the right arm mirrors it.
ARM0 = (66, -670)   # shoulder joint (bone upper_arm_l)
ARM1 = (112, -455)  # wrist (bone hand_l)
LEG0 = (32, -440)
LEG1 = (31, -40)    # ankle (bone foot_l)

def limb(p0, r0, p1, r1, cap0=True, cap1=True, mirror=False):
    """A tapered limb outline from p0 (radius r0) to p1 (radius r1) with rounded ends."""
    d = unit(p0, p1)
    n = (d[1], -d[0])  # normal to the right of the direction (screen, y down)
    a0, b0 = add(p0, n, r0), add(p0, n, -r0)
    a1, b1 = add(p1, n, r1), add(p1, n, -r1)
    k = 1.33
    pts = []
    s = f'M {pt(a0)} L {pt(a1)} '
    if cap1:
        s += f'C {pt(add(a1, d, r1 * k))} {pt(add(b1, d, r1 * k))} {pt(b1)} '
    else:
        s += f'L {pt(b1)} '
    s += f'L {pt(b0)} '
    if cap0:
        s += f'C {pt(add(b0, d, -r0 * k))} {pt(add(a0, d, -r0 * k))} {pt(a0)} Z'
    else:
        s += 'Z'
    return s

def along(p0, p1, t): return lerp(p0, p1, t)

def mirror_pts(pts): return [mx(p) for p in pts]

def smooth(points, closed=True, tension=1.0):
    """Catmull-Rom through the points as cubic Beziers. A point (x, y, 's') is a sharp corner."""
    pts = [(p[0], p[1]) for p in points]
    sharp = [len(p) > 2 and p[2] == 's' for p in points]
    n = len(pts)
    def tangent(i):
        if sharp[i]:
            return (0.0, 0.0)
        if closed:
            a, b = pts[(i - 1) % n], pts[(i + 1) % n]
        else:
            a = pts[max(i - 1, 0)]
            b = pts[min(i + 1, n - 1)]
        return ((b[0] - a[0]) / 6 * tension, (b[1] - a[1]) / 6 * tension)
    s = f'M {pt(pts[0])}'
    segs = n if closed else n - 1
    for i in range(segs):
        j = (i + 1) % n
        t0, t1 = tangent(i), tangent(j)
        c1 = (pts[i][0] + t0[0], pts[i][1] + t0[1])
        c2 = (pts[j][0] - t1[0], pts[j][1] - t1[1])
        s += f' C {pt(c1)} {pt(c2)} {pt(pts[j])}'
    return s + (' Z' if closed else '')

def sym(half):
    """Closed outline symmetric about x=0 from the left half (x <= 0), listed top to bottom, first and
    last points on the axis or meant to join their mirror."""
    right = [(-p[0], p[1]) + tuple(p[2:]) for p in reversed(half)]
    # avoid doubled points on the axis
    if abs(half[-1][0]) < 1e-9:
        right = right[1:]
    if abs(half[0][0]) < 1e-9:
        right = right[:-1]
    return smooth(list(half) + right)

def mirror_points(points):
    return [(-p[0], p[1]) + tuple(p[2:]) for p in points]

def leg_x(y):
    table = [(-452, 0, 66), (-400, 2, 66), (-350, 4, 63), (-300, 6, 59), (-250, 9, 55), (-200, 12, 59),
             (-150, 14, 55), (-96, 15, 49), (-38, 17, 46), (0, 17, 46)]
    for (y0, i0, o0), (y1, i1, o1) in zip(table, table[1:]):
        if y0 <= y <= y1:
            t = (y - y0) / (y1 - y0)
            return i0 + (i1 - i0) * t, o0 + (o1 - o0) * t
    return table[-1][1], table[-1][2]

def leg_piece(top, bottom, grow=5, flare=0, steps=5, hem_curve=3):
    """Outline of the left leg between two heights, grown outwards (pants legs, socks)."""
    outer, inner = [], []
    for k in range(steps + 1):
        y = top + (bottom - top) * k / steps
        i, o = leg_x(y)
        f = flare * (k / steps) ** 2
        outer.append((o + grow + f, y))
        inner.append((i - grow * 0.6 - f * 0.5, y))
    outer[0] = outer[0] + ('s',)
    inner[0] = inner[0] + ('s',)
    outer[-1] = outer[-1] + ('s',)
    inner[-1] = inner[-1] + ('s',)
    mid = ((outer[-1][0] + inner[-1][0]) / 2, bottom + hem_curve)
    return smooth(outer + [mid] + list(reversed(inner)))

def sleeve(t1, r0=23, r1=None, grow=4, cap=True, flare=0):
    """Left sleeve from the shoulder to the fraction t1 of the arm."""
    e = along(ARM0, ARM1, t1)
    r_arm = 18 + (13 - 18) * t1
    return limb(ARM0, r0, e, (r1 if r1 is not None else r_arm + grow) + flare, cap0=True, cap1=False)

def mirror_d(d):
    from common import mirror_path
    return mirror_path(d)
