"""Faces and small effects shared by every creature: eyes, mouths, blush,
sparkles, dizzy stars, motion swooshes.

All sizes are design pixels; positions are in whatever frame the canvas is
currently transformed to (usually a head frame with y up).
"""

from __future__ import annotations

import math

import numpy as np

from .canvas import Canvas
from .color import Material, as_rgb, darker, lighter, mix
from .geometry import arc, circle, ellipse, star

EYE_DARK = (44, 34, 66)
WHITE = (255, 255, 255)
MOUTH_DARK = (110, 38, 48)
TONGUE = (238, 110, 120)
BLUSH = (255, 120, 130)


def eye(cv: Canvas, x: float, y: float, rx: float, ry: float, state: str = "open", iris=(90, 160, 80), look: float = 0.0, dark=EYE_DARK) -> None:
    """A big readable cartoon eye: dark oval, a coloured lower iris, two shines.

    States: open, wide, blink, happy, squeeze_near (>), squeeze_far (<), cross.
    """
    dark = as_rgb(dark)
    lw = max(2.0, rx * 0.42)
    if state in ("open", "wide"):
        k = 1.12 if state == "wide" else 1.0
        rxx, ryy = rx * k, ry * k
        cv.fill(ellipse(x, y, rxx, ryy), dark)
        cv.fill(ellipse(x + look * rx * 0.15, y - ryy * 0.38, rxx * 0.72, ryy * 0.42), mix(iris, dark, 0.15))
        cv.fill(circle(x - rxx * 0.28 + look * rx * 0.2, y + ryy * 0.34, rxx * 0.42), WHITE)
        cv.fill(circle(x + rxx * 0.32 + look * rx * 0.2, y - ryy * 0.3, rxx * 0.2), WHITE, alpha=0.9)
    elif state == "blink":
        cv.stroke(arc(x, y + ry * 0.1, rx * 1.05, ry * 0.45, 200, 340), lw, dark)
    elif state == "happy":
        cv.stroke(arc(x, y - ry * 0.35, rx * 1.0, ry * 0.75, 20, 160), lw, dark)
    elif state in ("squeeze_near", "squeeze_far"):
        s = 1 if state == "squeeze_near" else -1
        pts = [(x - s * rx, y + ry * 0.55), (x + s * rx * 0.8, y), (x - s * rx, y - ry * 0.55)]
        cv.stroke(pts, lw, dark)
    elif state == "cross":
        r = min(rx, ry) * 1.05
        cv.stroke([(x - r, y + r), (x + r, y - r)], lw, dark)
        cv.stroke([(x - r, y - r), (x + r, y + r)], lw, dark)
    else:
        raise ValueError(f"unknown eye state '{state}'")


def mouth(cv: Canvas, x: float, y: float, w: float, state: str = "smile", dark=MOUTH_DARK, lip: float = 2.0) -> None:
    """Mouth shapes: smile, grin, open, o, grit, wavy, flat."""
    dark = as_rgb(dark)
    if state == "smile":
        cv.stroke(arc(x, y + w * 0.35, w * 0.5, w * 0.42, 215, 325), lip, dark)
    elif state in ("grin", "open"):
        h = w * (0.55 if state == "grin" else 0.7)
        if state == "grin":
            pts = list(arc(x, y + h * 0.25, w * 0.5, h * 0.85, 180, 360))
        else:
            pts = list(ellipse(x, y - h * 0.1, w * 0.36, h * 0.5))
        shape = np.array(pts)
        m = cv.part(shape, Material.of(dark, outline=darker(dark, 0.3)), outline=1.2, shadow=0, highlight=0)
        cv.fill(ellipse(x + w * 0.05, y - h * 0.55, w * 0.3, h * 0.32), TONGUE, clip=m)
    elif state == "o":
        shape = ellipse(x, y, w * 0.22, w * 0.28)
        m = cv.part(shape, Material.of(dark, outline=darker(dark, 0.3)), outline=1.2, shadow=0, highlight=0)
        cv.fill(ellipse(x, y - w * 0.15, w * 0.16, w * 0.12), TONGUE, clip=m)
    elif state == "grit":
        shape = np.array([(x - w * 0.45, y + w * 0.08), (x + w * 0.45, y + w * 0.12), (x + w * 0.38, y - w * 0.18), (x - w * 0.38, y - w * 0.16)])
        m = cv.part(shape, Material.of(WHITE, outline=dark), outline=1.6, shadow=0, highlight=0)
        cv.stroke([(x - w * 0.4, y - w * 0.03), (x + w * 0.4, y)], 1.0, mix(dark, WHITE, 0.5), clip=m)
    elif state == "wavy":
        pts = [(x - w * 0.45 + i * w * 0.15, y + (w * 0.08 if i % 2 else -w * 0.08)) for i in range(7)]
        cv.stroke(pts, lip, dark)
    elif state == "flat":
        cv.stroke([(x - w * 0.3, y), (x + w * 0.3, y - w * 0.03)], lip, dark)
    else:
        raise ValueError(f"unknown mouth state '{state}'")


def blush(cv: Canvas, x: float, y: float, rx: float, ry: float, colour=BLUSH, alpha: float = 0.45) -> None:
    cv.fill(ellipse(x, y, rx, ry), colour, alpha=alpha)


def sparkle(cv: Canvas, x: float, y: float, r: float, colour=(255, 246, 170), alpha: float = 1.0) -> None:
    """A four-point twinkle with a soft glow."""
    cv.glow(circle(x, y, r * 0.5), colour, r * 0.45, alpha=0.7 * alpha)
    cv.part(star(x, y, r, r * 0.28, points=4, rotation=90), Material.of(colour, outline=darker(colour, 0.45)), outline=1.2, shadow=0, highlight=0, alpha=alpha)
    cv.fill(circle(x, y, r * 0.18), WHITE, alpha=alpha)


def dizzy_stars(cv: Canvas, x: float, y: float, rx: float, ry: float, phase: float, count: int = 3, colour=(255, 214, 72)) -> None:
    """Little stars circling over a knocked-out head (y up)."""
    mat = Material.of(colour)
    cv.stroke(ellipse(x, y, rx, ry, n=48), 1.2, lighter(colour, 0.5), alpha=0.5, closed=True)
    for i in range(count):
        a = 2 * math.pi * (phase + i / count)
        sx, sy = x + rx * math.cos(a), y + ry * math.sin(a)
        size = 6.5 + 2.0 * math.sin(a)  # nearer stars look bigger
        cv.part(star(sx, sy, size, size * 0.48, 5, rotation=90 + a * 30, round_tips=1), mat, outline=1.5, shadow=1.2, highlight=0)


def swoosh(cv: Canvas, x: float, y: float, r: float, a0: float, a1: float, width: float = 6.0, colour=WHITE, alpha: float = 0.55) -> None:
    """A motion arc behind a fast swing."""
    pts = arc(x, y, r, r, a0, a1, n=24)
    for i in range(len(pts) - 1):
        t = i / (len(pts) - 1)
        cv.stroke(pts[i : i + 2], width * (0.3 + 0.7 * t), colour, alpha=alpha * (0.3 + 0.7 * t))


def impact(cv: Canvas, x: float, y: float, r: float, colour=(255, 236, 140)) -> None:
    """A spiky pop behind a hit."""
    cv.part(star(x, y, r, r * 0.55, 8, rotation=12), Material.of(colour), outline=1.5, shadow=0, highlight=0)
