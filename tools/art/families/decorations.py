"""Decorations that stand on the ground: plants, rocks, mushrooms, signs.

Each is drawn standing on the bottom edge of its tile (y down, base at
y = 64) so that placed on the row above the ground it grows out of the
grass. Shapes are functions of a DecorStyle, so another world swaps colours
(snowy bushes, dry desert shrubs) without new drawing code.
"""

from __future__ import annotations

import math
import random
from dataclasses import dataclass

import numpy as np

from drawkit.canvas import Canvas
from drawkit.color import Material, darker
from drawkit.geometry import blob, circle, ellipse, polyline_band, rounded_rect, spline

TILE = 64
BASE = 66.0  # a hair below the tile edge, so the base tucks into the grass


@dataclass
class DecorStyle:
    leaf: Material
    leaf_dark: Material
    berry: Material
    petal: dict  # colour name -> Material
    flower_heart: Material
    stem: Material
    rock: Material
    moss: Material
    cap_red: Material
    cap_brown: Material
    spot: Material
    stalk: Material
    wood: Material
    wood_cut: Material


def _canvas(w: int = TILE, h: int = TILE) -> Canvas:
    return Canvas(w, h)


def bush(style: DecorStyle, width: int, seed: int, blossom: Material | None = None) -> Canvas:
    """A round bush built from overlapping leaf balls, with berries (or blossoms)."""
    cv = _canvas(width)
    rng = random.Random(seed)
    n = max(3, width // 22)
    balls = []
    for i in range(n):
        t = (i + 0.5) / n
        x = 8 + t * (width - 16)
        r = (width / n) * 0.62 + rng.uniform(-1.5, 2.5)
        hump = math.sin(math.pi * t)
        balls.append((x, BASE - r * 0.55 - 14 * hump, r + 5 * hump))
    back = [circle(x, y - 4, r * 0.9) for x, y, r in balls[1::2]]
    cv.part(back, style.leaf_dark, shadow=4, highlight=0)
    body = [circle(x, y, r) for x, y, r in balls] + [rounded_rect(6, BASE - 18, width - 6, BASE, 6)]
    m = cv.part(body, style.leaf, shadow=6, highlight=3.5, inset=2.0)
    # leaf flicks on the lit side of each ball
    for x, y, r in balls:
        cv.stroke(spline([(x - r * 0.55, y - r * 0.15), (x - r * 0.35, y - r * 0.5), (x - r * 0.05, y - r * 0.62)], samples=5, closed=False),
                  1.6, style.leaf.highlight, clip=m)
    for _ in range(max(2, width // 24)):
        x, y = rng.uniform(14, width - 14), rng.uniform(BASE - 34, BASE - 10)
        if blossom is None:
            cv.part(circle(x, y, 3.2), style.berry, outline=1.3, shadow=1.0, highlight=0, spots=[circle(x - 1, y - 1, 1)])
        else:
            petals = [circle(x + 3 * math.cos(a), y + 3 * math.sin(a), 2.4) for a in np.linspace(0, 2 * math.pi, 5, endpoint=False)]
            cv.part(petals, blossom, outline=1.2, shadow=0, highlight=0)
            cv.fill(circle(x, y, 1.4), style.flower_heart.fill)
    return cv


def flowers(style: DecorStyle, colour: str | list, count: int, seed: int) -> Canvas:
    cv = _canvas()
    rng = random.Random(seed)
    colours = colour if isinstance(colour, list) else [colour] * count
    xs = [32 + (i - (count - 1) / 2) * 16 + rng.uniform(-3, 3) for i in range(count)]
    heads = []
    for i, x in enumerate(xs):
        h = rng.uniform(24, 38) if count > 1 else 40
        lean = rng.uniform(-5, 5)
        top = (x + lean, BASE - h)
        stem = spline([(x, BASE), (x + lean * 0.3, BASE - h * 0.5), top], samples=6, closed=False)
        cv.part(polyline_band(stem, 3.2), style.stem, outline=1.4, shadow=0, highlight=0)
        # a leaf on the stem
        side = -1 if i % 2 == 0 else 1
        lx, ly = x + lean * 0.2, BASE - h * 0.35
        leaf = spline([(lx, ly), (lx + side * 6, ly - 7), (lx + side * 13, ly - 5), (lx + side * 7, ly - 1)], samples=5)
        cv.part(leaf, style.leaf, outline=1.4, shadow=1.5, highlight=0)
        heads.append(top)
    for (x, y), name in zip(heads, colours):
        petal = style.petal[name]
        r = 8.5 if count > 1 else 10.5
        petals = [circle(x + r * 0.62 * math.cos(a), y + r * 0.62 * math.sin(a), r * 0.5) for a in np.linspace(-math.pi / 2, 1.5 * math.pi, 5, endpoint=False)]
        cv.part(petals, petal, outline=1.6, shadow=2, highlight=1.5)
        cv.part(circle(x, y, r * 0.32), style.flower_heart, outline=1.3, shadow=1, highlight=0)
    return cv


def grass_tuft(style: DecorStyle, tall: bool, seed: int) -> Canvas:
    cv = _canvas()
    rng = random.Random(seed)
    blades = []
    n = 7 if tall else 5
    for i in range(n):
        t = (i + 0.5) / n
        x = 14 + t * 36
        h = (rng.uniform(26, 44) if tall else rng.uniform(12, 22)) * (1 - 0.5 * abs(t - 0.5))
        bend = (t - 0.5) * 22 + rng.uniform(-4, 4)
        tip = (x + bend, BASE - h)
        blades.append(np.array([(x - 4, BASE), (x - 1 + bend * 0.5, BASE - h * 0.55), tip, (x + 1.5 + bend * 0.45, BASE - h * 0.5), (x + 4, BASE)]))
    order = sorted(range(n), key=lambda i: abs(i - n // 2), reverse=True)
    for i in order:
        mat = style.leaf_dark if i % 2 else style.leaf
        cv.part(spline(blades[i], samples=3), mat, outline=1.5, shadow=1.5, highlight=0)
    return cv


def rock(style: DecorStyle, large: bool) -> Canvas:
    cv = _canvas()
    if large:
        shape = blob([(18, BASE - 12), (34, BASE - 26), (48, BASE - 14), (30, BASE - 8)], [12, 14, 12, 10])
        top_moss = [(14, BASE - 22), (22, BASE - 36), (34, BASE - 40), (42, BASE - 34)]
    else:
        shape = blob([(24, BASE - 8), (36, BASE - 12), (44, BASE - 7)], [8, 9, 7])
        top_moss = [(22, BASE - 12), (29, BASE - 19), (37, BASE - 18)]
    m = cv.part(shape, style.rock, shadow=5 if large else 3.5, highlight=3 if large else 2)
    # moss drapes over the lit top-left of the stone, with a ragged lower edge
    lo = [(x + 1, y + (7 if i % 2 else 4)) for i, (x, y) in enumerate(reversed(top_moss))]
    moss = spline(top_moss + [(top_moss[-1][0] + 3, top_moss[-1][1] + 3)] + lo, samples=5)
    cv.part(moss, style.moss, clip=m, outline=1.5, shadow=1.5, highlight=1.2)
    if large:
        cv.stroke([(36, BASE - 20), (33, BASE - 14), (36, BASE - 9)], 1.4, style.rock.outline, clip=m)
    return cv


def pebbles(style: DecorStyle) -> Canvas:
    cv = _canvas()
    for x, y, r in ((18, BASE - 4, 5), (30, BASE - 3, 3.5), (41, BASE - 5, 6), (51, BASE - 3, 3)):
        cv.part(ellipse(x, y, r * 1.25, r * 0.9), style.rock, outline=1.6, shadow=r * 0.35, highlight=r * 0.2)
    return cv


def sprout(style: DecorStyle) -> Canvas:
    cv = _canvas()
    stem = spline([(32, BASE), (32, BASE - 10), (33, BASE - 18)], samples=5, closed=False)
    cv.part(polyline_band(stem, 3.0), style.stem, outline=1.4, shadow=0, highlight=0)
    for side in (-1, 1):
        leaf = spline([(33, BASE - 18), (33 + side * 7, BASE - 27), (33 + side * 15, BASE - 24), (33 + side * 8, BASE - 17)], samples=5)
        cv.part(leaf, style.leaf, outline=1.5, shadow=1.8, highlight=1.2)
    return cv


def mushroom(style: DecorStyle, cap: Material, x: float, height: float, r: float, cv: Canvas, spots: bool) -> None:
    stalk = np.array(spline([(x - r * 0.32, BASE), (x - r * 0.26, BASE - height * 0.6), (x - r * 0.2, BASE - height),
                              (x + r * 0.2, BASE - height), (x + r * 0.26, BASE - height * 0.6), (x + r * 0.36, BASE)], samples=4, closed=True))
    cv.part(stalk, style.stalk, outline=1.6, shadow=2, highlight=1)
    top = BASE - height
    cap_shape = np.concatenate([np.array([(x - r, top + 2), (x + r, top + 2)]),
                                np.array(spline([(x + r, top + 2), (x + r * 0.85, top - r * 0.55), (x, top - r * 0.82), (x - r * 0.85, top - r * 0.55), (x - r, top + 2)], samples=6, closed=False))])
    m = cv.part(cap_shape, cap, outline=2.0, shadow=3.5, highlight=2.5)
    if spots:
        for sx, sy, sr in ((-0.45, -0.3, 0.2), (0.15, -0.55, 0.17), (0.55, -0.15, 0.14), (-0.05, -0.1, 0.12)):
            cv.part(ellipse(x + sx * r, top + sy * r, sr * r * 1.1, sr * r * 0.85), style.spot, outline=1.0, shadow=0, highlight=0, clip=m)
    # the gills' shadow under the cap's rim
    cv.fill(ellipse(x, top + 3, r * 0.75, 2.4), darker(style.stalk.fill, 0.3), alpha=0.9)


def mushrooms(style: DecorStyle, red: bool) -> Canvas:
    cv = _canvas()
    if red:
        mushroom(style, style.cap_red, 30, 22, 17, cv, spots=True)
        mushroom(style, style.cap_red, 48, 11, 8.5, cv, spots=True)
    else:
        mushroom(style, style.cap_brown, 24, 16, 11, cv, spots=False)
        mushroom(style, style.cap_brown, 40, 24, 13, cv, spots=False)
        mushroom(style, style.cap_brown, 52, 9, 6.5, cv, spots=False)
    return cv


def fern(style: DecorStyle) -> Canvas:
    cv = _canvas()
    for ang, length, mat in ((-58, 34, style.leaf_dark), (58, 34, style.leaf_dark), (-28, 42, style.leaf), (26, 40, style.leaf), (0, 46, style.leaf)):
        a = math.radians(ang)
        pts = [(32 + math.sin(a) * length * t + math.sin(a) * 8 * t * t * (1 if ang > 0 else -1) * 0.4,
                BASE - math.cos(a) * length * t + 10 * t * t * abs(math.sin(a))) for t in np.linspace(0, 1, 8)]
        widths = np.array([6, 10, 11, 11, 10, 8, 5, 1.5])
        cv.part(polyline_band(pts, widths), mat, outline=1.5, shadow=2, highlight=0)
        spine = pts[1:]
        cv.stroke(spine, 1.1, mat.outline, alpha=0.7)
    return cv


def sign(style: DecorStyle) -> Canvas:
    """A wooden arrow sign pointing the way (right)."""
    cv = _canvas()
    cv.part(rounded_rect(28, 26, 36, BASE, 2), style.wood, shadow=2.5, highlight=1.2)
    board = np.array([(10, 14), (44, 14), (56, 24), (44, 34), (10, 34)])
    board = spline(board, samples=3)
    m = cv.part(board, style.wood_cut, shadow=3, highlight=2)
    cv.stroke([(16, 22), (40, 22)], 1.2, darker(style.wood_cut.fill, 0.25), clip=m)
    cv.stroke([(16, 27), (36, 27)], 1.2, darker(style.wood_cut.fill, 0.25), clip=m)
    for x in (15, 41):
        cv.fill(circle(x, 24, 1.6), style.wood.outline)
    return cv


def stump(style: DecorStyle) -> Canvas:
    cv = _canvas()
    body = np.array(spline([(8, BASE), (14, BASE - 6), (16, BASE - 30), (48, BASE - 30), (50, BASE - 6), (57, BASE), (40, BASE - 3), (24, BASE - 3)], samples=4))
    m = cv.part(body, style.wood, shadow=5, highlight=2.5)
    for x in (24, 33, 42):
        cv.stroke([(x, BASE - 26), (x + 1, BASE - 14), (x - 1, BASE - 4)], 1.3, style.wood.outline, alpha=0.6, clip=m)
    face = cv.part(ellipse(32, BASE - 30, 16.5, 6), style.wood_cut, shadow=2, highlight=1.5)
    for rr in (0.66, 0.33):
        cv.stroke(ellipse(32, BASE - 30, 16.5 * rr, 6 * rr), 1.1, darker(style.wood_cut.fill, 0.28), closed=True, clip=face)
    return cv


FOREST_DECOR = DecorStyle(
    leaf=Material.of("#4fb43f", outline="#235a26", shadow="#3a8f34", highlight="#8fdc5c"),
    leaf_dark=Material.of("#3a8f34", outline="#1f4d22", shadow="#2e742c", highlight="#5fb049"),
    berry=Material.of("#e8414a", outline="#7a1c2a"),
    petal={
        "red": Material.of("#f0525a", outline="#8a2233"),
        "yellow": Material.of("#ffd23f", outline="#8a6312"),
        "blue": Material.of("#6aa8ff", outline="#2a4a8c"),
        "white": Material.of("#fbf7ee", outline="#7a7067"),
    },
    flower_heart=Material.of("#ffb22c", outline="#8a5512"),
    stem=Material.of("#3f9a38", outline="#1f4d22"),
    rock=Material.of("#a6aebb", outline="#464c5e", shadow="#848c9c", highlight="#d3d9e3"),
    moss=Material.of("#6fbf45", outline="#2c6a2c"),
    cap_red=Material.of("#e5383b", outline="#7a1826", highlight="#ff8a80"),
    cap_brown=Material.of("#b9773e", outline="#5a321c"),
    spot=Material.of("#fff6e6", outline="#c9b8a8"),
    stalk=Material.of("#f6e8cf", outline="#8c6f55"),
    wood=Material.of("#95602f", outline="#43261a", shadow="#744724", highlight="#b27c45"),
    wood_cut=Material.of("#e9c684", outline="#6b4322", shadow="#cfa564", highlight="#f7e0ab"),
)


def forest_decorations(style: DecorStyle = FOREST_DECOR) -> list[tuple[str, object]]:
    """(name, 64x64 image) for every decoration tile of the forest."""
    out = []
    out.append(("bush_small", bush(style, 64, 3).image()))
    wide = bush(style, 128, 8).image()
    out.append(("bush_large_left", wide.crop((0, 0, 64, 64))))
    out.append(("bush_large_right", wide.crop((64, 0, 128, 64))))
    out.append(("flowers_red", flowers(style, "red", 3, 11).image()))
    out.append(("flowers_yellow", flowers(style, "yellow", 2, 12).image()))
    out.append(("flower_blue", flowers(style, "blue", 1, 13).image()))
    out.append(("flowers_white", flowers(style, "white", 3, 17).image()))
    out.append(("grass_tuft", grass_tuft(style, False, 21).image()))
    out.append(("grass_tall", grass_tuft(style, True, 22).image()))
    out.append(("fern", fern(style).image()))
    out.append(("rock_small", rock(style, False).image()))
    out.append(("rock_large", rock(style, True).image()))
    out.append(("mushroom_red", mushrooms(style, True).image()))
    out.append(("mushrooms_brown", mushrooms(style, False).image()))
    out.append(("stump", stump(style).image()))
    out.append(("sign_arrow", sign(style).image()))
    out.append(("flowers_mixed", flowers(style, ["red", "white", "yellow"], 3, 31).image()))
    out.append(("bush_blossom", bush(style, 64, 5, blossom=style.petal["white"]).image()))
    out.append(("rock_pebbles", pebbles(style).image()))
    out.append(("sprout", sprout(style).image()))
    return out
