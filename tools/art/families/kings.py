"""The four boss kings: skeleton (cemetery), troll (cave), yeti (winter) and
wizard (desert), each with its projectile.

A king is the small biped drawn 2.6 times over (about 3.5 units, three
times the hero), with a crown and a big readable wind-up: the throwing arm
is pulled far back behind the shoulders, flashing at the top, before it
swings through, so the player sees the throw coming. Hurt frames blaze white and then flush red (the hurt
colour); the defeat is everyone's, bigger. Every king has its own sheet, so
a boss level loads only its own king.
"""

from __future__ import annotations

import math

import numpy as np

from drawkit import features
from drawkit.canvas import Canvas
from drawkit.color import Material
from drawkit.geometry import Affine, blob, capsule, circle, ellipse, polyline_band, spline, star

from .controllers import controller, go, state
from .creatures import Biped, F, cycle, mat, missile

GOLD = Material.of("#ffc933", outline="#7a4a08", shadow="#f09b1f", highlight="#fff1a6")
RUBY = mat("#e8334f", "#6a0a1e")
SAPPHIRE = mat("#3f8cf0", "#12306a")
STEEL = Material.of("#d5dce8", outline="#3b4358", shadow="#a5afc2", highlight="#ffffff")
WOOD = Material.of("#8a5a33", outline="#3f2414", shadow="#6d4427", highlight="#aa7a4d")

WINDUP = [0.1, 0.3, 0.5]  # act values: the arm pulled back behind the shoulders
THROW = [0.65, 0.85, 1.0]  # and coming down through the release


def crown(cv: Canvas, cx: float, top: float, w: float, h: float, gem: Material = RUBY) -> None:
    pts = [(cx - w, top), (cx - w, top + h * 0.9), (cx - w * 0.5, top + h * 0.5), (cx, top + h * 1.1), (cx + w * 0.5, top + h * 0.5), (cx + w, top + h * 0.9), (cx + w, top)]
    m = cv.part(np.array(pts), GOLD, shadow=1.5, highlight=1)
    cv.part(circle(cx, top + h * 0.35, h * 0.22), gem, outline=1.4, shadow=0.8, highlight=0.6, clip=m)
    for x in (cx - w, cx, cx + w):
        cv.part(circle(x, top + h * (1.1 if x == cx else 0.9), h * 0.16), GOLD, outline=1.4, shadow=0, highlight=0.5)


class King(Biped):
    CELL = (320, 320)
    BASE = 6
    SCALE = 2.6
    SQUASH = 0.55
    STARS_AT = 0.85
    stride = 20.0
    leg = 20.0
    body = (0.0, 20.0, 20.0, 21.0)
    head = (-3.0, 60.0, 22.0, 20.0)
    shoulder = (0.0, 34.0)
    arm = 21.0
    arm_r = 5.5
    hand_r = 6.5
    GEM = RUBY

    def animations(self):
        idle = [F(t=k / 4, mood="idle") for k in range(4)]
        hurt = [F(mood="hurt", flash=1.0), F(mood="hurt", tint=0.45), F(mood="hurt", tint=0.3, t=0.5)]
        dead = [F(dead=0.0, flash=1.0), F(dead=0.25, tint=0.2), F(dead=0.5), F(dead=0.75), F(dead=1.0)]
        return [
            ("idle", idle, 6, True),
            ("walk", cycle(6), 8, True),
            ("windup", [F(act=a) for a in WINDUP], 10, False),
            ("throw", [F(act=a) for a in THROW], 12, False),
            ("hurt", hurt, 10, False),
            ("dead", dead, 8, False),
        ]

    def pose(self, f: F):
        if f.mood == "idle":
            return (0.0, 4 * math.sin(2 * math.pi * f.t), 1.2 * math.sin(2 * math.pi * f.t), 0.0)
        if f.mood == "hurt":
            return (8.0, -20.0, 0.0, -10.0)
        if f.act >= 0:
            lean = -8 * min(1.0, f.act / 0.5) if f.act <= 0.5 else -8 + 22 * (f.act - 0.5) / 0.5
            return (6.0 if f.act > 0.5 else -4.0, 0.0, 0.0, lean)
        return super().pose(f)

    def arm_angle(self, swing: float, f: F, back: bool) -> float:
        if back:
            return swing + (30 if f.mood == "hurt" else 0)
        if f.act >= 0:
            # pulled far back and up behind the shoulders (the tell, clear of the head
            # and body), then a long swing forward through the release
            if f.act <= 0.5:
                return 20 - 150 * (f.act / 0.5)
            return -130 + 230 * (f.act - 0.5) / 0.5
        if f.mood == "hurt":
            return 120.0
        return swing

    def limb_arm(self, cv, hip, swing, f, back) -> None:
        super().limb_arm(cv, hip, swing, f, back)
        if not back and 0.45 <= f.act <= 0.55:
            # the top of the wind-up flashes: the throw comes next
            a = math.radians(self.arm_angle(swing, f, back))
            sx, sy = self.shoulder
            hand = (hip[0] + sx - 4 - math.sin(a) * self.arm, hip[1] + sy - math.cos(a) * self.arm)
            features.sparkle(cv, hand[0] + 4, hand[1] + 12, 9, colour=(255, 240, 150))

    def mouth_state(self, f: F) -> str:
        if f.dead >= 0:
            return "wavy"
        if f.mood == "hurt":
            return "o"
        return "grit" if 0 <= f.act <= 0.5 else ("open" if f.act > 0.5 else "flat")

    def face(self, cv, f, c, rx, ry, skull) -> None:
        state = "squeeze" if f.mood == "hurt" and f.dead < 0 else "open"
        if state == "squeeze":
            features.eye(cv, c[0] - rx * 0.5, c[1] + ry * 0.05, rx * 0.2, ry * 0.3, "squeeze_far")
            features.eye(cv, c[0] + rx * 0.08, c[1] + ry * 0.05, rx * 0.18, ry * 0.29, "squeeze_near")
        else:
            self.eye(cv, c[0] - rx * 0.5, c[1] + ry * 0.05, rx * 0.2, ry * 0.3)
            self.eye(cv, c[0] + rx * 0.08, c[1] + ry * 0.05, rx * 0.18, ry * 0.29)
        # heavy brows: a king is always a little cross
        if f.dead < 0:
            cv.stroke([(c[0] - rx * 0.78, c[1] + ry * 0.5), (c[0] - rx * 0.3, c[1] + ry * 0.36)], 2.4 * 1.0, self.mats["skin"].outline)
            cv.stroke([(c[0] - rx * 0.1, c[1] + ry * 0.36), (c[0] + rx * 0.32, c[1] + ry * 0.48)], 2.4 * 1.0, self.mats["skin"].outline)
        self.mouth(cv, f, c, rx, ry)

    def mouth(self, cv, f, c, rx, ry) -> None:
        features.mouth(cv, c[0] - rx * 0.3, c[1] - ry * 0.45, rx * 0.36, self.mouth_state(f))

    def head_front(self, cv, f, c, rx, ry, skull) -> None:
        self.crown_on(cv, f, c, rx, ry)

    def crown_on(self, cv, f, c, rx, ry) -> None:
        crown(cv, c[0] + rx * 0.05, c[1] + ry * 0.72, rx * 0.62, ry * 0.62, self.GEM)

    def projectile(self):  # pragma: no cover - every king has one
        raise NotImplementedError


# -- skeleton king -------------------------------------------------------------
BONE = Material.of("#f2ecdc", outline="#4a4458", shadow="#cfc6b2", highlight="#ffffff")


class SkeletonKing(King):
    name = "skeleton_king"
    IRIS = (120, 255, 180)
    mats = {"body": mat("#5a3a8a", "#21123e"), "legs": BONE, "feet": mat("#3a2a4a", "#160e20"), "skin": BONE, "arms": BONE}
    CAPE = mat("#b0263a", "#4a0a14")
    arm_r = 3.6
    leg_r = 4.0

    def animations(self):
        # the close attack: a scythe swung round and round for as long as it lasts
        close = [F(act=0.55 + 0.45 * k / 6, mood="close") for k in range(6)]
        return super().animations() + [("attack", close, 10, True)]

    def behind(self, cv, f, hip) -> None:
        flow = 4 * math.sin(2 * math.pi * f.t)
        cape = [(hip[0] - 10, hip[1] + 48), (hip[0] + 26 + flow, hip[1] + 10), (hip[0] + 22 + flow, hip[1] - 14), (hip[0] + 4, hip[1] - 6), (hip[0] + 10, hip[1] + 40)]
        cv.part(spline(cape, samples=6), self.CAPE)

    def clothes(self, cv, f, hip, torso) -> None:
        bx, by, rx, ry = self.body
        for k in range(3):  # ribs showing through the torn robe
            y = hip[1] + by + 8 - k * 6
            cv.stroke([(hip[0] - rx * 0.55, y), (hip[0] + rx * 0.1, y - 1)], 2.2, BONE.fill, clip=torso)
        cv.part(rounded_belt(hip, by, rx), GOLD, shadow=0.8, highlight=0.6, clip=torso)

    def face(self, cv, f, c, rx, ry, skull) -> None:
        # dark sockets with glowing pupils, a nose hole and a row of teeth
        for x, r in ((c[0] - rx * 0.5, 0.24), (c[0] + rx * 0.08, 0.22)):
            cv.fill(ellipse(x, c[1] + ry * 0.05, rx * r, ry * 0.32), (40, 30, 56))
            if f.dead < 0 and f.mood != "hurt":
                cv.glow(circle(x, c[1] + ry * 0.02, rx * 0.08), self.IRIS, 2.0, alpha=0.9)
                cv.fill(circle(x, c[1] + ry * 0.02, rx * 0.08), (230, 255, 240))
            elif f.dead >= 0:
                features.eye(cv, x, c[1] + ry * 0.05, rx * 0.14, ry * 0.2, "cross", dark=(230, 230, 240))
        cv.fill(np.array([(c[0] - rx * 0.26, c[1] - ry * 0.22), (c[0] - rx * 0.16, c[1] - ry * 0.05), (c[0] - rx * 0.06, c[1] - ry * 0.22)]), (40, 30, 56))
        teeth = ellipse(c[0] - rx * 0.22, c[1] - ry * 0.55, rx * 0.38, ry * (0.2 if 0 <= f.act <= 0.5 or f.mood == "hurt" else 0.13))
        m = cv.part(teeth, BONE, outline=1.6, shadow=0, highlight=0)
        for k in range(-2, 3):
            cv.stroke([(c[0] - rx * 0.22 + k * rx * 0.13, c[1] - ry * 0.8), (c[0] - rx * 0.22 + k * rx * 0.13, c[1] - ry * 0.3)], 1.0, BONE.outline, clip=m)

    def held(self, cv, f, hand, angle) -> None:
        if f.mood == "close":
            a = math.radians(angle)
            d = (-math.sin(a), -math.cos(a))
            end = (hand[0] + d[0] * 25, hand[1] + d[1] * 25)
            start = (hand[0] - d[0] * 14, hand[1] - d[1] * 14)
            cv.part(capsule(start, end, 2.2), WOOD, outline=1.6, shadow=0.8, highlight=0)
            perp = (-d[1], d[0])
            blade = spline([end, (end[0] + perp[0] * 12 + d[0] * 4, end[1] + perp[1] * 12 + d[1] * 4), (end[0] + perp[0] * 24 - d[0] * 8, end[1] + perp[1] * 24 - d[1] * 8), (end[0] + perp[0] * 10, end[1] + perp[1] * 10)], samples=6)
            cv.part(blade, STEEL, outline=1.8, shadow=1.2, highlight=0.8)
            features.swoosh(cv, hand[0], hand[1], 34, angle + 60, angle + 200, width=5)
        elif 0 <= f.act < 0.9:
            bone(cv, hand[0], hand[1] + 6, 10, angle)

    def projectile(self):
        frames = []
        for k in range(4):
            cv = Canvas(72, 72)
            bone(cv, 36, 36, 26, k * 45)
            frames.append(cv.image())
        return missile("bone", frames, fps=12)


def rounded_belt(hip, by, rx):
    y = hip[1] + by - 6
    return np.array([(hip[0] - rx * 1.1, y - 3), (hip[0] + rx * 1.1, y - 3), (hip[0] + rx * 1.1, y + 3), (hip[0] - rx * 1.1, y + 3)])


def bone(cv: Canvas, cx: float, cy: float, r: float, angle: float) -> None:
    a = math.radians(angle)
    d = (math.cos(a) * r * 0.7, math.sin(a) * r * 0.7)
    p, q = (cx - d[0], cy - d[1]), (cx + d[0], cy + d[1])
    perp = (-math.sin(a) * r * 0.2, math.cos(a) * r * 0.2)
    knobs = [circle(e[0] + s * perp[0], e[1] + s * perp[1], r * 0.22) for e in (p, q) for s in (-1, 1)]
    cv.part([capsule(p, q, r * 0.16)] + knobs, BONE, outline=max(1.4, r * 0.08), shadow=max(1.0, r * 0.06), highlight=0)


# -- troll king ----------------------------------------------------------------
class TrollKing(King):
    name = "troll_king"
    IRIS = (230, 160, 40)
    mats = {"body": mat("#7a5a3a", "#33200f"), "legs": mat("#6fa0a0", "#244444"), "feet": mat("#5a8a8a", "#1e3838"), "skin": mat("#7fb3ad", "#2a4a48")}
    body = (2.0, 20.0, 25.0, 23.0)
    head = (-6.0, 60.0, 24.0, 21.0)
    leg_r = 7.0
    arm_r = 7.0
    hand_r = 8.0
    GEM = SAPPHIRE

    def clothes(self, cv, f, hip, torso) -> None:
        bx, by, rx, ry = self.body
        # a fur mantle over the shoulders and a big belly
        cv.part(blob([(hip[0] - 14, hip[1] + by + ry * 0.7), (hip[0] + 16, hip[1] + by + ry * 0.75)], [10, 10]), mat("#e9dcc2", "#5a4a30"), clip=None)
        cv.part(ellipse(hip[0] - 6, hip[1] + by - 4, rx * 0.6, ry * 0.55), self.mats["skin"], outline=0, shadow=0, highlight=2, clip=torso)

    def mouth(self, cv, f, c, rx, ry) -> None:
        super().mouth(cv, f, c, rx, ry)
        for dx in (-0.55, -0.05):  # tusks
            x = c[0] + rx * dx
            cv.part(np.array([(x - 2.5, c[1] - ry * 0.42), (x, c[1] - ry * 0.12), (x + 2.5, c[1] - ry * 0.42)]), BONE, outline=1.4, shadow=0, highlight=0)

    def head_front(self, cv, f, c, rx, ry, skull) -> None:
        cv.part(ellipse(c[0] - rx * 0.85, c[1] - ry * 0.05, rx * 0.3, ry * 0.26), self.mats["skin"], shadow=1.5, highlight=1)  # the big nose
        super().head_front(cv, f, c, rx, ry, skull)

    def held(self, cv, f, hand, angle) -> None:
        if f.act < 0.9:
            troll_axe(cv, hand[0], hand[1], 16, angle + 180)

    def projectile(self):
        frames = []
        for k in range(4):
            cv = Canvas(96, 96)
            a = math.radians(k * 90)
            # spun about its middle, where the weight of the head and haft balances
            troll_axe(cv, 48 - math.cos(a) * 24, 48 - math.sin(a) * 24, 30, k * 90)
            frames.append(cv.image())
        return missile("troll_axe", frames, fps=16)


def troll_axe(cv: Canvas, cx: float, cy: float, r: float, angle: float) -> None:
    """An axe whose haft ends at (cx, cy), pointing at angle (degrees)."""
    a = math.radians(angle)
    d = (math.cos(a), math.sin(a))
    perp = (-d[1], d[0])
    top = (cx + d[0] * r * 1.3, cy + d[1] * r * 1.3)
    cv.part(capsule((cx - d[0] * r * 0.2, cy - d[1] * r * 0.2), top, max(1.6, r * 0.09)), WOOD, outline=max(1.4, r * 0.06), shadow=0.8, highlight=0)
    head = (cx + d[0] * r * 1.05, cy + d[1] * r * 1.05)
    blade = spline([(head[0] + d[0] * r * 0.25, head[1] + d[1] * r * 0.25), (head[0] + perp[0] * r * 0.7 + d[0] * r * 0.5, head[1] + perp[1] * r * 0.7 + d[1] * r * 0.5),
                    (head[0] + perp[0] * r * 0.85, head[1] + perp[1] * r * 0.85), (head[0] + perp[0] * r * 0.7 - d[0] * r * 0.5, head[1] + perp[1] * r * 0.7 - d[1] * r * 0.5),
                    (head[0] - d[0] * r * 0.25, head[1] - d[1] * r * 0.25)], samples=6)
    cv.part(blade, STEEL, outline=max(1.4, r * 0.07), shadow=max(1.0, r * 0.08), highlight=max(0.8, r * 0.04))


# -- yeti king -----------------------------------------------------------------
FUR = Material.of("#f4f8ff", outline="#4a5a7a", shadow="#c8d6ec", highlight="#ffffff")


class YetiKing(King):
    name = "yeti_king"
    IRIS = (60, 140, 230)
    mats = {"body": FUR, "legs": FUR, "feet": mat("#8fb4d8", "#2a4a6a"), "skin": FUR, "arms": FUR}
    FACE = mat("#8fb4d8", "#2a4a6a")
    body = (2.0, 20.0, 25.0, 24.0)
    head = (-5.0, 60.0, 23.0, 21.0)
    leg_r = 8.0
    arm_r = 7.5
    hand_r = 8.0
    GEM = SAPPHIRE

    def clothes(self, cv, f, hip, torso) -> None:
        bx, by, rx, ry = self.body
        for k in range(6):  # shaggy tufts
            x = hip[0] - rx + k * rx * 0.4
            cv.stroke([(x, hip[1] + by - ry * 0.5), (x - 3, hip[1] + by - ry * 0.8)], 1.6, FUR.outline, clip=torso)

    def head_behind(self, cv, f, c, rx, ry) -> None:
        for s in (1, -1):
            x = c[0] + s * rx * 0.6
            horn = spline([(x - 4, c[1] + ry * 0.6), (x + s * 10, c[1] + ry * 1.2), (x + s * 16, c[1] + ry * 0.9), (x + 4, c[1] + ry * 0.5)], samples=6)
            cv.part(horn, BONE, shadow=1.2, highlight=0.8)

    def face(self, cv, f, c, rx, ry, skull) -> None:
        cv.part(ellipse(c[0] - rx * 0.22, c[1] - ry * 0.1, rx * 0.72, ry * 0.66), self.FACE, shadow=1.5, highlight=1, clip=skull)
        super().face(cv, f, c, rx, ry, skull)

    def crown_on(self, cv, f, c, rx, ry) -> None:
        # an ice crown: pale blue spikes
        pts = [(c[0] - rx * 0.6, c[1] + ry * 0.75)]
        for k in range(5):
            pts.append((c[0] - rx * 0.48 + k * rx * 0.24, c[1] + ry * (1.45 if k % 2 == 0 else 1.15)))
        pts.append((c[0] + rx * 0.62, c[1] + ry * 0.75))
        cv.part(np.array(pts), mat("#bfe6ff", "#2a5a8a"), shadow=1.2, highlight=1)

    def held(self, cv, f, hand, angle) -> None:
        if 0 <= f.act < 0.9:
            ice_boulder(cv, hand[0], hand[1] + 10, 13)

    def projectile(self):
        frames = []
        for k in range(4):
            cv = Canvas(80, 80)
            with cv.transform(Affine.about((40, 40), Affine.rotate(k * 90))):
                ice_boulder(cv, 40, 40, 30)
            frames.append(cv.image())
        return missile("ice_boulder", frames, fps=10)


def ice_boulder(cv: Canvas, cx: float, cy: float, r: float) -> None:
    rock = blob([(cx - r * 0.3, cy - r * 0.2), (cx + r * 0.35, cy - r * 0.1), (cx, cy + r * 0.35)], [r * 0.6, r * 0.55, r * 0.55])
    m = cv.part(rock, mat("#a8d8ff", "#24507a"), shadow=max(1.2, r * 0.18), highlight=max(1.0, r * 0.1))
    cv.stroke([(cx - r * 0.4, cy + r * 0.1), (cx, cy - r * 0.3), (cx + r * 0.3, cy + r * 0.2)], max(1.0, r * 0.06), (255, 255, 255), alpha=0.8, clip=m)
    cv.part(blob([(cx - r * 0.4, cy + r * 0.45), (cx + r * 0.3, cy + r * 0.5)], [r * 0.28, r * 0.24]), FUR, outline=max(1.2, r * 0.06), shadow=0, highlight=0, clip=m)


# -- wizard king ---------------------------------------------------------------
class WizardKing(King):
    name = "wizard_king"
    IRIS = (250, 180, 60)
    mats = {"body": mat("#2f9a8a", "#0e3a34"), "legs": mat("#2f9a8a", "#0e3a34"), "feet": mat("#c9773a", "#4a2a10"), "skin": mat("#e9b98f", "#7a4424")}
    BEARD = mat("#f4f0ff", "#6a6288")
    body = (0.0, 18.0, 22.0, 24.0)
    GEM = mat("#ff8a2e", "#7a3008")

    def clothes(self, cv, f, hip, torso) -> None:
        bx, by, rx, ry = self.body
        cv.part(np.array([(hip[0] - rx, hip[1] + by - ry * 0.6), (hip[0] + rx, hip[1] + by - ry * 0.6), (hip[0] + rx * 1.1, hip[1] - 8), (hip[0] - rx * 1.1, hip[1] - 8)]), self.mats["body"].dimmed(0.05))
        for k in range(3):
            features.sparkle(cv, hip[0] - rx * 0.5 + k * rx * 0.5, hip[1] + by - k * 6, 3.2, colour=(255, 214, 90))

    def mouth(self, cv, f, c, rx, ry) -> None:
        beard = spline([(c[0] - rx * 0.9, c[1] - ry * 0.2), (c[0] - rx * 0.6, c[1] - ry * 1.5), (c[0] - rx * 0.2, c[1] - ry * 2.0), (c[0] + rx * 0.2, c[1] - ry * 1.4), (c[0] + rx * 0.6, c[1] - ry * 0.3), (c[0] - rx * 0.2, c[1] - ry * 0.4)], samples=6)
        cv.part(beard, self.BEARD, shadow=2, highlight=1)
        super().mouth(cv, f, c, rx, ry)

    def crown_on(self, cv, f, c, rx, ry) -> None:
        # a turban wound under the crown
        cv.part(blob([(c[0] - rx * 0.5, c[1] + ry * 0.7), (c[0] + rx * 0.55, c[1] + ry * 0.75)], [ry * 0.42, ry * 0.45]), mat("#f4ead0", "#6a5a30"), shadow=2, highlight=1)
        crown(cv, c[0] + rx * 0.05, c[1] + ry * 1.0, rx * 0.5, ry * 0.55, self.GEM)

    def held(self, cv, f, hand, angle) -> None:
        if f.act >= 0:
            # swung with the arm: the star end leads
            a = math.radians(angle)
            d = (-math.sin(a), -math.cos(a))
        else:
            d = (-0.1, 1.0)  # carried upright, like a walking staff
        top = (hand[0] + d[0] * 26, hand[1] + d[1] * 26)
        cv.part(capsule((hand[0] - d[0] * 18, hand[1] - d[1] * 18), top, 2.4), WOOD, outline=1.6, shadow=0.8, highlight=0)
        glow = 0.6 if f.act < 0 else 1.0
        cv.glow(circle(top[0], top[1], 6), (255, 160, 60), 4 * glow + 1, alpha=0.8)
        cv.part(star(top[0], top[1], 7, 3.5, 4, rotation=0), mat("#ffd45a", "#a14f0c"), outline=1.4, shadow=0, highlight=0.8)

    def projectile(self):
        frames = []
        for k in range(4):
            cv = Canvas(72, 72)
            fire_orb(cv, 36, 36, 18, k)
            frames.append(cv.image())
        return missile("fire_orb", frames, fps=14)


def fire_orb(cv: Canvas, cx: float, cy: float, r: float, k: int) -> None:
    cv.glow(circle(cx, cy, r), (255, 150, 50), r * 0.5, alpha=0.85)
    flame = []
    for j in range(10):
        a = math.radians(j * 36 + k * 18)
        rr = r * (1.2 if j % 2 == 0 else 0.85)
        flame.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    cv.part(spline(flame, samples=4), mat("#ff8a2e", "#8a2a08"), shadow=2, highlight=0)
    cv.part(circle(cx, cy, r * 0.6), mat("#ffe07a", "#a14f0c"), outline=1.4, shadow=0, highlight=2)
    cv.fill(circle(cx - r * 0.15, cy - r * 0.15, r * 0.22), (255, 255, 240))


KINGS = [SkeletonKing(), TrollKing(), YetiKing(), WizardKing()]
BY_NAME = {k.name.removesuffix("_king"): k for k in KINGS}


def groups(key: str) -> list:
    king = BY_NAME[key]
    return [king.anims, lambda: [king.projectile()]]


def controllers(anims: dict, atlas: str) -> dict:
    name = next(n for n in anims if n.endswith("_king"))
    s = {a: state(anims, atlas, name, a) for a in anims[name]}
    params = {"isAttack": "trigger", "isHurt": "trigger", "isDead": "trigger"}
    moves = [go("any", "dead", "isDead"), go(["idle", "walk", "windup", "throw"] + (["attack"] if "attack" in s else []), "hurt", "isHurt", to_self=True)]
    if name == "skeleton_king":
        # "isAttack" is its 6 s close attack (ten plays of the swing); "isFirlat" the throw's wind-up
        params["isFirlat"] = "trigger"
        moves += [go(["idle", "walk"], "attack", "isAttack"), go("attack", "walk", exit_time=10.0), go(["idle", "walk"], "windup", "isFirlat")]
    else:
        moves.append(go(["idle", "walk"], "windup", "isAttack"))
    moves += [go("windup", "throw", exit_time=1.0), go("throw", "walk", exit_time=1.0), go("hurt", "walk", exit_time=1.0)]
    order = ["walk", "idle", "windup", "throw", "attack", "hurt", "dead"]
    return {name: controller(params, "walk", [s[a] for a in order if a in s], moves)}
