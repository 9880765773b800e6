#!/usr/bin/env python3
"""Makes the services layer's pictures: one flag per language (content/Sprites/I18n/<CODE>.png,
simple stripes and crosses in the flag's colours) and the ads loader ring
(content/Sprites/Ads/Loader.png). Standard library only; run it again after a change."""
import math
import os
import struct
import zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "Sprites")
W, H = 96, 64

def png(path, width, height, pixel):
    """Writes an RGBA PNG; pixel(x, y) gives (r, g, b, a), y going down."""
    raw = bytearray()
    for y in range(height):
        raw.append(0)  # no filter
        for x in range(width):
            raw.extend(pixel(x, y))
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    data += chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b"")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)

def rgb(hexcode):
    return tuple(int(hexcode[i:i + 2], 16) for i in (0, 2, 4)) + (255,)

RED, WHITE, BLUE, BLACK, GOLD = rgb("D52B1E"), rgb("FFFFFF"), rgb("0055A4"), rgb("000000"), rgb("FFCE00")
NAVY, GREEN, YELLOW, ESRED, ESYEL = rgb("012169"), rgb("009246"), rgb("FFCC29"), rgb("AA151B"), rgb("F1BF00")
PTGREEN, RUBLUE, TRRED = rgb("006600"), rgb("0039A6"), rgb("E30A17")

def vertical(*colours):
    return lambda x, y: colours[min(len(colours) - 1, x * len(colours) // W)]

def horizontal(*colours, weights=None):
    weights = weights or [1] * len(colours)
    total = sum(weights)
    def pick(x, y):
        edge = 0
        for colour, weight in zip(colours, weights):
            edge += weight * H / total
            if y < edge:
                return colour
        return colours[-1]
    return pick

def english(x, y):
    # A plain St George's cross over a white field.
    return RED if abs(x - W // 2) < 7 or abs(y - H // 2) < 7 else WHITE

def portuguese(x, y):
    if (x - 38) ** 2 + (y - H // 2) ** 2 < 13 ** 2:
        return YELLOW
    return PTGREEN if x < 38 else RED

def turkish(x, y):
    # A white crescent and star on red.
    cx, cy = 36, H // 2
    outer = (x - cx) ** 2 + (y - cy) ** 2 < 16 ** 2
    inner = (x - cx - 5) ** 2 + (y - cy) ** 2 < 13 ** 2
    star = (x - 60) ** 2 + (y - cy) ** 2 < 5 ** 2
    return WHITE if (outer and not inner) or star else TRRED

FLAGS = {
    "EN": english,
    "FR": vertical(BLUE, WHITE, RED),
    "ES": horizontal(ESRED, ESYEL, ESRED, weights=[1, 2, 1]),
    "DE": horizontal(BLACK, RED, GOLD),
    "IT": vertical(GREEN, WHITE, RED),
    "PT": portuguese,
    "RU": horizontal(WHITE, RUBLUE, RED),
    "TR": turkish,
}

def loader(x, y, size=64):
    # A ring that fades along its turn, so turning it reads as spinning.
    dx, dy = x - size / 2 + 0.5, y - size / 2 + 0.5
    r = math.hypot(dx, dy)
    if not (20 <= r <= 30):
        return (0, 0, 0, 0)
    turn = (math.atan2(dy, dx) / (2 * math.pi)) % 1.0
    return (255, 255, 255, int(40 + 215 * turn))

def main():
    for code, pixel in FLAGS.items():
        png(os.path.join(ROOT, "I18n", code + ".png"), W, H, pixel)
    png(os.path.join(ROOT, "Ads", "Loader.png"), 64, 64, loader)

if __name__ == "__main__":
    main()
