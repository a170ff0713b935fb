"""The playable heroes: one rig, one animation set, three looks.

A hero is a palette plus a few hooks for what makes it itself (ears and a
tail, a helmet and plume, a hood and cape). Body, limbs, face and effects are
drawn by the shared Hero code, so every hero moves the same way and a new
one is a palette and its accessories.

Frames face right, the feet's middle sits on the cell's pivot, and every
animation is a list of rig poses (see ANIMATIONS).
"""

from __future__ import annotations

import math
from dataclasses import dataclass


from drawkit import features
from drawkit.canvas import Canvas, Mask
from drawkit.color import Material, darker, materials
from drawkit.geometry import Affine, blob, capsule, circle, ellipse, rounded_rect, spline
from drawkit.rig import Joints, Limb, Pose, Proportions, solve

CELL_W, CELL_H = 176, 240
BASELINE = 12  # feet sit this far above the cell's bottom edge
PIVOT = (0.5, BASELINE / CELL_H)


class Hero:
    """Draws one hero in any pose. Subclasses fill in PALETTE and hooks."""

    name = "hero"
    PALETTE: dict = {}
    IRIS = (90, 150, 80)
    props = Proportions()
    head_rx, head_ry = 46.0, 40.0
    torso_circles = (((0.0, 13.0), 27.0), ((1.0, 37.0), 22.0))

    def __init__(self):
        self.m = materials(self.PALETTE)

    # -- the frame --------------------------------------------------------
    def draw(self, pose: Pose):
        view = Affine.translate(CELL_W / 2, CELL_H - BASELINE) @ Affine.scale(1, -1)
        cv = Canvas(CELL_W, CELL_H, view=view)
        j = solve(self.props, pose)
        if pose.grounded or pose.sitting:
            j.grounded(min(float(pts[:, 1].min()) for pts in self.silhouette(j)))
        with cv.transform(j.body):
            self.effects_behind(cv, j, pose)
            self.behind(cv, j, pose)
            self.arm(cv, j, pose, "back")
            self.leg(cv, j, pose, "back")
            self.leg(cv, j, pose, "front")
            self.torso(cv, j, pose)
            self.head(cv, j, pose)
            self.arm(cv, j, pose, "front")
            self.effects_front(cv, j, pose)
        if pose.flash > 0:
            cv.flash(pose.flash)
        return cv.image()

    # -- body parts -------------------------------------------------------
    BOOT = blob([(-2.0, -1.0), (11.0, -2.5)], [9.0, 7.5])

    def silhouette(self, j: Joints):
        """Shapes that can touch the ground, in the unsquashed body frame."""
        p = self.props
        out = []
        for side in ("front", "back"):
            hip, knee, ankle, foot = j.legs[side]
            out.append((Affine.translate(*ankle) @ Affine.rotate(foot)).apply(self.BOOT))
            out.append(capsule(knee, ankle, p.leg_r, p.ankle_r))
        out.append(j.torso.apply(blob([c for c, _ in self.torso_circles], [r for _, r in self.torso_circles])))
        return out

    def limb_material(self, key: str, side: str) -> Material:
        m = self.m[key]
        return m.dimmed(0.16) if side == "back" else m

    def leg(self, cv: Canvas, j: Joints, pose: Pose, side: str) -> None:
        p = self.props
        hip, knee, ankle, foot = j.legs[side]
        mid_r = (p.leg_r + p.ankle_r) / 2
        cv.part([capsule(hip, knee, p.leg_r, mid_r), capsule(knee, ankle, mid_r, p.ankle_r)], self.limb_material("legs", side))
        with cv.transform(Affine.translate(*ankle) @ Affine.rotate(foot)):
            self.boot(cv, side)

    def boot(self, cv: Canvas, side: str) -> None:
        mat = self.limb_material("boots", side)
        m = cv.part(self.BOOT, mat)
        cv.fill(rounded_rect(-12, -11, 20, -7.5, 2), darker(mat.fill, 0.25), clip=m)

    def arm(self, cv: Canvas, j: Joints, pose: Pose, side: str) -> None:
        p = self.props
        shoulder, elbow, wrist, hand = j.arms[side]
        mid_r = (p.arm_r + p.wrist_r) / 2
        cv.part([capsule(shoulder, elbow, p.arm_r, mid_r), capsule(elbow, wrist, mid_r, p.wrist_r)], self.limb_material("sleeves", side))
        self.hand(cv, wrist, hand, side, pose)

    def hand(self, cv: Canvas, wrist, angle: float, side: str, pose: Pose) -> None:
        d = (math.sin(math.radians(angle)), -math.cos(math.radians(angle)))
        c = (wrist[0] + d[0] * 4.0, wrist[1] + d[1] * 4.0)
        cv.part(circle(c[0], c[1], self.props.hand_r), self.limb_material("hands", side))
        if side == "front" and pose.held == "stone":
            draw_stone(cv, (c[0] + d[0] * 7.0, c[1] + d[1] * 7.0), 8.5)

    def torso(self, cv: Canvas, j: Joints, pose: Pose) -> None:
        with cv.transform(j.torso):
            shape = blob([c for c, _ in self.torso_circles], [r for _, r in self.torso_circles])
            m = cv.part(shape, self.m["top"])
            self.torso_details(cv, m, pose)

    def torso_details(self, cv: Canvas, body: Mask, pose: Pose) -> None:
        pass

    def head(self, cv: Canvas, j: Joints, pose: Pose) -> None:
        with cv.transform(j.head):
            self.head_behind(cv, pose)
            skull = cv.part(ellipse(0, 0, self.head_rx, self.head_ry), self.m["skin"], shadow=7, highlight=4)
            self.face(cv, skull, pose)
            self.head_front(cv, skull, pose)

    def face(self, cv: Canvas, skull: Mask, pose: Pose) -> None:
        near, far = FACE_EYE_NEAR, FACE_EYE_FAR
        e = pose.eyes
        near_state = "squeeze_near" if e == "squeeze" else e
        far_state = "squeeze_far" if e == "squeeze" else e
        features.blush(cv, -10, -16, 8, 4.5)
        features.blush(cv, 37, -15, 5.5, 4)
        features.eye(cv, near[0], near[1], 8.0, 11.5, near_state, self.IRIS, pose.look)
        features.eye(cv, far[0], far[1], 6.6, 11.0, far_state, self.IRIS, pose.look)
        features.mouth(cv, 19, -22, 14, pose.mouth)

    def head_behind(self, cv: Canvas, pose: Pose) -> None:
        pass

    def head_front(self, cv: Canvas, skull: Mask, pose: Pose) -> None:
        pass

    def behind(self, cv: Canvas, j: Joints, pose: Pose) -> None:
        pass

    # -- effects ----------------------------------------------------------
    def effects_behind(self, cv: Canvas, j: Joints, pose: Pose) -> None:
        for kind, value in pose.effects:
            if kind == "glow":
                cx, cy = j.torso.point(0, 50)
                cv.glow(ellipse(cx, cy, 44, 56), (255, 244, 170), 10, alpha=value)
            elif kind == "impact":
                cx, cy = j.torso.point(34, 46)
                features.impact(cv, cx, cy, 24 * value)

    def effects_front(self, cv: Canvas, j: Joints, pose: Pose) -> None:
        for kind, value in pose.effects:
            if kind == "sparkles":
                for i, (ox, oy, r) in enumerate(SPARKLE_SPOTS):
                    t = (value + i * 0.37) % 1.0
                    size = r * math.sin(math.pi * t)
                    if size > 1.5:
                        features.sparkle(cv, ox, oy + t * 14, size)
            elif kind == "stars":
                hx, hy = j.head.point(4, self.head_ry + 6)
                features.dizzy_stars(cv, hx, hy, 34, 9, value)
            elif kind == "swoosh":
                sx, sy = j.arms["front"][0]
                features.swoosh(cv, sx, sy, 40, value[0], value[1], width=7)


FACE_EYE_NEAR = (6.0, -1.0)
FACE_EYE_FAR = (31.0, 0.0)
SPARKLE_SPOTS = ((-44, 60, 9), (46, 120, 11), (-30, 150, 8), (40, 40, 8), (0, 178, 10), (-50, 110, 7))


def draw_stone(cv: Canvas, pos, r: float) -> None:
    """The throwing stone: a rounded grey pebble."""
    mat = Material.of("#b3a593")
    cv.part(blob([(pos[0] - r * 0.3, pos[1]), (pos[0] + r * 0.35, pos[1] + r * 0.1)], [r * 0.8, r * 0.7]), mat, shadow=r * 0.3, highlight=r * 0.2)


# ---------------------------------------------------------------------------
# The three heroes


class FoxKid(Hero):
    """A fox-eared kid in a green hoodie with a big bushy tail."""

    name = "hero1"
    PALETTE = {
        "skin": "#ffd3b0",
        "hair": "#f3892d",
        "ear_inner": "#ffe6c9",
        "top": "#5bbd4c",
        "trim": "#f7f1dc",
        "sleeves": "#5bbd4c",
        "hands": "#ffd3b0",
        "legs": "#8b5a3c",
        "boots": "#5d3b2e",
        "tail": "#f3892d",
        "tail_tip": "#fff4e2",
    }
    IRIS = (86, 176, 96)

    def behind(self, cv, j, pose):
        # the tail grows from the back of the hips and curls up; it trails
        # when running and lifts when falling
        base = j.torso.point(-18, 10)
        swing = pose.sway - 20 * pose.flutter
        with cv.transform(Affine.translate(*base) @ Affine.rotate(swing)):
            ctrl = [(4, 6), (-14, 2), (-34, 12), (-48, 34), (-46, 58), (-34, 70), (-26, 56), (-28, 38), (-16, 22), (2, 16)]
            shape = spline(ctrl, samples=10)
            m = cv.part(shape, self.m["tail"])
            tip = spline([(-54, 44), (-44, 76), (-22, 72), (-22, 52), (-36, 48)], samples=8)
            cv.part(tip, self.m["tail_tip"], clip=m, outline=0)
            # the tip's edge reads as a soft seam, not a second outline
            cv.stroke(spline([(-54, 46), (-40, 50), (-26, 52), (-20, 60)], samples=6, closed=False), 1.2, self.m["tail"].shadow, clip=m)

    def torso_details(self, cv, body, pose):
        # hoodie pocket and hem
        cv.fill(rounded_rect(-30, -14, 30, -6, 3), self.m["top"].shadow, clip=body)
        cv.part(rounded_rect(-2, 4, 20, 16, (3, 3, 6, 6)), self.m["top"].dimmed(0.06), outline=1.2, clip=body, shadow=0, highlight=0)
        # collar
        cv.part(ellipse(3, 50, 15, 6), self.m["trim"], outline=1.5, shadow=2, highlight=0)

    def head_behind(self, cv, pose):
        self.ear(cv, -28, 28, 22, back=True, pose=pose)

    def head_front(self, cv, skull, pose):
        hair = self.m["hair"]
        # the front ear grows out from under the hair
        self.ear(cv, 16, 31, -10, back=False, pose=pose)
        # hair cap with a spiky fringe across the forehead
        cap = [(-44, -22), (-50, 0), (-46, 24), (-30, 40), (-6, 45), (18, 42), (38, 30), (48, 14), (44, 8)]
        fringe = [(40, 18), (32, 8), (26, 20), (16, 10), (10, 22), (-2, 12), (-6, 22), (-16, 10), (-22, -4), (-30, -20), (-38, -28)]
        shape = spline(cap + fringe, samples=6)
        cv.part(shape, hair, clip=None, shadow=5, highlight=3)

    def ear(self, cv, x, y, lean, back: bool, pose: Pose):
        tilt = lean - 10 * pose.flutter
        mat = self.m["hair"].dimmed(0.14) if back else self.m["hair"]
        with cv.transform(Affine.translate(x, y) @ Affine.rotate(tilt)):
            outer = spline([(-15, -4), (-12, 14), (-4, 30), (2, 38), (8, 30), (14, 12), (15, -4)], samples=6)
            m = cv.part(outer, mat, shadow=4, highlight=2)
            inner = spline([(-8, 2), (-5, 16), (1, 28), (7, 16), (9, 2)], samples=6)
            cv.fill(inner, self.m["ear_inner"].fill if not back else darker(self.m["ear_inner"].fill, 0.12), clip=m)
            cv.fill(spline([(-2, 30), (2, 40), (7, 31), (2, 34)], samples=4), darker(mat.fill, 0.45), clip=m)


class RoundKnight(Hero):
    """A round little knight in steel with a red tabard and plume."""

    name = "hero2"
    PALETTE = {
        "skin": "#ffd0ac",
        "steel": {"fill": "#b9c4d2", "outline": "#3d4660", "highlight": "#eef3fa"},
        "steel_dark": {"fill": "#8592a8", "outline": "#333b52"},
        "top": {"fill": "#b9c4d2", "outline": "#3d4660", "highlight": "#eef3fa"},
        "tabard": "#d9383a",
        "gold": "#f4c542",
        "sleeves": {"fill": "#b9c4d2", "outline": "#3d4660", "highlight": "#eef3fa"},
        "hands": {"fill": "#8592a8", "outline": "#333b52"},
        "legs": {"fill": "#8592a8", "outline": "#333b52"},
        "boots": {"fill": "#6c7890", "outline": "#2d3448"},
        "plume": "#e8463c",
    }
    IRIS = (70, 120, 200)
    props = Proportions(hip_dx=10.0, shoulder_front=(12.0, 42.0), shoulder_back=(-10.0, 44.0), arm_r=8.0, leg_r=9.5, ankle_r=8.5)
    head_rx, head_ry = 47.0, 42.0
    torso_circles = (((0.0, 15.0), 28.0), ((1.0, 34.0), 23.0))

    def torso_details(self, cv, body, pose):
        tab = self.m["tabard"]
        shape = spline([(-14, 48), (16, 48), (22, 20), (20, -8), (2, -14), (-16, -8), (-20, 20)], samples=6)
        m = cv.part(shape, tab, clip=body, outline=1.6)
        # a gold stone emblem on the chest
        cv.part(blob([(2, 24)], [7.5]), self.m["gold"], outline=1.5, shadow=2, highlight=1.5)
        cv.fill(circle(0, 26, 2.2), (255, 255, 240), alpha=0.8)
        # belt
        cv.part(rounded_rect(-30, 2, 30, 9, 2), Material.of("#7a4a2e"), clip=body, outline=1.4, shadow=0, highlight=0)
        cv.part(rounded_rect(-1, 1, 9, 10, 2), self.m["gold"], outline=1.4, shadow=0, highlight=0)

    def head(self, cv, j, pose):
        with cv.transform(j.head):
            steel = self.m["steel"]
            # plume first: it sits behind the helmet's crown
            sway = pose.sway - 25 * pose.flutter
            with cv.transform(Affine.translate(-8, 36) @ Affine.rotate(sway)):
                plume = spline([(6, 4), (9, 18), (2, 29), (-14, 34), (-30, 30), (-40, 18), (-27, 19), (-18, 11), (-8, 2)], samples=8)
                pm = cv.part(plume, self.m["plume"], shadow=5, highlight=3)
                cv.stroke(spline([(2, 16), (-12, 25), (-27, 25)], samples=6, closed=False), 1.4, self.m["plume"].shadow, clip=pm)
            helm = cv.part(ellipse(0, 2, self.head_rx + 3, self.head_ry + 4), steel, shadow=8, highlight=4,
                           spots=[ellipse(-22, 26, 7, 4)])
            # the face window
            window = spline([(-8, 16), (24, 18), (44, 12), (46, -14), (36, -30), (10, -32), (-8, -24), (-12, -4)], samples=8)
            face = cv.part(window, self.m["skin"], clip=helm, outline=2.0, shadow=4, highlight=0)
            self.face(cv, face, pose)
            # brow ridge of the helmet over the window
            cv.part(spline([(-14, 12), (10, 22), (48, 16), (48, 10), (10, 14), (-14, 6)], samples=6), steel, shadow=2, highlight=1.5)
            # rivets and crest band
            cv.part(rounded_rect(-4, 26, 6, 47, 4), self.m["steel_dark"], clip=helm, outline=1.4, shadow=0, highlight=0)
            for rx, ry in ((-30, -6), (-34, 10), (-24, -22)):
                cv.part(circle(rx, ry, 2.6), self.m["steel_dark"], outline=1.0, shadow=0, highlight=0)

    def face(self, cv, skull, pose):
        e = pose.eyes
        near_state = "squeeze_near" if e == "squeeze" else e
        far_state = "squeeze_far" if e == "squeeze" else e
        features.blush(cv, 0, -16, 6, 4)
        features.blush(cv, 40, -14, 4.5, 3.5)
        features.eye(cv, 10, -2, 7.5, 10.5, near_state, self.IRIS, pose.look)
        features.eye(cv, 33, -1, 6.2, 10.0, far_state, self.IRIS, pose.look)
        features.mouth(cv, 23, -22, 12, pose.mouth)


class HoodGirl(Hero):
    """A girl in a purple pointed hood and cape with a golden clasp."""

    name = "hero3"
    PALETTE = {
        "skin": "#ffd6b8",
        "hair": "#5b3326",
        "hood": "#8e5ad6",
        "hood_inner": "#5e3a99",
        "cape": "#7b4cc4",
        "top": "#f59dbb",
        "sleeves": "#f59dbb",
        "hands": "#ffd6b8",
        "legs": "#4a3566",
        "boots": "#7a4a34",
        "gold": "#f4c542",
    }
    IRIS = (150, 90, 200)

    def behind(self, cv, j, pose):
        # the cape hangs from the shoulders and streams back
        with cv.transform(j.torso):
            f = pose.flutter
            trail = -6 - 10 * abs(min(0.0, f)) + pose.sway * 0.3 - pose.tilt * 0.5
            lift = 18 * max(0.0, f)
            ctrl = [(14, 52), (-6, 54), (-24, 40), (-32 + trail, 14 + lift), (-36 + trail * 1.1, -12 + lift * 1.5), (-20 + trail, -11 + lift), (-6, -8), (10, 0), (18, 30)]
            cv.part(spline(ctrl, samples=8), self.m["cape"], shadow=6, highlight=3)

    def torso_details(self, cv, body, pose):
        # a dress that flares at the hem, with a sash
        cv.part(spline([(-26, -8), (-32, -16), (0, -20), (32, -16), (26, -6), (0, -4)], samples=6), self.m["top"].dimmed(0.05), clip=body, outline=1.4, shadow=0, highlight=0)
        cv.part(rounded_rect(-30, 16, 30, 23, 3), self.m["hood"], clip=body, outline=1.4, shadow=0, highlight=0)

    def head_behind(self, cv, pose):
        # the hood's point flops back behind the head
        f = pose.flutter
        # leaning back would swing the point out of the frame; it folds down instead
        fold = 1.6 * max(0.0, -pose.tilt)
        with cv.transform(Affine.translate(-30, 28) @ Affine.rotate(20 - 25 * f + pose.sway * 0.5 + fold)):
            tip = spline([(10, 14), (-10, 18), (-30, 10), (-46, -8), (-40, -4), (-26, -6), (-8, -12), (6, -10)], samples=8)
            cv.part(tip, self.m["hood"], shadow=4, highlight=2)
            cv.part(circle(-44, -8, 5.5), self.m["gold"], outline=1.5, shadow=1.5, highlight=1)

    def head(self, cv, j, pose):
        with cv.transform(j.head):
            self.head_behind(cv, pose)
            hood = self.m["hood"]
            hm = cv.part(ellipse(-2, 3, self.head_rx + 6, self.head_ry + 7), hood, shadow=8, highlight=4)
            # the opening of the hood: dark lining, then the face inside it
            opening = spline([(-14, 22), (14, 34), (40, 28), (52, 6), (50, -22), (36, -38), (8, -40), (-12, -30), (-20, -6)], samples=8)
            lining = cv.part(opening, self.m["hood_inner"], outline=2.0, shadow=0, highlight=0, clip=hm)
            face_shape = spline([(-10, 16), (14, 26), (38, 22), (48, 4), (46, -22), (34, -35), (8, -37), (-8, -28), (-14, -6)], samples=8)
            face = cv.part(face_shape, self.m["skin"], clip=lining, outline=0, shadow=4, highlight=0)
            self.face(cv, face, pose)
            # bangs
            bangs = spline([(-14, 20), (10, 32), (40, 26), (48, 12), (40, 12), (34, 4), (26, 12), (16, 4), (6, 12), (-4, 2), (-10, 8)], samples=6)
            cv.part(bangs, self.m["hair"], clip=lining, outline=1.6, shadow=3, highlight=2)
            # rim of the hood around the face
            cv.stroke(opening, 2.2, hood.outline, closed=True, clip=hm)
            # the cape's clasp under the chin
            cv.part(circle(14, -44, 5.5), self.m["gold"], outline=1.5, shadow=1.5, highlight=1)

    def face(self, cv, skull, pose):
        e = pose.eyes
        near_state = "squeeze_near" if e == "squeeze" else e
        far_state = "squeeze_far" if e == "squeeze" else e
        features.blush(cv, -4, -18, 6.5, 4)
        features.blush(cv, 38, -17, 4.5, 3.5)
        features.eye(cv, 10, -4, 7.8, 11.0, near_state, self.IRIS, pose.look)
        features.eye(cv, 33, -3, 6.4, 10.5, far_state, self.IRIS, pose.look)
        features.mouth(cv, 22, -25, 12, pose.mouth)


HEROES = [FoxKid(), RoundKnight(), HoodGirl()]


# ---------------------------------------------------------------------------
# Animations: poses per frame, shared by every hero


def _idle(n=6):
    out = []
    for i in range(n):
        b = math.sin(2 * math.pi * i / n)
        out.append(Pose(sy=1 + 0.018 * b, bob=1.2 * b, head_dy=0.8 * math.sin(2 * math.pi * (i / n - 0.12)),
                        arm_front=Limb(10 + 3 * b, 18), arm_back=Limb(-10 - 3 * b, 18),
                        leg_front=Limb(5, 0), leg_back=Limb(-5, 0), sway=6 * b))
    return out


def _run(n=8):
    out = []
    for i in range(n):
        p = 2 * math.pi * i / n
        s, c = math.sin(p), math.cos(p)
        out.append(Pose(
            sy=1 + 0.035 * math.cos(2 * p), tilt=10, bob=1.5 * math.cos(2 * p),
            leg_front=Limb(44 * s, 14 + 70 * max(0.0, c), -12 * s),
            leg_back=Limb(-44 * s, 14 + 70 * max(0.0, -c), 12 * s),
            arm_front=Limb(-42 * s, 75), arm_back=Limb(42 * s, 75),
            mouth="grin", flutter=-0.6, sway=-10 + 8 * math.sin(2 * p), look=0.5))
    return out


def _jump():
    return [
        Pose(sy=0.82, tilt=12, dx=-6, leg_front=Limb(48, 95, 0), leg_back=Limb(30, 85, 0), arm_front=Limb(-40, 30), arm_back=Limb(-55, 30), mouth="grit", flutter=0.2),
        Pose(sy=1.08, grounded=False, lift=2, leg_front=Limb(-4, 8, -18), leg_back=Limb(-16, 12, -30), arm_front=Limb(100, 25), arm_back=Limb(-150, -10), mouth="grin", flutter=-0.7),
        Pose(sy=1.05, grounded=False, lift=2, leg_front=Limb(52, 95, 10), leg_back=Limb(-10, 40, -20), arm_front=Limb(95, 30), arm_back=Limb(-135, -10), mouth="grin", flutter=-0.4),
        Pose(sy=1.0, grounded=False, lift=2, leg_front=Limb(58, 105, 10), leg_back=Limb(22, 85, 0), arm_front=Limb(80, 35), arm_back=Limb(-100, -10), mouth="smile", flutter=0.0),
    ]


def _fall(n=4):
    out = []
    for i in range(n):
        w = math.sin(2 * math.pi * i / n)
        out.append(Pose(sy=1.03, grounded=False, lift=2, leg_front=Limb(16 + 6 * w, 28, -12), leg_back=Limb(-12 - 6 * w, 22, -22),
                        arm_front=Limb(78 + 14 * w, 8), arm_back=Limb(-128 - 18 * w, -15), eyes="wide", mouth="o", flutter=0.8, sway=8 * w))
    return out


def _land():
    return [
        Pose(sy=0.8, leg_front=Limb(40, 80, 0), leg_back=Limb(26, 72, 0), arm_front=Limb(60, 20), arm_back=Limb(40, 20), mouth="grit", flutter=0.6),
        Pose(sy=1.05, arm_front=Limb(20, 18), arm_back=Limb(-5, 18), leg_front=Limb(5, 0), leg_back=Limb(-5, 0), flutter=-0.2),
        Pose(sy=1.0, arm_front=Limb(10, 18), arm_back=Limb(-10, 18), leg_front=Limb(5, 0), leg_back=Limb(-5, 0)),
    ]


def _hurt():
    return [
        Pose(sy=0.92, tilt=-18, arm_front=Limb(70, 10), arm_back=Limb(-95, -10), leg_front=Limb(20, 20), leg_back=Limb(-10, 10), eyes="squeeze", mouth="open", flash=0.85, effects=(("impact", 1.0),)),
        Pose(sy=1.05, tilt=-22, grounded=False, lift=2, arm_front=Limb(72, 6), arm_back=Limb(-120, -10), leg_front=Limb(25, 40), leg_back=Limb(-15, 30), eyes="squeeze", mouth="open", flutter=0.5),
        Pose(sy=1.02, tilt=-14, grounded=False, lift=2, arm_front=Limb(64, 10), arm_back=Limb(-100, -10), leg_front=Limb(18, 30), leg_back=Limb(-12, 25), eyes="squeeze", mouth="open", flash=0.5, flutter=0.3),
        Pose(sy=0.97, tilt=-6, arm_front=Limb(30, 25), arm_back=Limb(10, 25), leg_front=Limb(10, 10), leg_back=Limb(-8, 5), eyes="open", mouth="wavy"),
    ]


SIT_LEGS = dict(leg_front=Limb(82, 8, 30), leg_back=Limb(70, 12, 30), dx=4)


def _dead():
    return [
        Pose(sy=1.07, grounded=False, lift=2, arm_front=Limb(80, 6), arm_back=Limb(-140, -10), leg_front=Limb(10, 20), leg_back=Limb(-10, 20), eyes="cross", mouth="o", flash=0.8, flutter=0.3),
        Pose(sy=1.04, grounded=False, lift=2, arm_front=Limb(84, 8), arm_back=Limb(-130, -15), leg_front=Limb(20, 35), leg_back=Limb(-5, 30), eyes="cross", mouth="o", flutter=0.8),
        Pose(sy=0.96, grounded=False, lift=2, tilt=-10, arm_front=Limb(85, 20), arm_back=Limb(-95, -10), leg_front=Limb(50, 20), leg_back=Limb(40, 20), eyes="cross", mouth="open", flutter=0.6),
        Pose(sy=0.84, sitting=True, tilt=-12, arm_front=Limb(60, 20), arm_back=Limb(70, 20), eyes="cross", mouth="open", flutter=0.3, **SIT_LEGS),
        Pose(sy=1.0, sitting=True, tilt=-14, head_tilt=-12, arm_front=Limb(35, 15), arm_back=Limb(40, 15), eyes="cross", mouth="wavy", effects=(("stars", 0.0),), **SIT_LEGS),
        Pose(sy=0.99, sitting=True, tilt=-16, head_tilt=-16, head_dy=-1, arm_front=Limb(28, 12), arm_back=Limb(34, 12), eyes="cross", mouth="wavy", effects=(("stars", 0.33),), **SIT_LEGS),
    ]


def _revive():
    return [
        Pose(sy=0.99, sitting=True, tilt=-10, head_tilt=-6, arm_front=Limb(30, 12), arm_back=Limb(34, 12), eyes="blink", mouth="flat", effects=(("glow", 0.5), ("sparkles", 0.1)), **SIT_LEGS),
        Pose(sy=0.8, leg_front=Limb(45, 90, 0), leg_back=Limb(30, 80, 0), arm_front=Limb(-30, 30), arm_back=Limb(-40, 30), eyes="blink", mouth="smile", effects=(("glow", 0.9), ("sparkles", 0.3))),
        Pose(sy=1.08, grounded=False, lift=2, leg_front=Limb(-4, 8, -18), leg_back=Limb(-16, 12, -30), arm_front=Limb(100, 20), arm_back=Limb(-150, -10), eyes="happy", mouth="grin", flutter=-0.6, effects=(("glow", 0.8), ("sparkles", 0.5))),
        Pose(sy=1.04, grounded=False, lift=2, leg_front=Limb(20, 40), leg_back=Limb(-10, 30), arm_front=Limb(96, 25), arm_back=Limb(-140, -10), eyes="happy", mouth="grin", effects=(("glow", 0.5), ("sparkles", 0.7))),
        Pose(sy=0.88, leg_front=Limb(30, 60, 0), leg_back=Limb(16, 50, 0), arm_front=Limb(70, 20), arm_back=Limb(50, 20), eyes="happy", mouth="grin", effects=(("glow", 0.25), ("sparkles", 0.9))),
        Pose(sy=1.0, arm_front=Limb(10, 18), arm_back=Limb(-10, 18), leg_front=Limb(5, 0), leg_back=Limb(-5, 0), mouth="smile"),
    ]


def _throw():
    return [
        Pose(tilt=-8, arm_front=Limb(-100, 35), arm_back=Limb(40, 25), leg_front=Limb(22, 12), leg_back=Limb(-20, 8), held="stone", mouth="grit", look=1),
        Pose(sy=0.95, tilt=-12, arm_front=Limb(-118, 45), arm_back=Limb(55, 25), leg_front=Limb(26, 20), leg_back=Limb(-22, 10), held="stone", mouth="grit", look=1),
        Pose(sx=1.05, sy=1.0, tilt=14, arm_front=Limb(82, 5), arm_back=Limb(-40, 30), leg_front=Limb(26, 14), leg_back=Limb(-24, 8), mouth="grin", look=1, effects=(("swoosh", (150, 15)),)),
        Pose(tilt=14, arm_front=Limb(45, 12), arm_back=Limb(-45, 30), leg_front=Limb(24, 12), leg_back=Limb(-22, 8), mouth="grin"),
        Pose(tilt=5, arm_front=Limb(20, 20), arm_back=Limb(-20, 20), leg_front=Limb(10, 4), leg_back=Limb(-8, 2), mouth="smile"),
    ]


@dataclass(frozen=True)
class Animation:
    name: str
    poses: list
    fps: int
    loop: bool


ANIMATIONS = [
    Animation("idle", _idle(), 10, True),
    Animation("run", _run(), 12, True),
    Animation("jump", _jump(), 10, False),
    Animation("fall", _fall(), 10, True),
    Animation("hurt", _hurt(), 10, False),
    Animation("dead", _dead(), 10, False),
    Animation("revive", _revive(), 12, False),
    Animation("throw", _throw(), 12, False),
    Animation("land", _land(), 12, False),
]
