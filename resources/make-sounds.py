#!/usr/bin/env python3
"""Writes the four short notification sounds as 16-bit mono WAV files.

Run from anywhere: python3 resources/make-sounds.py
Each sound is a few sine notes with a soft attack and an exponential decay.
"""
import math
import os
import struct
import wave

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "sound")
RATE = 22050

# (frequency in Hz, start in s, length in s) per note.
SOUNDS = {
    "1.wav": [(880.0, 0.0, 0.22), (1318.5, 0.11, 0.30)],   # new message: rising two-note chime
    "2.wav": [(659.3, 0.0, 0.28)],                          # chat window: single soft ping
    "3.wav": [(987.8, 0.0, 0.12), (987.8, 0.14, 0.12), (1318.5, 0.28, 0.22)],
    "4.wav": [(523.3, 0.0, 0.25), (392.0, 0.12, 0.35)],     # falling two-note
}


def render(notes):
    length = max(start + dur for _, start, dur in notes)
    samples = [0.0] * int(length * RATE)
    for freq, start, dur in notes:
        first = int(start * RATE)
        for i in range(int(dur * RATE)):
            t = i / RATE
            envelope = min(1.0, t / 0.005) * math.exp(-t * 9.0)
            samples[first + i] += 0.35 * envelope * math.sin(2 * math.pi * freq * t)
    return b"".join(struct.pack("<h", int(max(-1.0, min(1.0, s)) * 32767)) for s in samples)


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, notes in SOUNDS.items():
        with wave.open(os.path.join(OUT, name), "wb") as out:
            out.setnchannels(1)
            out.setsampwidth(2)
            out.setframerate(RATE)
            out.writeframes(render(notes))


if __name__ == "__main__":
    main()
