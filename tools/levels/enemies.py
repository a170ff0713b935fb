#!/usr/bin/env python3
"""Places walkers and snails in a finished level map, each with its two ground probes.

    tools/levels/enemies.py MAP TYPE COLUMN [--name NAME] [--speed S] [--facing left|right]
    tools/levels/enemies.py --forest          # the enemies of forest levels 1 to 3

A walker (`Dusman`, `Kirpi`, `ElfKilic`, `ZombieKiz`, `ZombieAdam`) or a snail
(`Salyangoz`) stands with its feet on the top of the terrain at the middle of COLUMN (a
map column, 0 at the map's left edge). Its probes are two `Marker` points named after it,
half a unit either side at its feet, the front one on the side it faces. The map file is
the truth for everything else: only objects are added, with fresh ids.
"""

from __future__ import annotations

import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from course import read_map, write_map  # noqa: E402

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
TILE = 64
PROBE_AHEAD = 0.5   # units from the enemy's middle, just outside the widest body
PROBE_UP = 0.07     # units over the feet, clear of the ground's surface


def ground_row(doc: dict, column: int) -> int:
    """The row of the topmost terrain tile in `column` (the ground under an enemy)."""
    layer = next(l for l in doc["layers"] if l["name"] == "terrain")
    w, h = layer["width"], layer["height"]
    for row in range(h):
        if layer["data"][row * w + column]:
            return row
    raise SystemExit(f"column {column} has no ground")


def place(doc: dict, type_: str, column: int, name: str, speed: float | None = None,
          facing: str = "left") -> None:
    layer = next(l for l in doc["layers"] if l["type"] == "objectgroup")
    if any(o.get("name") == name for o in layer["objects"]):
        raise SystemExit(f"{name}: the map already has an object of that name")
    x = column * TILE + TILE / 2
    y = ground_row(doc, column) * TILE
    ahead = -1 if facing == "left" else 1
    ids = []
    for label, dx in (("front", ahead), ("back", -ahead)):
        oid = doc["nextobjectid"]
        doc["nextobjectid"] += 1
        ids.append(oid)
        layer["objects"].append({
            "id": oid, "name": f"{name}_{label}", "type": "Marker",
            "x": x + dx * PROBE_AHEAD * TILE, "y": y - PROBE_UP * TILE,
            "width": 0, "height": 0, "rotation": 0, "visible": True, "point": True})
    props = [{"name": "groundDetection", "type": "object", "value": ids[0]},
             {"name": "groundDetection2", "type": "object", "value": ids[1]}]
    if speed is not None:
        props.append({"name": "speed", "type": "float", "value": speed})
    oid = doc["nextobjectid"]
    doc["nextobjectid"] += 1
    # Facing right is the half turn about y a walker takes when it turns: Tiled cannot show
    # it, so a right-facing enemy is only ever placed by its probes being on the right.
    layer["objects"].append({
        "id": oid, "name": name, "type": type_, "x": x, "y": y, "width": 0, "height": 0,
        "rotation": 0, "visible": True, "point": True, "properties": props})


# Forest levels 1 to 3: (type, column, name, speed). The first enemy of each level stands
# after the first checkpoint (column 11) on open ground, away from the gaps' edges.
FOREST = {
    1: [("Dusman", 21, "Spider1", 1.5),
        ("ElfKilic", 70, "Elf1", 2.0)],
    2: [("Dusman", 22, "Spider1", 1.5),
        ("Salyangoz", 54, "Snail1", 1.0)],
    # Level 3 ends with a snail ahead of a row of three spiders on the last stretch: stomped
    # and kicked, its shell sweeps them all.
    3: [("Dusman", 21, "Spider1", 1.5),
        ("Salyangoz", 208, "Snail1", 1.0),
        ("Dusman", 211, "RowSpider1", 0.5),
        ("Dusman", 212, "RowSpider2", 0.5),
        ("Dusman", 213, "RowSpider3", 0.5)],
}


def main() -> int:
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("map", nargs="?")
    ap.add_argument("type", nargs="?")
    ap.add_argument("column", nargs="?", type=int)
    ap.add_argument("--name")
    ap.add_argument("--speed", type=float)
    ap.add_argument("--facing", choices=("left", "right"), default="left")
    ap.add_argument("--forest", action="store_true", help="place the forest levels' enemies")
    args = ap.parse_args()
    jobs = []
    if args.forest:
        for n, placements in FOREST.items():
            path = os.path.join(REPO, "assets", "levels", f"level_{n:02d}.tmj")
            jobs.append((path, placements))
    elif args.map and args.type and args.column is not None:
        jobs.append((args.map, [(args.type, args.column, args.name or args.type, args.speed)]))
    else:
        ap.error("give MAP TYPE COLUMN, or --forest")
    for path, placements in jobs:
        doc = read_map(path)
        for type_, column, name, speed in placements:
            place(doc, type_, column, name, speed, args.facing)
        write_map(path, doc)
        print(f"{path}: {len(placements)} enemies")
    return 0


if __name__ == "__main__":
    sys.exit(main())
