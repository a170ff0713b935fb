"""Level objects: the checkpoint flag, the finish flag and the pickups.

Flags are cloth on a pole: a rectangle mapped through a travelling wave,
shaded strip by strip from the wave's slope so folds catch the top-left
light. The same flag code draws the checkpoint's lowered, rising and
flying states and the finish's chequered banner.
"""

from __future__ import annotations

import math
from dataclasses import dataclass

import numpy as np

from drawkit import features
from drawkit.canvas import Canvas
from drawkit.color import Material, mix
from drawkit.geometry import blob, circle, rounded_rect, spline, star

from . import items

POLE = Material.of("#c98d52", outline="#4f2e1a", shadow="#a06a3a", highlight="#e6b27a")
KNOB = items.GOLD
BASE_ROCK = Material.of("#a6aebb", outline="#464c5e", shadow="#848c9c", highlight="#d3d9e3")
MOSS = Material.of("#6fbf45", outline="#2c6a2c")
FLAG_ON = Material.of("#3fbf5a", outline="#1d5a2c", shadow="#2e9a48", highlight="#8be58f")
FLAG_OFF = Material.of("#b7b2c2", outline="#5a566a", shadow="#99949f", highlight="#d9d5e0")
CHECK_DARK = Material.of("#38344a", outline="#1e1b2a", shadow="#2a2738", highlight="#55506a")
CHECK_LIGHT = Material.of("#fbf8f0", outline="#1e1b2a", shadow="#dcd6cc", highlight="#ffffff")


@dataclass
class Flag:
    x: float  # where the cloth meets the pole (left edge, y down)
    y: float
    w: float
    h: float
    amplitude: float = 4.0
    phase: float = 0.0
    droop: float = 0.0  # degrees the cloth hangs down from flying straight out
    waves: float = 1.1

    def map(self, u: float, v: float) -> tuple[float, float]:
        # the free end swings more than the end tied to the pole
        wave = self.amplitude * u * math.sin(2 * math.pi * (u * self.waves) - self.phase)
        px, py = u * self.w, v * self.h + wave
        a = math.radians(self.droop * (0.55 + 0.45 * u))
        rx = px * math.cos(a) - py * math.sin(a) * 0.15
        ry = px * math.sin(a) + py
        return (self.x + rx, self.y + ry)

    def patch(self, u0: float, u1: float, v0: float, v1: float, n: int = 8) -> np.ndarray:
        us = np.linspace(u0, u1, n)
        vs = np.linspace(v0, v1, max(2, n // 2))
        pts = [self.map(u, v0) for u in us] + [self.map(u1, v) for v in vs[1:]] + [self.map(u, v1) for u in us[::-1][1:]] + [self.map(u0, v) for v in vs[::-1][1:-1]]
        return np.array(pts)

    def slope(self, u: float) -> float:
        return math.cos(2 * math.pi * (u * self.waves) - self.phase)


def draw_flag(cv: Canvas, flag: Flag, mat: Material, emblem=None, chequer: int = 0) -> None:
    cloth = cv.part(flag.patch(0, 1, 0, 1, 24), mat, shadow=0, highlight=0)
    if chequer:
        rows = max(2, int(round(chequer * flag.h / flag.w)))
        for i in range(chequer):
            for j in range(rows):
                if (i + j) % 2 == 0:
                    cv.fill(flag.patch(i / chequer, (i + 1) / chequer, j / rows, (j + 1) / rows, 6), CHECK_DARK.fill, clip=cloth)
    # folds: darken strips turned away from the light, lighten those facing it
    strips = 16
    for k in range(strips):
        u0, u1 = k / strips, (k + 1) / strips
        s = flag.slope((u0 + u1) / 2) * min(1.0, flag.amplitude / 3.0)
        if s < -0.35:
            cv.fill(flag.patch(u0, u1, 0, 1, 4), (40, 30, 80), alpha=0.16 + 0.1 * (-s - 0.35), clip=cloth)
        elif s > 0.55:
            cv.fill(flag.patch(u0, u1, 0, 1, 4), (255, 255, 235), alpha=0.18, clip=cloth)
    if emblem:
        emblem(cv, cloth)


def pole(cv: Canvas, x: float, top: float, bottom: float, width: float = 6.0) -> None:
    cv.part(rounded_rect(x - width / 2, top, x + width / 2, bottom, width / 2), POLE, shadow=width * 0.35, highlight=width * 0.2)


def base_rock(cv: Canvas, x: float, ground: float, w: float) -> None:
    m = cv.part(blob([(x - w * 0.3, ground - 7), (x + w * 0.3, ground - 7), (x, ground - 11)], [9, 9, 8]), BASE_ROCK, shadow=4, highlight=2.5)
    cv.part(spline([(x - w * 0.45, ground - 12), (x - w * 0.1, ground - 20), (x + w * 0.25, ground - 17), (x + w * 0.1, ground - 13), (x - w * 0.3, ground - 9)], samples=5),
            MOSS, clip=m, outline=1.4, shadow=1.2, highlight=1)


# -- checkpoint --------------------------------------------------------------
CP_W, CP_H = 96, 160
CP_POLE_X = 24.0
CP_GROUND = CP_H - 4.0


def _leaf_emblem(flag: Flag):
    def draw(cv: Canvas, cloth):
        cx, cy = flag.map(0.48, 0.5)
        st = star(cx, cy, flag.h * 0.3, flag.h * 0.14, 5, rotation=-90, round_tips=1)
        cv.part(st, Material.of("#fff6d8", outline="#1d5a2c"), outline=1.4, shadow=1.2, highlight=0, clip=cloth)
    return draw


def checkpoint(t: float, phase: float, sparkle: float = 0.0):
    """t: 0 lowered and grey, 1 flying at the top in green."""
    cv = Canvas(CP_W, CP_H)
    top = 20.0
    pole(cv, CP_POLE_X, top, CP_GROUND - 8)
    cv.part(circle(CP_POLE_X, top - 1, 6), KNOB, shadow=2, highlight=1.5)
    base_rock(cv, CP_POLE_X, CP_GROUND, 26)
    low_y, high_y = CP_GROUND - 62, top + 6
    y = low_y + (high_y - low_y) * t
    droop = 28 * (1 - t) ** 1.5
    mat = _blend(FLAG_OFF, FLAG_ON, t)
    flag = Flag(CP_POLE_X + 2, y, 50, 32, amplitude=1.0 + 3.5 * t, phase=phase, droop=droop)
    draw_flag(cv, flag, mat, emblem=_leaf_emblem(flag) if t > 0.5 else None)
    if sparkle > 0:
        for (dx, dy, r) in ((22, 8, 8), (-14, 18, 6), (48, 30, 7), (8, -6, 6)):
            features.sparkle(cv, CP_POLE_X + dx, top + dy, r * sparkle)
    return cv.image()


def _blend(a: Material, b: Material, t: float) -> Material:
    return Material(fill=mix(a.fill, b.fill, t), outline=mix(a.outline, b.outline, t), shadow=mix(a.shadow, b.shadow, t), highlight=mix(a.highlight, b.highlight, t))


# -- finish ------------------------------------------------------------------
FIN_W, FIN_H = 128, 224
FIN_POLE_X = 28.0
FIN_GROUND = FIN_H - 4.0


def finish(phase: float):
    cv = Canvas(FIN_W, FIN_H)
    top = 22.0
    pole(cv, FIN_POLE_X, top, FIN_GROUND - 8, width=8)
    flag = Flag(FIN_POLE_X + 3, top + 6, 84, 56, amplitude=5.0, phase=phase, waves=1.2)
    draw_flag(cv, flag, CHECK_LIGHT, chequer=6)
    cv.part(star(FIN_POLE_X, top - 4, 13, 6, 5, rotation=-90, round_tips=1), KNOB, shadow=3, highlight=2)
    base_rock(cv, FIN_POLE_X, FIN_GROUND, 34)
    return cv.image()


# -- pickups -------------------------------------------------------------------
def pickup(draw, size: int, r: float, **kw):
    cv = Canvas(size, size)
    draw(cv, size / 2, size / 2, r, **kw)
    return cv.image()


@dataclass(frozen=True)
class ObjectAnim:
    name: str  # object
    anim: str
    prefix: str  # sprite names are prefix + frame index
    frames: list
    pivot: tuple
    fps: int
    loop: bool
    extra: dict | None = None  # more atlas fields for every frame (a 9-slice "border")


def animations() -> list[ObjectAnim]:
    cp_pivot = (CP_POLE_X / CP_W, (CP_H - CP_GROUND) / CP_H)
    fin_pivot = (FIN_POLE_X / FIN_W, (FIN_H - FIN_GROUND) / FIN_H)
    rise = [0.18, 0.42, 0.68, 0.9, 1.0]
    return [
        ObjectAnim("checkpoint", "idle", "checkpoint_idle_", [checkpoint(0.0, 0.0)], cp_pivot, 10, True),
        ObjectAnim("checkpoint", "rise", "checkpoint_rise_", [checkpoint(t, i * 1.2, sparkle=1.0 if i == len(rise) - 1 else 0.0) for i, t in enumerate(rise)], cp_pivot, 12, False),
        ObjectAnim("checkpoint", "active", "checkpoint_active_", [checkpoint(1.0, 2 * math.pi * i / 6) for i in range(6)], cp_pivot, 10, True),
        ObjectAnim("finish", "wave", "finish_", [finish(2 * math.pi * i / 6) for i in range(6)], fin_pivot, 10, True),
        ObjectAnim("coin", "spin", "coin_", [pickup(items.coin, 44, 19, turn=i / 12) for i in range(6)], (0.5, 0.5), 12, True),
        ObjectAnim("stone", "spin", "stone_", [pickup(items.stone, 32, 11, spin=i * 90) for i in range(4)], (0.5, 0.5), 12, True),
        ObjectAnim("grow", "idle", "grow_", [pickup(items.acorn, 64, 26, glow=0.35 + 0.25 * math.sin(2 * math.pi * i / 4)) for i in range(4)], (0.5, 0.5), 8, True),
        ObjectAnim("saviour", "idle", "saviour_", [pickup(items.tea, 64, 27, steam=i / 4) for i in range(4)], (0.5, 0.5), 8, True),
    ]


GROUPS = [animations]


def controllers(anims: dict, atlas: str) -> dict:
    """The pickups' looping controllers (the checkpoint's is written by hand)."""
    from .controllers import looping

    return {name: looping(anims, atlas, name, next(iter(anims[name]))) for name in ("coin", "stone", "grow", "saviour")}
