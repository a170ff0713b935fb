#!/usr/bin/env python3
"""Finds a run that beats a level, by playing it in the headless game over and over.

    tools/levels/playtest.py --level 1 [--binary build/dev/hopstone] [--out tests/replays/level_01.txt]
    tools/levels/playtest.py --map assets/levels/level_04.tmj --out /tmp/level_04.txt

The hero always runs right; the search only decides when to jump and how long to hold the
jump key (the hold-mode jump button gets it through the jump-key forwarding). It plays the
current plan until the hero dies or gets stuck, then tries jumps in the second before that
moment, keeps the one that gets furthest (the middle of the best window, so the plan keeps
a margin on both sides) and goes on, until the finish panel opens. When nothing gets past
a failure it goes back and takes the next alternative of the jump before. Every trial is a real
headless run, so the replay it writes is exactly what the game does.

It prints how far each step got and, at the end, the level's running time and the number
of jumps, which is a fair first measure of how long and how demanding a level is.
"""

from __future__ import annotations

import argparse
import os
import sys
from concurrent.futures import ThreadPoolExecutor

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from headless_run import HeadlessGame  # noqa: E402

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
START_FRAME = 10          # when the hero starts running
HOLDS = (30, 20, 12, 6)   # frames the jump key is held (JumpTime 0.3 s = 30 frames)
WINDOW = 140              # frames before a failure in which jumps are tried
STEP = 2                  # spacing of the tried take-off frames
STALL_FRAMES = 40         # no progress for this long counts as stuck


def replay_text(jumps: list[tuple[int, int]], end: int | None = None) -> str:
    lines = [f"{START_FRAME} axis 1 jump 0"]
    for start, hold in sorted(jumps):
        lines.append(f"{start} axis 1 jump 1")
        lines.append(f"{start + hold} axis 1 jump 0")
    if end is not None:
        lines.append(f"{end} axis 0 jump 0")
    return "\n".join(lines) + "\n"


class Game:
    def __init__(self, binary: str, level_args: list[str], frames: int):
        self.frames = frames
        self.game = HeadlessGame(binary, level_args, "playtest")

    def play(self, jumps: list[tuple[int, int]], frames: int | None = None) -> dict:
        """Runs the plan for at most `frames`; returns whether the finish panel opened and
        the frame and x where the run ended, died or got stuck."""
        rows = self.game.trace(replay_text(jumps), frames or self.frames)
        return judge([row for row in rows if "event" not in row])


def judge(rows: list[dict]) -> dict:
    best_x, best_at = -1e9, 0
    outcome = None
    for i, row in enumerate(rows):
        if "FinishPanel" in row.get("panels", []):
            return {"finished": True, "frame": row["frame"], "x": row["x"], "grounded": True}
        if row.get("isDead"):
            outcome = {"finished": False, "frame": row["frame"], "x": row["x"], "why": "died"}
        elif row["x"] > best_x + 0.05:
            best_x, best_at = row["x"], row["frame"]
        elif row["frame"] - best_at > STALL_FRAMES and row["frame"] > START_FRAME + STALL_FRAMES:
            outcome = {"finished": False, "frame": best_at, "x": best_x, "why": "stuck"}
        if outcome:
            break
    if not outcome:
        last = rows[-1] if rows else {"frame": 0, "x": 0}
        outcome = {"finished": False, "frame": last["frame"], "x": last["x"], "why": "out of time"}
    # Whether the hero could jump at all in the last stretch before the failure. A landing on
    # the very corner of a ledge can touch its side first: the hero then stands on the ground
    # without counting as landed, and no jump gets it over the next gap. Plans that keep the
    # hero able to jump are the better start for the next round.
    recent = [r for r in rows if outcome["frame"] - 150 <= r["frame"] <= outcome["frame"]]
    outcome["grounded"] = any(r.get("yerde") for r in recent)
    return outcome


def score(outcome: dict) -> tuple:
    """Finishing beats everything; otherwise how far the hero got, in half units, so that
    runs ending at the same obstacle count as equally good."""
    return (outcome["finished"], 0 if outcome["finished"] else round(outcome["x"] * 2) / 2,
            outcome["grounded"])


def candidates(game: Game, pool, jumps: list[tuple[int, int]], outcome: dict) -> list[list[tuple[int, int]]]:
    """Plans that get further than `jumps`, best first: each adds a jump in the second
    before the failure (and may drop the last jump before it). Of equally good plans the
    middle of their window comes first (a margin on both sides of the take-off), then
    others spread over the window."""
    fail = outcome["frame"]
    keep = [j for j in jumps if j[0] + j[1] < fail - WINDOW]
    movable = [j for j in jumps if j not in keep]
    lo = max(START_FRAME + 1, fail - WINDOW, (keep[-1][0] + keep[-1][1] + 2) if keep else 0)
    plans = []
    for t in range(lo, fail + 1, STEP):
        for h in HOLDS:
            plans.append(keep + [(t, h)])
            for m in movable:
                if m[0] + m[1] + 2 <= t:
                    plans.append(keep + [m, (t, h)])
    horizon = fail + 800  # enough to see whether a plan gets past this obstacle
    results = list(pool.map(lambda p: game.play(p, horizon), plans))
    better = [(score(r), p) for p, r in zip(plans, results) if score(r) > score(outcome)]
    ordered = []
    for sc in sorted({b[0] for b in better}, reverse=True):
        group = [p for s_, p in better if s_ == sc]
        mid = len(group) // 2
        # middle first, then every fourth plan outwards: alternatives that differ enough
        ordered += [group[mid]] + [group[i] for i in sorted(range(0, len(group), 4), key=lambda i: abs(i - mid))
                                    if i != mid]
    return [sorted(p) for p in ordered[:8]]


def search(game: Game, workers: int, verbose: bool) -> tuple[list[tuple[int, int]], dict]:
    """Greedy with backtracking: when no jump gets past a failure, the previous choice is
    replaced by its next alternative."""
    jumps: list[tuple[int, int]] = []
    outcome = game.play(jumps)
    stack: list[dict] = []  # per chosen jump: the alternatives and which one is in use
    backtracks = 0
    with ThreadPoolExecutor(max_workers=workers) as pool:
        while not outcome["finished"]:
            if verbose:
                print(f"  {len(jumps)} jumps: {outcome['why']} at frame {outcome['frame']}, "
                      f"x {outcome['x']:.2f}", flush=True)
            alternatives = candidates(game, pool, jumps, outcome)
            if alternatives:
                stack.append({"plans": alternatives, "index": 0})
                jumps = alternatives[0]
                outcome = game.play(jumps)
                continue
            backtracks += 1
            if backtracks > 60:
                raise SystemExit("playtest: gave up after 60 backtracks; the level may be impossible "
                                 f"near x {outcome['x']:.2f}. The plan so far:\n{replay_text(jumps)}")
            while stack and stack[-1]["index"] + 1 >= len(stack[-1]["plans"]):
                stack.pop()
            if not stack:
                raise SystemExit(f"playtest: no plan gets past frame {outcome['frame']} (x {outcome['x']:.2f})")
            stack[-1]["index"] += 1
            jumps = stack[-1]["plans"][stack[-1]["index"]]
            outcome = game.play(jumps)
            if verbose:
                print(f"  back to round {len(stack)}, alternative {stack[-1]['index'] + 1}", flush=True)
    return jumps, outcome


def main() -> int:
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--level", type=int, help="level number: plays scene N from assets/levels")
    ap.add_argument("--map", help="a map file to play instead (--level-file)")
    ap.add_argument("--binary", default=os.path.join(REPO, "build", "dev", "hopstone"))
    ap.add_argument("--out", help="replay file to write (default tests/replays/level_NN.txt)")
    ap.add_argument("--frames", type=int, default=12000, help="longest run tried (100 frames = 1 s)")
    ap.add_argument("--workers", type=int, default=max(1, (os.cpu_count() or 2) - 1))
    ap.add_argument("--quiet", action="store_true")
    args = ap.parse_args()
    if not args.level and not args.map:
        ap.error("give --level N or --map PATH")
    if not os.path.exists(args.binary):
        ap.error(f"no game binary at {args.binary}; build it first or pass --binary")
    level_args = ["--level-file", args.map] if args.map else ["--scene", str(args.level)]
    out = args.out or os.path.join(REPO, "tests", "replays", f"level_{args.level:02d}.txt")

    game = Game(args.binary, level_args, args.frames)
    jumps, outcome = search(game, args.workers, not args.quiet)
    # Keep running a while after the finish: if the finish moves a little the run still
    # reaches it (once the level is complete, time stands still anyway).
    text = replay_text(jumps, end=outcome["frame"] + 150)
    with open(out, "w") as f:
        f.write(text)
    seconds = (outcome["frame"] - START_FRAME) / 100
    print(f"playtest: finished at frame {outcome['frame']} ({seconds:.1f} s of running, "
          f"{len(jumps)} jumps, {game.game.runs} trial runs); wrote {out}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
