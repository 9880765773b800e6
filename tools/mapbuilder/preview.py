"""A top-down picture of a built map (PNG, standard library only), to look over a layout.

Boxes are drawn from the bottom up (ceilings left out), so the picture shows what a bird
would see under the roof; kid placeholders are white dots, hiding spots red (standing),
orange (crouching), blue (lying face down) and purple (lying on the back), the start point
black.
"""

import math

import contentkit
import geometry
import kit

SPOT_COLOURS = {0: (220, 40, 40), 1: (255, 150, 0), 2: (40, 90, 230), 3: (150, 60, 200)}


def _boxes(root):
    out = []

    def visit(node, parent):
        m = geometry.mat_mul(parent, geometry.trs(node.pos, node.rot, node.scale))
        f = node.fields("MeshRenderer")
        if f and "Ceiling" not in node.name:
            corners = [geometry.apply(m, (dx * 0.5, dy * 0.5, dz * 0.5)) for dx in (-1, 1) for dy in (-1, 1) for dz in (-1, 1)]
            # Glass shows as the pale see-through colour it had before it had a material.
            colour = kit.GLASS if f.get("material") == kit.GLASS_MATERIAL else f["color"]
            out.append((max(p[1] for p in corners), corners, colour, f["mesh"]))
        for c in node.children:
            visit(c, m)

    visit(root, [[1 if i == j else 0 for j in range(4)] for i in range(4)])
    out.sort(key=lambda b: b[0])
    return out


def write_png(path, root, desc, scale=40):
    (x0, z0), (x1, z1) = desc["bounds"]
    w, h = int((x1 - x0) * scale), int((z1 - z0) * scale)
    px = bytearray(w * h * 3)

    def put(x, z, c):
        i, j = int((x - x0) * scale), int((z1 - z) * scale)
        if 0 <= i < w and 0 <= j < h:
            k = (j * w + i) * 3
            px[k:k + 3] = bytes(c)

    for top, corners, colour, mesh in _boxes(root):
        if top > 2.75:
            continue
        a = colour[3] if len(colour) > 3 else 1
        lo = [min(p[i] for p in corners) for i in range(3)]
        hi = [max(p[i] for p in corners) for i in range(3)]
        c = [int(v * 255) for v in colour[:3]]
        for i in range(int((lo[0] - x0) * scale), int((hi[0] - x0) * scale) + 1):
            for j in range(int((z1 - hi[2]) * scale), int((z1 - lo[2]) * scale) + 1):
                if not (0 <= i < w and 0 <= j < h):
                    continue
                if mesh in ("sphere", "cylinder"):
                    cx, cz = (lo[0] + hi[0]) / 2, (lo[2] + hi[2]) / 2
                    rx, rz = (hi[0] - lo[0]) / 2, (hi[2] - lo[2]) / 2
                    x, z = x0 + i / scale, z1 - j / scale
                    if ((x - cx) / max(rx, 1e-6)) ** 2 + ((z - cz) / max(rz, 1e-6)) ** 2 > 1:
                        continue
                k = (j * w + i) * 3
                px[k:k + 3] = bytes(int(a * c[n] + (1 - a) * px[k + n]) for n in range(3))

    def dot(x, z, c, r=0.15, yaw=None):
        for di in range(-int(r * scale), int(r * scale) + 1):
            for dj in range(-int(r * scale), int(r * scale) + 1):
                if di * di + dj * dj <= (r * scale) ** 2:
                    put(x + di / scale, z + dj / scale, c)
        if yaw is not None:
            for t in range(int(0.4 * scale)):
                put(x + math.sin(math.radians(yaw)) * t / scale, z + math.cos(math.radians(yaw)) * t / scale, c)

    for posture, x, z, yaw, _ in desc["spots"]:
        dot(x, z, SPOT_COLOURS[posture], yaw=yaw)
    for x, z in desc["placeholders"]:
        dot(x, z, (255, 255, 255))
    sx, sz, syaw = desc["start"]
    dot(sx, sz, (0, 0, 0), 0.2, syaw)

    rows = (px[j * w * 3:(j + 1) * w * 3] for j in range(h))
    with open(path, "wb") as f:
        f.write(contentkit.png(w, h, rows, channels=3))
