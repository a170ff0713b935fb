"""Effects of the enemies: the hit of a stone or shell, the kick of a shell,
a throw for every missile kind, and the defeats. Each recipe takes a seeded
generator and returns the raw effect; sfx.py levels them all alike."""

import numpy as np

import dsp
from dsp import SR, samples
from sfx_kit import bell, blank, place


def enemy_hit(rng):
    # a stone or shell knocks an enemy out: a hard clack and a rising yelp
    out = blank(0.36)
    m = samples(0.03)
    place(out, dsp.bandpass(dsp.noise(m, rng), 2200.0, 1.2) * dsp.perc(m, 0.0005, 0.025), 0.0)
    n = samples(0.2)
    t = np.arange(n) / SR
    f = dsp.glide(n, 520.0, 980.0, 0.12, "fast") * (1 + 0.03 * np.sin(2 * np.pi * 24 * t))
    yelp = dsp.pulse(f, n, 0.35) * 0.35 + dsp.sine(f, n) * 0.35
    place(out, dsp.lowpass(yelp, 5000.0) * dsp.perc(n, 0.002, 0.18), 0.015)
    k = samples(0.12)
    place(out, dsp.sine(dsp.glide(k, 200.0, 70.0, 0.06), k) * dsp.perc(k, 0.001, 0.1) * 0.6, 0.0)
    return out


def shell_kick(rng):
    # a hollow shell smacked away: a woody tok and a short spin-off whirr
    out = blank(0.34)
    n = samples(0.1)
    place(out, (dsp.sine(dsp.glide(n, 700.0, 420.0, 0.02), n) + dsp.triangle(1100.0, n) * 0.3) * dsp.perc(n, 0.0008, 0.07), 0.0)
    m = samples(0.26)
    t = np.arange(m) / SR
    whirr = dsp.bandpass(dsp.noise(m, rng), 1500.0, 3.0) * (0.5 + 0.5 * np.sin(2 * np.pi * 34 * t)) * dsp.adsr(m, 0.01, 0.1, 0.5, 0.1)
    place(out, whirr * 0.7, 0.04)
    return out


def _whoosh(rng, duration, lo, hi, q=2.5):
    n = samples(duration)
    w = dsp.swept_bandpass(dsp.noise(n, rng), lo, hi, q)
    return w * dsp.adsr(n, 0.02, duration * 0.5, 0.3, duration * 0.3)


def throw_arrow(rng):
    # the bow string's twang, then the arrow hissing away
    out = blank(0.4)
    n = samples(0.22)
    twang = dsp.karplus_strong(196.0, n, rng, brightness=0.7, damping=0.992) * dsp.perc(n, 0.001, 0.2)
    place(out, twang, 0.0)
    place(out, _whoosh(rng, 0.26, 3500.0, 1400.0, 4.0) * 0.8, 0.03)
    return out


def throw_magic(rng):
    # a shimmering spell leaving the staff
    out = blank(0.5)
    for i, f in enumerate((880.0, 1174.7, 1568.0, 2093.0)):
        place(out, bell(f, 0.3, 0.25, ratio=1.41, index=1.6) * 0.22, i * 0.04)
    n = samples(0.4)
    t = np.arange(n) / SR
    sweep = dsp.sine(dsp.glide(n, 300.0, 1200.0, 0.3) * (1 + 0.05 * np.sin(2 * np.pi * 12 * t)), n)
    place(out, sweep * dsp.adsr(n, 0.02, 0.2, 0.4, 0.12) * 0.3, 0.0)
    return out


def throw_banana(rng):
    # a cheeky monkey chatter and a spinning flick
    out = blank(0.4)
    for i, f in enumerate((900.0, 1200.0, 1000.0)):
        m = samples(0.05)
        chirp = dsp.pulse(dsp.glide(m, f, f * 1.4, 0.03), m, 0.3) * dsp.perc(m, 0.002, 0.045)
        place(out, dsp.lowpass(chirp, 4000.0) * 0.5, i * 0.055)
    n = samples(0.22)
    t = np.arange(n) / SR
    spin = dsp.bandpass(dsp.noise(n, rng), 1800.0, 3.0) * (0.5 + 0.5 * np.sin(2 * np.pi * 22 * t)) * dsp.adsr(n, 0.01, 0.1, 0.4, 0.08)
    place(out, spin, 0.16)
    return out


def throw_snowball(rng):
    # packed snow leaving a twig hand: a soft crunch and a puff of air
    out = blank(0.34)
    m = samples(0.08)
    crunch = dsp.bandpass(dsp.noise(m, rng), 3200.0, 1.5) * dsp.perc(m, 0.001, 0.07)
    place(out, crunch * 0.8, 0.0)
    place(out, _whoosh(rng, 0.24, 600.0, 1800.0) * 0.9, 0.04)
    return out


def throw_dropping(rng):
    # the seagull lets go: a short squawk and a wet plop
    out = blank(0.42)
    n = samples(0.16)
    t = np.arange(n) / SR
    f = dsp.glide(n, 1300.0, 900.0, 0.12) * (1 + 0.06 * np.sin(2 * np.pi * 40 * t))
    squawk = dsp.additive(f, n, dsp.saw_harmonics, cutoff=3500.0, resonance=2.0) * dsp.adsr(n, 0.005, 0.05, 0.7, 0.05)
    place(out, squawk * 0.5, 0.0)
    m = samples(0.12)
    plop = dsp.sine(dsp.glide(m, 320.0, 900.0, 0.03, "fast"), m) * dsp.perc(m, 0.001, 0.08)
    place(out, plop * 0.6, 0.24)
    return out


def enemy_death(rng):
    # a bright pop and a falling squeak: gone
    out = blank(0.42)
    m = samples(0.02)
    place(out, dsp.highpass(dsp.noise(m, rng), 1500.0) * dsp.perc(m, 0.0005, 0.018), 0.0)
    n = samples(0.34)
    t = np.arange(n) / SR
    f = dsp.glide(n, 1400.0, 260.0, 0.3) * (1 + 0.04 * np.sin(2 * np.pi * 18 * t))
    place(out, (dsp.triangle(f, n) * 0.6 + dsp.sine(f * 0.5, n) * 0.3) * dsp.perc(n, 0.002, 0.32), 0.01)
    return out


def zombie_groan(rng):
    # a moaning zombie going down (and, for the zombie man, not for long)
    d = 0.55
    n = samples(d)
    t = np.arange(n) / SR
    f = dsp.glide(n, 150.0, 95.0, 0.45) * (1 + 0.03 * np.sin(2 * np.pi * 7 * t))
    voice = dsp.additive(f, n, dsp.saw_harmonics, cutoff=1400.0, resonance=1.8)
    formant = dsp.bandpass(voice, 700.0, 3.0) + dsp.bandpass(voice, 1100.0, 4.0) * 0.6 + voice * 0.2
    return formant * dsp.adsr(n, 0.04, 0.2, 0.8, 0.12)


def snow_poof(rng):
    # a snowman bursting into powder
    out = blank(0.45)
    n = samples(0.4)
    burst = dsp.lowpass(dsp.noise(n, rng), 3000.0) * dsp.perc(n, 0.002, 0.3)
    place(out, burst, 0.0)
    k = samples(0.15)
    place(out, dsp.sine(dsp.glide(k, 240.0, 90.0, 0.08), k) * dsp.perc(k, 0.001, 0.12) * 0.7, 0.0)
    for i in range(6):
        g = samples(0.01)
        place(out, dsp.highpass(dsp.noise(g, rng), 5000.0) * dsp.perc(g, 0.0005, 0.008) * 0.4, 0.05 + i * 0.045)
    return out


EFFECTS = {
    "enemy_hit": (enemy_hit, 301),
    "shell_kick": (shell_kick, 302),
    "throw_arrow": (throw_arrow, 303),
    "throw_magic": (throw_magic, 304),
    "throw_banana": (throw_banana, 305),
    "throw_snowball": (throw_snowball, 306),
    "throw_dropping": (throw_dropping, 307),
    "enemy_death": (enemy_death, 308),
    "zombie_groan": (zombie_groan, 309),
    "snow_poof": (snow_poof, 310),
}
