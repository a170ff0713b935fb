"""Forest enemies: the spider, the hedgehog, the three elves (sword, bow,
magic), the grasshopper and the snail with its shell; the arrow and the
magic ball.

Stompable ones are round and soft (the spider's fuzzy ball, the elves' round
heads and tunics, the grasshopper, the snail); the hedgehog, which hurts on
any touch, is a fan of hard pale spikes.
"""

from __future__ import annotations

import math

import numpy as np

from drawkit import features
from drawkit.canvas import Canvas
from drawkit.color import Material, darker
from drawkit.geometry import Affine, arc, blob, capsule, circle, ellipse, polyline_band, spline, star

from .controllers import controller, go, state
from .creatures import DEFEAT, Biped, Creature, F, acting, cycle, enemy_controller, mat, missile

SPIKE = Material.of("#f1e6cf", outline="#4a3a2a", shadow="#cdbb98", highlight="#ffffff")
STEEL = Material.of("#d5dce8", outline="#3b4358", shadow="#a5afc2", highlight="#ffffff")
WOOD = Material.of("#b07a45", outline="#4f2e1a", shadow="#8c5c30", highlight="#d9a46e")


class Spider(Creature):
    name = "spider"
    CELL = (120, 96)
    IRIS = (230, 90, 120)
    BODY = mat("#7a5bc7", "#2e1f5c")
    LEGS = mat("#4e3a8c", "#21164a")

    def draw(self, cv: Canvas, f: F) -> None:
        cy = 34 + 2.5 * abs(math.sin(2 * math.pi * f.t))
        for side, dim in ((1, True), (-1, False)):
            for k in range(4):
                ph = 2 * math.pi * f.t + k * math.pi / 2 + (0 if side > 0 else math.pi)
                root = (-14 + k * 9.5, cy - 6)
                knee = (root[0] + (-20 + k * 13) * 0.95, cy + 14 + 4 * math.sin(ph))
                foot = (root[0] + (-26 + k * 17) + 5 * math.cos(ph), max(0.0, 3 * math.sin(ph)))
                m = self.LEGS.dimmed(0.18) if dim else self.LEGS
                cv.part([capsule(root, knee, 3.6, 3.2), capsule(knee, foot, 3.2, 2.4)], m, outline=1.8)
        body = cv.part(circle(4, cy + 4, 27), self.BODY, shadow=5, highlight=3)
        for a in range(0, 360, 30):  # a fuzzy rim
            x, y = 4 + 27 * math.cos(math.radians(a)), cy + 4 + 27 * math.sin(math.radians(a))
            cv.fill(circle(x, y, 3.2), self.BODY.fill, clip=None)
        cv.fill(ellipse(14, cy + 20, 9, 5), (255, 255, 255), alpha=0.35, clip=body)
        cv.part(circle(-16, cy - 2, 16), self.BODY, shadow=3, highlight=2)
        self.eye(cv, -24, cy + 1, 5.5, 7.5)
        self.eye(cv, -11, cy + 2, 5, 7)
        features.mouth(cv, -18, cy - 10, 9, "wavy" if f.dead >= 0 else "grin")


class Hedgehog(Creature):
    name = "hedgehog"
    CELL = (128, 96)
    IRIS = (60, 40, 30)
    FUR = mat("#b88456", "#4a2c16")
    FACE = mat("#f1cf9e", "#6a4424")

    def draw(self, cv: Canvas, f: F) -> None:
        bob = 2 * abs(math.sin(2 * math.pi * f.t))
        cx, cy = 4, 30 + bob
        spikes = []
        for k in range(13):
            a = math.radians(20 + k * 12.5)
            ca, sa = math.cos(a), math.sin(a)
            base = (cx + 30 * ca, cy + 24 * sa)
            tip = (cx + 52 * ca, cy + 44 * sa + 4)
            side = np.array([-sa, ca]) * 7
            spikes.append(np.array([base + side, tip, base - side]))
        cv.part(spikes, SPIKE, outline=2.0, shadow=2, highlight=0)
        cv.part(ellipse(cx, cy, 34, 25), self.FUR, shadow=4, highlight=2)
        for ph, x in ((0.0, -16), (0.5, 14)):
            lift = 4 * max(0.0, math.sin(2 * math.pi * (f.t + ph)))
            cv.part(ellipse(cx + x, 5 + lift, 7, 5), self.FACE.dimmed(0.1))
        face = spline([(cx - 14, cy + 16), (cx - 40, cy + 2), (cx - 50, cy - 6), (cx - 34, cy - 16), (cx - 8, cy - 14)], samples=6)
        cv.part(face, self.FACE, shadow=2.5, highlight=2)
        cv.part(circle(cx - 50, cy - 5, 4.5), mat("#3a2418", "#1a0e08"), outline=1.4, shadow=0, highlight=1)
        self.eye(cv, cx - 28, cy + 2, 4.2, 5.8)
        features.mouth(cv, cx - 38, cy - 11, 8, "wavy" if f.dead >= 0 else "flat")


# -- elves ---------------------------------------------------------------------
ELF_SKIN = mat("#f6d3b3", "#8a4f34")


class Elf(Biped):
    CELL = (136, 144)
    IRIS = (70, 150, 90)
    stride = 24.0
    head = (-3.0, 56.0, 21.0, 19.0)
    HAIR = mat("#f2d36a", "#7a5a14")

    def head_behind(self, cv, f, c, rx, ry) -> None:
        # a long pointed ear sweeping back
        x = c[0] + rx * 0.75
        cv.part(np.array([(x - 4, c[1] + 4), (x + 20, c[1] + 14), (x + 2, c[1] - 6)]), self.mats["skin"].dimmed(0.05), outline=2.0, shadow=1.5, highlight=0)
        cv.part(blob([(c[0] + 6, c[1] + 6), (c[0] + 14, c[1] - 10)], [rx * 0.9, rx * 0.55]), self.HAIR)

    def head_front(self, cv, f, c, rx, ry, skull) -> None:
        cv.part(blob([(c[0] - rx * 0.4, c[1] + ry * 0.75), (c[0] + rx * 0.6, c[1] + ry * 0.7)], [ry * 0.42, ry * 0.5]), self.HAIR, clip=None)
        self.hat(cv, f, c, rx, ry)

    def hat(self, cv, f, c, rx, ry) -> None:
        pass

    def arm_angle(self, swing: float, f: F, back: bool) -> float:
        if f.act >= 0 and not back:
            return self.attack_arm(f.act)
        return swing

    def attack_arm(self, a: float) -> float:
        return 40.0


class ElfSword(Elf):
    name = "elf_sword"
    mats = {"body": mat("#4fae5a", "#1d5527"), "legs": mat("#6b4a2e", "#33200f"), "feet": mat("#8a5a33", "#3f2414"), "skin": ELF_SKIN}

    def animations(self):
        return [("walk", cycle(6), 10, True), ("attack", acting([0.0, 0.3, 0.6, 0.85, 1.0]), 12, False), ("dead", DEFEAT, 10, False)]

    def attack_arm(self, a: float) -> float:
        # raise behind the head, then chop forward
        return 170 - 220 * max(0.0, (a - 0.3) / 0.7) if a > 0.3 else 40 + 130 * a / 0.3

    def held(self, cv, f, hand, angle) -> None:
        a = math.radians(angle)
        d = (-math.sin(a), -math.cos(a))
        tip = (hand[0] + d[0] * 40, hand[1] + d[1] * 40)
        cv.part(polyline_band([(hand[0] + d[0] * 6, hand[1] + d[1] * 6), tip], [7, 3]), STEEL, outline=1.8, shadow=1.2, highlight=0)
        guard = np.array([(-d[1], d[0])]) * 9
        cv.part(capsule((hand[0] + guard[0][0] + d[0] * 5, hand[1] + guard[0][1] + d[1] * 5), (hand[0] - guard[0][0] + d[0] * 5, hand[1] - guard[0][1] + d[1] * 5), 2.5), mat("#f5b82e", "#7a4210"), outline=1.6)
        if f.act > 0.5:
            features.swoosh(cv, hand[0], hand[1] + 10, 40, 80, 200, width=7)

    def hat(self, cv, f, c, rx, ry) -> None:
        cv.part(np.array([(c[0] - rx * 1.05, c[1] + ry * 0.45), (c[0] + rx * 1.1, c[1] + ry * 0.5), (c[0] + rx * 1.5, c[1] + ry * 1.55)]), self.mats["body"], outline=2.0, shadow=2, highlight=1)


class ElfArcher(Elf):
    name = "elf_archer"
    mats = {"body": mat("#7aa85a", "#2f4f1e"), "legs": mat("#5a4a3a", "#2a2016"), "feet": mat("#6b4a2e", "#33200f"), "skin": ELF_SKIN}
    HAIR = mat("#c9773a", "#5c2e10")

    def animations(self):
        return [("walk", cycle(6), 10, True), ("attack", acting([0.0, 0.35, 0.7, 1.0]), 10, False), ("dead", DEFEAT, 10, False)]

    def attack_arm(self, a: float) -> float:
        return 90.0

    def held(self, cv, f, hand, angle) -> None:
        draw = 0.0 if f.act < 0 else min(1.0, f.act / 0.7) * (0.0 if f.act >= 1.0 else 1.0)
        up = f.act >= 0
        # the bow: vertical in front when aiming, slung low when walking
        if up:
            top, bot = (hand[0] - 2, hand[1] + 24), (hand[0] - 2, hand[1] - 24)
            mid = (hand[0] - 12, hand[1])
            cv.stroke(spline([top, mid, bot], samples=8, closed=False), 4.5, WOOD.outline)
            cv.stroke(spline([top, mid, bot], samples=8, closed=False), 2.6, WOOD.fill)
            pull = (hand[0] + 6 + 16 * draw, hand[1])
            cv.stroke([top, pull, bot], 1.2, (240, 240, 240))
            if f.act < 1.0:
                cv.stroke([(pull[0], pull[1]), (hand[0] - 30, hand[1])], 2.2, WOOD.outline)
                cv.part(np.array([(hand[0] - 36, hand[1]), (hand[0] - 28, hand[1] + 4), (hand[0] - 28, hand[1] - 4)]), STEEL, outline=1.4, shadow=0, highlight=0)
        else:
            cv.stroke(arc(hand[0] + 2, hand[1] + 4, 10, 22, 100, 260), 4.0, WOOD.outline)
            cv.stroke(arc(hand[0] + 2, hand[1] + 4, 10, 22, 100, 260), 2.4, WOOD.fill)

    def hat(self, cv, f, c, rx, ry) -> None:
        # a hood pushed back off the face
        cv.part(blob([(c[0] + rx * 0.1, c[1] + ry * 0.95), (c[0] + rx * 0.95, c[1] + ry * 0.1)], [rx * 0.62, rx * 0.5]), self.mats["body"].dimmed(0.05), clip=None)


class ElfMage(Elf):
    name = "elf_mage"
    mats = {"body": mat("#8a62d8", "#33205f"), "legs": mat("#6a4cb0", "#2a1a52"), "feet": mat("#4a3a6a", "#201638"), "skin": ELF_SKIN}
    HAIR = mat("#f4f0ff", "#6a6288")
    body = (0.0, 16.0, 19.0, 22.0)

    def animations(self):
        return [("walk", cycle(6), 10, True), ("attack", acting([0.0, 0.3, 0.6, 0.85, 1.0]), 10, False), ("dead", DEFEAT, 10, False)]

    def attack_arm(self, a: float) -> float:
        return 40 + 110 * math.sin(math.pi * min(1.0, a))

    def held(self, cv, f, hand, angle) -> None:
        top = (hand[0] - 4, hand[1] + 30)
        cv.part(capsule((hand[0] - 2, hand[1] - 26), top, 2.6, 2.6), WOOD, outline=1.8, shadow=1, highlight=0)
        glow = 0.4 if f.act < 0 else 0.5 + 0.5 * math.sin(math.pi * min(1.0, f.act))
        cv.glow(circle(top[0], top[1] + 6, 7), (200, 140, 255), 6 * glow + 2, alpha=0.8)
        cv.part(circle(top[0], top[1] + 6, 7), mat("#c79bff", "#4a2a8a"), shadow=2, highlight=1.5)
        if f.act > 0.2:
            features.sparkle(cv, top[0] - 10, top[1] + 16, 7 * glow, colour=(230, 200, 255))

    def hat(self, cv, f, c, rx, ry) -> None:
        cv.part(np.array([(c[0] - rx * 1.25, c[1] + ry * 0.55), (c[0] + rx * 1.25, c[1] + ry * 0.55), (c[0] + rx * 0.55, c[1] + ry * 2.3)]), self.mats["body"], shadow=3, highlight=2)
        features.sparkle(cv, c[0] + rx * 0.15, c[1] + ry * 1.2, 5, colour=(255, 236, 140))


# -- grasshopper ---------------------------------------------------------------
class Grasshopper(Creature):
    name = "grasshopper"
    CELL = (136, 112)
    IRIS = (40, 120, 40)
    BODY = mat("#8fd14f", "#2f6a1c")
    LEG = mat("#6fb43a", "#2a5a18")

    def animations(self):
        crouch = [F(t=0.0), F(t=0.5)]
        jump = [F(mood="jump", air=a, t=k / 4) for k, a in enumerate((8, 16, 14, 6))]
        return [("idle", crouch, 6, True), ("jump", jump, 10, False), ("dead", DEFEAT, 10, False)]

    def draw(self, cv: Canvas, f: F) -> None:
        jumping = f.mood == "jump"
        cy = 30 + (1.5 * math.sin(2 * math.pi * f.t) if not jumping else 4)
        # the big hind leg: folded on the ground, kicked out behind in the air
        knee = (26, cy + 26) if not jumping else (36, cy + 6)
        foot = (34, 2) if not jumping else (58, cy - 10)
        cv.part([capsule((10, cy), knee, 7, 5), capsule(knee, foot, 4.5, 3)], self.LEG.dimmed(0.1))
        for x in (-14, -2):
            cv.part(capsule((x, cy - 6), (x - 6, 2 if not jumping else cy - 18), 3, 2.5), self.LEG)
        body = cv.part(blob([(-14, cy + 2), (18, cy + 6)], [15, 12]), self.BODY, shadow=4, highlight=2.5)
        for x in (0, 9, 18):
            cv.stroke([(x, cy - 5), (x + 2, cy + 16)], 1.4, darker(self.BODY.fill, 0.3), alpha=0.6, clip=body)
        wing = spline([(-6, cy + 12), (30, cy + 20), (44, cy + 14), (20, cy + 8)], samples=6)
        cv.part(wing, mat("#c9ec8a", "#2f6a1c"), outline=1.8, shadow=1.5, highlight=1)
        cv.part([capsule((8, cy + 2), (24, cy + 28) if not jumping else (38, cy + 8), 7.5, 5)], self.LEG)
        head = (-30, cy + 10)
        for dx in (0, 6):
            cv.stroke(spline([(head[0] + dx, head[1] + 12), (head[0] - 8 + dx, head[1] + 34), (head[0] - 22 + dx, head[1] + 40)], samples=6, closed=False), 2.0, self.BODY.outline)
        cv.part(ellipse(head[0], head[1], 14, 13), self.BODY, shadow=3, highlight=2)
        self.eye(cv, head[0] - 5, head[1] + 3, 5.5, 7)
        features.mouth(cv, head[0] - 6, head[1] - 7, 8, "wavy" if f.dead >= 0 else "smile")


# -- snail and shell -----------------------------------------------------------
class Snail(Creature):
    name = "snail"
    CELL = (128, 104)
    IRIS = (60, 110, 170)
    SKIN = mat("#a8d88a", "#3c6a2a")
    SHELL = mat("#e0904a", "#6a3214")
    SHELL_BAND = (246, 200, 110)

    def animations(self):
        hide = [F(act=a, mood="hide") for a in (0.35, 0.7, 1.0)]
        spin = [F(t=k / 4, mood="spin") for k in range(4)]
        return [("walk", cycle(6), 8, True), ("hide", hide, 12, False), ("shell", [F(mood="shell")], 10, True),
                ("spin", spin, 16, True), ("dead", DEFEAT, 10, False)]

    def shell(self, cv: Canvas, cx: float, cy: float, r: float, turn: float = 0.0, lines: bool = False) -> None:
        m = cv.part(circle(cx, cy, r), self.SHELL, shadow=r * 0.16, highlight=r * 0.1)
        pts = [(cx + r * (1 - t) * 0.85 * math.cos(turn + t * 4 * math.pi), cy + r * (1 - t) * 0.85 * math.sin(turn + t * 4 * math.pi)) for t in np.linspace(0, 0.92, 40)]
        cv.stroke(pts, 3.2, self.SHELL.outline, clip=m)
        cv.stroke(pts, 1.4, self.SHELL_BAND, clip=m)
        if lines:
            for dy in (-10, 0, 10):
                cv.stroke([(cx + r + 6, cy + dy), (cx + r + 22, cy + dy)], 2.4, (255, 255, 255), alpha=0.8)

    def draw(self, cv: Canvas, f: F) -> None:
        if f.mood in ("shell", "spin"):
            self.shell(cv, 0, 28, 27, turn=-2 * math.pi * f.t, lines=f.mood == "spin")
            return
        hide = max(0.0, f.act) if f.mood == "hide" else 0.0
        stretch = 1.0 + 0.08 * math.sin(2 * math.pi * f.t)
        body_len = (34 * stretch) * (1 - hide)
        if body_len > 4:
            foot = blob([(-body_len, 9), (14, 8)], [9, 8])
            cv.part(foot, self.SKIN, shadow=2.5, highlight=1.5)
            hx = -body_len - 2
            for dx, dim in ((8, True), (0, False)):
                tip = (hx + dx - 4, 44 - 20 * hide)
                cv.stroke([(hx + dx + 2, 14), tip], 3.2, self.SKIN.outline if not dim else darker(self.SKIN.outline, 0.1))
                cv.stroke([(hx + dx + 2, 14), tip], 1.6, self.SKIN.fill)
                cv.part(circle(tip[0], tip[1], 5), self.SKIN.dimmed(0.1) if dim else self.SKIN, outline=1.6, shadow=0, highlight=1)
                self.eye(cv, tip[0] - 1, tip[1], 2.6, 3.2)
            features.mouth(cv, hx + 2, 8, 6, "wavy" if f.dead >= 0 else "smile")
        self.shell(cv, 6 + 6 * hide, 28, 25 + 2 * hide)


# -- missiles ------------------------------------------------------------------
def arrow():
    cv = Canvas(76, 24, view=Affine.translate(2, 2))
    cv.part(capsule((10, 10), (62, 10), 2.0), WOOD, outline=1.6, shadow=0, highlight=0)
    cv.part(np.array([(2, 10), (14, 4), (12, 10), (14, 16)]), STEEL, outline=1.6, shadow=1, highlight=0)
    for dy in (-1, 1):
        cv.part(np.array([(54, 10), (70, 10 + dy * 8), (66, 10), (58, 10 + dy * 1)]), mat("#e8473f", "#6a1618"), outline=1.4, shadow=0, highlight=0)
    return cv.image()


def magic_ball(k: int):
    cv = Canvas(56, 56)
    cv.glow(circle(28, 28, 14), (190, 120, 255), 7, alpha=0.9)
    cv.part(circle(28, 28, 13), mat("#b57dff", "#4a2288"), shadow=3, highlight=2)
    st = (Affine.translate(28, 28) @ Affine.rotate(k * 22)).apply(star(0, 0, 9, 4, 4, rotation=0))
    cv.fill(st, (255, 255, 255), alpha=0.9)
    for j in range(3):
        a = math.radians(k * 40 + j * 120)
        features.sparkle(cv, 28 + 20 * math.cos(a), 28 + 20 * math.sin(a), 4.5, colour=(230, 200, 255))
    return cv.image()


CREATURES = [Spider(), Hedgehog(), ElfSword(), ElfArcher(), ElfMage(), Grasshopper(), Snail()]


def _creature(i: int):
    return lambda: CREATURES[i].anims()


def _missiles():
    return [missile("arrow", [arrow()]), missile("magic_ball", [magic_ball(k) for k in range(4)])]


GROUPS = [_creature(i) for i in range(len(CREATURES))] + [_missiles]


def controllers(anims: dict, atlas: str) -> dict:
    out = {
        "spider": enemy_controller(anims, atlas, "spider"),
        "hedgehog": enemy_controller(anims, atlas, "hedgehog", dead=None),  # it has no animation parameters
        "elf_sword": enemy_controller(anims, atlas, "elf_sword", attack="isAttack"),
        "elf_archer": enemy_controller(anims, atlas, "elf_archer", attack="isAttack"),
        "elf_mage": enemy_controller(anims, atlas, "elf_mage", attack="isAttack"),
    }
    out["grasshopper"] = controller(
        {"isZipla": "bool", "isDead": "trigger"},
        "idle",
        [state(anims, atlas, "grasshopper", "idle"), state(anims, atlas, "grasshopper", "jump"), state(anims, atlas, "grasshopper", "dead")],
        [go("any", "dead", "isDead"), go("idle", "jump", "isZipla"), go("jump", "idle", "!isZipla")],
    )
    # curled up by a stomp; the shell then stays a shell, kicked or resting
    out["snail"] = controller(
        {"isTop": "trigger"},
        "walk",
        [state(anims, atlas, "snail", "walk"), state(anims, atlas, "snail", "hide"), state(anims, atlas, "snail", "shell")],
        [go("walk", "hide", "isTop"), go("hide", "shell", exit_time=1.0)],
    )
    return out
