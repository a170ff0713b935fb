"""Effects of the boss kings: the wind-up that warns of a throw, a throw for
each king's projectile, the hit of a stomp, the flinch, the defeat, and the
sting that starts a fight. Each recipe takes a seeded generator and returns
the raw effect; sfx.py levels them all alike."""

import numpy as np

import dsp
from dsp import SR, hz, samples
from sfx_kit import bell, blank, brass, place


def _boom(duration, start, end, decay):
    n = samples(duration)
    return dsp.sine(dsp.glide(n, start, end, duration * 0.5), n) * dsp.perc(n, 0.001, decay)


def king_windup(rng):
    # a rising growl and a tightening swish: something big is coming
    d = 0.5
    n = samples(d)
    t = np.arange(n) / SR
    f = dsp.glide(n, 70.0, 140.0, 0.45) * (1 + 0.02 * np.sin(2 * np.pi * 9 * t))
    growl = dsp.additive(f, n, dsp.saw_harmonics, cutoff=900.0 + 1600.0 * t / d, resonance=1.6)
    growl *= dsp.adsr(n, 0.03, 0.1, 0.9, 0.06)
    swish = dsp.swept_bandpass(dsp.noise(n, rng), 400.0, 3000.0, 3.0) * np.clip(t / d, 0, 1) ** 2 * 0.8
    return growl * 0.7 + swish


def _heavy_whoosh(rng, duration, lo, hi):
    n = samples(duration)
    w = dsp.swept_bandpass(dsp.noise(n, rng), lo, hi, 2.0)
    return w * dsp.adsr(n, 0.02, duration * 0.45, 0.35, duration * 0.35)


def throw_bone(rng):
    # a bone flung end over end: dry clacks riding a whoosh
    out = blank(0.45)
    place(out, _heavy_whoosh(rng, 0.4, 300.0, 1800.0), 0.0)
    for i in range(4):
        m = samples(0.02)
        place(out, dsp.bandpass(dsp.noise(m, rng), 2400.0, 3.0) * dsp.perc(m, 0.0005, 0.018) * (0.9 - i * 0.15), 0.03 + i * 0.08)
    return out


def throw_axe(rng):
    # the troll's axe: a deep spinning whum-whum
    out = blank(0.5)
    n = samples(0.46)
    t = np.arange(n) / SR
    whum = dsp.bandpass(dsp.noise(n, rng), 500.0, 2.0) * (0.3 + 0.7 * np.abs(np.sin(2 * np.pi * 7.5 * t)))
    place(out, whum * dsp.adsr(n, 0.02, 0.2, 0.6, 0.12), 0.0)
    place(out, _boom(0.12, 160.0, 80.0, 0.1) * 0.5, 0.0)
    return out


def throw_boulder(rng):
    # the yeti heaves an ice boulder: a grunt, a crackle of ice and a heavy swish
    out = blank(0.5)
    n = samples(0.14)
    f = dsp.glide(n, 180.0, 120.0, 0.1)
    grunt = dsp.bandpass(dsp.additive(f, n, dsp.saw_harmonics, cutoff=1500.0), 650.0, 2.5) * dsp.adsr(n, 0.01, 0.05, 0.7, 0.04)
    place(out, grunt, 0.0)
    for i in range(6):
        m = samples(0.012)
        place(out, dsp.highpass(dsp.noise(m, rng), 4000.0) * dsp.perc(m, 0.0005, 0.01) * 0.5, 0.05 + i * 0.03)
    place(out, _heavy_whoosh(rng, 0.34, 250.0, 1200.0), 0.12)
    return out


def throw_fire(rng):
    # the wizard's fire orb: a roaring rush with a magic glint on top
    out = blank(0.5)
    n = samples(0.44)
    t = np.arange(n) / SR
    roar = dsp.lowpass(dsp.noise(n, rng), 1800.0) * (0.7 + 0.3 * np.sin(2 * np.pi * 13 * t)) * dsp.adsr(n, 0.01, 0.15, 0.6, 0.15)
    place(out, roar, 0.0)
    place(out, bell(hz("A5"), 0.3, 0.25, ratio=2.0, index=2.0) * 0.25, 0.0)
    place(out, bell(hz("E6"), 0.3, 0.25, ratio=2.0, index=2.0) * 0.2, 0.05)
    return out


def king_hit(rng):
    # a stomp lands on a king: a big thump and a crack
    out = blank(0.42)
    place(out, _boom(0.36, 180.0, 45.0, 0.3), 0.0)
    m = samples(0.05)
    place(out, dsp.bandpass(dsp.noise(m, rng), 1800.0, 1.0) * dsp.perc(m, 0.0005, 0.04) * 0.9, 0.0)
    return dsp.soft_clip(out * 1.3, 1.5)


def king_flinch(rng):
    # "oof!": a low vowel that falls and wobbles
    d = 0.4
    n = samples(d)
    t = np.arange(n) / SR
    f = dsp.glide(n, 240.0, 150.0, 0.3) * (1 + 0.05 * np.sin(2 * np.pi * 11 * t))
    voice = dsp.additive(f, n, dsp.saw_harmonics, cutoff=2200.0, resonance=1.5)
    vowel = dsp.bandpass(voice, 600.0, 3.0) + dsp.bandpass(voice, 1000.0, 3.5) * 0.7
    return vowel * dsp.adsr(n, 0.01, 0.12, 0.7, 0.15)


def king_death(rng):
    # a long falling groan over a crash: the king is down
    out = blank(0.58)
    n = samples(0.56)
    t = np.arange(n) / SR
    f = dsp.glide(n, 200.0, 60.0, 0.5) * (1 + 0.04 * np.sin(2 * np.pi * 6 * t))
    voice = dsp.additive(f, n, dsp.saw_harmonics, cutoff=1600.0, resonance=1.6) * dsp.adsr(n, 0.02, 0.2, 0.8, 0.2)
    place(out, voice * 0.6, 0.0)
    place(out, _boom(0.4, 120.0, 35.0, 0.35), 0.0)
    m = samples(0.4)
    place(out, dsp.lowpass(dsp.noise(m, rng), 2500.0) * dsp.perc(m, 0.001, 0.3) * 0.5, 0.0)
    return out


def boss_sting(rng):
    # the fight begins: a brass stab on a minor chord over a timpani roll
    out = blank(1.6)
    n = samples(1.1)
    t = np.arange(n) / SR
    roll = dsp.sine(np.full(n, 73.4), n) * (0.6 + 0.4 * np.abs(np.sin(2 * np.pi * 14 * t))) * dsp.adsr(n, 0.3, 0.2, 0.9, 0.1)
    place(out, roll * 0.5, 0.0)
    for name in ("D3", "F3", "A3", "D4", "G#4"):
        f = hz(name)
        m = samples(0.95)
        env = dsp.adsr(m, 0.008, 0.25, 0.55, 0.4, hold=0.4)
        place(out, brass(f, 0.95, brightness=8.0, wah=0.03) * env * 0.22, 0.7)
    place(out, _boom(0.6, 110.0, 40.0, 0.55) * 0.8, 0.7)
    m = samples(0.8)
    place(out, dsp.highpass(dsp.noise(m, rng), 5000.0) * dsp.perc(m, 0.002, 0.7) * 0.2, 0.7)
    return out


EFFECTS = {
    "king_windup": (king_windup, 401),
    "throw_bone": (throw_bone, 402),
    "throw_axe": (throw_axe, 403),
    "throw_boulder": (throw_boulder, 404),
    "throw_fire": (throw_fire, 405),
    "king_hit": (king_hit, 406),
    "king_flinch": (king_flinch, 407),
    "king_death": (king_death, 408),
    "boss_sting": (boss_sting, 409),
}
