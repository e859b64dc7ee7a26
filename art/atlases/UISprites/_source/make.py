#!/usr/bin/env python3
"""Writes the SVG sources (and nine-slice .json files) of the UISprites atlas into the folder above.

    python3 art/atlases/UISprites/_source/make.py            # write every drawing
    python3 art/atlases/UISprites/_source/make.py tabicon_   # only drawings whose name starts so
    python3 art/atlases/UISprites/_source/make.py --sheet N  # also write a contact sheet SVG to N
                                                   # (--cell PX sets its cell size)

Then bake with `scripts/bake --only UISprites`. Needs only Python 3's standard library.
"""
import json
import os
import sys

sys.dont_write_bytecode = True  # keep the art folder free of caches

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
OUT = os.path.dirname(HERE)

import kit      # noqa: E402
import icons    # noqa: E402
import logo     # noqa: E402
import scenes   # noqa: E402
import menu     # noqa: E402


def main(argv):
    sheet = None
    cell = 200
    prefixes = []
    i = 0
    while i < len(argv):
        if argv[i] == "--sheet":
            sheet = argv[i + 1]
            i += 2
            continue
        if argv[i] == "--cell":
            cell = int(argv[i + 1])
            i += 2
            continue
        prefixes.append(argv[i])
        i += 1
    written = []

    def out(name, doc, meta=None):
        if prefixes and not any(name.startswith(p) for p in prefixes):
            return
        if name in [w[0] for w in written]:
            raise SystemExit("duplicate sprite " + name)
        with open(os.path.join(OUT, name + ".svg"), "w") as fp:
            fp.write(doc.text())
        meta_path = os.path.join(OUT, name + ".json")
        if meta:
            with open(meta_path, "w") as fp:
                fp.write(json.dumps(meta) + "\n")
        elif os.path.exists(meta_path):
            os.remove(meta_path)
        written.append((name, doc.w, doc.h))

    for module in (kit, icons, logo, scenes, menu):
        module.build(out)
    print("wrote %d drawings" % len(written))
    if sheet:
        write_sheet(sheet, written, cell)


def write_sheet(target, written, cell=200):
    """A contact sheet: every drawing fitted into a labelled cell, for looking over the set at once.
    The drawings are inlined (their ids made unique) because the baker renders from text alone."""
    import re
    cols = max(1, 2000 // cell)
    rows = (len(written) + cols - 1) // cols
    parts = []
    for n, (name, w, h) in enumerate(written):
        x, y = (n % cols) * cell, (n // cols) * cell
        k = min((cell - 30) / w, (cell - 40) / h)
        with open(os.path.join(OUT, name + ".svg")) as fp:
            text = fp.read()
        text = re.sub(r'id="([a-z]+\d+)"', lambda m: 'id="s%d%s"' % (n, m.group(1)), text)
        text = re.sub(r'url\(#([a-z]+\d+)\)', lambda m: 'url(#s%d%s)' % (n, m.group(1)), text)
        text = re.sub(r'<svg [^>]*>', '<svg x="%.1f" y="%.1f" width="%.1f" height="%.1f" viewBox="0 0 %d %d">' % (
            x + (cell - w * k) / 2, y + 8 + (cell - 40 - h * k) / 2, w * k, h * k, w, h), text, count=1)
        parts.append('<rect x="%d" y="%d" width="%d" height="%d" fill="%s"/>' % (x, y, cell, cell, "#e9e4ec" if (n + n // cols) % 2 else "#d9d2de"))
        parts.append(text)
        parts.append('<text x="%d" y="%d" font-size="14" font-family="sans-serif" text-anchor="middle" fill="#333">%s</text>' % (x + cell // 2, y + cell - 8, name))
    with open(target, "w") as fp:
        fp.write('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d">%s</svg>\n' % (cols * cell, rows * cell, "".join(parts)))


if __name__ == "__main__":
    main(sys.argv[1:])
