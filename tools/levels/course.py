"""Drafting levels as a course of ground heights, gaps and platforms, written out as a
Tiled map that the designer then refines in the editor.

A course is built left to right: every column has a ground height in tiles above the
bottom of the map (0 is a gap, which gets a pit "bosluk" at its bottom); platforms float
above it. Tiles are picked from the tileset by the names the art gives them ("grass_top",
"earth_left", ...), looking at the four neighbours, so the drafted map already reads as
finished ground.

    c = Course("level_01.tmj", height=18, base=5)
    c.flat(12); c.checkpoint(-6); c.gap(2); c.flat(8); c.up(1, 6); ...
    c.write("assets/levels")
"""

from __future__ import annotations

import json
import os
import random
from dataclasses import dataclass, field

TILE = 64
TILESET = "tilesets/forest.tsj"
PROJECT = "hopstone.tiled-project"


def read_map(path: str) -> dict:
    with open(path) as f:
        return json.load(f)


def write_map(path: str, doc: dict) -> None:
    """Writes a map the way every tool here does, so tools that edit the same map in turn
    leave diffs of only what they changed."""
    with open(path, "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")


def level_settings(folder: str) -> dict[str, str]:
    """The map properties a level may set, name -> Tiled type, from the class "Level" that
    the game writes into the Tiled project from its one table of level settings."""
    path = os.path.join(folder, PROJECT)
    if not os.path.exists(path):
        here = os.path.dirname(os.path.abspath(__file__))
        path = os.path.join(here, "..", "..", "assets", "levels", PROJECT)
    with open(path) as f:
        project = json.load(f)
    for t in project.get("propertyTypes", []):
        if t.get("name") == "Level":
            return {m["name"]: m["type"] for m in t["members"]}
    raise ValueError(f"{path}: no class 'Level' of level settings")


def check_settings(name: str, properties: dict[str, tuple[str, object]], folder: str) -> None:
    """Refuses a map property the game would refuse: unknown, or of another type."""
    settings = level_settings(folder)
    for key, (kind, _) in properties.items():
        if key not in settings:
            raise ValueError(f"{name}: map property '{key}' is not a level setting "
                             f"({', '.join(settings)})")
        if kind != settings[key] and not (settings[key] == "float" and kind == "int"):
            raise ValueError(f"{name}: map property '{key}' is {kind}, the setting is "
                             f"{settings[key]}")


def tileset_ids(tsj_path: str) -> dict[str, int]:
    """Tile name -> global id (first gid 1) from the tileset's "name" properties."""
    with open(tsj_path) as f:
        doc = json.load(f)
    ids = {}
    for tile in doc.get("tiles", []):
        for p in tile.get("properties", []):
            if p["name"] == "name":
                ids[p["value"]] = tile["id"] + 1
    return ids


@dataclass
class Platform:
    column: int
    height: int  # tiles above the map bottom, the platform's top surface
    width: int
    kind: str = "platform"  # or "log"


@dataclass
class Course:
    name: str
    height: int = 16
    base: int = 3
    heights: list[int] = field(default_factory=list)
    platforms: list[Platform] = field(default_factory=list)
    objects: list[dict] = field(default_factory=list)
    decorations: dict[tuple[int, int], str] = field(default_factory=dict)
    properties: dict[str, tuple[str, object]] = field(default_factory=dict)
    level: int = 0  # current ground height
    tileset: str = TILESET  # relative to the map's folder

    def __post_init__(self):
        self.level = self.base

    # --- building the ground ----------------------------------------------------------
    @property
    def x(self) -> int:
        """The next column to be laid."""
        return len(self.heights)

    def flat(self, n: int):
        self.heights += [self.level] * n

    def wall(self, n: int, h: int):
        self.heights += [h] * n

    def up(self, h: int, n: int):
        self.level += h
        self.flat(n)

    def down(self, h: int, n: int):
        self.level -= h
        self.flat(n)

    def gap(self, n: int):
        self.heights += [0] * n

    def platform(self, column: int, above: int, width: int, kind: str = "platform"):
        """A floating platform whose top is `above` tiles over the base ground."""
        self.platforms.append(Platform(column, self.base + above, width, kind))

    # --- objects ----------------------------------------------------------------------
    def _stand(self, column: int, surface: int | None = None) -> tuple[float, float]:
        h = self.heights[column] if surface is None else surface
        return (column + 0.5) * TILE, (self.height - h) * TILE

    def hero(self, column: int):
        x, y = self._stand(column)
        self._point("karakter", x, y)

    def checkpoint(self, column: int, surface: int | None = None):
        x, y = self._stand(column, surface)
        self._point("CheckPoint", x, y)

    def finish(self, column: int):
        x, y = self._stand(column)
        self._point("BitisNoktasi", x, y)

    def camera_end(self, column: float):
        self._point("bitis", column * TILE, (self.height / 2) * TILE)

    def _point(self, type_: str, x: float, y: float, name: str = "",
               properties: list[dict] | None = None):
        self.objects.append({"type": type_, "x": x, "y": y, "point": True, "width": 0, "height": 0,
                             "name": name, "properties": properties or []})

    def place(self, type_: str, column: float, above: float, name: str = "", **properties):
        """An object whose origin is `above` tiles over the ground of `column` (a box's
        middle, a coin's centre). Properties: bool, int, float or text values."""
        x, y = self._stand(int(column))
        x += (column - int(column)) * TILE
        props = []
        for key, value in sorted(properties.items()):
            kind = ("bool" if isinstance(value, bool) else "int" if isinstance(value, int)
                    else "float" if isinstance(value, float) else "string")
            props.append({"name": key, "type": kind, "value": value})
        self._point(type_, x, y - above * TILE, name, props)

    def decorate(self, column: int, name: str, surface: int | None = None):
        h = self.heights[column] if surface is None else surface
        self.decorations[(column, self.height - h - 1)] = name

    # --- output -----------------------------------------------------------------------
    def _solid(self) -> list[list[str]]:
        """Kind of solid per cell: '' empty, 'g' ground, 'p' platform, 'l' log."""
        w = len(self.heights)
        grid = [["" for _ in range(w)] for _ in range(self.height)]
        for c, h in enumerate(self.heights):
            for r in range(self.height - h, self.height):
                grid[r][c] = "g"
        for p in self.platforms:
            r = self.height - p.height
            for c in range(p.column, p.column + p.width):
                grid[r][c] = "p" if p.kind == "platform" else "l"
        return grid

    def _terrain(self, ids: dict[str, int], rng: random.Random) -> list[int]:
        grid = self._solid()
        w = len(self.heights)

        def ground(r, c):
            # Beyond the sides and the bottom the ground goes on.
            if c < 0 or c >= w or r >= self.height:
                return r >= self.height or (0 <= r and grid[r][max(0, min(w - 1, c))] == "g")
            if r < 0:
                return False
            return grid[r][c] == "g"

        data = []
        for r in range(self.height):
            for c in range(w):
                kind = grid[r][c]
                if not kind:
                    data.append(0)
                    continue
                if kind in "pl":
                    left = c > 0 and grid[r][c - 1] == kind
                    right = c + 1 < w and grid[r][c + 1] == kind
                    stem = "platform" if kind == "p" else "log"
                    part = "middle" if left and right else "left" if right else "right" if left else "single"
                    data.append(ids[f"{stem}_{part}"])
                    continue
                top = not ground(r - 1, c)
                bottom = not ground(r + 1, c)
                left = not ground(r, c - 1)
                right = not ground(r, c + 1)
                data.append(ids[self._ground_piece(top, bottom, left, right, rng)])
        return data

    @staticmethod
    def _ground_piece(top, bottom, left, right, rng) -> str:
        if left and right:
            if top and bottom:
                return "block_single"
            return "column_top" if top else "column_bottom" if bottom else "column_middle"
        if top and bottom:
            return "ledge_left" if left else "ledge_right" if right else "ledge_middle"
        if top:
            if left:
                return "grass_top_left"
            if right:
                return "grass_top_right"
            return "grass_top_alt" if rng.random() < 0.2 else "grass_top"
        if bottom:
            return "earth_bottom_left" if left else "earth_bottom_right" if right else "earth_bottom"
        if left:
            return "earth_left"
        if right:
            return "earth_right"
        return "earth_fill_alt" if rng.random() < 0.15 else "earth_fill"

    def _pits(self) -> list[dict]:
        """One pit across the bottom row of every gap."""
        pits, c, w = [], 0, len(self.heights)
        while c < w:
            if self.heights[c] == 0:
                start = c
                while c < w and self.heights[c] == 0:
                    c += 1
                pits.append({"type": "bosluk", "x": start * TILE, "y": (self.height - 1) * TILE,
                             "width": (c - start) * TILE, "height": TILE, "point": False})
            else:
                c += 1
        return pits

    def map_json(self, ids: dict[str, int]) -> dict:
        rng = random.Random(self.name)
        w = len(self.heights)
        terrain = self._terrain(ids, rng)
        deco = [0] * (w * self.height)
        for (c, r), name in self.decorations.items():
            deco[r * w + c] = ids[name]
        objects = []
        next_id = 1
        for o in self.objects + self._pits():
            entry = {"id": next_id, "name": o.get("name", ""), "type": o["type"], "x": o["x"],
                     "y": o["y"], "width": o["width"], "height": o["height"], "rotation": 0,
                     "visible": True}
            if o["point"]:
                entry["point"] = True
            if o.get("properties"):
                entry["properties"] = o["properties"]
            objects.append(entry)
            next_id += 1
        props = [{"name": k, "type": t, "value": v} for k, (t, v) in sorted(self.properties.items())]
        return {
            "compressionlevel": -1,
            "height": self.height,
            "infinite": False,
            "layers": [
                {"data": deco, "height": self.height, "id": 1, "name": "decoration", "opacity": 1,
                 "type": "tilelayer", "visible": True, "width": w, "x": 0, "y": 0},
                {"data": terrain, "height": self.height, "id": 2, "name": "terrain", "opacity": 1,
                 "type": "tilelayer", "visible": True, "width": w, "x": 0, "y": 0},
                {"draworder": "topdown", "id": 3, "name": "objects", "objects": objects, "opacity": 1,
                 "type": "objectgroup", "visible": True, "x": 0, "y": 0},
            ],
            "nextlayerid": 4,
            "nextobjectid": next_id,
            "orientation": "orthogonal",
            "properties": props,
            "renderorder": "right-down",
            "tiledversion": "1.8.2",
            "tileheight": TILE,
            "tilesets": [{"firstgid": 1, "source": self.tileset}],
            "tilewidth": TILE,
            "type": "map",
            "version": "1.8",
            "width": w,
        }

    def write(self, folder: str):
        check_settings(self.name, self.properties, folder)
        ids = tileset_ids(os.path.join(folder, self.tileset))
        doc = self.map_json(ids)
        path = os.path.join(folder, self.name)
        write_map(path, doc)
        return path
