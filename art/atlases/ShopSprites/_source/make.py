#!/usr/bin/env python3
"""Writes the SVG sources of the ShopSprites atlas (package pictures, store pack icons, the glow,
the free badge, collection marks) into the folder above. Needs only Python 3's standard library.

    python3 art/atlases/ShopSprites/_source/make.py

Then bake with `scripts/bake --only ShopSprites`.
"""
import math
import os

OUT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
INK = "#8a5a6e"


def svg(w, h, body, defs=""):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n'
            "<defs>%s</defs>\n%s\n</svg>\n" % (w, h, w, h, defs, body))


def grad(gid, top, bottom):
    return ('<linearGradient id="%s" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="%s"/>'
            '<stop offset="1" stop-color="%s"/></linearGradient>' % (gid, top, bottom))


def sparkle(x, y, r, color="#ffffff"):
    q = r * 0.18
    return ('<path d="M%.1f %.1fQ%.1f %.1f %.1f %.1fQ%.1f %.1f %.1f %.1fQ%.1f %.1f %.1f %.1fQ%.1f %.1f %.1f %.1fZ" '
            'fill="%s"/>' % (x, y - r, x + q, y - q, x + r, y, x + q, y + q, x, y + r, x - q, y + q, x - r, y,
                             x - q, y - q, x, y - r, color))


def heart(x, y, s, fill, stroke="#ffffff"):
    return ('<path d="M%.1f %.1fC%.1f %.1f %.1f %.1f %.1f %.1fC%.1f %.1f %.1f %.1f %.1f %.1fZ" fill="%s" '
            'stroke="%s" stroke-width="%.1f" stroke-linejoin="round"/>'
            % (x, y + s * 0.9, x - s * 1.4, y - s * 0.1, x - s * 0.7, y - s * 1.2, x, y - s * 0.45,
               x + s * 0.7, y - s * 1.2, x + s * 1.4, y - s * 0.1, x, y + s * 0.9, fill, stroke, s * 0.16))


def gift_box(top, bottom, ribbon, lid, accent):
    """A gift box with a bow on a soft halo: the picture of a gacha package (520 x 520)."""
    defs = grad("b", top, bottom) + grad("l", lid, top) + (
        '<radialGradient id="h" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="#fff6fb"/>'
        '<stop offset="1" stop-color="#fff6fb" stop-opacity="0"/></radialGradient>')
    body = [
        '<circle cx="260" cy="270" r="250" fill="url(#h)"/>',
        '<ellipse cx="260" cy="458" rx="170" ry="22" fill="#5b3a55" opacity="0.16"/>',
        '<rect x="110" y="230" width="300" height="220" rx="26" fill="url(#b)" stroke="%s" stroke-width="7"/>' % INK,
        '<rect x="232" y="230" width="56" height="220" fill="%s" stroke="%s" stroke-width="5"/>' % (ribbon, INK),
        '<rect x="86" y="180" width="348" height="72" rx="22" fill="url(#l)" stroke="%s" stroke-width="7"/>' % INK,
        '<rect x="228" y="180" width="64" height="72" fill="%s" stroke="%s" stroke-width="5"/>' % (ribbon, INK),
        '<path d="M260 182C210 100 140 110 160 160C172 188 230 186 260 182Z" fill="%s" stroke="%s" '
        'stroke-width="6" stroke-linejoin="round"/>' % (ribbon, INK),
        '<path d="M260 182C310 100 380 110 360 160C348 188 290 186 260 182Z" fill="%s" stroke="%s" '
        'stroke-width="6" stroke-linejoin="round"/>' % (ribbon, INK),
        '<circle cx="260" cy="180" r="22" fill="%s" stroke="%s" stroke-width="6"/>' % (accent, INK),
        '<path d="M130 262Q140 248 170 248" fill="none" stroke="#ffffff" stroke-width="8" stroke-linecap="round" opacity="0.7"/>',
        heart(170, 350, 22, accent), heart(350, 390, 16, accent),
        sparkle(80, 120, 26), sparkle(450, 140, 20), sparkle(440, 320, 14, accent), sparkle(70, 300, 16, accent),
    ]
    return svg(520, 520, "\n".join(body), defs)


def dress_box(top, bottom, ribbon, accent):
    """A box with a dress showing over its rim: a set package."""
    defs = grad("b", top, bottom) + grad("d", accent, ribbon) + (
        '<radialGradient id="h" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="#fff6fb"/>'
        '<stop offset="1" stop-color="#fff6fb" stop-opacity="0"/></radialGradient>')
    body = [
        '<circle cx="260" cy="270" r="250" fill="url(#h)"/>',
        '<ellipse cx="260" cy="462" rx="180" ry="22" fill="#5b3a55" opacity="0.16"/>',
        # the dress
        '<path d="M220 70Q260 92 300 70L318 150Q352 240 380 300L140 300Q168 240 202 150Z" fill="url(#d)" '
        'stroke="%s" stroke-width="7" stroke-linejoin="round"/>' % INK,
        '<path d="M204 150Q260 170 316 150" fill="none" stroke="%s" stroke-width="6"/>' % INK,
        '<path d="M230 80L224 48M290 80L296 48" stroke="%s" stroke-width="6" stroke-linecap="round"/>' % INK,
        sparkle(260, 118, 12),
        # the box
        '<path d="M96 262L424 262L396 452Q394 462 384 462L136 462Q126 462 124 452Z" fill="url(#b)" '
        'stroke="%s" stroke-width="7" stroke-linejoin="round"/>' % INK,
        '<rect x="84" y="240" width="352" height="44" rx="16" fill="%s" stroke="%s" stroke-width="7"/>' % (ribbon, INK),
        '<path d="M160 330Q260 360 360 330" fill="none" stroke="#ffffff" stroke-width="7" opacity="0.6" stroke-linecap="round"/>',
        heart(260, 396, 26, accent),
        sparkle(84, 140, 24), sparkle(446, 110, 22), sparkle(452, 380, 14, accent), sparkle(64, 380, 14, accent),
    ]
    return svg(520, 520, "\n".join(body), defs)


def cookie(cx, cy, r):
    chips = "".join('<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" fill="#7b4a32"/>'
                    % (cx + dx * r, cy + dy * r, r * 0.14, r * 0.12)
                    for dx, dy in ((-0.35, -0.3), (0.2, -0.4), (-0.45, 0.2), (0.1, 0.05), (0.45, 0.35), (-0.05, 0.5)))
    return ('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="url(#c)" stroke="#8a5a3a" stroke-width="%.1f"/>%s'
            % (cx, cy, r, r * 0.09, chips))


def clover(cx, cy, r):
    leaves = "".join(
        '<circle cx="%.1f" cy="%.1f" r="%.1f" fill="url(#c)" stroke="#3f7a4a" stroke-width="%.1f"/>'
        % (cx + math.cos(a) * r * 0.5, cy + math.sin(a) * r * 0.5, r * 0.5, r * 0.08)
        for a in (math.radians(d) for d in (-135, -45, 45, 135)))
    return ('<path d="M%.1f %.1fQ%.1f %.1f %.1f %.1f" fill="none" stroke="#3f7a4a" stroke-width="%.1f" '
            'stroke-linecap="round"/>%s<circle cx="%.1f" cy="%.1f" r="%.1f" fill="#e8ffd8"/>'
            % (cx, cy, cx + r * 0.3, cy + r * 0.9, cx + r * 0.6, cy + r * 1.1, r * 0.12, leaves, cx, cy, r * 0.16))


def potion(cx, cy, r):
    return ('<path d="M%.1f %.1fL%.1f %.1fQ%.1f %.1f %.1f %.1fQ%.1f %.1f %.1f %.1fL%.1f %.1fZ" fill="url(#c)" '
            'stroke="#6a4a8a" stroke-width="%.1f" stroke-linejoin="round"/>'
            '<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" rx="%.1f" fill="#c9a27a" stroke="#6a4a8a" stroke-width="%.1f"/>'
            '<path d="M%.1f %.1fQ%.1f %.1f %.1f %.1f" fill="none" stroke="#ffffff" stroke-width="%.1f" opacity="0.7" stroke-linecap="round"/>'
            % (cx - r * 0.25, cy - r * 0.7, cx - r * 0.25, cy - r * 0.3, cx - r * 0.9, cy + r * 0.1, cx - r * 0.6,
               cy + r * 0.8, cx, cy + r * 1.1, cx + r * 0.6, cy + r * 0.8, cx + r * 0.25, cy - r * 0.7,
               r * 0.09, cx - r * 0.35, cy - r * 0.95, r * 0.7, r * 0.3, r * 0.1, r * 0.07,
               cx - r * 0.5, cy + r * 0.1, cx - r * 0.55, cy + r * 0.45, cx - r * 0.3, cy + r * 0.7, r * 0.1))


PILES = {1: [(100, 104, 60)],
         2: [(72, 112, 46), (128, 112, 46), (100, 74, 44)],
         3: [(60, 124, 40), (140, 124, 40), (100, 124, 40), (80, 82, 38), (120, 82, 38)],
         4: [(46, 132, 34), (100, 132, 34), (154, 132, 34), (72, 94, 34), (128, 94, 34), (100, 58, 32)],
         5: [(40, 140, 30), (86, 140, 30), (132, 140, 30), (170, 132, 26), (60, 106, 30), (106, 104, 30),
             (150, 100, 28), (82, 70, 28), (126, 68, 28), (104, 36, 26)]}


def pack(kind, n):
    fills = {"cookie": ("#f8d49a", "#d7954a"), "clover": ("#b9f0a0", "#5fbf6a"), "potion": ("#f4c2ff", "#a77be0")}
    top, bottom = fills[kind]
    defs = ('<radialGradient id="c" cx="0.4" cy="0.35" r="0.75"><stop offset="0" stop-color="%s"/>'
            '<stop offset="1" stop-color="%s"/></radialGradient>' % (top, bottom))
    draw = {"cookie": cookie, "clover": clover, "potion": potion}[kind]
    body = ['<ellipse cx="100" cy="176" rx="%d" ry="12" fill="#5b3a55" opacity="0.14"/>' % (50 + n * 10)]
    body += [draw(x, y, r) for x, y, r in PILES[n]]
    body += [sparkle(30, 34, 10 + n), sparkle(176, 50, 8 + n, "#fff3a8")]
    return svg(200, 200, "\n".join(body), defs)


def glow():
    rays = []
    for i in range(16):
        a = math.radians(i * 22.5)
        b = math.radians(i * 22.5 + 8)
        rays.append("M300 300L%.1f %.1fL%.1f %.1fZ" % (300 + math.cos(a) * 300, 300 + math.sin(a) * 300,
                                                       300 + math.cos(b) * 300, 300 + math.sin(b) * 300))
    defs = ('<radialGradient id="g" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="#fff7c2" stop-opacity="0.95"/>'
            '<stop offset="0.6" stop-color="#ffd3ec" stop-opacity="0.5"/><stop offset="1" stop-color="#ffd3ec" stop-opacity="0"/>'
            '</radialGradient>')
    return svg(600, 600, '<path d="%s" fill="url(#g)"/><circle cx="300" cy="300" r="150" fill="url(#g)"/>' % "".join(rays), defs)


def badge_free():
    return svg(240, 96, '<path d="M18 10H222L206 48L222 86H18L34 48Z" fill="#ffb547" stroke="#ffffff" stroke-width="6" '
                        'stroke-linejoin="round"/>' + sparkle(30, 20, 10) + sparkle(212, 78, 8))


def set_mark(full):
    if full:
        return svg(64, 64, heart(32, 30, 20, "#ff7fb0"))
    return svg(64, 64, heart(32, 30, 20, "#efe4ee", "#c9b6c9"))


def mark_collected():
    return svg(72, 72, '<circle cx="36" cy="36" r="30" fill="#8fd6a6" stroke="#ffffff" stroke-width="6"/>'
                       '<path d="M22 37L32 47L51 26" fill="none" stroke="#ffffff" stroke-width="8" stroke-linecap="round" '
                       'stroke-linejoin="round"/>')


def dot(new):
    ring = '#ff7fb0' if new else '#ffffff'
    return svg(72, 72, '<circle cx="36" cy="36" r="31" fill="#ffffff" stroke="%s" stroke-width="6"/>'
                       '<circle cx="36" cy="36" r="22" fill="#ffffff"/>' % ring)


def arrow():
    return svg(96, 120, '<path d="M70 14L22 60L70 106" fill="none" stroke="#ffffff" stroke-width="22" stroke-linecap="round" '
                        'stroke-linejoin="round"/><path d="M70 14L22 60L70 106" fill="none" stroke="#b39ddb" '
                        'stroke-width="12" stroke-linecap="round" stroke-linejoin="round"/>')


def page_dot(on):
    return svg(36, 36, '<circle cx="18" cy="18" r="13" fill="%s" stroke="#ffffff" stroke-width="4"/>'
               % ("#ff7fb0" if on else "#e3d6e8"))


def main():
    sprites = {
        "package_normal": gift_box("#ffd1e3", "#ff9ec4", "#fff3a8", "#ffe3ee", "#b39ddb"),
        "package_1": dress_box("#d9ccff", "#a98fe6", "#ffe3ee", "#ffb3d1"),
        "package_2": dress_box("#c9f0e4", "#7fcfb6", "#fff3a8", "#8ec9ff"),
        "glow": glow(),
        "badge_free": badge_free(),
        "set_mark_empty": set_mark(False),
        "set_mark_full": set_mark(True),
        "mark_collected": mark_collected(),
        "dot_ring": dot(False),
        "dot_ring_new": dot(True),
        "arrow_left": arrow(),
        "page_dot_off": page_dot(False),
        "page_dot_on": page_dot(True),
    }
    for n in range(1, 6):
        sprites["pack_cookie_%d" % n] = pack("cookie", n)
    for n in range(1, 5):
        sprites["pack_clover_%d" % n] = pack("clover", n)
        sprites["pack_potion_%d" % n] = pack("potion", n)
    for name, text in sorted(sprites.items()):
        with open(os.path.join(OUT, name + ".svg"), "w") as f:
            f.write(text)
    print("%d drawings written" % len(sprites))


if __name__ == "__main__":
    main()
