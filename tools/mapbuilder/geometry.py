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
TAP_REACH = 1.8  # a little under the 2 m ray, so a kid is never just out of reach
CELL = 0.1
TAP_THROUGH = "InteractIgnored"
# The seeker's camera looks this far down and sees this far either side of it, in degrees;
# the seeker only turns, so a tap can only land within that band (a margin kept at its edges).
CAMERA_PITCH = 25.0
VIEW_BAND = 30.0 - 4.0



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
    """Where the seeker's capsule fits, flooded from the start points. Above the ground
    (floor_y > 0) a cell also needs a floor under it: a box whose top is at floor_y."""

    def __init__(self, boxes, bounds, start, floor_y=0.0):
        starts = start if isinstance(start[0], (tuple, list)) else [start]
        self.floor_y = floor_y
        (self.x0, self.z0), (x1, z1) = bounds
        self.nx = int(math.ceil((x1 - self.x0) / CELL))
        self.nz = int(math.ceil((z1 - self.z0) / CELL))
        blocked = bytearray(self.nx * self.nz)
        for b in boxes:
            if b.hi[1] <= floor_y + 0.05 or b.lo[1] >= floor_y + SEEKER_HEIGHT:
                continue  # the floor, ceilings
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
        if floor_y > 0.05:
            floored = bytearray(self.nx * self.nz)
            for b in boxes:
                if abs(b.hi[1] - floor_y) > 0.06:
                    continue
                i0, i1 = self.cell_range(b.lo[0] + 0.05, b.hi[0] - 0.05, self.x0, self.nx)
                j0, j1 = self.cell_range(b.lo[2] + 0.05, b.hi[2] - 0.05, self.z0, self.nz)
                for j in range(j0, j1 - 1):
                    for i in range(i0, i1 - 1):
                        floored[j * self.nx + i] = 1
            for k in range(self.nx * self.nz):
                if not floored[k]:
                    blocked[k] = 1
        self.blocked = blocked
        self.reached = bytearray(self.nx * self.nz)
        stack = []
        self.start_free = False
        for point in starts:
            si, sj = self.cell_of(point)
            if 0 <= si < self.nx and 0 <= sj < self.nz and not blocked[sj * self.nx + si]:
                self.start_free = True
                self.reached[sj * self.nx + si] = 1
                stack.append((si, sj))
        if stack:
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


def kid_points(x, z, yaw, posture, y0=0.0, coarse=False):
    """Points inside the meshes of a kid hiding at the spot, in the world: all of them, or
    (coarse) one every 8 cm over the kid."""
    import kidpose
    s, c = math.sin(math.radians(yaw)), math.cos(math.radians(yaw))
    pts = kidpose.coarse_points(posture) if coarse else kidpose.points(posture)
    return [(x + c * lx + s * lz, y0 + ly, z - s * lx + c * lz) for lx, ly, lz in pts]


def solid_near(boxes, x, z, reach):
    return [b for b in boxes if b.hi[1] > 0.02 and b.lo[0] < x + reach and b.hi[0] > x - reach
            and b.lo[2] < z + reach and b.hi[2] > z - reach]


def check_kid_room(boxes, where, x, z, yaw, posture, y0=0.0):
    near = [b for b in solid_near(boxes, x, z, 1.5) if b.hi[1] > y0 + 0.02 and b.lo[1] < y0 + 1.8]
    if not near:
        return None
    pts = kid_points(x, z, yaw, posture, y0)
    lo = [min(p[i] for p in pts) for i in range(3)]
    hi = [max(p[i] for p in pts) for i in range(3)]
    for b in near:
        # Only the pieces that reach into the kid's box need a look point by point.
        if any(b.hi[i] < lo[i] - 0.02 or b.lo[i] > hi[i] + 0.02 for i in range(3)):
            continue
        for p in pts:
            if b.contains(p, 0.015):  # the points are a few centimetres apart: err on the safe side
                return "%s: a kid there would be inside %s" % (where, b.path)
    return None


def visible_from(boxes, eye, target):
    for b in boxes:
        if b.layer != TAP_THROUGH and b.hits_segment(eye, target):
            return False
    return True


def check_tappable(boxes, walk, where, x, z, yaw, posture, y0=0.0):
    """Some point of the kid can be seen, within tap reach, from a place the seeker walks to."""
    targets = kid_points(x, z, yaw, posture, y0, coarse=True)
    blockers = [b for b in solid_near(boxes, x, z, TAP_REACH + 0.5) if b.layer != TAP_THROUGH]
    for _, cx, cz in walk.reachable_near(x, z, TAP_REACH):
        eye = (cx, y0 + EYE_HEIGHT, cz)
        for t in targets:
            across = math.hypot(t[0] - eye[0], t[2] - eye[2])
            below = math.degrees(math.atan2(eye[1] - t[1], max(across, 1e-6)))
            if across < 0.25 or abs(below - CAMERA_PITCH) > VIEW_BAND:
                continue
            if math.dist(eye, t) <= TAP_REACH and visible_from(blockers, eye, t):
                return None
    return "%s: no place the seeker can walk to sees this kid within %.1f m" % (where, TAP_REACH)


def inside(rects, x, z, margin=0.0):
    return any(x0 + margin <= x <= x1 - margin and z0 + margin <= z <= z1 - margin for (x0, z0, x1, z1) in rects)


class Mesh(Box):
    def __init__(self, lo, hi, layer, path, shape, colour, aligned):
        Box.__init__(self, lo, hi, layer, path)
        self.shape, self.colour, self.aligned = shape, tuple(colour), aligned
        self.alpha = colour[3] if len(colour) > 3 else 1


def meshes(roots):
    """World boxes of every mesh in the trees; `aligned` when its turn is a multiple of 90."""
    out = []

    def visit(node, parent, path):
        m = mat_mul(parent, trs(node.pos, node.rot, node.scale))
        path = path + "/" + node.name
        f = node.fields("MeshRenderer")
        if f:
            corners = [apply(m, (dx * 0.5, dy * 0.5, dz * 0.5)) for dx in (-1, 1) for dy in (-1, 1) for dz in (-1, 1)]
            lo = tuple(min(p[i] for p in corners) for i in range(3))
            hi = tuple(max(p[i] for p in corners) for i in range(3))
            aligned = all(min(abs(m[i][j]) for j in range(3) if abs(m[i][j]) > 1e-6) > 0 and
                          sum(1 for j in range(3) if abs(m[i][j]) > 1e-6) == 1 for i in range(3))
            colour = f.get("color", [1, 1, 1, 1])
            out.append(Mesh(lo, hi, node.layer or "Default", path, f.get("mesh", "box"), colour, aligned))
        for child in node.children:
            visit(child, m, path)

    identity = [[1 if i == j else 0 for j in range(4)] for i in range(4)]
    for r in roots:
        if not r.template:
            visit(r, identity, "")
    return out


def coplanar_overlaps(boxes, min_area=1e-3):
    """Pairs of aligned box meshes of different colours with faces in one plane, facing one
    way, overlapping: the renderer cannot tell which is in front, so they flicker. A face
    pressed against another box's face (the back of a picture on its wall) is never seen."""
    faces = {}
    for b in boxes:
        if b.shape != "box" or not b.aligned:
            continue
        for axis in range(3):
            for side, coord in ((-1, b.lo[axis]), (1, b.hi[axis])):
                if axis == 1 and side < 0:
                    continue  # undersides rest on something or are seen from nowhere
                faces.setdefault((axis, side, round(coord, 4)), []).append(b)

    def rect(b, u, v):
        return b.lo[u], b.hi[u], b.lo[v], b.hi[v]

    def pressed(against, r):
        """The face's middle and the insides of its corners all lie on faces it is against."""
        du, dv = (r[1] - r[0]) * 0.05, (r[3] - r[2]) * 0.05
        probes = [((r[0] + r[1]) / 2, (r[2] + r[3]) / 2)] + \
            [(a, b) for a in (r[0] + du, r[1] - du) for b in (r[2] + dv, r[3] - dv)]
        return all(any(o[0] <= a <= o[1] and o[2] <= b <= o[3] for o in against) for a, b in probes)

    solid = [b for b in boxes if b.alpha > 0.99 and b.shape == "box" and b.aligned]

    def buried(face_box, axis, coord, u, v):
        """The face's middle lies inside another opaque box (a floor's edge under a wall)."""
        p = [0.0, 0.0, 0.0]
        p[axis] = coord
        p[u] = (face_box.lo[u] + face_box.hi[u]) / 2
        p[v] = (face_box.lo[v] + face_box.hi[v]) / 2
        return any(o is not face_box and all(o.lo[i] + 1e-4 < p[i] < o.hi[i] - 1e-4 for i in range(3)) for o in solid)

    out = []
    for (axis, side, coord), group in faces.items():
        if len(group) < 2:
            continue
        u, v = [i for i in range(3) if i != axis]
        against = [rect(b, u, v) for b in faces.get((axis, -side, coord), []) if b.alpha > 0.99]
        hidden = {}

        def seen(b):
            if id(b) not in hidden:
                hidden[id(b)] = pressed(against, rect(b, u, v)) or buried(b, axis, coord, u, v)
            return not hidden[id(b)]

        for i, a in enumerate(group):
            for b in group[i + 1:]:
                if a.colour == b.colour:
                    continue  # the same paint either way
                du = min(a.hi[u], b.hi[u]) - max(a.lo[u], b.lo[u])
                dv = min(a.hi[v], b.hi[v]) - max(a.lo[v], b.lo[v])
                if du > 0.005 and dv > 0.005 and du * dv > min_area and seen(a) and seen(b):
                    out.append((a, b))
    return out


def covered_fraction(occluders, eye, points):
    """How much of a kid (its sample points) something stands in front of, seen from eye."""
    if not points:
        return 1.0
    hidden = 0
    for p in points:
        for b in occluders:
            if b.hits_segment(eye, p) and not b.contains(p, -0.01):
                hidden += 1
                break
    return hidden / len(points)
