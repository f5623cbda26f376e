"""The front end's own sounds, synthesised: the menu music, a loop of four bars that joins
itself seamlessly (every note ends inside the loop)."""

import io
import math
import struct
import wave

RATE = 22050


def _noise(seed):
    """A small linear congruential generator: the same hiss every run."""
    state = seed & 0xFFFFFFFF
    while True:
        state = (1664525 * state + 1013904223) & 0xFFFFFFFF
        yield (state >> 8) / float(1 << 24) * 2 - 1


def _note(midi):
    return 440.0 * 2 ** ((midi - 69) / 12.0)


def _add(buf, start, length, gen):
    for i in range(length):
        j = start + i
        if j >= len(buf):
            break
        buf[j] += gen(i)


def _pluck(freq, seconds, volume, bright=0.35):
    n = int(seconds * RATE)
    w = 2 * math.pi * freq / RATE

    def gen(i):
        env = math.exp(-4.0 * i / n) * min(1.0, i / 60.0) * (1 - i / n)
        x = math.sin(w * i) + bright * math.sin(2 * w * i) + bright * 0.4 * math.sin(3 * w * i)
        return volume * env * x
    return n, gen


def menu_music():
    """Four bars at 112 beats a minute: bass on the beats, an arpeggio in eighths, a lead
    phrase, and a soft hi-hat."""
    beat = 60.0 / 112
    bars = 4
    total = int(bars * 4 * beat * RATE)
    buf = [0.0] * total
    chords = [(48, [60, 64, 67, 72]), (45, [57, 60, 64, 69]), (41, [53, 57, 60, 65]), (43, [55, 59, 62, 67])]
    lead = [72, None, 74, 76, None, 79, 76, None, 72, None, 69, 72, None, 74, 72, None,
            69, None, 72, 74, None, 77, 74, None, 71, None, 74, 76, None, 79, 74, None]
    for bar, (bass, arp) in enumerate(chords):
        for b in range(4):
            t = (bar * 4 + b) * beat
            n, gen = _pluck(_note(bass if b % 2 == 0 else bass + 7), beat * 0.95, 0.28, bright=0.2)
            _add(buf, int(t * RATE), n, gen)
        for e in range(8):
            t = (bar * 4 + e * 0.5) * beat
            n, gen = _pluck(_note(arp[e % 4]), beat * 0.48, 0.11)
            _add(buf, int(t * RATE), n, gen)
    for k, m in enumerate(lead):
        if m is None:
            continue
        t = k * 0.5 * beat
        n, gen = _pluck(_note(m), beat * 0.9, 0.14, bright=0.6)
        _add(buf, int(t * RATE), n, gen)
    hiss = _noise(12345)
    for e in range(bars * 8):
        t = int(e * 0.5 * beat * RATE)
        n = int(0.04 * RATE)
        level = 0.05 if e % 2 else 0.03
        samples = [next(hiss) for _ in range(n)]
        _add(buf, t, n, lambda i, s=samples, level=level: level * s[i] * math.exp(-8.0 * i / n))
    return buf


def wav(samples):
    """16-bit mono WAV bytes, normalised to a little under full scale."""
    peak = max(1e-9, max(abs(s) for s in samples))
    gain = min(1.0, 0.85 / peak)
    frames = b"".join(struct.pack("<h", int(round(max(-1.0, min(1.0, s * gain)) * 32767))) for s in samples)
    out = io.BytesIO()
    with wave.open(out, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(frames)
    return out.getvalue()


SOUNDS = {
    "music/menu": menu_music,
}
