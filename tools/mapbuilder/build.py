#!/usr/bin/env python3
"""Builds the map scenes under content/Maps from the descriptions in maps/.

    python3 tools/mapbuilder/build.py          rewrite the scenes and the list of maps
    python3 tools/mapbuilder/build.py --check  only report whether the files are up to date
    python3 tools/mapbuilder/build.py --preview DIR   also draw each map from above (DIR/<Name>.png)

    python3 tools/mapbuilder/build.py --find-spots NAME   propose hiding spots for a map

Each description (maps/<name>.py, a dict named MAP) gives the rooms, walls with their door
and window gaps, furniture, props that react to taps, an upper floor, lights, the night
sky, the seeker's start point, the kid placeholders, the hiding spots, pickup places and
other template instances; README.md beside this file lists every entry and its format.
The map's root object is named "<Name>_p<index>": the game reads the map's position in the
list of maps back from the number after the "p", so names must have no lowercase "p". Before
writing, every map is checked (checks.py): the seeker can walk to each hiding spot and tap
the kid there, the kid fits and is partly covered, nothing flickers, and the start and the
placeholders stand in the open.
"""

import math
import os
import sys

sys.dont_write_bytecode = True  # keep the source tree clean
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "contentkit"))

import checks  # noqa: E402
import contentkit  # noqa: E402
import dogspots  # noqa: E402
import kit  # noqa: E402
import preview  # noqa: E402
import props  # noqa: E402
import spotfinder  # noqa: E402
from maps import (beach, bonfire, castle, farm, garden, clinic, house, library, office, school,  # noqa: E402
                  market, yard)
from scene import Node, Ref, dumps, scene_text  # noqa: E402

# The order of this list is the order of the maps in the game.
MAPS = [house.MAP, school.MAP, garden.MAP, yard.MAP, office.MAP, market.MAP, library.MAP, clinic.MAP,
        farm.MAP, beach.MAP, castle.MAP, bonfire.MAP]
# The module each map's description comes from, by map name (its docstring is its theme).
MAPS_MODULES = {m.MAP["name"]: m.__name__ for m in (house, school, garden, yard, office, market, library, clinic,
                                                    farm, beach, castle, bonfire)}

# The sun is the main scene's (day and night switch its colour); maps bring only their lamps.
START_HEIGHT = 0.05  # the seeker's feet, just clear of the floor
# The light component's own numbering of its kinds.
LIGHT_TYPES = {"spot": 0, "directional": 1, "point": 2}
POSTURE_NAMES = checks.POSTURE_NAMES
SLAB_THICKNESS = 0.3
NIGHT_COLOUR = [0.25, 0.3, 0.5, 1]



# The renderer adds light linearly, with no tone curve, and the main scene's sun (about 0.54
# on a floor) reaches every room, as ceilings cast no shadow. Ambient and lamps are scaled so
# that a floor in sun under a lamp still takes less than full light and a pale floor keeps
# its colour instead of burning out to white (tools/screenshots/exposure.py measures each
# map's start view). Map descriptions give colours as a designer sees them; these scale them.
AMBIENT_LEVEL = 0.35
LAMP_LEVEL = 0.25


def exposed(settings):
    out = dict(settings)
    for key in ("ambientSkyColor", "ambientEquatorColor", "ambientGroundColor"):
        if key in out:
            c = out[key]
            out[key] = [round(v * AMBIENT_LEVEL, 3) for v in c[:3]] + list(c[3:])
    return out

def yaw_towards(x, z, tx, tz):
    return math.degrees(math.atan2(tx - x, tz - z))


def floor_nodes(parent, desc, y=0.0):
    """Structure, furniture and props of one floor (the ground, or an upper floor's dict)."""
    structure = parent.add(Node("Structure"))
    if y == 0:
        (bx0, bz0), (bx1, bz1) = desc["bounds"]
        structure.add(kit.floor_slab(bx0, bz0, bx1, bz1, desc["ground"]))
    for i, (x0, z0, x1, z1) in enumerate(desc.get("slabs", [])):
        structure.add(kit.block("Slab%d" % i, x0, -SLAB_THICKNESS, z0, x1, 0, z1, desc["slab"]))
    laid = []
    for r in desc.get("rooms", []):
        room_name, x0, z0, x1, z1, floor = r[:6]
        if floor:
            level = sum(1 for (a0, b0, a1, b1) in laid if a0 < x1 and x0 < a1 and b0 < z1 and z0 < b1)
            structure.add(kit.floor_cover(room_name + "Floor", x0, z0, x1, z1, floor, level))
            laid.append((x0, z0, x1, z1))
        if len(r) > 6 and r[6]:
            structure.add(kit.ceiling(room_name + "Ceiling", x0, z0, x1, z1, r[6]))
    for w in desc.get("walls", []):
        wall_name, a, b, colour = w[:4]
        options = w[4] if len(w) > 4 else {}
        structure.add(kit.wall(wall_name, a, b, colour, **options))

    furniture = parent.add(Node("Furniture"))
    for f in desc.get("furniture", []):
        kind, x, z = f[:3]
        yaw = f[3] if len(f) > 3 else 0
        options = dict(f[4]) if len(f) > 4 else {}
        label = options.pop("name", None)
        furniture.add(kit.place(kind, x, z, yaw, name=label, **options))

    if desc.get("props"):
        holder = parent.add(Node("Props"))
        for p in desc["props"]:
            kind, x, z = p[:3]
            yaw = p[3] if len(p) > 3 else 0
            holder.add(props.make(kind, x, z, yaw, **(dict(p[4]) if len(p) > 4 else {})))


def instance_node(entry, default_name):
    """A content template placed at a position and turn, with field overrides."""
    pos = entry.get("pos", (0, 0, 0))
    if len(pos) == 2:
        pos = (pos[0], 0, pos[1])
    rot = entry.get("rot", (0, entry.get("yaw", 0), 0))
    if entry.get("template"):
        return Node(entry.get("name", default_name), pos=pos, rot=rot, template=entry["template"],
                    overrides=entry.get("overrides", []))
    return Node(entry.get("name", default_name), pos=pos, rot=rot)


def build(desc, index):
    name = "%s_p%d" % (desc["name"], index)
    root = Node(name)
    floor_nodes(root, desc)
    upper = desc.get("upper")
    if upper:
        floor_nodes(root.add(Node("Upstairs", pos=(0, upper["height"], 0))), upper, upper["height"])

    lights = root.add(Node("Lights"))
    for i, l in enumerate(desc["lights"] + (upper or {}).get("lights", [])):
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
    spot_nodes = []
    for spot in all_spots(desc):
        posture, x, z, yaw, label, y = spot
        s = spots.add(Node("%s_%s" % (POSTURE_NAMES[posture], label), pos=(x, y, z), rot=(0, yaw, 0)))
        s.component("Spot", hide=posture)
        spot_nodes.append(s)

    if desc.get("pickups") or desc.get("instances"):
        placed = root.add(Node("Pickups"))
        for i, entry in enumerate(desc.get("pickups", [])):
            placed.add(instance_node(entry, "PickupPlace%d" % i))
        for i, entry in enumerate(desc.get("instances", [])):
            placed.add(instance_node(entry, "Instance%d" % i))

    night = desc.get("night", {})
    root.component("NightLighting", nightSkybox=night.get("sky", "Skies/Night"),
                   nightColor=night.get("color", NIGHT_COLOUR))
    root.component("Map", kids=Ref(kids), startPos=Ref(start))
    dogspots.place(desc, root, spot_nodes, all_spots(desc))
    return root


def all_spots(desc):
    """Every spot as (posture, x, z, yaw, label, floor height): the ground's, then upstairs'."""
    out = [tuple(s[:5]) + (0.0,) for s in desc["spots"]]
    upper = desc.get("upper")
    if upper:
        out += [tuple(s[:5]) + (float(upper["height"]),) for s in upper.get("spots", [])]
    return out


def outputs(preview_dir=None):
    files = {}
    problems = checks.check_map_list(MAPS)
    references = []
    for index, desc in enumerate(MAPS):
        root = build(desc, index)
        problems += checks.check(desc, root)
        if preview_dir:
            preview.write_png(os.path.join(preview_dir, desc["name"] + ".png"), root, desc)
        path = "Maps/" + desc["name"]
        references.append(path)
        files[path + ".scene.json"] = scene_text([root], exposed(desc["settings"]))
    files["Maps/MapScenes.asset.json"] = dumps(
        {"type": "AssetDictionnary", "fields": {"_references": references}}) + "\n"
    files[kit.GLASS_MATERIAL + ".asset.json"] = dumps({"type": "Material", "fields": kit.GLASS_MATERIAL_FIELDS}) + "\n"
    return files, problems


def find_spots(name, floor, count):
    for index, desc in enumerate(MAPS):
        if desc["name"] == name:
            root = build(desc, index)
            keep = all_spots(desc)
            for s in spotfinder.find(desc, root, floor, count, keep):
                print("        %r," % (s,))
            return 0
    print("no map named " + name, file=sys.stderr)
    return 1


def main():
    parser = contentkit.arguments(__doc__)
    parser.add_argument("--preview", metavar="DIR", help="draw every map from above into DIR")
    parser.add_argument("--find-spots", metavar="MAP", help="propose hiding spots for the named map and write nothing")
    parser.add_argument("--floor", type=int, default=0, help="with --find-spots: 0 the ground, 1 upstairs")
    parser.add_argument("--count", type=int, default=16, help="with --find-spots: how many to propose")
    args = parser.parse_args()
    if args.find_spots:
        return find_spots(args.find_spots, args.floor, args.count)

    if args.preview:
        os.makedirs(args.preview, exist_ok=True)
    files, problems = outputs(args.preview)
    for p in problems:
        print("problem: " + p, file=sys.stderr)
    if problems:
        return 1
    return contentkit.sync(files, args.check, __file__)


if __name__ == "__main__":
    sys.exit(main())
