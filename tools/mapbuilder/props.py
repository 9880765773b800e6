"""The pieces of a map that react to a tap: doors, cupboards, stairs, wagons, animated
pieces, pieces taken apart screw by screw, elevators and things knocked over.

Each function returns one holder Node carrying the prop's component and the collider a tap
meets (on the holder itself), with the hint icon among its children. The holder stands on
the floor at its origin, turned by yaw, front towards local +Z, like the furniture of kit.
Props whose component keeps world angles (doors, the elevator's standing points) are built
with an unturned holder and turn their own parts, so their closed and open angles agree.
"""

import math

from kit import BLACK, DARK_WOOD, LIGHT_WOOD, METAL, WHITE, WOOD, decor, part, rgb
from scene import Node, Ref

HINT_RING = rgb("ffd23f")
HINT_DOT = rgb("3d7dd8")


def hint(pos):
    """The tap sign: a yellow ring round a blue dot, turned to the camera by its component."""
    h = Node("Hint", pos=pos)
    h.component("HintIcon")
    h.add(decor("Ring", (0, 0, 0), (0.24, 0.02, 0.24), HINT_RING, mesh="cylinder", rot=(90, 0, 0)),
          decor("Face", (0, 0, 0.012), (0.17, 0.005, 0.17), WHITE, mesh="cylinder", rot=(90, 0, 0)),
          decor("Dot", (0, 0, 0.02), (0.08, 0.08, 0.02), HINT_DOT, mesh="sphere"))
    return h


def _turn(yaw, x, z):
    """A local offset turned by yaw degrees about the vertical (the engine's +Y turn)."""
    s, c = math.sin(math.radians(yaw)), math.cos(math.radians(yaw))
    return x * c + z * s, -x * s + z * c


def _box_collider(node, center, size, yaw=0):
    """A box collider on an unturned node for a box turned by a multiple of 90 degrees."""
    cx, cz = _turn(yaw, center[0], center[2])
    sx, sz = (size[2], size[0]) if round(yaw / 90) % 2 else (size[0], size[2])
    node.component("BoxCollider", center=[cx, center[1], cz], size=[sx, size[1], sz])


def door(x, z, yaw=0, y=0.0, w=0.9, h=2.05, color=rgb("c8a27a"), handle=METAL, swing=-100, delay=10.0, name="Door"):
    """A door leaf hinged at (x, z) that closes a gap of width w along its local +X."""
    holder = Node(name, pos=(x, y, z), rot=(0, yaw, 0))
    holder.component("BoxCollider", center=[w / 2, h / 2, 0], size=[w, h, 0.06])
    holder.component("Door", endRot=[0, yaw + swing, 0], timeBeforeReset=delay, isEnabled=True)
    holder.add(decor("Leaf", (w / 2, h / 2, 0), (w - 0.02, h - 0.01, 0.05), color),
               decor("PanelTop", (w / 2, h * 0.72, 0.028), (w * 0.7, h * 0.35, 0.01), [min(1, c * 1.08) for c in color[:3]] + [1]),
               decor("PanelLow", (w / 2, h * 0.27, 0.028), (w * 0.7, h * 0.35, 0.01), [min(1, c * 1.08) for c in color[:3]] + [1]),
               decor("Knob", (w - 0.1, 1.0, 0.05), (0.07, 0.07, 0.07), handle, mesh="sphere"),
               decor("KnobBack", (w - 0.1, 1.0, -0.05), (0.07, 0.07, 0.07), handle, mesh="sphere"),
               hint((w / 2, 1.55, 0.12)))
    return holder


def cupboard(x, z, yaw=0, y=0.0, w=1.2, d=0.55, h=1.9, color=rgb("e8d6b8"), doors=rgb("d9c2a0"), name="Cupboard"):
    """A cupboard whose two doors open together at a tap (a Furniture with two Doors)."""
    holder = Node(name, pos=(x, y, z))
    body = holder.add(Node("Body", rot=(0, yaw, 0)))
    body.add(part("Carcass", (0, h / 2, 0), (w, h, d), color),
             decor("Plinth", (0, 0.04, d / 2 + 0.005), (w - 0.04, 0.08, 0.01), DARK_WOOD))
    front = d / 2 + 0.03
    _box_collider(holder, (0, h / 2, front + 0.02), (w, h, 0.02), yaw)
    leaves = []
    for side, label, swing in ((-1, "LeftDoor", -110), (1, "RightDoor", 110)):
        hx, hz = _turn(yaw, side * w / 2, front)
        leaf = holder.add(Node(label, pos=(hx, 0, hz), rot=(0, yaw, 0)))
        lw = w / 2 - 0.01
        cx = -side * lw / 2
        _box_collider(leaf, (cx, h / 2, 0), (lw, h - 0.1, 0.03))
        leaf.component("Door", endRot=[0, yaw + swing, 0], timeBeforeReset=6.0, isEnabled=True)
        leaf.add(decor("Leaf", (cx, h / 2, 0), (lw, h - 0.1, 0.03), doors),
                 decor("Handle", (-side * (lw - 0.08), h * 0.52, 0.03), (0.03, 0.22, 0.03), METAL))
        leaves.append(leaf)
    icon = holder.add(hint(_to3(_turn(yaw, 0, front + 0.15), 1.3)))
    holder.component("Furniture", leftDoor=Ref(leaves[0]), rightDoor=Ref(leaves[1]), icon=Ref(icon))
    return holder


def _to3(xz, y):
    return (xz[0], y, xz[1])


def stairs(x, z, yaw=0, y=0.0, height=3.1, steps=12, run=0.3, w=1.1, color=LIGHT_WOOD, side=rgb("f4f1ea"),
           name="Stairs"):
    """A straight flight rising along local +Z from (x, z): a tap on the first step walks
    the seeker up, a tap on the last one walks it down. Step i's top is its origin."""
    holder = Node(name, pos=(x, y, z), rot=(0, yaw, 0))
    rise = height / steps
    refs = []
    for i in range(steps):
        top = rise * (i + 1)
        step = holder.add(Node("Step%d" % i, pos=(0, top, run * (i + 0.5))))
        step.component("BoxCollider", center=[0, -rise / 2, 0], size=[w, rise, run])
        step.add(decor("Tread", (0, -0.02, 0), (w, 0.04, run), color),
                 decor("Riser", (0, -rise / 2 - 0.02, -run / 2 + 0.02), (w - 0.02, rise - 0.04, 0.02), side))
        if i in (0, steps - 1):
            # A newel post on the first and the last step: a tap on it starts the walk, and from
            # the floor above it stands where a tap can reach, unlike the tread at one's feet.
            step.component("BoxCollider", center=[w / 2 + 0.08, 0.5, 0], size=[0.12, 1.0, 0.12])
            step.add(decor("Newel", (w / 2 + 0.08, 0.5, 0), (0.12, 1.0, 0.12), DARK_WOOD),
                     decor("NewelCap", (w / 2 + 0.08, 1.03, 0), (0.16, 0.06, 0.16), DARK_WOOD))
        refs.append(Ref(step))
    length = run * steps
    # A stringer along each side, following the slope (decorative: the treads are solid).
    slope = math.degrees(math.atan2(height, length))
    for s, label in ((-1, "StringerL"), (1, "StringerR")):
        holder.add(decor(label, (s * (w / 2 + 0.03), height / 2, length / 2), (0.06, 0.25, math.hypot(height, length)),
                         DARK_WOOD, rot=(-slope, 0, 0)))
        holder.add(decor(label + "Rail", (s * (w / 2 + 0.03), height / 2 + 0.9, length / 2),
                         (0.05, 0.05, math.hypot(height, length)), DARK_WOOD, rot=(-slope, 0, 0)))
    holder.add(hint((0, rise + 1.2, run * 0.5)))
    top_hint = hint((0, height + 1.2, length - run * 0.5))
    top_hint.name = "HintTop"
    holder.add(top_hint)
    holder.component("Stairs", _steps=refs)
    return holder


def wagon(x, z, yaw=0, y=0.0, distance=3.0, time=2.0, color=rgb("d64545"), load=rgb("f0b429"), name="Wagon"):
    """A cart that rolls off along its right-hand side at a tap, wheels turning."""
    holder = Node(name, pos=(x, y, z), rot=(0, yaw, 0))
    holder.component("BoxCollider", center=[0, 0.55, 0], size=[1.3, 0.7, 0.8])
    holder.component("Animator", controller="Anim/Props/Wagon")
    holder.add(decor("Bed", (0, 0.45, 0), (1.3, 0.12, 0.8), color),
               decor("SideL", (0, 0.65, -0.38), (1.3, 0.3, 0.04), color),
               decor("SideR", (0, 0.65, 0.38), (1.3, 0.3, 0.04), color),
               decor("Front", (0.63, 0.65, 0), (0.04, 0.3, 0.8), color),
               decor("Back", (-0.63, 0.65, 0), (0.04, 0.3, 0.8), color),
               decor("Load", (0.1, 0.75, 0), (0.8, 0.35, 0.55), load),
               decor("Handle", (-0.9, 0.75, 0), (0.5, 0.04, 0.04), BLACK, rot=(0, 0, -25)))
    for i, (wx, wz) in enumerate([(-0.45, -0.45), (0.45, -0.45), (-0.45, 0.45), (0.45, 0.45)]):
        pivot = holder.add(Node("Wheel%d" % i, pos=(wx, 0.2, wz)))
        pivot.add(decor("Tyre", (0, 0, 0), (0.4, 0.06, 0.4), BLACK, mesh="cylinder", rot=(90, 0, 0)),
                  decor("Spoke", (0, 0, 0), (0.36, 0.05, 0.06), METAL))
    icon = holder.add(hint((0, 1.35, 0)))
    holder.component("Wagon", animator=Ref(holder), isEnabled=True, moveDistance=distance, timeToMove=time,
                     canvasInteraction=Ref(icon))
    return holder


def chest(x, z, yaw=0, y=0.0, w=0.9, d=0.5, h=0.5, color=rgb("f25f5c"), lid=rgb("ffe066"), name="Chest"):
    """A chest whose lid flies open at a tap (an Animated prop, clip "Lid")."""
    holder = Node(name, pos=(x, y, z), rot=(0, yaw, 0))
    holder.component("BoxCollider", center=[0, h / 2 + 0.02, 0], size=[w + 0.02, h + 0.06, d + 0.02])
    holder.component("Animator", controller="Anim/Props/Lid")
    holder.component("Animated")
    holder.add(part("Box", (0, h / 2, 0), (w, h, d), color))
    moving = holder.add(Node("Moving", pos=(0, h, -d / 2)))
    moving.add(decor("Lid", (0, 0.02, d / 2), (w + 0.02, 0.04, d + 0.02), lid),
               decor("Clasp", (0, -0.03, d + 0.01), (0.08, 0.08, 0.02), METAL))
    holder.add(hint((0, h + 0.6, 0)))
    return holder


def sign(x, z, yaw=0, y=0.0, w=0.6, h=1.6, color=rgb("ffd23f"), face=rgb("2b2b30"), name="Sign"):
    """A standing board that topples over at a tap (an Animated prop, clip "Tip")."""
    holder = Node(name, pos=(x, y, z), rot=(0, yaw, 0))
    holder.component("BoxCollider", center=[0, h / 2, 0], size=[w, h, 0.25])
    holder.component("Animator", controller="Anim/Props/Tip")
    holder.component("Animated")
    moving = holder.add(Node("Moving", pos=(w / 2, 0, 0)))
    moving.add(decor("Board", (-w / 2, h / 2 + 0.05, 0), (w, h - 0.1, 0.05), color),
               decor("Face", (-w / 2, h * 0.6, 0.03), (w * 0.7, h * 0.3, 0.01), face),
               decor("Foot", (-w / 2, 0.03, 0), (w * 0.9, 0.06, 0.25), BLACK))
    holder.add(hint((0, h + 0.35, 0.1)))
    return holder


def cabinet(x, z, yaw=180, y=0.0, w=0.9, d=0.6, h=1.7, color=rgb("e9eef2"), panel=rgb("3d7dd8"), swing=True,
            name="Cabinet"):
    """A cabinet whose front panel is held by four screws; a tap takes it apart (Demontable).
    The panel is pushed towards world -Z, so cabinets face -Z (yaw 180) to throw it clear."""
    holder = Node(name, pos=(x, y, z), rot=(0, yaw, 0))
    holder.component("BoxCollider", center=[0, h / 2, d / 2 + 0.06], size=[w, h, 0.04])
    holder.add(part("Body", (0, h / 2, -0.04), (w, h, d - 0.08), color))
    front = d / 2
    door_node = holder.add(Node("Panel", pos=(0, h * 0.45, front - 0.02)))
    door_node.component("Rigidbody", mass=4.0, isKinematic=True, useGravity=False)
    door_node.component("BoxCollider", center=[0, 0, 0], size=[w - 0.1, h * 0.6, 0.04])
    door_node.add(decor("Face", (0, 0, 0), (w - 0.1, h * 0.6, 0.04), panel),
                  decor("Vent", (0, -h * 0.2, 0.025), (w * 0.6, 0.06, 0.01), BLACK))
    screws, ends, speeds = [], [], []
    for i, (sx, sy) in enumerate([(-1, 1), (1, 1), (-1, -1), (1, -1)]):
        pos = (sx * (w / 2 - 0.1), h * 0.45 + sy * h * 0.27, front + 0.03)
        screw = holder.add(Node("Screw%d" % i, pos=pos))
        screw.component("Rigidbody", mass=0.05, isKinematic=True, useGravity=False)
        screw.component("SphereCollider", center=[0, 0, 0], radius=0.03)
        screw.add(decor("Head", (0, 0, 0), (0.06, 0.02, 0.06), METAL, mesh="cylinder", rot=(90, 0, 0)),
                  decor("Slot", (0, 0, 0.011), (0.05, 0.01, 0.004), BLACK))
        end = holder.add(Node("ScrewEnd%d" % i, pos=(pos[0], pos[1], pos[2] + 0.25)))
        screws.append(Ref(screw))
        ends.append(Ref(end))
        speeds.append(0.8 + 0.3 * i)
    frigo = None
    if swing:
        hinge = holder.add(Node("SwingDoor", pos=(w / 2, h * 0.85, front - 0.02)))
        hinge.add(decor("Leaf", (-w / 2, 0, 0.012), (w, h * 0.28, 0.04), color),
                  decor("Handle", (-w + 0.08, 0, 0.03), (0.03, 0.15, 0.03), METAL))
        frigo = Ref(hinge)
    holder.add(hint((0, h + 0.3, front)))
    fields = dict(screws=screws, swrewEndPos=ends, speed=speeds, door=Ref(door_node), open=False, rot=[0, 0, 90])
    if frigo:
        fields["frigo"] = frigo
    holder.component("Demontable", **fields)
    return holder


def stack(x, z, yaw=0, y=0.0, pieces="cans", colors=(rgb("e63946"), rgb("f4a261"), rgb("2a9d8f")), stand=True,
          name="Stack"):
    """A pyramid of cans (or boxes) on a stand, knocked over by a tap (Shootable)."""
    holder = Node(name, pos=(x, y, z), rot=(0, yaw, 0))
    base = 0.8 if stand else 0.0
    holder.component("BoxCollider", center=[0, base + 0.3, 0], size=[0.75, 0.6, 0.3])
    if stand:
        holder.add(part("Stand", (0, base / 2, 0), (0.8, base, 0.4), WOOD))
    size = 0.18 if pieces == "cans" else 0.22
    n = 0
    for row, count in enumerate((3, 2, 1)):
        for i in range(count):
            px = (i - (count - 1) / 2) * (size + 0.02)
            piece = holder.add(Node("Piece%d" % n, pos=(px, base + size / 2 + row * size + 0.005, 0)))
            # Heavy enough that the tap's one step of push (1000 N for 0.02 s) throws a
            # piece at 4 m/s: it topples onto the floor instead of flying through a wall.
            piece.component("Rigidbody", mass=5.0, isKinematic=True, useGravity=False)
            piece.component("BoxCollider", center=[0, 0, 0], size=[size, size, size])
            mesh = "cylinder" if pieces == "cans" else "box"
            piece.add(decor("Body", (0, 0, 0), (size * 0.95, size * 0.98, size * 0.95), colors[n % len(colors)], mesh=mesh))
            n += 1
    holder.add(hint((0, base + 0.95, 0)))
    holder.component("Shootable", shot=False)
    return holder


def elevator(x, z, height=3.1, w=1.6, d=1.6, color=rgb("b8c0c8"), cabin_color=rgb("e9eef2"), name="Elevator"):
    """A lift shaft at (x, z) serving the ground and the floor `height` above it, its doors
    facing -Z. Two stops (the closed landing doors are their tap targets) share one cabin."""
    holder = Node(name, pos=(x, 0, z))
    top = height + 2.8
    t = 0.12
    opening = 1.0
    holder.add(part("Back", (0, top / 2, d / 2 - t / 2), (w, top, t), color),
               part("Left", (-w / 2 + t / 2, top / 2, 0), (t, top, d), color),
               part("Right", (w / 2 - t / 2, top / 2, 0), (t, top, d), color))
    side = (w - opening) / 2
    for floor, fy in enumerate((0.0, height)):
        for s, label in ((-1, "FrontL"), (1, "FrontR")):
            holder.add(part("%s%d" % (label, floor), (s * (w / 2 - side / 2), fy + 1.4, -d / 2 + t / 2), (side, 2.8, t), color))
        holder.add(part("Lintel%d" % floor, (0, fy + 2.45, -d / 2 + t / 2), (opening, 0.7, t), color))
    cabin = holder.add(Node("Cabin", pos=(0, 0.05, 0.05)))
    cabin.add(decor("Floor", (0, -0.04, 0), (w - 2 * t - 0.02, 0.06, d - 2 * t - 0.02), rgb("6b6f76")),
              decor("Roof", (0, 2.3, 0), (w - 2 * t - 0.02, 0.05, d - 2 * t - 0.02), cabin_color),
              decor("Wall", (0, 1.15, d / 2 - t - 0.03), (w - 2 * t - 0.02, 2.3, 0.03), cabin_color),
              decor("Rail", (0, 0.95, d / 2 - t - 0.06), (w - 2 * t - 0.2, 0.04, 0.04), METAL),
              decor("Light", (0, 2.26, 0), (0.5, 0.02, 0.5), rgb("fff6d8")))
    cabin_doors = cabin.add(Node("CabinDoors", pos=(0, 0, -d / 2 + t + 0.04), scale=(0.35, 1, 1)))
    cabin_leaves = []
    for s, label in ((-1, "CabinLeafL"), (1, "CabinLeafR")):
        leaf = cabin_doors.add(Node(label, pos=(s * opening / 4 / 0.35, 0, 0)))
        leaf.add(decor("Panel", (0, 1.05, 0), (opening / 2 / 0.35, 2.1, 0.03), METAL))
        cabin_leaves.append(Ref(leaf))
    stops = []
    for floor, fy in enumerate((0.0, height)):
        stand = holder.add(Node("posInt%d" % floor, pos=(0, fy + 0.05, 0.1), rot=(0, 180, 0)))
        stop = holder.add(Node("Stop%d" % floor, pos=(0, fy, -d / 2 - 0.02)))
        stop.component("BoxCollider", center=[0, 1.05, 0], size=[opening, 2.1, 0.04])
        doors = stop.add(Node("Doors", scale=(0.35, 1, 1)))
        leaves = []
        for s, label in ((-1, "LeafL"), (1, "LeafR")):
            leaf = doors.add(Node(label, pos=(s * opening / 4 / 0.35, 0, -0.01)))
            leaf.add(decor("Panel", (0, 1.05, 0), (opening / 2 / 0.35, 2.1, 0.03), rgb("8d99a6")))
            leaves.append(Ref(leaf))
        stop.add(decor("Button", (opening / 2 + 0.2, 1.2, -0.02), (0.12, 0.2, 0.03), BLACK),
                 decor("Lamp", (opening / 2 + 0.2, 1.25, -0.04), (0.05, 0.05, 0.02), rgb("ffd23f"), mesh="sphere"))
        icon = stop.add(hint((0, 2.5, -0.1)))
        stops.append((stop, stand, icon, leaves))
    for i, (stop, stand, icon, leaves) in enumerate(stops):
        other = stops[1 - i][0]
        stop.component("Elevator", seconElevator=Ref(other), posInt=Ref(stand), elevator=Ref(cabin),
                       haveElevator=(i == 0), canvas=Ref(icon), doorLeft=[leaves[0], cabin_leaves[0]],
                       doorRight=[leaves[1], cabin_leaves[1]])
    return holder


PROPS = {"door": door, "cupboard": cupboard, "stairs": stairs, "wagon": wagon, "chest": chest, "sign": sign,
         "cabinet": cabinet, "stack": stack, "elevator": elevator}

# The component each kind of prop carries, for the lists of what a map holds.
COMPONENT_OF = {"door": "Door", "cupboard": "Furniture", "stairs": "Stairs", "wagon": "Wagon", "chest": "Animated",
                "sign": "Animated", "cabinet": "Demontable", "stack": "Shootable", "elevator": "Elevator"}


def make(kind, x, z, yaw=0, **options):
    if kind == "elevator":
        return elevator(x, z, **options)
    return PROPS[kind](x, z, yaw, **options)
