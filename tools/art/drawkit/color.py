"""Colours and materials.

A material is one fill colour with its outline, shadow and highlight tones.
The tones are derived from the fill so a palette only has to name fills, yet
any tone can be overridden where a hand-picked colour reads better. Shadows
lean cool (towards violet) and highlights warm (towards cream), which keeps
every world's shading consistent with the top-left sun.
"""

from __future__ import annotations

import colorsys
from dataclasses import dataclass

RGB = tuple[int, int, int]
RGBA = tuple[int, int, int, int]

SHADOW_TINT: RGB = (58, 40, 110)
HIGHLIGHT_TINT: RGB = (255, 250, 228)
OUTLINE_TINT: RGB = (40, 22, 48)


def hex_rgb(value: str) -> RGB:
    """'#rrggbb' or 'rrggbb' -> (r, g, b)."""
    v = value.lstrip("#")
    if len(v) != 6:
        raise ValueError(f"colour '{value}' is not #rrggbb")
    return (int(v[0:2], 16), int(v[2:4], 16), int(v[4:6], 16))


def as_rgb(value) -> RGB:
    if isinstance(value, str):
        return hex_rgb(value)
    return (int(value[0]), int(value[1]), int(value[2]))


def mix(a, b, t: float) -> RGB:
    """Linear blend from a (t=0) to b (t=1)."""
    a, b = as_rgb(a), as_rgb(b)
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))  # type: ignore[return-value]


def scale_value(c, factor: float, saturate: float = 1.0) -> RGB:
    """Multiply HSV value by factor and saturation by saturate."""
    r, g, b = (x / 255.0 for x in as_rgb(c))
    h, s, v = colorsys.rgb_to_hsv(r, g, b)
    r, g, b = colorsys.hsv_to_rgb(h, min(1.0, s * saturate), max(0.0, min(1.0, v * factor)))
    return (int(round(r * 255)), int(round(g * 255)), int(round(b * 255)))


def darker(c, amount: float = 0.2) -> RGB:
    """A shade of c: darker and a little cooler."""
    return mix(scale_value(c, 1.0 - amount, 1.0 + amount * 0.5), SHADOW_TINT, amount * 0.35)


def lighter(c, amount: float = 0.2) -> RGB:
    """A tint of c: lighter and a little warmer."""
    return mix(c, HIGHLIGHT_TINT, amount)


def with_alpha(c, alpha: int = 255) -> RGBA:
    r, g, b = as_rgb(c)
    return (r, g, b, alpha)


@dataclass(frozen=True)
class Material:
    """A fill with its derived tones."""

    fill: RGB
    outline: RGB
    shadow: RGB
    highlight: RGB

    @staticmethod
    def of(fill, outline=None, shadow=None, highlight=None) -> "Material":
        f = as_rgb(fill)
        return Material(
            fill=f,
            outline=as_rgb(outline) if outline is not None else mix(scale_value(f, 0.42, 1.25), OUTLINE_TINT, 0.25),
            shadow=as_rgb(shadow) if shadow is not None else darker(f, 0.22),
            highlight=as_rgb(highlight) if highlight is not None else lighter(f, 0.38),
        )

    def dimmed(self, amount: float = 0.12) -> "Material":
        """The same material a step back in depth (far limbs, back layers)."""
        return Material(
            fill=darker(self.fill, amount),
            outline=darker(self.outline, amount * 0.5),
            shadow=darker(self.shadow, amount),
            highlight=darker(self.highlight, amount),
        )

    def blended(self, colour, t: float) -> "Material":
        """Every tone pulled towards colour by t (fog, flashes, inactive states)."""
        return Material(
            fill=mix(self.fill, colour, t),
            outline=mix(self.outline, colour, t * 0.8),
            shadow=mix(self.shadow, colour, t),
            highlight=mix(self.highlight, colour, t),
        )


def materials(table: dict) -> dict[str, Material]:
    """Build a name -> Material dict from a palette table.

    Values are either a fill colour or a dict with 'fill' and optional
    'outline', 'shadow', 'highlight'.
    """
    out: dict[str, Material] = {}
    for name, value in table.items():
        if isinstance(value, dict):
            out[name] = Material.of(value["fill"], value.get("outline"), value.get("shadow"), value.get("highlight"))
        else:
            out[name] = Material.of(value)
    return out
