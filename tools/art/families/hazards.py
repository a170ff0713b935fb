"""Hazards: the spiked stone, the electric stone, the falling log, the
hanging axe, the mace on its chain, the bouncing mace and the hollow log a
snake lives in.

What hurts is drawn hard: steel spikes and blades with bright tips, hot
yellow sparks. What is only furniture (the logs) is soft round wood. Pivots
sit where the level hinges or turns the thing: the axe and the mace at the
top of their chains, the stones and balls at their middle, the logs at the
middle of their underside.
"""

from __future__ import annotations

import math

import numpy as np

from drawkit import features
from drawkit.canvas import Canvas
from drawkit.color import Material
from drawkit.geometry import Affine, blob, circle, ellipse, rounded_rect, spline, star

from .blocks import IRON, STEEL, WOOD
from .controllers import looping, one_shot
from .level_objects import ObjectAnim

ATLAS = "hazards"
ROCK = Material.of("#9aa1b3", outline="#3c4256", shadow="#7a8196", highlight="#cdd3e2")
SPIKE = Material.of("#dde3ee", outline="#33394c", shadow="#a9b2c4", highlight="#ffffff")
VOLT = Material.of("#fff07a", outline="#a86a00", shadow="#ffd23a", highlight="#ffffff")
CHARGED_ROCK = Material.of("#7d8fbf", outline="#2a3262", shadow="#6073a6", highlight="#b9c8f0")
BARK = Material.of("#9a6438", outline="#43240f", shadow="#7a4b27", highlight="#c48a56")
LOG_END = Material.of("#e8c48a", outline="#43240f", shadow="#d1a66a", highlight="#f7e0b4")


def spikes_around(cv: Canvas, cx: float, cy: float, r: float, count: int, length: float, base: float, turn: float = 0.0) -> None:
    shapes = []
    for k in range(count):
        a = math.radians(turn + k * 360 / count)
        ca, sa = math.cos(a), math.sin(a)
        px, py = -sa, ca
        shapes.append(np.array([(cx + ca * (r - 2) + px * base, cy + sa * (r - 2) + py * base), (cx + ca * (r + length), cy + sa * (r + length)), (cx + ca * (r - 2) - px * base, cy + sa * (r - 2) - py * base)]))
    cv.part(shapes, SPIKE, outline=1.8, shadow=1.5, highlight=0)


def spiked_stone():
    s = 112
    cv = Canvas(s, s)
    c = s / 2
    # spikes on the four faces: whichever way it rests, a face of spikes is up
    shapes = []
    for side in range(4):
        rot = Affine.about((c, c), Affine.rotate(side * 90))
        for k in (-1, 0, 1):
            shapes.append(rot.apply(np.array([(c + k * 14 - 6, c - 34), (c + k * 14, c - 52), (c + k * 14 + 6, c - 34)])))
    cv.part(shapes, SPIKE, outline=1.8, shadow=1.5, highlight=0)
    body = cv.part(rounded_rect(c - 36, c - 36, c + 36, c + 36, 12), ROCK, shadow=6, highlight=3.5)
    for (x0, y0), (x1, y1) in (((c - 20, c + 10), (c - 6, c + 24)), ((c + 8, c - 24), (c + 20, c - 10))):
        cv.stroke([(x0, y0), ((x0 + x1) / 2 + 3, (y0 + y1) / 2), (x1, y1)], 1.6, ROCK.outline, alpha=0.6, clip=body)
    features.eye(cv, c - 12, c - 2, 5.5, 6.5, "open", iris=(220, 70, 60), look=-0.5)
    features.eye(cv, c + 12, c - 2, 5.5, 6.5, "open", iris=(220, 70, 60), look=-0.5)
    cv.stroke([(c - 21, c - 15), (c - 6, c - 10)], 3.0, ROCK.outline)
    cv.stroke([(c + 21, c - 15), (c + 6, c - 10)], 3.0, ROCK.outline)
    features.mouth(cv, c, c + 16, 18, "grit")
    return cv.image()


def _bolt(cv: Canvas, pts, width: float, alpha: float = 1.0) -> None:
    cv.stroke(pts, width + 3.0, VOLT.outline, alpha=alpha)
    cv.stroke(pts, width, VOLT.fill, alpha=alpha)
    cv.stroke(pts, max(1.0, width * 0.35), (255, 255, 255), alpha=alpha)


def electric_stone(on: bool, phase: int = 0):
    s = 112
    cv = Canvas(s, s)
    c = s / 2
    rng = np.random.default_rng(40 + phase)
    if on:
        cv.glow(circle(c, c, 40), (255, 240, 120), 10, alpha=0.6)
    body = cv.part(blob([(c - 14, c - 10), (c + 14, c - 10), (c, c + 14)], [24, 24, 24]), CHARGED_ROCK if on else ROCK, shadow=6, highlight=3.5)
    # copper studs where the charge gathers
    for a in (30, 150, 270):
        x, y = c + 30 * math.cos(math.radians(a)), c - 30 * math.sin(math.radians(a))
        cv.part(circle(x, y, 5), Material.of("#e3894a", outline="#6a2e10"), outline=1.6, shadow=1.5, highlight=1)
    if on:
        for k in range(5):
            a0 = math.radians(k * 72 + phase * 23 + rng.uniform(-10, 10))
            pts = []
            for t in np.linspace(0, 1, 6):
                r = 26 + 26 * t
                wob = rng.uniform(-0.28, 0.28) if 0 < t < 1 else 0.0
                pts.append((c + r * math.cos(a0 + wob), c + r * math.sin(a0 + wob)))
            _bolt(cv, pts, 3.2)
        _bolt(cv, [(c - 16, c - 4), (c - 6, c + 4), (c + 2, c - 6), (c + 14, c + 3)], 2.6)
    else:
        cv.fill(ellipse(c - 6, c - 6, 12, 4), (255, 255, 255), alpha=0.25, clip=body)
    return cv.image()


def _log(cv: Canvas, x0: float, y0: float, x1: float, y1: float, shake: float = 0.0):
    h = y1 - y0
    with cv.transform(Affine.about(((x0 + x1) / 2, (y0 + y1) / 2), Affine.rotate(shake))):
        m = cv.part(rounded_rect(x0, y0, x1, y1, h / 2), BARK, shadow=4, highlight=2.5)
        for k, y in enumerate((y0 + h * 0.32, y0 + h * 0.58, y0 + h * 0.8)):
            cv.stroke([(x0 + 14 + k * 10, y), (x1 - 26 + k * 6, y + 1)], 1.6, BARK.outline, alpha=0.45, clip=m)
        end = cv.part(ellipse(x1 - h * 0.28, (y0 + y1) / 2, h * 0.3, h / 2 - 1), LOG_END, outline=2.0, shadow=0, highlight=0)
        for r in (0.65, 0.35):
            cv.stroke(ellipse(x1 - h * 0.28, (y0 + y1) / 2, h * 0.3 * r, (h / 2 - 1) * r), 1.2, BARK.fill, closed=True, clip=end)
        cv.part(blob([(x0 + 30, y0 + 2), (x0 + 44, y0)], [5, 4]), Material.of("#6fbf45", outline="#2c6a2c"), outline=1.6, shadow=1.2, highlight=1)
        return m


def falling_log(shake: float = 0.0, crack: bool = False):
    w, h = 144, 56
    cv = Canvas(w, h)
    m = _log(cv, 4, 10, w - 4, h - 6, shake)
    if crack:
        cv.stroke([(w / 2 - 6, 12), (w / 2 + 2, 24), (w / 2 - 4, 32), (w / 2 + 4, 44)], 2.2, BARK.outline, clip=m)
        for dx in (-30, 30):
            cv.stroke([(w / 2 + dx, 4), (w / 2 + dx * 1.3, 0)], 2.0, (255, 255, 255), alpha=0.8)
    return cv.image()


def _chain(cv: Canvas, x: float, y0: float, y1: float) -> None:
    n = max(2, int((y1 - y0) / 11))
    for k in range(n):
        y = y0 + (y1 - y0) * (k + 0.5) / n
        if k % 2 == 0:
            cv.part(ellipse(x, y, 4, 7), IRON, outline=1.6, shadow=1.2, highlight=0.8)
        else:
            cv.part(rounded_rect(x - 1.6, y - 7, x + 1.6, y + 7, 1.6), IRON, outline=1.6, shadow=0, highlight=0)


def hanging_axe():
    w, h = 112, 224
    cv = Canvas(w, h)
    x = w / 2
    cv.part(circle(x, 10, 7), IRON, shadow=2, highlight=1.5)
    cv.part(rounded_rect(x - 4, 12, x + 4, h - 60, 4), WOOD, shadow=2.5, highlight=1.5)
    # a broad crescent blade on both sides of the haft: it cuts on the swing either way
    blade = spline([(x - 6, h - 82), (x - 46, h - 92), (x - 52, h - 52), (x - 38, h - 14), (x - 6, h - 26), (x + 6, h - 26), (x + 38, h - 14), (x + 52, h - 52), (x + 46, h - 92), (x + 6, h - 82)], samples=6)
    bm = cv.part(blade, STEEL, shadow=5, highlight=3)
    cv.stroke(spline([(x - 48, h - 88), (x - 53, h - 52), (x - 40, h - 18)], samples=8, closed=False), 3.0, (255, 255, 255), alpha=0.85, clip=bm)
    cv.stroke(spline([(x + 48, h - 88), (x + 53, h - 52), (x + 40, h - 18)], samples=8, closed=False), 3.0, (255, 255, 255), alpha=0.85, clip=bm)
    cv.part(rounded_rect(x - 9, h - 92, x + 9, h - 20, 5), IRON, shadow=2.5, highlight=1.5)
    cv.part(circle(x, h - 56, 4), Material.of("#e8473f", outline="#6a1618"), outline=1.4, shadow=0, highlight=1)
    return cv.image()


def spiked_ball(cv: Canvas, cx: float, cy: float, r: float, turn: float = 0.0, face: bool = False) -> None:
    spikes_around(cv, cx, cy, r, 10, r * 0.55, r * 0.26, turn)
    m = cv.part(circle(cx, cy, r), IRON, shadow=r * 0.22, highlight=r * 0.12)
    cv.fill(ellipse(cx - r * 0.35, cy - r * 0.38, r * 0.22, r * 0.14), (255, 255, 255), alpha=0.65, clip=m)
    if face:
        features.eye(cv, cx - r * 0.3, cy, r * 0.16, r * 0.2, "open", iris=(230, 70, 60))
        features.eye(cv, cx + r * 0.3, cy, r * 0.16, r * 0.2, "open", iris=(230, 70, 60))
        cv.stroke([(cx - r * 0.5, cy - r * 0.28), (cx - r * 0.12, cy - r * 0.16)], 2.4, IRON.outline)
        cv.stroke([(cx + r * 0.5, cy - r * 0.28), (cx + r * 0.12, cy - r * 0.16)], 2.4, IRON.outline)


def mace():
    w, h = 112, 208
    cv = Canvas(w, h)
    x = w / 2
    cv.part(circle(x, 10, 7), IRON, shadow=2, highlight=1.5)
    _chain(cv, x, 14, h - 80)
    spiked_ball(cv, x, h - 52, 28)
    return cv.image()


def bouncing_mace(squash: float = 1.0, turn: float = 0.0):
    s = 104
    cv = Canvas(s, s)
    with cv.transform(Affine.about((s / 2, s / 2), Affine.scale(1 / math.sqrt(squash), squash))):
        spiked_ball(cv, s / 2, s / 2, 27, turn=turn, face=True)
    return cv.image()


def snake_log():
    w, h = 160, 72
    cv = Canvas(w, h)
    _log(cv, 4, 12, w - 4, h - 4)
    # the dark hole in the top the snake comes out of
    hole = cv.part(ellipse(w / 2, 16, 20, 7), Material.of("#3a2414", outline="#43240f"), outline=2.0, shadow=0, highlight=0)
    cv.fill(ellipse(w / 2, 18, 15, 4), (20, 12, 8), clip=hole)
    return cv.image()


def _all() -> list[ObjectAnim]:
    return [
        ObjectAnim("spiked_stone", "idle", "spiked_stone_", [spiked_stone()], (0.5, 0.5), 10, True),
        ObjectAnim("electric_stone", "on", "electric_stone_on_", [electric_stone(True, k) for k in range(4)], (0.5, 0.5), 16, True),
        ObjectAnim("electric_stone", "off", "electric_stone_off_", [electric_stone(False)], (0.5, 0.5), 10, True),
        ObjectAnim("falling_log", "idle", "falling_log_idle_", [falling_log()], (0.5, 6 / 56), 10, True),
        ObjectAnim("falling_log", "creak", "falling_log_creak_", [falling_log(a, crack=True) for a in (-2.5, 2.5, -1.5, 1.0)], (0.5, 6 / 56), 14, True),
        ObjectAnim("hanging_axe", "idle", "hanging_axe_", [hanging_axe()], (0.5, 1 - 10 / 224), 10, True),
        ObjectAnim("mace", "idle", "mace_", [mace()], (0.5, 1 - 10 / 208), 10, True),
        ObjectAnim("bouncing_mace", "spin", "bouncing_mace_spin_", [bouncing_mace(1.0, k * 9) for k in range(4)], (0.5, 0.5), 12, True),
        ObjectAnim("bouncing_mace", "bounce", "bouncing_mace_bounce_", [bouncing_mace(s) for s in (0.75, 0.88, 1.12, 1.0)], (0.5, 0.5), 16, False),
        ObjectAnim("snake_log", "idle", "snake_log_", [snake_log()], (0.5, 4 / 72), 10, True),
    ]


GROUPS = [_all]


def controllers(anims: dict, atlas: str) -> dict:
    return {
        "electric_stone": looping(anims, ATLAS, "electric_stone", "on"),
        "bouncing_mace": one_shot(anims, ATLAS, "bouncing_mace", "spin", "bounce", "isBounce"),
    }
