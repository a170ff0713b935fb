"""The UI kit: chunky buttons, 9-slice panels and icons.

UI art is drawn for the 1080 x 1920 reference canvas, so its outlines are
thicker than world art (4 px here reads as the world's 2 px at the usual
half-size window). Buttons carry no text: captions are the game's labels in
its display font. Every button and panel names its 9-slice border so one
sprite stretches to any width.
"""

from __future__ import annotations

import math
from dataclasses import dataclass

import numpy as np

from drawkit.canvas import Canvas
from drawkit.color import Material, darker, lighter
from drawkit.geometry import Affine, arc, capsule, circle, ellipse, polyline_band, rounded_rect, star

from . import items

LINE = 4.0  # UI outline width
INK = (45, 38, 74)  # icon outline
GLYPH = Material.of("#ffffff", outline=INK, shadow="#dfe6f5", highlight="#ffffff")
SHADOW_DROP = 12.0
PRESS_DROP = 4.0


@dataclass(frozen=True)
class ButtonColour:
    name: str
    face: Material
    drop: tuple  # the one-tone drop shadow under the button


def _button_colour(name: str, fill: str, outline: str, drop: str) -> ButtonColour:
    base = Material.of(fill, outline=outline)
    return ButtonColour(name, Material.of(fill, outline=outline, shadow=darker(base.fill, 0.16), highlight=lighter(base.fill, 0.45)), tuple(int(drop[i:i + 2], 16) for i in (1, 3, 5)))


BUTTONS = [
    _button_colour("green", "#5cc93e", "#1f5a24", "#2f7d2e"),
    _button_colour("red", "#f0524c", "#6e1a22", "#a82f35"),
    _button_colour("blue", "#3fa3ef", "#173f7a", "#2369b3"),
    _button_colour("yellow", "#ffc531", "#7a4a0e", "#d08a16"),
    _button_colour("grey", "#b9bccb", "#4d5066", "#83879c"),
]


def button(colour: ButtonColour, w: int, h: int, pressed: bool, radius: float | None = None) -> Canvas:
    """A rounded pill with a glossy top band over a one-tone drop shadow.

    The sprite is w x h; the face takes h - SHADOW_DROP and sits on the
    shadow, or lower on it when pressed, so the two states line up when
    swapped in place.
    """
    cv = Canvas(w, h)
    m = LINE + 2
    face_h = h - SHADOW_DROP - 2 * m
    r = face_h / 2 if radius is None else radius
    top = m + (SHADOW_DROP - PRESS_DROP if pressed else 0)
    cv.part(rounded_rect(m, m + SHADOW_DROP, w - m, m + SHADOW_DROP + face_h, r), Material.of(colour.drop, outline=colour.face.outline), outline=LINE, shadow=0, highlight=0)
    face = rounded_rect(m, top, w - m, top + face_h, r)
    fm = cv.part(face, colour.face, outline=LINE, shadow=0, highlight=0)
    # lower third in shade, a gloss band across the top and a glint
    cv.fill(rounded_rect(m - 2, top + face_h * 0.62, w - m + 2, top + face_h + 2, 0), colour.face.shadow, clip=fm)
    inset = max(8.0, r * 0.35)
    cv.fill(rounded_rect(m + inset, top + 6, w - m - inset, top + face_h * 0.36, face_h * 0.16), colour.face.highlight, alpha=0.8, clip=fm)
    cv.fill(ellipse(m + inset + 8, top + face_h * 0.2, 6, 4.5), (255, 255, 255), alpha=0.9, clip=fm)
    return cv


def round_button(colour: ButtonColour, d: int, pressed: bool) -> Canvas:
    cv = Canvas(d, d + int(SHADOW_DROP))
    m = LINE + 2
    r = d / 2 - m
    cx = d / 2
    cy = m + r + (SHADOW_DROP - PRESS_DROP if pressed else 0)
    cv.part(circle(cx, m + r + SHADOW_DROP, r), Material.of(colour.drop, outline=colour.face.outline), outline=LINE, shadow=0, highlight=0)
    fm = cv.part(circle(cx, cy, r), colour.face, outline=LINE, shadow=0, highlight=0)
    cv.fill(ellipse(cx + r * 0.12, cy + r * 0.55, r * 1.05, r * 0.62), colour.face.shadow, clip=fm)
    cv.fill(ellipse(cx - r * 0.08, cy - r * 0.5, r * 0.62, r * 0.34), colour.face.highlight, alpha=0.8, clip=fm)
    cv.fill(ellipse(cx - r * 0.42, cy - r * 0.42, r * 0.11, r * 0.08), (255, 255, 255), alpha=0.9, clip=fm)
    return cv


PANEL = Material.of("#fff3da", outline="#5b3a2a", shadow="#f2dfbd", highlight="#fffaf0")
PANEL_RIM = Material.of("#e8c892", outline="#5b3a2a")
PANEL_DROP = (120, 78, 56)


def panel(size: int = 192, corner: float = 40.0) -> tuple[Canvas, list[int]]:
    """A cream board with a tan rim and a drop shadow, 9-slice friendly."""
    cv = Canvas(size, size)
    m = LINE + 2
    drop = 10.0
    cv.part(rounded_rect(m, m + drop, size - m, size - m, corner), Material.of(PANEL_DROP, outline=PANEL.outline), outline=LINE, shadow=0, highlight=0)
    rim = cv.part(rounded_rect(m, m, size - m, size - m - drop, corner), PANEL_RIM, outline=LINE, shadow=0, highlight=0)
    inner = rounded_rect(m + 12, m + 12, size - m - 12, size - m - drop - 12, corner - 12)
    cv.part(inner, PANEL, outline=2.5, shadow=0, highlight=0)
    cv.fill(rounded_rect(m + 16, m + 15, size - m - 16, m + 30, 8), PANEL.highlight, alpha=0.9)
    b = int(corner + 8)
    return cv, [b, b, b, b + int(drop)]


RIBBON = Material.of("#f0524c", outline="#6e1a22", shadow="#c93a3c", highlight="#ff9a8a")
RIBBON_FOLD = Material.of("#a82f35", outline="#6e1a22")


def banner(w: int = 420, h: int = 112) -> tuple[Canvas, list[int]]:
    """A ribbon for panel titles: a band in front of two notched tails."""
    cv = Canvas(w, h)
    m = LINE + 2
    top, bottom = m, h - m - 22
    drop = 18.0
    bx0, bx1 = m + 44, w - m - 44
    for side, edge, outer in ((-1, bx0, m), (1, bx1, w - m)):
        inner = edge - side * 26
        mid = (top + bottom) / 2 + drop
        tail = [(inner, top + drop), (outer, top + drop), (outer - side * 22, mid), (outer, bottom + drop), (inner, bottom + drop)]
        cv.part(np.array(tail), RIBBON.dimmed(0.08), outline=LINE, shadow=0, highlight=0)
        fold = [(edge, bottom), (inner, bottom), (inner, bottom + drop)]
        cv.part(np.array(fold), RIBBON_FOLD, outline=LINE, shadow=0, highlight=0)
    face = cv.part(rounded_rect(bx0, top, bx1, bottom, 6), RIBBON, outline=LINE, shadow=0, highlight=0)
    cv.fill(rounded_rect(bx0 - 4, top + (bottom - top) * 0.64, bx1 + 4, bottom + 4, 0), RIBBON.shadow, clip=face)
    cv.fill(rounded_rect(bx0 + 14, top + 7, bx1 - 14, top + 15, 4), RIBBON.highlight, alpha=0.8, clip=face)
    b = int(bx0 + 30)
    return cv, [b, 0, b, 0]


HUD = (36, 30, 62)


def hud_panel(size: int = 96, corner: float = 28.0) -> tuple[Canvas, list[int]]:
    """A dark translucent pill behind counters: readable on any sky."""
    cv = Canvas(size, size)
    m = 2.0
    cv.fill(rounded_rect(m, m, size - m, size - m, corner), HUD, alpha=0.55)
    cv.stroke(rounded_rect(m + 2, m + 2, size - m - 2, size - m - 2, corner - 2), 2.0, (255, 255, 255), alpha=0.25, closed=True)
    b = int(corner + 4)
    return cv, [b, b, b, b]


# -- icons --------------------------------------------------------------------
ICON = 128


def _icon() -> Canvas:
    return Canvas(ICON, ICON)


def _glyph(cv: Canvas, shapes, mat: Material = GLYPH, line: float = LINE + 1):
    return cv.part(shapes, mat, outline=line, shadow=5, highlight=0)


def icon_pause():
    cv = _icon()
    _glyph(cv, [rounded_rect(34, 26, 56, 102, 7), rounded_rect(72, 26, 94, 102, 7)])
    return cv


def icon_play():
    cv = _icon()
    _glyph(cv, _rounded_poly([(42, 26), (102, 64), (42, 102)], 10))
    return cv


def _rounded_poly(points, r: float, samples: int = 6) -> np.ndarray:
    """A polygon with its corners rounded by radius r."""
    p = np.asarray(points, dtype=float)
    n = len(p)
    out = []
    for i in range(n):
        a, b, c = p[i - 1], p[i], p[(i + 1) % n]
        u = (a - b) / np.linalg.norm(a - b)
        v = (c - b) / np.linalg.norm(c - b)
        ang = math.acos(max(-1.0, min(1.0, float(np.dot(u, v)))))
        d = r / math.tan(ang / 2)
        p1, p2 = b + u * d, b + v * d
        for t in np.linspace(0, 1, samples):
            # quadratic Bezier through the corner approximates the fillet
            q = (1 - t) ** 2 * p1 + 2 * (1 - t) * t * b + t * t * p2
            out.append(q)
    return np.array(out)


def gear_shape(cx, cy, r_out, r_in, teeth=8, hole=0.0):
    pts = []
    for i in range(teeth * 4):
        a = 2 * math.pi * i / (teeth * 4) - math.pi / 2
        r = r_out if (i % 4) in (1, 2) else r_in
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return _rounded_poly(pts, 3.0, 4)


def icon_settings():
    cv = _icon()
    _glyph(cv, gear_shape(64, 64, 48, 36, 8))
    cv.part(circle(64, 64, 15), Material.of("#8fa0c8", outline=INK), outline=LINE, shadow=3, highlight=0)
    return cv


def _speaker(cv: Canvas):
    body = _rounded_poly([(22, 50), (42, 50), (66, 28), (66, 100), (42, 78), (22, 78)], 5)
    _glyph(cv, body)


def icon_sound(on: bool):
    cv = _icon()
    _speaker(cv)
    if on:
        for r, w in ((16, 8), (30, 8)):
            band = polyline_band(arc(70, 64, r, r, -50, 50, n=16), w)
            cv.part(band, GLYPH, outline=LINE, shadow=0, highlight=0)
    else:
        _cross(cv, 92, 64, 15)
    return cv


def _cross(cv: Canvas, x, y, r, mat: Material | None = None):
    mat = mat or Material.of("#f0524c", outline="#6e1a22")
    shapes = [capsule((x - r, y - r), (x + r, y + r), 6.5), capsule((x - r, y + r), (x + r, y - r), 6.5)]
    cv.part(shapes, mat, outline=LINE, shadow=2, highlight=0)


def icon_music(on: bool):
    cv = _icon()
    stems = [rounded_rect(50, 30, 60, 90, 3), rounded_rect(88, 22, 98, 82, 3)]
    beam = _rounded_poly([(50, 28), (98, 16), (98, 36), (50, 48)], 4)
    heads = [(Affine.translate(44, 92) @ Affine.rotate(20)).apply(ellipse(0, 0, 15, 11)),
             (Affine.translate(82, 84) @ Affine.rotate(20)).apply(ellipse(0, 0, 15, 11))]
    _glyph(cv, stems + [beam] + heads)
    if not on:
        slash = capsule((24, 26), (104, 106), 6.5)
        cv.part(slash, Material.of("#f0524c", outline="#6e1a22"), outline=LINE, shadow=2, highlight=0)
    return cv


def _arrow(angle: float):
    cv = _icon()
    pts = [(64, 20), (104, 62), (80, 62), (80, 104), (48, 104), (48, 62), (24, 62)]
    shape = _rounded_poly(pts, 6)
    shape = (Affine.about((64, 64), Affine.rotate(angle))).apply(shape)
    _glyph(cv, shape)
    return cv


def icon_fire():
    """Throw a stone: the stone with speed lines behind it."""
    cv = _icon()
    for y, x0, w in ((44, 14, 8), (64, 8, 9), (84, 14, 8)):
        cv.part(capsule((x0, y), (x0 + 34, y), w / 2), GLYPH, outline=LINE, shadow=0, highlight=0)
    items.stone(cv, 76, 64, 34)
    return cv


STAR_GOLD = Material.of("#ffcf33", outline="#8a5410", shadow="#f29f1d", highlight="#fff3a8")
STAR_EMPTY = Material.of("#c9c6d6", outline="#4d4a66", shadow="#aaa6bd", highlight="#e6e4ee")


def icon_star(filled: bool = True):
    cv = _icon()
    cv.part(star(64, 67, 56, 26, 5, rotation=-90, round_tips=1), STAR_GOLD if filled else STAR_EMPTY, outline=LINE, shadow=8, highlight=5)
    if filled:
        cv.fill(ellipse(46, 52, 7, 5), (255, 255, 255), alpha=0.9)
    return cv


LOCK_BODY = Material.of("#ffc531", outline="#6b4210", shadow="#e39a1c", highlight="#fff0a0")
LOCK_SHACKLE = Material.of("#c7cedb", outline="#3d4660", shadow="#9aa4b8", highlight="#f0f4fa")


def icon_lock():
    cv = _icon()
    shackle = polyline_band(arc(64, 56, 24, 26, 180, 360, n=24), 13)
    cv.part([shackle, rounded_rect(34, 52, 47, 62, 2), rounded_rect(81, 52, 94, 62, 2)], LOCK_SHACKLE, outline=LINE, shadow=3, highlight=2)
    cv.part(rounded_rect(24, 56, 104, 112, 14), LOCK_BODY, outline=LINE, shadow=7, highlight=4)
    cv.part([circle(64, 78, 8), rounded_rect(60, 80, 68, 96, 3)], Material.of("#6b4210"), outline=0, shadow=0, highlight=0)
    return cv


def icon_item(draw, r: float, **kw):
    cv = _icon()
    draw(cv, 64, 64, r, **kw)
    return cv


def icon_retry():
    cv = _icon()
    band = polyline_band(arc(64, 66, 34, 34, -60, 220, n=40), 16)
    _glyph(cv, band)
    tip = _rounded_poly([(92, 20), (104, 58), (68, 48)], 4)
    _glyph(cv, tip)
    return cv


def icon_home():
    cv = _icon()
    roof = _rounded_poly([(64, 16), (114, 62), (100, 62), (100, 108), (28, 108), (28, 62), (14, 62)], 5)
    _glyph(cv, roof)
    cv.part(rounded_rect(54, 76, 74, 108, (0, 0, 5, 5)), Material.of("#8fa0c8", outline=INK), outline=3, shadow=0, highlight=0)
    return cv


def icon_levels():
    cv = _icon()
    tiles = [rounded_rect(22 + 46 * i, 22 + 46 * j, 60 + 46 * i, 60 + 46 * j, 9) for i in range(2) for j in range(2)]
    _glyph(cv, tiles)
    return cv


def icon_close():
    cv = _icon()
    _cross(cv, 64, 64, 30, GLYPH)
    return cv


def icon_check():
    cv = _icon()
    pts = [(22, 66), (36, 52), (54, 70), (92, 30), (106, 44), (54, 96)]
    _glyph(cv, _rounded_poly(pts, 5), Material.of("#5cc93e", outline="#1f5a24"))
    return cv


def icon_shop():
    """A shop bag."""
    cv = _icon()
    handle = polyline_band(arc(64, 46, 20, 22, 180, 360, n=20), 9)
    cv.part(handle, GLYPH, outline=LINE, shadow=0, highlight=0)
    bag = _rounded_poly([(24, 44), (104, 44), (110, 112), (18, 112)], 8)
    cv.part(bag, Material.of("#ffc531", outline="#6b4210"), outline=LINE, shadow=8, highlight=4)
    items.coin(cv, 64, 80, 16)
    return cv


def icon_video():
    cv = _icon()
    _glyph(cv, rounded_rect(14, 34, 86, 94, 12))
    _glyph(cv, _rounded_poly([(90, 60), (114, 40), (114, 88), (90, 68)], 4))
    cv.part(_rounded_poly([(40, 48), (64, 64), (40, 80)], 4), Material.of("#f0524c", outline="#6e1a22"), outline=3, shadow=0, highlight=0)
    return cv


def icon_heart():
    cv = _icon()
    items.heart(cv, 64, 68, 54)
    return cv


def icons():
    """(name, image) for every icon."""
    return [
        ("icon_coin", icon_item(items.coin, 46).image()),
        ("icon_stone", icon_item(items.stone, 46).image()),
        ("icon_grow", icon_item(items.acorn, 54).image()),
        ("icon_saviour", icon_item(items.tea, 56, steam=0.0).image()),
        ("icon_pause", icon_pause().image()),
        ("icon_settings", icon_settings().image()),
        ("icon_sound_on", icon_sound(True).image()),
        ("icon_sound_off", icon_sound(False).image()),
        ("icon_music_on", icon_music(True).image()),
        ("icon_music_off", icon_music(False).image()),
        ("icon_left", _arrow(-90).image()),
        ("icon_right", _arrow(90).image()),
        ("icon_jump", _arrow(0).image()),
        ("icon_fire", icon_fire().image()),
        ("icon_star", icon_star(True).image()),
        ("icon_star_empty", icon_star(False).image()),
        ("icon_lock", icon_lock().image()),
        ("icon_play", icon_play().image()),
        ("icon_retry", icon_retry().image()),
        ("icon_home", icon_home().image()),
        ("icon_levels", icon_levels().image()),
        ("icon_close", icon_close().image()),
        ("icon_check", icon_check().image()),
        ("icon_shop", icon_shop().image()),
        ("icon_video", icon_video().image()),
        ("icon_heart", icon_heart().image()),
    ]


def sprites():
    """(name, image, extra) for the whole kit; extra holds 9-slice borders."""
    out = []
    for c in BUTTONS:
        for pressed in (False, True):
            suffix = "_pressed" if pressed else ""
            out.append((f"button_{c.name}{suffix}", button(c, 240, 120, pressed).image(), {"border": [60, 59, 60, 59]}))
    for c in BUTTONS:
        if c.name == "grey":
            continue
        base = "button_wide" if c.name == "green" else f"button_wide_{c.name}"
        for pressed in (False, True):
            suffix = "_pressed" if pressed else ""
            out.append((f"{base}{suffix}", button(c, 480, 120, pressed).image(), {"border": [60, 59, 60, 59]}))
    for c in BUTTONS:
        base = "button_round" if c.name == "blue" else f"button_round_{c.name}"
        for pressed in (False, True):
            suffix = "_pressed" if pressed else ""
            out.append((f"{base}{suffix}", round_button(c, 144, pressed).image(), {}))
    level = next(c for c in BUTTONS if c.name == "yellow")
    grey = next(c for c in BUTTONS if c.name == "grey")
    for name, colour in (("button_level", level), ("button_level_locked", grey)):
        for pressed in (False, True):
            if name.endswith("locked") and pressed:
                continue
            out.append((name + ("_pressed" if pressed else ""), button(colour, 160, 172, pressed, radius=34).image(), {}))
    cv, border = panel()
    out.append(("panel", cv.image(), {"border": border}))
    cv, border = banner()
    out.append(("banner", cv.image(), {"border": border}))
    cv, border = hud_panel()
    out.append(("panel_hud", cv.image(), {"border": border}))
    for name, image in icons():
        out.append((name, image, {}))
    return out
