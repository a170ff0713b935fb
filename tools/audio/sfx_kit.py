"""The layers effect recipes are built from, shared by every recipe module."""

import numpy as np

import dsp
from dsp import SR, samples


def blank(duration):
    return np.zeros(samples(duration))


def place(out, x, at):
    """Mixes x into out starting at `at` seconds (cut at the end of out)."""
    i = samples(at)
    j = min(len(out), i + len(x))
    if j > i:
        out[i:j] += x[: j - i]
    return out


def bell(freq, duration, decay, ratio=3.5, index=2.0):
    """Glassy FM bell: the modulation fades faster than the tone."""
    n = samples(duration)
    t = np.arange(n) / SR
    idx = index * np.exp(-t * 9.0)
    tone = dsp.fm(freq, n, ratio, idx)
    return tone * dsp.perc(n, 0.001, decay)


def brass(freq, duration, brightness, wah=0.08, vibrato=0.0, droop=0.0):
    """Saw-based brass: the filter opens with the breath (a wah on each note)."""
    n = samples(duration)
    t = np.arange(n) / SR
    f = freq * (1.0 + vibrato * np.sin(2 * np.pi * 5.5 * t) * np.clip(t / 0.25, 0, 1))
    f = f * 2.0 ** (-droop * np.clip((t - 0.25) / max(duration - 0.25, 1e-3), 0, 1) / 12.0)
    opening = 1.0 - np.exp(-t / wah)
    cutoff = freq * (1.2 + brightness * opening * np.exp(-t * 1.5))
    tone = dsp.additive(f, n, dsp.saw_harmonics, cutoff=cutoff, resonance=1.6)
    return tone
