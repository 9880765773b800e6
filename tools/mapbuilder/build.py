#!/usr/bin/env python3
"""Builds the map scenes under content/Maps from the descriptions in maps/.

    python3 tools/mapbuilder/build.py          rewrite the scenes and the list of maps
    python3 tools/mapbuilder/build.py --check  only report whether the files are up to date
    python3 tools/mapbuilder/build.py --preview DIR   also draw each map from above (DIR/<Name>.png)

Each description (maps/<name>.py, a dict named MAP) gives the rooms, walls with their door
and window gaps, furniture, lights, the seeker's start point, the kid placeholders and the
hiding spots. The map's root object is named "<Name>_p<index>": the game reads the map's
position in the list of maps back from the number after the "p", so names must have no
other lowercase "p" before it. Before writing, every map is checked: the seeker can walk to
each hiding spot and see the kid there within tap reach, no kid stands inside something
solid, and the placeholders stand in the open in front of the start point.
"""

import argparse
import math
import os
import sys

sys.dont_write_bytecode = True  # keep the source tree clean
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import geometry  # noqa: E402
import kit  # noqa: E402
import preview  # noqa: E402
from maps import garden, house, school, yard  # noqa: E402
from scene import Node, Ref, dumps, scene_text  # noqa: E402

# The order of this list is the order of the maps in the game.
MAPS = [house.MAP, school.MAP, garden.MAP, yard.MAP]

# The sun is the main scene's (day and night switch its colour); maps bring only their lamps.
CONTENT = os.path.normpath(os.path.join(HERE, "..", "..", "content"))
START_HEIGHT = 0.05  # the seeker's feet, just clear of the floor
# The light component's own numbering of its kinds.
LIGHT_TYPES = {"spot": 0, "directional": 1, "point": 2}
POSTURE_NAMES = ["StandUp", "Crouch", "Lengthen", "LengthenBack"]
MIN_PLACEHOLDERS = 8



# The renderer adds light linearly, with no tone curve: ambient, the sun and the lamps
# together should stay near 1 so that pale walls keep their shading instead of burning
# out to white. Map descriptions give colours as a designer sees them; these scale them.
AMBIENT_LEVEL = 0.5
LAMP_LEVEL = 0.6


def exposed(settings):
    out = dict(settings)
    for key in ("ambientSkyColor", "ambientEquatorColor", "ambientGroundColor"):
        if key in out:
            c = out[key]
            out[key] = [round(v * AMBIENT_LEVEL, 3) for v in c[:3]] + list(c[3:])
    return out

def yaw_towards(x, z, tx, tz):
    return math.degrees(math.atan2(tx - x, tz - z))


def build(desc, index):
    name = "%s_p%d" % (desc["name"], index)
    root = Node(name)

    structure = root.add(Node("Structure"))
    (bx0, bz0), (bx1, bz1) = desc["bounds"]
    structure.add(kit.floor_slab(bx0, bz0, bx1, bz1, desc["ground"]))
    for r in desc["rooms"]:
        room_name, x0, z0, x1, z1, floor = r[:6]
        if floor:
            structure.add(kit.floor_cover(room_name + "Floor", x0, z0, x1, z1, floor))
        if len(r) > 6 and r[6]:
            structure.add(kit.ceiling(room_name + "Ceiling", x0, z0, x1, z1, r[6]))
    for w in desc["walls"]:
        wall_name, a, b, colour = w[:4]
        options = w[4] if len(w) > 4 else {}
        structure.add(kit.wall(wall_name, a, b, colour, **options))

    furniture = root.add(Node("Furniture"))
    for f in desc["furniture"]:
        kind, x, z = f[:3]
        yaw = f[3] if len(f) > 3 else 0
        options = dict(f[4]) if len(f) > 4 else {}
        label = options.pop("name", None)
        furniture.add(kit.place(kind, x, z, yaw, name=label, **options))

    lights = root.add(Node("Lights"))
    for i, l in enumerate(desc["lights"]):
        n = lights.add(Node(l.get("name", "Light%d" % i), pos=l.get("pos", (0, 2.5, 0)), rot=l.get("rot", (0, 0, 0))))
        n.component("Light", lightType=LIGHT_TYPES[l["kind"]], color=l.get("color", [1, 1, 1, 1]),
                    intensity=round(l.get("intensity", 1.0) * LAMP_LEVEL, 3),
                    range=l.get("range", 10.0), spotAngle=l.get("spotAngle", 30.0))

    sx, sz, syaw = desc["start"]
    start = root.add(Node("startPos", pos=(sx, START_HEIGHT, sz), rot=(0, syaw, 0)))

    kids = root.add(Node("Kids"))
    kids.component("KidGenerator", runDirection=desc["runDirection"])
    for i, (x, z) in enumerate(desc["placeholders"]):
        kids.add(Node("Placeholder%d" % i, pos=(x, 0, z), rot=(0, round(yaw_towards(x, z, sx, sz), 1), 0)))

    spots = root.add(Node("Spots"))
    for posture, x, z, yaw, label in desc["spots"]:
        s = spots.add(Node("%s_%s" % (POSTURE_NAMES[posture], label), pos=(x, 0, z), rot=(0, yaw, 0)))
        s.component("Spot", hide=posture)

    root.component("Map", kids=Ref(kids), startPos=Ref(start))
    return root


def check(desc, root):
    """Problems that would spoil the map for a player, as readable lines."""
    problems = []
    boxes = geometry.colliders([root])
    sx, sz, syaw = desc["start"]
    walk = geometry.Walkable(boxes, desc["bounds"], (sx, sz))
    rooms = [r[1:5] for r in desc["rooms"]]
    tag = desc["name"]
    if not walk.start_free:
        problems.append("%s: the start point is inside something solid" % tag)

    spots = desc["spots"]
    if len(spots) < len(desc["placeholders"]) + 4:
        problems.append("%s: %d spots for %d placeholders; give the kids some choice" %
                        (tag, len(spots), len(desc["placeholders"])))
    missing = set(range(4)) - {s[0] for s in spots}
    if missing:
        problems.append("%s: no spot for %s" % (tag, ", ".join(POSTURE_NAMES[m] for m in sorted(missing))))
    for posture, x, z, yaw, label in spots:
        where = "%s spot %s (%s at %.2f, %.2f)" % (tag, label, POSTURE_NAMES[posture], x, z)
        if not geometry.inside(rooms, x, z, 0.1):
            problems.append(where + ": outside the map's rooms")
            continue
        for p in (geometry.check_kid_room(boxes, where, x, z, yaw, posture),
                  geometry.check_tappable(boxes, walk, where, x, z, yaw, posture)):
            if p:
                problems.append(p)

    holders = desc["placeholders"]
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


def outputs(preview_dir=None):
    files = {}
    problems = []
    references = []
    for index, desc in enumerate(MAPS):
        root = build(desc, index)
        problems += check(desc, root)
        if preview_dir:
            preview.write_png(os.path.join(preview_dir, desc["name"] + ".png"), root, desc)
        path = "Maps/" + desc["name"]
        references.append(path)
        files[path + ".scene.json"] = scene_text([root], exposed(desc["settings"]))
    files["Maps/MapScenes.asset.json"] = dumps(
        {"type": "AssetDictionnary", "fields": {"_references": references}}) + "\n"
    return files, problems


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--check", action="store_true", help="compare with the files on disk, write nothing")
    parser.add_argument("--preview", metavar="DIR", help="draw every map from above into DIR")
    args = parser.parse_args()

    if args.preview:
        os.makedirs(args.preview, exist_ok=True)
    files, problems = outputs(args.preview)
    for p in problems:
        print("problem: " + p, file=sys.stderr)
    if problems:
        return 1
    stale = []
    for rel, text in files.items():
        path = os.path.join(CONTENT, rel)
        old = open(path, encoding="utf-8").read() if os.path.exists(path) else None
        if old == text:
            continue
        stale.append(rel)
        if not args.check:
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w", encoding="utf-8", newline="\n") as f:
                f.write(text)
    if args.check:
        for rel in stale:
            print("out of date: content/" + rel + " (run tools/mapbuilder/build.py)", file=sys.stderr)
        return 1 if stale else 0
    for rel in stale:
        print("wrote content/" + rel)
    return 0


if __name__ == "__main__":
    sys.exit(main())
