"""Shapes as polygons and the affine maps that pose them.

Every shape is an (N, 2) float array of points in design pixels. Curves are
sampled densely enough that, drawn at 4x and scaled down, they read as smooth
vector outlines. Keeping everything as plain polygons means one transform
path serves rigs, squash and stretch, and mirrored pieces alike.
"""

from __future__ import annotations

import math
from typing import Iterable, Sequence

import numpy as np

Points = np.ndarray


class Affine:
    """A 2D affine map stored as a 3x3 matrix; a @ b applies b first."""

    __slots__ = ("m",)

    def __init__(self, m=None):
        self.m = np.eye(3) if m is None else np.asarray(m, dtype=float)

    @staticmethod
    def translate(x: float, y: float) -> "Affine":
        return Affine([[1, 0, x], [0, 1, y], [0, 0, 1]])

    @staticmethod
    def scale(sx: float, sy: float | None = None) -> "Affine":
        sy = sx if sy is None else sy
        return Affine([[sx, 0, 0], [0, sy, 0], [0, 0, 1]])

    @staticmethod
    def rotate(degrees: float) -> "Affine":
        """Counter-clockwise in a y-up frame."""
        a = math.radians(degrees)
        c, s = math.cos(a), math.sin(a)
        return Affine([[c, -s, 0], [s, c, 0], [0, 0, 1]])

    @staticmethod
    def about(pivot: Sequence[float], inner: "Affine") -> "Affine":
        """inner applied around pivot instead of the origin."""
        px, py = pivot
        return Affine.translate(px, py) @ inner @ Affine.translate(-px, -py)

    def __matmul__(self, other: "Affine") -> "Affine":
        return Affine(self.m @ other.m)

    def apply(self, pts) -> Points:
        p = np.asarray(pts, dtype=float).reshape(-1, 2)
        return p @ self.m[:2, :2].T + self.m[:2, 2]

    def point(self, x: float, y: float) -> tuple[float, float]:
        p = self.apply([(x, y)])[0]
        return (float(p[0]), float(p[1]))

    def mean_scale(self) -> float:
        return math.sqrt(abs(np.linalg.det(self.m[:2, :2])))


def _count(radius: float, minimum: int = 24) -> int:
    return max(minimum, int(radius * 1.6))


def ellipse(cx: float, cy: float, rx: float, ry: float, n: int | None = None, start: float = 0.0) -> Points:
    n = n or _count(max(rx, ry))
    t = np.linspace(0, 2 * math.pi, n, endpoint=False) + start
    return np.stack([cx + rx * np.cos(t), cy + ry * np.sin(t)], axis=1)


def circle(cx: float, cy: float, r: float, n: int | None = None) -> Points:
    return ellipse(cx, cy, r, r, n)


def arc(cx: float, cy: float, rx: float, ry: float, a0: float, a1: float, n: int | None = None) -> Points:
    """Points along an elliptical arc from a0 to a1 degrees (both included)."""
    n = n or max(8, int(abs(a1 - a0) / 360 * _count(max(rx, ry))))
    t = np.radians(np.linspace(a0, a1, n))
    return np.stack([cx + rx * np.cos(t), cy + ry * np.sin(t)], axis=1)


def rounded_rect(x0: float, y0: float, x1: float, y1: float, r: float | Sequence[float]) -> Points:
    """Axis-aligned rectangle with rounded corners; r is one radius or
    (bottom-left, bottom-right, top-right, top-left) in a y-up frame."""
    if isinstance(r, (int, float)):
        radii = [float(r)] * 4
    else:
        radii = [float(v) for v in r]
    w, h = x1 - x0, y1 - y0
    radii = [max(0.0, min(v, w / 2, h / 2)) for v in radii]
    bl, br, tr, tl = radii
    pts: list[Points] = []

    def corner(cx, cy, rad, a0):
        if rad <= 0:
            return np.array([[cx, cy]])
        return arc(cx, cy, rad, rad, a0, a0 + 90)

    pts.append(corner(x0 + bl, y0 + bl, bl, 180) if bl else np.array([[x0, y0]]))
    pts.append(corner(x1 - br, y0 + br, br, 270) if br else np.array([[x1, y0]]))
    pts.append(corner(x1 - tr, y1 - tr, tr, 0) if tr else np.array([[x1, y1]]))
    pts.append(corner(x0 + tl, y1 - tl, tl, 90) if tl else np.array([[x0, y1]]))
    return np.concatenate(pts, axis=0)


def convex_hull(points) -> Points:
    """Andrew's monotone chain; returns counter-clockwise hull."""
    p = sorted(set(map(tuple, np.round(np.asarray(points, dtype=float), 4))))
    if len(p) < 3:
        return np.array(p, dtype=float)

    def cross(o, a, b):
        return (a[0] - o[0]) * (b[1] - o[1]) - (a[1] - o[1]) * (b[0] - o[0])

    lower: list = []
    for q in p:
        while len(lower) >= 2 and cross(lower[-2], lower[-1], q) <= 0:
            lower.pop()
        lower.append(q)
    upper: list = []
    for q in reversed(p):
        while len(upper) >= 2 and cross(upper[-2], upper[-1], q) <= 0:
            upper.pop()
        upper.append(q)
    return np.array(lower[:-1] + upper[:-1], dtype=float)


def capsule(p0: Sequence[float], p1: Sequence[float], r0: float, r1: float | None = None) -> Points:
    """A tapered limb: the hull of two circles."""
    r1 = r0 if r1 is None else r1
    return convex_hull(np.concatenate([circle(p0[0], p0[1], r0), circle(p1[0], p1[1], r1)]))


def blob(centres: Iterable[Sequence[float]], radii: Iterable[float] | float) -> Points:
    """Hull of several circles: rounded convex forms (bodies, rocks, helmets)."""
    cs = list(centres)
    rs = [radii] * len(cs) if isinstance(radii, (int, float)) else list(radii)
    return convex_hull(np.concatenate([circle(c[0], c[1], r) for c, r in zip(cs, rs)]))


def spline(control: Sequence[Sequence[float]], samples: int = 12, closed: bool = True) -> Points:
    """Catmull-Rom curve through the control points."""
    c = np.asarray(control, dtype=float)
    n = len(c)
    out = []
    segments = n if closed else n - 1
    for i in range(segments):
        p0 = c[(i - 1) % n] if closed or i > 0 else c[0]
        p1 = c[i]
        p2 = c[(i + 1) % n]
        p3 = c[(i + 2) % n] if closed or i + 2 < n else c[-1]
        for k in range(samples):
            t = k / samples
            t2, t3 = t * t, t * t * t
            out.append(
                0.5
                * (
                    2 * p1
                    + (-p0 + p2) * t
                    + (2 * p0 - 5 * p1 + 4 * p2 - p3) * t2
                    + (-p0 + 3 * p1 - 3 * p2 + p3) * t3
                )
            )
    if not closed:
        out.append(c[-1])
    return np.array(out)


def bezier(p0, p1, p2, p3, n: int = 16) -> Points:
    """Cubic Bezier sampled at n+1 points."""
    t = np.linspace(0, 1, n + 1)[:, None]
    p0, p1, p2, p3 = (np.asarray(p, dtype=float) for p in (p0, p1, p2, p3))
    return (1 - t) ** 3 * p0 + 3 * (1 - t) ** 2 * t * p1 + 3 * (1 - t) * t**2 * p2 + t**3 * p3


def star(cx: float, cy: float, r_out: float, r_in: float, points: int = 5, rotation: float = 90.0, round_tips: float = 0.0) -> Points:
    """A star polygon; round_tips > 0 softens the points with small arcs."""
    verts = []
    for i in range(points * 2):
        a = math.radians(rotation + i * 180.0 / points)
        r = r_out if i % 2 == 0 else r_in
        verts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    if round_tips <= 0:
        return np.array(verts)
    return spline(verts, samples=6)


def regular(cx: float, cy: float, r: float, sides: int, rotation: float = 90.0) -> Points:
    a = np.radians(rotation + np.arange(sides) * 360.0 / sides)
    return np.stack([cx + r * np.cos(a), cy + r * np.sin(a)], axis=1)


def polyline_band(points: Sequence[Sequence[float]], width: float) -> Points:
    """A closed polygon of constant width around an open polyline (ribbons, stems)."""
    p = np.asarray(points, dtype=float)
    d = np.gradient(p, axis=0)
    n = np.stack([-d[:, 1], d[:, 0]], axis=1)
    n /= np.maximum(1e-9, np.linalg.norm(n, axis=1))[:, None]
    w = np.full(len(p), width / 2.0) if np.isscalar(width) else np.asarray(width) / 2.0
    left = p + n * w[:, None]
    right = p - n * w[:, None]
    return np.concatenate([left, right[::-1]], axis=0)


def wave(x0: float, x1: float, base: float, amplitude: float, period: float, phase: float = 0.0, step: float = 1.0) -> Points:
    """Points of a sine wave from x0 to x1: scalloped grass, flags, water."""
    xs = np.arange(x0, x1 + step * 0.5, step)
    ys = base + amplitude * np.sin((xs / period) * 2 * math.pi + phase)
    return np.stack([xs, ys], axis=1)


def direction(angle_from_down: float) -> tuple[float, float]:
    """Unit vector for a limb angle measured from straight down (y-up frame),
    positive angles swinging forward (towards +x)."""
    a = math.radians(angle_from_down)
    return (math.sin(a), -math.cos(a))
