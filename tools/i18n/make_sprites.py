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

def nordic(field, cross, border=None):
    # An off-centre cross; a bordered one draws the border first.
    def pick(x, y):
        dx, dy = abs(x - 34), abs(y - H // 2)
        if dx < 5 or dy < 5:
            return cross
        if border and (dx < 9 or dy < 9):
            return border
        return field
    return pick

def hoist_triangle(colour, under, depth=0.45):
    # A triangle from the hoist edge over another pattern.
    def pick(x, y):
        reach = depth * W * (1 - abs(y - H / 2) / (H / 2))
        return colour if x < reach else under(x, y)
    return pick

def disc(field, colour, cx=W // 2, cy=H // 2, r=18):
    return lambda x, y: colour if (x - cx) ** 2 + (y - cy) ** 2 < r * r else field(x, y)

def plain(colour):
    return lambda x, y: colour

def canton(colour, under, width=40, height=32, inner=None):
    def pick(x, y):
        if x < width and y < height:
            return inner(x, y) if inner else colour
        return under(x, y)
    return pick

def korean(x, y):
    dx, dy = x - W // 2, y - H // 2
    if dx * dx + dy * dy < 18 * 18:
        return KORED if dy < 0 else KOBLUE
    return BLACK if (abs(dx) > 30 and abs(dy) > 14 and abs(dx) < 40 and abs(dy) < 24) else WHITE

def greek(x, y):
    if x < 40 and y < 36:
        return WHITE if abs(x - 20) < 4 or abs(y - 18) < 4 else GRBLUE
    return GRBLUE if (y * 9 // H) % 2 == 0 else WHITE

def israeli(x, y):
    if 6 <= y < 14 or H - 14 <= y < H - 6:
        return ILBLUE
    dx, dy = abs(x - W // 2), abs(y - H // 2)
    return ILBLUE if 9 <= dx + dy * 1.2 <= 14 else WHITE

def star(field, colour, cx, cy, r):
    # A five-pointed star: inside when the point's radius is under the star's outline there.
    def pick(x, y):
        dx, dy = x - cx, y - cy
        d = math.hypot(dx, dy)
        if d >= r:
            return field(x, y)
        a = (math.atan2(dx, -dy) % (2 * math.pi / 5)) - math.pi / 5
        edge = r * 0.45 / max(0.2, math.cos(a) * 0.45 + abs(math.sin(a)) * 0.9)
        return colour if d < max(edge, r * 0.4) else field(x, y)
    return pick

ZARED, ZABLUE, ZAGREEN = rgb("E03C31"), rgb("001489"), rgb("007749")
SAGREEN, BGGREEN, CZBLUE, DKRED = rgb("006C35"), rgb("00966E"), rgb("11457E"), rgb("C8102E")
GRBLUE, ETBLUE, FIBLUE, FORED = rgb("0D5EAF"), rgb("0072CE"), rgb("002F6C"), rgb("EF303E")
HURED, HUGREEN, IDRED, ISBLUE = rgb("CE2939"), rgb("477050"), rgb("FF0000"), rgb("02529C")
ILBLUE, JARED, KORED, KOBLUE = rgb("0038B8"), rgb("BC002D"), rgb("CD2E3A"), rgb("0047A0")
LTYEL, LTGREEN, LTRED, LVRED = rgb("FDB913"), rgb("006A44"), rgb("C1272D"), rgb("9E3039")
NLRED, NLBLUE, NOBLUE, PLRED = rgb("AE1C28"), rgb("21468B"), rgb("00205B"), rgb("DC143C")
ROBLUE, ROYEL, ROREDC, YUBLUE = rgb("002B7F"), rgb("FCD116"), rgb("CE1126"), rgb("003893")
SVBLUE, SVYEL, THRED, THBLUE = rgb("006AA7"), rgb("FECC02"), rgb("A51931"), rgb("2D2A4A")
VNRED, VNYEL, CNRED, CNYEL = rgb("DA251D"), rgb("FFFF00"), rgb("EE1C25"), rgb("FFFF00")

FLAGS = {
    "AF": hoist_triangle(BLACK, horizontal(ZARED, WHITE, ZAGREEN, WHITE, ZABLUE, weights=[3, 1, 2, 1, 3])),
    "AR": lambda x, y: WHITE if 38 <= y < 44 and 20 <= x < 76 else SAGREEN,
    "BG": horizontal(WHITE, BGGREEN, DKRED),
    "CS": hoist_triangle(CZBLUE, horizontal(WHITE, DKRED), depth=0.5),
    "DA": nordic(DKRED, WHITE),
    "EL": greek,
    "ET": horizontal(ETBLUE, BLACK, WHITE),
    "FI": nordic(WHITE, FIBLUE),
    "FO": nordic(WHITE, FORED, ISBLUE),
    "HU": horizontal(HURED, WHITE, HUGREEN),
    "IN": horizontal(IDRED, WHITE),
    "IS": nordic(ISBLUE, DKRED, WHITE),
    "IW": israeli,
    "JA": disc(plain(WHITE), JARED),
    "KO": korean,
    "LT": horizontal(LTYEL, LTGREEN, LTRED),
    "LV": horizontal(LVRED, WHITE, LVRED, weights=[2, 1, 2]),
    "NL": horizontal(NLRED, WHITE, NLBLUE),
    "NO": nordic(DKRED, NOBLUE, WHITE),
    "PL": horizontal(WHITE, PLRED),
    "RO": vertical(ROBLUE, ROYEL, ROREDC),
    "SH": horizontal(YUBLUE, WHITE, ROREDC),
    "SK": canton(None, horizontal(WHITE, ROBLUE, ROREDC), width=34, height=44,
                 inner=lambda x, y: WHITE if (10 < x < 30 and 10 < y < 42 and (abs(x - 20) < 2 or abs(y - 22) < 2))
                 else (ROREDC if 10 < x < 30 and 8 < y < 44 else horizontal(WHITE, ROBLUE, ROREDC)(x, y))),
    "SL": canton(None, horizontal(WHITE, ROBLUE, ROREDC), width=34, height=30,
                 inner=lambda x, y: ROBLUE if 12 < x < 30 and 8 < y < 30 else WHITE),
    "SV": nordic(SVBLUE, SVYEL),
    "TH": horizontal(THRED, WHITE, THBLUE, WHITE, THRED, weights=[1, 1, 2, 1, 1]),
    "VI": star(plain(VNRED), VNYEL, W // 2, H // 2, 20),
    "ZH": star(plain(CNRED), CNYEL, 18, 16, 11),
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
