"""Pickups and their icons: coin, stone, grow acorn, saviour tea glass.

Each item is a function drawing it centred on (cx, cy) with a size r in
design pixels (y down), so the same drawing serves the small in-level sprite
and the big UI icon.
"""

from __future__ import annotations

import math

import numpy as np

from drawkit import features
from drawkit.canvas import Canvas
from drawkit.color import Material
from drawkit.geometry import Affine, arc, blob, circle, ellipse, rounded_rect, spline, star

GOLD = Material.of("#ffc933", outline="#8a5410", shadow="#f09b1f", highlight="#fff1a6")
GOLD_RIM = Material.of("#f5a623", outline="#8a5410", shadow="#d9801a", highlight="#ffd66b")
STONE = Material.of("#b3a593", outline="#4d4238", shadow="#8f8171", highlight="#dcd2c4")
NUT = Material.of("#e9962f", outline="#6e3a12", shadow="#c7731f", highlight="#ffc56e")
NUT_CAP = Material.of("#8a5a33", outline="#3f2414", shadow="#6d4427", highlight="#aa7a4d")
LEAF = Material.of("#5cc24a", outline="#235a26", shadow="#3f9a38", highlight="#9be36b")
GLASS = Material.of("#e8f6ff", outline="#4a6a86", shadow="#c2dced", highlight="#ffffff")
TEA = Material.of("#d2452b", outline="#6a1a12", shadow="#a8321f", highlight="#f0884f")
SAUCER = Material.of("#f4f0e8", outline="#6f6a7a", shadow="#d6cfc6", highlight="#ffffff")
HEART = Material.of("#ff5c7a", outline="#8a1f3a", shadow="#e03a5c", highlight="#ffb1c0")


def coin(cv: Canvas, cx: float, cy: float, r: float, turn: float = 0.0) -> None:
    """A gold coin with a stamped star; turn in 0..1 spins it about its
    vertical axis (0 face-on, 0.25 edge-on)."""
    squeeze = abs(math.cos(turn * 2 * math.pi))
    rx = max(r * 0.16, r * squeeze)
    edge = r * 0.16 * (1 - squeeze) + r * 0.02
    if edge > 0.6:
        cv.part(ellipse(cx + edge, cy, rx, r), GOLD_RIM, shadow=0, highlight=0)
    face = cv.part(ellipse(cx, cy, rx, r), GOLD, shadow=r * 0.16, highlight=r * 0.1)
    if squeeze > 0.35:
        cv.part(ellipse(cx, cy, rx * 0.72, r * 0.72), GOLD_RIM, outline=max(1.0, r * 0.05), shadow=0, highlight=0, clip=face)
        st = (Affine.translate(cx, cy) @ Affine.scale(squeeze, 1.0)).apply(star(0, 0, r * 0.46, r * 0.21, 5, rotation=-90, round_tips=1))
        cv.part(st, GOLD, outline=max(1.0, r * 0.05), shadow=0, highlight=r * 0.05)
    # a glint that slides across as the coin turns
    gx = cx - rx * 0.45 + rx * 0.2 * math.sin(turn * 2 * math.pi)
    cv.fill(ellipse(gx, cy - r * 0.45, max(0.8, rx * 0.14), r * 0.2), (255, 255, 255), alpha=0.85, clip=face)


def stone(cv: Canvas, cx: float, cy: float, r: float, spin: float = 0.0) -> None:
    """The throwing stone: a chunky rounded pebble with a speck or two."""
    body = (Affine.translate(cx, cy) @ Affine.rotate(spin)).apply(
        blob([(-r * 0.35, r * 0.05), (r * 0.3, -r * 0.12), (r * 0.2, r * 0.3)], [r * 0.7, r * 0.6, r * 0.55]))
    m = cv.part(body, STONE, shadow=r * 0.28, highlight=r * 0.16)
    for ox, oy, rr in ((0.25, 0.2, 0.1), (-0.35, 0.3, 0.08), (0.1, -0.25, 0.07)):
        p = Affine.translate(cx, cy) @ Affine.rotate(spin)
        x, y = p.point(ox * r, oy * r)
        cv.fill(circle(x, y, max(0.8, rr * r)), STONE.outline, alpha=0.55, clip=m)


def acorn(cv: Canvas, cx: float, cy: float, r: float, glow: float = 0.0) -> None:
    """The grow item: a glossy golden acorn with a leaf."""
    if glow > 0:
        cv.glow(circle(cx, cy, r * 0.8), (255, 240, 160), r * 0.25, alpha=glow)
    nut = spline([(cx - r * 0.62, cy - r * 0.05), (cx - r * 0.55, cy + r * 0.45), (cx - r * 0.18, cy + r * 0.85), (cx, cy + r * 0.95),
                  (cx + r * 0.18, cy + r * 0.85), (cx + r * 0.55, cy + r * 0.45), (cx + r * 0.62, cy - r * 0.05)], samples=6)
    cv.part(nut, NUT, shadow=r * 0.2, highlight=r * 0.12, spots=[ellipse(cx - r * 0.3, cy + r * 0.28, r * 0.09, r * 0.18)])
    cv.part(rounded_rect(cx - r * 0.05, cy - r * 0.88, cx + r * 0.09, cy - r * 0.5, r * 0.05), NUT_CAP, outline=max(1.2, r * 0.05), shadow=0, highlight=0)
    leaf = spline([(cx + r * 0.05, cy - r * 0.62), (cx + r * 0.35, cy - r * 0.98), (cx + r * 0.82, cy - r * 0.92), (cx + r * 0.5, cy - r * 0.6)], samples=6)
    lm = cv.part(leaf, LEAF, shadow=r * 0.08, highlight=r * 0.05)
    cv.stroke([(cx + r * 0.12, cy - r * 0.64), (cx + r * 0.6, cy - r * 0.85)], max(1.0, r * 0.04), LEAF.outline, clip=lm)
    capm = cv.part(ellipse(cx, cy - r * 0.22, r * 0.74, r * 0.4), NUT_CAP, shadow=r * 0.12, highlight=r * 0.08)
    # basket weave on the cap
    for i in range(-3, 4):
        x = cx + i * r * 0.22
        cv.stroke([(x - r * 0.12, cy - r * 0.5), (x + r * 0.12, cy + r * 0.1)], max(1.0, r * 0.045), NUT_CAP.outline, alpha=0.45, clip=capm)
        cv.stroke([(x + r * 0.12, cy - r * 0.5), (x - r * 0.12, cy + r * 0.1)], max(1.0, r * 0.045), NUT_CAP.outline, alpha=0.45, clip=capm)
    if glow > 0:
        features.sparkle(cv, cx + r * 0.72, cy + r * 0.15, r * 0.22)


def tea(cv: Canvas, cx: float, cy: float, r: float, steam: float = 0.0) -> None:
    """The saviour item: a tulip tea glass of warm red tea on a saucer, with
    a little heart rising from the steam."""
    cv.part(ellipse(cx, cy + r * 0.8, r * 0.78, r * 0.17), SAUCER, shadow=r * 0.06, highlight=r * 0.04)
    outline = [(cx - r * 0.42, cy - r * 0.55), (cx - r * 0.36, cy - r * 0.2), (cx - r * 0.26, cy + r * 0.05), (cx - r * 0.4, cy + r * 0.42),
               (cx - r * 0.3, cy + r * 0.72), (cx + r * 0.3, cy + r * 0.72), (cx + r * 0.4, cy + r * 0.42), (cx + r * 0.26, cy + r * 0.05),
               (cx + r * 0.36, cy - r * 0.2), (cx + r * 0.42, cy - r * 0.55)]
    glass = spline(outline, samples=6, closed=False)
    glass = np.concatenate([glass, arc(cx, cy - r * 0.55, r * 0.42, r * 0.08, 0, -180)])
    gm = cv.part(glass, GLASS, shadow=0, highlight=0)
    level = cy - r * 0.3
    liquid = np.array([(cx - r, level), (cx + r, level), (cx + r, cy + r), (cx - r, cy + r)])
    cv.part(liquid, TEA, outline=max(1.0, r * 0.035), clip=gm, shadow=r * 0.12, highlight=0)
    cv.fill(ellipse(cx, level, r * 0.34, r * 0.06), TEA.highlight, clip=gm)
    # the glass's shine over the tea
    cv.fill(spline([(cx - r * 0.3, cy - r * 0.45), (cx - r * 0.22, cy - r * 0.1), (cx - r * 0.2, cy + r * 0.1), (cx - r * 0.28, cy + r * 0.45),
                    (cx - r * 0.2, cy + r * 0.45), (cx - r * 0.12, cy + r * 0.1), (cx - r * 0.16, cy - r * 0.45)], samples=4), (255, 255, 255), alpha=0.7, clip=gm)
    cv.stroke(arc(cx, cy - r * 0.55, r * 0.42, r * 0.08, 0, -180), max(1.0, r * 0.05), GLASS.outline)
    # steam and a heart
    for i, dx in enumerate((-0.18, 0.14)):
        x0 = cx + dx * r
        pts = [(x0 + math.sin(t * 5 + steam * 6.28 + i) * r * 0.07, cy - r * 0.66 - t * r * 0.25) for t in np.linspace(0, 1, 8)]
        cv.stroke(pts, max(1.2, r * 0.06), (255, 255, 255), alpha=0.75)
    heart(cv, cx + r * 0.42, cy - r * 0.9 - steam * r * 0.08, r * 0.26)


def heart(cv: Canvas, cx: float, cy: float, r: float, mat: Material = HEART) -> None:
    t = np.linspace(0, 2 * math.pi, 80, endpoint=False)
    x = 16 * np.sin(t) ** 3
    y = -(13 * np.cos(t) - 5 * np.cos(2 * t) - 2 * np.cos(3 * t) - np.cos(4 * t))
    pts = np.stack([cx + x / 17 * r, cy + y / 17 * r], axis=1)
    cv.part(pts, mat, outline=max(1.2, min(2.0, r * 0.12)), shadow=r * 0.2, highlight=r * 0.12)
