"""Sprite sheets: frames packed into one PNG plus the JSON atlas the engine reads.

Atlas format (y from the top of the image; the pivot as fractions of the
sprite's width from its left and of its height from its bottom):

  {"image": "x.png", "ppu": 64,
   "sprites": {"name": {"x":0, "y":0, "w":160, "h":208, "px":0.5, "py":0.06}}}

An atlas drawn larger than the game shows it is shipped at the shown size:
with `scale` below 1 every frame is resized by it when the sheet is written,
its rectangle and 9-slice border are in the resized pixels, `ppu` is scaled
with them (so sizes in the world stay the same) and the JSON says
`"scale": s`, which turns border pixels back into the drawn size for the UI.

Frames are placed in the order they were added, row by row ("shelf"
packing), so frames of one animation sit side by side and the sheet stays
readable when opened in an image viewer.
"""

from __future__ import annotations

import json
import os
from dataclasses import dataclass, field

from PIL import Image

PADDING = 2

try:
    from PIL import features as _features

    _QUANTIZER = Image.Quantize.LIBIMAGEQUANT if _features.check_feature("libimagequant") else Image.Quantize.FASTOCTREE
except Exception:  # a Pillow without feature checks: take the built-in quantizer
    _QUANTIZER = Image.Quantize.FASTOCTREE
if _QUANTIZER != Image.Quantize.LIBIMAGEQUANT:
    import sys as _sys

    print("art: warning: this Pillow lacks libimagequant; colours will differ slightly from the committed sheets", file=_sys.stderr)


@dataclass
class Entry:
    name: str
    image: Image.Image
    px: float
    py: float
    extra: dict = field(default_factory=dict)
    x: int = 0
    y: int = 0


class Atlas:
    def __init__(self, ppu: int, max_width: int = 2048, padding: int = PADDING, scale: float = 1.0):
        if not 0 < scale <= 1:
            raise ValueError(f"atlas scale {scale} is not in (0, 1]")
        self.ppu = ppu
        self.scale = scale
        self.max_width = max_width
        self.padding = padding
        self.entries: list[Entry] = []
        self._names: set[str] = set()

    def add(self, name: str, image: Image.Image, px: float = 0.5, py: float = 0.0, row_break: bool = False, **extra) -> None:
        """Add a frame; row_break starts a new shelf before it."""
        if name in self._names:
            raise ValueError(f"sprite '{name}' added twice")
        self._names.add(name)
        if row_break:
            extra["_row_break"] = True
        self.entries.append(Entry(name, image, px, py, extra))

    def _shrink(self) -> None:
        """Every frame at the shown size (drawn supersampled, resized once here)."""
        if self.scale == 1:
            return
        for e in self.entries:
            w, h = e.image.size
            size = (max(1, round(w * self.scale)), max(1, round(h * self.scale)))
            e.image = e.image.resize(size, Image.LANCZOS)
            if "border" in e.extra:
                e.extra["border"] = [round(b * self.scale) for b in e.extra["border"]]

    def _pack(self) -> tuple[int, int]:
        p = self.padding
        x = y = p
        shelf = 0
        width = 0
        for e in self.entries:
            w, h = e.image.size
            if w + 2 * p > self.max_width:
                raise ValueError(f"sprite '{e.name}' is wider than the sheet")
            if e.extra.pop("_row_break", False) and x > p:
                x, y, shelf = p, y + shelf + p, 0
            if x + w + p > self.max_width:
                x, y, shelf = p, y + shelf + p, 0
            e.x, e.y = x, y
            x += w + p
            shelf = max(shelf, h)
            width = max(width, x)
        height = y + shelf + p
        return width, height

    def save(self, png_path: str, json_path: str | None = None, colours: int | None = 256) -> dict:
        self._shrink()
        width, height = self._pack()
        sheet = Image.new("RGBA", (width, height), (0, 0, 0, 0))
        sprites = {}
        for e in self.entries:
            sheet.paste(e.image, (e.x, e.y))
            w, h = e.image.size
            rec = {"x": e.x, "y": e.y, "w": w, "h": h, "px": round(e.px, 4), "py": round(e.py, 4)}
            rec.update(e.extra)
            sprites[e.name] = rec
        save_png(sheet, png_path, colours)
        doc = {"image": os.path.basename(png_path), "ppu": self.ppu, "sprites": sprites}
        if self.scale != 1:
            doc["ppu"] = round(self.ppu * self.scale, 4)
            doc["scale"] = round(self.scale, 4)
        write_json(json_path or os.path.splitext(png_path)[0] + ".json", doc)
        return doc


def save_png(image: Image.Image, path: str, colours: int | None = 256) -> None:
    """Write a PNG byte-for-byte the same on every run: fully transparent
    pixels are zeroed (their colour is invisible but would bloat the file)
    and no metadata is stored.

    With `colours`, the picture is stored as indexed colour with a per-entry
    alpha (a standard PNG every loader reads). Our flat-shaded art survives
    the reduction unchanged to the eye and the files shrink about fourfold.
    """
    os.makedirs(os.path.dirname(path) or ".", exist_ok=True)
    if image.mode == "RGBA":
        r, g, b, a = image.split()
        zero = Image.new("L", image.size, 0)
        clear = a.point(lambda v: 255 if v == 0 else 0)
        r = Image.composite(zero, r, clear)
        g = Image.composite(zero, g, clear)
        b = Image.composite(zero, b, clear)
        image = Image.merge("RGBA", (r, g, b, a))
    if colours:
        image = image.quantize(colours, method=_QUANTIZER, dither=Image.Dither.FLOYDSTEINBERG)
    image.save(path, format="PNG", optimize=True)


def _dump(value, depth: int, inline_depth: int) -> str:
    if depth >= inline_depth or not isinstance(value, (dict, list)) or not value:
        return json.dumps(value, separators=(", ", ": "))
    pad = "  " * (depth + 1)
    if isinstance(value, dict):
        items = [f"{pad}{json.dumps(k)}: {_dump(v, depth + 1, inline_depth)}" for k, v in value.items()]
        return "{\n" + ",\n".join(items) + "\n" + "  " * depth + "}"
    items = [f"{pad}{_dump(v, depth + 1, inline_depth)}" for v in value]
    return "[\n" + ",\n".join(items) + "\n" + "  " * depth + "]"


def write_json(path: str, doc, inline_depth: int = 2) -> None:
    """Pretty JSON whose records deeper than inline_depth sit on one line,
    so a sheet's atlas reads as one line per sprite."""
    os.makedirs(os.path.dirname(path) or ".", exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(_dump(doc, 0, inline_depth))
        f.write("\n")
