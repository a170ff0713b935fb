#!/usr/bin/env python3
"""The first drafts of the forest levels 1 to 3, written as Tiled maps.

    tools/levels/forest_levels.py [--out assets/levels] [--only 2]

Once a level has been opened and changed in Tiled, the map is the truth: do not run this
over it again (it would undo the editor's changes). It stays as the record of how the
levels were laid out and as a quick way to draft the next ones.

Reach of the small hero with the forest jump (jumpforce 9, JumpTime 0.3, gravity scale 4,
measured headless with tools/levels/playtest.py traces): a full hold rises 3.4 units and
flies 4.7 units; a tap rises 1.3 and flies 2.7. So steps of 1-2 tiles and gaps of 2-3
tiles are easy, 3-tile steps and 4-tile gaps need a full, well-timed jump.
"""

from __future__ import annotations

import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from course import Course  # noqa: E402

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

FOREST = {
    "muzikNo": ("int", 5),
    "background": ("string", "forest"),
    "cameraSize": ("float", 8.0),
    "cameraY": ("float", 0.0),
    "JumpTime": ("float", 0.3),
    "jumpforce": ("float", 9.0),
    # Column 6 of the map is world x 0 (where the camera starts); the map's bottom is the
    # bottom of the view (y -8) and the ground's top at the base height of 5 tiles is
    # y -3, clear of the on-screen buttons along the bottom of the screen.
    "originX": ("int", 6),
    "originY": ("int", 8),
    "kurtariciFiyat": ("int", 100),
    "buyutucuFiyat": ("int", 60),
    "TasFiyat": ("int", 40),
    "char2Fiyat": ("int", 500),
    "char3Fiyat": ("int", 1000),
}


def start(name: str) -> Course:
    c = Course(name, height=18, base=5)
    c.properties = dict(FOREST)
    c.wall(3, 12)       # the forest's edge behind the start
    c.flat(13)
    c.hero(6)
    c.decorate(4, "stump")
    c.decorate(8, "sign_arrow")
    c.checkpoint(11)    # before the first danger
    return c


def end(c: Course, run: int = 12):
    """The finish flag on open ground, then the last stretch the camera stops before."""
    c.flat(4)
    c.finish(c.x - 2)
    c.flat(run)
    c.decorate(c.x - 8, "bush_large_left")
    c.decorate(c.x - 7, "bush_large_right")
    c.wall(3, 12)
    # The camera stops where the view's right edge meets the closing trees.
    c.camera_end(c.x - 3 - 4.5)


def level_01() -> Course:
    """First steps: small gaps, single steps, one bigger gap near the end."""
    c = start("level_01.tmj")
    c.gap(2)
    c.flat(8)
    c.decorate(c.x - 5, "flowers_red")
    c.up(1, 6)
    c.up(1, 6)
    c.decorate(c.x - 3, "mushroom_red")
    c.down(2, 7)
    c.gap(2)
    c.flat(7)
    c.decorate(c.x - 4, "bush_small")
    c.gap(3)
    c.flat(10)
    c.platform(c.x - 8, 3, 4)  # an optional ledge: a first taste of platforms
    c.decorate(c.x - 2, "grass_tall")
    c.checkpoint(c.x - 3)      # midway
    c.up(2, 7)
    c.gap(2)
    c.flat(6)
    c.decorate(c.x - 3, "fern")
    c.down(2, 6)
    c.gap(3)
    c.flat(5)
    c.gap(2)
    c.flat(6)
    c.decorate(c.x - 2, "rock_small")
    c.up(1, 4)
    c.up(1, 4)
    c.up(1, 4)
    c.decorate(c.x - 2, "flowers_yellow")
    c.down(3, 8)
    c.gap(3)
    c.flat(6)
    c.decorate(c.x - 4, "flowers_white")
    c.up(1, 5)
    c.gap(2)
    c.flat(5)
    c.platform(c.x + 1, 4, 3)  # a ledge above the next gap, for the curious
    c.gap(3)
    c.flat(7)
    c.decorate(c.x - 3, "bush_small")
    c.down(1, 6)
    c.up(2, 6)
    c.down(2, 5)
    c.gap(2)
    c.flat(8)
    c.decorate(c.x - 5, "flowers_red")
    end(c)
    return c


def level_02() -> Course:
    """Over the brook: wider gaps, two-tile steps, a platform to cross a wide gap."""
    c = start("level_02.tmj")
    c.gap(3)
    c.flat(6)
    c.up(2, 5)
    c.decorate(c.x - 2, "rock_large")
    c.gap(3)
    c.flat(5)
    c.down(2, 6)
    c.decorate(c.x - 3, "bush_blossom")
    # A gap too wide for one jump, with a log in the middle.
    gap_at = c.x
    c.gap(8)
    c.platform(gap_at + 3, 1, 3, kind="log")
    c.flat(8)
    c.decorate(c.x - 6, "mushrooms_brown")
    c.checkpoint(c.x - 3)  # midway
    c.gap(3)
    c.flat(3)
    c.gap(3)
    c.flat(3)
    c.gap(3)
    c.flat(6)
    c.decorate(c.x - 3, "fern")
    c.up(2, 4)
    c.up(2, 5)
    c.decorate(c.x - 2, "grass_tuft")
    c.gap(3)
    c.flat(4)
    c.down(4, 7)
    c.decorate(c.x - 4, "flowers_mixed")
    c.gap(3)
    c.flat(4)
    c.up(1, 3)
    c.gap(3)
    c.flat(5)
    c.down(1, 5)
    c.gap(4)
    c.flat(6)
    c.decorate(c.x - 4, "rock_pebbles")
    # A second brook, the log higher this time.
    gap_at = c.x
    c.gap(8)
    c.platform(gap_at + 3, 2, 3, kind="log")
    c.flat(5)
    c.up(2, 4)
    c.gap(3)
    c.flat(3)
    c.down(2, 4)
    c.gap(3)
    c.flat(4)
    c.up(1, 4)
    c.up(1, 4)
    c.down(2, 6)
    c.decorate(c.x - 3, "grass_tuft")
    end(c)
    return c


def level_03() -> Course:
    """Treetops: three-tile steps, narrow pillars, a long pit crossed on platforms."""
    c = start("level_03.tmj")
    c.gap(3)
    c.flat(5)
    c.up(3, 5)
    c.decorate(c.x - 2, "rock_small")
    c.down(3, 5)
    c.gap(4)
    c.flat(5)
    # Pillars two tiles wide, climbing.
    for h in (1, 2, 3):
        c.gap(3)
        c.wall(2, c.base + h)
    c.gap(3)
    c.flat(7)
    c.decorate(c.x - 4, "bush_small")
    c.checkpoint(c.x - 3)  # midway
    # A long pit crossed on three platforms.
    pit = c.x
    c.gap(14)
    c.platform(pit + 2, 1, 2)
    c.platform(pit + 6, 2, 2)
    c.platform(pit + 10, 1, 2)
    c.flat(6)
    c.decorate(c.x - 3, "mushroom_red")
    c.up(2, 3)
    c.gap(4)
    c.flat(3)
    c.gap(4)
    c.flat(4)
    c.down(2, 5)
    c.gap(3)
    c.wall(2, c.base + 2)
    c.gap(3)
    c.flat(5)
    c.up(3, 5)
    c.decorate(c.x - 2, "grass_tall")
    c.gap(4)
    c.flat(4)
    c.down(3, 6)
    c.gap(4)
    c.flat(6)
    c.decorate(c.x - 3, "fern")
    # The last climb: pillars up, then a platform bridge down over a pit.
    for h in (2, 3, 4):
        c.gap(3)
        c.wall(2, c.base + h)
    pit = c.x
    c.gap(12)
    c.platform(pit + 3, 3, 2)
    c.platform(pit + 7, 2, 2)
    c.flat(7)  # room to land from the platforms and gather for the wide gap
    c.gap(4)
    c.flat(4)
    c.up(2, 4)
    c.gap(4)
    c.flat(4)
    c.down(2, 6)
    end(c)
    return c


LEVELS = {1: level_01, 2: level_02, 3: level_03}


def main() -> int:
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--out", default=os.path.join(REPO, "assets", "levels"))
    ap.add_argument("--only", type=int, action="append", help="level number (repeatable)")
    args = ap.parse_args()
    for n in args.only or sorted(LEVELS):
        c = LEVELS[n]()
        path = c.write(args.out)
        print(f"{path}: {len(c.heights)} columns")
    return 0


if __name__ == "__main__":
    sys.exit(main())
