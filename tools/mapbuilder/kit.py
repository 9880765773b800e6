"""The pieces maps are made of: floors, walls with door and window gaps, and furniture.

Every piece is built from unit primitives (centred, size 1) scaled by their object. A
furniture piece stands on the floor at its origin with its front towards local +Z, so a
sofa's back and a wardrobe's back are at local -Z. Solid parts get a box collider in their
own units ([1, 1, 1]); decorative parts have none, and the parts the tap should see through
(glass, leaf canopies) sit on the "InteractIgnored" layer. Window panes are drawn with the
glass material (GLASS_MATERIAL, written beside the maps by build.py): a faint blue tint that
blends with what lies behind, and a sheen of the sky and the sun.
"""

import math

from scene import Node

WALL_HEIGHT = 2.8
WALL_THICKNESS = 0.2
GLASS_LAYER = "InteractIgnored"


def rgb(hex_colour, alpha=1.0):
    h = hex_colour.lstrip("#")
    return [round(int(h[i:i + 2], 16) / 255.0, 3) for i in (0, 2, 4)] + [alpha]


# A few shared colours; maps bring their own palettes too.
WHITE = rgb("f4f1ea")
WOOD = rgb("a0703f")
DARK_WOOD = rgb("6b4423")
LIGHT_WOOD = rgb("d2a86e")
METAL = rgb("9aa3ab")
BLACK = rgb("2b2b30")
GLASS = rgb("bfe3f2", 0.35)
# The window panes' material: the tint (its alpha is how much of the pane's own colour covers
# what lies behind) and "_Sheen", the sky's reflection when seen edge-on and the sun's highlights.
GLASS_MATERIAL = "Materials/Glass"
WHITE_TINT = [1.0, 1.0, 1.0, 1.0]  # a renderer's colour that leaves its material's as it is
GLASS_MATERIAL_FIELDS = {"color": rgb("d6eef7", 0.16), "transparent": True,
                         "floats": [{"name": "_Sheen", "value": 1.0}]}
LEAF = rgb("4f9a3a")
DARK_LEAF = rgb("356f2a")
BARK = rgb("7a5230")


def part(name, center, size, color, solid=True, mesh="box", layer=None, rot=(0, 0, 0), material=None):
    n = Node(name, pos=center, rot=rot, scale=size, layer=layer)
    if material:
        n.component("MeshRenderer", mesh=mesh, color=color, material=material)
    else:
        n.component("MeshRenderer", mesh=mesh, color=color)
    if solid:
        if mesh == "sphere" and size[0] == size[1] == size[2]:
            n.component("SphereCollider", center=[0, 0, 0], radius=0.5)
        else:
            # Round meshes get a slightly smaller box: close enough to walk around.
            inset = 1.0 if mesh == "box" else 0.8
            n.component("BoxCollider", center=[0, 0, 0], size=[inset, 1.0, inset] if mesh == "cylinder" else [inset] * 3)
    return n


def decor(name, center, size, color, mesh="box", rot=(0, 0, 0)):
    return part(name, center, size, color, solid=False, mesh=mesh, rot=rot)


def block(name, x0, y0, z0, x1, y1, z1, color, solid=True, layer=None, material=None):
    """An axis-aligned box given by two corners."""
    return part(name, ((x0 + x1) / 2, (y0 + y1) / 2, (z0 + z1) / 2),
                (abs(x1 - x0), abs(y1 - y0), abs(z1 - z0)), color, solid=solid, layer=layer, material=material)


# --- Structure -------------------------------------------------------------------------------

def floor_slab(x0, z0, x1, z1, color, name="Ground"):
    """The walkable ground: one collider under the whole map, so there are no seams."""
    return block(name, x0, -0.3, z0, x1, 0.0, z1, color)


def floor_cover(name, x0, z0, x1, z1, color, level=0):
    """A room's own floor colour, a thin decorative layer on the ground; a cover laid over
    another one stands a few millimetres higher (level), so the two never share a plane."""
    return block(name, x0, 0.0, z0, x1, 0.01 + 0.004 * level, z1, color, solid=False)


def ceiling(name, x0, z0, x1, z1, color):
    """A room's ceiling. It casts no shadow: the sun lights the room as if through it, so the
    walls, furniture and kids inside still throw theirs."""
    n = block(name, x0, WALL_HEIGHT, z0, x1, WALL_HEIGHT + 0.1, z1, color, solid=False)
    n.fields("MeshRenderer")["castShadows"] = False
    return n


def shade(color, k):
    return [round(min(1.0, c * k), 3) for c in color[:3]] + list(color[3:])


def wall(name, a, b, color, doors=(), windows=(), height=WALL_HEIGHT, thickness=WALL_THICKNESS,
         door_height=2.1, sill=0.9, window_top=2.0, trim=None, frames=True, dado=False, cap=None, piers=0.0,
         bands=()):
    """An axis-aligned wall from a to b on the floor plan (x, z), centred on that line.

    doors and windows are (distance of the opening's centre from a, width). Doors leave a
    gap up to door_height with a lintel above; windows leave a wall below the sill and
    above the top, with a pane between.

    Dressing, all decorative (no collider, so walking and tapping are as without it):
    trim is the colour of the skirting board and, with frames, of the casings round doors
    and windows (a sill, a frame and a cross bar in the pane); dado darkens the wall below
    a rail at hand height; cap lays a coping of that colour on top and piers adds pillars
    of it every so many metres (outdoor walls); bands are (bottom, top, colour) strips along
    both faces, between the doors (a fence's rails, a stone wall's courses).
    """
    (ax, az), (bx, bz) = a, b
    assert ax == bx or az == bz, name + ": walls run along x or z"
    length = abs(bx - ax) + abs(bz - az)
    along_x = az == bz
    sx = 1 if (bx - ax if along_x else bz - az) >= 0 else -1
    holder = Node(name)
    t = thickness / 2

    def piece(label, s0, s1, y0, y1, col, solid=True, layer=None, material=None):
        if s1 - s0 < 1e-6 or y1 - y0 < 1e-6:
            return
        if along_x:
            p0, p1 = ax + sx * s0, ax + sx * s1
            holder.add(block(label, min(p0, p1), y0, az - t, max(p0, p1), y1, az + t, col, solid, layer, material))
        else:
            p0, p1 = az + sx * s0, az + sx * s1
            holder.add(block(label, ax - t, y0, min(p0, p1), ax + t, y1, max(p0, p1), col, solid, layer, material))

    openings = sorted([(c - w / 2, c + w / 2, "door") for c, w in doors] +
                      [(c - w / 2, c + w / 2, "window") for c, w in windows])
    cursor = 0.0
    for i, (s0, s1, kind) in enumerate(openings):
        assert s0 >= cursor - 1e-6 and s1 <= length + 1e-6, name + ": openings overlap or leave the wall"
        piece("Part%d" % i, cursor, s0, 0, height, color)
        if kind == "door":
            piece("Lintel%d" % i, s0, s1, door_height, height, color)
        else:
            piece("Below%d" % i, s0, s1, 0, sill, color)
            piece("Above%d" % i, s0, s1, window_top, height, color)
            # The tap sees through it (its layer); the seeker does not walk through it.
            piece("Pane%d" % i, s0, s1, sill, window_top, WHITE_TINT, True, GLASS_LAYER, GLASS_MATERIAL)
        cursor = s1
    piece("Part%d" % len(openings), cursor, length, 0, height, color)
    def face(label, s0, s1, y0, y1, side, depth, col, clip=True):
        """A decorative slab on one face, standing out `depth` from it."""
        if clip:
            s0, s1 = max(0.0, s0), min(length, s1)
        if s1 - s0 < 1e-6 or y1 - y0 < 1e-6:
            return
        d0, d1 = t, t + depth
        if along_x:
            p0, p1 = sorted((ax + sx * s0, ax + sx * s1))
            z0, z1 = sorted((az + side * d0, az + side * d1))
            holder.add(block(label, p0, y0, z0, p1, y1, z1, col, False))
        else:
            p0, p1 = sorted((az + sx * s0, az + sx * s1))
            x0, x1 = sorted((ax + side * d0, ax + side * d1))
            holder.add(block(label, x0, y0, p0, x1, y1, p1, col, False))

    def through(label, s0, s1, y0, y1, depth, col):
        """A decorative bar across the wall's thickness (a pane's cross bar)."""
        if along_x:
            p0, p1 = sorted((ax + sx * s0, ax + sx * s1))
            holder.add(block(label, p0, y0, az - depth / 2, p1, y1, az + depth / 2, col, False))
        else:
            p0, p1 = sorted((az + sx * s0, az + sx * s1))
            holder.add(block(label, ax - depth / 2, y0, p0, ax + depth / 2, y1, p1, col, False))

    def runs(skip_windows):
        """The stretches of wall face between doors (and windows, when asked)."""
        out, cursor = [], 0.0
        for s0, s1, kind in openings + [(length, length, "end")]:
            if kind == "window" and not skip_windows:
                continue
            if s0 - cursor > 1e-6:
                out.append((cursor, s0))
            cursor = s1
        return out

    casing = 0.07 if trim and frames else 0.0
    if dado:
        rail = trim or shade(color, 0.7)
        for side in (-1, 1):
            for i, (s0, s1) in enumerate(runs(False)):
                # Short of the door casings, so no end of it lies in a casing's plane.
                a, b = s0 + (casing if s0 > 0 else 0), s1 - (casing if s1 < length else 0)
                face("Dado%d" % i, a, b, 0.12, 0.88, side, 0.006, shade(color, 0.9))
                face("Rail%d" % i, a, b, 0.88, 0.93, side, 0.02, rail)
    for j, (y0, y1, col) in enumerate(bands):
        for side in (-1, 1):
            for i, (s0, s1) in enumerate(runs(False)):
                face("Band%d_%d" % (j, i), s0, s1, y0, y1, side, 0.025, col)
    if trim and frames:
        f = 0.07  # the casing's width round the opening
        for side in (-1, 1):
            for i, (s0, s1, kind) in enumerate(openings):
                top = door_height if kind == "door" else window_top
                bottom = 0.0 if kind == "door" else sill - f
                face("Jamb%dL" % i, s0 - f, s0, bottom, top + f, side, 0.025, trim)
                face("Jamb%dR" % i, s1, s1 + f, bottom, top + f, side, 0.025, trim)
                face("Head%d" % i, s0, s1, top, top + f, side, 0.025, trim)
                if kind == "window":
                    face("Sill%d" % i, s0 - f - 0.03, s1 + f + 0.03, sill - 0.03, sill + 0.01, side, 0.07, trim)
        for i, (s0, s1, kind) in enumerate(openings):
            if kind == "window" and s1 - s0 > 0.5:
                mid = (s0 + s1) / 2
                # Inside the pane's edges, so their ends lie in none of its faces.
                through("Mullion%d" % i, mid - 0.025, mid + 0.025, sill + 0.005, window_top - 0.005, 0.05, trim)
                through("Transom%d" % i, s0 + 0.005, s1 - 0.005, (sill + window_top) / 2 - 0.025,
                        (sill + window_top) / 2 + 0.025, 0.05, trim)
    if cap:
        face("Cap", -0.05, length + 0.05, height, height + 0.08, 1, 0.05, cap)
        face("CapBack", -0.05, length + 0.05, height, height + 0.08, -1, 0.05, cap)
        through("CapTop", 0, length, height, height + 0.08, thickness, cap)
    if piers:
        n = max(1, int(round(length / piers)))
        for i in range(n + 1):
            c = i * length / n
            for side in (-1, 1):
                face("Pier%d" % i, c - 0.2, c + 0.2, 0, height + 0.12, side, 0.06, cap or shade(color, 0.85), clip=False)
    if trim:
        # A skirting board on both faces: a little line of colour at the floor.
        for side in (-1, 1):
            cursor = 0.0
            for i, (s0, s1, kind) in enumerate(openings + [(length, length, "end")]):
                if s0 - cursor > 1e-6:
                    if along_x:
                        p0, p1 = sorted((ax + sx * cursor, ax + sx * s0))
                        z = az + side * (t + 0.01)
                        holder.add(block("Trim", p0, 0, z - 0.01, p1, 0.12, z + 0.01, trim, False))
                    else:
                        p0, p1 = sorted((az + sx * cursor, az + sx * s0))
                        x = ax + side * (t + 0.01)
                        holder.add(block("Trim", x - 0.01, 0, p0, x + 0.01, 0.12, p1, trim, False))
                cursor = s1 if kind == "door" else s0
    return holder


# --- Furniture ---------------------------------------------------------------------------------
# Each function returns the parts of one piece in its own frame; place() sets it in the map.

def bed(w=1.4, l=2.0, blanket=rgb("5b8bd9"), frame=WOOD, clearance=0.55):
    top = clearance + 0.12
    parts = [part("Frame", (0, clearance + 0.06, 0), (w, 0.12, l), frame),
             part("Mattress", (0, top + 0.1, 0.02), (w - 0.06, 0.2, l - 0.1), WHITE),
             decor("Blanket", (0, top + 0.21, 0.25), (w - 0.02, 0.04, l * 0.6), blanket),
             decor("Pillow", (0, top + 0.25, -l / 2 + 0.3), (w * 0.6, 0.1, 0.35), WHITE),
             part("Headboard", (0, 0.55, -l / 2 - 0.04), (w, 1.1, 0.08), frame)]
    for i, (x, z) in enumerate([(-1, -1), (1, -1), (-1, 1), (1, 1)]):
        parts.append(part("Leg%d" % i, (x * (w / 2 - 0.05), clearance / 2, z * (l / 2 - 0.05)),
                          (0.08, clearance, 0.08), frame))
    return parts


def table(w=1.6, d=0.9, h=0.75, color=LIGHT_WOOD, legs=DARK_WOOD, cloth=None):
    parts = [part("Top", (0, h - 0.025, 0), (w, 0.05, d), color)]
    for i, (x, z) in enumerate([(-1, -1), (1, -1), (-1, 1), (1, 1)]):
        parts.append(part("Leg%d" % i, (x * (w / 2 - 0.06), (h - 0.05) / 2, z * (d / 2 - 0.06)),
                          (0.07, h - 0.05, 0.07), legs))
    if cloth:
        parts.append(decor("Cloth", (0, h + 0.005, 0), (w * 0.9, 0.01, d * 0.9), cloth))
    return parts


def chair(color=WOOD, seat=0.45):
    parts = [part("Seat", (0, seat, 0), (0.45, 0.05, 0.45), color),
             part("Back", (0, seat + 0.25, -0.2), (0.45, 0.45, 0.05), color)]
    for i, (x, z) in enumerate([(-1, -1), (1, -1), (-1, 1), (1, 1)]):
        parts.append(part("Leg%d" % i, (x * 0.19, seat / 2, z * 0.19), (0.04, seat, 0.04), color))
    return parts


def sofa(w=2.1, d=0.9, color=rgb("3f8f8a"), cushion=rgb("f2c14e")):
    return [part("Base", (0, 0.21, 0.05), (w, 0.42, d - 0.1), color),
            part("Back", (0, 0.45, -d / 2 + 0.1), (w, 0.9, 0.2), color),
            part("ArmL", (-w / 2 + 0.1, 0.32, 0.05), (0.2, 0.64, d - 0.1), color),
            part("ArmR", (w / 2 - 0.1, 0.32, 0.05), (0.2, 0.64, d - 0.1), color),
            decor("Cushion0", (-w / 4, 0.5, -d / 2 + 0.3), (0.45, 0.4, 0.12), cushion, rot=(-12, 0, 0)),
            decor("Cushion1", (w / 4, 0.5, -d / 2 + 0.3), (0.45, 0.4, 0.12), cushion, rot=(-12, 0, 0))]


def armchair(color=rgb("c2554d")):
    return sofa(w=1.0, d=0.85, color=color, cushion=WHITE)[:4]


def wardrobe(w=1.2, d=0.6, h=2.0, color=rgb("e8d6b8"), handle=METAL):
    return [part("Body", (0, h / 2, 0), (w, h, d), color),
            decor("Split", (0, h / 2, d / 2 + 0.005), (0.02, h - 0.1, 0.01), DARK_WOOD),
            decor("HandleL", (-0.08, h * 0.55, d / 2 + 0.02), (0.03, 0.25, 0.03), handle),
            decor("HandleR", (0.08, h * 0.55, d / 2 + 0.02), (0.03, 0.25, 0.03), handle)]


BOOK_COLOURS = [rgb("d64545"), rgb("3d7dd8"), rgb("f0b429"), rgb("3fa34d"), rgb("8e5bd0"), rgb("ef7b45")]


def bookcase(w=1.0, d=0.35, h=1.8, color=WOOD, shelves=4):
    parts = [part("Back", (0, h / 2, -d / 2 + 0.02), (w, h, 0.04), color),
             part("SideL", (-w / 2 + 0.02, h / 2, 0), (0.04, h, d), color),
             part("SideR", (w / 2 - 0.02, h / 2, 0), (0.04, h, d), color),
             part("Top", (0, h - 0.02, 0), (w, 0.04, d), color)]
    step = (h - 0.04) / shelves
    for i in range(shelves):
        y = 0.02 + i * step
        parts.append(part("Shelf%d" % i, (0, y, 0), (w - 0.08, 0.04, d), color))
        x = -w / 2 + 0.1
        k = i * 2
        while x < w / 2 - 0.15:
            bw = 0.06 + 0.03 * ((k * 7) % 3)
            bh = step * (0.55 + 0.1 * ((k * 5) % 3))
            parts.append(decor("Book", (x + bw / 2, y + 0.02 + bh / 2, 0), (bw, bh, d * 0.7),
                               BOOK_COLOURS[k % len(BOOK_COLOURS)]))
            x += bw + 0.015
            k += 1
    return parts


def desk(w=1.2, d=0.6, h=0.75, color=LIGHT_WOOD, sides=rgb("5a8fc4")):
    return [part("Top", (0, h - 0.02, 0), (w, 0.04, d), color),
            part("SideL", (-w / 2 + 0.03, (h - 0.04) / 2, 0), (0.05, h - 0.04, d), sides),
            part("SideR", (w / 2 - 0.03, (h - 0.04) / 2, 0), (0.05, h - 0.04, d), sides),
            part("Modesty", (0, h / 2 + 0.1, -d / 2 + 0.02), (w - 0.1, 0.3, 0.03), sides)]


def counter(w=2.4, d=0.6, h=0.9, color=rgb("f6f6f2"), top=rgb("474a52"), handle=METAL):
    parts = [part("Body", (0, (h - 0.04) / 2, 0), (w, h - 0.04, d), color),
             part("Worktop", (0, h - 0.02, 0.01), (w + 0.02, 0.04, d + 0.04), top)]
    n = max(1, int(w / 0.6))
    for i in range(n):
        x = -w / 2 + (i + 0.5) * w / n
        parts.append(decor("Handle%d" % i, (x, h - 0.16, d / 2 + 0.015), (0.2, 0.02, 0.02), handle))
    return parts


def fridge(color=rgb("e9eef2")):
    return [part("Body", (0, 0.9, 0), (0.7, 1.8, 0.7), color),
            decor("Line", (0, 1.2, 0.355), (0.68, 0.015, 0.01), METAL),
            decor("Handle", (0.28, 1.45, 0.37), (0.03, 0.3, 0.03), METAL)]


def tv_stand(w=1.6, color=DARK_WOOD):
    return [part("Stand", (0, 0.25, 0), (w, 0.5, 0.45), color),
            part("Screen", (0, 0.95, -0.05), (w * 0.8, 0.7, 0.06), BLACK),
            decor("Glow", (0, 0.95, -0.015), (w * 0.74, 0.62, 0.01), rgb("284a7a"))]


def rug(w, d, color, border=None):
    parts = [decor("Rug", (0, 0.012, 0), (w, 0.005, d), color)]
    if border:
        parts.append(decor("Inner", (0, 0.016, 0), (w * 0.8, 0.005, d * 0.75), border))
    return parts


def plant(pot=rgb("c76b3a"), leaves=LEAF, size=1.0):
    s = size
    return [part("Pot", (0, 0.2 * s, 0), (0.4 * s, 0.4 * s, 0.4 * s), pot, mesh="cylinder"),
            decor("Leaves", (0, 0.65 * s, 0), (0.7 * s, 0.7 * s, 0.7 * s), leaves, mesh="sphere")]


def toy_box(color=rgb("f25f5c"), lid=rgb("ffe066")):
    return [part("Box", (0, 0.25, 0), (0.9, 0.5, 0.5), color),
            decor("Lid", (0, 0.51, 0), (0.92, 0.03, 0.52), lid),
            decor("Ball", (0.6, 0.15, 0.3), (0.3, 0.3, 0.3), rgb("3d7dd8"), mesh="sphere")]


def lamp(shade=rgb("fff1c1"), pole=METAL):
    return [part("Foot", (0, 0.02, 0), (0.35, 0.04, 0.35), pole, mesh="cylinder"),
            part("Pole", (0, 0.8, 0), (0.05, 1.55, 0.05), pole, mesh="cylinder"),
            decor("Shade", (0, 1.6, 0), (0.45, 0.35, 0.45), shade, mesh="cylinder")]


def lockers(n=4, color=rgb("e2574c"), h=1.9):
    parts = [part("Body", (0, h / 2, 0), (0.5 * n, h, 0.5), color)]
    for i in range(n):
        x = -0.25 * n + 0.25 + 0.5 * i
        parts.append(decor("Vent%d" % i, (x, h - 0.3, 0.255), (0.3, 0.12, 0.01), BLACK))
        parts.append(decor("Line%d" % i, (x + 0.245, h / 2, 0.255), (0.01, h - 0.05, 0.01), BLACK))
    return parts


def blackboard(w=3.0, color=rgb("2f5d50"), frame=LIGHT_WOOD):
    return [decor("Frame", (0, 1.5, 0.02), (w + 0.1, 1.3, 0.03), frame),
            decor("Board", (0, 1.5, 0.04), (w, 1.2, 0.02), color),
            decor("Chalk", (-w / 3, 1.7, 0.055), (w / 4, 0.03, 0.005), WHITE),
            decor("Chalk2", (-w / 3 + 0.2, 1.55, 0.055), (w / 5, 0.03, 0.005), WHITE),
            decor("Ledge", (0, 0.87, 0.07), (w, 0.03, 0.08), frame)]


def piano(color=BLACK):
    return [part("Body", (0, 0.65, 0), (1.5, 1.3, 0.6), color),
            part("Keys", (0, 0.75, 0.42), (1.4, 0.08, 0.25), WHITE),
            part("LegL", (-0.65, 0.35, 0.42), (0.08, 0.7, 0.08), color),
            part("LegR", (0.65, 0.35, 0.42), (0.08, 0.7, 0.08), color)]


def bench(w=1.8, color=rgb("b5651d"), legs=rgb("3a3a3a"), back=True):
    parts = [part("Seat", (0, 0.45, 0), (w, 0.06, 0.45), color),
             part("LegL", (-w / 2 + 0.15, 0.21, 0), (0.08, 0.42, 0.4), legs),
             part("LegR", (w / 2 - 0.15, 0.21, 0), (0.08, 0.42, 0.4), legs)]
    if back:
        parts.append(part("Back", (0, 0.75, -0.2), (w, 0.35, 0.05), color))
    return parts


def bush(size=1.2, color=LEAF):
    # The leaves stop the seeker but not the tap: a kid seen through them can be caught.
    h = size * 0.9
    return [part("Leaves", (0, h / 2, 0), (size, h, size), color, mesh="sphere", layer=GLASS_LAYER),
            decor("Top", (size * 0.15, h * 0.75, -size * 0.1), (size * 0.6, size * 0.5, size * 0.6), DARK_LEAF, mesh="sphere")]


def hedge(w=3.0, d=0.7, h=1.3, color=DARK_LEAF):
    return [part("Hedge", (0, h / 2, 0), (w, h, d), color),
            decor("TopLeaves", (0, h + 0.05, 0), (w - 0.1, 0.12, d - 0.1), LEAF)]


def tree(height=4.5, canopy=2.6, color=LEAF, trunk=0.35):
    th = height - canopy * 0.6
    return [part("Trunk", (0, th / 2, 0), (trunk, th, trunk), BARK, mesh="cylinder"),
            decor("Canopy", (0, th + canopy * 0.35, 0), (canopy, canopy * 0.9, canopy), color, mesh="sphere"),
            decor("Canopy2", (canopy * 0.25, th + canopy * 0.1, canopy * 0.2), (canopy * 0.7, canopy * 0.6, canopy * 0.7),
                  DARK_LEAF, mesh="sphere")]


def pine(height=5.0, color=DARK_LEAF):
    return [part("Trunk", (0, 0.6, 0), (0.3, 1.2, 0.3), BARK, mesh="cylinder"),
            decor("Low", (0, 1.7, 0), (2.2, 1.4, 2.2), color, mesh="sphere"),
            decor("Mid", (0, 2.8, 0), (1.6, 1.3, 1.6), color, mesh="sphere"),
            decor("High", (0, height - 1.3, 0), (0.9, 1.2, 0.9), LEAF, mesh="sphere")]


def shed(w=3.0, d=2.4, h=2.3, color=rgb("b5543c"), roof=rgb("5b3a29"), door=1.2):
    """A garden shed open at the front (local +Z) through a doorway."""
    t = 0.12
    side = (w - door) / 2
    return [part("Back", (0, h / 2, -d / 2 + t / 2), (w, h, t), color),
            part("Left", (-w / 2 + t / 2, h / 2, 0), (t, h, d), color),
            part("Right", (w / 2 - t / 2, h / 2, 0), (t, h, d), color),
            part("FrontL", (-w / 2 + side / 2, h / 2, d / 2 - t / 2), (side, h, t), color),
            part("FrontR", (w / 2 - side / 2, h / 2, d / 2 - t / 2), (side, h, t), color),
            part("Lintel", (0, h - 0.15, d / 2 - t / 2), (door, 0.3, t), color),
            decor("Roof", (0, h + 0.08, 0), (w + 0.3, 0.16, d + 0.3), roof),
            decor("Floor", (0, 0.015, 0), (w - 0.2, 0.01, d - 0.2), LIGHT_WOOD)]


def fountain(r=1.6, stone=rgb("c9c2b8"), water=rgb("5fb4e6")):
    return [part("Basin", (0, 0.3, 0), (r * 2, 0.6, r * 2), stone, mesh="cylinder"),
            decor("Water", (0, 0.61, 0), (r * 1.8, 0.02, r * 1.8), water, mesh="cylinder"),
            decor("Column", (0, 1.0, 0), (0.3, 0.9, 0.3), stone, mesh="cylinder"),
            decor("Bowl", (0, 1.45, 0), (0.9, 0.15, 0.9), stone, mesh="cylinder")]


def flower_bed(w=2.0, d=0.8, soil=rgb("6b4a2f"), flowers=(rgb("f25f5c"), rgb("ffe066"), rgb("c77dff"))):
    parts = [part("Border", (0, 0.1, 0), (w, 0.2, d), rgb("9c8f80")),
             decor("Soil", (0, 0.205, 0), (w - 0.1, 0.01, d - 0.1), soil)]
    n = int(w / 0.35)
    for i in range(n):
        x = -w / 2 + 0.2 + i * (w - 0.4) / max(1, n - 1)
        z = (0.15 if i % 2 else -0.15) * d / 0.8
        parts.append(decor("Flower%d" % i, (x, 0.35, z), (0.2, 0.2, 0.2), flowers[i % len(flowers)], mesh="sphere"))
    return parts


def fence(w, h=1.1, color=WHITE):
    """Pickets along local X, for decoration in front of a wall or hedge."""
    parts = [decor("Rail", (0, h * 0.7, 0), (w, 0.08, 0.04), color)]
    n = int(w / 0.25)
    for i in range(n):
        parts.append(decor("Picket%d" % i, (-w / 2 + 0.125 + i * 0.25, h / 2, 0), (0.09, h, 0.03), color))
    return parts


def slide(color=rgb("f25f5c"), chute=rgb("ffd23f"), frame=rgb("3d7dd8")):
    """Ladder at local -Z, platform at 1.5 m, chute going down towards +Z; open below."""
    parts = []
    for i, (x, z) in enumerate([(-0.45, -1.6), (0.45, -1.6), (-0.45, -0.7), (0.45, -0.7)]):
        parts.append(part("Post%d" % i, (x, 0.9, z), (0.1, 1.8, 0.1), frame))
    parts.append(part("Platform", (0, 1.5, -1.15), (0.98, 0.08, 0.98), color))
    parts.append(decor("Roof", (0, 2.3, -1.15), (1.2, 0.1, 1.2), color))
    for i in range(4):
        parts.append(decor("Rung%d" % i, (0, 0.3 + 0.35 * i, -1.62), (0.8, 0.05, 0.05), frame))
    parts.append(part("Chute", (0, 0.85, 0.45), (0.7, 0.06, 2.3), chute, rot=(35, 0, 0)))
    parts.append(decor("RimL", (-0.36, 0.95, 0.45), (0.04, 0.15, 2.3), chute, rot=(35, 0, 0)))
    parts.append(decor("RimR", (0.36, 0.95, 0.45), (0.04, 0.15, 2.3), chute, rot=(35, 0, 0)))
    return parts


def swings(w=3.0, color=rgb("3fa34d"), seat=rgb("f0b429")):
    parts = [part("PostL", (-w / 2, 1.1, 0), (0.12, 2.2, 0.12), color),
             part("PostR", (w / 2, 1.1, 0), (0.12, 2.2, 0.12), color),
             decor("Beam", (0, 2.2, 0), (w + 0.2, 0.12, 0.12), color)]
    for i, x in enumerate((-w / 4, w / 4)):
        parts.append(decor("Seat%d" % i, (x, 0.5, 0), (0.5, 0.05, 0.25), seat))
        parts.append(decor("RopeL%d" % i, (x - 0.22, 1.35, 0), (0.02, 1.7, 0.02), BLACK))
        parts.append(decor("RopeR%d" % i, (x + 0.22, 1.35, 0), (0.02, 1.7, 0.02), BLACK))
    return parts


def sandbox(w=3.0, d=3.0, color=rgb("e07a5f"), sand=rgb("f2d49b")):
    t = 0.15
    return [part("EdgeN", (0, 0.15, d / 2 - t / 2), (w, 0.3, t), color),
            part("EdgeS", (0, 0.15, -d / 2 + t / 2), (w, 0.3, t), color),
            part("EdgeW", (-w / 2 + t / 2, 0.15, 0), (t, 0.3, d - 2 * t), color),
            part("EdgeE", (w / 2 - t / 2, 0.15, 0), (t, 0.3, d - 2 * t), color),
            decor("Sand", (0, 0.1, 0), (w - 2 * t, 0.2, d - 2 * t), sand),
            decor("Bucket", (0.5, 0.3, 0.4), (0.25, 0.25, 0.25), rgb("3d7dd8"), mesh="cylinder")]


def playhouse(w=2.4, d=2.2, h=1.9, color=rgb("ffd6a5"), roof=rgb("e63946"), door=1.2):
    return shed(w=w, d=d, h=h, color=color, roof=roof, door=door)


def tunnel(l=2.0, color=rgb("8e5bd0")):
    """A crawl tunnel along local Z: two walls and a roof, open at both ends."""
    return [part("Left", (-0.6, 0.45, 0), (0.1, 0.9, l), color),
            part("Right", (0.6, 0.45, 0), (0.1, 0.9, l), color),
            part("Roof", (0, 0.95, 0), (1.3, 0.1, l), color)]


def seesaw(color=rgb("ef7b45")):
    return [part("Pivot", (0, 0.25, 0), (0.3, 0.5, 0.3), METAL),
            part("Board", (0, 0.5, 0), (0.3, 0.06, 3.0), color, rot=(8, 0, 0))]


def bin_(color=rgb("3fa34d")):
    return [part("Bin", (0, 0.45, 0), (0.55, 0.9, 0.55), color, mesh="cylinder")]


def crate(size=0.8, color=LIGHT_WOOD):
    return [part("Crate", (0, size / 2, 0), (size, size, size), color),
            decor("Band", (0, size / 2, size / 2 + 0.005), (size, 0.08, 0.01), DARK_WOOD)]


def grass(w=2.0, d=1.5, color=rgb("5aa83c"), tip=rgb("8fd16a")):
    """Tall grass a lying kid can sink into: tufts only, nothing solid."""
    parts = []
    n = 0
    for i in range(int(w / 0.25)):
        for j in range(int(d / 0.25)):
            x = -w / 2 + 0.125 + i * 0.25 + 0.06 * (((i * 7 + j * 3) % 5) - 2)
            z = -d / 2 + 0.125 + j * 0.25 + 0.06 * (((i * 3 + j * 5) % 5) - 2)
            h = 0.35 + 0.05 * ((i + 2 * j) % 4)
            parts.append(decor("Tuft%d" % n, (x, h / 2, z), (0.07, h, 0.07), color if n % 3 else tip,
                               rot=(8 * (((i + j) % 3) - 1), 0, 6 * ((i % 3) - 1))))
            n += 1
    return parts


def goal(w=2.4, color=WHITE):
    return [part("PostL", (-w / 2, 0.7, 0), (0.08, 1.4, 0.08), color),
            part("PostR", (w / 2, 0.7, 0), (0.08, 1.4, 0.08), color),
            decor("Bar", (0, 1.4, 0), (w + 0.08, 0.08, 0.08), color),
            decor("Net", (0, 0.7, -0.5), (w, 1.4, 0.02), rgb("dddddd", 0.5))]


def picture(w=0.8, h=0.6, y=1.55, frame=DARK_WOOD, motif="landscape", colors=None):
    """A framed picture hung on a wall: its back at the piece's origin, facing local +Z."""
    parts = [decor("Frame", (0, y, 0.015), (w + 0.08, h + 0.08, 0.03), frame)]
    if motif == "landscape":
        sky, hill, sun = colors or (rgb("9fd3f0"), rgb("6fbf5a"), rgb("ffd23f"))
        parts += [decor("Sky", (0, y, 0.032), (w, h, 0.005), sky),
                  # The hill's dome stays inside the canvas: it spans x -0.47w..0.27w and rises
                  # from the field to just above the middle.
                  decor("Hill", (-w * 0.1, y - h * 0.2, 0.036), (w * 0.74, h * 0.5, 0.005), hill, mesh="sphere"),
                  decor("Field", (0, y - h * 0.36, 0.037), (w, h * 0.28, 0.005), hill),
                  decor("Sun", (w * 0.28, y + h * 0.22, 0.036), (h * 0.22, 0.005, h * 0.22), sun,
                        mesh="cylinder", rot=(90, 0, 0))]
    elif motif == "blocks":  # something modern: three patches of colour on white
        a, b, c = colors or (rgb("e63946"), rgb("457b9d"), rgb("f4a261"))
        parts += [decor("Canvas", (0, y, 0.032), (w, h, 0.005), WHITE),
                  decor("BlockA", (-w * 0.2, y + h * 0.15, 0.036), (w * 0.45, h * 0.5, 0.005), a),
                  decor("BlockB", (w * 0.22, y - h * 0.1, 0.037), (w * 0.4, h * 0.65, 0.005), b),
                  decor("BlockC", (-w * 0.15, y - h * 0.3, 0.038), (w * 0.5, h * 0.2, 0.005), c)]
    elif motif == "clock":
        face, hands = colors or (WHITE, BLACK)
        d = min(w, h)
        parts = [decor("Rim", (0, y, 0.02), (d + 0.06, 0.04, d + 0.06), frame, mesh="cylinder", rot=(90, 0, 0)),
                 decor("Face", (0, y, 0.042), (d, 0.005, d), face, mesh="cylinder", rot=(90, 0, 0)),
                 decor("Hour", (0, y + d * 0.12, 0.048), (0.025, d * 0.25, 0.005), hands),
                 decor("Minute", (d * 0.14, y, 0.05), (d * 0.34, 0.02, 0.005), hands)]
    else:  # a poster: a band of colour and two lines of "text"
        ground, band = colors or (rgb("fff3b0"), rgb("3d7dd8"))
        parts += [decor("Paper", (0, y, 0.032), (w, h, 0.005), ground),
                  decor("Band", (0, y + h * 0.25, 0.036), (w * 0.85, h * 0.3, 0.005), band),
                  decor("Line1", (0, y - h * 0.1, 0.036), (w * 0.7, h * 0.06, 0.005), BLACK),
                  decor("Line2", (-w * 0.1, y - h * 0.25, 0.036), (w * 0.5, h * 0.06, 0.005), BLACK)]
    return parts


def shelf(w=0.9, y=1.4, color=WOOD, items=(rgb("e63946"), rgb("f4a261"), rgb("2a9d8f"))):
    """A wall shelf with a few pots and books: its back at the origin, facing local +Z."""
    parts = [decor("Board", (0, y, 0.12), (w, 0.03, 0.24), color)]
    for i, c in enumerate(items):
        x = -w / 2 + 0.15 + i * (w - 0.3) / max(1, len(items) - 1)
        if i % 2:
            parts.append(decor("Pot%d" % i, (x, y + 0.1, 0.12), (0.14, 0.17, 0.14), c, mesh="cylinder"))
        else:
            parts.append(decor("Books%d" % i, (x, y + 0.11, 0.12), (0.16, 0.19, 0.17), c))
    return parts


def campfire(r=0.7, stone=rgb("7a7570"), wood=rgb("6b4423"), flame=rgb("ff8c1a"), core=rgb("ffd23f"),
             embers=rgb("c0392b")):
    """A fire in a ring of stones: a tepee of logs over glowing embers, flames rising from them.
    The low hearth is what one bumps into; the rest is dressing."""
    parts = [part("Hearth", (0, 0.06, 0), (r * 2, 0.12, r * 2), rgb("4a4440"), mesh="cylinder"),
             decor("Embers", (0, 0.125, 0), (r * 1.1, 0.02, r * 1.1), embers, mesh="cylinder")]
    stones = 11
    for i in range(stones):
        a = 2 * math.pi * i / stones
        size = 0.26 + 0.05 * (i % 3)
        parts.append(decor("Stone%d" % i, (math.sin(a) * (r - 0.12), 0.14, math.cos(a) * (r - 0.12)),
                           (size, size * 0.7, size), shade(stone, 0.9 + 0.08 * (i % 3)), mesh="sphere"))
    # Logs lean in to meet over the middle.
    for i in range(5):
        a = 360.0 * i / 5 + 15
        x, z = math.sin(math.radians(a)) * 0.24, math.cos(math.radians(a)) * 0.24
        parts.append(decor("Log%d" % i, (x, 0.36, z), (0.09, 0.3, 0.09), shade(wood, 0.9 + 0.1 * (i % 2)),
                           mesh="cylinder", rot=(30, a + 180, 0)))
    parts += [decor("Flame", (0, 0.55, 0), (0.46, 0.8, 0.46), flame, mesh="sphere"),
              decor("FlameCore", (0.02, 0.5, -0.02), (0.28, 0.56, 0.28), core, mesh="sphere"),
              decor("FlameTip", (-0.04, 0.92, 0.03), (0.16, 0.42, 0.16), flame, mesh="sphere"),
              decor("FlameSide", (0.12, 0.52, 0.08), (0.16, 0.36, 0.16), core, mesh="sphere")]
    return parts


def barn_roof(w=10.2, d=6.5, rise=1.7, color=rgb("5b3a29"), gable=rgb("b23a2e"), trim=WHITE, overhang=0.3, steps=5):
    """A pitched roof over walls w wide (local x) and d deep (local z) whose tops are at the
    piece's origin: two boards meeting at a ridge along x, gable ends filled in boards that
    step up to the ridge, white trim along the eaves and the gables' edges."""
    half = d / 2 + overhang
    slope = math.degrees(math.atan2(rise, d / 2))
    length = math.hypot(half, rise * half / (d / 2))
    parts = []
    for side, label in ((-1, "RoofSouth"), (1, "RoofNorth")):
        centre_z = side * half / 2
        centre_y = rise * (1 - half / 2 / (d / 2)) + 0.06
        parts.append(part(label, (0, centre_y, centre_z), (w + 2 * overhang, 0.12, length), color,
                          rot=(side * slope, 0, 0)))
        parts.append(decor(label + "Eave", (0, rise * (1 - half / (d / 2)) + 0.02, side * half), (w + 2 * overhang, 0.1, 0.08),
                           trim))
    for end, label in ((-1, "GableWest"), (1, "GableEast")):
        for i in range(steps):
            y0 = rise * i / steps
            width = d * (1 - (i + 0.5) / steps)
            parts.append(part("%s%d" % (label, i), (end * (w / 2 - 0.1), y0 + rise / steps / 2, 0),
                              (0.2, rise / steps, width), gable))
        parts.append(decor(label + "Trim", (end * (w / 2 + 0.02), rise / 2, 0), (0.06, 0.1, 0.1), trim))
    parts.append(decor("Ridge", (0, rise + 0.1, 0), (w + 2 * overhang, 0.14, 0.18), trim))
    return parts


def barn_front(w=2.4, h=2.1, wall=10.2, wall_h=3.2, trim=WHITE, loft=rgb("3a2418")):
    """The dressing of a barn's long face, on the wall's outer face at the piece's origin (the
    doorway's middle): a white frame round the doorway and a hay-loft hatch above it, white
    boards at the corners and along the top, and a white X brace in each panel beside the
    doorway."""
    parts = [decor("FrameL", (-w / 2 - 0.06, h / 2, 0.02), (0.12, h, 0.04), trim),
             decor("FrameR", (w / 2 + 0.06, h / 2, 0.02), (0.12, h, 0.04), trim),
             decor("FrameTop", (0, h + 0.06, 0.02), (w + 0.24, 0.12, 0.04), trim),
             decor("Loft", (0, h + 0.55, 0.015), (1.0, 0.7, 0.02), loft),
             decor("LoftFrame", (0, h + 0.55, 0.01), (1.2, 0.9, 0.02), trim),
             decor("LoftBraceA", (0, h + 0.55, 0.03), (0.07, 1.1, 0.02), trim, rot=(0, 0, 38)),
             decor("LoftBraceB", (0, h + 0.55, 0.03), (0.07, 1.1, 0.02), trim, rot=(0, 0, -38)),
             decor("Eaves", (0, wall_h - 0.08, 0.02), (wall, 0.16, 0.04), trim)]
    for side, label in ((-1, "Left"), (1, "Right")):
        parts.append(decor("Corner" + label, (side * (wall / 2 - 0.08), wall_h / 2, 0.02), (0.16, wall_h, 0.04), trim))
        # A panel between the doorway's frame and the corner board, braced corner to corner.
        x0, x1 = w / 2 + 0.12, wall / 2 - 0.16
        pw, ph = x1 - x0 - 0.3, 1.5
        cx, cy = side * (x0 + x1) / 2, 0.25 + ph / 2
        angle = math.degrees(math.atan2(ph, pw))
        parts += [decor("Panel%sTop" % label, (cx, cy + ph / 2, 0.02), (pw, 0.1, 0.04), trim),
                  decor("Panel%sBottom" % label, (cx, cy - ph / 2, 0.02), (pw, 0.1, 0.04), trim),
                  decor("Panel%sBraceA" % label, (cx, cy, 0.025), (math.hypot(pw, ph), 0.09, 0.03), trim, rot=(0, 0, angle)),
                  decor("Panel%sBraceB" % label, (cx, cy, 0.025), (math.hypot(pw, ph), 0.09, 0.03), trim, rot=(0, 0, -angle))]
    return parts


def post(height=2.2, width=0.16, color=BARK):
    """A wooden post, for what stands on stilts."""
    return [part("Post", (0, height / 2, 0), (width, height, width), color)]


PIECES = {
    "bed": bed, "table": table, "chair": chair, "sofa": sofa, "armchair": armchair,
    "wardrobe": wardrobe, "bookcase": bookcase, "desk": desk, "counter": counter,
    "fridge": fridge, "tv": tv_stand, "rug": rug, "plant": plant, "toybox": toy_box,
    "lamp": lamp, "lockers": lockers, "blackboard": blackboard, "piano": piano,
    "bench": bench, "bush": bush, "hedge": hedge, "tree": tree, "pine": pine, "shed": shed,
    "fountain": fountain, "flowers": flower_bed, "fence": fence, "slide": slide,
    "swings": swings, "sandbox": sandbox, "playhouse": playhouse, "tunnel": tunnel,
    "seesaw": seesaw, "grass": grass, "bin": bin_, "crate": crate, "goal": goal,
    "picture": picture, "shelf": shelf, "post": post, "campfire": campfire, "barn_roof": barn_roof,
    "barn_front": barn_front,
}


def place(kind, x, z, yaw=0, name=None, raised=0.0, **options):
    """A piece of the given kind standing at (x, z), turned by yaw degrees, its origin
    `raised` metres above the floor (a roof on its walls)."""
    holder = Node(name or kind.capitalize(), pos=(x, raised, z), rot=(0, yaw, 0))
    for p in PIECES[kind](**options):
        holder.add(p)
    return holder
