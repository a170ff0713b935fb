"""Signal building blocks shared by the effect recipes and the music sequencer.

Everything works on float64 numpy arrays at 44100 Hz. Filters that do not
change over time run in the frequency domain, so they cost one FFT and carry no
state; a lowpass that moves with an envelope is done additively (each harmonic
gets the gain the filter would give it at that moment), which keeps oscillators
free of aliasing without a per-sample Python loop.
"""

import math
import wave

import numpy as np

SR = 44100
NYQUIST = SR / 2

NOTE_OFFSETS = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def note_number(name):
    """MIDI note number of a name such as "C4", "F#5" or "Bb3" (A4 = 69)."""
    text = name.strip()
    if len(text) < 2 or text[0].upper() not in NOTE_OFFSETS:
        raise ValueError(f"not a note name: {name!r}")
    semis = NOTE_OFFSETS[text[0].upper()]
    rest = text[1:]
    while rest and rest[0] in "#b":
        semis += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    try:
        octave = int(rest)
    except ValueError:
        raise ValueError(f"not a note name: {name!r}") from None
    return 12 * (octave + 1) + semis


def midi_hz(number):
    return 440.0 * 2.0 ** ((number - 69) / 12.0)


def hz(name):
    return midi_hz(note_number(name))


def db(value):
    return 10.0 ** (value / 20.0)


def to_db(value):
    return 20.0 * math.log10(max(value, 1e-12))


def seconds(n):
    return n / SR


def samples(t):
    return int(round(t * SR))


def timeline(duration):
    return np.arange(samples(duration)) / SR


# ---------------------------------------------------------------- envelopes


def adsr(n, attack, decay, sustain, release, hold=None):
    """Attack-decay-sustain-release over n samples.

    The note is held for `hold` seconds (default: until the release has to
    start so that it ends at n). Curves are exponential-ish so decays sound
    natural rather than like a linear ramp.
    """
    t = np.arange(n) / SR
    if hold is None:
        hold = max(0.0, n / SR - release)
    env = np.empty(n)
    a = max(attack, 1e-4)
    rise = t < a
    env[rise] = (t[rise] / a) ** 0.8
    d = max(decay, 1e-4)
    after = ~rise
    env[after] = sustain + (1.0 - sustain) * np.exp(-(t[after] - a) / (d / 4.0))
    # The release starts from wherever the envelope has got to at `hold`.
    if hold < a:
        level = (hold / a) ** 0.8
    else:
        level = sustain + (1.0 - sustain) * math.exp(-(hold - a) / (d / 4.0))
    tail = t >= hold
    r = max(release, 1e-4)
    env[tail] = level * np.exp(-(t[tail] - hold) / (r / 5.0))
    # Land on exact silence so that nothing clicks when the buffer ends.
    fade = min(n, samples(0.004))
    if fade > 0:
        env[-fade:] *= np.linspace(1.0, 0.0, fade)
    return env


def perc(n, attack, decay, curve=1.0):
    """Percussive envelope: quick rise then an exponential fall (decay is the
    time to about -60 dB)."""
    t = np.arange(n) / SR
    a = max(attack, 1e-4)
    env = np.where(t < a, (t / a), np.exp(-(t - a) * (6.9 / max(decay, 1e-4))) ** curve)
    fade = min(n, samples(0.003))
    if fade > 0:
        env[-fade:] *= np.linspace(1.0, 0.0, fade)
    return env


def glide(n, start_hz, end_hz, time, shape="exp"):
    """Frequency track moving from start to end over `time` seconds, then held."""
    t = np.arange(n) / SR
    k = np.clip(t / max(time, 1e-5), 0.0, 1.0)
    if shape == "exp":
        return start_hz * (end_hz / start_hz) ** k
    if shape == "fast":
        k = 1.0 - (1.0 - k) ** 3
        return start_hz * (end_hz / start_hz) ** k
    return start_hz + (end_hz - start_hz) * k


def fade_edges(x, fade_in=0.001, fade_out=0.005):
    x = x.copy()
    a = min(len(x), samples(fade_in))
    b = min(len(x), samples(fade_out))
    if a > 0:
        x[:a] *= np.linspace(0.0, 1.0, a)
    if b > 0:
        x[-b:] *= np.linspace(1.0, 0.0, b)
    return x


# --------------------------------------------------------------- oscillators


def phase_of(freq, n):
    """Running phase in cycles for a fixed or per-sample frequency."""
    if np.isscalar(freq):
        return np.arange(n) * (freq / SR)
    return np.cumsum(np.asarray(freq, dtype=float)) / SR


def sine(freq, n, phase0=0.0):
    return np.sin(2 * np.pi * (phase_of(freq, n) + phase0))


def _poly_blep(t, dt):
    """Band-limited step correction for a phase t in [0, 1) (vectorised)."""
    out = np.zeros_like(t)
    lo = t < dt
    x = t[lo] / dt[lo]
    out[lo] = x + x - x * x - 1.0
    hi = t > 1.0 - dt
    x = (t[hi] - 1.0) / dt[hi]
    out[hi] = x * x + x + x + 1.0
    return out


def saw(freq, n, phase0=0.0):
    ph = phase_of(freq, n) + phase0
    dt = np.broadcast_to(np.asarray(freq, dtype=float) / SR, (n,)).copy()
    t = ph % 1.0
    return (2.0 * t - 1.0) - _poly_blep(t, dt)


def pulse(freq, n, width=0.5, phase0=0.0):
    ph = phase_of(freq, n) + phase0
    dt = np.broadcast_to(np.asarray(freq, dtype=float) / SR, (n,)).copy()
    t = ph % 1.0
    up = np.where(t < width, 1.0, -1.0)
    up += _poly_blep(t, dt)
    up -= _poly_blep((t - width) % 1.0, dt)
    return up


def triangle(freq, n, phase0=0.0):
    ph = (phase_of(freq, n) + phase0 + 0.25) % 1.0
    return 1.0 - 4.0 * np.abs(ph - 0.5)


def lowpass_gain(f, cutoff, resonance=0.7, poles=2):
    """Magnitude of a resonant lowpass (2 or 4 poles) at frequency f."""
    r = f / np.maximum(cutoff, 1.0)
    q = max(resonance, 0.3)
    mag = 1.0 / np.sqrt((1.0 - r * r) ** 2 + (r / q) ** 2)
    return mag if poles == 2 else mag * (1.0 / np.sqrt((1.0 - r * r) ** 2 + (r / 0.54) ** 2))


def additive(freq, n, harmonics, cutoff=None, resonance=0.7, poles=2, phase0=0.0):
    """Sum of harmonics with amplitudes harmonics(h) (h = 1, 2, ...), each scaled
    by a lowpass that may move over time (cutoff: scalar or per-sample array).

    freq may be a per-sample track (vibrato, glides).
    """
    ph = 2 * np.pi * (phase_of(freq, n) + phase0)
    fmax = float(np.max(freq)) if not np.isscalar(freq) else float(freq)
    top = max(1, int((NYQUIST * 0.92) / max(fmax, 1.0)))
    out = np.zeros(n)
    fvec = np.asarray(freq, dtype=float)
    for h in range(1, top + 1):
        amp = harmonics(h)
        if amp == 0.0:
            continue
        if cutoff is not None:
            g = lowpass_gain(h * fvec, cutoff, resonance, poles)
            if np.max(g) * abs(amp) < 1e-4:
                # Every higher harmonic is filtered out even more.
                if h * np.min(fvec) > np.max(cutoff):
                    break
                continue
            out += amp * g * np.sin(h * ph)
        else:
            out += amp * np.sin(h * ph)
    return out


def saw_harmonics(h):
    return (1.0 if h % 2 else -1.0) / h


def square_harmonics(h):
    return 1.0 / h if h % 2 else 0.0


def triangle_harmonics(h):
    return ((-1.0) ** ((h - 1) // 2)) / (h * h) if h % 2 else 0.0


def fm(carrier_hz, n, ratio, index, feedback=0.0, phase0=0.0):
    """Two-operator FM: a carrier phase-modulated by one modulator at
    carrier * ratio; index may be an envelope array."""
    cph = phase_of(carrier_hz, n) + phase0
    mph = cph * ratio
    mod = np.sin(2 * np.pi * mph)
    if feedback:
        mod = np.sin(2 * np.pi * mph + feedback * mod)
    return np.sin(2 * np.pi * cph + index * mod)


def karplus_strong(freq, n, rng, brightness=0.5, damping=0.996, pick=0.13):
    """Plucked string. The delay loop runs one period per numpy step (each
    period only depends on the one before), then the result is resampled by
    the small ratio that the whole-sample period misses, so the pitch is exact.

    brightness 0..1 shapes the noise burst; damping is the loop gain per period.
    """
    period_exact = SR / freq
    p = max(2, int(math.floor(period_exact - 0.5)))
    rendered_hz = SR / (p + 0.5)
    ratio = freq / rendered_hz  # > 1 means the rendered string is too low
    need = int(n * ratio) + 2 * p + 4
    # The first period is built harmonic by harmonic: random phases, a
    # roll-off that sets the brightness, and the notches of the pick point.
    k = np.arange(p // 2 + 1)
    corner = 1.0 + brightness * 14.0
    amps = 1.0 / np.sqrt(1.0 + (k / corner) ** 2)
    amps *= np.abs(np.sin(np.pi * k * pick)) ** 0.7
    amps[0] = 0.0
    spectrum = amps * np.exp(2j * np.pi * rng.uniform(0.0, 1.0, len(k)))
    burst = np.fft.irfft(spectrum, p)
    burst /= max(1e-9, np.max(np.abs(burst)))
    periods = need // p + 2
    buf = np.zeros((periods, p))
    buf[0] = burst
    prev_last = 0.0
    for i in range(1, periods):
        last = buf[i - 1]
        delayed = np.concatenate(([prev_last], last[:-1]))
        prev_last = last[-1]
        buf[i] = damping * 0.5 * (last + delayed)
    y = buf.reshape(-1)
    pos = np.arange(n) * ratio
    return np.interp(pos, np.arange(len(y)), y)


def noise(n, rng):
    return rng.uniform(-1.0, 1.0, n)


# ------------------------------------------------------------ static filters


def _freqs(n):
    return np.fft.rfftfreq(n, 1.0 / SR)


def spectral(x, response):
    """Filter x by a magnitude response(f) (zero phase, circular)."""
    spectrum = np.fft.rfft(x)
    return np.fft.irfft(spectrum * response(_freqs(len(x))), len(x))


def spectral_padded(x, response, pad=0.05):
    """Like spectral(), with room for the filter's ring so it does not wrap."""
    extra = samples(pad)
    y = spectral(np.concatenate((x, np.zeros(extra))), response)
    return y[: len(x)]


def lp_response(cutoff, order=2):
    return lambda f: 1.0 / np.sqrt(1.0 + (f / cutoff) ** (2 * order))


def hp_response(cutoff, order=2):
    return lambda f: 1.0 / np.sqrt(1.0 + (cutoff / np.maximum(f, 1e-3)) ** (2 * order))


def bp_response(center, q):
    def response(f):
        r = np.maximum(f, 1e-3) / center
        return 1.0 / np.sqrt(1.0 + q * q * (r - 1.0 / r) ** 2)

    return response


def lowpass(x, cutoff, order=2):
    return spectral_padded(x, lp_response(cutoff, order))


def highpass(x, cutoff, order=2):
    return spectral_padded(x, hp_response(cutoff, order))


def bandpass(x, center, q):
    return spectral_padded(x, bp_response(center, q))


def swept_bandpass(x, start_hz, end_hz, q, pieces=24):
    """Bandpass whose centre moves from start to end: the signal is cut into
    overlapping pieces, each filtered at its own centre and cross-faded."""
    n = len(x)
    out = np.zeros(n)
    hop = max(1, n // pieces)
    win_len = 2 * hop
    window = np.hanning(win_len + 2)[1:-1]
    for i in range(-1, pieces + 1):
        start = i * hop
        lo, hi = max(0, start), min(n, start + win_len)
        if hi <= lo:
            continue
        k = np.clip((start + hop) / max(1, n), 0.0, 1.0)
        center = start_hz * (end_hz / start_hz) ** k
        seg = x[lo:hi] * window[lo - start : hi - start]
        out[lo:hi] += bandpass(seg, center, q)
    return out


# -------------------------------------------------------------- dynamics


def soft_clip(x, drive=1.0):
    return np.tanh(drive * x) / math.tanh(drive) if drive > 0 else x


def limit(x, ceiling, release=0.08, lookahead=0.003, circular=False):
    """Look-ahead peak limiter for mono (n,) or stereo (n, 2) signals.

    With circular=True the signal is treated as a loop: gain changes near the
    end see the start, so the loop point stays seamless.
    """
    mono = x.ndim == 1
    level = np.abs(x) if mono else np.max(np.abs(x), axis=1)
    n = len(level)
    block = 32
    blocks = (n + block - 1) // block
    padded = np.zeros(blocks * block)
    padded[:n] = level
    if circular and blocks * block > n:
        padded[n:] = level[: blocks * block - n]
    need = np.minimum(1.0, ceiling / np.maximum(padded.reshape(blocks, block).max(axis=1), 1e-12))
    hold = max(1, int(math.ceil(lookahead * SR / block)))
    width = 2 * hold + 1
    if circular:
        ext = np.concatenate((need[-hold:], need, need[:hold]))
    else:
        ext = np.concatenate((np.ones(hold), need, np.ones(hold)))
    held = np.min(np.stack([ext[i : i + blocks] for i in range(width)]), axis=0)
    # Averaging over no more than the hold keeps every block at or under what
    # its own peak needs, while the gain moves smoothly into the peak.
    if circular:
        ext = np.concatenate((held[-hold:], held, held[:hold]))
    else:
        ext = np.concatenate((np.ones(hold), held, np.ones(hold)))
    smooth = np.convolve(ext, np.ones(width) / width, mode="valid")
    # Slow recovery after the peak; a loop runs twice so its end feeds its start.
    keep = math.exp(-block / (release * SR))
    gain_blocks = smooth.copy()
    rounds = 2 if circular else 1
    current = 1.0
    for _ in range(rounds):
        for i in range(blocks):
            current = min(smooth[i], 1.0 - (1.0 - current) * keep)
            gain_blocks[i] = current
    centers = np.arange(blocks) * block + block / 2
    if circular:
        gain = np.interp(np.arange(n), centers, gain_blocks, period=blocks * block)
    else:
        gain = np.interp(np.arange(n), centers, gain_blocks)
    out = x * (gain if mono else gain[:, None])
    # The block-rate gain can miss a sample or two between block centres.
    return np.clip(out, -ceiling, ceiling)


# ---------------------------------------------------------------- loudness


def k_weighting(f):
    """Magnitude of the two-stage loudness weighting (a high shelf of about
    +4 dB above 2 kHz and a high-pass around 60 Hz), as loudness meters use."""
    f = np.maximum(f, 1e-3)
    shelf = db(4.0) ** (1.0 / (1.0 + (1681.0 / f) ** 2))
    hp = 1.0 / np.sqrt(1.0 + (38.0 / f) ** 4)
    return shelf * hp


def weighted(x):
    """K-weighted copy of a mono or stereo signal."""
    if x.ndim == 1:
        return spectral_padded(x, k_weighting, pad=0.1)
    return np.stack([spectral_padded(x[:, c], k_weighting, pad=0.1) for c in range(x.shape[1])], 1)


def loudness_peak(x, window=0.2):
    """Loudness of an effect: the loudest `window`-second stretch of the
    K-weighted signal, in dB relative to full-scale (about LUFS for mono)."""
    w = weighted(x)
    power = w * w if w.ndim == 1 else (w * w).sum(axis=1)
    size = max(1, samples(window))
    if len(power) < size:
        power = np.concatenate((power, np.zeros(size - len(power))))
    csum = np.concatenate(([0.0], np.cumsum(power)))
    run = (csum[size:] - csum[:-size]) / size
    return 10.0 * math.log10(max(float(run.max()), 1e-20)) - 0.691


def loudness_integrated(x, block=0.4):
    """Gated integrated loudness of a whole (stereo) track, in LUFS-like dB."""
    w = weighted(x)
    power = w * w if w.ndim == 1 else (w * w).sum(axis=1)
    size = samples(block)
    hop = size // 4
    csum = np.concatenate(([0.0], np.cumsum(power)))
    starts = np.arange(0, max(1, len(power) - size + 1), hop)
    blocks = (csum[np.minimum(starts + size, len(power))] - csum[starts]) / size
    lufs = -0.691 + 10 * np.log10(np.maximum(blocks, 1e-20))
    gated = blocks[lufs > -70]
    rel = -0.691 + 10 * math.log10(gated.mean()) - 10
    gated = blocks[(lufs > -70) & (lufs > rel)]
    return -0.691 + 10 * math.log10(gated.mean())


# ------------------------------------------------------------------ files


def write_wav(path, x, channels=1):
    """16-bit PCM WAV; x is (n,) for mono or (n, 2) for stereo, in -1..1."""
    data = np.asarray(x, dtype=float)
    if channels == 1 and data.ndim != 1:
        raise ValueError("mono output needs a one-dimensional signal")
    ints = np.clip(np.round(data * 32767.0), -32768, 32767).astype("<i2")
    with wave.open(str(path), "wb") as out:
        out.setnchannels(channels)
        out.setsampwidth(2)
        out.setframerate(SR)
        out.writeframes(ints.tobytes())


def read_wav(path):
    """Returns (rate, channels, bits, float array (n,) or (n, ch))."""
    with wave.open(str(path), "rb") as src:
        rate, ch, width = src.getframerate(), src.getnchannels(), src.getsampwidth()
        frames = src.readframes(src.getnframes())
    if width != 2:
        raise ValueError(f"{path}: {8 * width}-bit samples, expected 16-bit")
    data = np.frombuffer(frames, dtype="<i2").astype(float) / 32768.0
    if ch > 1:
        data = data.reshape(-1, ch)
    return rate, ch, 8 * width, data

