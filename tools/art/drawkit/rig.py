"""A small biped rig: a pose is a handful of angles, the rig turns it into
joint positions, and the character family draws its parts at those joints.

Frame: design pixels, y up, origin at the middle of the feet on the ground.
Limb angles are measured from straight down; positive swings forward (the
way the character faces, +x). Knees bend backwards, elbows forwards.
"""

from __future__ import annotations

import math
from dataclasses import dataclass, field, replace

from .geometry import Affine, direction


@dataclass(frozen=True)
class Limb:
    """Root angle, bend at the middle joint, and the end piece's angle
    (foot or hand) relative to the lower segment."""

    angle: float = 0.0
    bend: float = 0.0
    end: float = 0.0


@dataclass(frozen=True)
class Pose:
    # squash and stretch about the feet: sy > 1 stretches up
    sy: float = 1.0
    sx: float | None = None  # None keeps the area: 1 / sqrt(sy)
    lift: float = 0.0  # whole body off the ground (airborne frames)
    dx: float = 0.0
    tilt: float = 0.0  # lean in degrees, positive forward
    bob: float = 0.0  # torso and head up or down over the hips
    head_tilt: float = 0.0  # positive nods forward
    head_dy: float = 0.0
    arm_front: Limb = Limb(8, 15)
    arm_back: Limb = Limb(-8, 15)
    leg_front: Limb = Limb(4, 0)
    leg_back: Limb = Limb(-4, 0)
    grounded: bool = True  # the drawer drops the rig until its lowest point touches the ground
    sitting: bool = False  # hips rest on the ground, legs stretched forward
    eyes: str = "open"  # open, wide, blink, happy, squeeze, cross
    mouth: str = "smile"  # smile, grin, o, open, grit, wavy, flat
    look: float = 0.0  # pupils shift, -1 back .. 1 forward
    flutter: float = 0.0  # loose parts (hair, ears, tails, capes): + lifted, - trailing
    sway: float = 0.0  # tail / plume swing in degrees
    held: str = ""  # what the front hand holds ("stone")
    flash: float = 0.0  # white hit flash 0..1
    effects: tuple = ()  # ("sparkles", phase), ("stars", phase), ("glow", strength), ("swoosh", angle)

    def with_(self, **kw) -> "Pose":
        return replace(self, **kw)


@dataclass
class Proportions:
    """Body measurements in design pixels."""

    thigh: float = 19.0
    shin: float = 16.0
    leg_r: float = 9.5
    ankle_r: float = 8.0
    foot_drop: float = 10.0  # ankle height above the sole
    hip_dx: float = 8.0
    upper_arm: float = 18.0
    forearm: float = 16.0
    arm_r: float = 8.5
    wrist_r: float = 7.5
    hand_r: float = 9.5
    shoulder_front: tuple = (10.0, 45.0)  # in the torso frame, from the hip centre
    shoulder_back: tuple = (-9.0, 47.0)
    neck: tuple = (3.0, 54.0)
    head_offset: tuple = (5.0, 34.0)  # head centre from the neck
    sit_hip: float = 26.0  # hip height when sitting


@dataclass
class Joints:
    """Everything a drawer needs, in the unsquashed body frame."""

    hip: tuple
    torso: Affine  # torso frame (origin at the hip centre)
    head: Affine  # head frame (origin at the head centre)
    legs: dict = field(default_factory=dict)  # "front"/"back" -> (hip, knee, ankle, foot_angle)
    arms: dict = field(default_factory=dict)  # "front"/"back" -> (shoulder, elbow, wrist, hand_angle)
    body: Affine = field(default_factory=Affine)  # squash and stretch, applied last

    def grounded(self, lowest: float) -> None:
        """Drop the body so that its lowest point (before squash) is on y = 0."""
        self.body = self.body @ Affine.translate(0, -lowest)


def _chain(root, l1, l2, limb: Limb, bend_sign: float, follow: float):
    """Middle and end joint of a two-segment limb, and the end piece's angle
    (it turns with the lower segment by `follow`, plus the limb's own end)."""
    a1 = limb.angle
    a2 = limb.angle + bend_sign * limb.bend
    d1 = direction(a1)
    d2 = direction(a2)
    mid = (root[0] + d1[0] * l1, root[1] + d1[1] * l1)
    end = (mid[0] + d2[0] * l2, mid[1] + d2[1] * l2)
    return mid, end, a2 * follow + limb.end


def solve(p: Proportions, pose: Pose) -> Joints:
    hip_y = p.sit_hip if pose.sitting else p.thigh + p.shin + p.foot_drop
    hip = (pose.dx, hip_y + pose.lift)
    torso = Affine.translate(*hip) @ Affine.rotate(-pose.tilt) @ Affine.translate(0, pose.bob)
    neck = torso.point(*p.neck)
    head = (
        Affine.translate(*neck)
        @ Affine.rotate(-pose.tilt * 0.35 - pose.head_tilt)
        @ Affine.translate(p.head_offset[0], p.head_offset[1] + pose.head_dy)
    )
    legs = {}
    for side, limb, dxs in (("front", pose.leg_front, 1), ("back", pose.leg_back, -1)):
        h = torso.point(p.hip_dx * dxs * 0.5, 0.0)
        knee, ankle, fa = _chain(h, p.thigh, p.shin, limb, -1.0, 0.6)
        legs[side] = (h, knee, ankle, fa)
    arms = {}
    for side, limb, sh in (("front", pose.arm_front, p.shoulder_front), ("back", pose.arm_back, p.shoulder_back)):
        s = torso.point(*sh)
        elbow, wrist, ha = _chain(s, p.upper_arm, p.forearm, limb, 1.0, 1.0)
        arms[side] = (s, elbow, wrist, ha)

    sy = pose.sy
    sx = pose.sx if pose.sx is not None else 1.0 / math.sqrt(sy)
    body = Affine.scale(sx, sy)
    return Joints(hip=hip, torso=torso, head=head, legs=legs, arms=arms, body=body)
