"""Where the dog stands for each hiding spot: a DogSpot child of the spot on the nearest
floor the seeker can walk to, far enough from the kid that the two do not overlap. A spot
with no such floor near it gets none, and the dog passes it over."""

import math

import checks
import geometry

NEAREST = 0.7  # metres from the spot: clear of the kid hiding there
FARTHEST = 1.8


def place(desc, root, spot_nodes, spots):
    """`spot_nodes` are the built spot nodes, in the order of `spots` (posture, x, z, yaw,
    label, height)."""
    boxes = geometry.colliders([root])
    sx, sz, _ = desc["start"]
    walks = {}
    for height, _ in checks.floors(desc):
        starts = [(sx, sz)] if height == 0 else checks.arrivals(root, height)
        walks[height] = geometry.Walkable(boxes, desc["bounds"], starts, height)
    for node, (_, x, z, yaw, _, y) in zip(spot_nodes, spots):
        walk = walks.get(float(y))
        if walk is None:
            continue
        cells = [(d, cx, cz) for d, cx, cz in walk.reachable_near(x, z, FARTHEST) if d >= NEAREST]
        if not cells:
            continue
        _, cx, cz = cells[0]
        # Into the spot's own frame, which is turned by its yaw.
        s, c = math.sin(math.radians(yaw)), math.cos(math.radians(yaw))
        dx, dz = cx - x, cz - z
        local = (round(c * dx - s * dz, 3), 0, round(s * dx + c * dz, 3))
        node.add(type(node)("DogSpot", pos=local)).component("DogSpot")
