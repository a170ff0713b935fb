#!/usr/bin/python3
"""Renders a song file (TOML: tempo, instruments, patterns, sections) into one
seamless music loop and encodes it as OGG Vorbis.

The whole render is circular: a note that rings past the end of the loop
carries on at its start, and the reverb and echo are circular convolutions, so
the last sample flows into the first exactly as the middle of the song flows
from one bar to the next. The OGG also carries LOOPSTART/LOOPLENGTH comments
(in samples) for players that honour them.

Usage: sequencer.py SONG.toml OUT.ogg [--wav OUT.wav]

Song file reference (see songs/*.toml for full examples):

  name, track, tempo, beats_per_bar, steps_per_beat, swing (0..0.5),
  key ("C", "F#"...), scale ("major", "minor", "dorian", "mixolydian",
  "phrygian", "harmonic_minor", "lydian"), groove (a velocity factor for each
  step of a beat, e.g. [1.0, 0.8, 0.9, 0.8]), loudness (dB target), treble (dB
  of shelf above 3 kHz on the whole mix), seed

  [reverb]  time (s to -60 dB), predelay (s), tone (0..1 brightness of the tail),
            level (dB of the return)
  [echo]    beats (delay time), feedback, tone (Hz), pingpong, level (dB)

  [instruments.NAME]   voice = one of voices.TONAL or voices.DRUMS; gain (dB),
            pan (-1..1), width (ms of left/right offset), reverb, echo (sends),
            duck (0..1, dips under the kick), highpass / lowpass (Hz),
            humanize (s), velocity_jitter, variations (renders kept per note),
            gate (share of the written length held),
            velocity; every other key goes to the voice itself.

  [patterns.NAME]   instrument, notes (tokens, one per step, bars on lines),
            octave (for chord tones), center (for "c" chords), velocity.
      Note tokens: "C5", "F#4", "Bb3"; "." rest; "-" holds the previous note;
      chord tones "1" "3" "5" "7" (and 8 10 12 14 an octave up; 2 4 6 are the
      key's steps above the root), with "," for an octave down or "'" for up;
      "c" the whole chord near `center`; "b" the chord's bass. A trailing "!"
      accents, "?" softens.
  [patterns.NAME.lanes]   drum patterns: one line per drum instrument, tokens
      "x" hit, "X" accent, "o" ghost, "." rest.

  [[sections]]  name, bars, chords ("C G/B Am F", each lasting chord_beats,
            default a bar; "-" holds the previous chord), play = list of parts;
            a part is a pattern name, a list of names played in turn, or a
            table {pattern = name or list, instrument, transpose (semitones),
            shift (steps of the key's scale), octave, velocity, at (first bar,
            from 1), bars (how many)}. Parts loop to fill the section (or
            their bars).
"""

import hashlib
import math
import re
import shutil
import subprocess
import sys
import tempfile
import tomllib
from pathlib import Path

import numpy as np

import dsp
import voices
from dsp import SR


class SongError(Exception):
    pass


SCALES = {
    "major": [0, 2, 4, 5, 7, 9, 11],
    "minor": [0, 2, 3, 5, 7, 8, 10],
    "dorian": [0, 2, 3, 5, 7, 9, 10],
    "mixolydian": [0, 2, 4, 5, 7, 9, 10],
    "lydian": [0, 2, 4, 6, 7, 9, 11],
    "phrygian": [0, 1, 3, 5, 7, 8, 10],
    "harmonic_minor": [0, 2, 3, 5, 7, 8, 11],
}

CHORDS = {
    "": [0, 4, 7],
    "m": [0, 3, 7],
    "7": [0, 4, 7, 10],
    "maj7": [0, 4, 7, 11],
    "m7": [0, 3, 7, 10],
    "6": [0, 4, 7, 9],
    "m6": [0, 3, 7, 9],
    "sus2": [0, 2, 7],
    "sus4": [0, 5, 7],
    "add9": [0, 4, 7, 14],
    "madd9": [0, 3, 7, 14],
    "dim": [0, 3, 6],
    "aug": [0, 4, 8],
}

VELOCITY_MARKS = {"!": 1.25, "?": 0.6, "": 1.0}
DRUM_MARKS = {"x": 0.8, "X": 1.0, "o": 0.42}
NOTE_TOKEN = re.compile(r"^([A-Ga-g][#b]?-?\d)([!?]?)$")
TONE_TOKEN = re.compile(r"^(\d{1,2})([,']*)([!?]?)$")
CHORD_TOKEN = re.compile(r"^([cb])([,']*)([!?]?)$")
CHORD_NAME = re.compile(r"^([A-G][#b]?)([a-z0-9]*)(?:/([A-G][#b]?))?$")


def pitch_class(name):
    return dsp.note_number(name + "4") % 12


def parse_chord(name):
    m = CHORD_NAME.match(name)
    if not m or m.group(2) not in CHORDS:
        raise SongError(f"unknown chord {name!r} (qualities: {', '.join(repr(q) for q in CHORDS)})")
    root = pitch_class(m.group(1))
    bass = pitch_class(m.group(3)) if m.group(3) else root
    return root, CHORDS[m.group(2)], bass


# ------------------------------------------------------------------ loading


class Event:
    __slots__ = ("instrument", "step", "length", "pitch", "velocity")

    def __init__(self, instrument, step, length, pitch, velocity):
        self.instrument = instrument
        self.step = step
        self.length = length
        self.pitch = pitch  # MIDI number, None for drums
        self.velocity = velocity


class Song:
    def __init__(self, data, where):
        self.where = where
        self.data = data
        try:
            self.tempo = float(data["tempo"])
            self.beats_per_bar = int(data.get("beats_per_bar", 4))
            self.steps_per_beat = int(data.get("steps_per_beat", 4))
        except (KeyError, TypeError, ValueError) as err:
            raise SongError(f"{where}: tempo, beats_per_bar and steps_per_beat must be numbers "
                            f"({err})") from None
        if not 40 <= self.tempo <= 240:
            raise SongError(f"{where}: tempo {self.tempo} is outside 40..240")
        self.steps_per_bar = self.beats_per_bar * self.steps_per_beat
        self.step_seconds = 60.0 / self.tempo / self.steps_per_beat
        self.swing = float(data.get("swing", 0.0))
        groove = data.get("groove", [1.0] * self.steps_per_beat)
        if len(groove) != self.steps_per_beat:
            raise SongError(f"{where}: groove needs one number per step of a beat "
                            f"({self.steps_per_beat})")
        self.groove = [float(g) for g in groove]
        self.key = pitch_class(data.get("key", "C"))
        scale = data.get("scale", "major")
        if scale not in SCALES:
            raise SongError(f"{where}: unknown scale {scale!r}; known: {', '.join(SCALES)}")
        self.scale = SCALES[scale]
        self.instruments = data.get("instruments", {})
        self.patterns = data.get("patterns", {})
        self.sections = data.get("sections", [])
        if not isinstance(self.sections, list) or not self.sections:
            raise SongError(f"{where}: no [[sections]]")
        if not isinstance(self.instruments, dict) or not isinstance(self.patterns, dict):
            raise SongError(f"{where}: instruments and patterns must be tables")
        for name, inst in self.instruments.items():
            self._check_settings(f"instrument {name!r}", inst)
        for table in ("reverb", "echo"):
            if table in data:
                self._check_settings(f"[{table}]", data[table])
        for name, pattern in self.patterns.items():
            if not isinstance(pattern, dict):
                raise SongError(f"{where}: pattern {name!r} must be a table")
            lanes = pattern.get("lanes", {})
            texts = list(lanes.values()) if isinstance(lanes, dict) else [lanes]
            if "notes" in pattern:
                texts.append(pattern["notes"])
            if not texts or not all(isinstance(t, str) for t in texts):
                raise SongError(f"{where}: pattern {name!r} needs notes or lanes written as text")
        self.total_steps = 0
        self.chords = []  # (start step, end step, chord)
        self.events = []
        for number, section in enumerate(self.sections, 1):
            if not isinstance(section, dict):
                raise SongError(f"{where}: section {number} must be a table")
            self._add_section(section, number)
        self.loop_samples = int(round(self.total_steps * self.step_seconds * SR))

    def _check_settings(self, what, table):
        if not isinstance(table, dict):
            raise SongError(f"{self.where}: {what} must be a table")
        for key, value in table.items():
            if key == "voice":
                if value not in voices.TONAL and value not in voices.DRUMS:
                    known = ", ".join(list(voices.TONAL) + list(voices.DRUMS))
                    raise SongError(f"{self.where}: {what} has unknown voice {value!r}; "
                                    f"known: {known}")
            elif key == "wave":
                if value not in voices.WAVES:
                    raise SongError(f"{self.where}: {what} has unknown wave {value!r}; "
                                    f"known: {', '.join(voices.WAVES)}")
            elif key == "pingpong":
                if not isinstance(value, bool):
                    raise SongError(f"{self.where}: {what}: pingpong must be true or false")
            elif isinstance(value, bool) or not isinstance(value, (int, float)):
                raise SongError(f"{self.where}: {what}: {key} must be a number, not {value!r}")
        if "voice" not in table and what.startswith("instrument"):
            raise SongError(f"{self.where}: {what} has no voice")

    # -- pitches

    def shift_in_scale(self, midi, steps):
        """Moves a note by `steps` degrees of the key's scale (off-scale notes
        keep their distance to the scale note below them)."""
        if steps == 0:
            return midi
        rel = (midi - self.key) % 12
        below = max(d for d in self.scale if d <= rel)
        chroma = rel - below
        degree = self.scale.index(below)
        octave, idx = divmod(degree + steps, len(self.scale))
        base = midi - rel
        return base + 12 * octave + self.scale[idx] + chroma

    def chord_at(self, step):
        for start, end, chord in self.chords:
            if start <= step < end:
                return chord
        return None

    def chord_tone(self, chord, degree, octave):
        root, intervals, _ = chord
        low = 12 * (octave + 1)
        root_midi = low + (root - low) % 12
        up, base = divmod(degree - 1, 7)
        base += 1
        if base == 1:
            semis = 0
        elif base in (3, 5):
            semis = intervals[1 if base == 3 else 2]
        elif base == 7:
            semis = intervals[3] if len(intervals) > 3 else 12
        else:
            # 2, 4, 6: the key's scale step that far above the root
            semis = self.shift_in_scale(root_midi, base - 1) - root_midi
        return root_midi + semis + 12 * up

    def chord_notes(self, chord, center):
        root, intervals, _ = chord
        out = []
        for iv in intervals:
            pc = (root + iv) % 12
            candidate = center - ((center - pc) % 12)
            if center - candidate > 6:
                candidate += 12
            out.append(candidate)
        return sorted(out)

    # -- sections

    def _add_section(self, section, number):
        name = section.get("name", f"#{number}")
        where = f"{self.where}: section {name!r}"
        try:
            bars = int(section["bars"])
            beats = float(section.get("chord_beats", self.beats_per_bar))
        except (KeyError, TypeError, ValueError):
            raise SongError(f"{where}: needs a whole number of bars (and chord_beats, if "
                            f"given, a number)") from None
        if bars <= 0 or beats <= 0:
            raise SongError(f"{where}: bars and chord_beats must be above 0")
        start = self.total_steps
        length = bars * self.steps_per_bar
        chords = section.get("chords", "")
        if not isinstance(chords, str):
            raise SongError(f"{where}: chords must be text such as \"C G Am F\"")
        if chords:
            span = int(round(beats * self.steps_per_beat))
            tokens = chords.split()
            if len(tokens) * span != length:
                raise SongError(f"{where}: {len(tokens)} chord slots of {beats} beats do not "
                                f"fill {bars} bars")
            at = start
            for tok in tokens:
                if tok == "-":
                    if not self.chords or self.chords[-1][1] != at:
                        raise SongError(f"{where}: '-' with no chord before it")
                    s, _, c = self.chords[-1]
                    self.chords[-1] = (s, at + span, c)
                else:
                    try:
                        chord = parse_chord(tok)
                    except SongError as err:
                        raise SongError(f"{where}: {err}") from None
                    self.chords.append((at, at + span, chord))
                at += span
        play = section.get("play", [])
        if not isinstance(play, list):
            raise SongError(f"{where}: play must be a list of parts")
        for part in play:
            self._add_part(part, start, length, where)
        self.total_steps += length

    def _add_part(self, part, start, length, where):
        options = {}
        if isinstance(part, dict):
            options = part
            names = part.get("pattern")
        else:
            names = part
        if isinstance(names, str):
            names = [names]
        if not isinstance(names, list) or not names or not all(isinstance(n, str) for n in names):
            raise SongError(f"{where}: a part needs a pattern name (got {part!r})")
        for n in names:
            if n not in self.patterns:
                raise SongError(f"{where}: unknown pattern {n!r}")
        try:
            first = (int(options.get("at", 1)) - 1) * self.steps_per_bar
            span = int(options.get("bars", length // self.steps_per_bar)) * self.steps_per_bar
        except (TypeError, ValueError):
            raise SongError(f"{where}: a part's at and bars must be whole numbers") from None
        if first < 0 or first >= length or span <= 0:
            raise SongError(f"{where}: part {names} starts outside the section")
        end = min(length, first + span)
        at = first
        turn = 0
        while at < end:
            pattern_name = names[turn % len(names)]
            used = self._add_pattern(pattern_name, self.patterns[pattern_name], start + at,
                                     end - at, options)
            at += used
            turn += 1

    def _pattern_tokens(self, name, text):
        tokens = [t for t in text.split() if t != "|"]
        if not tokens or len(tokens) % self.steps_per_bar:
            raise SongError(f"{self.where}: pattern {name!r} has {len(tokens)} steps, not a "
                            f"whole number of {self.steps_per_bar}-step bars")
        return tokens

    def _add_pattern(self, name, pattern, start, room, options):
        velocity = float(pattern.get("velocity", 0.8)) * float(options.get("velocity", 1.0))
        if "lanes" in pattern:
            used = 0
            for inst, text in pattern["lanes"].items():
                self._check_instrument(inst, name, drum=True)
                tokens = self._pattern_tokens(f"{name}.{inst}", text)
                used = max(used, len(tokens))
                for i, tok in enumerate(tokens[:room]):
                    if tok == ".":
                        continue
                    if tok not in DRUM_MARKS:
                        raise SongError(f"{self.where}: pattern {name!r} lane {inst!r} step "
                                        f"{i + 1}: {tok!r} is not one of x X o .")
                    lilt = self.groove[(start + i) % self.steps_per_beat]
                    vel = velocity * DRUM_MARKS[tok] * lilt
                    self.events.append(Event(inst, start + i, 1, None, vel))
            return min(used, room)
        inst = options.get("instrument", pattern.get("instrument"))
        self._check_instrument(inst, name, drum=False)
        tokens = self._pattern_tokens(name, pattern.get("notes", ""))
        octave = int(pattern.get("octave", 4)) + int(options.get("octave", 0))
        center = dsp.note_number(pattern.get("center", "E4")) + 12 * int(options.get("octave", 0))
        transpose = int(options.get("transpose", 0))
        shift = int(options.get("shift", 0))
        last = []
        for i, tok in enumerate(tokens[:room]):
            step = start + i
            if tok == ".":
                last = []
                continue
            if tok == "-":
                for ev in last:
                    ev.length += 1
                continue
            pitches, mark = self._token_pitches(name, i, tok, step, octave, center)
            last = []
            for p in pitches:
                p = self.shift_in_scale(p, shift) + transpose
                vel = velocity * VELOCITY_MARKS[mark] * self.groove[step % self.steps_per_beat]
                ev = Event(inst, step, 1, p, vel)
                self.events.append(ev)
                last.append(ev)
        return min(len(tokens), room)

    def _token_pitches(self, name, index, tok, step, octave, center):
        m = NOTE_TOKEN.match(tok)
        if m:
            return [dsp.note_number(m.group(1))], m.group(2)
        m = TONE_TOKEN.match(tok) or CHORD_TOKEN.match(tok)
        if not m:
            raise SongError(f"{self.where}: pattern {name!r} step {index + 1}: cannot read {tok!r}")
        chord = self.chord_at(step)
        if chord is None:
            raise SongError(f"{self.where}: pattern {name!r} uses chord tones where the "
                            f"section has no chords")
        move = 12 * (m.group(2).count("'") - m.group(2).count(","))
        head = m.group(1)
        if head == "c":
            return [p + move for p in self.chord_notes(chord, center)], m.group(3)
        if head == "b":
            low = 12 * (octave + 1)
            return [low + (chord[2] - low) % 12 + move], m.group(3)
        degree = int(head)
        if not 1 <= degree <= 15:
            raise SongError(f"{self.where}: pattern {name!r} step {index + 1}: chord tone "
                            f"{degree} is outside 1..15")
        return [self.chord_tone(chord, degree, octave) + move], m.group(3)

    def _check_instrument(self, inst, pattern, drum):
        if inst not in self.instruments:
            raise SongError(f"{self.where}: pattern {pattern!r} plays unknown instrument {inst!r}")
        is_drum = self.instruments[inst]["voice"] in voices.DRUMS
        if is_drum != drum:
            kind = "drum lanes" if drum else "notes"
            raise SongError(f"{self.where}: pattern {pattern!r} gives {kind} to {inst!r}, "
                            f"a {'drum' if is_drum else 'tonal'} instrument")


def load(path):
    path = Path(path)
    try:
        data = tomllib.loads(path.read_text(encoding="utf-8"))
    except OSError as err:
        raise SongError(f"{path}: cannot read ({err.strerror})") from None
    except tomllib.TOMLDecodeError as err:
        raise SongError(f"{path}: not valid TOML ({err})") from None
    return Song(data, path.name)


# ---------------------------------------------------------------- rendering


def _seed(*parts):
    digest = hashlib.sha256(repr(parts).encode()).digest()
    return int.from_bytes(digest[:8], "little")


def _add_circular(buf, x, at):
    n = len(buf)
    at %= n
    while len(x):
        take = min(len(x), n - at)
        buf[at : at + take] += x[:take]
        x = x[take:]
        at = 0


def _pan_gains(pan):
    angle = (max(-1.0, min(1.0, pan)) + 1.0) * math.pi / 4.0
    return math.cos(angle) * math.sqrt(2), math.sin(angle) * math.sqrt(2)


def _circular_filter(x, response):
    spectrum = np.fft.rfft(x, axis=0)
    f = np.fft.rfftfreq(x.shape[0], 1.0 / SR)
    h = response(f)
    return np.fft.irfft(spectrum * (h if x.ndim == 1 else h[:, None]), x.shape[0], axis=0)


def reverb_ir(settings, rng):
    """Stereo impulse response: early reflections and a tail that dies faster
    in the treble than in the bass (tone sets how much faster)."""
    rt = float(settings.get("time", 1.6))
    tone = float(settings.get("tone", 0.5))
    pre = float(settings.get("predelay", 0.02))
    length = dsp.samples(min(rt * 1.1 + pre, 4.0))
    t = np.arange(length) / SR
    edges = [0, 300, 1200, 3500, 8000, SR / 2]
    rt_scale = [1.25, 1.0, 0.55 + 0.35 * tone, 0.3 + 0.4 * tone, 0.15 + 0.35 * tone]
    channels = []
    for c in range(2):
        spectrum = np.fft.rfft(rng.standard_normal(length))
        f = np.fft.rfftfreq(length, 1.0 / SR)
        tail = np.zeros(length)
        for b in range(len(edges) - 1):
            lo, hi = edges[b], edges[b + 1]
            mask = 1.0 / (1.0 + np.exp(-(f - lo) / (0.15 * lo + 20.0)))
            mask *= 1.0 / (1.0 + np.exp((f - hi) / (0.15 * hi + 20.0)))
            band = np.fft.irfft(spectrum * mask, length)
            band_rt = rt * rt_scale[b]
            tail += band * np.exp(-6.9 * np.maximum(t - pre, 0) / band_rt)
        tail *= np.clip((t - pre) / 0.03, 0.0, 1.0)
        tail[t < pre] = 0.0
        early = np.zeros(length)
        for k in range(7):
            at = pre * 0.3 + rng.uniform(0.004, pre + 0.035)
            early[min(length - 1, dsp.samples(at))] += rng.uniform(0.3, 0.7) * (-1) ** (k + c)
        ir = tail / np.sqrt(np.sum(tail * tail)) + early * 0.35
        channels.append(ir / np.sqrt(np.sum(ir * ir)))
    return np.stack(channels, axis=1)


def _circular_convolve(x, ir, n):
    spectrum = np.fft.rfft(x, n)
    padded = np.zeros(n)
    padded[: min(n, len(ir))] = ir[:n]
    return np.fft.irfft(spectrum * np.fft.rfft(padded), n)


def echo_response(settings, step_seconds, steps_per_beat, n):
    """Frequency responses (left, right) of a tempo-synced feedback echo, as a
    closed-form sum of its repeats so it needs no delay line."""
    delay = float(settings.get("beats", 0.75)) * step_seconds * steps_per_beat
    d = int(round(delay * SR))
    fb = float(settings.get("feedback", 0.35))
    tone = float(settings.get("tone", 3500.0))
    pingpong = bool(settings.get("pingpong", True))
    f = np.fft.rfftfreq(n, 1.0 / SR)
    lp = 1.0 / (1.0 + 1j * f / tone)  # one-pole darkening per repeat
    z = np.exp(-2j * np.pi * f * d / SR)
    r = fb * lp * z
    # Repeats 1, 2, 3 ... = z*lp * r^(k-1); even ones to one side, odd to the other
    first = lp * z
    if pingpong:
        left = first / (1.0 - r * r)
        right = first * r / (1.0 - r * r)
    else:
        left = right = first / (1.0 - r)
    return left, right


def render(song, log=print):
    n = song.loop_samples
    rng = np.random.default_rng(int(song.data.get("seed", 1)))
    dry = np.zeros((n, 2))
    reverb_send = np.zeros(n)
    echo_send = np.zeros(n)
    buses = {}
    cache = {}
    by_instrument = {}
    for ev in song.events:
        by_instrument.setdefault(ev.instrument, []).append(ev)
    kick_hits = np.zeros(n)

    for name, params in song.instruments.items():
        events = by_instrument.get(name, [])
        if not events:
            continue
        voice_name = params["voice"]
        is_drum = voice_name in voices.DRUMS
        voice = voices.DRUMS[voice_name] if is_drum else voices.TONAL[voice_name]
        humanize = float(params.get("humanize", 0.002 if is_drum else 0.004))
        jitter = float(params.get("velocity_jitter", 0.05))
        variations = int(params.get("variations", 4))
        gate = float(params.get("gate", 1.0))
        inst_vel = float(params.get("velocity", 1.0))
        bus = np.zeros(n)
        for k, ev in enumerate(events):
            step = ev.step
            if step % 2 == 1:
                step += song.swing
            at = step * song.step_seconds + rng.normal(0.0, humanize) if humanize else \
                step * song.step_seconds
            vel = ev.velocity * inst_vel * (1.0 + rng.normal(0.0, jitter))
            vel = round(max(0.05, min(1.3, vel)) * 20) / 20.0
            var = k % variations
            if is_drum:
                key = (name, vel, var)
            else:
                hold = ev.length * song.step_seconds * gate
                key = (name, ev.pitch, round(hold, 4), vel, var)
            x = cache.get(key)
            if x is None:
                note_rng = np.random.default_rng(_seed(song.data.get("seed", 1), *key))
                if is_drum:
                    # Hits are levelled by their peak so an instrument's gain
                    # says how loud it is, whatever its noise and filters do.
                    x = voice(params, vel, note_rng)
                    x *= vel / max(1e-9, float(np.max(np.abs(x))))
                else:
                    x = voice(params, dsp.midi_hz(ev.pitch), hold, vel, note_rng)
                cache[key] = x
            start = int(round(at * SR))
            _add_circular(bus, x, start)
            if voice_name == "kick":
                kick_hits[start % n] += vel
        if "highpass" in params:
            bus = _circular_filter(bus, dsp.hp_response(float(params["highpass"]), 2))
        if "lowpass" in params:
            bus = _circular_filter(bus, dsp.lp_response(float(params["lowpass"]), 2))
        buses[name] = bus
        level = dsp.loudness_integrated(bus) + float(params.get("gain", 0.0))
        log(f"  {name:10s} {len(events):4d} notes, loudness {level:6.1f} dB while playing")

    # Side-chain: instruments with duck > 0 dip under every kick and swell back.
    t = np.arange(n) / SR
    kernel = np.exp(-t / 0.12) * np.clip(t / 0.004, 0, 1)
    kernel[t > 0.6] = 0.0
    duck_curve = np.clip(_circular_convolve(kick_hits, kernel, n), 0.0, 1.0)

    for name, bus in buses.items():
        params = song.instruments[name]
        duck = float(params.get("duck", 0.0))
        if duck:
            bus = bus * (1.0 - duck * duck_curve)
        gain = dsp.db(float(params.get("gain", 0.0)))
        gl, gr = _pan_gains(float(params.get("pan", 0.0)))
        left, right = bus * gain * gl, bus * gain * gr
        width = float(params.get("width", 0.0))
        if width:
            right = np.roll(right, dsp.samples(width / 1000.0))
        dry[:, 0] += left
        dry[:, 1] += right
        mono = bus * gain
        reverb_send += mono * float(params.get("reverb", 0.0))
        echo_send += mono * float(params.get("echo", 0.0))

    mix = dry
    if np.any(reverb_send) and "reverb" in song.data:
        settings = song.data["reverb"]
        ir = reverb_ir(settings, np.random.default_rng(_seed("reverb", song.data.get("seed", 1))))
        level = dsp.db(float(settings.get("level", 0.0)))
        for c in range(2):
            mix[:, c] += level * _circular_convolve(reverb_send, ir[:, c], n)
    if np.any(echo_send) and "echo" in song.data:
        settings = song.data["echo"]
        left, right = echo_response(settings, song.step_seconds, song.steps_per_beat, n)
        spectrum = np.fft.rfft(echo_send)
        level = dsp.db(float(settings.get("level", 0.0)))
        mix[:, 0] += level * np.fft.irfft(spectrum * left, n)
        mix[:, 1] += level * np.fft.irfft(spectrum * right, n)

    mix = _circular_filter(mix, dsp.hp_response(28.0, 2))
    treble = float(song.data.get("treble", 0.0))
    if treble:
        shelf = dsp.db(treble)
        mix = _circular_filter(
            mix, lambda f: 1.0 + (shelf - 1.0) / (1.0 + (3000.0 / np.maximum(f, 1.0)) ** 2))
    target = float(song.data.get("loudness", -15.0))
    # Vorbis overshoots sample peaks by a few tenths of a dB.
    ceiling = dsp.db(-2.0)
    unlimited = mix
    for _ in range(3):
        mix = mix * dsp.db(target - _loop_loudness(mix))
        mix = dsp.limit(mix, ceiling, release=0.12, circular=True)
    scale = float(np.sum(np.abs(mix))) / max(1e-9, float(np.sum(np.abs(unlimited))))
    reduction = np.max(np.abs(unlimited * scale), axis=1) / np.maximum(
        np.max(np.abs(mix), axis=1), 1e-9)
    busy = float(np.mean(reduction > dsp.db(1.0))) * 100.0
    log(f"  limiter: at most {dsp.to_db(float(reduction.max())):.1f} dB, "
        f"more than 1 dB for {busy:.1f}% of the loop")
    return mix


def _loop_loudness(mix):
    # Measured around the loop so the end's blocks count like the rest.
    wrapped = np.concatenate((mix, mix[: dsp.samples(0.4)]))
    return dsp.loudness_integrated(wrapped)


# Vorbis quality 1 (about 80 kbit/s) keeps six loops of a minute or more, with the
# effects, inside the game's audio budget (measure.py); on phone speakers and
# earbuds it sounds the same as higher settings for this kind of material.
MUSIC_QUALITY = 1


def encode(mix, song, out_path, wav_path=None, quality=MUSIC_QUALITY):
    if shutil.which("oggenc") is None:
        raise SongError("oggenc not found (Debian package vorbis-tools)")
    out_path = Path(out_path)
    out_path.parent.mkdir(parents=True, exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        wav = Path(wav_path) if wav_path else Path(tmp) / "loop.wav"
        dither = np.random.default_rng(_seed("dither", song.data.get("seed", 1)))
        tpdf = (dither.uniform(-0.5, 0.5, mix.shape) + dither.uniform(-0.5, 0.5, mix.shape))
        dsp.write_wav(wav, mix + tpdf / 32768.0, channels=2)
        name = song.data.get("name", out_path.stem)
        cmd = [
            "oggenc", "-Q", "-q", str(quality), "--serial", str(_seed("serial", name) % 2**31),
            "-t", f"Hopstone - {name}", "-c", "LOOPSTART=0",
            "-c", f"LOOPLENGTH={len(mix)}", "-o", str(out_path), str(wav),
        ]
        done = subprocess.run(cmd, capture_output=True, text=True)
        if done.returncode != 0:
            raise SongError(f"oggenc failed: {done.stderr.strip()}")
        return _check_codec_edges(mix, out_path, Path(tmp))


def _check_codec_edges(mix, ogg, tmp):
    """Decodes the file again and compares it with what went in. The loop is
    only as seamless as the encoder is faithful at the very start and end of
    the stream, so those must be coded as well as the rest."""
    decoded_path = tmp / "decoded.wav"
    done = subprocess.run(["oggdec", "-Q", "-o", str(decoded_path), str(ogg)],
                          capture_output=True, text=True)
    if done.returncode != 0:
        raise SongError(f"oggdec cannot read {ogg}: {done.stderr.strip()}")
    _, _, _, decoded = dsp.read_wav(decoded_path)
    if decoded.shape != mix.shape:
        raise SongError(f"{ogg}: decodes to {decoded.shape[0]} samples, wrote {mix.shape[0]}")
    error = decoded - mix
    size = 4096
    blocks = len(error) // size
    rms = np.sqrt((error[: blocks * size].reshape(blocks, size, 2) ** 2).mean(axis=(1, 2)))
    typical = float(np.median(rms))
    edge = max(float(rms[0]), float(np.sqrt(np.mean(error[-size:] ** 2))))
    ratio = edge / max(typical, 1e-12)
    if ratio > 3.0:
        raise SongError(f"{ogg}: the encoder is {ratio:.1f}x less faithful at the loop point "
                        f"than elsewhere")
    return ratio


def main(argv):
    args = argv[1:]
    wav = None
    if "--wav" in args:
        i = args.index("--wav")
        if i + 1 >= len(args):
            print("sequencer: --wav needs a file name", file=sys.stderr)
            return 2
        wav = args[i + 1]
        del args[i : i + 2]
    if len(args) != 2:
        print("usage: sequencer.py SONG.toml OUT.ogg [--wav OUT.wav]", file=sys.stderr)
        return 2
    try:
        song = load(args[0])
        seconds = song.loop_samples / SR
        print(f"sequencer: {args[0]}: {song.total_steps // song.steps_per_bar} bars, "
              f"{seconds:.2f} s, {song.loop_samples} samples, {len(song.events)} notes")
        mix = render(song)
        ratio = encode(mix, song, args[1], wav)
        print(f"sequencer: coding error at the loop point {ratio:.2f}x the typical error")
    except SongError as err:
        print(f"sequencer: {err}", file=sys.stderr)
        return 1
    print(f"sequencer: wrote {args[1]}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
