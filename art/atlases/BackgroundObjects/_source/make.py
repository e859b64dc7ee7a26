#!/usr/bin/env python3
"""Writes the studio's world art and its two tables:

    art/atlases/BackgroundImages/   the background pictures (1920 x 1080)
    art/atlases/BackgroundObjects/  objects, letters, pets, marks and text boxes (+ nine-slice .json)
    art/atlases/BackgroundIcons/    an icon for every BackgroundData row, cut from the item's own picture
    assets/tables/BackgroundData.csv and TextBoxData.csv

    python3 art/atlases/BackgroundObjects/_source/make.py           # write everything
    python3 art/atlases/BackgroundObjects/_source/make.py obj_10    # only drawings whose name starts so
    python3 art/atlases/BackgroundObjects/_source/make.py --docs    # print the docs/tables.md rows

Drawings this program no longer makes are removed from the three folders. Then bake the three
atlases (scripts/bake --only BackgroundImages, ... ) and look at them with pelloria-contact
(docs/art-pipeline.md). Needs only Python 3's standard library.
"""
import json
import os
import sys

sys.dont_write_bytecode = True  # keep the art folder free of caches

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
ATLASES = os.path.dirname(os.path.dirname(HERE))
REPO = os.path.dirname(os.path.dirname(ATLASES))
IMAGES = os.path.join(ATLASES, "BackgroundImages")
OBJECTS = os.path.join(ATLASES, "BackgroundObjects")
ICONS = os.path.join(ATLASES, "BackgroundIcons")
TABLES = os.path.join(REPO, "assets", "tables")

import backgrounds  # noqa: E402
import boxes        # noqa: E402
import items        # noqa: E402
import letters      # noqa: E402
import marks        # noqa: E402
import pets         # noqa: E402
from svg import Doc, LINE, path, rrect_d  # noqa: E402

# BackgroundData in table order: (id, type, price in cookies, sprite, what it is). Pictures are
# bg_<id>; objects obj_<id>; letters letter_<a..z>; pets pet_<id>; marks mark_<id>.
PICTURE_ROWS = [
    (101, 0, "sunny park with a bench and lamps"), (102, 0, "flower garden with a rose arch"), (103, 30, "sunny beach with a parasol"),
    (104, 0, "Thimble Street's shop fronts"), (105, 40, "starry hill at night"), (106, 60, "the mirror's pale grove of floating lights"),
    (107, 40, "Vellamare harbour"), (108, 60, "the Moonlit Caravan's tents at dusk"),
    (201, 0, "cosy bedroom"), (202, 0, "classroom"), (203, 0, "photo studio with a paper backdrop (the studio's default)"),
    (204, 30, "corner cafe"), (205, 40, "boutique shop floor"), (206, 80, "castle hall"), (207, 60, "theatre stage"),
    (4800, 0, "plain warm white canvas (a new background's picture)"), (4801, 0, "pink polka-dot canvas"), (4802, 0, "sky-blue canvas with clouds"),
    (4803, 20, "lilac canvas with tiny stars"),
]
# The editor's own backdrops, named by code rather than by a table row.
NAMED_PICTURES = ["bg_costume", "bg_002_c05"]

TYPES = ["BackgroundImage", "Object", "Alphabet", "Pet", "Mark"]


def rows():
    """Every BackgroundData row as (id, type, price, sprite, description)."""
    out = [(i, "BackgroundImage", p, "bg_%d" % i, what) for i, p, what in PICTURE_ROWS]
    out += [(i, "Object", p, "obj_%d" % i, what) for i, p, what, _ in items.ITEMS]
    out += [(2001 + k, "Alphabet", 0, "letter_" + ch.lower(), "letter " + ch) for k, ch in enumerate(letters.ALPHABET)]
    out += [(i, "Pet", p, "pet_%d" % i, what) for i, p, what, _ in pets.PETS]
    out += [(i, "Mark", p, "mark_%d" % i, what) for i, p, what, _ in marks.MARKS]
    return out


def drawings():
    """Every drawing as (folder, sprite name, Doc, nine-slice border or None)."""
    pictures = dict(backgrounds.PICTURES)
    for i, _, _ in PICTURE_ROWS:
        yield IMAGES, "bg_%d" % i, pictures["bg_%d" % i], None
    for name in NAMED_PICTURES:
        yield IMAGES, name, pictures[name], None
    for i, _, _, draw in items.ITEMS:
        yield OBJECTS, "obj_%d" % i, draw, None
    for ch in letters.ALPHABET:
        yield OBJECTS, "letter_" + ch.lower(), (lambda c=ch: letters.letter(c)), None
    for i, _, _, draw in pets.PETS:
        yield OBJECTS, "pet_%d" % i, draw, None
    for i, _, _, draw in marks.MARKS:
        yield OBJECTS, "mark_%d" % i, draw, None
    for i, name, _, draw, border in boxes.BOXES:
        yield OBJECTS, name, draw, border


def picture_icon(doc, cx):
    """A rounded square cut from a background picture around x = cx."""
    side = 1080
    x0 = min(max(cx - side / 2, 0), doc.w - side)
    icon = Doc(doc.w, doc.h, view=(x0, 0, side, side))
    icon.defs = list(doc.defs)
    icon.n = doc.n
    clip = icon.clip(path(rrect_d(x0 + 12, 12, side - 24, side - 24, 150)))
    icon.add('<g %s>%s</g>' % (clip, "".join(doc.body)))
    icon.add('<path d="%s" fill="none" stroke="%s" stroke-width="24"/>' % (rrect_d(x0 + 12, 12, side - 24, side - 24, 150), LINE))
    return icon


# Where the icon of a picture is cut (the centre of its square).
ICON_CENTRE = {"bg_201": 700, "bg_202": 960, "bg_103": 1200, "bg_204": 1300, "bg_205": 960, "bg_107": 1200}


def write(path, text, written):
    written.add(os.path.abspath(path))
    with open(path, "w", encoding="utf-8", newline="\n") as fh:
        fh.write(text)


def main(argv):
    if "--docs" in argv:
        for i, t, p, sprite, what in rows():
            print("| %d | %s | %s | %s | %s | icon_%s |" % (i, t, what, p if p else "free", sprite, sprite))
        for i, name, what, _, border in boxes.BOXES:
            what = what if i <= boxes.ROWS else what + " (drawn; no row yet)"
            print("| %d | %s | %s | %s |" % (i, name, what, "nine-slice %s" % list(border) if border else "scales as a whole"))
        return 0
    prefixes = [a for a in argv if not a.startswith("-")]
    written = set()
    for folder, name, draw, border in drawings():
        if prefixes and not any(name.startswith(p) for p in prefixes):
            continue
        doc = draw()
        write(os.path.join(folder, name + ".svg"), doc.text(), written)
        if border:
            write(os.path.join(folder, name + ".json"), json.dumps({"border": list(border)}) + "\n", written)
        if folder == IMAGES and name not in NAMED_PICTURES:
            write(os.path.join(ICONS, "icon_" + name + ".svg"), picture_icon(doc, ICON_CENTRE.get(name, 960)).text(), written)
        elif folder == OBJECTS and not name.startswith("textbox_"):
            icon = letters.letter_icon(name[-1].upper()) if name.startswith("letter_") else doc
            write(os.path.join(ICONS, "icon_" + name + ".svg"), icon.text(), written)
    if not prefixes:
        # Drawings that are no longer made go, so renamed items leave nothing behind.
        for folder in (IMAGES, OBJECTS, ICONS):
            for fn in sorted(os.listdir(folder)):
                p = os.path.abspath(os.path.join(folder, fn))
                if fn.endswith((".svg", ".json")) and fn != "_atlas.json" and p not in written:
                    os.remove(p)
        table = "".join("%d,%s,%d,%s,icon_%s\n" % (i, t, p, sprite, sprite) for i, t, p, sprite, _ in rows())
        write(os.path.join(TABLES, "BackgroundData.csv"), table, written)
        write(os.path.join(TABLES, "TextBoxData.csv"), "".join("%d,%s,icon_textbox_%02d\n" % (i, name, i) for i, name, _, _, _ in boxes.BOXES if i <= boxes.ROWS), written)
    print("wrote %d files" % len(written))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
