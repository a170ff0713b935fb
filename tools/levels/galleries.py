#!/usr/bin/env python3
"""The gallery maps the object tests play on: small forest courses that hold each object
of a family next to the hero, placed where a small hero's jump reaches them.

    tools/levels/galleries.py [--out tests/maps]

They are not levels of the game. Boxes and bricks float with their middle 2.5 tiles over
the ground, so a small hero standing under one strikes it with a tap of the jump.
"""

from __future__ import annotations

import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from course import Course  # noqa: E402
from forest_levels import FOREST  # noqa: E402

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
BOX_HEIGHT = 2.5


def gallery(name: str, hero: int, wide: bool) -> Course:
    """A gallery with the hero at `hero`, which becomes world x 0.5. A wide one shows 26
    tiles of height, so a whole row of objects fits on one screenshot; the others keep the
    levels' camera (16 tiles high)."""
    height, base = (26, 7) if wide else (18, 5)
    c = Course(name, height=height, base=base, tileset="../../assets/levels/tilesets/forest.tsj")
    c.properties = dict(FOREST)
    c.properties["originX"] = ("int", hero)
    if wide:
        c.properties["originY"] = ("int", 13)
        c.properties["cameraSize"] = ("float", 13.0)
    c.wall(3, height - 6)
    return c


def close(c: Course, run: int, view: float):
    c.flat(run)
    c.wall(3, c.height - 6)
    c.camera_end(c.x - 3 - view)


def blocks() -> Course:
    """Every box and the brick: coin boxes holding 3, 1 and no coins left of the hero, both
    item boxes and two bricks side by side right of it."""
    c = gallery("blocks.tmj", hero=10, wide=True)
    c.flat(22)
    c.hero(10)
    c.place("CoinBox", 4, BOX_HEIGHT, "CoinBox3")
    c.place("CoinBox", 6, BOX_HEIGHT, "CoinBox1", totalCoins=1)
    c.place("CoinBox", 8, BOX_HEIGHT, "CoinBox0", totalCoins=0)
    c.place("BuyuKutu", 12, BOX_HEIGHT, "GrowBox", item="grow_item")
    c.place("KurtarBox", 14, BOX_HEIGHT, "HiddenBox", item="saviour_item")
    c.place("Brick", 16, BOX_HEIGHT, "Brick")
    c.place("Brick", 17, BOX_HEIGHT, "Brick2")
    close(c, 4, 7.3)
    return c


def pickups() -> Course:
    """Three coins in a row left of the hero; a grow box hard against a high wall, a hidden
    box and a grow box on open ground right of it."""
    c = gallery("pickups.tmj", hero=10, wide=True)
    c.flat(14)
    c.hero(9)
    for i, column in enumerate((4, 5, 6)):
        c.place("CoinTopla", column, 0.5, f"Coin{i + 1}")
    c.place("BuyuKutu", 11, BOX_HEIGHT, "GrowBox", item="grow_item")
    c.place("KurtarBox", 13, BOX_HEIGHT, "HiddenBox", item="saviour_item")
    c.place("BuyuKutu", 16, BOX_HEIGHT, "WallBox", item="grow_item")
    c.wall(2, c.base + 7)
    close(c, 12, 7.3)
    return c


def stones() -> Course:
    """Room to throw at the levels' zoom: open ground, a ball to kick, a wall four tiles
    high."""
    c = gallery("stones.tmj", hero=6, wide=False)
    c.flat(14)
    c.hero(6)
    c.place("VurScript", 8, 0.4, "Ball")
    c.wall(2, c.base + 4)
    close(c, 20, 4.5)
    return c


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(REPO, "tests", "maps"))
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    for course in (blocks(), pickups(), stones()):
        print(course.write(args.out))
    return 0


if __name__ == "__main__":
    sys.exit(main())
