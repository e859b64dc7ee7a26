import hashlib, os, math, re
HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, '..'))
VB = '-500 -960 1000 1000'

# Grey shading palette: coloured parts are drawn in these and multiplied by channel colours.
G_LIGHT = '#f6f6f6'
G_BASE = '#ececec'
G_SHADE = '#cfcfcf'
G_DEEP = '#b4b4b4'
G_LINE = '#7c7c7c'
G_DARK = '#5e5e5e'
SW = 4  # outline width of a body-sized shape (see outline_width)

CH = {1: ('base', '#ff0000'), 3: ('base', '#00ff00'), 5: ('base', '#0000ff'),
      2: ('sub', '#ff0000'), 4: ('sub', '#00ff00'), 6: ('sub', '#0000ff')}

# One outline rule for every part and the bare body: the outline of a filled shape is as heavy
# as the shape is large, measured by its thickness (the shorter side of its box): body-sized
# shapes (garments, limbs, hair, the head) 4 units, small ones (collars, cuffs, pockets, bows,
# eyes) 3, tiny ones (buttons, studs, stitches, dots) 2. Open strokes are drawn lines (seams,
# strands, mouths, laces) and strokes round nothing (rings, frames) are the shape itself: both
# keep the width they are drawn with.
OUTLINE_BODY, OUTLINE_SMALL, OUTLINE_TINY = 4, 3, 2
BODY_SIZED, SMALL_SIZED = 44, 16

def outline_width(w, h):
    t = min(w, h)
    return OUTLINE_BODY if t >= BODY_SIZED else OUTLINE_SMALL if t >= SMALL_SIZED else OUTLINE_TINY

_NUM = r'-?(?:\d+\.?\d*|\.\d+)(?:[eE][-+]?\d+)?'
def path_box(d):
    """Width and height of the box of a path's points and control points (None without any)."""
    xs, ys = [], []
    x = y = sx = sy = 0.0
    cmd = 'M'
    for tok in re.findall(r'[MLHVCSQTAZmlhvcsqtaz]|' + _NUM, d):
        if tok.isalpha():
            cmd = tok
            if cmd in 'Zz':
                x, y = sx, sy
            nums = []
            continue
        nums.append(float(tok))
        rel = cmd.islower()
        c = cmd.upper()
        need = {'M': 2, 'L': 2, 'T': 2, 'H': 1, 'V': 1, 'C': 6, 'S': 4, 'Q': 4, 'A': 7}.get(c)
        if need is None or len(nums) < need:
            continue
        if c == 'H':
            x = nums[0] + (x if rel else 0)
        elif c == 'V':
            y = nums[0] + (y if rel else 0)
        elif c == 'A':
            x, y = nums[5] + (x if rel else 0), nums[6] + (y if rel else 0)
        else:
            bx, by = x, y
            for i in range(0, need, 2):
                px, py = nums[i] + (bx if rel else 0), nums[i + 1] + (by if rel else 0)
                xs.append(px); ys.append(py)
            x, y = px, py
        if c == 'M':
            sx, sy = x, y
            cmd = 'l' if rel else 'L'
        xs.append(x); ys.append(y)
        nums = []
    if not xs:
        return None
    return max(xs) - min(xs), max(ys) - min(ys)

def outline_for(d):
    box = path_box(d)
    return outline_width(*box) if box else SW

def _attr(e, name):
    m = re.search(r'\s' + name + r'="([^"]*)"', e)
    return m.group(1) if m else None

def _rule_element(m):
    e = m.group(0)
    tag = m.group(1)
    if 'stroke-width="' not in e:
        return e
    stroke, fill = _attr(e, 'stroke'), _attr(e, 'fill')
    if stroke in (None, 'none') or fill == 'none':
        return e
    box = None
    try:
        if tag == 'path':
            d = _attr(e, 'd') or ''
            if re.search(r'[Zz]\s*$', d.strip()):
                box = path_box(d)
        elif tag == 'circle':
            r = float(_attr(e, 'r')); box = (2 * r, 2 * r)
        elif tag == 'ellipse':
            box = (2 * float(_attr(e, 'rx')), 2 * float(_attr(e, 'ry')))
        elif tag == 'rect':
            box = (float(_attr(e, 'width')), float(_attr(e, 'height')))
    except (TypeError, ValueError):
        box = None
    if not box:
        return e
    return re.sub(r'stroke-width="[^"]*"', f'stroke-width="{fmt(outline_width(*box))}"', e, count=1)

def outline_rule(svgtext):
    """The outline rule applied to every filled, outlined shape of a drawing's text."""
    return re.sub(r'<(path|circle|ellipse|rect)\b[^>]*>', _rule_element, svgtext)

def svg(body, vb=VB):
    return f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="{vb}">\n{body}\n</svg>\n'

def write(skin, slot, name, body, vb=VB):
    d = os.path.join(ROOT, 'skins', skin, slot)
    os.makedirs(d, exist_ok=True)
    with open(os.path.join(d, name + '.svg'), 'w') as f:
        f.write(svg(outline_rule(body), vb))

def path(d, fill, stroke=None, sw=SW, extra=''):
    s = f'<path d="{d}" fill="{fill}"'
    if stroke:
        s += f' stroke="{stroke}" stroke-width="{sw}" stroke-linejoin="round" stroke-linecap="round"'
    return s + extra + '/>'

def mirror_path(d):
    """Mirror an SVG path about x=0 (absolute commands with x,y pairs only)."""
    out = []
    toks = d.replace(',', ' ').split()
    cmd = None
    nums = []
    res = []
    i = 0
    expect_x = True
    for t in toks:
        if t[0].isalpha():
            res.append(t)
            cmd = t
            expect_x = True
            if cmd in 'Aa':
                raise ValueError('arcs not supported in mirror')
            continue
        v = float(t)
        if cmd in ('H',):
            res.append(fmt(-v))
        elif cmd in ('V',):
            res.append(fmt(v))
        else:
            res.append(fmt(-v) if expect_x else fmt(v))
            expect_x = not expect_x
    return ' '.join(res)

def fmt(v):
    s = ('%.2f' % v).rstrip('0').rstrip('.')
    return '0' if s in ('-0', '') else s

SHADED = True
SHADE_FILLS = {G_BASE: '#cfcfcf', G_LIGHT: '#dcdcdc', '#e4e4e4': '#c6c6c6', '#d9d9d9': '#bdbdbd'}

def _extent(d):
    nums = [float(t) for t in re.findall(r'-?\d+(?:\.\d+)?', d)]
    xs, ys = nums[0::2], nums[1::2]
    if not xs or not ys:
        return 0
    return min(max(xs) - min(xs), max(ys) - min(ys))

class Part:
    """A drawing in layers: each layer is (svg text for main, svg text for mask, channel or None).
    The masks repeat the shapes in pure channel colours so the game can tint the grey shading."""
    _ids = 0
    def __init__(self):
        self.layers = []
    def add(self, main, ch=None, mask=None):
        if mask is not None and mask[0] == 'raw':
            mask = ('raw', outline_rule(mask[1]))
        self.layers.append((outline_rule(main), ch, mask))
    def shape(self, d, ch=None, fill=G_BASE, stroke=G_LINE, sw=SW, extra=''):
        if stroke:
            sw = outline_for(d)  # the outline rule decides; a width passed in is not used
        if SHADED and ch is not None and fill in SHADE_FILLS and not extra and _extent(d) >= 40:
            # Cel shading: light from the top left leaves a darker rim along the bottom right.
            # Named by the shape, so that adding a part renames nothing in the other drawings.
            cid = 'cel' + hashlib.sha1(d.encode()).hexdigest()[:10]
            main = (f'<clipPath id="{cid}"><path d="{d}"/></clipPath>' + path(d, SHADE_FILLS[fill]) +
                    f'<g clip-path="url(#{cid})">' + path(d, fill, extra=' transform="translate(-9 -7)"') + '</g>' +
                    (path(d, 'none', stroke, sw) if stroke else ''))
            self.add(main, ch, ('shape', d, sw if stroke else 0, extra))
            return
        self.add(path(d, fill, stroke, sw, extra), ch, ('shape', d, sw if stroke else 0, extra))
    def detail(self, svgtext):
        """Drawn in the main image only (shading, lines); inside a coloured shape it is tinted too."""
        self.add(svgtext, None, None)
    def masked_detail(self, svgtext, ch, masktext):
        self.add(svgtext, ch, ('raw', masktext))
    def save(self, skin, slot, name, vb=VB):
        write(skin, slot, name, '\n'.join(l[0] for l in self.layers), vb)
        for which in ('base', 'sub'):
            body = []
            used = False
            for main, ch, mask in self.layers:
                if mask is None:
                    continue
                if ch is not None and CH[ch][0] == which:
                    col = CH[ch][1]
                    used = True
                else:
                    col = '#000000'  # covers what lies beneath: no channel here
                if mask[0] == 'shape':
                    _, d, sw, extra = mask
                    body.append(path(d, col, col if sw else None, sw, extra))
                else:
                    body.append(mask[1].replace('MASK', col))
            if used:
                write(skin, slot, name + '_' + which, '\n'.join(body), vb)

import re
def _mul(hexcol, rgb):
    h = hexcol.lstrip('#')
    if len(h) == 3:
        h = ''.join(c * 2 for c in h)
    v = [int(h[i:i + 2], 16) for i in (0, 2, 4)]
    return '#%02x%02x%02x' % tuple(min(255, round(v[i] * rgb[i] / 255)) for i in range(3))

def hex_rgb(h):
    return tuple(int(h[i:i + 2], 16) for i in (0, 2, 4))

def recolour(svgtext, rgb):
    return re.sub(r'(fill|stroke)="(#[0-9a-fA-F]{3,6})"', lambda m: f'{m.group(1)}="{_mul(m.group(2), rgb)}"', svgtext)

def part_coloured(part, colours):
    """The part drawn as the game would colour it with `colours` (six RRGGBB texts or None), for icons."""
    out = []
    current = None
    for main, ch, mask in part.layers:
        if mask is not None:
            current = ch
        c = ch if mask is not None else current
        if c is not None and colours and colours[c - 1]:
            out.append(recolour(main, hex_rgb(colours[c - 1])))
        else:
            out.append(main)
    return '\n'.join(out)
