#!/usr/bin/env python3
"""Writes the story's sprites (props, effects, expression overlays, the story map) as SVG files
beside this folder. Standard library only; run it again after a change here."""
import math
import os

OUT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
LINE = "#6b4262"


def svg(w, h, body, defs=""):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
            + (f"<defs>{defs}</defs>\n" if defs else "") + body + "\n</svg>\n")


def star(cx, cy, r, inner=0.45, points=5, rot=-90):
    pts = []
    for i in range(points * 2):
        rr = r if i % 2 == 0 else r * inner
        a = math.radians(rot + i * 180 / points)
        pts.append(f"{cx + rr * math.cos(a):.1f},{cy + rr * math.sin(a):.1f}")
    return " ".join(pts)


def sparkle(cx, cy, r, fill="#ffffff"):
    k = r * 0.18
    return (f'<path d="M{cx} {cy - r}Q{cx + k} {cy - k} {cx + r} {cy}Q{cx + k} {cy + k} {cx} {cy + r}'
            f'Q{cx - k} {cy + k} {cx - r} {cy}Q{cx - k} {cy - k} {cx} {cy - r}Z" fill="{fill}"/>')


def glow_defs(id_, inner, outer):
    return (f'<radialGradient id="{id_}" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="{inner}" stop-opacity="1"/>'
            f'<stop offset="0.55" stop-color="{outer}" stop-opacity="0.55"/><stop offset="1" stop-color="{outer}" stop-opacity="0"/></radialGradient>')


def clover(cx, cy, r, fill="#8edf8a"):
    out = []
    for a in (45, 135, 225, 315):
        x = cx + r * 0.55 * math.cos(math.radians(a))
        y = cy + r * 0.55 * math.sin(math.radians(a))
        out.append(f'<circle cx="{x:.1f}" cy="{y:.1f}" r="{r * 0.52:.1f}" fill="{fill}" stroke="{LINE}" stroke-width="{max(2, r * 0.12):.1f}"/>')
    out.append(f'<circle cx="{cx}" cy="{cy}" r="{r * 0.2:.1f}" fill="#c9f5b9"/>')
    return "".join(out)


SPRITES = {}

# The heroine's sketchbook on her desk, a dress drawn on its open page.
SPRITES["sketchbook"] = svg(520, 400, f'''
<rect x="20" y="60" width="480" height="320" rx="26" fill="#c9a7f0" stroke="{LINE}" stroke-width="8"/>
<path d="M40 80H256V360H52Q40 360 40 348Z" fill="#fff8ee" stroke="{LINE}" stroke-width="6"/>
<path d="M480 80H264V360H468Q480 360 480 348Z" fill="#fff8ee" stroke="{LINE}" stroke-width="6"/>
<path d="M256 80V360" stroke="{LINE}" stroke-width="8"/>
<path d="M150 120q-22 20 -14 46l-36 140h110l-36 -140q8 -26 -14 -46z" fill="#ffd6e7" stroke="#f06a9e" stroke-width="5" stroke-linejoin="round"/>
<path d="M120 220q30 16 60 0" fill="none" stroke="#f06a9e" stroke-width="4"/>
<path d="M300 140h140M300 180h120M300 220h140M300 260h90" stroke="#ede1fc" stroke-width="10" stroke-linecap="round"/>
<path d="M410 300l60 -150 18 8 -60 150z" fill="#ffe28a" stroke="{LINE}" stroke-width="5" stroke-linejoin="round"/>
<path d="M410 300l-4 24 22 -16z" fill="{LINE}"/>''')

# The page that glows and calls her.
SPRITES["glowing_page"] = svg(640, 520, f'''
<rect x="120" y="60" width="400" height="400" rx="18" fill="url(#pg)" stroke="#f5b942" stroke-width="8" transform="rotate(-6 320 260)"/>
{sparkle(190, 120, 40)}{sparkle(470, 170, 28)}{sparkle(420, 400, 36)}{sparkle(230, 380, 22)}
<path d="M320 150q-26 24 -16 54l-44 170h120l-44 -170q10 -30 -16 -54z" fill="#ffffff" opacity="0.85" transform="rotate(-6 320 260)"/>''',
    '<linearGradient id="pg" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="#fff6c8"/><stop offset="1" stop-color="#ffd6e7"/></linearGradient>')

SPRITES["glow"] = svg(400, 400, '<circle cx="200" cy="200" r="200" fill="url(#gl)"/>', glow_defs("gl", "#fffbe6", "#ffd6a0"))

# A swirl of colour that pulls the heroine into the page; it turns.
arms = []
for i in range(6):
    a = i * 60
    colors = ["#ff9ec4", "#c9a7f0", "#a8d8f8", "#8edfc6", "#ffe28a", "#ffc7aa"]
    arms.append(f'<path d="M200 200Q260 120 200 40" fill="none" stroke="{colors[i]}" stroke-width="34" stroke-linecap="round" opacity="0.85" transform="rotate({a} 200 200)"/>')
SPRITES["swirl"] = svg(400, 400, '<circle cx="200" cy="200" r="190" fill="url(#sw)"/>' + "".join(arms) + sparkle(200, 200, 50),
                       glow_defs("sw", "#ffffff", "#ede1fc"))

# Rose petals over the garden while she lands.
petals = []
for i, (x, y, r) in enumerate([(200, 150, 20), (520, 90, -30), (860, 240, 40), (1240, 120, 10), (1610, 200, -20), (360, 520, 60),
                               (1020, 480, -50), (1460, 560, 25), (1800, 430, 70), (640, 860, -10), (1280, 880, 35), (140, 900, 80)]):
    petals.append(f'<path d="M{x} {y}q30 -40 60 0q-30 40 -60 0z" fill="#ff9ec4" stroke="#e0609a" stroke-width="4" transform="rotate({r} {x + 30} {y})"/>')
SPRITES["petals"] = svg(1920, 1080, "".join(petals))

SPRITES["sweat"] = svg(120, 140, f'<path d="M60 10Q100 70 100 92A40 40 0 0 1 20 92Q20 70 60 10Z" fill="#a8d8f8" stroke="{LINE}" stroke-width="6"/>'
                                  '<path d="M44 86q0 -14 10 -24" stroke="#ffffff" stroke-width="8" stroke-linecap="round" fill="none"/>')
SPRITES["blush"] = svg(200, 80, '<ellipse cx="40" cy="40" rx="34" ry="20" fill="#ff8a8a" opacity="0.55"/><ellipse cx="160" cy="40" rx="34" ry="20" fill="#ff8a8a" opacity="0.55"/>'
                                '<path d="M22 36l10 -10M40 40l10 -10M142 36l10 -10M160 40l10 -10" stroke="#f06a9e" stroke-width="5" stroke-linecap="round"/>')
SPRITES["sparkles"] = svg(300, 260, sparkle(80, 90, 60, "#ffe28a") + sparkle(220, 60, 40, "#ffffff") + sparkle(200, 190, 50, "#ffd6e7")
                          + f'<polygon points="{star(60, 210, 28)}" fill="#ffe28a" stroke="{LINE}" stroke-width="4"/>')
SPRITES["tears"] = svg(160, 120, f'<path d="M30 10Q56 50 56 66A26 26 0 0 1 4 66Q4 50 30 10Z" fill="#a8d8f8" stroke="{LINE}" stroke-width="5"/>'
                                 f'<path d="M130 10Q156 50 156 66A26 26 0 0 1 104 66Q104 50 130 10Z" fill="#a8d8f8" stroke="{LINE}" stroke-width="5"/>')
SPRITES["anger"] = svg(130, 130, "".join(
    f'<path d="M20 50Q50 50 50 20" fill="none" stroke="#ff6f7d" stroke-width="14" stroke-linecap="round" transform="rotate({a} 65 65)"/>' for a in (0, 90, 180, 270)))

# The flash of a transformation.
rays = "".join(f'<path d="M300 300L{300 + 290 * math.cos(math.radians(a - 6)):.1f} {300 + 290 * math.sin(math.radians(a - 6)):.1f}'
               f'L{300 + 290 * math.cos(math.radians(a + 6)):.1f} {300 + 290 * math.sin(math.radians(a + 6)):.1f}Z" fill="#fff6c8" opacity="0.8"/>'
               for a in range(0, 360, 30))
SPRITES["burst"] = svg(600, 600, '<circle cx="300" cy="300" r="300" fill="url(#bu)"/>' + rays + sparkle(300, 300, 90), glow_defs("bu", "#ffffff", "#ffe28a"))

# Colour flooding back: soft bands of the rainbow over the whole stage.
bands = "".join(f'<path d="M-100 {900 - i * 90}Q960 {500 - i * 90} 2020 {900 - i * 90}" fill="none" stroke="{c}" stroke-width="80" opacity="0.45"/>'
                for i, c in enumerate(["#ff9ec4", "#ffc7aa", "#ffe28a", "#8edfc6", "#a8d8f8", "#c9a7f0"]))
SPRITES["colour_wave"] = svg(1920, 1080, bands + "".join(sparkle(x, y, 30) for x, y in [(300, 300), (800, 200), (1400, 260), (1700, 500), (500, 700), (1100, 640)]))

SPRITES["mirror"] = svg(300, 420, f'''
<ellipse cx="150" cy="190" rx="130" ry="170" fill="#f5b942" stroke="{LINE}" stroke-width="8"/>
<ellipse cx="150" cy="190" rx="104" ry="144" fill="url(#mi)" stroke="{LINE}" stroke-width="5"/>
<path d="M100 120q30 -40 70 -30" stroke="#ffffff" stroke-width="12" stroke-linecap="round" fill="none" opacity="0.8"/>
<rect x="120" y="350" width="60" height="60" rx="12" fill="#d98d1f" stroke="{LINE}" stroke-width="6"/>''',
    '<linearGradient id="mi" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="#ede1fc"/><stop offset="0.5" stop-color="#a8d8f8"/><stop offset="1" stop-color="#ffd6e7"/></linearGradient>')

SPRITES["stone_grey"] = svg(220, 200, f'<path d="M30 170Q10 110 50 60Q100 10 160 40Q210 80 190 150Q170 190 110 190Q50 192 30 170Z" fill="#cfc6d4" stroke="{LINE}" stroke-width="8"/>'
                                      '<path d="M70 80q20 -20 50 -16" stroke="#ece7ef" stroke-width="10" stroke-linecap="round" fill="none"/>')
SPRITES["stone_shining"] = svg(420, 400, '<circle cx="210" cy="200" r="200" fill="url(#st)"/>'
                               f'<path d="M130 270Q110 210 150 160Q200 110 260 140Q310 180 290 250Q270 290 210 290Q150 292 130 270Z" fill="#ffe28a" stroke="{LINE}" stroke-width="8"/>'
                               + clover(210, 215, 34, "#8edf8a") + sparkle(110, 110, 30) + sparkle(320, 90, 22) + sparkle(330, 300, 26),
                               glow_defs("st", "#fffbe6", "#ffe28a"))


def map_chapter(sky_top, sky_bottom, ground, hills, town):
    body = f'<rect width="1600" height="1080" fill="url(#sk)"/>'
    body += "".join(f'<ellipse cx="{x}" cy="{y}" rx="{rx}" ry="{ry}" fill="{c}"/>' for x, y, rx, ry, c in hills)
    body += f'<rect y="760" width="1600" height="320" fill="{ground}"/>' + town
    return svg(1600, 1080, body, f'<linearGradient id="sk" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{sky_top}"/><stop offset="1" stop-color="{sky_bottom}"/></linearGradient>')


def houses(colors, y=420):
    out = []
    for i, c in enumerate(colors):
        x = 80 + i * 240
        out.append(f'<rect x="{x}" y="{y}" width="150" height="130" rx="10" fill="{c}" stroke="{LINE}" stroke-width="6"/>'
                   f'<path d="M{x - 16} {y + 6}L{x + 75} {y - 70}L{x + 166} {y + 6}Z" fill="#ff9ec4" stroke="{LINE}" stroke-width="6" stroke-linejoin="round"/>'
                   f'<rect x="{x + 55}" y="{y + 62}" width="40" height="68" rx="8" fill="#c9a7f0" stroke="{LINE}" stroke-width="4"/>')
    return "".join(out)


clouds = "".join(f'<g fill="#ffffff" opacity="0.9"><circle cx="{x}" cy="{y}" r="40"/><circle cx="{x + 45}" cy="{y - 20}" r="50"/><circle cx="{x + 95}" cy="{y}" r="38"/></g>'
                 for x, y in [(180, 180), (700, 120), (1220, 210)])
SPRITES["map_chapter1"] = map_chapter("#bfe6ff", "#e9f7ff", "#a6e39a",
                                      [(300, 800, 520, 260, "#bdeeb0"), (1200, 820, 600, 280, "#9edc92")],
                                      clouds + houses(["#fff8ee", "#ffd6e7", "#ede1fc", "#d6f6ec", "#ffe28a", "#fff8ee", "#ffd6e7"])
                                      + "".join(clover(x, y, 22) for x, y in [(150, 960), (520, 1010), (900, 950), (1330, 1000)]))
waves = "".join(f'<path d="M0 {y}q100 -30 200 0t200 0t200 0t200 0t200 0t200 0t200 0t200 0" fill="none" stroke="#ffffff" stroke-width="10" opacity="0.7"/>' for y in (840, 920, 1000))
SPRITES["map_chapter2"] = map_chapter("#ffd6e7", "#fff0f6", "#8cc9f0",
                                      [(400, 760, 700, 160, "#ede1fc"), (1300, 770, 500, 140, "#e2cffb")],
                                      houses(["#fff8ee", "#a8d8f8", "#ffe28a", "#ffd6e7", "#d6f6ec", "#ede1fc", "#fff8ee"], 420) + waves
                                      + '<path d="M0 760h1600" stroke="#6db4ee" stroke-width="8"/>')
stars = "".join(f'<polygon points="{star(x, y, r)}" fill="#ffe28a"/>' for x, y, r in [(120, 120, 18), (420, 220, 12), (760, 90, 20), (1080, 180, 14), (1400, 110, 18), (1500, 300, 10), (260, 380, 10)])
tents = "".join(f'<path d="M{x} 780L{x + 150} 540L{x + 300} 780Z" fill="{c}" stroke="{LINE}" stroke-width="8" stroke-linejoin="round"/>'
                f'<path d="M{x + 150} 540L{x + 150} 500" stroke="{LINE}" stroke-width="6"/><path d="M{x + 150} 500l40 12 -40 12z" fill="#ff9ec4"/>'
                for x, c in [(100, "#c9a7f0"), (560, "#ff9ec4"), (1060, "#8edfc6")])
SPRITES["map_chapter3"] = map_chapter("#3b3470", "#8a6fc0", "#5f8f78",
                                      [(500, 800, 700, 200, "#4e7a68"), (1300, 820, 520, 200, "#46705f")],
                                      stars + '<circle cx="1350" cy="200" r="80" fill="#fff6c8"/><circle cx="1385" cy="175" r="70" fill="#3b3470"/>' + tents)

# A stepping stone of the road between the episodes.
SPRITES["road_stone"] = svg(68, 52, f'<ellipse cx="34" cy="28" rx="30" ry="20" fill="#fff8ee" stroke="{LINE}" stroke-width="5"/>'
                                    '<ellipse cx="28" cy="22" rx="12" ry="6" fill="#ffffff"/>')

# The pawn: a pin with a clover that marks the chosen episode.
SPRITES["pawn"] = svg(150, 190, f'<path d="M75 186Q20 110 20 70A55 55 0 0 1 130 70Q130 110 75 186Z" fill="#ff9ec4" stroke="{LINE}" stroke-width="8"/>'
                                + clover(75, 68, 30, "#8edf8a"))


def main():
    for name, text in SPRITES.items():
        with open(os.path.join(OUT, name + ".svg"), "w", encoding="utf-8") as f:
            f.write(text)


if __name__ == "__main__":
    main()
