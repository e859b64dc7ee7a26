"""Small SVG writing kit shared by the interface drawings.

Every drawing is a Doc: a canvas size, a list of body strings and the gradients/filters it needs.
Shapes are plain functions that return SVG element text, so drawings read as lists of shapes.
"""
import math

# The interface palette (documented in docs/ui-art.md).
CREAM = "#fff8ee"
WHITE = "#ffffff"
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
PLUM = "#7a4e72"       # soft outline
PLUM_TEXT = "#5b3a55"  # text on light panels
GRAY = "#cfc6d4"
GRAY_DEEP = "#a59cae"
SKIN = "#ffe1cf"


def f(v):
    """Numbers printed short: 12, 12.5, never 12.000001."""
    if isinstance(v, str):
        return v
    r = round(v, 2)
    if r == int(r):
        return str(int(r))
    return ("%.2f" % r).rstrip("0")


def attrs(**kw):
    out = []
    for k, v in kw.items():
        if v is None:
            continue
        k = k.rstrip("_").replace("_", "-")
        out.append('%s="%s"' % (k, f(v)))
    return " ".join(out)


def style(fill=None, stroke=None, sw=None, opacity=None, extra=""):
    parts = []
    parts.append('fill="%s"' % (fill if fill else "none"))
    if stroke:
        parts.append('stroke="%s" stroke-width="%s" stroke-linejoin="round" stroke-linecap="round"' % (stroke, f(sw if sw else 3)))
    if opacity is not None:
        parts.append('opacity="%s"' % f(opacity))
    if extra:
        parts.append(extra)
    return " ".join(parts)


def rect(x, y, w, h, r=0, fill=None, stroke=None, sw=None, opacity=None, extra=""):
    return '<rect %s %s/>' % (attrs(x=x, y=y, width=w, height=h, rx=r if r else None), style(fill, stroke, sw, opacity, extra))


def circle(cx, cy, r, fill=None, stroke=None, sw=None, opacity=None, extra=""):
    return '<circle %s %s/>' % (attrs(cx=cx, cy=cy, r=r), style(fill, stroke, sw, opacity, extra))


def ellipse(cx, cy, rx, ry, fill=None, stroke=None, sw=None, opacity=None, extra=""):
    return '<ellipse %s %s/>' % (attrs(cx=cx, cy=cy, rx=rx, ry=ry), style(fill, stroke, sw, opacity, extra))


def path(d, fill=None, stroke=None, sw=None, opacity=None, extra=""):
    return '<path d="%s" %s/>' % (d, style(fill, stroke, sw, opacity, extra))


def line(x1, y1, x2, y2, stroke, sw=3, opacity=None):
    return path("M%s %sL%s %s" % (f(x1), f(y1), f(x2), f(y2)), None, stroke, sw, opacity)


def group(items, transform=None, opacity=None, extra=""):
    a = []
    if transform:
        a.append('transform="%s"' % transform)
    if opacity is not None:
        a.append('opacity="%s"' % f(opacity))
    if extra:
        a.append(extra)
    return "<g %s>%s</g>" % (" ".join(a), "".join(items) if isinstance(items, list) else items)


def pts(points):
    return " ".join("%s %s" % (f(x), f(y)) for x, y in points)


def poly_d(points, closed=True):
    d = "M" + pts(points[:1]) + "L" + pts(points[1:])
    return d + ("Z" if closed else "")


def star_d(cx, cy, R, r=None, n=5, rot=-90):
    """A star with rounded feel comes from a round stroke on top; this is the sharp outline."""
    if r is None:
        r = R * 0.48
    p = []
    for i in range(n * 2):
        a = math.radians(rot + i * 180.0 / n)
        rr = R if i % 2 == 0 else r
        p.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return poly_d(p)


def twinkle_d(cx, cy, R):
    w = R * 0.18
    return ("M%s %sC%s %s %s %s %s %sC%s %s %s %s %s %sC%s %s %s %s %s %sC%s %s %s %s %s %sZ" % (
        f(cx), f(cy - R),
        f(cx + w), f(cy - w), f(cx + w), f(cy - w), f(cx + R), f(cy),
        f(cx + w), f(cy + w), f(cx + w), f(cy + w), f(cx), f(cy + R),
        f(cx - w), f(cy + w), f(cx - w), f(cy + w), f(cx - R), f(cy),
        f(cx - w), f(cy - w), f(cx - w), f(cy - w), f(cx), f(cy - R)))


def heart_d(cx, cy, s):
    """A heart about 2s wide, centred on (cx, cy)."""
    return ("M%s %sC%s %s %s %s %s %sC%s %s %s %s %s %sC%s %s %s %s %s %sC%s %s %s %s %s %sZ" % (
        f(cx), f(cy + s * 0.9),
        f(cx - s * 0.5), f(cy + s * 0.5), f(cx - s), f(cy + s * 0.1), f(cx - s), f(cy - s * 0.3),
        f(cx - s), f(cy - s * 0.85), f(cx - s * 0.25), f(cy - s * 0.95), f(cx), f(cy - s * 0.45),
        f(cx + s * 0.25), f(cy - s * 0.95), f(cx + s), f(cy - s * 0.85), f(cx + s), f(cy - s * 0.3),
        f(cx + s), f(cy + s * 0.1), f(cx + s * 0.5), f(cy + s * 0.5), f(cx), f(cy + s * 0.9)))


def leaf_heart(cx, cy, s, angle):
    """One heart-shaped clover leaf pointing outward at `angle` degrees, tip at (cx, cy)."""
    return '<path d="%s" transform="rotate(%s %s %s)"/>' % (heart_d(cx, cy - s * 0.95, s * 0.55), f(angle), f(cx), f(cy))


def clover(cx, cy, s, fill, stroke=None, sw=None, leaves=3, stem=True):
    """A clover of heart leaves (s = leaf length)."""
    items = []
    if stem:
        items.append(path("M%s %sQ%s %s %s %s" % (f(cx), f(cy), f(cx + s * 0.15), f(cy + s * 0.7), f(cx + s * 0.45), f(cy + s * 1.05)),
                          None, stroke or fill, (sw or 3) * 1.6 if stroke else s * 0.14))
    start = 0 if leaves == 3 else 45
    for i in range(leaves):
        a = start + i * 360.0 / leaves
        items.append('<path d="%s" transform="rotate(%s %s %s)" %s/>' % (
            heart_d(cx, cy - s * 0.55, s * 0.55), f(a), f(cx), f(cy), style(fill, stroke, sw)))
    return group(items)


def rounded_poly_d(points, radius):
    """A closed polygon whose corners are rounded by quadratic curves."""
    n = len(points)
    d = ""
    for i in range(n):
        p0 = points[i - 1]
        p1 = points[i]
        p2 = points[(i + 1) % n]
        def towards(a, b, dist):
            dx, dy = b[0] - a[0], b[1] - a[1]
            ln = math.hypot(dx, dy) or 1
            k = min(dist, ln / 2) / ln
            return (a[0] + dx * k, a[1] + dy * k)
        a = towards(p1, p0, radius)
        b = towards(p1, p2, radius)
        d += ("M" if i == 0 else "L") + "%s %sQ%s %s %s %s" % (f(a[0]), f(a[1]), f(p1[0]), f(p1[1]), f(b[0]), f(b[1]))
    return d + "Z"


class Doc:
    def __init__(self, w, h, name):
        self.w, self.h, self.name = w, h, name
        self.defs = []
        self.body = []
        self.n = 0

    def _id(self, kind):
        self.n += 1
        return "%s%d" % (kind, self.n)

    def lin(self, stops, x1=0, y1=0, x2=0, y2=1, user=False):
        """A linear gradient; stops are colours or (offset, colour[, opacity]). Coordinates are
        fractions of the shape's box, or canvas units when user=True (needed on strokes of lines)."""
        gid = self._id("g")
        units = ' gradientUnits="userSpaceOnUse"' if user else ""
        self.defs.append('<linearGradient id="%s" x1="%s" y1="%s" x2="%s" y2="%s"%s>%s</linearGradient>' % (
            gid, f(x1), f(y1), f(x2), f(y2), units, self._stops(stops)))
        return "url(#%s)" % gid

    def rad(self, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None, user=False):
        gid = self._id("g")
        units = ' gradientUnits="userSpaceOnUse"' if user else ""
        focus = ""
        if fx is not None:
            focus = ' fx="%s" fy="%s"' % (f(fx), f(fy))
        self.defs.append('<radialGradient id="%s" cx="%s" cy="%s" r="%s"%s%s>%s</radialGradient>' % (
            gid, f(cx), f(cy), f(r), focus, units, self._stops(stops)))
        return "url(#%s)" % gid

    def blur(self, std):
        fid = self._id("f")
        self.defs.append('<filter id="%s" x="-50%%" y="-50%%" width="200%%" height="200%%"><feGaussianBlur stdDeviation="%s"/></filter>' % (fid, f(std)))
        return 'filter="url(#%s)"' % fid

    def clip(self, shape):
        cid = self._id("c")
        self.defs.append('<clipPath id="%s">%s</clipPath>' % (cid, shape))
        return 'clip-path="url(#%s)"' % cid

    def mask(self, content):
        """Shows what it is put on only where `content` (drawn in white) is."""
        mid = self._id("m")
        self.defs.append('<mask id="%s" maskUnits="userSpaceOnUse" x="0" y="0" width="%d" height="%d">%s</mask>' % (mid, self.w, self.h, content))
        return 'mask="url(#%s)"' % mid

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
            o = ' stop-opacity="%s"' % f(op) if op is not None else ""
            out.append('<stop offset="%s" stop-color="%s"%s/>' % (f(off), col, o))
        return "".join(out)

    def add(self, *items):
        for it in items:
            if isinstance(it, list):
                self.body.extend(it)
            else:
                self.body.append(it)
        return self

    def text(self):
        return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n'
                '<defs>%s</defs>\n%s\n</svg>\n') % (self.w, self.h, self.w, self.h, "\n".join(self.defs), "\n".join(self.body))


def mix(c1, c2, t):
    """Blend two #rrggbb colours, t = 0 gives c1."""
    a = [int(c1[i:i + 2], 16) for i in (1, 3, 5)]
    b = [int(c2[i:i + 2], 16) for i in (1, 3, 5)]
    return "#%02x%02x%02x" % tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


def darker(c, t=0.25):
    return mix(c, "#3a2040", t)


def lighter(c, t=0.4):
    return mix(c, "#ffffff", t)
