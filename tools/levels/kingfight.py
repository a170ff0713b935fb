#!/usr/bin/env python3
"""Finds a run that beats an arena's king, by playing the arena in the headless game.

    tools/levels/kingfight.py --map tests/maps/arena_troll.tmj --out tests/replays/arena_troll.txt

A king is beaten by five stomps, and it throws at the hero meanwhile, so running right (what
playtest.py does) is no plan. Here a plan is a list of moves, each a few frames of walking
(left, right or standing) followed by a jump with a chosen hold and drift. Round by round the
search tries every move after the plan so far and keeps the one that lands the next stomp
(the king's hit sound in the trace) soonest with the hero at his healthiest and alive, with
a margin of standing still after it so a throw already on its way is seen. After the fifth
stomp the hero walks right to the finish point, which shows once the king's object is gone.
Every trial is a real headless run, so the replay it writes is exactly what the game does.
"""

from __future__ import annotations

import argparse
import itertools
import json
import os
import sys
from concurrent.futures import ThreadPoolExecutor

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from headless_run import HeadlessGame  # noqa: E402

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
START_FRAME = 10
HIT_CLIP = "sfx/king_hit.wav"
STOMPS = 5
SETTLE = 150        # frames of standing still after a move that a trial also plays
FINISH_RUN = 1500
STANDOFF = 2.5     # units left of the pacing stretch where the hero waits
GONE_WAIT = 300     # frames from the last move to the king's object being gone
MAX_MOVES = 60      # a plan this long without the fifth stomp gives up   # frames of walking right allowed from the king's death to the finish

# A move: walk `wait` frames with `walk`, then jump holding the key `hold` frames while
# drifting `drift` for `air` frames.
WAITS = (0, 30, 80, 140, 250)
WALKS = (-1, 0, 1)
HOLDS = (30, 12)
DRIFTS = (-1, 0, 1)
AIRS = (50, 90)

Move = tuple[int, int, int, int, int]  # wait, walk, hold, drift, air


def moves() -> list[Move]:
    out = []
    for wait, walk, hold, drift, air in itertools.product(WAITS, WALKS, HOLDS, DRIFTS, AIRS):
        if wait == 0 and walk != 0:
            continue
        out.append((wait, walk, hold, drift, air))
    return out


def plan_length(plan: list[Move]) -> int:
    return START_FRAME + sum(m[0] + m[4] for m in plan)


def replay_text(plan: list[Move], tail_axis: int = 0, tail: int = SETTLE, pause: int = 0) -> str:
    # One line per frame: a later setting for the same frame replaces the earlier one.
    keys: dict[int, tuple[int, int]] = {START_FRAME: (0, 0)}
    t = START_FRAME
    for wait, walk, hold, drift, air in plan:
        if wait:
            keys[t] = (walk, 0)
            t += wait
        keys[t] = (drift, 1)
        keys[t + min(hold, air)] = (drift, 0)
        t += air
    keys[t] = (0, 0)
    keys[t + pause] = (tail_axis, 0)
    keys[t + pause + tail] = (0, 0)
    lines = [f"{f} axis {a} jump {j}" for f, (a, j) in sorted(keys.items())]
    return "\n".join(lines) + "\n"


class Game:
    def __init__(self, binary: str, level_file: str):
        self.game = HeadlessGame(binary, ["--level-file", level_file], "kingfight")

    def play(self, text: str, frames: int) -> dict:
        """Plays a replay; returns the stomps landed (their frames), whether the hero died,
        his health at the end, whether the king's object went and the finish panel opened."""
        out = {"hits": [], "died": False, "health": 0, "gone": False, "finished": False, "x": 0.0}
        for row in self.game.trace(text, frames):
            event = row.get("event")
            if event == "sound" and row.get("clip") == HIT_CLIP:
                out["hits"].append(row["frame"])
            elif event == "destroyed" and row.get("object") == "Boss":
                out["gone"] = True
            elif event is None:
                out["died"] |= bool(row.get("isDead"))
                out["health"] = row.get("healthPoints", 0)
                out["x"] = row.get("x", 0.0)
                if "FinishPanel" in row.get("panels", []):
                    out["finished"] = True
        return out


def standoff_x(level_file: str, standoff: float) -> float:
    """World x a little left of the pacing stretch's left marker (world x 0 is the hero's
    start), out of the king's reach while it paces there."""
    with open(level_file) as f:
        doc = json.load(f)
    objects = [o for layer in doc["layers"] if layer["type"] == "objectgroup"
               for o in layer["objects"]]
    tile = doc["tilewidth"]
    hero = next(o for o in objects if o.get("type") == "karakter")
    left = next(o for o in objects if o.get("name") == "PaceLeft")
    return (left["x"] - hero["x"]) / tile - standoff


def search(game: Game, standoff: float, workers: int, verbose: bool) -> list[Move]:
    plan: list[Move] = []
    hits = 0
    with ThreadPoolExecutor(max_workers=workers) as pool:
        while hits < STOMPS:
            tries = [plan + [m] for m in moves()]
            results = list(pool.map(
                lambda p: game.play(replay_text(p), plan_length(p) + SETTLE), tries))
            best = None
            for p, r in zip(tries, results):
                if r["died"] or len(r["hits"]) <= hits:
                    continue
                key = (r["health"], -r["hits"][hits])
                if best is None or key > best[0]:
                    best = (key, p, r)
            if best is None:
                # Out of reach: the surviving move that ends nearest a stand-off point left
                # of the pacing stretch brings him there for the next round.
                alive = [(abs(r["x"] - standoff), p, r) for p, r in zip(tries, results)
                         if not r["died"]]
                if alive and len(plan) < MAX_MOVES:
                    _, plan, r = min(alive, key=lambda a: a[0])
                    if verbose:
                        print(f"  no stomp yet; walked to x {r['x']:.2f}", flush=True)
                    continue
                raise SystemExit(f"kingfight: no move lands stomp {hits + 1}; the plan so far:\n"
                                 + replay_text(plan))
            plan, r = best[1], best[2]
            hits = len(r["hits"])
            if verbose:
                print(f"  stomp {hits} at frame {r['hits'][-1]}, hero health {r['health']}, "
                      f"{len(plan)} moves", flush=True)
    return plan


def main() -> int:
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--map", required=True, help="the arena's map file")
    ap.add_argument("--binary", default=os.path.join(REPO, "build", "dev", "hopstone"))
    ap.add_argument("--out", required=True, help="replay file to write")
    ap.add_argument("--workers", type=int, default=max(1, (os.cpu_count() or 2) - 1))
    ap.add_argument("--standoff", type=float, default=STANDOFF,
                    help="units left of the pacing stretch where the hero waits for an opening")
    ap.add_argument("--quiet", action="store_true")
    args = ap.parse_args()
    if not os.path.exists(args.binary):
        ap.error(f"no game binary at {args.binary}; build it first or pass --binary")
    game = Game(args.binary, args.map)
    plan = search(game, standoff_x(args.map, args.standoff), args.workers, not args.quiet)
    # The finish point shows only once the king's object is gone: a hero who ran past its
    # place before that would stand beyond it.
    text = replay_text(plan, tail_axis=1, tail=FINISH_RUN, pause=GONE_WAIT)
    r = game.play(text, plan_length(plan) + GONE_WAIT + FINISH_RUN + 100)
    if not (r["finished"] and r["gone"]) or r["died"]:
        raise SystemExit(f"kingfight: the king is beaten but the finish was not reached "
                         f"(x {r['x']:.2f}); the plan:\n{text}")
    with open(args.out, "w") as f:
        f.write(text)
    print(f"kingfight: beaten in {len(plan)} moves ({game.game.runs} trial runs); wrote {args.out}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
