"""Enemies of the other worlds and of every world's water and sky: the zombie
girl and zombie man (cemetery), the monkey and the snake (desert), the
snowman (winter), the fish and the seagull; their missiles, the banana, the
snowball and the seagull's dropping.

The snake hurts on any touch and is the one angular creature here: a
diamond head with fangs and a saw-edged crest over a zig-zag body. The rest
are round and soft enough to land on.
"""

from __future__ import annotations

import math

import numpy as np

from drawkit import features
from drawkit.canvas import Canvas
from drawkit.color import Material
from drawkit.geometry import Affine, blob, capsule, circle, ellipse, polyline_band, spline

from .controllers import controller, go, state
from .creatures import DEFEAT, Biped, Creature, F, acting, cycle, enemy_controller, mat, missile

WOOD = Material.of("#8a5a33", outline="#3f2414", shadow="#6d4427", highlight="#aa7a4d")


# -- cemetery ------------------------------------------------------------------
class Zombie(Biped):
    CELL = (136, 144)
    IRIS = (200, 230, 90)
    stride = 22.0
    arm = 22.0

    def pose(self, f: F):
        swing, _, bob, _ = super().pose(f)
        run = f.mood == "run"
        return (swing * (1.5 if run else 1.0), 0.0, bob, -10.0 if run else -4.0)

    def arm_angle(self, swing: float, f: F, back: bool) -> float:
        # arms held out in front, bobbing a little out of step
        return 80 + 8 * math.sin(2 * math.pi * f.t + (1.0 if back else 0.0))

    def mouth_state(self, f: F) -> str:
        return "wavy" if f.dead >= 0 else "grit"

    def face(self, cv, f, c, rx, ry, skull) -> None:
        super().face(cv, f, c, rx, ry, skull)
        # a stitched scar and dark rings under the eyes
        cv.stroke([(c[0] + rx * 0.35, c[1] + ry * 0.55), (c[0] + rx * 0.7, c[1] + ry * 0.2)], 1.6, self.mats["skin"].outline, clip=skull)
        for k in range(3):
            x = c[0] + rx * (0.42 + 0.1 * k)
            y = c[1] + ry * (0.48 - 0.1 * k)
            cv.stroke([(x - 3, y - 2), (x + 3, y + 2)], 1.2, self.mats["skin"].outline, clip=skull)

    def animations(self):
        return [("walk", cycle(6), 8, True), ("dead", DEFEAT, 10, False)]


ZOMBIE_SKIN = mat("#9cc98a", "#35522a")


class ZombieGirl(Zombie):
    name = "zombie_girl"
    mats = {"body": mat("#c27bb8", "#4e2450"), "legs": ZOMBIE_SKIN, "feet": mat("#5a4a6a", "#231a30"), "skin": ZOMBIE_SKIN}
    HAIR = mat("#6a4a8a", "#2a1a40")
    body = (0.0, 16.0, 18.0, 20.0)

    def head_behind(self, cv, f, c, rx, ry) -> None:
        for dx in (rx * 0.9, -rx * 0.1):
            cv.part(blob([(c[0] + dx, c[1] + 4), (c[0] + dx + 6, c[1] - 20)], [8, 6]), self.HAIR.dimmed(0.05))

    def head_front(self, cv, f, c, rx, ry, skull) -> None:
        cv.part(blob([(c[0] - rx * 0.5, c[1] + ry * 0.75), (c[0] + rx * 0.7, c[1] + ry * 0.65)], [ry * 0.42, ry * 0.55]), self.HAIR)
        cv.part(circle(c[0] + rx * 0.15, c[1] + ry * 1.1, 5), mat("#ff7aa0", "#7a1a3a"))

    def clothes(self, cv, f, hip, torso) -> None:
        # a ragged hem
        bx, by, rx, ry = self.body
        hem = [(hip[0] - rx - 2, hip[1] + by - ry * 0.3)] + [(hip[0] - rx + k * rx / 3, hip[1] + by - ry - (4 if k % 2 else -2)) for k in range(7)] + [(hip[0] + rx + 2, hip[1] + by - ry * 0.3)]
        cv.part(np.array(hem + [(hip[0] + rx, hip[1] + by), (hip[0] - rx, hip[1] + by)]), self.mats["body"].dimmed(0.05), outline=2.0)


class ZombieMan(Zombie):
    name = "zombie_man"
    mats = {"body": mat("#6f8fb8", "#26334f"), "legs": mat("#5a5266", "#26212e"), "feet": mat("#4a3a30", "#201810"), "skin": ZOMBIE_SKIN}
    leg = 24.0
    body = (0.0, 20.0, 21.0, 22.0)
    head = (-4.0, 64.0, 22.0, 20.0)
    shoulder = (0.0, 36.0)
    arm = 21.0
    SQUASH = 0.45

    def head_front(self, cv, f, c, rx, ry, skull) -> None:
        # a few wild tufts
        for k, dx in enumerate((-0.4, 0.0, 0.4)):
            cv.part(np.array([(c[0] + rx * dx - 5, c[1] + ry * 0.85), (c[0] + rx * dx + 2 - 4 * k, c[1] + ry * 1.35), (c[0] + rx * dx + 5, c[1] + ry * 0.8)]), mat("#4a3a2a", "#1e140c"), outline=1.6)

    def clothes(self, cv, f, hip, torso) -> None:
        bx, by, rx, ry = self.body
        cv.stroke([(hip[0] - 4, hip[1] + by + ry * 0.6), (hip[0] + 2, hip[1] + by - ry * 0.6)], 1.6, self.mats["body"].outline, clip=torso)
        cv.part(np.array([(hip[0] + 6, hip[1] + by - 4), (hip[0] + 14, hip[1] + by + 6), (hip[0] + 16, hip[1] + by - 8)]), self.mats["skin"], outline=1.4, clip=torso)

    def animations(self):
        lying = [F(dead=1.0, mood="lying")]
        revive = [F(dead=d, t=0.0) for d in (0.8, 0.5, 0.25)] + [F(t=0.0)]
        return [("walk", cycle(6), 8, True), ("run", cycle(6, mood="run"), 12, True), ("dead", DEFEAT, 10, False),
                ("lying", lying, 10, True), ("revive", revive, 10, False)]


# -- desert --------------------------------------------------------------------
class Monkey(Biped):
    name = "monkey"
    CELL = (128, 128)
    IRIS = (90, 60, 30)
    mats = {"body": mat("#a8693a", "#4a2410"), "legs": mat("#a8693a", "#4a2410"), "feet": mat("#e6b98a", "#6a4020"), "skin": mat("#a8693a", "#4a2410")}
    FACE = mat("#f1cf9e", "#6a4424")
    leg = 14.0
    body = (0.0, 14.0, 17.0, 16.0)
    head = (-4.0, 46.0, 20.0, 18.0)
    shoulder = (0.0, 24.0)
    arm = 19.0

    def animations(self):
        return [("walk", cycle(6), 10, True), ("throw", acting([0.0, 0.4, 0.75, 1.0]), 12, False), ("dead", DEFEAT, 10, False)]

    def behind(self, cv, f, hip) -> None:
        sway = 6 * math.sin(2 * math.pi * f.t)
        tail = spline([(hip[0] + 14, hip[1] + 6), (hip[0] + 34, hip[1] + 2), (hip[0] + 40 + sway, hip[1] + 26), (hip[0] + 30 + sway, hip[1] + 36)], samples=8, closed=False)
        cv.part(polyline_band(tail, 6.0), self.mats["body"].dimmed(0.08), outline=2.0, shadow=0, highlight=0)

    def arm_angle(self, swing: float, f: F, back: bool) -> float:
        if f.act >= 0 and not back:
            return 160 - 120 * max(0.0, (f.act - 0.4) / 0.6) if f.act > 0.4 else 40 + 120 * f.act / 0.4
        return swing

    def held(self, cv, f, hand, angle) -> None:
        if 0 <= f.act < 0.9:
            banana(cv, hand[0], hand[1] + 6, 11, angle)

    def clothes(self, cv, f, hip, torso) -> None:
        cv.part(ellipse(hip[0] - 4, hip[1] + 12, 10, 11), self.FACE, clip=torso, outline=0, shadow=0, highlight=0)

    def head_behind(self, cv, f, c, rx, ry) -> None:
        for dx in (rx * 0.95,):
            cv.part(circle(c[0] + dx, c[1] + 2, 8), self.mats["skin"])
            cv.part(circle(c[0] + dx, c[1] + 2, 4.5), self.FACE, outline=0, shadow=0, highlight=0)

    def face(self, cv, f, c, rx, ry, skull) -> None:
        cv.part(blob([(c[0] - rx * 0.45, c[1] + ry * 0.1), (c[0] - rx * 0.05, c[1] + ry * 0.1), (c[0] - rx * 0.3, c[1] - ry * 0.45)], [ry * 0.42, ry * 0.42, ry * 0.4]), self.FACE, clip=skull, shadow=1.5, highlight=1)
        super().face(cv, f, c, rx, ry, skull)

    def mouth_state(self, f: F) -> str:
        return "wavy" if f.dead >= 0 else ("open" if f.act >= 0.4 else "grin")


SNAKE = mat("#d3a12c", "#4a3008")
SNAKE_BELLY = mat("#f4e3a0", "#4a3008")
ZIGZAG = (120, 60, 20)


class Snake(Creature):
    """Rises out of its log's hole; the pivot is where it leaves the hole."""

    name = "snake"
    CELL = (112, 152)
    BASE = 4
    IRIS = (230, 60, 40)
    SQUASH = 0.35
    STARS_AT = 0.6

    def animations(self):
        return [("idle", cycle(6), 10, True), ("dead", DEFEAT, 10, False)]

    def draw(self, cv: Canvas, f: F) -> None:
        sway = math.sin(2 * math.pi * f.t)
        spine = [(0, -4), (6 + 6 * sway, 34), (-10 - 8 * sway, 70), (-4 + 4 * sway, 100)]
        line = spline(spine, samples=10, closed=False)
        widths = np.linspace(18, 13, len(line))
        body = cv.part(polyline_band(line, widths), SNAKE, shadow=3, highlight=2)
        # a zig-zag down its back: the warning pattern
        zig = [(p[0] + (5 if k % 2 else -5), p[1]) for k, p in enumerate(line[::6])]
        cv.stroke(zig, 3.0, ZIGZAG, clip=body)
        head = line[-1]
        hx, hy = head[0] - 6, head[1] + 10
        # a saw-edged crest behind the head
        crest = [(hx + 8, hy + 10)] + [(hx + 14 + k * 6, hy + (18 if k % 2 == 0 else 6) - k * 4) for k in range(5)] + [(hx + 30, hy - 14), (hx + 10, hy - 8)]
        cv.part(np.array(crest), mat("#c2412c", "#5a1408"), outline=2.0, shadow=1.5, highlight=0)
        skull = np.array([(hx - 26, hy - 2), (hx - 6, hy + 14), (hx + 14, hy + 8), (hx + 12, hy - 10), (hx - 8, hy - 12)])
        cv.part(skull, SNAKE, shadow=3, highlight=2)
        for dx in (-20, -12):  # fangs
            cv.part(np.array([(hx + dx - 2.5, hy - 6), (hx + dx, hy - 16), (hx + dx + 2.5, hy - 6)]), Material.of("#ffffff", outline="#4a3008"), outline=1.4, shadow=0, highlight=0)
        self.eye(cv, hx - 6, hy + 3, 4.2, 5.2)
        cv.stroke([(hx - 13, hy + 10), (hx + 1, hy + 7)], 2.6, SNAKE.outline)  # a glaring brow
        if f.dead < 0 and f.t < 0.5:
            cv.stroke([(hx - 26, hy - 2), (hx - 36, hy - 2), (hx - 40, hy + 2)], 1.8, (220, 40, 60))
            cv.stroke([(hx - 36, hy - 2), (hx - 40, hy - 6)], 1.8, (220, 40, 60))


def banana(cv: Canvas, cx: float, cy: float, r: float, angle: float = 0.0) -> None:
    with cv.transform(Affine.about((cx, cy), Affine.rotate(angle))):
        outer = [(cx - r, cy + r * 0.5), (cx - r * 0.4, cy - r * 0.45), (cx + r * 0.5, cy - r * 0.5), (cx + r * 1.05, cy + r * 0.15)]
        inner = [(cx + r * 0.8, cy + r * 0.05), (cx + r * 0.3, cy - r * 0.15), (cx - r * 0.3, cy - r * 0.1), (cx - r * 0.85, cy + r * 0.55)]
        cv.part(spline(outer + inner, samples=6), Material.of("#ffd84a", outline="#7a5a08"), outline=max(1.4, r * 0.12), shadow=r * 0.14, highlight=r * 0.08)
        cv.part(circle(cx - r * 0.95, cy + r * 0.55, r * 0.13), WOOD, outline=1.2, shadow=0, highlight=0)


# -- winter --------------------------------------------------------------------
SNOW = Material.of("#f6fbff", outline="#4a6a8a", shadow="#c8dcf0", highlight="#ffffff")


class Snowman(Creature):
    name = "snowman"
    CELL = (128, 144)
    IRIS = (40, 40, 60)

    def animations(self):
        return [("walk", cycle(6), 8, True), ("attack", acting([0.0, 0.4, 0.75, 1.0]), 10, False), ("dead", DEFEAT, 10, False)]

    def draw(self, cv: Canvas, f: F) -> None:
        wob = 3 * math.sin(2 * math.pi * f.t)
        with cv.transform(Affine.rotate(wob)):
            # twig arms: the front one winds up and flings when attacking
            throw = f.act
            back_a = 30 + 10 * math.sin(2 * math.pi * f.t)
            front_a = -30 if throw < 0 else (-30 - 130 * throw / 0.4 if throw < 0.4 else -160 + 200 * (throw - 0.4) / 0.6)
            for ang, root, dim in ((back_a, (14, 58), True), (front_a, (-14, 58), False)):
                if not dim:
                    continue
                self.twig(cv, root, ang, dim)
            cv.part(circle(0, 26, 27), SNOW, shadow=5, highlight=3)
            for y in (20, 34):
                cv.part(circle(-6, y, 3.2), mat("#3a3a4a", "#1a1a24"), outline=1.2, shadow=0, highlight=0.8)
            cv.part(circle(0, 66, 21), SNOW, shadow=4, highlight=2.5)
            cv.part(np.array([(-14, 52), (22, 50), (20, 58), (-16, 60)]), mat("#e8473f", "#6a1618"), outline=1.8, shadow=1.5, highlight=1)
            cv.part(np.array([(14, 56), (24, 40), (30, 44), (20, 56)]), mat("#e8473f", "#6a1618"), outline=1.8, shadow=1, highlight=0)
            self.eye(cv, -10, 72, 3.6, 4.6)
            self.eye(cv, 2, 72, 3.4, 4.4)
            cv.part(np.array([(-6, 66), (-26, 63), (-6, 61)]), mat("#f08a2e", "#7a3a08"), outline=1.6, shadow=0.8, highlight=0)
            features.mouth(cv, -4, 57, 9, "wavy" if f.dead >= 0 else ("grin" if throw >= 0.4 else "smile"))
            cv.part(np.array([(-16, 82), (16, 82), (12, 102), (-12, 102)]), mat("#5a6a8a", "#1e2638"), shadow=2, highlight=1.5)
            cv.part(ellipse(0, 82, 21, 4), mat("#5a6a8a", "#1e2638"), shadow=0, highlight=0)
            self.twig(cv, (-14, 58), front_a, False)
            if 0 <= throw < 0.6:
                a = math.radians(front_a)
                hand = (-14 - math.sin(a) * 26, 58 - math.cos(a) * 26)
                snowball(cv, hand[0], hand[1], 8)

    def twig(self, cv, root, angle, dim) -> None:
        a = math.radians(angle)
        end = (root[0] - math.sin(a) * 26, root[1] - math.cos(a) * 26)
        m = WOOD.dimmed(0.12) if dim else WOOD
        cv.part(capsule(root, end, 2.6, 1.8), m, outline=1.6, shadow=0, highlight=0)
        mid = ((root[0] + end[0]) / 2, (root[1] + end[1]) / 2)
        cv.part(capsule(mid, (mid[0] - math.sin(a + 0.8) * 9, mid[1] - math.cos(a + 0.8) * 9), 1.6, 1.2), m, outline=1.4, shadow=0, highlight=0)


def snowball(cv: Canvas, cx: float, cy: float, r: float) -> None:
    m = cv.part(circle(cx, cy, r), SNOW, shadow=r * 0.25, highlight=r * 0.12)
    cv.fill(circle(cx + r * 0.3, cy - r * 0.2, r * 0.16), SNOW.shadow, clip=m)


# -- water and sky -------------------------------------------------------------
class Fish(Creature):
    """Leaps straight up: drawn nose up, pivot at its middle."""

    name = "fish"
    CELL = (96, 120)
    BASE = 4
    IRIS = (40, 90, 160)
    SCALES = mat("#ff8a3d", "#7a2a08")
    FIN = mat("#ffd04a", "#7a4a08")

    def pivot(self) -> tuple:
        return (0.5, 0.5)

    def animations(self):
        return [("leap", cycle(4), 12, True), ("dead", DEFEAT, 10, False)]

    def draw(self, cv: Canvas, f: F) -> None:
        wag = 14 * math.sin(2 * math.pi * f.t)
        with cv.transform(Affine.about((0, 30), Affine.rotate(wag))):
            cv.part(np.array([(0, 22), (-18, 0), (0, 8), (18, 0)]), self.FIN, outline=2.0, shadow=1.5, highlight=0)
        for s in (-1, 1):
            cv.part(np.array([(s * 20, 60), (s * 36, 50 + 6 * math.sin(2 * math.pi * f.t + s)), (s * 22, 46)]), self.FIN, outline=1.8, shadow=0, highlight=0)
        body = cv.part(ellipse(0, 62, 24, 36), self.SCALES, shadow=5, highlight=3)
        cv.part(ellipse(0, 52, 14, 22), mat("#ffe0b0", "#7a2a08"), outline=0, shadow=0, highlight=0, clip=body)
        for y in (44, 56):
            cv.stroke([(-16, y), (0, y - 6), (16, y)], 1.6, self.SCALES.outline, alpha=0.5, clip=body)
        cv.part(np.array([(-6, 94), (0, 108), (8, 94)]), self.FIN, outline=1.8, shadow=0, highlight=0)
        self.eye(cv, -9, 78, 6, 7, look=0.0)
        self.eye(cv, 9, 78, 6, 7, look=0.0)
        features.mouth(cv, 0, 68, 10, "wavy" if f.dead >= 0 else "o")


class Seagull(Creature):
    name = "seagull"
    CELL = (144, 112)
    BASE = 4
    IRIS = (60, 60, 80)
    FEATHER = Material.of("#fbfcff", outline="#4a5a7a", shadow="#d2dcec", highlight="#ffffff")
    WINGTIP = mat("#6a7a96", "#2a3248")

    def pivot(self) -> tuple:
        return (0.5, 0.5)

    def animations(self):
        return [("fly", cycle(4), 10, True), ("dead", DEFEAT, 10, False)]

    def wing(self, cv: Canvas, root, flap: float, dim: bool) -> None:
        # shoulder, wrist and tip, swept back; flap 1 is the wing raised high
        wrist = (root[0] + 12, root[1] + 30 * flap)
        tip = (root[0] + 40, root[1] + 46 * flap + 4)
        line = spline([root, wrist, tip], samples=8, closed=False)
        band = polyline_band(line, np.linspace(20, 6, len(line)))
        m = cv.part(band, self.FEATHER.dimmed(0.14) if dim else self.FEATHER, shadow=2.5, highlight=1.5)
        cv.fill(circle(tip[0], tip[1], 9), self.WINGTIP.fill, clip=m)

    def draw(self, cv: Canvas, f: F) -> None:
        flap = math.cos(2 * math.pi * f.t) if f.dead < 0 else -0.2
        cy = 50
        self.wing(cv, (4, cy + 8), flap * 0.8, True)
        cv.part(np.array([(26, cy + 2), (50, cy + 12), (52, cy - 4)]), self.FEATHER.dimmed(0.05), outline=2.0, shadow=1, highlight=0)
        cv.part(blob([(-12, cy + 2), (22, cy)], [15, 12]), self.FEATHER, shadow=3, highlight=2)
        cv.part(np.array([(-32, cy + 6), (-50, cy), (-32, cy - 2)]), mat("#ffb52e", "#7a4a08"), outline=1.6, shadow=0.8, highlight=0)
        self.eye(cv, -22, cy + 8, 4, 5)
        cv.stroke([(-28, cy + 15), (-17, cy + 13)], 2.2, self.FEATHER.outline)
        self.wing(cv, (0, cy + 8), flap, False)


def dropping(k: int):
    cv = Canvas(36, 40)
    drip = spline([(18, 4), (26, 18), (28, 28), (18, 36), (8, 28), (10, 18)], samples=6)
    m = cv.part(drip, Material.of("#f4f6ea", outline="#6a7a5a", shadow="#d2dcc0", highlight="#ffffff"), shadow=2.5, highlight=1.5)
    cv.fill(circle(20 + k * 2, 26, 4), (170, 200, 120), clip=m)
    return cv.image()


def _world_missiles(world: str):
    def group():
        if world == "desert":
            cv = Canvas(48, 48)
            banana(cv, 24, 24, 15)
            return [missile("banana", [cv.image()])]
        if world == "winter":
            cv = Canvas(40, 40)
            snowball(cv, 20, 20, 15)
            return [missile("snowball", [cv.image()])]
        return [missile("dropping", [dropping(k) for k in range(2)], fps=8)]
    return group


WORLDS = {
    "cemetery": [ZombieGirl(), ZombieMan()],
    "desert": [Monkey(), Snake()],
    "winter": [Snowman()],
    "common": [Fish(), Seagull()],
}


def groups(world: str) -> list:
    out = [(lambda c=c: c.anims()) for c in WORLDS[world]]
    if world != "cemetery":
        out.append(_world_missiles(world))
    return out


def controllers(anims: dict, atlas: str) -> dict:
    out = {}
    if "zombie_girl" in anims:
        out["zombie_girl"] = enemy_controller(anims, atlas, "zombie_girl")
        z = "zombie_man"
        # down after every stomp or knock, up again on "isCanlan"; "isKos" is the faster shamble
        out[z] = controller(
            {"isDead": "trigger", "isCanlan": "trigger", "isKos": "bool"},
            "walk",
            [state(anims, atlas, z, a) for a in ("walk", "run", "dead", "lying", "revive")],
            [go("any", "dead", "isDead"), go(["dead", "lying"], "revive", "isCanlan"), go("dead", "lying", exit_time=1.0),
             go("walk", "run", "isKos"), go("run", "walk", "!isKos"), go("revive", "run", "isKos", exit_time=1.0), go("revive", "walk", exit_time=1.0)],
        )
    if "monkey" in anims:
        out["monkey"] = enemy_controller(anims, atlas, "monkey", attack="isThrow")
        out["snake"] = enemy_controller(anims, atlas, "snake", dead="yilanDead")
    if "snowman" in anims:
        out["snowman"] = enemy_controller(anims, atlas, "snowman", attack="isAttack")
    if "fish" in anims:
        out["fish"] = enemy_controller(anims, atlas, "fish", dead=None)  # it has no animation parameters
        out["seagull"] = enemy_controller(anims, atlas, "seagull")
    return out
