"""World tilesets: terrain pieces and decorations on one 64 px grid, with
the Tiled tileset that names each tile and says whether it collides.

Tiled reads the .tsj directly; the game reads the same file to learn which
tiles are "solid" (terrain merged into colliders) and which are decoration.
"""

from __future__ import annotations

import math
from dataclasses import dataclass
from typing import Callable

from PIL import Image

from . import decorations, terrain

TILE = 64
COLUMNS = 8


@dataclass(frozen=True)
class World:
    name: str
    tiles: Callable[[], list]  # -> [(name, image, solid)]


def _forest():
    ground = terrain.terrain_tiles(terrain.FOREST_GROUND, alt_seed=9)
    decor = [(n, im, False) for n, im in decorations.forest_decorations(decorations.FOREST_DECOR)]
    return ground + decor


WORLDS = [World("forest", _forest)]


def build(world: World):
    tiles = world.tiles()
    names = [t[0] for t in tiles]
    if len(set(names)) != len(names):
        raise ValueError(f"tileset '{world.name}' repeats a tile name")
    rows = math.ceil(len(tiles) / COLUMNS)
    sheet = Image.new("RGBA", (COLUMNS * TILE, rows * TILE), (0, 0, 0, 0))
    entries = []
    for i, (name, image, solid) in enumerate(tiles):
        if image.size != (TILE, TILE):
            raise ValueError(f"tile '{name}' is {image.size}, not {TILE}x{TILE}")
        sheet.alpha_composite(image, ((i % COLUMNS) * TILE, (i // COLUMNS) * TILE))
        entries.append({
            "id": i,
            "properties": [
                {"name": "name", "type": "string", "value": name},
                {"name": "solid", "type": "bool", "value": bool(solid)},
            ],
        })
    doc = {
        "columns": COLUMNS,
        "image": f"{world.name}.png",
        "imageheight": rows * TILE,
        "imagewidth": COLUMNS * TILE,
        "margin": 0,
        "name": world.name,
        "spacing": 0,
        "tilecount": rows * COLUMNS,
        "tiledversion": "1.8.2",
        "tileheight": TILE,
        "tiles": entries,
        "tilewidth": TILE,
        "type": "tileset",
        "version": "1.8",
    }
    return sheet, doc
