"""How much of a map's view a camera would have lost: the share of pixels burnt out (a
channel at the top of its range, as a white floor or a cyan bench in too much light) or
crushed to black. Python 3 standard library only.

    python3 tools/screenshots/exposure.py PICTURE.png ...   prints each picture's shares

Only the band of the screen the world shows through is counted: the top strip holds the
in-game buttons and the bottom one the ad banner, and those are drawn as they are meant.
"""

import struct
import sys
import zlib

# A map's start view may lose no more than this share of its band.
MAX_CLIPPED = 0.03
TOP_STRIP = 0.14
BOTTOM_STRIP = 0.10
HIGH = 254  # a channel this bright has run out of range
LOW = 4  # a pixel with every channel this dark has no detail left


def read_rgb_rows(path):
    """(width, height, rows): each row a bytes object of RGB triples, the top row first.
    Reads 8-bit RGB and RGBA PNGs (what the game saves) and 8-bit palette ones (the
    gallery's squeezed copies)."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("%s: not a PNG" % path)
    pos, chunks, width, height, channels, palette = 8, [], 0, 0, 0, b""
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or colour not in (2, 3, 6) or interlace:
                raise ValueError("%s: only 8-bit RGB, RGBA or palette PNGs without interlacing" % path)
            channels = {2: 3, 3: 1, 6: 4}[colour]
        elif kind == b"PLTE":
            palette = body
        elif kind == b"IDAT":
            chunks.append(body)
        pos += 12 + length
    raw = zlib.decompress(b"".join(chunks))
    stride = width * channels
    rows, prev = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        unfilter(kind, line, prev, channels)
        if channels == 1:
            rows.append(b"".join(palette[3 * i:3 * i + 3] for i in line))
        elif channels == 3:
            rows.append(bytes(line))
        else:
            rgb = bytearray(line)
            del rgb[3::4]
            rows.append(bytes(rgb))
        prev = line
    return width, height, rows


def unfilter(kind, line, prev, bpp):
    if kind == 0:
        return
    if kind == 2:
        line[:] = bytes((a + b) & 255 for a, b in zip(line, prev))
        return
    for x in range(len(line)):
        left = line[x - bpp] if x >= bpp else 0
        up = prev[x]
        if kind == 1:
            line[x] = (line[x] + left) & 255
        elif kind == 3:
            line[x] = (line[x] + (left + up) // 2) & 255
        elif kind == 4:
            corner = prev[x - bpp] if x >= bpp else 0
            p = left + up - corner
            pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
            line[x] = (line[x] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255


def clipped_shares(path):
    """(burnt out, crushed) shares of the world's band of the picture."""
    width, height, rows = read_rgb_rows(path)
    band = rows[int(height * TOP_STRIP):height - int(height * BOTTOM_STRIP)]
    high = low = 0
    for row in band:
        for i in range(0, len(row), 3):
            r, g, b = row[i], row[i + 1], row[i + 2]
            if r >= HIGH or g >= HIGH or b >= HIGH:
                high += 1
            elif r <= LOW and g <= LOW and b <= LOW:
                low += 1
    total = max(1, len(band) * width)
    return high / total, low / total


def problem(name, path):
    """A line saying what is wrong with the map's view, or None when the camera took it well."""
    high, low = clipped_shares(path)
    if high + low > MAX_CLIPPED:
        return ("%s: %.1f %% of the start view is burnt out and %.1f %% crushed to black (at most %.0f %% in all); "
                "dim the map's lamps and ambient or darken its palest surfaces" %
                (name, 100 * high, 100 * low, 100 * MAX_CLIPPED))
    return None


def main(paths):
    for path in paths:
        high, low = clipped_shares(path)
        print("%s: %.2f %% burnt out, %.2f %% black" % (path, 100 * high, 100 * low))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
