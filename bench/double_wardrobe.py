#!/usr/bin/env python3
"""Writes a copy of the game's assets with twice the wardrobe, for the start-up benchmark.

    bench/double_wardrobe.py SRC DST

Every part gets a twin (id + 100000, resource name with a "w" after its number) with its own
colour variations, icons and skeleton attachments; the twins' pictures are copies of the
originals on pages of their own, so the character and icon atlases have twice the pages. The
player's first outfit is unchanged: a start that grows with the wardrobe shows up as the
difference between the two asset folders.
"""
import json
import re
import shutil
import sys
from pathlib import Path

ID_OFFSET = 100000
NUMBER = re.compile(r"_(\d{3})(?=_|$)")


def twin_name(name):
    """hair_front_001_base -> hair_front_001w_base; names without a part number have no twin."""
    m = NUMBER.search(name)
    return None if not m else name[: m.end()] + "w" + name[m.end():]


def twin_icon(name):
    m = re.fullmatch(r"icon_(\d+)", name)
    return None if not m else "icon_%d" % (int(m.group(1)) + ID_OFFSET)


def dump_atlas(doc):
    # The baker's layout: one page or region a line.
    lines = ["{", ' "name": %s,' % json.dumps(doc["name"]), ' "scale": %s,' % json.dumps(doc.get("scale", 1.0)), ' "pages": [']
    lines.append(",\n".join("  " + json.dumps(p, separators=(",", ":")) for p in doc["pages"]))
    lines.append(" ],")
    lines.append(' "regions": [')
    lines.append(",\n".join("  " + json.dumps(r, separators=(",", ":")) for r in doc["regions"]))
    lines.append(" ]")
    lines.append("}")
    return "\n".join(lines) + "\n"


def double_atlas(folder, stem, rename):
    path = folder / (stem + ".json")
    if not path.exists():
        return
    doc = json.loads(path.read_text())
    count = len(doc["pages"])
    for i, page in enumerate(list(doc["pages"])):
        twin = dict(page)
        for key, value in [("file", page["file"])] + [("packed." + k, v) for k, v in page.get("packed", {}).items()]:
            new = value.replace("_%d." % i, "_%d." % (i + count), 1)
            shutil.copyfile(folder / value, folder / new)
            if key == "file":
                twin["file"] = new
            else:
                twin.setdefault("packed", {})
                twin["packed"] = dict(twin["packed"], **{key.split(".", 1)[1]: new})
        doc["pages"].append(twin)
    twins = []
    for region in doc["regions"]:
        name = rename(region["name"])
        if name:
            twins.append(dict(region, name=name, page=region.get("page", 0) + count))
    doc["regions"] = sorted(doc["regions"] + twins, key=lambda r: r["name"])
    path.write_text(dump_atlas(doc))


def double_table(path, key_offset, text_columns):
    rows = [line for line in path.read_text().split("\n") if line]
    twins = []
    for line in rows:
        cells = line.split(",")
        cells[0] = str(int(cells[0]) + key_offset)
        for column, rename in text_columns.items():
            cells[column] = rename(cells[column]) or cells[column]
        twins.append(",".join(cells))
    path.write_text("\n".join(rows + twins) + "\n")


def main(src, dst):
    src, dst = Path(src), Path(dst)
    if dst.exists():
        shutil.rmtree(dst)
    shutil.copytree(src, dst)
    atlases = dst / "atlases"
    for stem in ("Character", "Character.sd"):
        double_atlas(atlases, stem, twin_name)
    for stem in ("CharacterIcons", "CharacterIcons.sd"):
        double_atlas(atlases, stem, twin_icon)
    skeleton = dst / "skeleton" / "character.json"
    rig = json.loads(skeleton.read_text())
    for slot, attachments in rig["skins"]["default"].items():
        for name, attachment in list(attachments.items()):
            twin = twin_name(name)
            if twin:
                attachments[twin] = attachment
    skeleton.write_text(json.dumps(rig, separators=(",", ":")))
    tables = dst / "tables"
    parts = (tables / "PartsData.csv").read_text().split("\n")
    width = len(next(line for line in parts if line).split(","))
    # The part's resource name and icon are its last two cells.
    double_table(tables / "PartsData.csv", ID_OFFSET, {width - 2: twin_name, width - 1: twin_icon})
    double_table(tables / "ColorVariationData.csv", 100000000,
                 {1: lambda id: str(int(id) + ID_OFFSET), 2: twin_name})


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit("usage: double_wardrobe.py SRC DST")
    main(sys.argv[1], sys.argv[2])
