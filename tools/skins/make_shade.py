#!/usr/bin/env python3
"""Draws the shade behind the seeker's hands while it covers its eyes:

    python3 tools/skins/make_shade.py           # writes content/Seeker/EyeShade.png
    python3 tools/skins/make_shade.py --check   # only reports whether it is up to date

The shade fills the view around the hands (the seeker camera's EyeCover stretches it to the
screen's shape): a warm glow in the middle, as light comes through fingers pressed to the
eyes, darkening to almost black at the edges. Opaque, so nothing behind it shows through.
Python 3 standard library only.
"""
import math
import os
import sys

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "contentkit"))
import contentkit  # noqa: E402

OUT = "Seeker/EyeShade.png"
SIZE = 64
CENTRE = (0.42, 0.2, 0.15)  # the glow through the fingers
EDGE = (0.06, 0.03, 0.025)  # the dark at the rim of the view


def colour(x, y):
    # Distance from the middle, 1 at the middle of each side, about 1.4 in the corners.
    dx, dy = (x + 0.5) / SIZE * 2 - 1, (y + 0.5) / SIZE * 2 - 1
    t = min(1.0, math.hypot(dx, dy) / 1.3)
    glow = 1 - t * t * (3 - 2 * t)  # smoothstep: a soft middle, no ring
    return bytes(round(255 * (e + (c - e) * glow)) for c, e in zip(CENTRE, EDGE)) + b"\xff"


def outputs():
    rows = (b"".join(colour(x, y) for x in range(SIZE)) for y in range(SIZE))
    return {OUT: contentkit.png(SIZE, SIZE, rows)}


if __name__ == "__main__":
    sys.exit(contentkit.main(__doc__, outputs, __file__))
