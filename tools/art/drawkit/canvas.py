"""A supersampled canvas that draws outlined, shaded vector parts.

Design coordinates go through the canvas's current transform (its "view") to
output pixels; the canvas itself works at `ss` times that resolution and
scales down with Lanczos at the end, which gives clean anti-aliased edges from
plain hard-edged polygons.

A part is one material: the union of its shapes gets a dark outline grown
around it (a true offset, so corners stay round), then the fill, then a shadow
crescent on the side away from the top-left light and an inset highlight on
the lit side. Parts drawn later overlap earlier ones with their own outline,
which is what separates an arm from the body behind it.
"""

from __future__ import annotations

import math
from contextlib import contextmanager
from dataclasses import dataclass
from typing import Iterable, Sequence

import numpy as np
from PIL import Image, ImageDraw, ImageFilter

from .color import Material, as_rgb
from .geometry import Affine

LIGHT = (1.0, 1.0)  # shadows fall down-right: the sun is top-left


@dataclass
class Mask:
    """A boolean coverage mask placed at (x0, y0) in supersampled pixels."""

    x0: int
    y0: int
    a: np.ndarray

    @property
    def x1(self) -> int:
        return self.x0 + self.a.shape[1]

    @property
    def y1(self) -> int:
        return self.y0 + self.a.shape[0]

    def window(self, x0: int, y0: int, x1: int, y1: int) -> np.ndarray:
        """This mask resampled onto another box (False outside)."""
        out = np.zeros((y1 - y0, x1 - x0), dtype=bool)
        ix0, iy0 = max(x0, self.x0), max(y0, self.y0)
        ix1, iy1 = min(x1, self.x1), min(y1, self.y1)
        if ix0 < ix1 and iy0 < iy1:
            out[iy0 - y0 : iy1 - y0, ix0 - x0 : ix1 - x0] = self.a[iy0 - self.y0 : iy1 - self.y0, ix0 - self.x0 : ix1 - self.x0]
        return out

    def union(self, other: "Mask") -> "Mask":
        x0, y0 = min(self.x0, other.x0), min(self.y0, other.y0)
        x1, y1 = max(self.x1, other.x1), max(self.y1, other.y1)
        return Mask(x0, y0, self.window(x0, y0, x1, y1) | other.window(x0, y0, x1, y1))


def shift(a: np.ndarray, dx: int, dy: int) -> np.ndarray:
    """Content moved by (dx, dy) pixels; vacated pixels are False."""
    out = np.zeros_like(a)
    h, w = a.shape
    if abs(dx) >= w or abs(dy) >= h:
        return out
    sx0, sx1 = max(0, -dx), min(w, w - dx)
    sy0, sy1 = max(0, -dy), min(h, h - dy)
    out[sy0 + dy : sy1 + dy, sx0 + dx : sx1 + dx] = a[sy0:sy1, sx0:sx1]
    return out


def dilate(a: np.ndarray, r: int) -> np.ndarray:
    """Octagonal dilation by r pixels: cross and square steps alternate,
    which stays close to a disc without a costly round kernel."""
    out = a.copy()
    for i in range(r):
        g = out.copy()
        g[1:, :] |= out[:-1, :]
        g[:-1, :] |= out[1:, :]
        g[:, 1:] |= out[:, :-1]
        g[:, :-1] |= out[:, 1:]
        if i % 2 == 1:
            g[1:, 1:] |= out[:-1, :-1]
            g[:-1, :-1] |= out[1:, 1:]
            g[1:, :-1] |= out[:-1, 1:]
            g[:-1, 1:] |= out[1:, :-1]
        out = g
    return out


def erode(a: np.ndarray, r: int) -> np.ndarray:
    return ~dilate(~a, r)


class Canvas:
    """An RGBA picture of w x h output pixels drawn at ss times that size."""

    def __init__(self, w: int, h: int, ss: int = 4, view: Affine | None = None):
        self.w, self.h, self.ss = w, h, ss
        self.px = np.zeros((h * ss, w * ss, 4), dtype=np.uint8)
        self.view = view or Affine()

    # -- transforms -------------------------------------------------------
    @contextmanager
    def transform(self, t: Affine):
        saved = self.view
        self.view = self.view @ t
        try:
            yield self
        finally:
            self.view = saved

    def to_ss(self, pts) -> np.ndarray:
        return self.view.apply(pts) * self.ss

    # -- rasterising ------------------------------------------------------
    def _bbox(self, polys: Sequence[np.ndarray], pad: float) -> tuple[int, int, int, int] | None:
        allp = np.concatenate(polys, axis=0)
        x0 = int(math.floor(allp[:, 0].min() - pad)) - 2
        y0 = int(math.floor(allp[:, 1].min() - pad)) - 2
        x1 = int(math.ceil(allp[:, 0].max() + pad)) + 2
        y1 = int(math.ceil(allp[:, 1].max() + pad)) + 2
        x0, y0 = max(0, x0), max(0, y0)
        x1, y1 = min(self.px.shape[1], x1), min(self.px.shape[0], y1)
        if x0 >= x1 or y0 >= y1:
            return None
        return x0, y0, x1, y1

    @staticmethod
    def _raster(polys: Sequence[np.ndarray], box, grow: float = 0.0, closed: bool = True, filled: bool = True) -> np.ndarray:
        x0, y0, x1, y1 = box
        im = Image.new("L", (x1 - x0, y1 - y0), 0)
        d = ImageDraw.Draw(im)
        for p in polys:
            q = [(float(x - x0), float(y - y0)) for x, y in p]
            if closed and filled and len(q) >= 3:
                d.polygon(q, fill=255)
            if grow > 0.25:
                ring = q + [q[0]] if closed else q
                if len(ring) >= 2:
                    d.line(ring, fill=255, width=max(1, int(round(grow * 2))), joint="curve")
                for cx, cy in (ring[0], ring[-1]):
                    d.ellipse([cx - grow, cy - grow, cx + grow, cy + grow], fill=255)
        return np.asarray(im) > 127

    def _paint(self, box, mask: np.ndarray, colour, alpha: float = 1.0) -> None:
        if not mask.any():
            return
        x0, y0, x1, y1 = box
        region = self.px[y0:y1, x0:x1]
        rgb = np.array(as_rgb(colour), dtype=np.float32)
        if alpha >= 0.999:
            region[mask, :3] = rgb.astype(np.uint8)
            region[mask, 3] = 255
            return
        dst = region[mask].astype(np.float32)
        da = dst[:, 3:4] / 255.0
        oa = alpha + da * (1 - alpha)
        out_rgb = (rgb * alpha + dst[:, :3] * da * (1 - alpha)) / np.maximum(oa, 1e-6)
        region[mask, :3] = np.clip(out_rgb, 0, 255).astype(np.uint8)
        region[mask, 3] = np.clip(oa[:, 0] * 255, 0, 255).astype(np.uint8)

    def _paint_soft(self, box, cover: np.ndarray, colour, alpha: float = 1.0) -> None:
        """Blend with a fractional coverage (0..1 floats) instead of a hard mask."""
        x0, y0, x1, y1 = box
        region = self.px[y0:y1, x0:x1].astype(np.float32)
        a = np.clip(cover * alpha, 0, 1)[..., None]
        rgb = np.array(as_rgb(colour), dtype=np.float32)
        da = region[..., 3:4] / 255.0
        oa = a + da * (1 - a)
        out_rgb = (rgb * a + region[..., :3] * da * (1 - a)) / np.maximum(oa, 1e-6)
        self.px[y0:y1, x0:x1, :3] = np.clip(out_rgb, 0, 255).astype(np.uint8)
        self.px[y0:y1, x0:x1, 3] = np.clip(oa[..., 0] * 255, 0, 255).astype(np.uint8)

    # -- drawing ----------------------------------------------------------
    def part(
        self,
        shapes: np.ndarray | Iterable[np.ndarray],
        mat: Material,
        outline: float = 2.0,
        shadow: float | None = None,
        highlight: float | None = None,
        inset: float = 1.6,
        clip: Mask | None = None,
        alpha: float = 1.0,
        spots: Iterable[np.ndarray] = (),
        shadow_dir: tuple[float, float] = LIGHT,
    ) -> Mask | None:
        """Draw an outlined, shaded part; returns its fill mask.

        shadow / highlight are the crescent offsets in output pixels (None picks
        them from the part's size, 0 turns the tone off). spots are extra
        highlight shapes in design coordinates (glints on metal and glass).
        shadow_dir is the side whose rim falls in shade: down-right for things
        standing free, up-right for ridges and hills whose underside is hidden.
        """
        polys = [self.to_ss(s) for s in ([shapes] if isinstance(shapes, np.ndarray) else list(shapes))]
        polys = [p for p in polys if len(p) >= 3]
        if not polys:
            return None
        grow = outline * self.ss
        box = self._bbox(polys, grow)
        if box is None:
            return None
        fill = self._raster(polys, box)
        ring = self._raster(polys, box, grow) if outline > 0 else fill
        if clip is not None:
            cm = clip.window(*box)
            fill &= cm
            ring &= cm
        self._paint(box, ring, mat.outline, alpha)
        self._paint(box, fill, mat.fill, alpha)
        ys, xs = np.nonzero(fill)
        if len(xs) == 0:
            return Mask(box[0], box[1], fill)
        size = min(xs.max() - xs.min(), ys.max() - ys.min()) / self.ss
        k = shadow if shadow is not None else min(10.0, max(1.5, size * 0.16))
        h = highlight if highlight is not None else min(6.0, max(1.0, size * 0.10))
        if k > 0:
            dk = int(round(k * self.ss * shadow_dir[0])), int(round(k * self.ss * shadow_dir[1]))
            self._paint(box, fill & ~shift(fill, -dk[0], -dk[1]), mat.shadow, alpha)
        if h > 0 and size > 4:
            inner = erode(fill, int(round(inset * self.ss)))
            dh = int(round(h * self.ss))
            self._paint(box, inner & ~shift(inner, dh, dh), mat.highlight, alpha)
        for s in spots:
            sp = self.to_ss(s)
            sb = self._bbox([sp], 0)
            if sb is None:
                continue
            m = self._raster([sp], sb) & Mask(box[0], box[1], fill).window(*sb)
            self._paint(sb, m, mat.highlight, alpha)
        return Mask(box[0], box[1], fill)

    def fill(self, shapes, colour, alpha: float = 1.0, clip: Mask | None = None, grow: float = 0.0) -> Mask | None:
        """A flat, unoutlined shape: pupils, blush, stripes, flat backdrops."""
        polys = [self.to_ss(s) for s in ([shapes] if isinstance(shapes, np.ndarray) else list(shapes))]
        polys = [p for p in polys if len(p) >= 3]
        if not polys:
            return None
        box = self._bbox(polys, grow * self.ss)
        if box is None:
            return None
        m = self._raster(polys, box, grow * self.ss)
        if clip is not None:
            m &= clip.window(*box)
        self._paint(box, m, colour, alpha)
        return Mask(box[0], box[1], m)

    def stroke(self, points, width: float, colour, alpha: float = 1.0, closed: bool = False, clip: Mask | None = None) -> Mask | None:
        """A round-capped line of the given output width (mouths, cracks, seams)."""
        p = self.to_ss(points)
        r = width * self.ss / 2
        box = self._bbox([p], r)
        if box is None:
            return None
        m = self._raster([p], box, r, closed=closed, filled=False)
        if clip is not None:
            m &= clip.window(*box)
        self._paint(box, m, colour, alpha)
        return Mask(box[0], box[1], m)

    def glow(self, shapes, colour, radius: float, alpha: float = 1.0, clip: Mask | None = None) -> None:
        """A soft blurred shape: light halos, sun glare, magic sparkles."""
        polys = [self.to_ss(s) for s in ([shapes] if isinstance(shapes, np.ndarray) else list(shapes))]
        rad = radius * self.ss
        box = self._bbox(polys, rad * 3)
        if box is None:
            return
        m = self._raster(polys, box).astype(np.uint8) * 255
        im = Image.fromarray(m, "L").filter(ImageFilter.GaussianBlur(rad))
        cover = np.asarray(im).astype(np.float32) / 255.0
        if clip is not None:
            cover *= clip.window(*box)
        self._paint_soft(box, cover, colour, alpha)

    def gradient(self, shapes, top, bottom, y_top: float, y_bottom: float, clip: Mask | None = None) -> Mask | None:
        """Fill shapes with a vertical blend between two design-space heights."""
        polys = [self.to_ss(s) for s in ([shapes] if isinstance(shapes, np.ndarray) else list(shapes))]
        box = self._bbox(polys, 0)
        if box is None:
            return None
        m = self._raster(polys, box)
        if clip is not None:
            m &= clip.window(*box)
        ya = self.to_ss([(0, y_top)])[0][1]
        yb = self.to_ss([(0, y_bottom)])[0][1]
        ys = np.arange(box[1], box[3], dtype=np.float32)
        t = np.clip((ys - ya) / max(1e-6, yb - ya), 0, 1)[:, None]
        a, b = np.array(as_rgb(top), np.float32), np.array(as_rgb(bottom), np.float32)
        col = a + (b - a) * t[..., None]
        col = np.broadcast_to(col, (box[3] - box[1], box[2] - box[0], 3))
        region = self.px[box[1] : box[3], box[0] : box[2]]
        region[m, :3] = col[m].astype(np.uint8)
        region[m, 3] = 255
        return Mask(box[0], box[1], m)

    def mask_of(self, shapes) -> Mask | None:
        polys = [self.to_ss(s) for s in ([shapes] if isinstance(shapes, np.ndarray) else list(shapes))]
        box = self._bbox(polys, 0)
        if box is None:
            return None
        return Mask(box[0], box[1], self._raster(polys, box))

    def tint(self, colour, amount: float) -> None:
        """Pull every opaque pixel towards colour (hit flashes, inactive looks)."""
        rgb = np.array(as_rgb(colour), np.float32)
        p = self.px[..., :3].astype(np.float32)
        self.px[..., :3] = np.clip(p + (rgb - p) * amount, 0, 255).astype(np.uint8)

    def flash(self, amount: float, colour=(255, 255, 255)) -> None:
        """A hit flash: fills blaze towards colour while dark outlines and eyes
        stay, so the silhouette still reads (plain fading would look like the
        half-transparent invulnerable state)."""
        p = self.px[..., :3].astype(np.float32)
        lum = (p[..., 0] * 0.299 + p[..., 1] * 0.587 + p[..., 2] * 0.114) / 255.0
        w = np.clip((lum - 0.22) / 0.2, 0, 1)[..., None] * amount
        rgb = np.array(as_rgb(colour), np.float32)
        self.px[..., :3] = np.clip(p + (rgb - p) * w, 0, 255).astype(np.uint8)

    # -- output -----------------------------------------------------------
    def image(self) -> Image.Image:
        big = Image.fromarray(self.px, "RGBA").convert("RGBa")
        small = big.resize((self.w, self.h), Image.LANCZOS)
        return small.convert("RGBA")
