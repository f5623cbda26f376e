"""The front end's own sounds, synthesised: the menu music, a loop of four bars that joins
itself seamlessly (every note ends inside the loop)."""

import math
import random

from .synth import RATE, at_most, mix, silence


def _note(midi):
    return 440.0 * 2 ** ((midi - 69) / 12.0)


def _pluck(freq, seconds, volume, bright=0.35):
    """A plucked note: a few harmonics under a fast attack and an exponential fade to nothing."""
    n = int(seconds * RATE)
    w = 2 * math.pi * freq / RATE
    out = []
    for i in range(n):
        env = math.exp(-4.0 * i / n) * min(1.0, i / 60.0) * (1 - i / n)
        out.append(volume * env * (math.sin(w * i) + bright * math.sin(2 * w * i) + bright * 0.4 * math.sin(3 * w * i)))
    return out


def menu_music():
    """Four bars at 112 beats a minute: bass on the beats, an arpeggio in eighths, a lead
    phrase, and a soft hi-hat."""
    beat = 60.0 / 112
    bars = 4
    total = int(bars * 4 * beat * RATE)
    buf = silence(total / RATE)
    chords = [(48, [60, 64, 67, 72]), (45, [57, 60, 64, 69]), (41, [53, 57, 60, 65]), (43, [55, 59, 62, 67])]
    lead = [72, None, 74, 76, None, 79, 76, None, 72, None, 69, 72, None, 74, 72, None,
            69, None, 72, 74, None, 77, 74, None, 71, None, 74, 76, None, 79, 74, None]
    for bar, (bass, arp) in enumerate(chords):
        for b in range(4):
            mix(buf, _pluck(_note(bass if b % 2 == 0 else bass + 7), beat * 0.95, 0.28, bright=0.2), (bar * 4 + b) * beat)
        for e in range(8):
            mix(buf, _pluck(_note(arp[e % 4]), beat * 0.48, 0.11), (bar * 4 + e * 0.5) * beat)
    for k, m in enumerate(lead):
        if m is not None:
            mix(buf, _pluck(_note(m), beat * 0.9, 0.14, bright=0.6), k * 0.5 * beat)
    hiss = random.Random(12345)
    n = int(0.04 * RATE)
    for e in range(bars * 8):
        level = 0.05 if e % 2 else 0.03
        mix(buf, [level * hiss.uniform(-1, 1) * math.exp(-8.0 * i / n) for i in range(n)], e * 0.5 * beat)
    return at_most(buf[:total], 0.85)


SOUNDS = {
    "music/menu": menu_music,
}
