"""Draws the daily screens' sprites (wheel, day cards, switches, option icons) as SVG text.

Run from anywhere: python3 make.py  (writes the .svg and .json files beside this folder).
Colours follow the interface palette of docs/ui-art.md.
"""
import math
import os

OUT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
PLUM = "#7a4e72"
WHITE = "#ffffff"


def f(v):
    r = round(v, 2)
    return str(int(r)) if r == int(r) else ("%.2f" % r).rstrip("0")


def svg(name, w, h, body, defs="", border=None):
    text = ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n' % (w, h, w, h))
    if defs:
        text += "<defs>%s</defs>\n" % defs
    text += "\n".join(body) + "\n</svg>\n"
    with open(os.path.join(OUT, name + ".svg"), "w") as out:
        out.write(text)
    if border:
        with open(os.path.join(OUT, name + ".json"), "w") as out:
            out.write('{"border": [%d, %d, %d, %d]}\n' % tuple(border))


def grad(gid, top, bottom):
    return ('<linearGradient id="%s" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="%s"/>'
            '<stop offset="1" stop-color="%s"/></linearGradient>' % (gid, top, bottom))


def point(cx, cy, r, ccw_deg):
    """A point at an angle counted counter-clockwise from the top (the wheel's own convention)."""
    a = math.radians(ccw_deg)
    return cx - r * math.sin(a), cy - r * math.cos(a)


def wheel():
    # Segment i spans i*45 to (i+1)*45 degrees counter-clockwise from the top, so the game's stop
    # angle (a clockwise turn of the middle of segment i) brings it under the pointer.
    colours = ["#ffd6e7", "#d6f6ec", "#ede1fc", "#fff1c2", "#ffd6e7", "#d6f6ec", "#ede1fc", "#fff1c2"]
    edges = ["#ff9ec4", "#8edfc6", "#c9a7f0", "#ffe28a"] * 2
    cx = cy = 400
    r = 360
    body = ['<circle cx="400" cy="410" r="392" fill="#e0609a"/>',
            '<circle cx="400" cy="400" r="392" fill="url(#rim)"/>']
    for i in range(8):
        x1, y1 = point(cx, cy, r, i * 45)
        x2, y2 = point(cx, cy, r, (i + 1) * 45)
        # Counter-clockwise on screen is sweep flag 0 in SVG's y-down space.
        body.append('<path d="M400 400L%s %sA%d %d 0 0 0 %s %sZ" fill="%s" stroke="%s" stroke-width="6" stroke-linejoin="round"/>'
                    % (f(x1), f(y1), r, r, f(x2), f(y2), colours[i], edges[i]))
    for i in range(8):
        x, y = point(cx, cy, r, i * 45)
        body.append('<line x1="400" y1="400" x2="%s" y2="%s" stroke="%s" stroke-width="8" stroke-linecap="round"/>'
                    % (f(x), f(y), WHITE))
    for i in range(16):
        x, y = point(cx, cy, 376, i * 22.5 + 11.25)
        body.append('<circle cx="%s" cy="%s" r="9" fill="%s"/>' % (f(x), f(y), "#fff8ee" if i % 2 else "#ffe28a"))
    body.append('<circle cx="400" cy="400" r="360" fill="none" stroke="%s" stroke-width="5" opacity="0.35"/>' % PLUM)
    svg("wheel", 800, 820, body, grad("rim", "#ffc4dd", "#ff8dbb"))


def hub():
    body = ['<circle cx="80" cy="84" r="70" fill="#d98d1f"/>',
            '<circle cx="80" cy="80" r="70" fill="url(#g)"/>',
            '<circle cx="80" cy="80" r="70" fill="none" stroke="#ffffff" stroke-width="6"/>',
            '<path d="M80 42L90 68L118 70L96 88L104 115L80 100L56 115L64 88L42 70L70 68Z" fill="#ffffff" opacity="0.95"/>']
    svg("wheel_hub", 160, 168, body, grad("g", "#ffe9a8", "#f5b942"))


def pointer():
    body = ['<path d="M60 150L14 52A50 50 0 1 1 106 52Z" fill="#b0336e" transform="translate(0 6)"/>',
            '<path d="M60 150L14 52A50 50 0 1 1 106 52Z" fill="url(#g)" stroke="#ffffff" stroke-width="6" stroke-linejoin="round"/>',
            '<circle cx="60" cy="48" r="16" fill="#ffffff"/>']
    svg("wheel_pointer", 120, 164, body, grad("g", "#ff9ec4", "#f06a9e"))


def gift():
    body = ['<rect x="22" y="70" width="116" height="78" rx="12" fill="#8464c8"/>',
            '<rect x="22" y="64" width="116" height="78" rx="12" fill="url(#box)"/>',
            '<rect x="14" y="46" width="132" height="32" rx="10" fill="url(#lid)" stroke="#ffffff" stroke-width="4"/>',
            '<rect x="68" y="46" width="24" height="96" fill="#ff9ec4"/>',
            '<path d="M80 46C60 14 30 24 44 44ZM80 46C100 14 130 24 116 44Z" fill="#ff9ec4" stroke="#f06a9e" stroke-width="5" stroke-linejoin="round"/>',
            '<path d="M36 96l6 -10l6 10l-6 10Z M118 108l5 -8l5 8l-5 8Z" fill="#ffffff" opacity="0.9"/>']
    defs = grad("box", "#e2cffb", "#b08de8") + grad("lid", "#f1e6fd", "#c9a7f0")
    svg("gift", 160, 160, body, defs)


def cards():
    # The day card: cream with a soft lip; the card of today: a gold frame around it.
    body = ['<rect x="6" y="12" width="148" height="144" rx="28" fill="#efd3e4"/>',
            '<rect x="6" y="4" width="148" height="144" rx="28" fill="#fff8ee" stroke="#f7c4da" stroke-width="4"/>',
            '<rect x="18" y="12" width="124" height="14" rx="7" fill="#ffeef5"/>']
    svg("day_card", 160, 160, body, border=[48, 48, 48, 48])
    body = ['<rect x="6" y="6" width="148" height="148" rx="30" fill="none" stroke="#f5b942" stroke-width="10"/>',
            '<rect x="14" y="14" width="132" height="132" rx="24" fill="none" stroke="#ffe28a" stroke-width="4"/>']
    svg("day_today", 160, 160, body, border=[52, 52, 52, 52])
    body = ['<rect x="0" y="0" width="160" height="160" rx="28" fill="#7a4e72" opacity="0.35"/>']
    svg("day_done_veil", 160, 160, body, border=[40, 40, 40, 40])
    body = ['<rect x="4" y="4" width="112" height="112" rx="24" fill="#fff8ee" stroke="#ffd6e7" stroke-width="4"/>']
    svg("mission_card", 120, 120, body, border=[40, 40, 40, 40])


def switches():
    on = ['<rect x="4" y="10" width="172" height="80" rx="40" fill="#38a888"/>',
          '<rect x="4" y="4" width="172" height="80" rx="40" fill="url(#g)"/>',
          '<circle cx="136" cy="44" r="32" fill="#ffffff"/>',
          '<path d="M40 44l12 12l22 -24" fill="none" stroke="#ffffff" stroke-width="9" stroke-linecap="round" stroke-linejoin="round"/>']
    svg("switch_on", 180, 94, on, grad("g", "#bff3e2", "#6fd3b2"))
    off = ['<rect x="4" y="10" width="172" height="80" rx="40" fill="#a89fb0"/>',
           '<rect x="4" y="4" width="172" height="80" rx="40" fill="url(#g)"/>',
           '<circle cx="44" cy="44" r="32" fill="#ffffff"/>',
           '<path d="M118 32l24 24M142 32l-24 24" fill="none" stroke="#ffffff" stroke-width="9" stroke-linecap="round"/>']
    svg("switch_off", 180, 94, off, grad("g", "#ece7ef", "#c9c1cf"))


def icon(name, shapes, top="#e2cffb", bottom="#b08de8", lip="#8464c8"):
    body = ['<circle cx="48" cy="52" r="44" fill="%s"/>' % lip,
            '<circle cx="48" cy="48" r="44" fill="url(#g)"/>',
            '<circle cx="48" cy="48" r="44" fill="none" stroke="#ffffff" stroke-width="4"/>'] + shapes
    svg(name, 96, 100, body, grad("g", top, bottom))


def icons():
    w = 'fill="#ffffff"'
    icon("opt_sound", ['<path d="M24 40h12l16 -14v44l-16 -14h-12Z" %s/>' % w,
                       '<path d="M62 36q8 12 0 24M70 28q14 20 0 40" fill="none" stroke="#ffffff" stroke-width="6" stroke-linecap="round"/>'],
         "#c6e6ff", "#78bcf2", "#4b8fd4")
    icon("opt_push", ['<path d="M48 20c-14 0 -20 10 -20 24v14l-8 8h56l-8 -8v-14c0 -14 -6 -24 -20 -24Z" %s/>' % w,
                      '<circle cx="48" cy="74" r="7" %s/>' % w], "#ffc4dd", "#ff8dbb", "#e0609a")
    icon("opt_screen", ['<path d="M22 38v-14h14M60 24h14v14M74 58v14h-14M36 72h-14v-14" fill="none" stroke="#ffffff" stroke-width="7" stroke-linecap="round" stroke-linejoin="round"/>'],
         "#bff3e2", "#6fd3b2", "#38a888")
    icon("opt_cloud", ['<path d="M28 66a14 14 0 0 1 2 -28a18 18 0 0 1 34 -4a14 14 0 0 1 4 32Z" %s/>' % w],
         "#c6e6ff", "#78bcf2", "#4b8fd4")
    icon("opt_star", ['<path d="M48 18l9 19l21 3l-15 14l4 21l-19 -10l-19 10l4 -21l-15 -14l21 -3Z" %s/>' % w],
         "#ffe9a8", "#f5b942", "#d98d1f")
    icon("opt_channel", ['<rect x="18" y="28" width="60" height="40" rx="12" %s/>' % w,
                         '<path d="M42 38v20l17 -10Z" fill="#ff8a95"/>'], "#ffc2c2", "#ff8a95", "#e0607a")
    icon("opt_terms", ['<rect x="28" y="18" width="40" height="56" rx="6" %s/>' % w,
                       '<path d="M36 34h24M36 46h24M36 58h16" stroke="#b08de8" stroke-width="5" stroke-linecap="round"/>'])
    # Three colour dots, one with a letter on it: the colour letters option.
    icon("opt_colour", ['<circle cx="32" cy="40" r="12" fill="#ff8a95" stroke="#ffffff" stroke-width="4"/>',
                        '<circle cx="64" cy="40" r="12" fill="#78bcf2" stroke="#ffffff" stroke-width="4"/>',
                        '<circle cx="48" cy="66" r="15" fill="#ffffff"/>',
                        '<path d="M42 74v-16h7a5 5 0 0 1 0 10h-7M49 68l6 6" fill="none" stroke="#b08de8" stroke-width="4" stroke-linecap="round" stroke-linejoin="round"/>'],
         "#fff1b8", "#f5c95a", "#d99a2a")
    icon("opt_credit", ['<path d="M48 74l-22 -22a13 13 0 0 1 22 -18a13 13 0 0 1 22 18Z" %s/>' % w],
         "#ffc4dd", "#ff8dbb", "#e0609a")


if __name__ == "__main__":
    wheel()
    hub()
    pointer()
    gift()
    cards()
    switches()
    icons()
