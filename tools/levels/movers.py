#!/usr/bin/env python3
"""Places springs and moving platforms, with their stop markers, in finished level maps.

    tools/levels/movers.py --forest [--out assets/levels]   # forest levels 1 to 3

Positions are in world units: x 0 is the map's column `originX` (6 in the forest) and
y 0 is `originY` (8) tiles over the map's bottom, so the forest ground at base height is
y -3. A spring throws the small hero about 8 units up and 6.4 forward, so a spring stands
where that flight comes down on ground, never over a gap. A moving platform shuttles
between its two `Marker` stops: across (`yatay`, stops `Ydurak1`/`Ydurak2`) or up and down
(stops `Ddurak1`/`Ddurak2`). The map file is the truth for everything else: only objects
are added, with fresh ids.
"""

from __future__ import annotations

import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from course import read_map, write_map  # noqa: E402

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
TILE = 64
HEIGHT, ORIGIN_X, ORIGIN_Y = 18, 6, 8

# ("spring", x, y), ("across", x, y, left stop x, right stop x),
# ("vertical", x, y, top stop y, bottom stop y)
FOREST = {
    1: [("spring", 37.0, -3.0), ("vertical", 83.5, -3.3, -3.3, -6.0)],
    2: [("spring", 76.5, -1.0), ("across", 123.0, -3.3, 122.3, 123.7)],
    3: [("spring", 114.0, -3.0), ("across", 125.0, -0.3, 124.3, 125.7),
        ("across", 139.0, -3.3, 138.3, 139.7), ("vertical", 183.0, -3.3, -3.3, -5.5)],
}


def to_map(x: float, y: float) -> tuple[float, float]:
    return (x + ORIGIN_X) * TILE, (HEIGHT - ORIGIN_Y - y) * TILE


class Objects:
    def __init__(self, doc: dict):
        self.doc = doc
        self.layer = next(l for l in doc["layers"] if l["type"] == "objectgroup")

    def add(self, type_: str, x: float, y: float, props: list[dict] | None = None) -> int:
        oid = self.doc["nextobjectid"]
        self.doc["nextobjectid"] += 1
        px, py = to_map(x, y)
        o = {"id": oid, "name": "", "type": type_, "x": px, "y": py, "width": 0, "height": 0,
             "rotation": 0, "visible": True, "point": True}
        if props:
            o["properties"] = props
        self.layer["objects"].append(o)
        return oid

    def place(self, item: tuple) -> None:
        kind = item[0]
        if kind == "spring":
            self.add("YayScript", item[1], item[2])
            return
        _, x, y, a, b = item
        across = kind == "across"
        if across:
            first, second = self.add("Marker", a, y), self.add("Marker", b, y)
        else:
            first, second = self.add("Marker", x, a), self.add("Marker", x, b)
        prefix = "Y" if across else "D"
        self.add("MovingPlatform", x, y, [
            {"name": "yatay", "type": "bool", "value": across},
            {"name": f"{prefix}durak1", "type": "object", "value": first},
            {"name": f"{prefix}durak2", "type": "object", "value": second}])


def main() -> int:
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--forest", action="store_true", help="place the forest levels' movers")
    ap.add_argument("--out", default=os.path.join(REPO, "assets", "levels"))
    args = ap.parse_args()
    if not args.forest:
        ap.error("give --forest")
    for n, items in FOREST.items():
        path = os.path.join(args.out, f"level_{n:02d}.tmj")
        doc = read_map(path)
        objects = Objects(doc)
        for item in items:
            objects.place(item)
        write_map(path, doc)
        print(f"{path}: {len(items)} springs and moving platforms")
    return 0


if __name__ == "__main__":
    sys.exit(main())
