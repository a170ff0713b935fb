"""What every enemy and king shares: a cell with the feet on its pivot, a
frame description, the defeat look, and a small biped (legs, body, arms,
head) that the walking enemies and the kings dress up.

Frames are drawn in a y-up frame whose origin is the middle of the feet,
facing left (-x): the level templates place enemies facing left and mirror
them to walk right. A creature lists its animations as frame descriptions;
the defeat is the same for everyone (a white pop, then squashed flat with
crossed eyes under circling stars), so every kill reads alike.
"""

from __future__ import annotations

import math
from dataclasses import dataclass, replace

from drawkit import features
from drawkit.canvas import Canvas
from drawkit.color import Material
from drawkit.geometry import Affine, capsule, circle, ellipse

from .controllers import controller, go, looping, state
from .level_objects import ObjectAnim


@dataclass(frozen=True)
class F:
    """One frame: t is the phase of a cycle (walk, flap, sway) in 0..1; act
    the progress of an attack or throw (-1: none); dead the progress of the
    defeat (-1: alive); air the height of a hop; flash a hit flash."""

    t: float = 0.0
    act: float = -1.0
    dead: float = -1.0
    air: float = 0.0
    flash: float = 0.0
    tint: float = 0.0  # the hurt colour: pulled towards HURT_TINT
    mood: str = ""  # a creature's own variants ("run", "lying", "hide", "spin")

    def with_(self, **kw) -> "F":
        return replace(self, **kw)


def cycle(n: int, **kw) -> list[F]:
    return [F(t=i / n, **kw) for i in range(n)]


def acting(steps, **kw) -> list[F]:
    return [F(act=a, **kw) for a in steps]


DEFEAT = [F(dead=0.0, flash=1.0), F(dead=0.35), F(dead=0.7), F(dead=1.0)]


class Creature:
    """Subclasses set name, CELL, BASE and draw(cv, f); eyes go through
    self.eyes(...) so the defeat can cross them."""

    name = "creature"
    CELL = (128, 128)
    BASE = 6  # feet this far above the cell's bottom
    SQUASH = 0.5  # how flat the defeat leaves it
    STARS_AT = 0.8  # stars' height as a share of the cell above the feet
    IRIS = (90, 160, 80)
    SCALE = 1.0  # design units to pixels (kings are the small biped drawn big)
    HURT_TINT = (255, 70, 70)

    def frame(self, f: F):
        w, h = self.CELL
        cv = Canvas(w, h, view=Affine.translate(w / 2, h - self.BASE) @ Affine.scale(self.SCALE, -self.SCALE))
        self.f = f
        if f.dead >= 0:
            k = 1.0 - (1.0 - self.SQUASH) * min(1.0, f.dead * 1.6)
            # flattened and spread, but not so wide that it leaves its cell
            with cv.transform(Affine.scale(min(1.0 / math.sqrt(k), 1.12), k)):
                self.draw(cv, f)
        else:
            with cv.transform(Affine.translate(0, f.air)):
                self.draw(cv, f)
        if f.flash > 0:
            cv.flash(f.flash)
        if f.tint > 0:
            cv.tint(self.HURT_TINT, f.tint)
        if f.dead > 0.2:
            top = (h - self.BASE) * self.STARS_AT * (1.0 - 0.45 * min(1.0, f.dead * 1.6)) / self.SCALE
            features.dizzy_stars(cv, 0, top, min(30.0, w * 0.22 / self.SCALE), 7, f.dead * 0.9)
        return cv.image()

    def eye(self, cv: Canvas, x: float, y: float, rx: float, ry: float, state: str = "open", look: float = -0.6) -> None:
        if self.f.dead >= 0 and self.f.flash == 0:
            state = "cross"
        features.eye(cv, x, y, rx, ry, state, self.IRIS, look)

    def draw(self, cv: Canvas, f: F) -> None:  # pragma: no cover - every creature draws itself
        raise NotImplementedError

    def pivot(self) -> tuple:
        return (0.5, self.BASE / self.CELL[1])

    # (anim, frames, fps, loop)
    def animations(self) -> list:
        return [("walk", cycle(6), 10, True), ("dead", DEFEAT, 10, False)]

    def anims(self) -> list[ObjectAnim]:
        return [ObjectAnim(self.name, anim, f"{self.name}_{anim}_", [self.frame(x) for x in frames], self.pivot(), fps, loop) for anim, frames, fps, loop in self.animations()]


class Biped(Creature):
    """Two legs, a body, two arms and a head; walking swings the legs and
    arms and bobs the body. Subclasses set the sizes and materials and add
    their clothes and what they hold through the hooks."""

    leg = 20.0  # hip height above the feet
    leg_r = 5.5
    hip_dx = 7.0
    body = (0.0, 20.0, 17.0, 19.0)  # centre above the hips (dx, dy), radii
    head = (-3.0, 58.0, 22.0, 20.0)  # centre above the hips, radii
    shoulder = (0.0, 32.0)
    arm = 18.0
    arm_r = 4.5
    hand_r = 5.5
    stride = 26.0  # leg swing in degrees
    mats: dict = {}

    def pose(self, f: F):
        """(leg swing, arm swing, bob, lean) for a frame."""
        s = math.sin(2 * math.pi * f.t)
        return (self.stride * s, -self.stride * 0.8 * s, 2.0 * abs(math.cos(2 * math.pi * f.t)), 0.0)

    def draw(self, cv: Canvas, f: F) -> None:
        swing, arm_swing, bob, lean = self.pose(f)
        hip = (0.0, self.leg + bob)
        self.behind(cv, f, hip)
        self.limb_leg(cv, hip, -swing, back=True)
        self.limb_arm(cv, hip, arm_swing, f, back=True)
        self.limb_leg(cv, hip, swing, back=False)
        with cv.transform(Affine.about(hip, Affine.rotate(lean))):
            bx, by, rx, ry = self.body
            torso = cv.part(ellipse(hip[0] + bx, hip[1] + by, rx, ry), self.mats["body"])
            self.clothes(cv, f, hip, torso)
            hx, hy, hrx, hry = self.head
            self.draw_head(cv, f, (hip[0] + hx, hip[1] + hy), hrx, hry)
            self.limb_arm(cv, hip, -arm_swing, f, back=False)

    def limb_leg(self, cv: Canvas, hip, angle: float, back: bool) -> None:
        a = math.radians(angle)
        top = (hip[0] + (self.hip_dx if back else -self.hip_dx) * 0.6, hip[1])
        foot = (top[0] - math.sin(a) * self.leg, top[1] - math.cos(a) * self.leg)
        mat = self.mats["legs"].dimmed(0.15) if back else self.mats["legs"]
        # the leg's round end stops inside the shoe, so nothing pokes below the sole
        cv.part(capsule(top, (foot[0], foot[1] + self.leg_r), self.leg_r), mat)
        shoe = self.mats.get("feet", mat)
        cv.part(ellipse(foot[0] - 3, max(foot[1], 0) + 4.2, self.leg_r + 3, 4.2), shoe.dimmed(0.15) if back else shoe)

    def arm_angle(self, swing: float, f: F, back: bool) -> float:
        """Degrees from straight down, positive swinging forward (to the left)."""
        return swing

    def limb_arm(self, cv: Canvas, hip, swing: float, f: F, back: bool) -> None:
        a = math.radians(self.arm_angle(swing, f, back))
        sx, sy = self.shoulder
        s = (hip[0] + sx + (4 if back else -4), hip[1] + sy)
        hand = (s[0] - math.sin(a) * self.arm, s[1] - math.cos(a) * self.arm)
        mat = self.mats.get("arms", self.mats["body"])
        if back:
            mat = mat.dimmed(0.15)
        if not back:
            self.held_behind(cv, f, hand, math.degrees(a))
        cv.part(capsule(s, hand, self.arm_r, self.arm_r * 0.9), mat)
        skin = self.mats["skin"].dimmed(0.15) if back else self.mats["skin"]
        cv.part(circle(hand[0], hand[1], self.hand_r), skin)
        if not back:
            self.held(cv, f, hand, math.degrees(a))

    def draw_head(self, cv: Canvas, f: F, c, rx: float, ry: float) -> None:
        self.head_behind(cv, f, c, rx, ry)
        skull = cv.part(ellipse(c[0], c[1], rx, ry), self.mats["skin"], shadow=max(2.0, rx * 0.16), highlight=max(1.5, rx * 0.1))
        self.face(cv, f, c, rx, ry, skull)
        self.head_front(cv, f, c, rx, ry, skull)

    def face(self, cv: Canvas, f: F, c, rx: float, ry: float, skull) -> None:
        self.eye(cv, c[0] - rx * 0.5, c[1] + ry * 0.05, rx * 0.2, ry * 0.3)
        self.eye(cv, c[0] + rx * 0.08, c[1] + ry * 0.05, rx * 0.18, ry * 0.29)
        features.mouth(cv, c[0] - rx * 0.3, c[1] - ry * 0.45, rx * 0.32, self.mouth_state(f))

    def mouth_state(self, f: F) -> str:
        if f.dead >= 0:
            return "wavy"
        return "open" if f.act >= 0.3 else "flat"

    # hooks
    def behind(self, cv, f, hip) -> None:
        pass

    def clothes(self, cv, f, hip, torso) -> None:
        pass

    def head_behind(self, cv, f, c, rx, ry) -> None:
        pass

    def head_front(self, cv, f, c, rx, ry, skull) -> None:
        pass

    def held_behind(self, cv, f, hand, angle) -> None:
        pass

    def held(self, cv, f, hand, angle) -> None:
        pass


def missile(name: str, frames: list, fps: int = 12, loop: bool = True) -> ObjectAnim:
    """A projectile's frames, pivot at the centre."""
    return ObjectAnim(name, "fly", f"{name}_", frames, (0.5, 0.5), fps, loop)


def mat(fill: str, outline: str | None = None) -> Material:
    return Material.of(fill, outline=outline)


def enemy_controller(anims: dict, atlas: str, name: str, attack: str | None = None, dead: str | None = "isDead") -> dict:
    """The usual enemy: walks (or idles, flies, leaps), attacks on a trigger and
    returns to walking, dies on a trigger from any state and stays dead."""
    table = anims[name]
    base = next(a for a in ("walk", "idle", "fly", "leap") if a in table)
    params: dict = {}
    states = [state(anims, atlas, name, base)]
    moves = []
    if dead:
        params[dead] = "trigger"
        states.append(state(anims, atlas, name, "dead"))
        moves.append(go("any", "dead", dead))
    if attack:
        shot = "throw" if "throw" in table else "attack"
        params[attack] = "trigger"
        states.append(state(anims, atlas, name, shot))
        moves += [go([base, shot], shot, attack, to_self=True), go(shot, base, exit_time=1.0)]
    if not params:
        return looping(anims, atlas, name, base)
    return controller(params, base, states, moves)
