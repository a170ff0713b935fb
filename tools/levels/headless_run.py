"""Plays a replay in the headless game and reads back its trace: what the run searches
(playtest.py, kingfight.py) do for every trial."""

from __future__ import annotations

import json
import os
import subprocess
import tempfile


class HeadlessGame:
    def __init__(self, binary: str, level_args: list[str], who: str):
        self.binary = binary
        self.level_args = level_args
        self.who = who
        self.tmp = tempfile.mkdtemp(prefix=f"hopstone_{who}_")
        self.runs = 0

    def trace(self, text: str, frames: int) -> list[dict]:
        """Plays the replay `text` for `frames` frames on a store of its own; returns the
        trace's rows. A failing game ends the search with its error."""
        self.runs += 1
        tag = f"{os.getpid()}_{self.runs}_{abs(hash(text))}"
        replay = os.path.join(self.tmp, f"r_{tag}.txt")
        trace = os.path.join(self.tmp, f"t_{tag}.jsonl")
        store = os.path.join(self.tmp, f"s_{tag}.db")
        with open(replay, "w") as f:
            f.write(text)
        cmd = [self.binary, "--headless", *self.level_args, "--store", store, "--input", replay,
               "--frames", str(frames), "--trace", trace]
        proc = subprocess.run(cmd, capture_output=True, text=True)
        if proc.returncode != 0:
            raise SystemExit(f"{self.who}: the game failed ({proc.returncode}): {proc.stderr.strip()}")
        with open(trace) as f:
            rows = [json.loads(line) for line in f]
        for p in (replay, trace, store):
            for q in (p, p + "-wal", p + "-shm"):
                if os.path.exists(q):
                    os.remove(q)
        return rows
