#!/usr/bin/env python3
# Draws the menus' white, alpha-shaped sprites (widgets tint them with their colour):
# rounded panels, pill buttons, a disc, a ring, a check mark, a padlock, a play mark and the four
# tools' icons (compass, x-ray eye, paw, stick), a pointing hand, and two soft fades for bands over the view.
# Run from this folder.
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

def play(px, py):
    # A triangle pointing right, its centre of area on the sprite's centre.
    return px >= 84 and abs(py - 128) <= (212 - px) * 0.62

def compass(px, py):
    r = math.hypot(px - 128, py - 128)
    needle = abs(px - 128) / 26 + abs(py - 128) / 92 <= 1
    return 100 <= r <= 122 or needle

def eye(px, py):
    lens = math.hypot(px - 128, py - 8) <= 150 and math.hypot(px - 128, py - 248) <= 150
    r = math.hypot(px - 128, py - 128)
    return (lens and r >= 52) or r <= 34

def paw(px, py):
    pad = ((px - 128) / 58) ** 2 + ((py - 170) / 46) ** 2 <= 1
    toes = any(math.hypot(px - x, py - y) <= 25 for x, y in ((66, 104), (106, 66), (150, 66), (190, 104)))
    return pad or toes

def stick(px, py):
    return (segment_distance(px, py, 64, 208, 196, 52) <= 16 or segment_distance(px, py, 140, 118, 188, 132) <= 11)

png("Panel.png", 256, 256, lambda x, y: coverage(round_rect(256, 256, 56), x, y))
png("Pill.png", 512, 160, lambda x, y: coverage(round_rect(512, 160, 80), x, y))
png("Disc.png", 256, 256, lambda x, y: coverage(round_rect(256, 256, 128), x, y))
png("Ring.png", 256, 256, lambda x, y: coverage(lambda px, py: 98 <= math.hypot(px - 128, py - 128) <= 124, x, y))
png("Check.png", 256, 256, lambda x, y: coverage(check, x, y))
png("Lock.png", 256, 256, lambda x, y: coverage(lock, x, y))
png("Play.png", 256, 256, lambda x, y: coverage(play, x, y))
png("ToolCompass.png", 256, 256, lambda x, y: coverage(compass, x, y))
png("ToolXray.png", 256, 256, lambda x, y: coverage(eye, x, y))
png("ToolDog.png", 256, 256, lambda x, y: coverage(paw, x, y))
png("ToolStick.png", 256, 256, lambda x, y: coverage(stick, x, y))

def sun(px, py):
    r = math.hypot(px - 128, py - 128)
    if r <= 58:
        return True
    angle = math.atan2(py - 128, px - 128)
    ray = abs(((angle / (2 * math.pi / 8)) + 0.5) % 1 - 0.5)  # 0 on a ray's axis
    return 76 <= r <= 118 and ray * r * 2 * math.pi / 8 <= 11

def moon(px, py):
    return math.hypot(px - 120, py - 128) <= 96 and math.hypot(px - 168, py - 100) > 80

def arrow(pointing_right):
    def inside(px, py):
        x = px if pointing_right else 256 - px
        return 64 <= x <= 200 and abs(py - 128) <= (200 - x) * 0.85
    return inside

png("Sun.png", 256, 256, lambda x, y: coverage(sun, x, y))
png("Moon.png", 256, 256, lambda x, y: coverage(moon, x, y))
png("ArrowRight.png", 256, 256, lambda x, y: coverage(arrow(True), x, y))
png("ArrowLeft.png", 256, 256, lambda x, y: coverage(arrow(False), x, y))

def finger(px, py):
    # A hand pointing up with its index finger, the fingertip near the top of the sprite:
    # the first level's hint drags and taps with it.
    index = segment_distance(px, py, 112, 34, 112, 140) <= 24
    palm = 70 <= px <= 206 and 118 <= py <= 236 and round_rect(136, 118, 40)(px - 70, py - 118)
    knuckles = any(segment_distance(px, py, x, 128, x, 150) <= 20 for x in (150, 182))
    thumb = segment_distance(px, py, 86, 196, 52, 146) <= 19
    return index or palm or knuckles or thumb

png("Finger.png", 256, 256, lambda x, y: coverage(finger, x, y))

def fade(y, h):
    # Full at one end, nothing at the other, with no edge to see: a band over the view
    # darkens what lies under it without a line across the kids.
    t = min(max((y + 0.5) / h, 0.0), 1.0)
    return round(255 * (1 - t * t * (3 - 2 * t)))

png("FadeDown.png", 4, 256, lambda x, y: fade(y, 256))
png("FadeUp.png", 4, 256, lambda x, y: fade(255 - y, 256))
