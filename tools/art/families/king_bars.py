"""The kings' health bars, in the UI kit's style (drawn for the 1080 x 1920
canvas, 4 px outlines): a framed trough with the king's portrait in a round
badge on the left, and the bar itself as its own sprite, pivoted on its left
edge so that scaling its width shrinks it towards the portrait.

The fill goes over the frame with its left edge at FILL_AT (pixels from the
frame's top-left corner); at x scale 1 it fills the trough exactly.
"""

from __future__ import annotations

from PIL import Image, ImageChops, ImageDraw

from drawkit.canvas import Canvas
from drawkit.color import Material, darker, lighter
from drawkit.geometry import Affine, circle, rounded_rect

from .kings import BY_NAME, F
from .level_objects import ObjectAnim
from .ui import INK, LINE

FRAME = (640, 144)
BADGE = (72.0, 72.0, 62.0)  # centre and radius of the portrait
TROUGH = (150.0, 48.0, 620.0, 96.0)
FILL_AT = (TROUGH[0] + 6, TROUGH[1] + 6)
FILL = (int(TROUGH[2] - TROUGH[0] - 12), int(TROUGH[3] - TROUGH[1] - 12))
PLATE = Material.of("#ffc531", outline=INK, shadow="#d08a16", highlight="#ffe89a")
TROUGH_MAT = Material.of("#3a3350", outline=INK, shadow="#2a2440", highlight="#4a4266")
# each king's bar in a colour of his world
COLOURS = {
    "skeleton": "#b46ff0",
    "troll": "#3fbf8a",
    "yeti": "#4fb4ff",
    "wizard": "#ff8a3a",
}
BACKDROP = {"skeleton": "#4a3a6a", "troll": "#2f4a5a", "yeti": "#bcd8f0", "wizard": "#f0c070"}


def frame(key: str):
    w, h = FRAME
    cv = Canvas(w, h)
    x0, y0, x1, y1 = TROUGH
    cv.part(rounded_rect(x0 - 16, y0 - 14, x1 + 12, y1 + 14, 24), PLATE, outline=LINE, shadow=4, highlight=3)
    cv.part(rounded_rect(x0, y0, x1, y1, 18), TROUGH_MAT, outline=LINE, shadow=0, highlight=0)
    cx, cy, r = BADGE
    cv.part(circle(cx, cy, r), PLATE, outline=LINE, shadow=5, highlight=3)
    cv.part(circle(cx, cy, r - 9), Material.of(BACKDROP[key], outline=INK), outline=LINE, shadow=0, highlight=0)
    image = cv.image()
    # the portrait stays inside the badge below its middle; the crown may rise out of it
    face = Canvas(w, h)
    portrait(face, key, cx, cy + 4, r - 9)
    head = face.image()
    keep = Image.new("L", (w, h), 0)
    d = ImageDraw.Draw(keep)
    d.ellipse([cx - r + 11, cy - r + 11, cx + r - 11, cy + r - 11], fill=255)
    d.rectangle([0, 0, w, cy], fill=255)
    head.putalpha(ImageChops.multiply(head.getchannel("A"), keep))
    image.alpha_composite(head)
    return image


def portrait(cv: Canvas, key: str, cx: float, cy: float, r: float) -> None:
    """The king's own head, drawn by the king's code, scaled into the badge."""
    king = BY_NAME[key]
    hx, hy, hrx, hry = king.head
    s = r / (hrx * 1.25)
    king.f = F()
    # a y-up head frame: the head's centre at the badge's centre, a little low so the crown fits
    view = Affine.translate(cx, cy + r * 0.12) @ Affine.scale(s, -s) @ Affine.translate(-hx, -hy)
    saved = cv.view
    cv.view = view
    try:
        king.draw_head(cv, king.f, (hx, hy), hrx, hry)
    finally:
        cv.view = saved


def fill(key: str):
    w, h = FILL
    cv = Canvas(w, h)
    colour = Material.of(COLOURS[key], outline=INK)
    m = cv.part(rounded_rect(2, 2, w - 2, h - 2, (h - 4) / 2), colour, outline=2.0, shadow=0, highlight=0)
    cv.fill(rounded_rect(0, h * 0.58, w, h, 0), darker(colour.fill, 0.18), clip=m)
    cv.fill(rounded_rect(12, 6, w - 12, h * 0.36, h * 0.15), lighter(colour.fill, 0.5), alpha=0.85, clip=m)
    return cv.image()


def _bars():
    out = []
    for key in COLOURS:
        out.append(ObjectAnim(f"kingbar_{key}", "frame", f"kingbar_frame_{key}_", [frame(key)], (0.5, 0.5), 10, True))
        out.append(ObjectAnim(f"kingbar_{key}", "fill", f"kingbar_fill_{key}_", [fill(key)], (0.0, 0.5), 10, True))
    return out


GROUPS = [_bars]
