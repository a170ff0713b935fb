#!/usr/bin/env python3
"""The gallery maps the object tests play on: small forest courses that hold each object
of a family next to the hero, placed where a small hero's jump reaches them.

    tools/levels/galleries.py [--out tests/maps]

Also the four kings' arenas (tests/maps/arena_*.tmj), until they end levels of the game.
They are not levels of the game: the moving objects, hazards and cannons stand in a row
on flat ground, far enough apart that they do not meet. Boxes and bricks float with their middle 2.5 tiles over
the ground, so a small hero standing under one strikes it with a tap of the jump.
"""

from __future__ import annotations

import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import json  # noqa: E402

from course import TILE, Course, tileset_ids  # noqa: E402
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


# The rows of moving objects, hazards and cannons: flat ground between two walls at the
# levels' zoom, objects placed in world units (x from the hero's start, y with the ground's
# top at -3); markers are named, and object properties point at them by name.
LEVELS = os.path.join(REPO, "assets", "levels")
ORIGIN_X, ORIGIN_Y, HEIGHT = 6, 8, 18
GROUND = -3.0  # world y of the ground's top


def object_row(name: str, width: int, objects: list[dict],
            pillars: tuple[tuple[int, int, int], ...] = (), camera_size: float = 8.0,
               origin_x: int = ORIGIN_X) -> dict:
    """A map of flat ground `width` tiles wide with a wall at each end, the hero, the
    camera end and `objects` ({"type", "name", "x", "y", "properties": {name: value}},
    world units; a value ("object", "Name") points at the object named so). `pillars` are
    (world x, width, tiles above the ground) to stand objects on; `origin_x` is the tiles
    of ground left of the hero's start."""
    c = Course(name, height=HEIGHT, base=5, tileset="../../assets/levels/tilesets/forest.tsj")
    c.properties = {
        "background": ("string", "forest"),
        "cameraSize": ("float", camera_size),
        "originX": ("int", origin_x),
        "originY": ("int", ORIGIN_Y),
        "muzikNo": ("int", 5),
    }
    c.wall(1, 12)
    c.flat(width - 2)
    c.wall(1, 12)
    for x, w, h in pillars:
        for col in range(x + origin_x, x + origin_x + w):
            c.heights[col] = c.base + h
    c.hero(origin_x)
    c.camera_end(width - 5)
    doc = c.map_json(tileset_ids(os.path.join(LEVELS, "tilesets", "forest.tsj")))
    layer = next(l for l in doc["layers"] if l["type"] == "objectgroup")
    next_id = doc["nextobjectid"]
    ids = {}
    for o in objects:
        ids[o.get("key", o["name"])] = next_id
        next_id += 1
    for o in objects:
        px = (o["x"] + origin_x) * TILE
        py = (HEIGHT - ORIGIN_Y - o["y"]) * TILE
        props = []
        for key, value in sorted(o.get("properties", {}).items()):
            if isinstance(value, tuple) and value[0] == "object":
                props.append({"name": key, "type": "object", "value": ids[value[1]]})
            elif isinstance(value, bool):
                props.append({"name": key, "type": "bool", "value": value})
            elif isinstance(value, float):
                props.append({"name": key, "type": "float", "value": value})
            elif isinstance(value, int):
                props.append({"name": key, "type": "int", "value": value})
            else:
                props.append({"name": key, "type": "string", "value": value})
        entry = {"id": ids[o.get("key", o["name"])], "name": o["name"], "type": o["type"], "x": px, "y": py,
                 "width": 0, "height": 0, "rotation": 0, "visible": True, "point": True}
        if props:
            entry["properties"] = props
        layer["objects"].append(entry)
    doc["nextobjectid"] = next_id
    doc["file"] = name
    return doc


def marker(name: str, x: float, y: float) -> dict:
    return {"type": "Marker", "name": name, "x": x, "y": y}


def shuttle(type_: str, name: str, x: float, y: float, horizontal: bool, a: float, b: float,
            **extra) -> list[dict]:
    """A platform or saw at (x, y) with its two stops at a and b along its path."""
    if horizontal:
        stops = [marker(name + "_left", a, y), marker(name + "_right", b, y)]
        refs = {"yatay": True, "Ydurak1": ("object", name + "_left"),
                "Ydurak2": ("object", name + "_right")}
    else:
        stops = [marker(name + "_top", x, a), marker(name + "_bottom", x, b)]
        refs = {"yatay": False, "Ddurak1": ("object", name + "_top"),
                "Ddurak2": ("object", name + "_bottom")}
    refs.update(extra)
    # A platform the hero rides keeps the name "Platform"; its stops carry the name given.
    own = "" if type_ == "MovingPlatform" else name
    return stops + [{"type": type_, "name": own, "key": name, "x": x, "y": y,
                     "properties": refs}]


# The three rows below are laid out for one screenshot each: 15.75 units of the level show
# at their zoom, from 7.9 left of the hero's start to 7.9 right of it, with ten tiles of
# ground behind the hero. Objects the tests need out of the hero's range lie beyond.
ROW_ORIGIN = 10
ROW_ZOOM = 14.0


def moving() -> dict:
    objects = []
    objects += shuttle("MovingPlatform", "PlatformAcross", -3.5, -1.0, True, -6.5, -0.5)
    objects += shuttle("Testere", "SawAcross", -3.5, 3.0, True, -6.5, -0.5, speed=3.0)
    objects += shuttle("MovingPlatform", "PlatformUpDown", 3, 0.0, False, 2.0, -2.0)
    objects.append({"type": "YayScript", "name": "Spring", "x": 5.5, "y": GROUND})
    objects += shuttle("Testere", "SawUpDown", 7.5, 0.0, False, 2.5, -1.5, speed=2.0)
    return object_row("objects_moving.tmj", 30, objects, camera_size=ROW_ZOOM,
                      origin_x=ROW_ORIGIN)


def hazards() -> dict:
    objects = [
        {"type": "DikenliTas", "name": "SpikedStone", "x": -6, "y": GROUND + 0.7},
        {"type": "SekenGurz", "name": "BouncingMace", "x": -4.5, "y": 2.0},
        {"type": "ElektrikTas", "name": "ElectricNear", "x": -3, "y": GROUND + 0.8},
        {"type": "Gurz", "name": "Mace", "x": -1.5, "y": 5.0},
        {"type": "DusenOdun", "name": "FallingLog", "x": 3, "y": -1.5},
        {"type": "SarkanBalta", "name": "Axe", "x": 6, "y": 4.0},
        {"type": "YilanliKutuk", "name": "SnakeLog", "x": 6, "y": GROUND},
        # Far beyond the hero's range from its start; the tests walk the hero up to it.
        {"type": "ElektrikTas", "name": "ElectricFar", "x": 44, "y": GROUND + 0.8,
         "properties": {"elekVarSure": 1.0, "elekYokSure": 3.0}},
    ]
    return object_row("objects_hazards.tmj", 62, objects, camera_size=ROW_ZOOM,
                      origin_x=ROW_ORIGIN)


def cannons() -> dict:
    objects = [
        # On a pillar, so that its bullets fly over the head of a hero who does not jump.
        {"type": "Cannon", "name": "CannonNear", "x": 5, "y": GROUND + 2,
         "properties": {"projectile": "bullet"}},
        # Out of range of the hero's start; the tests walk the hero up to it.
        {"type": "Cannon", "name": "CannonFar", "x": 32, "y": GROUND,
         "properties": {"projectile": "bullet", "speed": 4.0}},
    ]
    return object_row("objects_cannons.tmj", 48, objects, pillars=((4, 2, 2),),
                      camera_size=ROW_ZOOM, origin_x=ROW_ORIGIN)


def walker(type_: str, name: str, x: float, y: float = GROUND, **properties) -> list[dict]:
    """A walker or snail standing at (x, y) facing left, with its two ground probes: the front
    one just outside its left side, the rear one just outside its right side, at its feet."""
    front = marker(name + "_front", x - 0.5, y + 0.07)
    back = marker(name + "_back", x + 0.5, y + 0.07)
    refs = {"groundDetection": ("object", name + "_front"),
            "groundDetection2": ("object", name + "_back")}
    refs.update(properties)
    return [front, back, {"type": type_, "name": name, "x": x, "y": y, "properties": refs}]


def walkers() -> dict:
    """The five walkers, each patrolling a terrace two units wide that ends in a ledge on one
    side and a wall on the other: the spider on the ground left of the hero, the other four
    on steps two tiles apart rising to the right; zoomed out to show them all."""
    objects = walker("Dusman", "Spider", -3.5)
    pillars = [(-2, 1, 2)]
    for i, (type_, name) in enumerate((("Kirpi", "Hedgehog"), ("ElfKilic", "Elf"),
                                       ("ZombieKiz", "ZombieGirl"), ("ZombieAdam", "ZombieMan"))):
        left, height = 1 + 2 * i, 2 * (i + 1)
        pillars.append((left, 2, height))
        objects += walker(type_, name, left + 1, GROUND + height)
    pillars.append((9, 2, 10))
    return object_row("enemies_walkers.tmj", 24, objects, pillars=tuple(pillars),
                      camera_size=15.0)


def snail() -> dict:
    """A snail to stomp and kick right into a row of three spiders, and a wall beyond them
    for the moving shell to bounce off."""
    objects = walker("Salyangoz", "Snail", 2.5)
    for i in range(3):
        objects += walker("Dusman", f"Spider{i + 1}", 4 + i, speed=0.0)
    return object_row("enemies_snail.tmj", 24, objects, pillars=((7, 1, 3),), camera_size=10.0)


def crowd() -> dict:
    """The benchmark's level: 200 level objects along 250 units of ground, eight cannons
    on pillars within range of the hero's start (their bullets fly over its head), the
    rest spread out beyond the hazards' reach of a hero standing at the start."""
    objects = []
    for i in range(8):  # cannons, 5 to 19 units right of the hero
        objects.append({"type": "Cannon", "name": f"Cannon{i}", "x": 5 + 2 * i, "y": GROUND + 2,
                        "properties": {"projectile": "bullet"}})
    x = 24.0

    def put(type_: str, count: int, y: float, gap: float, **props):
        nonlocal x
        for i in range(count):
            objects.append({"type": type_, "name": f"{type_}{i}", "x": x, "y": y,
                            "properties": dict(props)})
            x += gap

    put("CoinTopla", 40, GROUND + 0.5, 0.8)
    put("CoinBox", 30, GROUND + 2.5, 1.0)
    put("Brick", 20, GROUND + 2.5, 1.0)
    for i in range(10):
        objects += shuttle("MovingPlatform", f"Across{i}", x + 3, -1.0, True, x, x + 6)
        objects += shuttle("MovingPlatform", f"UpDown{i}", x + 8, 0.0, False, 2.0, -2.0)
        objects += shuttle("Testere", f"Saw{i}", x + 12, 1.5, True, x + 10, x + 14, speed=3.0)
        x += 16
    put("YayScript", 10, GROUND, 1.5)
    put("DikenliTas", 10, GROUND + 0.7, 2.0)
    put("ElektrikTas", 10, GROUND + 0.8, 2.0)
    put("DusenOdun", 10, -1.5, 2.5)
    put("SarkanBalta", 8, 2.5, 2.0)
    put("Gurz", 8, 1.5, 3.0)
    put("SekenGurz", 8, 0.0, 2.0)
    put("YilanliKutuk", 8, GROUND, 2.6)
    width = int(x) + ORIGIN_X + 6
    doc = object_row("objects_200.tmj", width, objects, pillars=((4, 18, 2),))
    return doc

# One arena per king: its class, board, bar, bar frame, thrown prefab and music number.
ARENAS = (
    ("skeleton", "SkeletonKing", "BossFightBoardSkeleton", "SkeletonKingHealthBar", "bone", 4),
    ("troll", "TrollKing", "BossFightEnd", "TrollKingHealtBar", "troll_axe", 1),
    ("yeti", "YetiKing", "YetiKingBoard", "YetiKingHealthBar", "ice_boulder", 3),
    ("wizard", "BuyucuKing", "BuyucuKingBoard", "BuyucuKingHealthBar", "fire_orb", 2),
)


def arena(world: str, king: str, board: str, bar: str, thrown: str, music: int) -> dict:
    """A king's arena: a short run-up from the hero to the board, the pacing stretch of ten
    tiles with the king in its middle, the bar over it, and the level's finish point behind
    the camera's end, which the board hides until the king's object is gone."""
    c = Course(f"arena_{world}.tmj", height=18, base=5,
               tileset="../../assets/levels/tilesets/forest.tsj")
    c.properties = dict(FOREST)
    c.properties["muzikNo"] = ("int", music)
    c.wall(2, 18)
    c.flat(36)
    c.wall(2, 18)
    ground = (c.height - c.base) * TILE
    marker_y = ground - TILE / 2
    # (name, type, x, y, properties; ("ref", name) points at the object named so)
    objects = [
        ("", "karakter", 6 * TILE, ground, {}),
        ("PaceLeft", "Marker", 21 * TILE, marker_y, {}),
        ("PaceRight", "Marker", 31 * TILE, marker_y, {}),
        ("PanEnd", "Marker", 26 * TILE, marker_y, {}),
        ("Boss", king, 26 * TILE, ground, {"ElfPoint": ("ref", "PaceLeft"),
                                          "ElfPoint2": ("ref", "PaceRight"),
                                          "projectile": thrown}),
        ("FinishPoint", "BitisNoktasi", 36 * TILE, ground, {}),
        ("", "bitis", 32 * TILE, ground, {}),
        ("HealthBarFrame", king + "BarFrame", 26 * TILE, 4.8 * TILE, {}),
        ("HealthBar", bar, 24.36 * TILE, 4.5 * TILE, {}),
    ]
    doc = c.map_json(tileset_ids(os.path.join(LEVELS, "tilesets", "forest.tsj")))
    ids = {name: i + 1 for i, (name, *_rest) in enumerate(objects) if name}
    ids["ArenaBoard"] = len(objects) + 1
    layer = next(l for l in doc["layers"] if l["type"] == "objectgroup")

    def props(values: dict) -> list[dict]:
        out = []
        for key, value in sorted(values.items()):
            if isinstance(value, tuple):
                out.append({"name": key, "type": "object", "value": ids[value[1]]})
            elif isinstance(value, float):
                out.append({"name": key, "type": "float", "value": value})
            else:
                out.append({"name": key, "type": "string", "value": value})
        return out

    layer["objects"] = []
    for i, (name, type_, x, y, values) in enumerate(objects):
        entry = {"id": i + 1, "name": name, "type": type_, "x": float(x), "y": float(y),
                 "width": 0, "height": 0, "rotation": 0, "visible": True, "point": True}
        if values:
            entry["properties"] = props(values)
        layer["objects"].append(entry)
    # The board's trigger: a column at the end of the run-up, four tiles high.
    layer["objects"].append({
        "id": ids["ArenaBoard"], "name": "ArenaBoard", "type": board, "x": 13.5 * TILE,
        "y": float(ground - 4 * TILE), "width": TILE, "height": 4 * TILE, "rotation": 0,
        "visible": True,
        "properties": props({"beklemeSuresi": 1.0, "bitisNoktasi": ("ref", "PanEnd"),
                             "bitisTabela": ("ref", "FinishPoint"), "boss": ("ref", "Boss")})})
    doc["nextobjectid"] = ids["ArenaBoard"] + 1
    doc["file"] = f"arena_{world}.tmj"
    return doc


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(REPO, "tests", "maps"))
    parser.add_argument("--bench-out", default=os.path.join(REPO, "bench", "maps"),
                        help="where the benchmark's level of 200 objects goes")
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    for course in (blocks(), pickups(), stones()):
        print(course.write(args.out))
    for doc in (moving(), hazards(), cannons(), walkers(), snail(), *(arena(*a) for a in ARENAS)):
        path = os.path.join(args.out, doc.pop("file"))
        with open(path, "w") as f:
            json.dump(doc, f, indent=1)
            f.write("\n")
        print(path)
    os.makedirs(args.bench_out, exist_ok=True)
    doc = crowd()
    path = os.path.join(args.bench_out, doc.pop("file"))
    with open(path, "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")
    print(path)
    return 0


if __name__ == "__main__":
    sys.exit(main())
