"""Checks that a map plays well: the seeker can walk to every kid and see it close enough to
tap, and nothing a kid stands in is solid.

The seeker is a capsule (radius 0.4, 1.7 m tall, eyes at 1.6 m) and its tap reaches 2 m.
Colliders are taken as world-space boxes (the bounds of each box collider), which is exact
for pieces turned by multiples of 90 degrees and on the safe side otherwise.
"""

import math

SEEKER_RADIUS = 0.4
SEEKER_HEIGHT = 1.7
EYE_HEIGHT = 1.6
TAP_REACH = 1.9  # a little under the 2 m ray, so a kid is never just out of reach
CELL = 0.1
TAP_THROUGH = "InteractIgnored"

# Room a kid takes in each posture, in the spot's frame: (x half-width, height, z from, z to).
# A lying kid may stretch forward from the spot or lie centred on it; both must fit.
POSTURES = {
    0: (0.22, 1.05, -0.18, 0.18),   # StandUp
    1: (0.25, 0.70, -0.28, 0.28),   # Crouch
    2: (0.22, 0.30, -0.55, 1.00),   # Lengthen (face down)
    3: (0.22, 0.30, -0.55, 1.00),   # LengthenBack
}


def mat_mul(a, b):
    return [[sum(a[i][k] * b[k][j] for k in range(4)) for j in range(4)] for i in range(4)]


def trs(pos, rot, scale):
    """Object matrix for position, Euler degrees applied Z, then X, then Y, and scale."""
    x, y, z = (math.radians(v) for v in rot)
    cx, sx, cy, sy, cz, sz = math.cos(x), math.sin(x), math.cos(y), math.sin(y), math.cos(z), math.sin(z)
    ry = [[cy, 0, sy], [0, 1, 0], [-sy, 0, cy]]
    rx = [[1, 0, 0], [0, cx, -sx], [0, sx, cx]]
    rz = [[cz, -sz, 0], [sz, cz, 0], [0, 0, 1]]
    r = [[sum(ry[i][k] * sum(rx[k][m] * rz[m][j] for m in range(3)) for k in range(3)) for j in range(3)]
         for i in range(3)]
    return [[r[i][0] * scale[0], r[i][1] * scale[1], r[i][2] * scale[2], pos[i]] for i in range(3)] + [[0, 0, 0, 1]]


def apply(m, p):
    return tuple(m[i][0] * p[0] + m[i][1] * p[1] + m[i][2] * p[2] + m[i][3] for i in range(3))


class Box:
    def __init__(self, lo, hi, layer, path):
        self.lo, self.hi, self.layer, self.path = lo, hi, layer, path

    def contains(self, p, margin=0.0):
        return all(self.lo[i] - margin < p[i] < self.hi[i] + margin for i in range(3))

    def hits_segment(self, a, b):
        t0, t1 = 0.0, 1.0
        for i in range(3):
            d = b[i] - a[i]
            if abs(d) < 1e-9:
                if a[i] <= self.lo[i] or a[i] >= self.hi[i]:
                    return False
                continue
            u, v = (self.lo[i] - a[i]) / d, (self.hi[i] - a[i]) / d
            if u > v:
                u, v = v, u
            t0, t1 = max(t0, u), min(t1, v)
            if t0 >= t1:
                return False
        return True


def colliders(roots):
    """World boxes of every collider in the trees."""
    out = []

    def visit(node, parent, path):
        m = mat_mul(parent, trs(node.pos, node.rot, node.scale))
        path = path + "/" + node.name
        for kind, f in node.components:
            if kind == "BoxCollider":
                c, s = f["center"], f["size"]
                half = [v / 2 for v in s]
            elif kind == "SphereCollider":
                c, half = f["center"], [f["radius"]] * 3
            else:
                continue
            corners = [apply(m, (c[0] + dx * half[0], c[1] + dy * half[1], c[2] + dz * half[2]))
                       for dx in (-1, 1) for dy in (-1, 1) for dz in (-1, 1)]
            lo = tuple(min(p[i] for p in corners) for i in range(3))
            hi = tuple(max(p[i] for p in corners) for i in range(3))
            out.append(Box(lo, hi, node.layer or "Default", path))
        for child in node.children:
            visit(child, m, path)

    identity = [[1 if i == j else 0 for j in range(4)] for i in range(4)]
    for r in roots:
        visit(r, identity, "")
    return out


class Walkable:
    """Where the seeker's capsule fits, flooded from the start point."""

    def __init__(self, boxes, bounds, start):
        (self.x0, self.z0), (x1, z1) = bounds
        self.nx = int(math.ceil((x1 - self.x0) / CELL))
        self.nz = int(math.ceil((z1 - self.z0) / CELL))
        blocked = bytearray(self.nx * self.nz)
        for b in boxes:
            if b.hi[1] <= 0.05 or b.lo[1] >= SEEKER_HEIGHT:
                continue  # the ground, ceilings
            i0, i1 = self.cell_range(b.lo[0] - SEEKER_RADIUS, b.hi[0] + SEEKER_RADIUS, self.x0, self.nx)
            j0, j1 = self.cell_range(b.lo[2] - SEEKER_RADIUS, b.hi[2] + SEEKER_RADIUS, self.z0, self.nz)
            for i in range(i0, i1):
                cx = self.x0 + (i + 0.5) * CELL
                dx = max(b.lo[0] - cx, 0, cx - b.hi[0])
                for j in range(j0, j1):
                    cz = self.z0 + (j + 0.5) * CELL
                    dz = max(b.lo[2] - cz, 0, cz - b.hi[2])
                    if dx * dx + dz * dz < SEEKER_RADIUS * SEEKER_RADIUS:
                        blocked[j * self.nx + i] = 1
        self.blocked = blocked
        self.reached = bytearray(self.nx * self.nz)
        si, sj = self.cell_of(start)
        self.start_free = 0 <= si < self.nx and 0 <= sj < self.nz and not blocked[sj * self.nx + si]
        if self.start_free:
            stack = [(si, sj)]
            self.reached[sj * self.nx + si] = 1
            while stack:
                i, j = stack.pop()
                for a, b in ((i + 1, j), (i - 1, j), (i, j + 1), (i, j - 1)):
                    if 0 <= a < self.nx and 0 <= b < self.nz:
                        k = b * self.nx + a
                        if not blocked[k] and not self.reached[k]:
                            self.reached[k] = 1
                            stack.append((a, b))

    @staticmethod
    def cell_range(a, b, origin, n):
        return max(0, int(math.floor((a - origin) / CELL))), min(n, int(math.ceil((b - origin) / CELL)) + 1)

    def cell_of(self, p):
        return int((p[0] - self.x0) / CELL), int((p[1] - self.z0) / CELL)

    def reachable_near(self, x, z, radius):
        i0, i1 = self.cell_range(x - radius, x + radius, self.x0, self.nx)
        j0, j1 = self.cell_range(z - radius, z + radius, self.z0, self.nz)
        cells = []
        for j in range(j0, j1):
            for i in range(i0, i1):
                if self.reached[j * self.nx + i]:
                    cx, cz = self.x0 + (i + 0.5) * CELL, self.z0 + (j + 0.5) * CELL
                    d = math.hypot(cx - x, cz - z)
                    if d <= radius:
                        cells.append((d, cx, cz))
        cells.sort()
        return cells


def kid_points(x, z, yaw, posture, fill=False):
    """Points inside the room a kid takes: a small grid, a little inside its outline."""
    hw, h, f0, f1 = POSTURES[posture]
    s, c = math.sin(math.radians(yaw)), math.cos(math.radians(yaw))
    n = 4 if fill else 2
    pts = []
    for a in range(n + 1):
        for b in range(n + 1):
            for k in range(n + 1):
                lx = -hw * 0.9 + 1.8 * hw * a / n
                ly = 0.03 + (h - 0.06) * b / n
                lz = f0 * 0.9 + (f1 - f0) * 0.9 * k / n
                pts.append((x + c * lx + s * lz, ly, z - s * lx + c * lz))
    return pts


def solid_near(boxes, x, z, reach):
    return [b for b in boxes if b.hi[1] > 0.02 and b.lo[0] < x + reach and b.hi[0] > x - reach
            and b.lo[2] < z + reach and b.hi[2] > z - reach]


def check_kid_room(boxes, where, x, z, yaw, posture):
    near = solid_near(boxes, x, z, 1.5)
    for p in kid_points(x, z, yaw, posture, fill=True):
        for b in near:
            if b.contains(p):
                return "%s: a kid there would be inside %s" % (where, b.path)
    return None


def visible_from(boxes, eye, target):
    for b in boxes:
        if b.layer != TAP_THROUGH and b.hits_segment(eye, target):
            return False
    return True


def check_tappable(boxes, walk, where, x, z, yaw, posture):
    """Some point of the kid can be seen, within tap reach, from a place the seeker walks to."""
    targets = kid_points(x, z, yaw, posture)
    blockers = [b for b in solid_near(boxes, x, z, TAP_REACH + 0.5) if b.layer != TAP_THROUGH]
    for _, cx, cz in walk.reachable_near(x, z, TAP_REACH):
        eye = (cx, EYE_HEIGHT, cz)
        for t in targets:
            if math.dist(eye, t) <= TAP_REACH and visible_from(blockers, eye, t):
                return None
    return "%s: no place the seeker can walk to sees this kid within %.1f m" % (where, TAP_REACH)


def inside(rects, x, z, margin=0.0):
    return any(x0 + margin <= x <= x1 - margin and z0 + margin <= z <= z1 - margin for (x0, z0, x1, z1) in rects)
