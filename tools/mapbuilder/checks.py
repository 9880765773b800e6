"""What makes a built map play well, checked before it is written; each problem is a
readable line naming the map and the place.

- the seeker starts in the open, looking into the room rather than at a wall;
- the kid placeholders stand in the open in front of the start point, apart from each other;
- there are enough spots (14 or more, two more than placeholders, all four postures);
- a kid fits each spot: no part of any kid model, posed as the spot's posture poses it,
  is inside something solid;
- each spot can be reached: some place the seeker walks to (on the spot's floor, reached by
  the stairs or the lift) sees the kid within tap reach;
- each spot hides: from the start and from the map's walkways something covers part of a
  kid there;
- no two surfaces lie in one plane over each other (they would flicker);
- something to tap of several kinds: props of at least three kinds in every map;
- and over the list of maps: no more than two maps in a row on one floor, so a player
  climbs stairs or takes a lift at least every third map.
"""

import math

import geometry

POSTURE_NAMES = ["StandUp", "Crouch", "Lengthen", "LengthenBack"]
MIN_PLACEHOLDERS = 8
MIN_SPOTS = 14
# A kid counts as partly covered when this share of it is behind something.
MIN_COVER = 0.15
# Viewpoints farther than this see too little of a kid to matter.
VIEW_RANGE = 12.0
# Room kept free round the places stairs and lifts set the seeker down.
LANDING_CLEAR = 1.5
# Room the start point needs in front of the seeker's eyes.
START_VIEW = 2.5
# Kinds of tappable props each map offers at least.
MIN_PROP_KINDS = 3
# Maps in a row that may have a single floor.
MAX_SINGLE_FLOOR_RUN = 2


def floors(desc):
    """(height, walk areas as rectangles) of the ground and of the upper floor if any."""
    out = [(0.0, [r[1:5] for r in desc["rooms"]])]
    upper = desc.get("upper")
    if upper:
        out.append((float(upper["height"]), list(upper.get("slabs", []))))
    return out


def arrivals(root, height):
    """Where the stairs and lifts leave the seeker on the floor at `height`: the top step of
    every staircase and the lobby in front of every lift stop at that height."""
    out = []
    for node, m in _walk(root):
        if node.has("Stairs") and node.children:
            steps = [c for c in node.children if c.name.startswith("Step")]
            top = geometry.apply(geometry.mat_mul(m, geometry.trs(steps[-1].pos, steps[-1].rot, steps[-1].scale)), (0, 0, 0))
            if abs(top[1] - height) < 0.1:
                out.append((top[0], top[2]))
        if node.has("Elevator"):
            p = geometry.apply(m, (0, 0, -1.2))
            if abs(p[1] - height) < 0.1:
                out.append((p[0], p[2]))
    return out


def _walk(node, parent=None):
    m = geometry.mat_mul(parent or [[1 if i == j else 0 for j in range(4)] for i in range(4)],
                         geometry.trs(node.pos, node.rot, node.scale))
    yield node, m
    for c in node.children:
        yield from _walk(c, m)


def check(desc, root):
    problems = []
    tag = desc["name"]
    if "p" in tag:
        problems.append("%s: a map's name may hold no lowercase \"p\": the game reads the map's index after the first one" % tag)
    boxes = geometry.colliders([root])
    meshes = geometry.meshes([root])
    sx, sz, syaw = desc["start"]
    walks = {}
    for height, _ in floors(desc):
        starts = [(sx, sz)] if height == 0 else arrivals(root, height)
        walks[height] = geometry.Walkable(boxes, desc["bounds"], starts, height)
    if not walks[0.0].start_free:
        problems.append("%s: the start point is inside something solid" % tag)
    problems += check_start_view(tag, boxes, desc["start"])
    problems += check_prop_kinds(desc)
    problems += check_placeholders(tag, boxes, desc)

    spots = [tuple(s[:5]) + (0.0,) for s in desc["spots"]]
    if desc.get("upper"):
        spots += [tuple(s[:5]) + (float(desc["upper"]["height"]),) for s in desc["upper"].get("spots", [])]
    if len(spots) < max(MIN_SPOTS, len(desc["placeholders"]) + 2):
        problems.append("%s: %d spots for %d placeholders; give the kids some choice (at least %d)" %
                        (tag, len(spots), len(desc["placeholders"]), MIN_SPOTS))
    missing = set(range(4)) - {s[0] for s in spots}
    if missing:
        problems.append("%s: no spot for %s" % (tag, ", ".join(POSTURE_NAMES[m] for m in sorted(missing))))
    areas = dict(floors(desc))
    occluders = [m for m in meshes if m.alpha > 0.6 and m.hi[1] - m.lo[1] > 0.05]
    views = [(sx, sz, 0.0)] + [tuple(w) + ((0.0,) if len(w) == 2 else ()) for w in desc.get("walkways", [])]
    landings = {y: arrivals(root, y) for y, _ in floors(desc)}
    for posture, x, z, yaw, label, y in spots:
        if any(math.hypot(x - ax, z - az) < LANDING_CLEAR for ax, az in landings[y]):
            problems.append("%s spot %s: a kid there would stand where the stairs or the lift set the seeker down" %
                            (tag, label))
        where = "%s spot %s (%s at %.2f, %.2f%s)" % (tag, label, POSTURE_NAMES[posture], x, z, ", upstairs" if y else "")
        if not geometry.inside(areas[y], x, z, 0.1):
            problems.append(where + ": outside the map's rooms")
            continue
        p = spot_problem(boxes, walks[y], where, x, z, yaw, posture, y) or \
            cover_problem(occluders, views, where, x, z, yaw, posture, y)
        if p:
            problems.append(p)
    for a, b in geometry.coplanar_overlaps(meshes):
        problems.append("%s: %s and %s lie in one plane over each other and would flicker" % (tag, a.path, b.path))
    return problems


def spot_problem(boxes, walk, where, x, z, yaw, posture, y):
    return geometry.check_kid_room(boxes, where, x, z, yaw, posture, y) or \
        geometry.check_tappable(boxes, walk, where, x, z, yaw, posture, y)


def cover_problem(occluders, views, where, x, z, yaw, posture, y):
    points = geometry.kid_points(x, z, yaw, posture, y, coarse=True)
    near = [b for b in occluders if b.hi[0] > x - VIEW_RANGE and b.lo[0] < x + VIEW_RANGE and
            b.hi[2] > z - VIEW_RANGE and b.lo[2] < z + VIEW_RANGE]
    for vx, vz, vy in views:
        if vy != y or math.hypot(vx - x, vz - z) > VIEW_RANGE:
            continue
        eye = (vx, vy + geometry.EYE_HEIGHT, vz)
        if geometry.covered_fraction(near, eye, points) < MIN_COVER:
            return "%s: hides nothing: a kid there is in full view from (%.1f, %.1f)" % (where, vx, vz)
    return None


def prop_kinds(desc):
    return {p[0] for p in desc.get("props", []) + (desc.get("upper") or {}).get("props", [])}


def check_prop_kinds(desc):
    kinds = prop_kinds(desc)
    if len(kinds) < MIN_PROP_KINDS:
        return ["%s: props of %d kind%s (%s); give the seeker at least %d kinds of things to tap" %
                (desc["name"], len(kinds), "" if len(kinds) == 1 else "s", ", ".join(sorted(kinds)) or "none",
                 MIN_PROP_KINDS)]
    return []


def check_map_list(maps):
    """Problems of the list of maps as a whole, in the order the game plays them."""
    problems = []
    run = []
    for desc in maps:
        run = [] if desc.get("upper") else run + [desc["name"]]
        if len(run) == MAX_SINGLE_FLOOR_RUN + 1:
            problems.append("maps %s: %d maps in a row on one floor; give one of them an upper floor" %
                            (", ".join(run), len(run)))
    return problems


def check_start_view(tag, boxes, start):
    sx, sz, syaw = start
    eye = (sx, geometry.EYE_HEIGHT, sz)
    fx, fz = math.sin(math.radians(syaw)), math.cos(math.radians(syaw))
    ahead = (sx + fx * START_VIEW, geometry.EYE_HEIGHT, sz + fz * START_VIEW)
    if not geometry.visible_from(boxes, eye, ahead):
        return ["%s: the start point faces something within %.1f m instead of the room" % (tag, START_VIEW)]
    return []


def check_placeholders(tag, boxes, desc):
    problems = []
    holders = desc["placeholders"]
    sx, sz, syaw = desc["start"]
    if len(holders) < MIN_PLACEHOLDERS:
        problems.append("%s: only %d placeholders" % (tag, len(holders)))
    eye = (sx, geometry.EYE_HEIGHT, sz)
    fx, fz = math.sin(math.radians(syaw)), math.cos(math.radians(syaw))
    for i, (x, z) in enumerate(holders):
        where = "%s placeholder %d (%.2f, %.2f)" % (tag, i, x, z)
        p = geometry.check_kid_room(boxes, where, x, z, 0, 0)
        if p:
            problems.append(p)
        dx, dz = x - sx, z - sz
        dist = math.hypot(dx, dz)
        if dist < 1.5 or dist > 9 or (dx * fx + dz * fz) / dist < math.cos(math.radians(50)):
            problems.append(where + ": not in the open in front of the start point")
        elif not geometry.visible_from(boxes, eye, (x, 0.9, z)):
            problems.append(where + ": hidden from the start point")
        for j, (x2, z2) in enumerate(holders[:i]):
            if math.hypot(x - x2, z - z2) < 1.4:
                problems.append("%s: placeholders %d and %d stand too close" % (tag, j, i))
    return problems
