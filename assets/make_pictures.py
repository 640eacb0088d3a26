#!/usr/bin/env python3
"""Draws the magic-action movies (animated GIF), their previews (PNG) and the avatar
pictures (animated GIF) of our own skin. The outputs are committed; run this again only
to change them: python3 assets/make_pictures.py"""

import math
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))

# Palette index 0 is transparent.
PALETTE = [
    (0, 0, 0), (255, 255, 255), (220, 30, 60), (255, 200, 40), (60, 170, 70),
    (40, 110, 220), (250, 120, 180), (120, 60, 20), (30, 30, 30), (255, 140, 0),
    (180, 180, 180), (140, 80, 200), (0, 200, 200), (100, 0, 0), (250, 240, 200), (90, 90, 90),
]


def lzw(pixels, min_code_size):
    clear, end = 1 << min_code_size, (1 << min_code_size) + 1
    table = {bytes([i]): i for i in range(clear)}
    next_code, size = end + 1, min_code_size + 1
    out, bits, nbits = bytearray(), 0, 0

    def emit(code):
        nonlocal bits, nbits
        bits |= code << nbits
        nbits += size
        while nbits >= 8:
            out.append(bits & 0xFF)
            bits >>= 8
            nbits -= 8

    emit(clear)
    run = b""
    for p in pixels:
        grown = run + bytes([p])
        if grown in table:
            run = grown
            continue
        emit(table[run])
        if next_code < 4096:
            table[grown] = next_code
            next_code += 1
            if next_code > (1 << size) and size < 12:
                size += 1
        else:
            emit(clear)
            table = {bytes([i]): i for i in range(clear)}
            next_code, size = end + 1, min_code_size + 1
        run = bytes([p])
    if run:
        emit(table[run])
    emit(end)
    if nbits:
        out.append(bits & 0xFF)
    return bytes(out)


def write_gif(path, width, height, frames, delay_cs):
    data = bytearray(b"GIF89a")
    data += struct.pack("<HHBBB", width, height, 0xF3, 0, 0)  # global table of 16 colours
    for rgb in PALETTE:
        data += bytes(rgb)
    data += b"\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00"  # loop for ever
    for frame in frames:
        # Disposal 2 (restore to background) so that the transparent parts stay clear.
        data += b"\x21\xF9\x04" + struct.pack("<BHBB", 0x09, delay_cs, 0, 0)
        data += b"\x2C" + struct.pack("<HHHHB", 0, 0, width, height, 0)
        data += b"\x04"
        packed = lzw(frame, 4)
        for i in range(0, len(packed), 255):
            chunk = packed[i:i + 255]
            data += bytes([len(chunk)]) + chunk
        data += b"\x00"
    data += b"\x3B"
    with open(path, "wb") as f:
        f.write(data)


def write_png(path, width, height, pixels):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    rows = bytearray()
    for y in range(height):
        rows.append(0)
        for x in range(width):
            index = pixels[y * width + x]
            rows += bytes(PALETTE[index]) + (b"\x00" if index == 0 else b"\xFF")
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(bytes(rows), 9)))
        f.write(chunk(b"IEND", b""))


def canvas(width, height, shape):
    """shape(x, y) gives a palette index for each pixel."""
    return [shape(x, y) for y in range(height) for x in range(width)]


def flower(t):
    def shape(x, y):
        dx, dy = x - 60, y - 60
        r, a = math.hypot(dx, dy), math.atan2(dy, dx) + t
        if r < 10:
            return 3
        petal = 28 + 14 * math.cos(5 * a)
        if r < petal * (0.6 + 0.4 * t / (2 * math.pi)):
            return 6 if r > 16 else 2
        return 4 if abs(dx) < 3 and dy > 0 else 0
    return shape


def heart(t):
    scale = 1.0 + 0.25 * math.sin(t)

    def shape(x, y):
        u, v = (x - 60) / (36 * scale), -(y - 56) / (36 * scale)
        return 2 if (u * u + v * v - 1) ** 3 - u * u * v ** 3 <= 0 else 0
    return shape


def egg(t):
    def shape(x, y):
        cx, cy = 60, 20 + 70 * t / (2 * math.pi)
        if ((x - cx) / 18) ** 2 + ((y - cy) / 24) ** 2 <= 1:
            return 14 if x < cx + 6 else 10
        return 0
    return shape


def face(hair, shirt, t):
    blink = abs(math.sin(t)) < 0.3

    def shape(x, y):
        if ((x - 40) / 22) ** 2 + ((y - 40) / 26) ** 2 <= 1:
            if y < 24:
                return hair
            if 34 <= y <= 38 and (abs(x - 31) < 3 or abs(x - 49) < 3):
                return 8 if not blink or y == 36 else 14
            if 50 <= y <= 52 and abs(x - 40) < 7:
                return 2
            return 14
        if y > 64 and abs(x - 40) < 30 - (y - 64) // -2:
            return shirt
        return 0
    return shape


def main():
    actions = os.path.join(HERE, "KVMagicAction")
    avatars = os.path.join(HERE, "kvshow")
    os.makedirs(actions, exist_ok=True)
    os.makedirs(avatars, exist_ok=True)
    steps = [2 * math.pi * i / 8 for i in range(8)]
    for name, draw in (("flower", flower), ("heart", heart), ("egg", egg)):
        write_gif(os.path.join(actions, name + ".gif"), 120, 120,
                  [canvas(120, 120, draw(t)) for t in steps], 10)
        write_png(os.path.join(actions, name + ".png"), 120, 120, canvas(120, 120, draw(steps[-1])))
    for name, hair, shirt in (("male", 7, 5), ("female", 8, 6), ("boy", 9, 4)):
        write_gif(os.path.join(avatars, name + ".gif"), 80, 100,
                  [canvas(80, 100, face(hair, shirt, t)) for t in steps], 25)


if __name__ == "__main__":
    main()
