"""Effects of the level objects: boxes, bricks, items, machines, hazards,
the cannon and its bullet. Each recipe takes a seeded generator and returns
the raw effect; sfx.py levels every effect to the same loudness."""

import numpy as np

import dsp
from dsp import SR, hz, samples
from sfx_kit import bell, blank, place


def _knock(rng, pitch, duration, ring=0.09):
    """A hollow wooden knock: a falling tone body and a short click."""
    n = samples(duration)
    body = dsp.sine(dsp.glide(n, pitch * 1.6, pitch, 0.02), n) * dsp.perc(n, 0.001, ring)
    body += dsp.triangle(pitch * 2.7, n) * dsp.perc(n, 0.001, ring * 0.5) * 0.35
    m = samples(0.012)
    click = dsp.bandpass(dsp.noise(m, rng), 2600.0, 1.5) * dsp.perc(m, 0.0005, 0.01) * 0.6
    return place(body, click, 0.0)


def coin_box(rng):
    # the bonk of the box under the fist, then the coin leaping out of it
    out = blank(0.5)
    place(out, _knock(rng, 170.0, 0.14, 0.1) * 0.9, 0.0)
    for name, at, dur in (("E6", 0.04, 0.08), ("B6", 0.1, 0.36)):
        m = samples(dur)
        f = hz(name)
        tone = (dsp.pulse(f, m, 0.5) * 0.35 + dsp.sine(f, m) * 0.5) * dsp.perc(m, 0.001, dur)
        place(out, dsp.lowpass(tone, 8000.0) * 0.8, at)
    place(out, bell(hz("E7"), 0.3, 0.2, ratio=1.0, index=1.0) * 0.12, 0.1)
    return out


def brick_bump(rng):
    # a dull thud with a little rattle of loose mortar: the brick holds
    d = 0.22
    out = _knock(rng, 120.0, d, 0.12)
    for k in range(5):
        g = samples(0.012)
        grain = dsp.bandpass(dsp.noise(g, rng), rng.uniform(1800.0, 3600.0), 4.0) * dsp.perc(g, 0.0005, 0.01)
        place(out, grain * 0.35 * (1 - k / 6), 0.03 + k * 0.022)
    return dsp.soft_clip(out * 1.2, 1.3)


def item_appear(rng):
    # a bubbling rise: the item pushes up out of its box
    out = blank(0.52)
    for i, name in enumerate(["G4", "B4", "D5", "G5", "B5", "D6"]):
        dur = 0.16
        m = samples(dur)
        t = np.arange(m) / SR
        f = hz(name) * (1.0 + 0.03 * np.sin(2 * np.pi * 30.0 * t))
        tone = dsp.triangle(f, m) * 0.5 + dsp.sine(f * 2.0, m) * 0.2
        place(out, tone * dsp.perc(m, 0.002, dur), i * 0.055)
    place(out, bell(hz("G6"), 0.3, 0.25, ratio=1.0, index=1.2) * 0.2, 0.3)
    return out


def saw(rng):
    # a metal whine that keeps spinning: loops cleanly as the audio source repeats it
    d = 0.5
    n = samples(d)
    t = np.arange(n) / SR
    f = 620.0 * (1.0 + 0.015 * np.sin(2 * np.pi * 8.0 * t))
    whine = dsp.additive(f, n, dsp.saw_harmonics, cutoff=4200.0, resonance=1.4) * 0.4
    teeth = 0.6 + 0.4 * np.abs(np.sin(2 * np.pi * 44.0 * t))
    grind = dsp.bandpass(dsp.noise(n, rng), 3800.0, 2.0) * 0.25
    return (whine * teeth + grind) * dsp.adsr(n, 0.01, 0.05, 0.9, 0.06)


def electric_hum(rng):
    # mains hum with crackling sparks; steady so it can sound for a whole on phase
    d = 0.55
    n = samples(d)
    t = np.arange(n) / SR
    hum = dsp.additive(np.full(n, 100.0), n, dsp.square_harmonics, cutoff=1800.0) * 0.45
    hum *= 0.8 + 0.2 * np.sin(2 * np.pi * 6.0 * t)
    out = hum * dsp.adsr(n, 0.003, 0.05, 0.9, 0.05)
    for k in range(9):
        g = samples(rng.uniform(0.006, 0.02))
        spark = dsp.highpass(dsp.noise(g, rng), 2500.0) * dsp.perc(g, 0.0003, g / SR) * rng.uniform(0.4, 0.9)
        place(out, spark, rng.uniform(0.0, d - 0.05))
    return out


def log_creak(rng):
    # a slow, uneven wooden creak: a buzzing pulse train through a body resonance
    d = 0.5
    n = samples(d)
    t = np.arange(n) / SR
    rate = 38.0 + 22.0 * np.sin(2 * np.pi * 1.6 * t) + 6.0 * np.sin(2 * np.pi * 7.0 * t)
    buzz = dsp.pulse(rate, n, 0.08)
    body = dsp.bandpass(buzz, 850.0, 3.0) + dsp.bandpass(buzz, 1900.0, 4.0) * 0.5
    return body * dsp.adsr(n, 0.02, 0.1, 0.8, 0.12)


def cannon_shot(rng):
    d = 0.55
    out = blank(d)
    n = samples(0.4)
    boom = dsp.sine(dsp.glide(n, 140.0, 38.0, 0.18), n) * dsp.perc(n, 0.001, 0.35)
    place(out, boom, 0.0)
    m = samples(0.45)
    blast = dsp.lowpass(dsp.noise(m, rng), 2200.0, 2) * dsp.perc(m, 0.0005, 0.3) * 0.9
    place(out, blast, 0.0)
    k = samples(0.02)
    place(out, dsp.highpass(dsp.noise(k, rng), 3000.0) * dsp.perc(k, 0.0003, 0.015) * 0.7, 0.0)
    return dsp.soft_clip(out * 1.4, 1.6)


def bullet_drop(rng):
    # knocked out of the air: a falling whistle and a dull iron clunk
    out = blank(0.5)
    n = samples(0.32)
    whistle = dsp.sine(dsp.glide(n, 1400.0, 420.0, 0.3, "fast"), n) * dsp.adsr(n, 0.005, 0.1, 0.7, 0.08) * 0.4
    place(out, whistle, 0.0)
    place(out, _knock(rng, 95.0, 0.18, 0.14), 0.3)
    return out


EFFECTS = {
    "coin_box": (coin_box, 201),
    "brick_bump": (brick_bump, 202),
    "item_appear": (item_appear, 203),
    "saw": (saw, 204),
    "electric_hum": (electric_hum, 205),
    "log_creak": (log_creak, 206),
    "cannon_shot": (cannon_shot, 207),
    "bullet_drop": (bullet_drop, 208),
}
