"""Terrain tiles: a capped ground material cut into edge and corner pieces.

Every piece is drawn on a canvas larger than the tile and cropped to its
middle 64 x 64, with the ground running on past every side that is not an
edge. Outlines and shading then only appear on real edges, and textures
(drawn periodically with a 64 px period) continue across tile seams.

A world's ground is a TerrainStyle: the cap material (grass, snow, sand),
the body material (earth, rock) with its stones and specks, and the log or
plank material of its floating pieces.
"""

from __future__ import annotations

import random
from dataclasses import dataclass, field

import numpy as np

from drawkit.canvas import Canvas, Mask
from drawkit.color import Material, darker
from drawkit.geometry import Affine, blob, circle, ellipse, rounded_rect

TILE = 64
MARGIN = 24  # drawn around the tile so edges that continue show no outline
CORNER = 12.0


@dataclass
class TerrainStyle:
    cap: Material
    body: Material
    pebble: Material
    speck: tuple
    wood: Material
    wood_cut: Material
    pebble_dark: Material | None = None
    cap_top: float = 4.0  # where the walkable surface is drawn, px below the tile top
    cap_depth: float = 14.0  # thickness of the cap above its scallops
    # hanging bumps along the cap's lower edge: (centre x, half width, drop),
    # repeating every tile so long runs of cap stay seamless
    scallops: tuple = ((5, 8, 8), (19, 7, 6), (33, 9, 9), (47, 6.5, 6), (58, 6.5, 7))
    belly: tuple = ((10, 10, 9), (31, 11, 11), (52, 10, 8))  # lobes under floating pieces
    seed: int = 1
    pebbles: list = field(default_factory=list)
    patches: list = field(default_factory=list)

    def __post_init__(self):
        rng = random.Random(self.seed)
        if not self.pebbles:
            # stones on a jittered 3x3 grid with a few cells left empty: spread
            # out like hand-placed ones, never a bare or crowded tile
            for gx in range(3):
                for gy in range(3):
                    if rng.random() < 0.3:
                        continue
                    x = gx * 21.3 + rng.uniform(2, 19)
                    y = gy * 21.3 + rng.uniform(2, 19)
                    big = rng.random() < 0.25
                    r = rng.uniform(4.5, 6.5) if big else rng.uniform(2.2, 3.8)
                    self.pebbles.append((x, y, r, rng.uniform(0.6, 0.85), rng.uniform(-35, 35), rng.random() < 0.35))
        if not self.patches:
            for _ in range(3):
                self.patches.append((rng.uniform(0, 64), rng.uniform(0, 64), rng.uniform(7, 12), rng.uniform(4, 7)))


def _wrap(x: float, y: float):
    """The nine copies of a periodic element that can touch the tile."""
    for dx in (-TILE, 0, TILE):
        for dy in (-TILE, 0, TILE):
            yield x + dx, y + dy


class TerrainPainter:
    def __init__(self, style: TerrainStyle):
        self.s = style

    def canvas(self) -> Canvas:
        return Canvas(TILE + 2 * MARGIN, TILE + 2 * MARGIN, view=Affine.translate(MARGIN, MARGIN))

    @staticmethod
    def crop(cv: Canvas):
        return cv.image().crop((MARGIN, MARGIN, MARGIN + TILE, MARGIN + TILE))

    # -- pieces -------------------------------------------------------------
    def ground(self, left=False, right=False, top=False, bottom=False, body_top: float | None = None,
               body_bottom: float | None = None, round_bottom: float = CORNER):
        """A piece of the ground block; flags say which sides are open air."""
        s = self.s
        cv = self.canvas()
        far = MARGIN - 2
        x0 = 2.0 if left else -far
        x1 = TILE - 2.0 if right else TILE + far
        y0 = (s.cap_top + 6 if body_top is None else body_top) if top else -far
        y1 = (TILE - 2.0 if body_bottom is None else body_bottom) if bottom else TILE + far
        radii = (round_bottom if (left and bottom) else 0, round_bottom if (right and bottom) else 0, 0, 0)
        # rounded_rect takes y-up corner order; our tiles are y-down, so the
        # "bottom" radii of that call are the visual top ones
        body = cv.part(rounded_rect(x0, y0, x1, y1, (radii[3], radii[2], radii[1], radii[0])), s.body, shadow=7, highlight=3, inset=2.5)
        self.texture(cv, body)
        if top:
            self.cap_shadow(cv, body, left, right)
            self.cap(cv, left, right)
        return self.crop(cv)

    def cap_shadow(self, cv: Canvas, body: Mask, left: bool, right: bool) -> None:
        """The darker earth just under the cap, where the grass shades it."""
        s = self.s
        top, depth = s.cap_top, s.cap_depth
        shapes = [rounded_rect(-MARGIN, top, TILE + MARGIN, top + depth + 4, 0)]
        for k in range(-1, 2):
            for cx, rx, drop in s.scallops:
                shapes.append(ellipse(cx + k * TILE + 2, top + depth + 1, rx + 3, drop + 3))
        cv.fill(shapes, s.body.shadow, alpha=0.8, clip=body)

    def texture(self, cv: Canvas, body: Mask) -> None:
        s = self.s
        for (x, y, rx, ry) in s.patches:
            for px, py in _wrap(x, y):
                cv.fill(ellipse(px, py, rx, ry), s.body.shadow, alpha=0.35, clip=body)
        for (x, y, r, squash, rot, dark) in s.pebbles:
            mat = s.pebble_dark if (dark and s.pebble_dark) else s.pebble
            for px, py in _wrap(x, y):
                shape = (Affine.translate(px, py) @ Affine.rotate(rot)).apply(ellipse(0, 0, r * 1.2, r * squash))
                cv.part(shape, mat, outline=1.5, shadow=max(1.0, r * 0.3), highlight=max(0.8, r * 0.18), clip=body)
        rng = random.Random(s.seed * 7 + 3)
        for _ in range(7):
            x, y = rng.uniform(0, TILE), rng.uniform(0, TILE)
            for px, py in _wrap(x, y):
                cv.fill(circle(px, py, 1.3), s.speck, clip=body)

    def cap(self, cv: Canvas, left: bool, right: bool) -> None:
        """The grass (or snow, or sand) lip along the top, with hanging scallops."""
        s = self.s
        far = MARGIN - 2
        x0 = 1.0 if left else -far
        x1 = TILE - 1.0 if right else TILE + far
        top, depth = s.cap_top, s.cap_depth
        shapes = [rounded_rect(x0, top, x1, top + depth, (0, 0, 7 if right else 0, 7 if left else 0))]
        # scallops, repeated every tile
        bumps = []
        for k in range(-1, 2):
            for cx, rx, drop in s.scallops:
                x = cx + k * TILE
                if (left and x - rx < x0 + 1) or (right and x + rx > x1 - 1):
                    continue
                if x + rx < -far or x - rx > TILE + far:
                    continue
                bumps.append(ellipse(x, top + depth - 2, rx + 0.8, drop))
        shapes += bumps
        # where the cap ends, it wraps over the corner and down the side a little
        if left:
            shapes.append(blob([(x0 + 7, top + 7), (x0 + 6, top + depth + 6)], [7.0, 5.5]))
        if right:
            shapes.append(blob([(x1 - 7, top + 7), (x1 - 6, top + depth + 6)], [7.0, 5.5]))
        m = cv.part(shapes, s.cap, shadow=3.5, highlight=2.4, inset=1.8)
        # a few blade tips poking above the surface
        for bx in (9, 27, 44, 58):
            for k in (-1, 0, 1):
                x = bx + k * TILE
                if (left and x < x0 + 6) or (right and x > x1 - 6) or x < -far or x > TILE + far:
                    continue
                tuft = np.array([(x - 3.5, top + 2.5), (x - 2.2, top - 2.6), (x - 0.4, top + 0.8), (x + 1.6, top - 3.4), (x + 3.5, top + 2.5)])
                cv.part(tuft, s.cap, outline=1.4, shadow=0, highlight=0)
        # a second, lighter band of light blades under the surface
        for bx in (4, 15, 22, 37, 51):
            for k in (-1, 0, 1):
                x = bx + k * TILE
                cv.stroke([(x, top + 7), (x + 1.2, top + 3.2)], 1.3, s.cap.highlight, clip=m)

    def platform(self, left=False, right=False):
        """A floating slab one tile high: cap on top, a lobed belly underneath."""
        s = self.s
        cv = self.canvas()
        far = MARGIN - 2
        x0 = 2.0 if left else -far
        x1 = TILE - 2.0 if right else TILE + far
        top, bottom = s.cap_top + 6, 46.0
        shapes = [rounded_rect(x0, top, x1, bottom, (0, 0, 16 if right else 0, 16 if left else 0))]
        for k in range(-1, 2):
            for cx, rx, drop in s.belly:
                x = cx + k * TILE
                if (left and x - rx < x0 + 8) or (right and x + rx > x1 - 8) or x + rx < -far or x - rx > TILE + far:
                    continue
                shapes.append(ellipse(x, bottom - 3, rx, drop))
        body = cv.part(shapes, s.body, shadow=6, highlight=3, inset=2.5)
        self.texture(cv, body)
        self.cap_shadow(cv, body, left, right)
        self.cap(cv, left, right)
        return self.crop(cv)

    def inner_corner(self, wall_on_right: bool):
        """Earth under a wall whose foot meets a lower floor's cap."""
        cv = self.canvas()
        s = self.s
        body = cv.part(rounded_rect(-MARGIN + 2, -MARGIN + 2, TILE + MARGIN - 2, TILE + MARGIN - 2, 0), s.body, shadow=0, highlight=0)
        self.texture(cv, body)
        top, depth = s.cap_top, s.cap_depth
        if wall_on_right:
            shapes = [rounded_rect(-MARGIN + 2, top, 10, top + depth, (0, 0, 7, 0)),
                      blob([(4, top + 7), (5, top + depth + 5)], [7.0, 5.0])]
        else:
            shapes = [rounded_rect(TILE - 10, top, TILE + MARGIN - 2, top + depth, (0, 0, 0, 7)),
                      blob([(TILE - 4, top + 7), (TILE - 5, top + depth + 5)], [7.0, 5.0])]
        cv.part(shapes, s.cap, shadow=3, highlight=2, inset=1.8)
        return self.crop(cv)

    # -- logs -----------------------------------------------------------------
    def log(self, left=False, right=False):
        s = self.s
        cv = self.canvas()
        far = MARGIN - 2
        cy, r = s.cap_top + 22.0, 22.0
        x0 = 12.0 if left else -far
        x1 = TILE - 12.0 if right else TILE + far
        bark = cv.part(rounded_rect(x0 - 8, cy - r, x1 + 8, cy + r, 0), s.wood, shadow=7, highlight=3, inset=2.0)
        # bark grain: long strokes, periodic
        rng = random.Random(s.seed * 11 + 5)
        grain = [(rng.uniform(0, TILE), cy + off, rng.uniform(14, 26)) for off in (-12, -3, 7, 15)]
        for gx, gy, ln in grain:
            for dx in (-TILE, 0, TILE):
                x = gx + dx
                cv.stroke([(x, gy), (x + ln * 0.5, gy - 1.2), (x + ln, gy)], 1.6, s.wood.outline, alpha=0.55, clip=bark)
        knot_x = 40.0
        for dx in (-TILE, 0, TILE):
            cv.part(ellipse(knot_x + dx, cy + 2, 4.5, 3.2), s.wood.dimmed(0.2), outline=1.4, shadow=0, highlight=0, clip=bark)
        for end, on in ((x0, left), (x1, right)):
            if on:
                self._cut_face(cv, end, cy, r)
        return self.crop(cv)

    def _cut_face(self, cv: Canvas, x: float, cy: float, r: float) -> None:
        s = self.s
        face = cv.part(ellipse(x, cy, 10.5, r), s.wood_cut, shadow=3, highlight=2)
        for rr in (0.7, 0.42, 0.16):
            cv.stroke(ellipse(x + 0.5, cy + 0.5, 10.5 * rr, r * rr), 1.3, darker(s.wood_cut.fill, 0.28), closed=True, clip=face)


FOREST_GROUND = TerrainStyle(
    cap=Material.of("#6fcb45", outline="#2c6a2c", shadow="#46a33b", highlight="#a9ea6c"),
    body=Material.of("#b0733f", outline="#4e2b1c", shadow="#8d5631", highlight="#c98e55"),
    pebble=Material.of("#d9a46c", outline="#6e4027", shadow="#b8834f", highlight="#f0c793"),
    pebble_dark=Material.of("#8f5a36", outline="#5a3220", shadow="#74462a", highlight="#a56d44"),
    speck=(133, 82, 46),
    wood=Material.of("#95602f", outline="#43261a", shadow="#744724", highlight="#b27c45"),
    wood_cut=Material.of("#e9c684", outline="#6b4322", shadow="#cfa564", highlight="#f7e0ab"),
    seed=5,
)


def terrain_tiles(style: TerrainStyle, alt_seed: int) -> list[tuple[str, object, bool]]:
    """(name, image, solid) for every ground piece of a world, in sheet order."""
    p = TerrainPainter(style)
    alt = TerrainPainter(TerrainStyle(**{**style.__dict__, "seed": alt_seed, "pebbles": [], "patches": []}))
    g = p.ground
    return [
        ("grass_top_left", g(left=True, top=True), True),
        ("grass_top", g(top=True), True),
        ("grass_top_right", g(right=True, top=True), True),
        ("column_top", g(left=True, right=True, top=True), True),
        ("block_single", g(left=True, right=True, top=True, bottom=True), True),
        ("platform_left", p.platform(left=True), True),
        ("platform_middle", p.platform(), True),
        ("platform_right", p.platform(right=True), True),
        ("earth_left", g(left=True), True),
        ("earth_fill", g(), True),
        ("earth_right", g(right=True), True),
        ("column_middle", g(left=True, right=True), True),
        ("platform_single", p.platform(left=True, right=True), True),
        ("log_left", p.log(left=True), True),
        ("log_middle", p.log(), True),
        ("log_right", p.log(right=True), True),
        ("earth_bottom_left", g(left=True, bottom=True), True),
        ("earth_bottom", g(bottom=True), True),
        ("earth_bottom_right", g(right=True, bottom=True), True),
        ("column_bottom", g(left=True, right=True, bottom=True), True),
        ("log_single", p.log(left=True, right=True), True),
        ("ledge_left", g(left=True, top=True, bottom=True), True),
        ("ledge_middle", g(top=True, bottom=True), True),
        ("ledge_right", g(right=True, top=True, bottom=True), True),
        ("earth_inner_grass_left", p.inner_corner(wall_on_right=True), True),
        ("earth_inner_grass_right", p.inner_corner(wall_on_right=False), True),
        ("grass_top_alt", alt.ground(top=True), True),
        ("earth_fill_alt", alt.ground(), True),
    ]
