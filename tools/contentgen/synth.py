"""The one sound toolkit of every generated sound: notes from sine, square, saw and triangle
partials with envelopes, filtered noise, mixing, and the WAV writer (22050 Hz, 16-bit mono).
Standard library only, deterministic to the byte."""

import math
import struct

RATE = 22050


def wav(samples):
    data = struct.pack("<%dh" % len(samples), *[max(-32767, min(32767, int(round(s * 32767)))) for s in samples])
    head = b"RIFF" + struct.pack("<I", 36 + len(data)) + b"WAVE"
    fmt = b"fmt " + struct.pack("<IHHIIHH", 16, 1, 1, RATE, RATE * 2, 2, 16)
    return head + fmt + b"data" + struct.pack("<I", len(data)) + data


def silence(seconds):
    return [0.0] * int(seconds * RATE)


def mix(into, samples, at=0.0, gain=1.0):
    start = int(at * RATE)
    if len(into) < start + len(samples):
        into.extend([0.0] * (start + len(samples) - len(into)))
    for i, s in enumerate(samples):
        into[start + i] += s * gain
    return into


def tone(freq, seconds, attack=0.005, decay=None, shape="sine", partials=((1, 1.0),), vibrato=0.0, slide=0.0):
    """One note: partials of `freq` (multiple, gain), an attack, and either an exponential
    decay with that time constant or a hold with a short release."""
    n = int(seconds * RATE)
    out = []
    phase = [0.0] * len(partials)
    for i in range(n):
        t = i / RATE
        f = freq * (1 + slide * t / seconds) * (1 + vibrato * math.sin(2 * math.pi * 5.5 * t))
        env = min(1.0, t / attack) if attack > 0 else 1.0
        env *= math.exp(-t / decay) if decay else min(1.0, (seconds - t) / 0.02)
        v = 0.0
        for k, (mult, gain) in enumerate(partials):
            phase[k] += 2 * math.pi * f * mult / RATE
            p = phase[k]
            if shape == "sine":
                v += gain * math.sin(p)
            elif shape == "square":
                v += gain * (0.6 if math.sin(p) >= 0 else -0.6)
            elif shape == "saw":
                v += gain * (((p / (2 * math.pi)) % 1.0) * 2 - 1) * 0.6
            elif shape == "triangle":
                v += gain * (2 * abs(2 * ((p / (2 * math.pi)) % 1.0) - 1) - 1)
        out.append(v * env)
    return out


def noise(seconds, rng, decay=None, lowpass=0.3):
    out, last = [], 0.0
    for i in range(int(seconds * RATE)):
        last += lowpass * (rng.uniform(-1, 1) - last)
        env = math.exp(-i / RATE / decay) if decay else 1.0
        out.append(last * env)
    return out


def normalise(samples, peak=0.8):
    m = max(1e-9, max(abs(s) for s in samples))
    return [s * peak / m for s in samples]


def at_most(samples, peak):
    """The samples turned down to `peak` where they are louder; quieter ones stay as they are."""
    m = max(1e-9, max(abs(s) for s in samples))
    return [s * min(1.0, peak / m) for s in samples]


NOTE = {n: 440 * 2 ** ((i - 9) / 12) for i, n in enumerate(["C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"])}


def note(name, octave=4):
    return NOTE[name] * 2 ** (octave - 4)


