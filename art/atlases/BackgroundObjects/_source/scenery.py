"""Pieces of scenery shared by the background pictures: skies, hills, trees, houses, rooms."""
import math
import random

from svg import *

W, H = 1920, 1080
SW = 6  # outline width of near scenery
SW_FAR = 4


def sky(d, stops):
    return rect(0, 0, W, H, 0, d.lin(stops))


def sun(d, x, y, r, colour=BUTTER):
    return [d.glow(x, y, r * 2.6, "#fff3b0", 0.7), circle(x, y, r, d.lin([lighter(colour, 0.5), colour]), GOLD, SW_FAR)]


def cloud(x, y, w, h, seed=0, fill=WHITE, opacity=0.96, shade="#e8eefc"):
    body = cloud_d(x, y, w, h, 5, seed)
    return group([path(body, fill), path(cloud_d(x + w * 0.03, y + h * 0.12, w * 0.9, h * 0.55, 4, seed + 7), shade, opacity=0.55),
                  path(body, None, WHITE, 2, 0.8)], opacity=opacity)


def hill_band(d, y, amp, top, bottom=None, seed=0, waves=3, stroke=None, sw=SW_FAR, x0=-20, x1=W + 20, to=H + 20):
    """A band of ground whose top edge rolls gently around y."""
    rng = random.Random(seed)
    n = waves * 2 + 1
    pts = []
    phase = rng.uniform(0, math.pi)
    for i in range(n + 1):
        x = x0 + (x1 - x0) * i / n
        pts.append((x, y - amp * (0.5 + 0.5 * math.sin(phase + i * math.pi / 1.7)) * rng.uniform(0.7, 1.0)))
    top_d = smooth_d(pts, closed=False)
    d_ = top_d + "L%s %sL%s %sZ" % (f(x1), f(to), f(x0), f(to))
    return path(d_, d.lin([top, bottom or darker(top, 0.08)]), stroke, sw)


def blob_d(cx, cy, rx, ry, n=9, seed=0, wobble=0.12):
    rng = random.Random(seed)
    pts = []
    for i in range(n):
        a = 2 * math.pi * i / n
        k = 1 + rng.uniform(-wobble, wobble)
        pts.append((cx + rx * k * math.cos(a), cy + ry * k * math.sin(a)))
    return smooth_d(pts)


def tree(d, x, y, s=1.0, leaf=LEAF, trunk=WOOD_DEEP, seed=0, line=LINE, sw=SW):
    """A round tree standing on (x, y); about 300s tall."""
    rng = random.Random(seed)
    items = [path("M%s %sC%s %s %s %s %s %sL%s %sC%s %s %s %s %s %sZ" % (
        f(x - 22 * s), f(y), f(x - 14 * s), f(y - 60 * s), f(x - 16 * s), f(y - 110 * s), f(x - 12 * s), f(y - 150 * s),
        f(x + 12 * s), f(y - 150 * s), f(x + 16 * s), f(y - 110 * s), f(x + 14 * s), f(y - 60 * s), f(x + 22 * s), f(y)),
        d.lin([lighter(trunk, 0.2), trunk], 0, 0, 1, 0), line, sw)]
    canopy = blob_d(x, y - 200 * s, 120 * s, 100 * s, 9, seed, 0.1)
    items.append(path(canopy, d.lin([lighter(leaf, 0.3), leaf, darker(leaf, 0.06)]), line, sw))
    for i in range(3):
        bx, by = x + rng.uniform(-60, 60) * s, y - 200 * s + rng.uniform(-40, 50) * s
        items.append(path("M%s %sq%s %s %s 0" % (f(bx - 18 * s), f(by), f(18 * s), f(-16 * s), f(36 * s)), None, darker(leaf, 0.15), sw * 0.7, 0.5))
    items.append(ellipse(x - 45 * s, y - 250 * s, 34 * s, 20 * s, WHITE, opacity=0.35))
    return group(items)


def pine(d, x, y, s=1.0, colour="#6cc59a", line=LINE, sw=SW):
    """A soft pine tree standing on (x, y); about 330s tall."""
    items = [rect(x - 12 * s, y - 50 * s, 24 * s, 52 * s, 6 * s, WOOD_DEEP, line, sw)]
    for i, (w, top, bot) in enumerate([(120, 170, 40), (100, 250, 130), (74, 330, 215)]):
        dd = "M%s %sQ%s %s %s %sQ%s %s %s %sQ%s %s %s %sZ" % (
            f(x), f(y - top * s), f(x + w * 0.4 * s), f(y - (top + bot) / 2 * s), f(x + w * s), f(y - bot * s),
            f(x), f(y - (bot - 24) * s), f(x - w * s), f(y - bot * s), f(x - w * 0.4 * s), f(y - (top + bot) / 2 * s), f(x), f(y - top * s))
        items.append(path(dd, d.lin([lighter(colour, 0.25 + i * 0.05), colour]), line, sw))
    return group(items)


def bush(d, x, y, w, h, colour=LEAF, seed=0, line=LINE, sw=SW, flowers_of=None):
    rng = random.Random(seed)
    items = [path(blob_d(x, y - h / 2, w / 2, h / 2, 8, seed, 0.1) , d.lin([lighter(colour, 0.25), colour]), line, sw)]
    # The bush sits on the ground: a flat bottom line drawn over the blob's lower edge.
    items.append(ellipse(x - w * 0.2, y - h * 0.72, w * 0.14, h * 0.1, WHITE, opacity=0.3))
    if flowers_of:
        for _ in range(int(w / 40)):
            items.append(flower(x + rng.uniform(-w * 0.38, w * 0.38), y - h * rng.uniform(0.3, 0.8), rng.uniform(0.8, 1.1) * h / 110, rng.choice(flowers_of), stem=False))
    return group(items)


def flower(x, y, s, colour, centre=BUTTER, stem=True, petals=5, line=LINE):
    items = []
    if stem:
        items.append(path("M%s %sq%s %s 0 %s" % (f(x), f(y), f(4 * s), f(12 * s), f(26 * s)), None, LEAF_DEEP, 4 * s))
    for i in range(petals):
        a = math.radians(-90 + i * 360 / petals)
        items.append(circle(x + 9 * s * math.cos(a), y + 9 * s * math.sin(a), 8 * s, colour, line, 2 * s))
    items.append(circle(x, y, 6 * s, centre, line, 2 * s))
    return group(items)


def tulip(x, y, s, colour, line=LINE):
    return group([path("M%s %sL%s %s" % (f(x), f(y), f(x), f(y + 40 * s)), None, LEAF_DEEP, 5 * s),
                  path("M%s %sq%s %s %s %s" % (f(x), f(y + 34 * s), f(-16 * s), f(-6 * s), f(-20 * s), f(-22 * s)), LEAF, line, 2 * s),
                  path("M%s %sC%s %s %s %s %s %sL%s %sL%s %sL%s %sL%s %sC%s %s %s %s %s %sZ" % (
                      f(x - 14 * s), f(y - 18 * s), f(x - 16 * s), f(y + 2 * s), f(x - 8 * s), f(y + 6 * s), f(x), f(y + 6 * s),
                      f(x + 0), f(y + 6 * s), f(x + 8 * s), f(y + 6 * s), f(x + 14 * s), f(y - 18 * s), f(x + 6 * s), f(y - 10 * s),
                      f(x + 0), f(y - 22 * s), f(x - 6 * s), f(y - 10 * s), f(x - 14 * s), f(y - 18 * s)), colour, line, 2.2 * s)])


def grass_tufts(rng, x0, x1, y0, y1, n, colour=LEAF_DEEP, s=1.0):
    out = []
    for _ in range(n):
        x, y = rng.uniform(x0, x1), rng.uniform(y0, y1)
        k = s * (0.6 + (y - y0) / max(1, y1 - y0) * 0.6)
        out.append(path("M%s %sq%s %s %s %sM%s %sq%s %s %s %s" % (
            f(x - 6 * k), f(y), f(-2 * k), f(-12 * k), f(-8 * k), f(-18 * k), f(x + 6 * k), f(y), f(2 * k), f(-12 * k), f(8 * k), f(-16 * k)),
            None, colour, 3.5 * k, 0.7))
    return out


def picket_fence(d, x0, x1, y, h, colour=WHITE, line=LINE, sw=SW_FAR, gap=46):
    items = [rect(x0, y - h * 0.72, x1 - x0, 14, 5, colour, line, sw), rect(x0, y - h * 0.32, x1 - x0, 14, 5, colour, line, sw)]
    x = x0 + 8
    while x < x1 - 20:
        items.append(path("M%s %sV%sL%s %sL%s %sV%sZ" % (f(x), f(y), f(y - h + 14), f(x + 14), f(y - h), f(x + 28), f(y - h + 14), f(y)), colour, line, sw))
        x += gap
    return group(items)


def lamp_post(d, x, y, s=1.0, line=LINE, sw=SW, lit=False):
    items = []
    if lit:
        items.append(d.glow(x, y - 470 * s, 120 * s, "#fff1a8", 0.8))
    items += [rect(x - 30 * s, y - 24 * s, 60 * s, 26 * s, 8 * s, "#7c6a8c", line, sw),
              rect(x - 10 * s, y - 420 * s, 20 * s, 400 * s, 8 * s, d.lin(["#9c8aac", "#6e5c7e"], 0, 0, 1, 0), line, sw),
              path("M%s %sL%s %sL%s %sL%s %sZ" % (f(x - 36 * s), f(y - 440 * s), f(x + 36 * s), f(y - 440 * s), f(x + 26 * s), f(y - 500 * s), f(x - 26 * s), f(y - 500 * s)),
                   "#fff3b8" if lit else "#fff8dc", line, sw),
              path("M%s %sL%s %sL%s %sZ" % (f(x - 44 * s), f(y - 500 * s), f(x + 44 * s), f(y - 500 * s), f(x), f(y - 540 * s)), "#7c6a8c", line, sw),
              rect(x - 40 * s, y - 446 * s, 80 * s, 14 * s, 6 * s, "#7c6a8c", line, sw)]
    return group(items)


def bench(d, x, y, s=1.0, colour=WOOD, line=LINE, sw=SW):
    """A park bench standing on (x, y), its centre at x; 320s wide."""
    items = [rect(x - 140 * s, y - 110 * s, 16 * s, 110 * s, 5 * s, "#7c6a8c", line, sw), rect(x + 124 * s, y - 110 * s, 16 * s, 110 * s, 5 * s, "#7c6a8c", line, sw)]
    for i in range(2):
        items.append(rect(x - 160 * s, y - (190 - i * 38) * s, 320 * s, 26 * s, 10 * s, d.lin([lighter(colour, 0.25), colour]), line, sw))
    items.append(rect(x - 170 * s, y - 100 * s, 340 * s, 26 * s, 10 * s, d.lin([lighter(colour, 0.25), colour]), line, sw))
    return group(items)


def window(d, x, y, w, h, glass=None, frame=WHITE, line=LINE, sw=SW, arch=False, panes=True, curtains=None):
    """A window with its top-left at (x, y)."""
    g = glass or d.lin(["#cfeaff", "#eaf6ff"])
    items = []
    if arch:
        shape = "M%s %sV%sA%s %s 0 0 1 %s %sV%sZ" % (f(x), f(y + h), f(y + w / 2), f(w / 2), f(w / 2), f(x + w), f(y + w / 2), f(y + h))
        inner = "M%s %sV%sA%s %s 0 0 1 %s %sV%sZ" % (f(x + 16), f(y + h - 16), f(y + w / 2), f(w / 2 - 16), f(w / 2 - 16), f(x + w - 16), f(y + w / 2), f(y + h - 16))
    else:
        shape = rrect_d(x, y, w, h, 12)
        inner = rrect_d(x + 16, y + 16, w - 32, h - 32, 6)
    items += [path(shape, frame, line, sw), path(inner, g, line, sw * 0.7)]
    items.append(path("M%s %sl%s %sM%s %sl%s %s" % (f(x + w * 0.22), f(y + h * 0.42), f(w * 0.16), f(-h * 0.16), f(x + w * 0.22), f(y + h * 0.56), f(w * 0.26), f(-h * 0.26)), None, WHITE, 10, 0.6))
    if panes:
        items.append(line_(x + w / 2, y + (w / 2 if arch else 16), x + w / 2, y + h - 16, frame, 12))
        items.append(line_(x + 16, y + h * 0.55, x + w - 16, y + h * 0.55, frame, 12))
        items.append(path("M%s %sV%sM%s %sH%s" % (f(x + w / 2), f(y + (w / 2 if arch else 16)), f(y + h - 16), f(x + 16), f(y + h * 0.55), f(x + w - 16)), None, line, 2.5, 0.5))
    if curtains:
        for side in (-1, 1):
            cx = x - 20 if side < 0 else x + w + 20
            dd = "M%s %sC%s %s %s %s %s %sL%s %sC%s %s %s %s %s %sZ" % (
                f(cx), f(y - 30), f(cx - side * 20), f(y + h * 0.4), f(cx - side * 90), f(y + h * 0.6), f(cx - side * 40), f(y + h + 40),
                f(cx + side * 30), f(y + h + 40), f(cx + side * 20), f(y + h * 0.6), f(cx + side * 40), f(y + h * 0.3), f(cx + side * 40), f(y - 30))
            items.append(path(dd, d.lin([lighter(curtains, 0.3), curtains], 0, 0, 1, 0), line, sw))
        items.append(rect(x - 80, y - 44, w + 160, 18, 9, WOOD_DEEP, line, sw * 0.8))
    return group(items)


def line_(x1, y1, x2, y2, colour, width):
    return path("M%s %sL%s %s" % (f(x1), f(y1), f(x2), f(y2)), None, colour, width)


def planks(d, y, colour=WOOD_LIGHT, line=LINE, rows=6, seed=0, to=H):
    """A wooden floor from y down, its planks getting wider towards the viewer."""
    rng = random.Random(seed)
    items = [rect(-10, y, W + 20, to - y + 10, 0, d.lin([darker(colour, 0.04), colour]))]
    yy = y
    for i in range(rows):
        hgt = (to - y) * (0.08 + 0.04 * i) / (0.08 * rows + 0.04 * rows * (rows - 1) / 2)
        items.append(line_(0, yy, W, yy, darker(colour, 0.16), 3))
        x = rng.uniform(0, 240)
        while x < W:
            items.append(line_(x, yy, x, yy + hgt, darker(colour, 0.16), 3))
            x += rng.uniform(260, 420)
        yy += hgt
    items.append(line_(0, y, W, y, line, SW))
    return group(items)


def tiles(d, y, a, b, line=LINE, n=12, to=H):
    """A chequered floor in perspective from y down to `to`."""
    items = [rect(-10, y, W + 20, to - y + 10, 0, a)]
    rows = 5
    vx, vy = W / 2, y - 900
    ys = [y + (to - y) * ((i / rows) ** 1.35) for i in range(rows + 1)]
    def xat(xb, yy):
        # x on the floor line from the vanishing point to (xb, to)
        t = (yy - vy) / (to - vy)
        return vx + (xb - vx) * t
    cols = [(-W * 0.6 + i * (W * 2.2) / n) for i in range(n + 1)]
    for r in range(rows):
        for c in range(n):
            if (r + c) % 2:
                continue
            y0, y1 = ys[r], ys[r + 1]
            p = [(xat(cols[c], y0), y0), (xat(cols[c + 1], y0), y0), (xat(cols[c + 1], y1), y1), (xat(cols[c], y1), y1)]
            items.append(path(poly_d(p), b))
    items.append(line_(0, y, W, y, line, SW))
    return group(items)


def stripes(d, x, y, w, h, a, b, width=60):
    pat = d.pattern(width * 2, 10, rect(0, 0, width, 10, 0, a) + rect(width, 0, width, 10, 0, b))
    return rect(x, y, w, h, 0, pat)


def dots(d, x, y, w, h, bg, dot, step=90, r=10, opacity=1):
    pat = d.pattern(step, step, rect(0, 0, step, step, 0, bg) + circle(step / 4, step / 4, r, dot, opacity=opacity) + circle(step * 3 / 4, step * 3 / 4, r, dot, opacity=opacity))
    return rect(x, y, w, h, 0, pat)


def rug(d, cx, cy, rx, ry, colour, trim=WHITE, line=LINE):
    return group([ellipse(cx, cy + 8, rx, ry, darker(colour, 0.25), opacity=0.25), ellipse(cx, cy, rx, ry, d.lin([lighter(colour, 0.3), colour]), line, SW),
                  ellipse(cx, cy, rx * 0.8, ry * 0.72, None, trim, 6, 0.8)])


def stars(rng, x0, x1, y0, y1, n, colour="#fff6cf", r=(2, 6)):
    out = []
    for _ in range(n):
        out.append(circle(rng.uniform(x0, x1), rng.uniform(y0, y1), rng.uniform(*r), colour, opacity=rng.uniform(0.5, 1)))
    return out


def twinkles(rng, x0, x1, y0, y1, n, colour="#fff6cf", r=(10, 22), line=None):
    out = []
    for _ in range(n):
        out.append(path(twinkle_d(rng.uniform(x0, x1), rng.uniform(y0, y1), rng.uniform(*r)), colour, line, 2 if line else None))
    return out


def crescent_d(x, y, r, k=0.45):
    """A crescent moon opening to the right; k is how much of the disc is left dark."""
    return "M%s %sA%s %s 0 1 0 %s %sA%s %s 0 1 1 %s %sZ" % (f(x), f(y - r), f(r), f(r), f(x), f(y + r), f(r * (1 - k) * 1.1), f(r), f(x), f(y - r))


def moon(d, x, y, r, sky_colour=None):
    return [d.glow(x, y, r * 3, "#fff4c8", 0.45), path(crescent_d(x, y, r), d.lin(["#fffbe6", "#ffe9a8"]), GOLD, SW_FAR),
            circle(x - r * 0.45, y + r * 0.2, r * 0.1, "#f7dc8e"), circle(x - r * 0.6, y - r * 0.3, r * 0.07, "#f7dc8e")]


def bunting(x0, y0, x1, y1, sag, colours, n, line=LINE, size=40):
    items = []
    pts = []
    for i in range(n + 1):
        t = i / n
        pts.append((x0 + (x1 - x0) * t, y0 + (y1 - y0) * t + sag * 4 * t * (1 - t)))
    items.append(path("M" + P(pts[0]) + "Q" + P(((x0 + x1) / 2, (y0 + y1) / 2 + sag * 2), pts[-1]), None, line, 4))
    for i in range(n):
        (ax, ay), (bx, by) = pts[i], pts[i + 1]
        mx, my = (ax + bx) / 2, (ay + by) / 2
        items.append(path(poly_d([(ax + (bx - ax) * 0.1, ay + (by - ay) * 0.1), (bx - (bx - ax) * 0.1, by - (by - ay) * 0.1), (mx, my + size * 1.3)]),
                          colours[i % len(colours)], line, 3.5))
    return group(items)


def awning(d, x, y, w, h, a, b, stripes_=6, line=LINE, sw=SW):
    items = []
    sw_ = w / stripes_
    for i in range(stripes_):
        c = a if i % 2 == 0 else b
        x0 = x + i * sw_
        items.append(path("M%s %sH%sV%sA%s %s 0 0 1 %s %sZ" % (f(x0), f(y), f(x0 + sw_), f(y + h), f(sw_ / 2), f(sw_ / 2.4), f(x0), f(y + h)), c))
    outline = "M%s %sH%sV%s" % (f(x), f(y), f(x + w), f(y + h))
    for i in range(stripes_):
        x0 = x + w - i * sw_
        outline += "A%s %s 0 0 1 %s %s" % (f(sw_ / 2), f(sw_ / 2.4), f(x0 - sw_), f(y + h))
    outline += "Z"
    items.append(path(outline, None, line, sw))
    return group(items)


def house_front(d, x, y, w, h, wall, roof, door=LILAC, windows=2, line=LINE, sw=SW, sign=None, awning_of=None):
    """A shop or house front standing on (x, y) = bottom-left, roof on top."""
    items = [rect(x, y - h, w, h, 8, d.lin([lighter(wall, 0.2), wall]), line, sw)]
    items.append(path("M%s %sL%s %sL%s %sL%s %sZ" % (f(x - 24), f(y - h + 6), f(x + w * 0.18), f(y - h - w * 0.32), f(x + w * 0.82), f(y - h - w * 0.32), f(x + w + 24), f(y - h + 6)),
                      d.lin([lighter(roof, 0.2), roof]), line, sw))
    dw = min(110, w * 0.28)
    items.append(path("M%s %sV%sA%s %s 0 0 1 %s %sV%sZ" % (f(x + w / 2 - dw / 2), f(y), f(y - 150), f(dw / 2), f(dw / 2), f(x + w / 2 + dw / 2), f(y - 150), f(y)),
                      d.lin([lighter(door, 0.2), door]), line, sw))
    items.append(circle(x + w / 2 + dw * 0.3, y - 90, 6, GOLD, line, 2))
    for i in range(windows):
        wx = x + w * (0.08 + 0.84 * (i + 0.5) / windows) - 48
        items.append(window(d, wx, y - h + 40, 96, 110, frame=WHITE, sw=sw * 0.8))
    if awning_of:
        items.append(awning(d, x + 16, y - h * 0.42, w - 32, 50, awning_of[0], awning_of[1], 7, line, sw * 0.8))
    if sign:
        items.append(rect(x + w / 2 - 70, y - h - 2, 140, 44, 14, CREAM, line, sw * 0.8))
        items.append(sign(x + w / 2, y - h + 20))
    return group(items)


def ground_shadow(cx, cy, rx, ry, opacity=0.18):
    return ellipse(cx, cy, rx, ry, LINE, opacity=opacity)


def spotlight(d, x_top, w_top, x_bot, w_bot, y_top, y_bot, colour="#fff6d8", opacity=0.5):
    return path(poly_d([(x_top - w_top / 2, y_top), (x_top + w_top / 2, y_top), (x_bot + w_bot / 2, y_bot), (x_bot - w_bot / 2, y_bot)]),
                d.lin([(0, colour, opacity), (1, colour, 0.05)]))


def curtain_side(d, side, colour, top=0, bottom=H, width=260, folds=4, line=LINE, sw=SW):
    """A stage or room curtain hanging at the left (side = -1) or right (side = 1) edge."""
    x_edge = 0 if side < 0 else W
    inner = x_edge - side * width
    dd = "M%s %sL%s %sC%s %s %s %s %s %sL%s %sZ" % (
        f(x_edge), f(top), f(inner), f(top), f(inner + side * 60), f(top + (bottom - top) * 0.45), f(inner - side * 70), f(top + (bottom - top) * 0.7),
        f(inner + side * 30), f(bottom), f(x_edge), f(bottom))
    items = [path(dd, d.lin([lighter(colour, 0.15), colour, darker(colour, 0.1)], 0, 0, 1, 0), line, sw)]
    for i in range(1, folds):
        fx = x_edge - side * width * i / folds
        items.append(path("M%s %sC%s %s %s %s %s %s" % (f(fx), f(top + 10), f(fx + side * 20), f(top + (bottom - top) * 0.5), f(fx - side * 30), f(top + (bottom - top) * 0.7),
                                                    f(fx + side * 10 + side * width * 0.1), f(bottom - 10)), None, darker(colour, 0.2), 5, 0.55))
    return group(items)


def valance(d, colour, y=0, depth=110, scallops=8, line=LINE, sw=SW, trim=GOLD):
    """A scalloped curtain pelmet across the top of the picture."""
    sw_ = W / scallops
    dd = "M-10 %sH%sV%s" % (f(y - 10), f(W + 10), f(y + depth * 0.6))
    for i in range(scallops):
        x0 = W - i * sw_
        dd += "Q%s %s %s %s" % (f(x0 - sw_ / 2), f(y + depth * 1.25), f(x0 - sw_), f(y + depth * 0.6))
    dd += "H-10Z"
    return group([path(dd, d.lin([lighter(colour, 0.2), colour]), line, sw), rect(-10, y - 10, W + 20, 36, 0, trim, line, sw * 0.8)])
