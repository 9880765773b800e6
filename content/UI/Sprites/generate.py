#!/usr/bin/env python3
# Draws the menus' white, alpha-shaped sprites (widgets tint them with their colour):
# rounded panels, pill buttons, a disc, a check mark and a padlock. Run from this folder.
import math, struct, zlib

def png(path, w, h, alpha):
    rows = b"".join(b"\x00" + b"".join(bytes((255, 255, 255, alpha(x, y))) for x in range(w)) for y in range(h))
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))

def coverage(inside, x, y, n=4):
    hits = sum(inside(x + (i + 0.5) / n, y + (j + 0.5) / n) for i in range(n) for j in range(n))
    return round(255 * hits / (n * n))

def round_rect(w, h, r):
    def inside(px, py):
        cx = min(max(px, r), w - r)
        cy = min(max(py, r), h - r)
        return (px - cx) ** 2 + (py - cy) ** 2 <= r * r
    return inside

def segment_distance(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - (ax + t * dx), py - (ay + t * dy))

def check(px, py):
    return min(segment_distance(px, py, 40, 136, 100, 196), segment_distance(px, py, 100, 196, 216, 64)) <= 22

def lock(px, py):
    body = round_rect(160, 120, 22)
    if 48 <= px <= 208 and 112 <= py <= 232 and body(px - 48, py - 112):
        return True
    ring = math.hypot(px - 128, py - 96)
    return (py <= 112 and 42 <= ring <= 66) or (66 <= py <= 120 and (62 <= px <= 86 or 170 <= px <= 194))

png("Panel.png", 256, 256, lambda x, y: coverage(round_rect(256, 256, 56), x, y))
png("Pill.png", 512, 160, lambda x, y: coverage(round_rect(512, 160, 80), x, y))
png("Disc.png", 256, 256, lambda x, y: coverage(round_rect(256, 256, 128), x, y))
png("Check.png", 256, 256, lambda x, y: coverage(check, x, y))
png("Lock.png", 256, 256, lambda x, y: coverage(lock, x, y))
