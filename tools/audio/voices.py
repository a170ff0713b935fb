"""The instruments the music sequencer can play.

A tonal voice renders one note: voice(params, freq, hold, velocity, rng) where
hold is how long the key is down in seconds; the result includes the release.
A drum voice renders one hit: drum(params, velocity, rng).

params is the instrument's table from the song file, so every number below
that reads params.get(...) can be changed per song without touching code.
"""

import math

import numpy as np

import dsp
from dsp import SR, samples


def _env(params, n, hold, attack=0.005, decay=0.3, sustain=0.7, release=0.2):
    return dsp.adsr(
        n,
        params.get("attack", attack),
        params.get("decay", decay),
        params.get("sustain", sustain),
        params.get("release", release),
        hold=hold,
    )


def _length(params, hold, release=0.2, cap=None):
    total = hold + params.get("release", release) + 0.01
    if cap is not None:
        total = min(total, cap)
    return max(samples(total), 32)


def _vibrato(params, freq, n):
    """Pitch track with optional delayed vibrato (depth in cents)."""
    depth = params.get("vibrato", 0.0)
    if depth <= 0.0:
        return freq
    t = np.arange(n) / SR
    rate = params.get("vibrato_rate", 5.5)
    delay = params.get("vibrato_delay", 0.25)
    fade = np.clip((t - delay) / 0.2, 0.0, 1.0)
    return freq * 2.0 ** (depth / 1200.0 * np.sin(2 * np.pi * rate * t) * fade)


# ----------------------------------------------------------- tonal voices


def pluck(params, freq, hold, velocity, rng):
    """Plucked string (guitar, harp, koto-like depending on brightness)."""
    ring = params.get("ring", 1.2)  # seconds to die away when left ringing
    mute = params.get("mute", None)  # seconds of release when the key lifts
    length = ring if mute is None else min(ring, hold + mute)
    n = samples(length + 0.01)
    damping = 0.001 ** (1.0 / max(freq * ring, 1.0))
    bright = params.get("brightness", 0.6) * (0.7 + 0.3 * velocity)
    x = dsp.karplus_strong(freq, n, rng, brightness=bright, damping=damping,
                           pick=params.get("pick", 0.13))
    if mute is not None:
        x *= dsp.adsr(n, 0.0005, 0.1, 1.0, mute, hold=hold)
    else:
        x = dsp.fade_edges(x, 0.0, 0.01)
    tone = params.get("tone", 7000.0)
    if tone < 16000:
        x = dsp.lowpass(x, tone, 1)
    return x * velocity


def fm(params, freq, hold, velocity, rng):
    """Two-operator FM: bells, electric piano, marimba, round basses."""
    n = _length(params, hold, cap=params.get("max_length", None))
    t = np.arange(n) / SR
    ratio = params.get("ratio", 1.0)
    index = params.get("index", 1.5) * (0.5 + 0.5 * velocity)
    floor = params.get("index_sustain", 0.2)
    idx = index * (floor + (1.0 - floor) * np.exp(-t * params.get("index_decay", 6.0)))
    f = _vibrato(params, freq, n)
    x = dsp.fm(f, n, ratio, idx, feedback=params.get("feedback", 0.0))
    detune = params.get("chorus", 0.0)
    if detune:
        x = 0.6 * x + 0.4 * dsp.fm(f * 2 ** (detune / 1200), n, ratio, idx, phase0=0.3)
    tine = params.get("tine", 0.0)
    if tine:
        # The short metallic ping of an electric piano's tine.
        x += tine * dsp.sine(f * params.get("tine_ratio", 7.0), n) * np.exp(-t * 40.0)
    return x * _env(params, n, hold) * velocity


WAVES = {
    "saw": dsp.saw_harmonics,
    "square": dsp.square_harmonics,
    "triangle": dsp.triangle_harmonics,
}


def synth(params, freq, hold, velocity, rng):
    """Subtractive-style voice: detuned saw/square/triangle through a resonant
    lowpass whose cutoff follows an envelope; optional breath noise and a sub
    octave. Leads, pads, flutes, brass and basses come from this one."""
    n = _length(params, hold)
    t = np.arange(n) / SR
    shape = WAVES[params.get("wave", "saw")]
    voices = int(params.get("voices", 1))
    spread = params.get("detune", 0.0)
    base = params.get("cutoff", 2000.0) + params.get("keytrack", 1.0) * freq
    amount = params.get("env_amount", 0.0) * (0.6 + 0.4 * velocity)
    fdecay = params.get("filter_decay", 0.3)
    fattack = params.get("filter_attack", 0.0)
    opening = 1.0 - np.exp(-t / fattack) if fattack > 0 else 1.0
    cutoff = base + amount * opening * np.exp(-t / fdecay)
    resonance = params.get("resonance", 0.8)
    f = _vibrato(params, freq, n)
    x = np.zeros(n)
    for v in range(voices):
        cents = 0.0 if voices == 1 else spread * (2.0 * v / (voices - 1) - 1.0)
        x += dsp.additive(f * 2 ** (cents / 1200), n, shape, cutoff=cutoff,
                          resonance=resonance, phase0=(0.618 * v) % 1.0)
    x /= math.sqrt(voices)
    sub = params.get("sub", 0.0)
    if sub:
        x += sub * dsp.sine(f * 0.5, n)
    breath = params.get("breath", 0.0)
    if breath:
        air = dsp.bandpass(dsp.noise(n, rng), freq * 2.0, 2.0)
        air /= max(1e-9, np.std(air))
        x += breath * 0.3 * air * (0.5 + 0.5 * np.exp(-t / 0.08))
    return x * _env(params, n, hold) * velocity


TONAL = {"pluck": pluck, "fm": fm, "synth": synth}


# ------------------------------------------------------------ drum voices


def kick(params, velocity, rng):
    decay = params.get("decay", 0.35)
    n = samples(decay + 0.02)
    t = np.arange(n) / SR
    start, end = params.get("pitch_start", 150.0), params.get("pitch", 50.0)
    f = end + (start - end) * np.exp(-t / params.get("sweep", 0.035))
    body = dsp.sine(f, n) * dsp.perc(n, 0.0008, decay)
    click = dsp.highpass(dsp.noise(samples(0.006), rng), 1500.0) * params.get("click", 0.3)
    body[: len(click)] += click * np.linspace(1, 0, len(click))
    return dsp.soft_clip(body * velocity, params.get("drive", 1.2))


def snare(params, velocity, rng):
    decay = params.get("decay", 0.18)
    n = samples(decay + 0.02)
    t = np.arange(n) / SR
    pitch = params.get("pitch", 190.0)
    tone = dsp.sine(pitch * (1 + 0.5 * np.exp(-t / 0.01)), n) * dsp.perc(n, 0.0005, 0.08)
    rattle = dsp.highpass(dsp.noise(n, rng), params.get("snap", 1200.0))
    rattle = dsp.lowpass(rattle, params.get("tone", 9000.0)) * dsp.perc(n, 0.0005, decay)
    mix = params.get("tone_mix", 0.5)
    return (tone * mix + rattle * (1.0 - mix) * 1.4) * velocity


def clap(params, velocity, rng):
    decay = params.get("decay", 0.16)
    n = samples(decay + 0.04)
    x = np.zeros(n)
    for k, at in enumerate((0.0, 0.009, 0.018, 0.028)):
        m = samples(0.012 if k < 3 else decay)
        burst = dsp.noise(m, rng) * dsp.perc(m, 0.0004, m / SR)
        i = samples(at)
        x[i : i + m] += burst[: n - i]
    x = dsp.bandpass(x, params.get("tone", 1300.0), params.get("q", 1.2))
    return x * 1.6 * velocity


def hat(params, velocity, rng):
    decay = params.get("decay", 0.05)
    n = samples(decay + 0.01)
    metal = np.zeros(n)
    # Six square partials at the classic drum-machine ratios give the ring.
    for ratio in (1.0, 1.4953, 1.6443, 1.9485, 2.5, 2.6667):
        metal += dsp.pulse(params.get("pitch", 330.0) * ratio, n, 0.5)
    mix = params.get("metal", 0.35)
    x = metal * mix / 6.0 + dsp.noise(n, rng) * (1.0 - mix)
    x = dsp.highpass(x, params.get("tone", 7000.0), 2)
    return x * dsp.perc(n, 0.0005, decay) * 1.5 * velocity


def shaker(params, velocity, rng):
    decay = params.get("decay", 0.07)
    n = samples(decay + 0.02)
    x = dsp.bandpass(dsp.noise(n, rng), params.get("tone", 6500.0), params.get("q", 1.4))
    return x * dsp.perc(n, params.get("attack", 0.008), decay) * 1.8 * velocity


def block(params, velocity, rng):
    """Wood block / rim: short hollow knock."""
    decay = params.get("decay", 0.06)
    n = samples(decay + 0.01)
    t = np.arange(n) / SR
    f = params.get("pitch", 850.0)
    x = dsp.fm(f, n, params.get("ratio", 2.3), 1.2 * np.exp(-t * 60.0))
    x += 0.3 * dsp.sine(f * 1.5, n)
    return x * dsp.perc(n, 0.0003, decay) * velocity


def tom(params, velocity, rng):
    decay = params.get("decay", 0.3)
    n = samples(decay + 0.02)
    t = np.arange(n) / SR
    f = params.get("pitch", 120.0) * (1.0 + 0.6 * np.exp(-t / 0.03))
    x = dsp.sine(f, n) + 0.15 * dsp.lowpass(dsp.noise(n, rng), 2000.0) * np.exp(-t / 0.03)
    return x * dsp.perc(n, 0.0008, decay) * velocity


def tambourine(params, velocity, rng):
    decay = params.get("decay", 0.14)
    n = samples(decay + 0.02)
    x = np.zeros(n)
    for at in (0.0, 0.006, 0.014):
        m = n - samples(at)
        jingle = dsp.bandpass(dsp.noise(m, rng), params.get("tone", 9000.0), 3.0)
        x[samples(at) :] += jingle * dsp.perc(m, 0.0005, decay)
    return x * 1.8 * velocity


def crash(params, velocity, rng):
    decay = params.get("decay", 1.4)
    n = samples(decay + 0.02)
    metal = np.zeros(n)
    for ratio in (1.0, 1.33, 1.71, 2.14, 2.89, 3.41):
        metal += dsp.pulse(params.get("pitch", 420.0) * ratio, n, 0.5)
    x = dsp.highpass(dsp.noise(n, rng) * 0.8 + metal * 0.04, params.get("tone", 4000.0), 2)
    return x * dsp.perc(n, 0.002, decay) * velocity


DRUMS = {
    "kick": kick,
    "snare": snare,
    "clap": clap,
    "hat": hat,
    "shaker": shaker,
    "block": block,
    "tom": tom,
    "tambourine": tambourine,
    "crash": crash,
}
