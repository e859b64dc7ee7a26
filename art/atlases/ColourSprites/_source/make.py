#!/usr/bin/env python3
"""Writes the colour tools' sprites (swatches, slider tracks, class dots) as SVG beside this folder.

Swatches are drawn for the two-colour swatch program: red marks where the first colour goes, green
the second, and blue alone is a grey level for rims. Run: python3 make.py
"""
import json
import os

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
PLUM = "#7a4e72"


def write(name, w, h, body, meta=None):
    svg = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
           + body + "\n</svg>\n")
    with open(os.path.join(OUT, name + ".svg"), "w") as f:
        f.write(svg)
    if meta:
        with open(os.path.join(OUT, name + ".json"), "w") as f:
            json.dump(meta, f)


def swatch():
    # Rim in blue (white once drawn), a dark grey outline, the first colour top-left, the second
    # bottom-right, and a soft shine that takes a little of both.
    return write("swatch", 100, 100, "\n".join([
        '<circle cx="50" cy="50" r="47" fill="#000070"/>',
        '<circle cx="50" cy="50" r="44" fill="#0000ff"/>',
        '<clipPath id="c"><circle cx="50" cy="50" r="37"/></clipPath>',
        '<g clip-path="url(#c)">',
        '<rect x="0" y="0" width="100" height="100" fill="#ff0000"/>',
        '<polygon points="100,0 100,100 0,100" fill="#00ff00"/>',
        '</g>',
        '<ellipse cx="38" cy="30" rx="14" ry="7" fill="#0000ff" opacity="0.35" transform="rotate(-30 38 30)"/>',
    ]))


def swatch_empty():
    return write("swatch_empty", 100, 100, "\n".join([
        '<circle cx="50" cy="50" r="44" fill="#ece7ef"/>',
        '<circle cx="50" cy="50" r="37" fill="none" stroke="#cfc6d4" stroke-width="4" stroke-dasharray="7 6"/>',
    ]))


def hair_ab():
    # A fringe: the crown takes the first colour, the tips the second.
    return write("hair_ab", 100, 100, "\n".join([
        '<clipPath id="h"><path d="M14 78 C10 30 30 12 50 12 C70 12 90 30 86 78 C80 70 74 66 68 74 '
        'C62 62 56 62 50 72 C44 62 38 62 32 74 C26 66 20 70 14 78 Z"/></clipPath>',
        '<path d="M14 78 C10 30 30 12 50 12 C70 12 90 30 86 78 C80 70 74 66 68 74 C62 62 56 62 50 72 '
        'C44 62 38 62 32 74 C26 66 20 70 14 78 Z" fill="#000060" transform="translate(0 3)"/>',
        '<g clip-path="url(#h)"><rect width="100" height="52" fill="#ff0000"/>'
        '<rect y="52" width="100" height="48" fill="#00ff00"/></g>',
        '<path d="M14 78 C10 30 30 12 50 12 C70 12 90 30 86 78 C80 70 74 66 68 74 C62 62 56 62 50 72 '
        'C44 62 38 62 32 74 C26 66 20 70 14 78 Z" fill="none" stroke="#000070" stroke-width="3"/>',
    ]))


def track(name, stops, meta=True):
    grad = "".join(f'<stop offset="{o}" stop-color="{c}" stop-opacity="{a}"/>' for o, c, a in stops)
    write(name, 240, 40, "\n".join([
        f'<defs><linearGradient id="g" x1="0" y1="0" x2="1" y2="0">{grad}</linearGradient></defs>',
        '<rect x="2" y="2" width="236" height="36" rx="18" fill="url(#g)"/>',
    ]), {"border": [20, 20, 18, 18]} if meta else None)


def tracks():
    hues = ["#ff0000", "#ffff00", "#00ff00", "#00ffff", "#0000ff", "#ff00ff", "#ff0000"]
    track("track_hue", [(round(i / 6, 4), c, 1) for i, c in enumerate(hues)])
    track("track_fade", [(0, "#ffffff", 0), (1, "#ffffff", 1)])
    track("track_value", [(0, "#000000", 1), (1, "#ffffff", 1)])
    write("track_rim", 240, 40, '<rect x="2" y="2" width="236" height="36" rx="18" fill="none" '
          f'stroke="{PLUM}" stroke-width="3" opacity="0.55"/>', {"border": [20, 20, 18, 18]})
    write("track_base", 240, 40, '<rect x="2" y="2" width="236" height="36" rx="18" fill="#ffffff"/>',
          {"border": [20, 20, 18, 18]})


def handle():
    write("handle", 64, 64, "\n".join([
        '<circle cx="32" cy="35" r="26" fill="#000000" opacity="0.18"/>',
        '<circle cx="32" cy="32" r="26" fill="#ffffff"/>',
        f'<circle cx="32" cy="32" r="24.5" fill="none" stroke="{PLUM}" stroke-width="3"/>',
        '<circle cx="32" cy="32" r="9" fill="#ffd6e7"/>',
    ]))


def dots():
    write("dot", 64, 64, '<circle cx="32" cy="32" r="28" fill="#ffffff"/>'
          '<circle cx="32" cy="32" r="28" fill="none" stroke="#000000" stroke-opacity="0.22" stroke-width="3"/>')
    write("dot_none", 64, 64, f'<circle cx="32" cy="32" r="20" fill="none" stroke="{PLUM}" stroke-width="5"/>'
          f'<line x1="18" y1="46" x2="46" y2="18" stroke="{PLUM}" stroke-width="5" stroke-linecap="round"/>')
    write("dot_veil", 64, 64, '<circle cx="32" cy="32" r="29" fill="#ffffff" opacity="0.62"/>')


def panel():
    # The palette's side panel: a cream card with a pink rim, open to the right screen edge.
    write("panel_side", 120, 120, "\n".join([
        '<rect x="6" y="4" width="140" height="112" rx="40" fill="#000000" opacity="0.10"/>',
        '<rect x="4" y="2" width="140" height="112" rx="40" fill="#ff9ec4"/>',
        '<rect x="10" y="8" width="140" height="100" rx="34" fill="#fff8ee"/>',
    ]), {"border": [48, 8, 48, 48]})


if __name__ == "__main__":
    swatch()
    swatch_empty()
    hair_ab()
    tracks()
    handle()
    dots()
    panel()
