#!/usr/bin/python3
"""Checks the generated audio against the game's sound rules and prints what it
measured. Exit status 1 when a rule is broken, so the generate script fails.

Effects: 44100 Hz, 16-bit, mono; shorter than 0.6 s (the jingles and the
boss fight's sting up to 2.5 s); tail (from the last moment within 20 dB of
the loudest point to the end) under 0.5 s; sample peak at or below -1 dBFS;
loudness (loudest 0.2 s, K-weighted) within 1 dB of the effects' median once
the effect's own level (sfx.LEVELS, frequent effects lower) is taken off; no
offset in the tail (a last 50 ms whose mean is above -75 dBFS and a third of its
level).

Music (one file per song in songs/): OGG Vorbis, 44100 Hz, stereo; 40 to
90 s; decoded length exactly the song's bars at its tempo and equal to its
LOOPLENGTH comment; and no click where the end wraps to the start: the jump
between the last and first sample, and the high-frequency energy of a short
window across the loop point, must both look like any other moment of the
track.

Stomp, land and break keep most of their energy above 300 Hz (a phone's
speaker), and the stomp and the landing do not share a spectrum.

No bar of a loop is more than 4 dB under the loop's typical bar.

The mix: every effect, dropped into the loudest second of every loop at the
game's gains (effects 0.7, music 0.35), never reaches full scale.

Usage: measure.py SFX_DIR MUSIC_DIR
"""

import subprocess
import sys
import tempfile
from pathlib import Path

import numpy as np

import dsp
import sequencer
import sfx
from dsp import SR

JINGLES = {"gameover", "level_complete", "boss_sting"}
SONGS = Path(__file__).resolve().parent / "songs"
SHORTEST_LOOP, LONGEST_LOOP = 40.0, 90.0
SIZE_BUDGET = 6 * 1024 * 1024
# The game's mix: effects reach the device at 0.7 (kEffectBus in
# src/platform/audio/mixer_output.cpp), music at 0.35 (Music::kVolume).
EFFECT_GAIN, MUSIC_GAIN = 0.7, 0.35
MIX_PLACES = 10
# A quiet passage may breathe, but no bar may sag this far under the loop's
# typical bar, or the level seems to drop out in play.
BAR_DIP_LIMIT = 4.0  # where an effect is dropped into a loop's loudest second


def envelope_db(x, window=0.005):
    size = dsp.samples(window)
    frames = len(x) // size
    if frames == 0:
        return np.array([dsp.to_db(float(np.max(np.abs(x))))])
    chunks = x[: frames * size].reshape(frames, size)
    rms = np.sqrt((chunks * chunks).mean(axis=1))
    return 20 * np.log10(np.maximum(rms, 1e-9))


# Effects that must carry on a phone's speaker, which plays little below 300 Hz.
SMALL_SPEAKER = ("stomp", "land", "break")
LOW_SHARE_LIMIT = 0.5
# The landing and the stomp must not sound alike: their coarse spectra may not
# match more closely than this.
DISTINCT_PAIRS = (("stomp", "land"),)
LIKENESS_LIMIT = 0.9

decoded_effects = {}
decoded_loops = {}


def check_effects(folder, problems):
    print(f"{'effect':16s} {'length':>7s} {'tail':>6s} {'peak':>7s} {'RMS':>7s} {'loud':>7s}")
    found = {}
    for name in sfx.EFFECTS:
        path = folder / f"{name}.wav"
        if not path.exists():
            problems.append(f"{path}: missing")
            continue
        try:
            rate, channels, bits, x = dsp.read_wav(path)
        except Exception as err:  # a broken file is a finding, not a crash
            problems.append(f"{path}: unreadable ({err})")
            continue
        if (rate, channels, bits) != (SR, 1, 16):
            problems.append(f"{path}: {rate} Hz, {channels} ch, {bits}-bit; "
                            f"expected {SR} Hz mono 16-bit")
            continue
        length = len(x) / rate
        env = envelope_db(x)
        loud_frames = np.nonzero(env > env.max() - 20.0)[0]
        tail = length - (loud_frames[-1] + 1) * 0.005
        peak = dsp.to_db(float(np.max(np.abs(x))))
        rms = dsp.to_db(float(np.sqrt(np.mean(x * x))))
        loud = dsp.loudness_peak(x)
        found[name] = loud - sfx.LEVELS.get(name, 0.0)
        decoded_effects[name] = x
        # An offset is a tail that leans to one side: its mean is a good part of its level
        # (a ringing tone swings both ways and averages out).
        end = x[-dsp.samples(0.05) :]
        offset = abs(float(end.mean())) if len(end) else 0.0
        end_rms = float(np.sqrt(np.mean(end * end))) if len(end) else 0.0
        if offset > dsp.db(-75.0) and offset > 0.3 * end_rms:
            problems.append(f"{name}: the tail sits off zero ({dsp.to_db(offset):.1f} dBFS)")
        print(f"{name:16s} {length:6.3f}s {tail:5.2f}s {peak:6.2f}  {rms:6.2f}  {loud:6.2f}")
        if name in JINGLES and length > 2.5:
            problems.append(f"{name}: {length:.2f} s long, a jingle may last 2.5 s")
        if name not in JINGLES and length >= 0.6:
            problems.append(f"{name}: {length:.2f} s long, an effect must stay under 0.6 s")
        if tail >= 0.5:
            problems.append(f"{name}: tail {tail:.2f} s, limit 0.5 s")
        if peak > -1.0:
            problems.append(f"{name}: peak {peak:.2f} dBFS above -1 dBFS")
    if found:
        mid = float(np.median(list(found.values())))
        spread = max(found.values()) - min(found.values())
        print(f"loudness: median {mid:.2f} dB, spread {spread:.2f} dB "
              f"(peak/RMS in dBFS, loud = K-weighted loudest 0.2 s)")
        for name, loud in found.items():
            if abs(loud - mid) > 1.0:
                problems.append(f"{name}: loudness {loud:.2f} dB (own level taken off), "
                                f"median {mid:.2f} dB")


def loop_length_tag(path):
    done = subprocess.run(["vorbiscomment", "-l", str(path)], capture_output=True, text=True)
    for line in done.stdout.splitlines():
        if line.upper().startswith("LOOPLENGTH="):
            return int(line.split("=", 1)[1])
    return None


def seam_report(x):
    """How the loop point compares with the rest of the track.

    Returns (the larger of the seam's sample-to-sample jump and bend, each as
    a share of its 99.9th percentile over the track; 1.0, the limit; the
    high-band energy across the seam; the 99th percentile of that energy over
    windows elsewhere)."""
    mono = x.mean(axis=1)
    # The jump and the change of slope across the seam, against the same
    # measures everywhere else (a loop that does not meet shows up in both).
    wrapped = np.concatenate((mono, mono[:2]))
    steps = np.abs(np.diff(wrapped))
    bends = np.abs(np.diff(wrapped, 2))
    seam_jump = max(steps[len(mono) - 1] / np.percentile(steps, 99.9),
                    bends[len(mono) - 2 : len(mono)].max() / np.percentile(bends, 99.9))
    typical = 1.0
    size = 1024
    window = np.hanning(size)
    f = np.fft.rfftfreq(size, 1.0 / SR)
    band = f > 9000.0

    def hf(segment):
        spectrum = np.abs(np.fft.rfft(segment * window)) ** 2
        return float(spectrum[band].sum())

    seam = hf(np.concatenate((mono[-size // 2 :], mono[: size // 2])))
    starts = np.linspace(size, len(mono) - 2 * size, 400).astype(int)
    others = [hf(mono[s : s + size]) for s in starts]
    return seam_jump, typical, seam, float(np.percentile(others, 99))


def low_share(x, below=300.0):
    power = np.abs(np.fft.rfft(x)) ** 2
    freq = np.fft.rfftfreq(len(x), 1.0 / SR)
    return float(power[freq < below].sum() / max(power.sum(), 1e-12))


def coarse_spectrum(x, size=16384, bands=40):
    x = np.pad(x, (0, max(0, size - len(x))))[:size]
    spectrum = np.abs(np.fft.rfft(x))[: size // 4]
    v = np.log10(np.array([b.mean() for b in np.array_split(spectrum, bands)]) + 1e-9)
    return (v - v.mean()) / v.std()


def check_character(effects, problems):
    for name in SMALL_SPEAKER:
        if name in effects:
            share = low_share(effects[name])
            print(f"{name}: {share:.0%} of its energy below 300 Hz")
            if share > LOW_SHARE_LIMIT:
                problems.append(f"{name}: {share:.0%} of its energy below 300 Hz, where a "
                                f"phone's speaker plays little")
    for a, b in DISTINCT_PAIRS:
        if a in effects and b in effects:
            likeness = float(np.corrcoef(coarse_spectrum(effects[a]),
                                         coarse_spectrum(effects[b]))[0, 1])
            print(f"{a} and {b}: spectra alike {likeness:.2f}")
            if likeness > LIKENESS_LIMIT:
                problems.append(f"{a} and {b} sound alike (spectra {likeness:.2f})")


def check_mix(effects, loops, problems):
    """Drops every effect at MIX_PLACES points into the loudest second of every
    loop, at the game's gains: no sum may reach full scale."""
    second = dsp.samples(1.0)
    for song, x in loops.items():
        energy = np.cumsum((x * x).sum(axis=1))
        start = int(np.argmax(energy[second:] - energy[:-second]))
        loud = x[start : start + second] * MUSIC_GAIN
        for name, fx in effects.items():
            n = min(len(fx), second)
            clipped = 0
            for at in np.linspace(0, second - n, MIX_PLACES).astype(int):
                mix = loud[at : at + n] + EFFECT_GAIN * fx[:n, None]
                clipped += bool(np.any(np.abs(mix) >= 1.0))
            if clipped:
                problems.append(f"{name} over the loudest second of {song}: clips in "
                                f"{clipped} of {MIX_PLACES} places")
    print(f"mix: {len(effects)} effects over the loudest second of {len(loops)} loops, "
          f"effects at {EFFECT_GAIN}, music at {MUSIC_GAIN}")


def check_music(folder, problems):
    for song_file in sorted(SONGS.glob("*.toml")):
        try:
            song = sequencer.load(song_file)
        except sequencer.SongError as err:
            problems.append(str(err))
            continue
        name = song_file.stem
        path = folder / f"{name}.ogg"
        if not path.exists():
            problems.append(f"{path}: missing")
            continue
        with tempfile.TemporaryDirectory() as tmp:
            wav = Path(tmp) / "decoded.wav"
            done = subprocess.run(["oggdec", "-Q", "-o", str(wav), str(path)],
                                  capture_output=True, text=True)
            if done.returncode != 0:
                problems.append(f"{path}: does not decode ({done.stderr.strip()})")
                continue
            rate, channels, bits, x = dsp.read_wav(wav)
        if channels == 2:
            decoded_loops[name] = x
        length = len(x) / rate
        tag = loop_length_tag(path)
        jump, typical, seam_hf, other_hf = seam_report(x)
        loud = dsp.loudness_integrated(x)
        peak = dsp.to_db(float(np.max(np.abs(x))))
        size = path.stat().st_size
        print(f"{name}: {length:.3f} s, {len(x)} samples (LOOPLENGTH {tag}), {rate} Hz, "
              f"{channels} ch, {size / 1024:.0f} KiB, loudness {loud:.1f} dB, peak {peak:.2f} dBFS")
        print(f"  loop point: jump and bend {jump:.2f} of the 99.9th percentile elsewhere; "
              f"treble energy across it {seam_hf:.3g} (99% of other windows below {other_hf:.3g})")
        if rate != SR or channels != 2:
            problems.append(f"{name}: {rate} Hz {channels} ch, expected {SR} Hz stereo")
        if not SHORTEST_LOOP <= length <= LONGEST_LOOP:
            problems.append(f"{name}: {length:.1f} s, expected {SHORTEST_LOOP:.0f} to "
                            f"{LONGEST_LOOP:.0f} s")
        if len(x) != song.loop_samples:
            problems.append(f"{name}: {len(x)} samples, but its bars at its tempo make "
                            f"{song.loop_samples}")
        if tag != len(x):
            problems.append(f"{name}: decodes to {len(x)} samples, LOOPLENGTH says {tag}")
        bar = int(round(rate * song.data["beats_per_bar"] * 60.0 / song.data["tempo"]))
        bars = [dsp.loudness_integrated(x[i * bar : (i + 1) * bar]) for i in range(len(x) // bar)]
        if bars:
            typical_bar = float(np.median(bars))
            quietest = int(np.argmin(bars))
            print(f"  quietest bar {quietest + 1}: {bars[quietest] - typical_bar:.1f} dB under "
                  f"the typical bar")
            if bars[quietest] < typical_bar - BAR_DIP_LIMIT:
                problems.append(f"{name}: bar {quietest + 1} sags "
                                f"{typical_bar - bars[quietest]:.1f} dB under the typical bar")
        if jump > typical:
            problems.append(f"{name}: the signal jumps at the loop point ({jump:.2f})")
        if seam_hf > other_hf:
            problems.append(f"{name}: click-like treble at the loop point")


def main(argv):
    if len(argv) != 3:
        print("usage: measure.py SFX_DIR MUSIC_DIR", file=sys.stderr)
        return 2
    problems = []
    sfx_dir, music_dir = Path(argv[1]), Path(argv[2])
    check_effects(sfx_dir, problems)
    check_music(music_dir, problems)
    check_character(decoded_effects, problems)
    check_mix(decoded_effects, decoded_loops, problems)
    total = sum(p.stat().st_size for d in (sfx_dir, music_dir) if d.exists()
                for p in d.iterdir() if p.is_file())
    print(f"total audio: {total / 1024 / 1024:.2f} MiB")
    if total > SIZE_BUDGET:
        problems.append(f"audio takes {total / 1024 / 1024:.2f} MiB, budget 6 MiB")
    for p in problems:
        print(f"measure: {p}", file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
