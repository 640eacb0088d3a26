#!/usr/bin/env python3
"""Writes the placeholder sounds of the style library: short 8-bit mono WAVE files of plain
tones. Run once by hand; the .wav files are kept beside it."""
import math
import os
import struct

RATE = 11025

# name: list of (frequency in Hz, milliseconds); frequency 0 is a pause.
SOUNDS = {
    "adv": [(660, 80), (0, 40), (880, 120)],
    "findmessage": [(988, 60), (0, 30), (988, 60)],
    "fail": [(330, 120), (0, 30), (220, 200)],
    "online": [(523, 70), (784, 110)],
    "offline": [(784, 70), (523, 110)],
    "isyou": [(1047, 90), (0, 40), (1047, 90)],
    "send": [(1400, 40)],
    "bomb": [(110, 260)],
}


def samples(parts):
    out = bytearray()
    for freq, ms in parts:
        count = RATE * ms // 1000
        for i in range(count):
            fade = min(1.0, i / 80, (count - i) / 80)
            value = math.sin(2 * math.pi * freq * i / RATE) * fade * 0.6 if freq else 0.0
            out.append(int(128 + 127 * value))
    return bytes(out)


def wave(data):
    fmt = struct.pack("<HHIIHH", 1, 1, RATE, RATE, 1, 8)
    body = b"WAVE" + b"fmt " + struct.pack("<I", len(fmt)) + fmt + b"data" + struct.pack("<I", len(data)) + data
    if len(data) % 2:
        body += b"\0"
    return b"RIFF" + struct.pack("<I", len(body)) + body


here = os.path.dirname(os.path.abspath(__file__))
for name, parts in SOUNDS.items():
    with open(os.path.join(here, name + ".wav"), "wb") as f:
        f.write(wave(samples(parts)))
