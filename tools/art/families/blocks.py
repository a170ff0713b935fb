"""Blocks and level machinery: the three item boxes, the emptied box, the
brick and its shards, the moving platform, the spring, the saw, the cannon
and its bullet.

Boxes and the brick are one tile (64 px); their cells carry 20 px of room
above so the bump can lift the block inside the same cell, with the pivot
fixed at the resting block's centre. Machines that can hurt (the saw) are
all points and teeth; the bullet, which the hero may stomp, is round with a
face. Everything that aims faces left, as the level templates expect.
"""

from __future__ import annotations

import math

import numpy as np

from drawkit import features
from drawkit.canvas import Canvas
from drawkit.color import Material, darker, mix
from drawkit.geometry import Affine, blob, capsule, circle, ellipse, polyline_band, rounded_rect, star

from . import items
from .controllers import controller, go, looping, one_shot, state
from .level_objects import ObjectAnim

ATLAS = "blocks"
TILE = 64
ROOM = 20  # headroom for the bump
BOX_CELL = (TILE, TILE + ROOM)
BOX_PIVOT = (0.5, (TILE / 2) / (TILE + ROOM))
BUMP = [(-7, 1.06), (-12, 1.0), (-5, 0.98), (0, 1.0)]  # lift, horizontal stretch

WOOD = Material.of("#c98d52", outline="#4f2e1a", shadow="#a06a3a", highlight="#e6b27a")
IRON = Material.of("#6f7690", outline="#262a3c", shadow="#545a73", highlight="#a9b0c8")
STEEL = Material.of("#c9d2e0", outline="#3b4358", shadow="#9aa5b8", highlight="#f4f8ff")
BRASS = items.GOLD_RIM
BOXES = {
    "coin_box": (Material.of("#f7b733", outline="#7a4210", shadow="#e08a1e", highlight="#ffe08a"), "coin"),
    "item_box": (Material.of("#4cc0a8", outline="#17504a", shadow="#33998a", highlight="#a6ecd8"), "acorn"),
    "saviour_box": (Material.of("#ef6f8e", outline="#6e1a36", shadow="#cf4f72", highlight="#ffc0cf"), "heart"),
}
EMPTY = Material.of("#a8927a", outline="#4a3a30", shadow="#8a7462", highlight="#ccb9a2")
BRICK = Material.of("#d8703f", outline="#5c2414", shadow="#b4532c", highlight="#f4a070")
MORTAR = (118, 64, 44)


def _block_canvas() -> Canvas:
    return Canvas(*BOX_CELL)


def _box_face(cv: Canvas, mat: Material, lift: float, stretch: float):
    top = ROOM + 2 + lift
    w = (TILE - 4) * stretch
    x0 = TILE / 2 - w / 2
    body = cv.part(rounded_rect(x0, top, x0 + w, top + TILE - 4, 7), mat, shadow=5, highlight=3)
    # a raised rim and four bolts: the box reads as a sturdy thing to punch
    cv.stroke(rounded_rect(x0 + 6, top + 6, x0 + w - 6, top + TILE - 10, 4), 1.6, darker(mat.fill, 0.28), alpha=0.8, closed=True, clip=body)
    for bx, by in ((x0 + 6.5, top + 6.5), (x0 + w - 6.5, top + 6.5), (x0 + 6.5, top + TILE - 10.5), (x0 + w - 6.5, top + TILE - 10.5)):
        cv.part(circle(bx, by, 2.6), BRASS, outline=1.2, shadow=0.8, highlight=0.6)
    return body, (TILE / 2, top + (TILE - 4) / 2)


def _emblem(cv: Canvas, kind: str, cx: float, cy: float, glint: float) -> None:
    if kind == "coin":
        items.coin(cv, cx, cy, 14, turn=0.0)
    elif kind == "acorn":
        items.acorn(cv, cx, cy + 2, 15, glow=0.0)
    else:
        items.heart(cv, cx, cy + 1, 15)
    if glint >= 0:
        features.sparkle(cv, cx + 12 - 24 * glint, cy - 12 + 8 * glint, 5.5 * math.sin(math.pi * (0.15 + 0.7 * glint)))


def full_box(kind: str, lift: float = 0.0, stretch: float = 1.0, glint: float = -1.0):
    mat, emblem = BOXES[kind]
    cv = _block_canvas()
    _, (cx, cy) = _box_face(cv, mat, lift, stretch)
    _emblem(cv, emblem, cx, cy, glint)
    return cv.image()


def empty_box():
    cv = _block_canvas()
    body, (cx, cy) = _box_face(cv, EMPTY, 0.0, 1.0)
    # a flat plate where the emblem was: the box is spent
    cv.part(rounded_rect(cx - 12, cy - 10, cx + 12, cy + 10, 4), EMPTY.dimmed(0.1), outline=1.4, shadow=0, highlight=2, clip=body)
    return cv.image()


def _brick_courses(cv: Canvas, x0: float, top: float, w: float, h: float, body) -> None:
    rows = 3
    for r in range(1, rows):
        y = top + h * r / rows
        cv.stroke([(x0, y), (x0 + w, y)], 2.0, MORTAR, clip=body)
    for r in range(rows):
        y0, y1 = top + h * r / rows, top + h * (r + 1) / rows
        offsets = (0.5,) if r % 2 == 0 else (0.25, 0.75)
        for f in offsets:
            x = x0 + w * f
            cv.stroke([(x, y0), (x, y1)], 2.0, MORTAR, clip=body)
        # a lit top edge on every brick
        cv.stroke([(x0 + 3, y0 + 2.5), (x0 + w - 3, y0 + 2.5)], 1.2, BRICK.highlight, alpha=0.7, clip=body)


def brick(lift: float = 0.0, stretch: float = 1.0):
    cv = _block_canvas()
    top = ROOM + 2 + lift
    w = (TILE - 4) * stretch
    x0 = TILE / 2 - w / 2
    body = cv.part(rounded_rect(x0, top, x0 + w, top + TILE - 4, 4), BRICK, shadow=4, highlight=0)
    _brick_courses(cv, x0, top, w, TILE - 4, body)
    return cv.image()


SHARDS = [
    [(-8, -7), (7, -8), (9, 3), (1, 8), (-9, 4)],
    [(-9, -4), (5, -9), (9, 6), (-3, 8)],
    [(-7, -8), (8, -5), (6, 8), (-8, 6)],
    [(-9, -2), (-1, -9), (9, -3), (5, 8), (-6, 7)],
]


def shard(i: int):
    cv = Canvas(24, 24)
    pts = (Affine.translate(12, 12) @ Affine.rotate(i * 37)).apply(np.array(SHARDS[i], float))
    m = cv.part(pts, BRICK, shadow=2.5, highlight=1.5)
    cv.stroke([(4, 12 + i - 2), (20, 10 + i)], 1.6, MORTAR, alpha=0.8, clip=m)
    return cv.image()


# -- moving platform ---------------------------------------------------------
PLATFORM = (192, 48)
PLATFORM_BORDER = [30, 0, 30, 0]  # ends stay whole when the plank is stretched


def platform():
    w, h = PLATFORM
    cv = Canvas(w, h)
    plank = cv.part(rounded_rect(3, 8, w - 3, 34, 9), WOOD, shadow=4, highlight=2.5)
    for y in (17, 25):
        cv.stroke([(10, y), (w - 10, y)], 1.2, darker(WOOD.fill, 0.3), alpha=0.5, clip=plank)
    for x in (14, w - 14):
        cv.part(rounded_rect(x - 7, 6, x + 7, 36, 3), IRON, shadow=2, highlight=1.5)
        cv.part(circle(x, 21, 2.4), STEEL, outline=1.2, shadow=0, highlight=0.8)
    # moss and a leaf tuft hanging under each end: the forest grows on it
    for x, s in ((30, 1), (w - 30, -1)):
        cv.part(blob([(x - 10 * s, 34), (x + 6 * s, 35), (x + 16 * s, 33)], [5, 6, 4]), items.LEAF, outline=1.6, shadow=1.5, highlight=1)
    cv.part(star(w / 2, 39, 6, 3, 3, rotation=90, round_tips=1), items.LEAF, outline=1.4, shadow=1, highlight=0)
    return cv.image()


# -- spring ------------------------------------------------------------------
SPRING_CELL = (64, 104)
SPRING_REST = 54.0
SPRING_PAD = Material.of("#e8473f", outline="#6a1618", shadow="#c22f2e", highlight="#ff9a86")
COIL = Material.of("#d5dbe6", outline="#3a4258", shadow="#a8b1c2", highlight="#ffffff")


def spring(height: float, spread: float = 1.0):
    """height: the spring's height as a share of its rest height."""
    w, h = SPRING_CELL
    cv = Canvas(w, h)
    ground = h - 2.0
    cv.part(rounded_rect(6, ground - 10, w - 6, ground, 4), IRON, shadow=2.5, highlight=1.5)
    top = ground - 10 - (SPRING_REST - 22) * height
    turns = 4
    half = 16 * spread
    for k in range(turns):
        y0 = ground - 10 - (ground - 10 - top) * k / turns
        y1 = ground - 10 - (ground - 10 - top) * (k + 1) / turns
        cv.part(polyline_band([(w / 2 - half, y0 - 2), (w / 2 + half, (y0 + y1) / 2), (w / 2 - half, y1 + 2)], 5.5), COIL, outline=1.8, shadow=1.2, highlight=1)
    pad_w = 25 * (1.0 + 0.18 * max(0.0, 1.0 - height))
    pad = cv.part(rounded_rect(w / 2 - pad_w, top - 14, w / 2 + pad_w, top, 6), SPRING_PAD, shadow=3, highlight=2)
    cv.stroke([(w / 2 - pad_w + 8, top - 9), (w / 2 + pad_w - 8, top - 9)], 2.2, (255, 255, 255), alpha=0.75, clip=pad)
    if height > 1.1:
        for dx in (-20, 0, 20):
            cv.stroke([(w / 2 + dx, top - 18), (w / 2 + dx * 1.2, top - 28)], 2.4, (255, 255, 255), alpha=0.8)
    return cv.image()


# -- saw -----------------------------------------------------------------------
SAW_SIZE = 128
TEETH = 14


def saw(angle: float):
    s = SAW_SIZE
    cv = Canvas(s, s)
    c = s / 2
    teeth = []
    for k in range(TEETH):
        a = math.radians(angle + k * 360 / TEETH)
        b = math.radians(angle + (k + 0.55) * 360 / TEETH)
        teeth += [(c + 48 * math.cos(a), c + 48 * math.sin(a)), (c + 61 * math.cos(a + 0.12), c + 61 * math.sin(a + 0.12)), (c + 48 * math.cos(b), c + 48 * math.sin(b))]
    blade = cv.part(np.array(teeth), STEEL, shadow=5, highlight=3)
    cv.fill(circle(c, c, 40), mix(STEEL.fill, STEEL.shadow, 0.5), clip=blade)
    # motion streaks around the rim sell the spin at phone size
    for k in range(3):
        a0 = angle * 2 + k * 120
        cv.stroke([(c + 43 * math.cos(math.radians(t)), c + 43 * math.sin(math.radians(t))) for t in np.linspace(a0, a0 + 55, 12)], 2.2, (255, 255, 255), alpha=0.7, clip=blade)
    cv.part(circle(c, c, 15), Material.of("#e8473f", outline="#6a1618"), shadow=3, highlight=2)
    cv.part(circle(c, c, 6), STEEL, outline=1.6, shadow=1.5, highlight=1)
    return cv.image()


# -- cannon and bullet ---------------------------------------------------------
CANNON_CELL = (136, 96)
CANNON_BASE_X = 84.0  # the carriage's middle; the muzzle points left


def cannon(recoil: float = 0.0, flash: float = 0.0, smoke: float = 0.0):
    w, h = CANNON_CELL
    cv = Canvas(w, h)
    ground = h - 2.0
    x = CANNON_BASE_X + recoil
    if flash > 0:
        mouth = (x - 46, ground - 46)
        cv.glow(circle(*mouth, 12 * flash), (255, 220, 120), 6, alpha=0.9)
        cv.part(star(mouth[0] - 6, mouth[1], 20 * flash, 10 * flash, 7, rotation=0), Material.of("#ffd45a", outline="#a14f0c"), outline=1.6, shadow=0, highlight=2)
    if smoke > 0:
        for k, (dx, dy, r) in enumerate(((-58, -50, 10), (-70, -58, 8), (-52, -64, 7))):
            cv.part(circle(x + dx - smoke * 10, ground + dy - smoke * 8 * (k + 1), r * (0.6 + smoke * 0.6)), Material.of("#e7e4ee", outline="#8f8aa3"), outline=1.6, shadow=2, highlight=1, alpha=max(0.0, 1.2 - smoke))
    # carriage: a wooden wedge on a wheel
    cv.part(np.array([(x - 22, ground - 8), (x + 30, ground - 8), (x + 26, ground - 36), (x - 10, ground - 30)]), WOOD, shadow=3, highlight=2)
    barrel = capsule((x - 40, ground - 46), (x + 22, ground - 40), 15, 19)
    bm = cv.part(barrel, IRON, shadow=5, highlight=3)
    cv.part(rounded_rect(x - 50, ground - 64, x - 36, ground - 28, 5), IRON.dimmed(0.05), shadow=2, highlight=2)
    cv.fill(ellipse(x - 43, ground - 46, 4, 12), (26, 22, 40))
    for bx in (x - 18, x + 4):
        cv.stroke([(bx, ground - 62), (bx + 1, ground - 24)], 4.0, BRASS.fill, clip=bm)
    wheel = circle(x + 4, ground - 16, 15)
    wm = cv.part(wheel, WOOD.dimmed(0.08), shadow=3, highlight=2)
    for k in range(4):
        a = math.radians(k * 45 + recoil * 8)
        cv.stroke([(x + 4 - 11 * math.cos(a), ground - 16 - 11 * math.sin(a)), (x + 4 + 11 * math.cos(a), ground - 16 + 11 * math.sin(a))], 2.4, WOOD.outline, clip=wm)
    cv.part(circle(x + 4, ground - 16, 4), BRASS, outline=1.4, shadow=1, highlight=0.8)
    return cv.image()


BULLET_CELL = (64, 44)
SHELL = Material.of("#454a63", outline="#161827", shadow="#33374c", highlight="#7d84a3")


def bullet(puff: float = 0.0, dead: bool = False):
    """Flying left: a round-nosed iron shell with a grumpy face and tail fins."""
    w, h = BULLET_CELL
    cv = Canvas(w, h)
    cy = h / 2
    if puff > 0 and not dead:
        for k in range(3):
            cv.part(circle(w - 6 - k * 1.5, cy + (k - 1) * 7, 3.5 + puff * 2 - k * 0.6), Material.of("#f2efe9", outline="#9c98ac"), outline=1.2, shadow=0, highlight=0, alpha=0.85)
    with cv.transform(Affine.about((w / 2, cy), Affine.rotate(-25 if dead else 0))):
        fins = [np.array([(44, cy - 6), (56, cy - 18), (58, cy - 6)]), np.array([(44, cy + 6), (56, cy + 18), (58, cy + 6)])]
        cv.part(fins, Material.of("#e8473f", outline="#6a1618"), outline=1.8, shadow=1.5, highlight=0)
        body = cv.part(blob([(20, cy), (40, cy)], [15, 13]), SHELL, shadow=4, highlight=3)
        cv.stroke([(38, cy - 12), (38, cy + 12)], 3.0, BRASS.fill, clip=body)
        if dead:
            features.eye(cv, 17, cy - 3, 3.8, 3.8, "cross")
        else:
            features.eye(cv, 17, cy - 3, 3.4, 4.6, "open", iris=(230, 70, 60), look=-1)
            cv.stroke([(11, cy - 10), (22, cy - 7)], 2.4, SHELL.outline)  # a frown: it means business
        cv.stroke([(10, cy + 6), (18, cy + 5)], 2.0, SHELL.outline)
    if dead:
        cv.flash(0.45)
    return cv.image()


# -- the sheet -----------------------------------------------------------------
def _boxes() -> list[ObjectAnim]:
    out = []
    for kind in BOXES:
        out.append(ObjectAnim(kind, "idle", f"{kind}_idle_", [full_box(kind, glint=g) for g in (-1, 0.0, 0.5, 1.0)], BOX_PIVOT, 8, True))
        out.append(ObjectAnim(kind, "bump", f"{kind}_bump_", [full_box(kind, lift, st) for lift, st in BUMP], BOX_PIVOT, 20, False))
    out.append(ObjectAnim("box_empty", "idle", "box_empty_", [empty_box()], BOX_PIVOT, 10, True))
    out.append(ObjectAnim("brick", "idle", "brick_idle_", [brick()], BOX_PIVOT, 10, True))
    out.append(ObjectAnim("brick", "bump", "brick_bump_", [brick(lift, st) for lift, st in BUMP], BOX_PIVOT, 20, False))
    out.append(ObjectAnim("brick", "shard", "brick_shard_", [shard(i) for i in range(len(SHARDS))], (0.5, 0.5), 10, True))
    return out


def _machines() -> list[ObjectAnim]:
    squash = [(0.62, 1.15), (0.42, 1.3), (0.8, 1.05), (1.25, 0.92), (1.0, 1.0)]
    return [
        ObjectAnim("platform", "idle", "platform_", [platform()], (0.5, 0.5), 10, True, {"border": PLATFORM_BORDER}),
        ObjectAnim("spring", "idle", "spring_idle_", [spring(1.0)], (0.5, 0.0), 10, True),
        ObjectAnim("spring", "squash", "spring_squash_", [spring(hh, sp) for hh, sp in squash], (0.5, 0.0), 14, False),
        ObjectAnim("saw", "spin", "saw_", [saw(k * 360 / TEETH / 4) for k in range(4)], (0.5, 0.5), 20, True),
        ObjectAnim("cannon", "idle", "cannon_idle_", [cannon()], (CANNON_BASE_X / CANNON_CELL[0], 0.0), 10, True),
        ObjectAnim("cannon", "fire", "cannon_fire_", [cannon(r, f, s) for r, f, s in ((6, 1.0, 0.0), (9, 0.6, 0.3), (6, 0.0, 0.6), (3, 0.0, 0.9), (1, 0.0, 1.15))], (CANNON_BASE_X / CANNON_CELL[0], 0.0), 12, False),
        ObjectAnim("bullet", "fly", "bullet_fly_", [bullet(p) for p in (0.0, 1.0)], (0.5, 0.5), 10, True),
        ObjectAnim("bullet", "dead", "bullet_dead_", [bullet(dead=True)], (0.5, 0.5), 10, False),
    ]


GROUPS = [_boxes, _machines]


def controllers(anims: dict, atlas: str) -> dict:
    out = {kind: one_shot(anims, ATLAS, kind, "idle", "bump", "getCoin") for kind in BOXES}
    out["brick"] = one_shot(anims, ATLAS, "brick", "idle", "bump", "isHit")
    out["spring"] = one_shot(anims, ATLAS, "spring", "idle", "squash", "isBasti")
    out["cannon"] = one_shot(anims, ATLAS, "cannon", "idle", "fire", "CannonAtes")
    out["saw"] = looping(anims, ATLAS, "saw", "spin")
    out["bullet"] = controller({"isDead": "trigger"}, "fly", [state(anims, ATLAS, "bullet", "fly"), state(anims, ATLAS, "bullet", "dead")], [go("fly", "dead", "isDead")])
    return out
