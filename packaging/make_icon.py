#!/usr/bin/env python3
"""Makes the desktop icon (packaging/hideseek.png, 256 x 256): a kid peeking over a hedge
on the game's sky blue. Standard library only; run it again after a change."""
import math
import os
import sys

# The PNG writer of the flags' generator.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tools", "i18n"))
from make_sprites import png  # noqa: E402

SIZE = 256
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "hideseek.png")

SKY, HEDGE, LEAF, SKIN, HAIR, EYE, SHINE = (90, 180, 240), (60, 150, 70), (80, 175, 85), (250, 200, 160), (90, 55, 35), (40, 30, 30), (255, 255, 255)

def inside_rounded(x, y, r=48):
    cx = min(max(x, r), SIZE - 1 - r)
    cy = min(max(y, r), SIZE - 1 - r)
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r

def pixel(x, y):
    if not inside_rounded(x, y):
        return (0, 0, 0, 0)
    # The hedge: a row of round bushes across the lower half, in front of the kid.
    bush = any((x - bx) ** 2 + (y - 190) ** 2 < 52 ** 2 for bx in (30, 100, 170, 240)) or y > 190
    if bush:
        shade = 0.5 + 0.5 * math.sin(x * 0.21) * math.cos(y * 0.17)
        return tuple(int(HEDGE[i] + (LEAF[i] - HEDGE[i]) * shade) for i in range(3)) + (255,)
    dx, dy = x - 128, y - 128
    # Hair on top, then the face, two eyes looking sideways.
    if dx * dx + (dy + 14) ** 2 < 62 ** 2 and dy < -22:
        return HAIR + (255,)
    if dx * dx + dy * dy < 58 ** 2:
        for ex in (-22, 22):
            if (x - 128 - ex - 6) ** 2 + (y - 122) ** 2 < 11 ** 2:
                if (x - 128 - ex - 10) ** 2 + (y - 118) ** 2 < 4 ** 2:
                    return SHINE + (255,)
                return EYE + (255,)
        return SKIN + (255,)
    return SKY + (255,)

if __name__ == "__main__":
    png(OUT, SIZE, SIZE, pixel)
