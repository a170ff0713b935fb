#!/usr/bin/env python3
"""Regenerates every art asset of the game from code.

    /usr/bin/python3 tools/art/build.py [--out DIR] [--only FAMILY ...]

Families: characters, objects, blocks, hazards, enemies, kings, tiles,
backgrounds, ui. The output is the
same bytes on every run: no randomness without a fixed seed, no clocks, no
metadata in the PNGs.
"""

from __future__ import annotations

import argparse
import os
import sys
import time
from concurrent.futures import ProcessPoolExecutor

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from drawkit.atlas import Atlas, write_json  # noqa: E402

REPO = os.path.dirname(os.path.dirname(HERE))


def _hero_frame(args):
    from families.characters import ANIMATIONS, HEROES

    h, a, i = args
    return HEROES[h].draw(ANIMATIONS[a].poses[i])


# Drawn at 64 px per unit and shown on the 540 x 960 reference screen at 60 px per unit times
# the hero's scale: 0.3 in a level (0.4 grown), 0.55 on the title screen. Half size keeps
# nearly every pixel of the largest of them.
HERO_SCALE = 0.5


def build_characters(out: str, pool: ProcessPoolExecutor) -> list[str]:
    """One sheet per hero: a level loads only the hero the player wears."""
    from families.characters import ANIMATIONS, HEROES, PIVOT

    jobs = [(h, a, i) for h in range(len(HEROES)) for a in range(len(ANIMATIONS)) for i in range(len(ANIMATIONS[a].poses))]
    frames = list(pool.map(_hero_frame, jobs, chunksize=4))
    atlases = {hero.name: Atlas(ppu=64, scale=HERO_SCALE) for hero in HEROES}
    anims: dict = {}
    for (h, a, i), image in zip(jobs, frames):
        hero, anim = HEROES[h], ANIMATIONS[a]
        atlases[hero.name].add(f"{hero.name}_{anim.name}_{i}", image, *PIVOT, row_break=(i == 0))
        anims.setdefault(hero.name, {})[anim.name] = {"frames": len(anim.poses), "fps": anim.fps, "loop": anim.loop}
    written = []
    for name, atlas in atlases.items():
        png = os.path.join(out, "sprites", f"{name}.png")
        atlas.save(png)
        written += [png, os.path.splitext(png)[0] + ".json"]
    side = os.path.join(out, "sprites", "characters_anims.json")
    write_json(side, anims)
    return written + [side]


def _groups(module: str) -> list:
    """A family's GROUPS; "pkg.mod:key" takes pkg.mod.groups(key) instead."""
    import importlib

    name, _, key = module.partition(":")
    family = importlib.import_module(name)
    return family.groups(key) if key else family.GROUPS


def _anim_group(args):
    module, index = args
    return _groups(module)[index]()


def build_anim_sheet(out: str, pool: ProcessPoolExecutor, sheet: str, module: str, ppu: int, folder: str = "sprites") -> list[str]:
    """One atlas of animated things from a family whose GROUPS each return a
    list of ObjectAnim; also writes the family's animator controllers, if it
    has any, to assets/anim/<name>.json."""
    import importlib

    family = importlib.import_module(module.partition(":")[0])
    groups = list(pool.map(_anim_group, [(module, i) for i in range(len(_groups(module)))]))
    atlas = Atlas(ppu=ppu)
    anims: dict = {}
    for group in groups:
        for a in group:
            for i, image in enumerate(a.frames):
                atlas.add(f"{a.prefix}{i}", image, *a.pivot, row_break=(i == 0), **(a.extra or {}))
            anims.setdefault(a.name, {})[a.anim] = {"frames": len(a.frames), "fps": a.fps, "loop": a.loop, "prefix": a.prefix}
    png = os.path.join(out, folder, f"{sheet}.png")
    atlas.save(png)
    side = os.path.join(out, folder, f"{sheet}_anims.json")
    write_json(side, anims)
    written = [png, os.path.splitext(png)[0] + ".json", side]
    for name, doc in getattr(family, "controllers", lambda anims, atlas: {})(anims, sheet).items():
        path = os.path.join(out, "anim", f"{name}.json")
        write_json(path, doc, inline_depth=2)
        written.append(path)
    return written


def build_objects(out: str, pool: ProcessPoolExecutor) -> list[str]:
    return build_anim_sheet(out, pool, "objects", "families.level_objects", 64)


def build_blocks(out: str, pool: ProcessPoolExecutor) -> list[str]:
    return build_anim_sheet(out, pool, "blocks", "families.blocks", 64)


def build_hazards(out: str, pool: ProcessPoolExecutor) -> list[str]:
    return build_anim_sheet(out, pool, "hazards", "families.hazards", 64)


ENEMY_SHEETS = {"forest": "families.enemies_forest", **{w: f"families.enemies_worlds:{w}" for w in ("cemetery", "desert", "winter", "common")}}


def build_enemies(out: str, pool: ProcessPoolExecutor) -> list[str]:
    """One sheet per world (and one of water and sky enemies for every
    world), so a level loads only the enemies it can meet."""
    return [p for world, module in ENEMY_SHEETS.items() for p in build_anim_sheet(out, pool, f"enemies_{world}", module, 96)]


def build_kings(out: str, pool: ProcessPoolExecutor) -> list[str]:
    """A sheet per king (a boss level loads only its own) and their health bars."""
    written = [p for key in ("skeleton", "troll", "yeti", "wizard") for p in build_anim_sheet(out, pool, f"king_{key}", f"families.kings:{key}", 64)]
    return written + build_anim_sheet(out, pool, "king_bars", "families.king_bars", 100, folder="ui")


def build_ui(out: str, pool: ProcessPoolExecutor) -> list[str]:
    from families import ui

    # Drawn for the 1080 x 1920 canvas, which the 540 x 960 reference screen shows at half.
    atlas = Atlas(ppu=100, scale=0.5)
    previous = ""
    for name, image, extra in ui.sprites():
        family = next(f for f in ("button_wide", "button_round", "button_level", "button", "panel", "banner", "icon") if name.startswith(f))
        atlas.add(name, image, 0.5, 0.5, row_break=(family != previous), **extra)
        previous = family
    png = os.path.join(out, "ui", "ui.png")
    atlas.save(png)
    return [png, os.path.splitext(png)[0] + ".json"]


def _layer(args):
    from families import backgrounds

    world, index = args
    name, draw, _ = backgrounds.WORLDS[world][index]
    return draw(backgrounds.STYLES[world])


def build_backgrounds(out: str, pool: ProcessPoolExecutor) -> list[str]:
    from drawkit.atlas import save_png
    from families import backgrounds

    written = []
    for world, layers in backgrounds.WORLDS.items():
        images = list(pool.map(_layer, [(world, i) for i in range(len(layers))]))
        doc = {"layers": []}
        for (name, _, parallax), image in zip(layers, images):
            png = os.path.join(out, "backgrounds", f"{name}.png")
            save_png(image, png)
            doc["layers"].append({"image": f"{name}.png", "parallax": parallax})
            written.append(png)
        js = os.path.join(out, "backgrounds", f"{world}.json")
        write_json(js, doc)
        written.append(js)
    return written


def build_tiles(out: str, pool: ProcessPoolExecutor) -> list[str]:
    from drawkit.atlas import save_png
    from families import tilesets

    written = []
    for world in tilesets.WORLDS:
        sheet, doc = tilesets.build(world)
        png = os.path.join(out, "levels", "tilesets", f"{world.name}.png")
        save_png(sheet, png, colours=None)
        tsj = os.path.join(out, "levels", "tilesets", f"{world.name}.tsj")
        write_json(tsj, doc, inline_depth=2)
        written += [png, tsj]
    return written


FAMILIES = {
    "characters": build_characters,
    "objects": build_objects,
    "blocks": build_blocks,
    "hazards": build_hazards,
    "enemies": build_enemies,
    "kings": build_kings,
    "backgrounds": build_backgrounds,
    "tiles": build_tiles,
    "ui": build_ui,
}


def main(argv=None) -> int:
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--out", default=os.path.join(REPO, "assets"), help="assets folder to write into")
    ap.add_argument("--only", nargs="*", choices=sorted(FAMILIES), help="build only these families")
    ap.add_argument("--jobs", type=int, default=min(8, os.cpu_count() or 1))
    args = ap.parse_args(argv)
    names = args.only or list(FAMILIES)
    with ProcessPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        for name in names:
            t = time.time()
            written = FAMILIES[name](args.out, pool)
            sizes = ", ".join(f"{os.path.relpath(p, args.out)} {os.path.getsize(p) // 1024} KB" for p in written)
            print(f"art: {name:<12} {time.time() - t:5.1f} s  {sizes}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
