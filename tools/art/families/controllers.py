"""Animator controllers written from the same tables that draw the frames.

A family lists its controllers as a few states (which animation of which
sheet) and transitions; the frame counts and rates come from the sheet's
own animation table, so a controller can never name a frame that was not
drawn. The file format is the engine's (assets/anim/<name>.json).
"""

from __future__ import annotations


def state(anims: dict, atlas: str, obj: str, anim: str, name: str | None = None) -> dict:
    info = anims[obj][anim]
    return {"name": name or anim, "atlas": atlas, "prefix": info["prefix"], "count": info["frames"], "fps": info["fps"], "loop": info["loop"]}


def controller(params: dict, default: str, states: list, transitions: list) -> dict:
    """params: name -> "bool" (false by default) or "trigger"."""
    names = {s["name"] for s in states}
    if default not in names:
        raise ValueError(f"default state '{default}' is not among {sorted(names)}")
    for t in transitions:
        for end in ([t["from"]] if isinstance(t["from"], str) else t["from"]) + [t["to"]]:
            if end != "any" and end not in names:
                raise ValueError(f"transition names a state '{end}' that is not drawn")
        for cond in t.get("when", []):
            if cond.lstrip("!") not in params:
                raise ValueError(f"transition tests an undeclared parameter '{cond}'")
    ps = {n: ({"type": "bool", "default": False} if kind == "bool" else {"type": "trigger"}) for n, kind in params.items()}
    return {"parameters": ps, "default": default, "states": states, "transitions": transitions}


def go(frm, to: str, *when: str, exit_time: float | None = None, to_self: bool = False) -> dict:
    t: dict = {"from": frm, "to": to}
    if when:
        t["when"] = list(when)
    if exit_time is not None:
        t["exitTime"] = exit_time
    if to_self:
        t["toSelf"] = True
    return t


def looping(anims: dict, atlas: str, obj: str, anim: str) -> dict:
    """A controller that only plays one looping animation."""
    return controller({}, anim, [state(anims, atlas, obj, anim)], [])


def one_shot(anims: dict, atlas: str, obj: str, rest: str, shot: str, trigger: str) -> dict:
    """Rest, and a trigger that plays `shot` once (again on every fire) and returns."""
    return controller(
        {trigger: "trigger"},
        rest,
        [state(anims, atlas, obj, rest), state(anims, atlas, obj, shot)],
        [go([rest, shot], shot, trigger, to_self=True), go(shot, rest, exit_time=1.0)],
    )
