"""Parallax backgrounds: a sky, a far layer and a near layer per world.

Every layer repeats horizontally without a seam: ridge lines are sums of
sines whose periods divide the layer's width, and every placed thing (a
cloud, a tree) is drawn again one width to the left and right. Layers are
drawn on a canvas wider and taller than the result and cropped, so shading
never catches the cut edges.

Far layers are paler, bluer and softer outlined than near ones, which keeps
them behind the play field whose art has the full-contrast outline.
"""

from __future__ import annotations

import math
import random
from dataclasses import dataclass

import numpy as np

from drawkit.canvas import Canvas
from drawkit.color import Material, as_rgb, lighter, mix
from drawkit.geometry import Affine, circle, rounded_rect, spline

SIZE = 1024
PAD = 96  # drawn beyond the layer on the left, right and bottom, then cropped
SS = 2  # layers are big and soft; 2x supersampling is plenty


@dataclass
class BackgroundStyle:
    sky_top: tuple
    sky_bottom: tuple
    cloud: Material
    far: list  # Materials of the far ridges, farthest first
    near_back: Material  # canopies of the back row of trees
    near_front: Material
    trunk: Material
    bush: Material
    seed: int = 3


def _canvas() -> Canvas:
    return Canvas(SIZE + 2 * PAD, SIZE + PAD, ss=SS, view=Affine.translate(PAD, 0))


def _crop(cv: Canvas):
    return cv.image().crop((PAD, 0, PAD + SIZE, SIZE))


def ridge(base: float, terms, x0: float = -PAD - 8, x1: float = SIZE + PAD + 8, step: float = 4.0) -> np.ndarray:
    """A closed ridge shape: y = base + sum(a * sin(2 pi k x / SIZE + phase))
    over the layer, down to below the bottom. k must be whole for the ridge
    to meet itself across the seam."""
    xs = np.arange(x0, x1 + step, step)
    ys = np.full_like(xs, base)
    for amp, k, phase in terms:
        if abs(k - round(k)) > 1e-9:
            raise ValueError(f"ridge frequency {k} would leave a seam")
        ys = ys + amp * np.sin(2 * math.pi * k * xs / SIZE + phase)
    top = np.stack([xs, ys], axis=1)
    bottom = np.array([(x1, SIZE + PAD + 10), (x0, SIZE + PAD + 10)])
    return np.concatenate([top, bottom])


def _wrapped(x: float):
    return (x - SIZE, x, x + SIZE)


def cloud(cv: Canvas, x: float, y: float, w: float, mat: Material, rng: random.Random) -> None:
    n = max(3, int(w / 42)) + rng.randint(0, 1)
    puffs = []
    peak = rng.uniform(0.3, 0.7)  # where the cloud billows highest
    for i in range(n):
        t = (i + 0.5) / n
        bulge = math.exp(-((t - peak) / 0.3) ** 2)
        r = w / n * (0.6 + 0.75 * bulge) + rng.uniform(-6, 6)
        puffs.append(circle(x - w / 2 + t * w, y - r * 0.45 - 14 * bulge, r))
    puffs.append(rounded_rect(x - w / 2 - 6, y - w * 0.12, x + w / 2 + 6, y + w * 0.05, w * 0.08))
    cv.part(puffs, mat, outline=2.0, shadow=w * 0.05, highlight=w * 0.03, inset=2.5)


def sky(style: BackgroundStyle):
    cv = _canvas()
    cv.gradient(rounded_rect(-PAD, 0, SIZE + PAD, SIZE + PAD, 0), style.sky_top, style.sky_bottom, 0, SIZE * 0.92)
    # a soft sun haze from the top-left, where the light comes from
    for x in _wrapped(150.0):
        cv.glow(circle(x, 60, 120), lighter(style.sky_top, 0.5), 90, alpha=0.35)
    rng = random.Random(style.seed)
    rows = [(120, 1.0, 2), (290, 0.82, 2), (450, 0.66, 3), (590, 0.5, 2)]
    for y, scale, count in rows:
        offset = rng.uniform(0, SIZE / count)
        for i in range(count):
            x = offset + i * SIZE / count + rng.uniform(-90, 90)
            w = rng.uniform(140, 260) * scale
            jy = rng.uniform(-45, 45)
            mat = style.cloud.blended(style.sky_bottom, 0.35 * (1 - scale))
            for cx in _wrapped(x):
                cloud(cv, cx, y + jy, w, mat, random.Random(int(x * 10)))
    return _crop(cv)


def round_tree(cv: Canvas, x: float, ground: float, h: float, canopy: Material, trunk: Material, rng: random.Random) -> None:
    r = h * 0.3
    cv.part(rounded_rect(x - h * 0.045, ground - h * 0.55, x + h * 0.045, ground + 40, h * 0.02), trunk, outline=2.0, shadow=h * 0.03, highlight=0)
    cy = ground - h + r
    balls = [circle(x, cy, r), circle(x - r * 0.7, cy + r * 0.55, r * 0.78), circle(x + r * 0.72, cy + r * 0.5, r * 0.8),
             circle(x + rng.uniform(-0.2, 0.2) * r, cy + r * 0.9, r * 0.75)]
    m = cv.part(balls, canopy, outline=2.0, shadow=r * 0.3, highlight=r * 0.12, inset=3.0)
    # leaf clusters: a few lit arcs on the upper left of the crown
    for ox, oy, rr in ((-0.35, -0.3, 0.32), (0.2, -0.55, 0.25), (-0.75, 0.3, 0.25), (0.55, 0.15, 0.22)):
        cx, cyy = x + ox * r, cy + oy * r
        pts = [(cx + rr * r * math.cos(a), cyy + rr * r * math.sin(a)) for a in np.linspace(math.pi * 1.05, math.pi * 1.6, 8)]
        cv.stroke(pts, max(2.0, r * 0.05), canopy.highlight, alpha=0.9, clip=m)


def pine(cv: Canvas, x: float, ground: float, h: float, canopy: Material, trunk: Material) -> None:
    cv.part(rounded_rect(x - h * 0.035, ground - h * 0.3, x + h * 0.035, ground + 40, 2), trunk, outline=2.0, shadow=h * 0.02, highlight=0)
    tiers = []
    for i in range(3):
        top = ground - h + i * h * 0.22
        w = h * (0.2 + 0.09 * i)
        base = top + h * 0.36
        tiers.append(spline([(x, top), (x + w * 0.6, base - h * 0.12), (x + w, base), (x, base + h * 0.03), (x - w, base), (x - w * 0.6, base - h * 0.12)], samples=4))
    cv.part(tiers, canopy, outline=2.0, shadow=h * 0.05, highlight=h * 0.02, inset=3.0)


def far_layer(style: BackgroundStyle):
    """Two ranges of rolling hills with tiny trees along the nearer crest."""
    cv = _canvas()
    far, near = style.far[0], style.far[1]
    cv.part(ridge(600, [(48, 2, 0.3), (22, 5, 1.7), (9, 11, 0.4)]), far, outline=2.0, shadow=26, highlight=6, shadow_dir=(1, -1), inset=3)
    rng = random.Random(style.seed + 11)
    crest = [(-16, 3, 2.2), (26, 4, 0.1), (10, 9, 2.9)]

    def crest_y(x):
        return 735 + sum(a * math.sin(2 * math.pi * k * x / SIZE + p) for a, k, p in crest)

    # small trees on the near range sit on its crest line
    spots = sorted(rng.uniform(0, SIZE) for _ in range(9))
    for x in spots:
        h = rng.uniform(70, 110)
        kind = rng.random()
        for cx in _wrapped(x):
            if kind < 0.6:
                round_tree(cv, cx, crest_y(cx) + 14, h, near.blended(far.fill, 0.25), near.dimmed(0.3), random.Random(int(x)))
            else:
                pine(cv, cx, crest_y(cx) + 14, h * 1.2, near.blended(far.fill, 0.25), near.dimmed(0.3))
    cv.part(ridge(735, crest), near, outline=2.0, shadow=30, highlight=7, shadow_dir=(1, -1), inset=3)
    return _crop(cv)


def near_layer(style: BackgroundStyle):
    """A tree line: a paler back row, a full-colour front row and bushes."""
    cv = _canvas()
    rng = random.Random(style.seed + 23)
    ground = 965.0
    back = [(i * SIZE / 6 + rng.uniform(-25, 25), rng.uniform(230, 300), rng.random() < 0.35) for i in range(6)]
    front = [(i * SIZE / 4 + SIZE / 8 + rng.uniform(-30, 30), rng.uniform(300, 380), rng.random() < 0.3) for i in range(4)]
    for row, mat, drop in ((back, style.near_back, -30.0), (front, style.near_front, 0.0)):
        for x, h, is_pine in row:
            for cx in _wrapped(x):
                if is_pine:
                    pine(cv, cx, ground + drop, h * 1.05, mat, style.trunk.dimmed(0.15 if drop else 0.0))
                else:
                    round_tree(cv, cx, ground + drop, h, mat, style.trunk.dimmed(0.15 if drop else 0.0), random.Random(int(x * 3)))
    # bushes and the undergrowth hiding the trunks' feet
    hedge(cv, ground - 6, 15, (26, 46), style.bush.dimmed(0.1), rng)
    hedge(cv, ground + 38, 11, (30, 52), style.bush, rng)
    return _crop(cv)


def hedge(cv: Canvas, y: float, count: int, radii, mat: Material, rng: random.Random) -> None:
    """A bumpy band of bush along the layer: overlapping balls over a base."""
    balls = []
    for i in range(count):
        x = (i + rng.uniform(-0.3, 0.3)) * SIZE / count
        r = rng.uniform(*radii)
        for cx in _wrapped(x):
            balls.append(circle(cx, y - r * 0.35, r))
    balls.append(rounded_rect(-PAD, y, SIZE + PAD, SIZE + PAD + 10, 0))
    m = cv.part(balls, mat, outline=2.0, shadow=0, highlight=5, inset=3)
    cv.fill(rounded_rect(-PAD, y + 22, SIZE + PAD, SIZE + PAD, 0), mat.shadow, alpha=0.6, clip=m)


def _soft(fill, outline_mix: float = 0.55, **kw) -> Material:
    m = Material.of(fill, **kw)
    return Material(fill=m.fill, outline=mix(m.outline, m.fill, outline_mix), shadow=m.shadow, highlight=m.highlight)


FOREST_SKY = BackgroundStyle(
    sky_top=as_rgb("#4fb0f2"),
    sky_bottom=as_rgb("#d9f3ff"),
    cloud=Material.of("#ffffff", outline="#9cc9ea", shadow="#e1f0fb", highlight="#ffffff"),
    far=[_soft("#9fd3d9", 0.5, shadow="#8cc1cf", highlight="#c4e8e6"), _soft("#7fc48f", 0.45, shadow="#69ae82", highlight="#a8dfa4")],
    near_back=_soft("#58ad5a", 0.35, shadow="#468f4f", highlight="#7fcc6d"),
    near_front=_soft("#3f9a45", 0.2, shadow="#2f7c3b", highlight="#66bb56"),
    trunk=_soft("#7a5238", 0.3, shadow="#61402c"),
    bush=_soft("#2f8a3c", 0.2, shadow="#236e31", highlight="#4fae4a"),
)


# world -> layers, farthest first: (file name, drawer, parallax factor)
WORLDS = {"forest": [("forest_0", sky, 0.1), ("forest_1", far_layer, 0.3), ("forest_2", near_layer, 0.6)]}
STYLES = {"forest": FOREST_SKY}
