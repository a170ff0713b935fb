#!/usr/bin/python3
"""Synthesises Hopstone's sound effects into assets/audio/sfx/<name>.wav.

Each effect is a small recipe of layers (a tone that carries the event's
meaning, a transient for the punch, sometimes a noise body). All of them are
then brought to one loudness so no event jumps out of the mix: the loudest
0.2 s of every effect, K-weighted, sits at TARGET_LOUDNESS, and nothing peaks
above PEAK_CEILING (a look-ahead limiter takes the few peaks that would).

Usage: sfx.py OUT_DIR [NAME ...]   (no names: every effect)
"""

import sys
from pathlib import Path

import numpy as np

import dsp
import sfx_enemies
import sfx_kings
import sfx_objects
from dsp import SR, hz, samples

from sfx_kit import blank as _blank, bell as _bell, brass as _brass, place as _place

TARGET_LOUDNESS = -15.0  # dB, K-weighted, loudest 0.2 s

# Effects heard many times a minute sit under the rare ones, so they neither tire
# the ear nor bury the coin, the power-up and the jingles: dB against
# TARGET_LOUDNESS, by how often they play.
LEVELS = {"jump": -5.0, "land": -6.0, "throw": -4.0, "click": -4.0, "stomp": -2.0}


def target_loudness(name):
    return TARGET_LOUDNESS + LEVELS.get(name, 0.0)
PEAK_CEILING = dsp.db(-1.5)  # leaves room under -1 dBFS after 16-bit rounding

# ------------------------------------------------------------------ recipes


def jump(rng):
    d = 0.24
    n = samples(d)
    f = dsp.glide(n, 250.0, 640.0, 0.13, "fast")
    body = dsp.pulse(f, n, 0.3) * 0.55 + dsp.sine(f * 2.0, n) * 0.25
    body = dsp.lowpass(body, 4500.0)
    body *= dsp.perc(n, 0.002, 0.22, curve=1.3)
    air = dsp.bandpass(dsp.noise(samples(0.06), rng), 2500.0, 1.5)
    air *= dsp.perc(len(air), 0.001, 0.05) * 0.3
    return _place(body, air, 0.0)


def coin(rng):
    out = _blank(0.48)
    first = samples(0.075)
    tone = dsp.pulse(hz("B5"), first, 0.5) * 0.45 + dsp.sine(hz("B5"), first) * 0.5
    tone *= dsp.adsr(first, 0.001, 0.05, 0.8, 0.01)
    _place(out, dsp.lowpass(tone, 7000.0), 0.0)
    second = samples(0.40)
    f = hz("E6")
    tone = dsp.pulse(f, second, 0.5) * 0.4 + dsp.sine(f, second) * 0.5
    tone = dsp.lowpass(tone, 8000.0) * dsp.perc(second, 0.001, 0.38)
    sparkle = _bell(f * 2.0, 0.40, 0.22, ratio=1.0, index=1.2) * 0.18
    _place(out, tone + sparkle, 0.075)
    return out


def stomp(rng):
    # A springy "bwop" with a squish: its pitch and overtones sit where a phone's
    # speaker plays them, and it shares nothing with the soft landing tap.
    d = 0.26
    n = samples(d)
    f = dsp.glide(n, 720.0, 240.0, 0.12)
    bwop = dsp.additive(f, n, dsp.saw_harmonics, cutoff=2600.0, resonance=1.2)
    bwop *= dsp.perc(n, 0.001, 0.16, curve=1.2) * 0.55
    squish = dsp.bandpass(dsp.noise(n, rng), 850.0, 1.4) * dsp.perc(n, 0.001, 0.08) * 0.8
    thump = dsp.sine(dsp.glide(n, 220.0, 110.0, 0.05), n) * dsp.perc(n, 0.001, 0.06) * 0.35
    return dsp.soft_clip(bwop + squish + thump, 1.5)


def hurt(rng):
    d = 0.42
    n = samples(d)
    t = np.arange(n) / SR
    f = dsp.glide(n, 540.0, 170.0, 0.34)
    f = f * (1.0 + 0.04 * np.sin(2 * np.pi * 32.0 * t))
    tone = dsp.additive(f, n, dsp.saw_harmonics, cutoff=3200.0, resonance=1.0)
    tone += 0.35 * dsp.pulse(f * 0.5, n, 0.5)
    tone *= 0.55 + 0.45 * np.abs(np.sin(2 * np.pi * 16.0 * t))
    tone *= dsp.adsr(n, 0.002, 0.15, 0.6, 0.16)
    crack = dsp.bandpass(dsp.noise(samples(0.05), rng), 1600.0, 1.2)
    crack *= dsp.perc(len(crack), 0.0005, 0.045) * 0.8
    out = _place(tone * 0.6, crack, 0.0)
    return dsp.soft_clip(out, 1.2)


def break_(rng):
    d = 0.46
    out = _blank(d)
    n = samples(0.16)
    # The knock sits where a phone's speaker plays it; only a little of it is low.
    knock = dsp.additive(dsp.glide(n, 420.0, 230.0, 0.08), n, dsp.saw_harmonics, cutoff=2400.0)
    _place(out, knock * dsp.perc(n, 0.001, 0.1) * 0.45, 0.0)
    _place(out, dsp.sine(dsp.glide(n, 150.0, 70.0, 0.1), n) * dsp.perc(n, 0.001, 0.08) * 0.3, 0.0)
    m = samples(0.16)
    crunch = dsp.bandpass(dsp.noise(m, rng), 900.0, 1.0) * dsp.perc(m, 0.0005, 0.13) * 1.2
    _place(out, crunch, 0.0)
    # Falling debris: grains that thin out and get quieter.
    for k in range(16):
        at = 0.015 + (0.34 * (k / 16.0) ** 1.3) + rng.uniform(0, 0.02)
        g = samples(rng.uniform(0.012, 0.035))
        grain = dsp.bandpass(dsp.noise(g, rng), rng.uniform(1400.0, 5200.0), 4.0)
        grain *= dsp.perc(g, 0.0005, g / SR) * (0.75 * (1.0 - k / 19.0))
        _place(out, grain, at)
    return dsp.soft_clip(out, 1.3)


def powerup(rng):
    out = _blank(0.58)
    steps = ["C5", "E5", "G5", "C6", "E6", "G6", "C7"]
    for i, name in enumerate(steps):
        last = i == len(steps) - 1
        dur = 0.28 if last else 0.16
        n = samples(dur)
        f = hz(name)
        t = np.arange(n) / SR
        tone = dsp.fm(f, n, 1.0, 1.3 * np.exp(-t * 12.0)) * 0.6
        tone += dsp.pulse(f, n, 0.25) * 0.25
        env = dsp.perc(n, 0.001, dur)
        if last:
            env *= 0.75 + 0.25 * np.sin(2 * np.pi * 18.0 * t)
        _place(out, dsp.lowpass(tone * env, 9000.0), i * 0.045)
    n = samples(0.5)
    t = np.arange(n) / SR
    sweep = dsp.glide(n, 420.0, 1700.0, 0.45) * (1.0 + 0.02 * np.sin(2 * np.pi * 11 * t))
    swell = dsp.sine(sweep, n) * dsp.adsr(n, 0.05, 0.3, 0.6, 0.2) * 0.25
    _place(out, swell, 0.0)
    return out


def click(rng):
    # A short "pok" rather than a bare tick: a tick that short would have to
    # peak far above everything else to sound as loud.
    d = 0.1
    n = samples(d)
    f = dsp.glide(n, 1500.0, 980.0, 0.025)
    env = dsp.adsr(n, 0.0005, 0.03, 0.55, 0.05, hold=0.03)
    pok = (dsp.sine(f, n) * 0.8 + dsp.triangle(f * 0.5, n) * 0.35) * env
    tick = dsp.highpass(dsp.noise(samples(0.004), rng), 3000.0) * 0.5
    return _place(pok, tick, 0.0)


def gameover(rng):
    out = _blank(2.35)
    notes = [("G4", 0.0, 0.33), ("F#4", 0.36, 0.33), ("F4", 0.72, 0.33), ("E4", 1.08, 0.95)]
    for i, (name, at, dur) in enumerate(notes):
        last = i == len(notes) - 1
        f = hz(name)
        # Short releases keep the first three notes apart: wah, wah, wah, waaah.
        release = 0.3 if last else 0.07
        n = samples(dur + release)
        tone = _brass(f, dur + release, brightness=7.0, wah=0.07,
                      vibrato=0.012 if last else 0.0, droop=0.8 if last else 0.0)
        env = dsp.adsr(n, 0.015, 0.2, 0.75, release, hold=dur - 0.03)
        low = dsp.sine(f / 2.0, n) * 0.35 * env
        _place(out, (tone * 0.55 + low) * env, at)
    n = samples(0.4)
    thud = dsp.sine(dsp.glide(n, 110.0, 45.0, 0.2), n) * dsp.perc(n, 0.002, 0.35) * 0.5
    _place(out, thud, 1.08)
    return out


def level_complete(rng):
    out = _blank(2.3)
    lead = [("G4", 0.0, 0.09), ("C5", 0.1, 0.09), ("E5", 0.2, 0.09), ("G5", 0.3, 0.2),
            ("E5", 0.52, 0.1), ("G5", 0.64, 0.95)]
    for name, at, dur in lead:
        f = hz(name)
        n = samples(dur + 0.35)
        env = dsp.adsr(n, 0.006, 0.12, 0.8, 0.3, hold=dur)
        tone = _brass(f, dur + 0.35, brightness=9.0, wah=0.03) * 0.5
        tone += dsp.pulse(f, n, 0.25) * 0.12
        _place(out, dsp.lowpass(tone, 8000.0) * env, at)
    # The held chord under the last note.
    for name in ["C4", "E4", "G4", "C5"]:
        f = hz(name)
        n = samples(1.6)
        env = dsp.adsr(n, 0.02, 0.4, 0.6, 0.45, hold=1.1)
        tone = _brass(f, 1.6, brightness=3.0, wah=0.05)
        _place(out, tone * env * 0.16, 0.64)
    for i, name in enumerate(["C6", "E6", "G6", "C7", "G6", "C7"]):
        _place(out, _bell(hz(name), 0.5, 0.45, ratio=1.0, index=1.5) * 0.16, 0.66 + i * 0.08)
    n = samples(0.5)
    boom = dsp.sine(dsp.glide(n, 160.0, 55.0, 0.12), n) * dsp.perc(n, 0.001, 0.45) * 0.55
    _place(out, boom, 0.64)
    n = samples(1.4)
    cymbal = dsp.highpass(dsp.noise(n, rng), 5000.0, 2) * dsp.perc(n, 0.002, 1.3) * 0.18
    _place(out, cymbal, 0.64)
    return out


def checkpoint(rng):
    out = _blank(0.56)
    n = samples(0.24)
    t = np.arange(n) / SR
    flutter = dsp.swept_bandpass(dsp.noise(n, rng), 700.0, 3200.0, 2.0)
    flutter *= dsp.adsr(n, 0.02, 0.1, 0.6, 0.1) * (0.6 + 0.4 * np.sin(2 * np.pi * 28 * t))
    _place(out, flutter * 0.7, 0.0)
    for name, at in [("G5", 0.02), ("D6", 0.12)]:
        f = hz(name)
        dur = 0.42 if at > 0.05 else 0.2
        m = samples(dur)
        tt = np.arange(m) / SR
        mallet = dsp.fm(f, m, 4.0, 2.5 * np.exp(-tt * 40.0)) * 0.5 + dsp.sine(f, m) * 0.5
        mallet += dsp.sine(f * 2.0, m) * 0.15 * np.exp(-tt * 20)
        _place(out, mallet * dsp.perc(m, 0.001, dur), at)
    return out


def throw(rng):
    d = 0.22
    n = samples(d)
    whoosh = dsp.swept_bandpass(dsp.noise(n, rng), 500.0, 2600.0, 2.5)
    whoosh *= dsp.adsr(n, 0.035, 0.12, 0.3, 0.08)
    m = samples(0.03)
    flick = dsp.sine(dsp.glide(m, 900.0, 420.0, 0.025), m) * dsp.perc(m, 0.0005, 0.03) * 0.4
    return _place(whoosh * 1.4, flick, 0.0)


def spring(rng):
    d = 0.5
    n = samples(d)
    t = np.arange(n) / SR
    wobble = 0.22 * np.sin(2 * np.pi * 15.0 * t) * np.exp(-t / 0.18)
    f = 210.0 * 2.0 ** (1.0 - np.exp(-t / 0.035) + wobble)
    tone = dsp.fm(f, n, 1.0, 1.6 * np.exp(-t / 0.12)) * 0.6 + dsp.triangle(f, n) * 0.4
    return tone * dsp.perc(n, 0.001, 0.48)


def land(rng):
    # A short soft tap of the feet: a wooden knock around 900 Hz and a dusty puff,
    # with only a touch of low end, so small speakers keep it.
    d = 0.17
    n = samples(d)
    knock = dsp.triangle(dsp.glide(n, 950.0, 760.0, 0.02), n) * dsp.perc(n, 0.0008, 0.045)
    knock += dsp.sine(dsp.glide(n, 1900.0, 1520.0, 0.02), n) * dsp.perc(n, 0.0008, 0.025) * 0.3
    puff = dsp.bandpass(dsp.noise(n, rng), 2400.0, 0.9) * dsp.perc(n, 0.002, 0.07) * 0.7
    thump = dsp.sine(dsp.glide(n, 170.0, 110.0, 0.04), n) * dsp.perc(n, 0.001, 0.05) * 0.3
    m = samples(0.015)
    tick = dsp.bandpass(dsp.noise(m, rng), 2600.0, 2.0) * dsp.perc(m, 0.0005, 0.012) * 0.3
    return dsp.soft_clip(_place(knock * 0.6 + puff + thump, tick, 0.0), 1.5)


# Effect name -> (recipe, noise seed). Seeds are fixed so every run rebuilds
# exactly the same files.
EFFECTS = {
    "jump": (jump, 101),
    "coin": (coin, 102),
    "stomp": (stomp, 103),
    "hurt": (hurt, 104),
    "break": (break_, 105),
    "powerup": (powerup, 106),
    "click": (click, 107),
    "gameover": (gameover, 108),
    "level_complete": (level_complete, 109),
    "checkpoint": (checkpoint, 110),
    "throw": (throw, 111),
    "spring": (spring, 112),
    "land": (land, 113),
}
# Level objects, enemies and kings keep their recipes in their own modules.
for _more in (sfx_objects.EFFECTS, sfx_enemies.EFFECTS, sfx_kings.EFFECTS):
    _clash = set(_more) & set(EFFECTS)
    if _clash:
        raise SystemExit(f"sfx: effect names defined twice: {sorted(_clash)}")
    EFFECTS.update(_more)


def normalise(x, target=TARGET_LOUDNESS):
    """Brings an effect to `target` loudness under PEAK_CEILING. The high-pass
    alone takes out any offset: subtracting the mean first would shift the
    silent tail off zero and leave a low bump where it fades."""
    x = dsp.highpass(x, 35.0)
    x = dsp.fade_edges(x, 0.0005, 0.006)
    for _ in range(4):
        x = x * dsp.db(target - dsp.loudness_peak(x))
        if np.max(np.abs(x)) > PEAK_CEILING:
            x = dsp.limit(x, PEAK_CEILING, release=0.03)
    return x


def render(name):
    recipe, seed = EFFECTS[name]
    rng = np.random.default_rng(seed)
    return normalise(recipe(rng), target_loudness(name))


def main(argv):
    if len(argv) < 2:
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    out_dir = Path(argv[1])
    names = argv[2:] or list(EFFECTS)
    unknown = [n for n in names if n not in EFFECTS]
    if unknown:
        print(f"sfx: unknown effect(s) {', '.join(unknown)}; known: {', '.join(EFFECTS)}",
              file=sys.stderr)
        return 2
    out_dir.mkdir(parents=True, exist_ok=True)
    for name in names:
        x = render(name)
        dsp.write_wav(out_dir / f"{name}.wav", x)
        print(f"sfx: {name}.wav {len(x) / SR:.3f} s")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
