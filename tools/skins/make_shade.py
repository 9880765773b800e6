#!/usr/bin/env python3
"""Draws the shade behind the seeker's hands while it covers its eyes:

    python3 tools/skins/make_shade.py   # writes content/Seeker/EyeShade.png

The shade fills the view around the hands (the seeker camera's EyeCover stretches it to the
screen's shape): a warm glow in the middle, as light comes through fingers pressed to the
eyes, darkening to almost black at the edges. Opaque, so nothing behind it shows through.
Python 3 standard library only.
"""
import math
import os
import struct
import zlib

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
OUT = os.path.join(ROOT, "content", "Seeker", "EyeShade.png")
SIZE = 64
CENTRE = (0.42, 0.2, 0.15)  # the glow through the fingers
EDGE = (0.06, 0.03, 0.025)  # the dark at the rim of the view


def colour(x, y):
    # Distance from the middle, 1 at the middle of each side, about 1.4 in the corners.
    dx, dy = (x + 0.5) / SIZE * 2 - 1, (y + 0.5) / SIZE * 2 - 1
    t = min(1.0, math.hypot(dx, dy) / 1.3)
    glow = 1 - t * t * (3 - 2 * t)  # smoothstep: a soft middle, no ring
    return bytes(round(255 * (e + (c - e) * glow)) for c, e in zip(CENTRE, EDGE)) + b"\xff"


def png(path):
    rows = b"".join(b"\x00" + b"".join(colour(x, y) for x in range(SIZE)) for y in range(SIZE))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


if __name__ == "__main__":
    png(OUT)
