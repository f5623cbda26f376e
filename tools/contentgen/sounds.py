"""The gameplay scenes' sounds, synthesised: clicks, beeps and chimes from a few sine and
square partials with envelopes, the engine and the alarm as seamless loops, the bottle's
clink from inharmonic partials, two jingles and the ride music."""

import math
import random

from .synth import RATE, mix, noise, normalise, note, silence, tone


def click():
    rng = random.Random(1)
    s = mix(tone(1800, 0.04, attack=0.001, decay=0.008), noise(0.03, rng, decay=0.004, lowpass=0.8), gain=0.4)
    return normalise(s, 0.6)


def whoosh():
    rng = random.Random(2)
    n = noise(0.45, rng, lowpass=0.12)
    return normalise([v * math.sin(math.pi * i / len(n)) ** 2 for i, v in enumerate(n)], 0.6)


def unlock():
    s = []
    for k, (n, o) in enumerate([("C", 5), ("E", 5), ("G", 5), ("C", 6)]):
        mix(s, tone(note(n, o), 0.35, decay=0.12, partials=((1, 1), (2, 0.3))), at=0.07 * k)
    return normalise(s, 0.7)


def count(high):
    f = 1320 if high else 880
    return normalise(tone(f, 0.55 if high else 0.28, decay=0.18 if high else 0.09, partials=((1, 1), (2, 0.25), (3, 0.1))), 0.75)


def checkpoint():
    s = mix(tone(note("E", 5), 0.5, decay=0.15, partials=((1, 1), (2, 0.35))),
            tone(note("B", 5), 0.6, decay=0.2, partials=((1, 1), (2, 0.35))), at=0.09)
    return normalise(s, 0.7)


def alarm():
    # Two tones, a quarter second each, twice: a whole number of cycles, so the loop is seamless.
    s = []
    for k in range(4):
        f = 700 if k % 2 == 0 else 940
        s.extend(tone(f, 0.25, attack=0.004, shape="square", partials=((1, 1),)))
    return normalise(s, 0.55)


def bottle_hit():
    s = []
    for mult, gain, decay in [(1, 1.0, 0.12), (2.76, 0.6, 0.08), (5.4, 0.35, 0.05), (8.9, 0.2, 0.03)]:
        mix(s, tone(1400 * mult, 0.4, attack=0.001, decay=decay), gain=gain)
    mix(s, noise(0.05, random.Random(3), decay=0.01, lowpass=0.9), gain=0.3)
    return normalise(s, 0.7)


def engine():
    # A second of idle-to-mid revs: every partial an exact multiple of 1 Hz, so it loops.
    out = []
    for i in range(RATE):
        t = i / RATE
        pulse = 0.5 + 0.5 * math.sin(2 * math.pi * 30 * t)
        v = (0.6 * math.sin(2 * math.pi * 90 * t) + 0.35 * math.sin(2 * math.pi * 180 * t + 0.3)
             + 0.2 * math.sin(2 * math.pi * 270 * t + 1.1) + 0.12 * math.sin(2 * math.pi * 450 * t))
        out.append(v * (0.55 + 0.45 * pulse))
    return normalise(out, 0.6)


def crowd():
    """Four seconds of a crowd's murmur and a breeze, faded into itself so it loops."""
    rng = random.Random(6)
    n = int(4 * RATE)
    base = noise(4.0, rng, lowpass=0.05)
    voices = noise(4.0, rng, lowpass=0.25)
    out = []
    for i in range(n):
        t = i / RATE
        swell = 0.6 + 0.4 * math.sin(2 * math.pi * 0.5 * t) * math.sin(2 * math.pi * 0.25 * t + 1)
        out.append(base[i] * 0.7 + voices[i] * 0.3 * swell)
    fade = int(0.5 * RATE)
    for i in range(fade):
        w = i / fade
        out[i] = out[i] * w + out[n - fade + i] * (1 - w)
    return normalise(out[:n - fade], 0.5)


def level_complete():
    s = []
    seq = [("C", 5, 0.0), ("E", 5, 0.15), ("G", 5, 0.3), ("C", 6, 0.45), ("G", 5, 0.75), ("C", 6, 0.9)]
    for n, o, at in seq:
        mix(s, tone(note(n, o), 0.5, decay=0.22, shape="square", partials=((1, 0.6),)), at=at)
        mix(s, tone(note(n, o - 1), 0.5, decay=0.3, partials=((1, 0.5), (2, 0.2))), at=at)
    mix(s, tone(note("C", 6), 1.2, attack=0.01, decay=0.6, partials=((1, 0.7), (1.5, 0.3), (2, 0.3))), at=1.05)
    return normalise(s, 0.75)


def level_fail():
    s = []
    for k, (n, o) in enumerate([("G", 4), ("F#", 4), ("F", 4), ("E", 4)]):
        mix(s, tone(note(n, o), 0.6 if k < 3 else 1.2, decay=0.35 if k < 3 else 0.7, shape="triangle",
                    partials=((1, 1),), vibrato=0.01 if k == 3 else 0), at=0.32 * k)
    return normalise(s, 0.7)


def ride_music():
    """Sixteen seconds at 120 beats a minute, looping: kick, snare and hats, a bass line and a
    lead over four chords."""
    beat = 0.5
    total = 32 * beat
    s = silence(total)
    rng = random.Random(4)
    kick = [math.sin(2 * math.pi * (60 + 80 * math.exp(-i / RATE / 0.03)) * i / RATE) * math.exp(-i / RATE / 0.12)
            for i in range(int(0.25 * RATE))]
    snare = mix(noise(0.2, rng, decay=0.06, lowpass=0.6), tone(190, 0.2, decay=0.05), gain=0.5)
    hat = noise(0.05, random.Random(5), decay=0.012, lowpass=0.95)
    chords = [("A", "C", "E"), ("F", "A", "C"), ("C", "E", "G"), ("G", "B", "D")]
    for b in range(32):
        at = b * beat
        mix(s, kick, at, 0.9 if b % 2 == 0 else 0.6)
        if b % 2 == 1:
            mix(s, snare, at, 0.5)
        mix(s, hat, at + beat / 2, 0.25)
        chord = chords[(b // 8) % 4]
        root = chord[0]
        mix(s, tone(note(root, 2), beat * 0.9, decay=0.25, shape="saw", partials=((1, 0.8), (2, 0.3))), at, 0.45)
        mix(s, tone(note(root, 2) * (1.5 if b % 4 == 3 else 1), beat * 0.45, decay=0.12, shape="saw",
                    partials=((1, 0.5),)), at + beat / 2, 0.3)
    melody = [0, 2, 1, 2, 0, 1, 2, 2]
    for bar in range(8):
        chord = chords[(bar // 2) % 4]
        for k in range(4):
            idx = melody[(bar + k) % 8]
            mix(s, tone(note(chord[idx], 5), beat * 0.8, attack=0.01, decay=0.2, shape="square", partials=((1, 0.5),)),
                bar * 4 * beat + k * beat, 0.22)
    s = s[:int(total * RATE)]
    return normalise(s, 0.7)


def sounds():
    """Every sound by asset name, as a function making its samples."""
    return {
        "sfx/click": click, "sfx/whoosh": whoosh, "sfx/unlock": unlock,
        "sfx/count_3": lambda: count(False), "sfx/count_2": lambda: count(False), "sfx/count_1": lambda: count(True),
        "sfx/checkpoint": checkpoint, "sfx/alarm": alarm, "sfx/bottle_hit": bottle_hit, "sfx/engine": engine, "sfx/crowd": crowd,
        "jingles/level_complete": level_complete, "jingles/level_fail": level_fail, "music/ride": ride_music,
    }
