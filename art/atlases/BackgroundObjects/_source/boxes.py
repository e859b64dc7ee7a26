"""Text boxes (TextBoxData): speech, thought and caption boxes that hold the player's text.

The game colours a box by multiplying it with the chosen text-box colour, so every box is white
with a light grey lip along its bottom and a soft grey edge. Boxes that stretch are nine-slices:
their corners (and tails) sit inside the borders, and the bands between them stay the same along
the stretch, so a stretched box keeps its shape.
"""
import math

from svg import *

EDGE = 12  # width of the grey edge stroke (half of it shows outside the shape)
LIP = 10   # depth of the grey lip along the bottom


def _edge(shape):
    return path(shape, TINT_LIP, TINT_EDGE, EDGE)


def _face(d, shape):
    """The white face: the shape lifted by the lip's depth, kept inside the shape."""
    return '<g %s>%s</g>' % (d.clip(path(shape)), path(shape, TINT_FACE, extra='transform="translate(0 -%d)"' % LIP))


def round_speech():
    d = Doc(420, 280)
    body = rrect_d(14, 14, 392, 210, 70)
    tail = "M62 190L36 268L134 200Z"
    d.add(_edge(body), _edge(tail), _face(d, body), path("M70 188L46 254L120 206Z", TINT_FACE))
    return d


def cloud_thought():
    d = Doc(420, 300)
    pts = []
    n = 9
    for i in range(n):
        a = 2 * math.pi * i / n - math.pi / 2
        pts.append((210 + 170 * math.cos(a), 126 + 100 * math.sin(a)))
    shape = ""
    for i in range(n):
        (x1, y1), (x2, y2) = pts[i], pts[(i + 1) % n]
        r = math.hypot(x2 - x1, y2 - y1) * 0.62
        shape += ("M%s %s" % (f(x1), f(y1)) if i == 0 else "") + "A%s %s 0 0 1 %s %s" % (f(r), f(r), f(x2), f(y2))
    shape += "Z"
    d.add(_edge(shape), _face(d, shape))
    for cx, cy, r in [(86, 246, 20), (46, 280, 11)]:
        c = "M%s %sa%s %s 0 1 0 %s 0a%s %s 0 1 0 %s 0Z" % (f(cx - r), f(cy), f(r), f(r), f(2 * r), f(r), f(r), f(-2 * r))
        d.add(_edge(c), _face(d, c))
    return d


def shout():
    d = Doc(440, 300)
    pts = []
    n = 12
    for i in range(n * 2):
        a = 2 * math.pi * i / (n * 2) - math.pi / 2
        rx, ry = (206, 136) if i % 2 == 0 else (158, 100)
        k = 1.0 + (0.08 if i % 4 == 0 else 0)
        pts.append((220 + rx * k * math.cos(a), 150 + ry * k * math.sin(a)))
    shape = poly_d(pts)
    d.add(path(shape, TINT_LIP, TINT_EDGE, EDGE, extra='stroke-miterlimit="2"'), _face(d, shape))
    return d


def caption_bar():
    d = Doc(440, 150)
    body = rrect_d(10, 10, 420, 130, 30)
    d.add(_edge(body), _face(d, body))
    return d


def heart_bubble():
    d = Doc(380, 340)
    shape = heart_d(190, 178, 172)
    d.add(_edge(shape), _face(d, shape))
    return d


def scroll_banner():
    d = Doc(480, 190)
    for x in (22, 382):
        roll = rrect_d(x, 20, 76, 150, 36)
        d.add(_edge(roll), _face(d, roll), path("M%s 60Q%s 95 %s 130" % (f(x + 24), f(x + 38), f(x + 24)), None, TINT_EDGE, 5, 0.8))
    body = rrect_d(70, 34, 340, 122, 8)
    d.add(_edge(body), _face(d, body))
    return d


def note_card():
    d = Doc(400, 300)
    body = "M14 14H386V230L330 286H14Z"
    d.add(_edge(body), _face(d, body))
    d.add(path("M386 230H346Q330 230 330 246V286Z", TINT_LIP, TINT_EDGE, 6))
    d.add(circle(60, 44, 16, "#d6d3dc", TINT_EDGE, 5), circle(55, 39, 5, WHITE))
    return d


def whisper():
    d = Doc(420, 280)
    body = "M210 20C320 20 400 62 400 122C400 182 320 222 210 222C186 222 164 220 144 216L80 262L96 200C44 182 20 154 20 122C20 62 100 20 210 20Z"
    d.add(path(body, TINT_FACE), path(body, None, TINT_EDGE, 8, extra='stroke-dasharray="18 16"'))
    return d


# (id, sprite, what it is, drawing, nine-slice border [left, right, top, bottom] or None), in
# table order. Boxes past ROWS are drawn but wait for their icons before they get table rows.
BOXES = [
    (1, "textbox_01", "round speech bubble", round_speech, (140, 90, 92, 140)),
    (2, "textbox_02", "cloud thought bubble", cloud_thought, None),
    (3, "textbox_03", "spiky shout bubble", shout, None),
    (4, "textbox_04", "caption bar", caption_bar, (44, 44, 44, 50)),
    (5, "textbox_05", "heart bubble", heart_bubble, None),
    (6, "textbox_06", "scroll banner", scroll_banner, (110, 110, 0, 0)),
    (7, "textbox_07", "note card with a pin", note_card, (84, 84, 74, 84)),
    (8, "textbox_08", "whisper bubble with a dashed edge", whisper, None),
]
ROWS = 6
