"""SVG writing kit for the studio's world: backgrounds, objects, letters, pets, marks and text boxes.

A drawing is a Doc (canvas size, gradients, body); shapes are functions that return element text,
so a drawing reads as a list of shapes. Numbers are printed short so the sources stay small and
the same program always writes the same bytes.
"""
import math

# Palette: the game's soft pastels with a soft plum outline.
LINE = "#6b4262"        # outline of figures, objects and scenery
LINE_SOFT = "#9a7a94"   # outlines far away or inside a shape
WHITE = "#ffffff"
CREAM = "#fff8ee"
PINK = "#ff9ec4"
PINK_DEEP = "#f06a9e"
PINK_LIGHT = "#ffd6e7"
LILAC = "#c9a7f0"
LILAC_DEEP = "#9b7bd8"
LILAC_LIGHT = "#ede1fc"
MINT = "#8edfc6"
MINT_DEEP = "#45b99a"
MINT_LIGHT = "#d6f6ec"
SKY = "#a8d8f8"
BLUE = "#6db4ee"
BLUE_DEEP = "#4a8fd6"
BUTTER = "#ffe28a"
GOLD = "#f5b942"
GOLD_DEEP = "#d98d1f"
PEACH = "#ffc7aa"
CORAL = "#ff8a8a"
RED = "#f25f6b"
LEAF = "#8fdca0"
LEAF_DEEP = "#5cbf7e"
WOOD = "#e0a878"
WOOD_DEEP = "#b97d55"
WOOD_LIGHT = "#f3cfa6"
GREY = "#cfc6d4"
GREY_DEEP = "#a59cae"
NIGHT = "#2e2a5c"

# Neutral greys for drawings the game tints (letters, text boxes): white takes the chosen colour,
# the greys become its shades.
TINT_FACE = "#ffffff"
TINT_LIP = "#e4e2e8"
TINT_EDGE = "#aeaab4"


def f(v):
    """A number printed short: 12, 12.5, never 12.000001."""
    if isinstance(v, str):
        return v
    r = round(v, 1)
    if r == int(r):
        return str(int(r))
    return "%.1f" % r


def style(fill=None, stroke=None, sw=None, opacity=None, extra=""):
    out = ['fill="%s"' % (fill if fill else "none")]
    if stroke:
        out.append('stroke="%s" stroke-width="%s" stroke-linejoin="round" stroke-linecap="round"' % (stroke, f(sw if sw else 4)))
    if opacity is not None:
        out.append('opacity="%s"' % f2(opacity))
    if extra:
        out.append(extra)
    return " ".join(out)


def f2(v):
    r = round(v, 2)
    return str(int(r)) if r == int(r) else ("%.2f" % r).rstrip("0")


def rect(x, y, w, h, r=0, fill=None, stroke=None, sw=None, opacity=None, extra=""):
    rr = ' rx="%s"' % f(r) if r else ""
    return '<rect x="%s" y="%s" width="%s" height="%s"%s %s/>' % (f(x), f(y), f(w), f(h), rr, style(fill, stroke, sw, opacity, extra))


def circle(cx, cy, r, fill=None, stroke=None, sw=None, opacity=None, extra=""):
    return '<circle cx="%s" cy="%s" r="%s" %s/>' % (f(cx), f(cy), f(r), style(fill, stroke, sw, opacity, extra))


def ellipse(cx, cy, rx, ry, fill=None, stroke=None, sw=None, opacity=None, extra=""):
    return '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" %s/>' % (f(cx), f(cy), f(rx), f(ry), style(fill, stroke, sw, opacity, extra))


def path(d, fill=None, stroke=None, sw=None, opacity=None, extra=""):
    return '<path d="%s" %s/>' % (d, style(fill, stroke, sw, opacity, extra))


def line(x1, y1, x2, y2, stroke, sw=4, opacity=None):
    return path("M%s %sL%s %s" % (f(x1), f(y1), f(x2), f(y2)), None, stroke, sw, opacity)


def group(items, transform=None, opacity=None, extra=""):
    a = []
    if transform:
        a.append(' transform="%s"' % transform)
    if opacity is not None:
        a.append(' opacity="%s"' % f2(opacity))
    if extra:
        a.append(" " + extra)
    return "<g%s>%s</g>" % ("".join(a), "".join(items) if isinstance(items, list) else items)


def P(*pts):
    return " ".join("%s %s" % (f(x), f(y)) for x, y in pts)


def poly_d(points, closed=True):
    d = "M" + P(points[0]) + "L" + P(*points[1:])
    return d + ("Z" if closed else "")


def smooth_d(points, closed=True, t=1.0):
    """A smooth curve through the points (Catmull-Rom turned into cubic Beziers)."""
    n = len(points)
    if n < 3:
        return poly_d(points, closed)
    d = "M" + P(points[0])
    last = n if closed else n - 1
    for i in range(last):
        p0 = points[(i - 1) % n] if (closed or i > 0) else points[0]
        p1 = points[i]
        p2 = points[(i + 1) % n]
        p3 = points[(i + 2) % n] if (closed or i + 2 < n) else points[-1]
        c1 = (p1[0] + (p2[0] - p0[0]) * t / 6, p1[1] + (p2[1] - p0[1]) * t / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) * t / 6, p2[1] - (p3[1] - p1[1]) * t / 6)
        d += "C" + P(c1, c2, p2)
    return d + ("Z" if closed else "")


def rrect_d(x, y, w, h, r):
    r = min(r, w / 2, h / 2)
    return ("M%s %sH%sQ%s %s %s %sV%sQ%s %s %s %sH%sQ%s %s %s %sV%sQ%s %s %s %sZ" % (
        f(x + r), f(y), f(x + w - r), f(x + w), f(y), f(x + w), f(y + r), f(y + h - r), f(x + w), f(y + h), f(x + w - r), f(y + h),
        f(x + r), f(x), f(y + h), f(x), f(y + h - r), f(y + r), f(x), f(y), f(x + r), f(y)))


def star_d(cx, cy, R, r=None, n=5, rot=-90):
    if r is None:
        r = R * 0.5
    pts = []
    for i in range(n * 2):
        a = math.radians(rot + i * 180.0 / n)
        rr = R if i % 2 == 0 else r
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return poly_d(pts)


def round_star_d(cx, cy, R, r=None, n=5, rot=-90, k=0.18):
    """A star whose points and dents are softly rounded."""
    if r is None:
        r = R * 0.52
    pts = []
    for i in range(n * 2):
        a = math.radians(rot + i * 180.0 / n)
        rr = R if i % 2 == 0 else r
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    d = ""
    m = len(pts)
    for i in range(m):
        p0, p1, p2 = pts[i - 1], pts[i], pts[(i + 1) % m]
        a = (p1[0] + (p0[0] - p1[0]) * k, p1[1] + (p0[1] - p1[1]) * k)
        b = (p1[0] + (p2[0] - p1[0]) * k, p1[1] + (p2[1] - p1[1]) * k)
        d += ("M" if i == 0 else "L") + P(a) + "Q" + P(p1, b)
    return d + "Z"


def twinkle_d(cx, cy, R, w=0.2):
    """A four-pointed sparkle."""
    q = R * w
    return ("M%s %sQ%s %s %s %sQ%s %s %s %sQ%s %s %s %sQ%s %s %s %sZ" % (
        f(cx), f(cy - R), f(cx + q), f(cy - q), f(cx + R), f(cy), f(cx + q), f(cy + q), f(cx), f(cy + R),
        f(cx - q), f(cy + q), f(cx - R), f(cy), f(cx - q), f(cy - q), f(cx), f(cy - R)))


def heart_d(cx, cy, s):
    """A heart about 2s wide and 1.85s tall, centred on (cx, cy)."""
    return ("M%s %sC%s %s %s %s %s %sC%s %s %s %s %s %sC%s %s %s %s %s %sC%s %s %s %s %s %sZ" % (
        f(cx), f(cy + s * 0.9),
        f(cx - s * 0.5), f(cy + s * 0.5), f(cx - s), f(cy + s * 0.1), f(cx - s), f(cy - s * 0.35),
        f(cx - s), f(cy - s * 0.9), f(cx - s * 0.25), f(cy - s * 1.0), f(cx), f(cy - s * 0.5),
        f(cx + s * 0.25), f(cy - s * 1.0), f(cx + s), f(cy - s * 0.9), f(cx + s), f(cy - s * 0.35),
        f(cx + s), f(cy + s * 0.1), f(cx + s * 0.5), f(cy + s * 0.5), f(cx), f(cy + s * 0.9)))


def cloud_d(cx, cy, w, h, bumps=5, seed=0):
    """A fluffy cloud: a flat-bottomed row of round bumps inside a w x h box centred on (cx, cy)."""
    import random
    rng = random.Random(seed)
    x0, x1 = cx - w / 2, cx + w / 2
    base = cy + h / 2
    d = "M%s %s" % (f(x0 + h * 0.25), f(base))
    # Bumps along the top from right to left, each an arc.
    pts = []
    for i in range(bumps + 1):
        t = i / bumps
        x = x1 - h * 0.25 - t * (w - h * 0.5)
        pts.append(x)
    d = "M%s %s" % (f(x0 + h * 0.3), f(base))
    d += "H%s" % f(x1 - h * 0.3)
    d += "A%s %s 0 0 0 %s %s" % (f(h * 0.3), f(h * 0.3), f(x1 - h * 0.25), f(base - h * 0.5))
    prev = (x1 - h * 0.25, base - h * 0.5)
    for i in range(bumps):
        t = (i + 1) / bumps
        x = x1 - h * 0.25 - t * (w - h * 0.5)
        mid = 1 - abs(0.5 - (i + 0.5) / bumps) * 1.2
        y = base - h * (0.5 + 0.45 * mid * rng.uniform(0.8, 1.1))
        if i == bumps - 1:
            y = base - h * 0.5
        r = math.hypot(x - prev[0], y - prev[1]) * 0.62
        d += "A%s %s 0 0 0 %s %s" % (f(r), f(r), f(x), f(y))
        prev = (x, y)
    d += "A%s %s 0 0 0 %s %s" % (f(h * 0.3), f(h * 0.3), f(x0 + h * 0.3), f(base))
    return d + "Z"


def _rgb(c):
    return [int(c[i:i + 2], 16) for i in (1, 3, 5)]


def mix(c1, c2, t):
    """Blend two #rrggbb colours; t = 0 gives c1."""
    a, b = _rgb(c1), _rgb(c2)
    return "#%02x%02x%02x" % tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


def lighter(c, t=0.35):
    return mix(c, WHITE, t)


def darker(c, t=0.2):
    return mix(c, "#3a2040", t)


class Doc:
    """One SVG drawing of w x h units (one unit is one pixel of the full-size atlas)."""

    def __init__(self, w, h, view=None):
        self.w, self.h = w, h
        self.view = view  # (x, y, w, h) to show only part of the canvas (icons cut from pictures)
        self.defs = []
        self.body = []
        self.n = 0

    def _id(self, kind):
        self.n += 1
        return "%s%d" % (kind, self.n)

    @staticmethod
    def _stops(stops):
        out = []
        n = len(stops)
        for i, s in enumerate(stops):
            if isinstance(s, str):
                off, col, op = (i / (n - 1) if n > 1 else 0), s, None
            elif len(s) == 2:
                off, col, op = s[0], s[1], None
            else:
                off, col, op = s
            o = ' stop-opacity="%s"' % f2(op) if op is not None else ""
            out.append('<stop offset="%s" stop-color="%s"%s/>' % (f2(off), col, o))
        return "".join(out)

    def lin(self, stops, x1=0, y1=0, x2=0, y2=1, user=False):
        """A linear gradient (vertical by default); coordinates are fractions of the shape's box,
        or canvas units when user=True."""
        gid = self._id("g")
        units = ' gradientUnits="userSpaceOnUse"' if user else ""
        self.defs.append('<linearGradient id="%s" x1="%s" y1="%s" x2="%s" y2="%s"%s>%s</linearGradient>' % (
            gid, f2(x1), f2(y1), f2(x2), f2(y2), units, self._stops(stops)))
        return "url(#%s)" % gid

    def rad(self, stops, cx=0.5, cy=0.5, r=0.5, user=False):
        gid = self._id("g")
        units = ' gradientUnits="userSpaceOnUse"' if user else ""
        self.defs.append('<radialGradient id="%s" cx="%s" cy="%s" r="%s"%s>%s</radialGradient>' % (
            gid, f2(cx), f2(cy), f2(r), units, self._stops(stops)))
        return "url(#%s)" % gid

    def glow(self, cx, cy, r, colour, opacity=0.8):
        """A soft round glow (a radial gradient fading to nothing)."""
        return circle(cx, cy, r, self.rad([(0, colour, opacity), (0.45, colour, opacity * 0.45), (1, colour, 0)]))

    def clip(self, shape):
        cid = self._id("c")
        self.defs.append('<clipPath id="%s">%s</clipPath>' % (cid, shape))
        return 'clip-path="url(#%s)"' % cid

    def pattern(self, w, h, content):
        pid = self._id("p")
        self.defs.append('<pattern id="%s" width="%s" height="%s" patternUnits="userSpaceOnUse">%s</pattern>' % (pid, f(w), f(h), content))
        return "url(#%s)" % pid

    def add(self, *items):
        for it in items:
            if isinstance(it, list):
                self.body.extend(it)
            elif it:
                self.body.append(it)
        return self

    def text(self):
        vx, vy, vw, vh = self.view if self.view else (0, 0, self.w, self.h)
        return ('<svg xmlns="http://www.w3.org/2000/svg" width="%s" height="%s" viewBox="%s %s %s %s">\n'
                '<defs>%s</defs>\n%s\n</svg>\n') % (f(vw), f(vh), f(vx), f(vy), f(vw), f(vh), "".join(self.defs), "\n".join(self.body))
