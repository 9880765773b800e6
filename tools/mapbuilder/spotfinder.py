"""Proposes hiding spots for a map: places beside, behind and under its furniture and props
where a kid fits, can be tapped and is partly covered, spread out and over all postures.

    python3 tools/mapbuilder/build.py --find-spots School

prints spot entries ready for the map's description (its "spots", or its upper floor's).
The builder still checks every spot a description holds; this only saves the search.
"""

import math

import checks
import geometry

RING = 0.42          # how far out from a piece's side a kid crouches or stands
MIN_APART = 1.1      # between two spots
KEEP_CLEAR = 1.0     # from the placeholders, where the kids stand before play


def _pieces(root, height):
    """World boxes of each solid piece (a furniture piece or a prop), by the piece."""
    out = []
    for group in root.walk():
        if group.name not in ("Furniture", "Props"):
            continue
        for piece in group.children:
            boxes = geometry.colliders([_placed(root, piece)])
            boxes = [b for b in boxes if abs(b.lo[1] - height) < 2.5 and b.hi[1] > height + 0.05]
            if boxes:
                lo = tuple(min(b.lo[i] for b in boxes) for i in range(3))
                hi = tuple(max(b.hi[i] for b in boxes) for i in range(3))
                out.append((piece.name, lo, hi, boxes))
    return out


def _placed(root, piece):
    """The piece with its ancestors' placement folded in (its parents are unturned)."""
    offset = [0.0, 0.0, 0.0]

    def find(node, acc):
        if node is piece:
            return acc
        for c in node.children:
            r = find(c, [acc[i] + node.pos[i] for i in range(3)])
            if r:
                return r
        return None

    offset = find(root, offset) or offset
    from scene import Node
    holder = Node("at", pos=tuple(offset))
    holder.children = [piece]
    return holder


def candidates(lo, hi, height):
    """(x, z, yaw, postures) around and under a piece's box."""
    cx, cz = (lo[0] + hi[0]) / 2, (lo[2] + hi[2]) / 2
    hx, hz = (hi[0] - lo[0]) / 2, (hi[2] - lo[2]) / 2
    out = []
    for dx, dz, yaw in ((0, -1, 180), (0, 1, 0), (-1, 0, 270), (1, 0, 90)):
        for along in (-0.6, 0.0, 0.6):
            if dx == 0:
                x, z = cx + along * hx, cz + dz * (hz + RING)
            else:
                x, z = cx + dx * (hx + RING), cz + along * hz
            out.append((x, z, yaw, (1, 0)))
            out.append((x + dx * 0.25, z + dz * 0.25, (yaw + 90) % 360, (2, 3)))
    if hi[1] - height > 0.5:
        out.append((cx, cz, 0, (2, 3, 1)))
        out.append((cx, cz, 90, (2, 3, 1)))
    return out


def find(desc, root, floor=0, count=16, keep=()):
    """Up to `count` new spots on the floor (0 ground, 1 upstairs), kept away from `keep`."""
    height = float(desc["upper"]["height"]) if floor else 0.0
    boxes = geometry.colliders([root])
    meshes = geometry.meshes([root])
    occluders = [m for m in meshes if m.alpha > 0.6 and m.hi[1] - m.lo[1] > 0.05]
    sx, sz, _ = desc["start"]
    starts = [(sx, sz)] if floor == 0 else checks.arrivals(root, height)
    walk = geometry.Walkable(boxes, desc["bounds"], starts, height)
    areas = dict(checks.floors(desc))[height]
    views = [(sx, sz, 0.0)] + [tuple(w) + ((0.0,) if len(w) == 2 else ()) for w in desc.get("walkways", [])]
    taken = [(s[1], s[2]) for s in keep]
    found = []
    tried = set()
    for name, lo, hi, _ in _pieces(root, height):
        for x, z, yaw, postures in candidates(lo, hi, height):
            x, z = round(x, 2), round(z, 2)
            if (x, z) in tried or not geometry.inside(areas, x, z, 0.3):
                continue
            tried.add((x, z))
            if any(math.hypot(x - px, z - pz) < KEEP_CLEAR for px, pz in desc["placeholders"]):
                continue
            for posture in postures:
                where = "%s %s" % (desc["name"], name)
                if checks.spot_problem(boxes, walk, where, x, z, yaw, posture, height):
                    continue
                if checks.cover_problem(occluders, views, where, x, z, yaw, posture, height):
                    continue
                found.append((posture, x, z, yaw, _label(name, posture, x, z, lo, hi)))
                break
    chosen = []
    by_posture = {p: [s for s in found if s[0] == p] for p in range(4)}
    while len(chosen) < count and any(by_posture.values()):
        for p in range(4):
            while by_posture[p]:
                s = by_posture[p].pop(0)
                if all(math.hypot(s[1] - x, s[2] - z) >= MIN_APART for x, z in taken):
                    chosen.append(s)
                    taken.append((s[1], s[2]))
                    break
            if len(chosen) >= count:
                break
    return chosen


def _label(name, posture, x, z, lo, hi):
    inside = lo[0] < x < hi[0] and lo[2] < z < hi[2]
    where = "Under" if inside else ("Beside" if posture in (0, 1) else "By")
    return where + "".join(ch for ch in name if ch.isalnum())
