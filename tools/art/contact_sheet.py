#!/usr/bin/env python3
"""Builds one picture of all the art, for reviewing it at a glance.

    /usr/bin/python3 tools/art/contact_sheet.py OUT.png [--assets DIR]

It reads the generated sheets through their JSON files, exactly as the game
does, so a sprite missing from an atlas or a wrong rectangle shows up here.
The top of the sheet is a mock play screen (9 x 16 units, the hero at its
small in-game scale) to judge how the pieces sit together.
"""

from __future__ import annotations

import argparse
import json
import os
import sys

from PIL import Image, ImageDraw, ImageFont

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(os.path.dirname(HERE))
UNIT = 64
BG = (236, 240, 246, 255)
FONT_PATHS = ["/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"]


def font(size: int):
    for p in FONT_PATHS:
        if os.path.exists(p):
            return ImageFont.truetype(p, size)
    return ImageFont.load_default()


class Sheet:
    """A sprite atlas read from its JSON."""

    def __init__(self, json_path: str):
        with open(json_path, encoding="utf-8") as f:
            self.doc = json.load(f)
        self.image = Image.open(os.path.join(os.path.dirname(json_path), self.doc["image"])).convert("RGBA")
        self.ppu = self.doc["ppu"]
        self.scale = self.doc.get("scale", 1)  # shipped at this share of the drawn size

    def sprite(self, name: str) -> Image.Image:
        e = self.doc["sprites"].get(name)
        if e is None:
            raise KeyError(f"sprite '{name}' is not in {self.doc['image']}")
        return self.image.crop((e["x"], e["y"], e["x"] + e["w"], e["y"] + e["h"]))

    def place(self, canvas: Image.Image, name: str, x: float, y: float, scale: float = 1.0, flip: bool = False) -> None:
        """Draw a sprite with its pivot at (x, y) in canvas pixels (y down);
        `scale` is relative to the size the sprite was drawn at."""
        e = self.doc["sprites"][name]
        im = self.sprite(name)
        scale /= self.scale
        if scale != 1.0:
            im = im.resize((max(1, round(im.width * scale)), max(1, round(im.height * scale))), Image.LANCZOS)
        if flip:
            im = im.transpose(Image.FLIP_LEFT_RIGHT)
        px = e["px"] if not flip else 1 - e["px"]
        canvas.alpha_composite(im, (round(x - px * im.width), round(y - (1 - e["py"]) * im.height)))


def tileset(assets: str, world: str):
    with open(os.path.join(assets, "levels", "tilesets", f"{world}.tsj"), encoding="utf-8") as f:
        doc = json.load(f)
    image = Image.open(os.path.join(assets, "levels", "tilesets", doc["image"])).convert("RGBA")
    tiles = {}
    for t in doc["tiles"]:
        props = {p["name"]: p["value"] for p in t["properties"]}
        i = t["id"]
        x, y = (i % doc["columns"]) * doc["tilewidth"], (i // doc["columns"]) * doc["tileheight"]
        tiles[props["name"]] = (image.crop((x, y, x + doc["tilewidth"], y + doc["tileheight"])), props["solid"])
    return tiles


def mock_level(assets: str) -> Image.Image:
    """A 9 x 16 unit play screen: parallax layers, terrain, objects, hero, HUD."""
    W, H = 9 * UNIT, 16 * UNIT
    scene = Image.new("RGBA", (W, H))
    with open(os.path.join(assets, "backgrounds", "forest.json"), encoding="utf-8") as f:
        layers = json.load(f)["layers"]
    for k, layer in enumerate(layers):
        im = Image.open(os.path.join(assets, "backgrounds", layer["image"])).convert("RGBA")
        shift = int(300 * layer["parallax"]) % im.width
        y = H - im.height + (0 if k == 0 else 40)
        for x in (-shift, im.width - shift):
            scene.alpha_composite(im, (x, y))
    t = tileset(assets, "forest")
    grid = [
        ".........",
        ".........",
        ".........",
        ".........",
        ".........",
        ".........",
        ".P=Q.....",
        ".........",
        "...ALMR..",
        "........S",
        "......KTT",
        "..bBf.lEE",
        "TTTTTTnEE",
        "EEEEEEEEE",
        "EEEEEEEEE",
        "EEEEEEEEE",
    ]
    key = {"T": "grass_top", "K": "grass_top_left", "E": "earth_fill", "l": "earth_left", "n": "earth_inner_grass_left",
           "P": "platform_left", "=": "platform_middle", "Q": "platform_right", "A": "log_left", "L": "log_middle",
           "M": "log_middle", "R": "log_right", "S": "bush_small", "b": "bush_large_left", "B": "bush_large_right",
           "f": "flowers_red"}
    for row, line in enumerate(grid):
        for col, ch in enumerate(line):
            if ch in key:
                scene.alpha_composite(t[key[ch]][0], (col * UNIT, row * UNIT))
    heroes = {h: Sheet(os.path.join(assets, "sprites", f"{h}.json")) for h in ("hero1", "hero2", "hero3")}
    objects = Sheet(os.path.join(assets, "sprites", "objects.json"))
    ground = 12 * UNIT + 4
    objects.place(scene, "checkpoint_active_2", 0.9 * UNIT, ground)
    heroes["hero1"].place(scene, "hero1_run_2", 2.3 * UNIT, ground, scale=0.3)
    heroes["hero2"].place(scene, "hero2_idle_0", 5.3 * UNIT, ground, scale=0.4)
    heroes["hero3"].place(scene, "hero3_fall_1", 7.4 * UNIT, 9.6 * UNIT, scale=0.3)
    for i in range(4):
        objects.place(scene, f"coin_{i}", (3.9 + i * 0.8) * UNIT, 7.5 * UNIT)
    objects.place(scene, "grow_0", 2.5 * UNIT, 5.5 * UNIT)
    objects.place(scene, "saviour_1", 7.5 * UNIT, 6.3 * UNIT)
    objects.place(scene, "stone_1", 3.3 * UNIT, 11.6 * UNIT)
    # blocks and an enemy at their play size (each sheet's ppu against the 64 px unit)
    blocks = Sheet(os.path.join(assets, "sprites", "blocks.json"))
    for i, name in enumerate(("brick_idle_0", "coin_box_idle_0", "brick_idle_0")):
        blocks.place(scene, name, (4.5 + i) * UNIT, 4.5 * UNIT)
    blocks.place(scene, "spring_idle_0", 0.6 * UNIT, ground, scale=UNIT / blocks.ppu)
    enemies = Sheet(os.path.join(assets, "sprites", "enemies_forest.json"))
    enemies.place(scene, "spider_walk_1", 4.2 * UNIT, ground, scale=UNIT / enemies.ppu)
    enemies.place(scene, "elf_archer_walk_0", 6.6 * UNIT, 8.5 * UNIT, scale=UNIT / enemies.ppu)
    # HUD, at the UI's scale (1080 px wide canvas shown 576 px wide)
    ui = Sheet(os.path.join(assets, "ui", "ui.json"))
    s = W / 1080
    ui.place(scene, "icon_pause", W - 70 * s - 20, 90 * s + 10, scale=s)
    hud = ui.sprite("panel_hud").resize((int(300 * s), int(96 * s)), Image.LANCZOS)
    scene.alpha_composite(hud, (int(20 * s) + 6, int(40 * s)))
    ui.place(scene, "icon_coin", 80 * s + 6, 88 * s, scale=s * 0.75)
    d = ImageDraw.Draw(scene)
    d.text((140 * s + 6, 60 * s), "x 27", font=font(int(44 * s)), fill=(255, 255, 255, 255), stroke_width=2, stroke_fill=(45, 38, 74, 255))
    for name, x in (("icon_left", 120), ("icon_right", 330)):
        ui.place(scene, "button_round", x * s, 1800 * s, scale=s)
        ui.place(scene, name, x * s, 1794 * s, scale=s * 0.7)
    ui.place(scene, "button_round_green", 960 * s, 1800 * s, scale=s)
    ui.place(scene, "icon_jump", 960 * s, 1794 * s, scale=s * 0.7)
    ui.place(scene, "button_round_red", 780 * s, 1800 * s, scale=s)
    ui.place(scene, "icon_fire", 780 * s, 1794 * s, scale=s * 0.7)
    return scene


def labelled_rows(rows, title: str, cell_bg=(214, 226, 240, 255)) -> Image.Image:
    """rows: [(label, [images])] -> one panel with a title and labels."""
    f = font(16)
    label_w = max(90, 10 + max(int(f.getlength(label)) for label, _ in rows))
    width = label_w + max(sum(im.width + 6 for im in ims) for _, ims in rows) + 10
    height = 36 + sum(max(im.height for im in ims) + 8 for _, ims in rows)
    out = Image.new("RGBA", (width, height), BG)
    d = ImageDraw.Draw(out)
    d.text((10, 8), title, font=font(20), fill=(40, 40, 60, 255))
    y = 36
    for label, ims in rows:
        h = max(im.height for im in ims)
        d.text((10, y + h // 2 - 8), label, font=f, fill=(60, 60, 80, 255))
        x = label_w
        for im in ims:
            out.paste(Image.new("RGBA", im.size, cell_bg), (x, y))
            out.alpha_composite(im, (x, y))
            x += im.width + 6
        y += h + 8
    return out


def sheet_panels(assets: str):
    with open(os.path.join(assets, "sprites", "characters_anims.json"), encoding="utf-8") as f:
        anims = json.load(f)
    panels = []
    for hero, table in anims.items():
        chars = Sheet(os.path.join(assets, "sprites", f"{hero}.json"))
        rows = [(anim, [chars.sprite(f"{hero}_{anim}_{i}") for i in range(info["frames"])]) for anim, info in table.items()]
        panels.append(labelled_rows(rows, hero))
    for folder in ("sprites", "ui"):
        for side in sorted(n for n in os.listdir(os.path.join(assets, folder)) if n.endswith("_anims.json") and n != "characters_anims.json"):
            name = side[: -len("_anims.json")]
            sheet = Sheet(os.path.join(assets, folder, f"{name}.json"))
            with open(os.path.join(assets, folder, side), encoding="utf-8") as f:
                oanims = json.load(f)
            rows = [(f"{obj} {anim}", [sheet.sprite(f"{info['prefix']}{i}") for i in range(info["frames"])]) for obj, table in oanims.items() for anim, info in table.items()]
            panels.append(labelled_rows(rows, name))
    t = tileset(assets, "forest")
    names = list(t)
    tile_rows = [(f"{i}-{min(len(names), i + 12) - 1}", [t[n][0] for n in names[i:i + 12]]) for i in range(0, len(names), 12)]
    panels.append(labelled_rows(tile_rows, "forest tileset"))
    ui = Sheet(os.path.join(assets, "ui", "ui.json"))
    uinames = list(ui.doc["sprites"])
    groups = {}
    for n in uinames:
        fam = "icons" if n.startswith("icon") else ("panels" if n.startswith("panel") else ("round" if "round" in n else ("wide" if "wide" in n else "buttons")))
        groups.setdefault(fam, []).append(n)
    ui_rows = []
    for fam, ns in groups.items():
        per = 13 if fam == "icons" else (4 if fam == "wide" else 10)
        for i in range(0, len(ns), per):
            scale = 0.5 if fam in ("buttons", "wide", "round", "panels") else 0.75
            ims = [ui.sprite(n).resize((int(ui.sprite(n).width * scale), int(ui.sprite(n).height * scale)), Image.LANCZOS) for n in ns[i:i + per]]
            ui_rows.append((fam, ims))
    panels.append(labelled_rows(ui_rows, "ui (shown at half and three-quarter size)", cell_bg=(120, 170, 220, 255)))
    return panels


def build(assets: str, out: str) -> None:
    scene = mock_level(assets)
    panels = sheet_panels(assets)
    right_w = max(p.width for p in panels)
    width = scene.width + 20 + right_w + 20
    height = max(scene.height + 20, sum(p.height + 10 for p in panels) + 10)
    sheet = Image.new("RGBA", (width, height), (250, 250, 252, 255))
    sheet.alpha_composite(scene, (10, 10))
    y = 10
    for p in panels:
        sheet.alpha_composite(p, (scene.width + 30, y))
        y += p.height + 10
    sheet.convert("RGB").save(out, optimize=True)
    print(f"art: contact sheet {out} ({width} x {height})")


def main(argv=None) -> int:
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("out")
    ap.add_argument("--assets", default=os.path.join(REPO, "assets"))
    args = ap.parse_args(argv)
    try:
        build(args.assets, args.out)
    except (OSError, KeyError, ValueError) as e:
        print(f"art: cannot build the contact sheet: {e}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
