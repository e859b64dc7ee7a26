"""Letters A to Z (BackgroundData type Alphabet): round bubble capitals drawn as thick strokes.

The placed letters take the scene's letter colour by multiplication, so they are drawn in white
with a light grey lip and a soft grey edge; their icons are drawn in pastel colours instead, so they
show on the selector's cream slots.
"""
from svg import *

ALPHABET = "ABCDEFGHIJKLMNOPQRSTUVWXYZ"

# Each capital as (width, centre-line path) in a box of that width by 240 units (top to baseline).
GLYPHS = {
    "A": (200, "M0 240L100 0L200 240M42 150H158"),
    "B": (170, "M20 240V0H92C148 0 160 30 160 58C160 92 136 115 96 115H20M96 115H104C150 115 170 145 170 177C170 215 146 240 104 240H20"),
    "C": (190, "M182 42C160 12 130 0 102 0C42 0 10 58 10 120C10 182 42 240 102 240C130 240 160 228 182 198"),
    "D": (190, "M20 240V0H80C150 0 185 55 185 120C185 185 150 240 80 240Z"),
    "E": (150, "M150 0H20V240H150M20 120H128"),
    "F": (150, "M150 0H20V240M20 120H128"),
    "G": (200, "M184 40C162 12 134 0 104 0C44 0 10 58 10 120C10 186 46 240 106 240C156 240 192 212 192 160V132H116"),
    "H": (180, "M10 0V240M170 0V240M10 120H170"),
    "I": (60, "M30 0V240"),
    "J": (150, "M130 0V168C130 216 104 240 70 240C40 240 16 224 8 194"),
    "K": (180, "M20 0V240M170 0L24 142M80 94L172 240"),
    "L": (150, "M20 0V240H146"),
    "M": (230, "M10 240V0L115 148L220 0V240"),
    "N": (190, "M15 240V0L175 240V0"),
    "O": (210, "M105 0C44 0 10 56 10 120C10 184 44 240 105 240C166 240 200 184 200 120C200 56 166 0 105 0Z"),
    "P": (170, "M20 240V0H94C144 0 166 32 166 64C166 98 144 130 94 130H20"),
    "Q": (210, "M105 0C44 0 10 56 10 120C10 184 44 240 105 240C166 240 200 184 200 120C200 56 166 0 105 0ZM128 172L204 246"),
    "R": (180, "M20 240V0H94C144 0 166 32 166 64C166 98 144 130 94 130H20M94 130L172 240"),
    "S": (170, "M158 36C140 12 116 0 88 0C46 0 20 26 20 62C20 100 58 110 90 120C128 131 160 146 160 182C160 220 130 240 86 240C54 240 26 226 10 200"),
    "T": (190, "M5 0H185M95 0V240"),
    "U": (180, "M15 0V150C15 208 48 240 90 240C132 240 165 208 165 150V0"),
    "V": (200, "M5 0L100 240L195 0"),
    "W": (270, "M5 0L66 240L135 64L204 240L265 0"),
    "X": (190, "M10 0L180 240M180 0L10 240"),
    "Y": (200, "M5 0L100 124L195 0M100 124V240"),
    "Z": (180, "M14 0H168L14 240H170"),
}

STROKE = 56   # width of the letter's body
PAD = 46      # canvas margin around the glyph box (half the stroke, the edge and the lip)
ICON_COLOURS = ["#ff9ec4", "#8edfc6", "#a8d8f8", "#ffe28a", "#c9a7f0", "#ffc7aa"]


def _strokes(d_, colour, width, dy=0):
    return '<path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linejoin="round" stroke-linecap="round"%s/>' % (
        d_, colour, f(width), ' transform="translate(0 %s)"' % f(dy) if dy else "")


def _doc(ch):
    w, glyph = GLYPHS[ch]
    d = Doc(w + 2 * PAD, 240 + 2 * PAD + 8)
    return d, '<g transform="translate(%s %s)">%%s</g>' % (f(PAD), f(PAD)), glyph


def letter(ch):
    """The placed letter: white face, light grey lip below it, soft grey edge around both."""
    d, wrap, glyph = _doc(ch)
    d.add(wrap % (_strokes(glyph, TINT_EDGE, STROKE + 18, 6) + _strokes(glyph, TINT_LIP, STROKE, 7) + _strokes(glyph, TINT_FACE, STROKE - 2, 0)))
    return d


def letter_icon(ch):
    """The selector icon: the same letter in a pastel with the soft plum outline."""
    d, wrap, glyph = _doc(ch)
    c = ICON_COLOURS[ALPHABET.index(ch) % len(ICON_COLOURS)]
    d.add(wrap % (_strokes(glyph, LINE, STROKE + 20, 6) + _strokes(glyph, darker(c, 0.12), STROKE, 7) + _strokes(glyph, c, STROKE - 2, 0) +
                  _strokes(glyph, WHITE, 8, -12).replace('stroke-width="8"', 'stroke-width="8" opacity="0.45"')))
    return d
