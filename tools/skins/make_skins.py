#!/usr/bin/env python3
"""Builds the seeker's hand skins:

    python3 tools/skins/make_skins.py           # writes content/Skins/Skin<i>.template.json
    python3 tools/skins/make_skins.py --check   # only reports whether they are up to date

Every skin is the same hand (sleeve, cuff, wrist, palm, knuckles, fingers and thumb, placed
for the hand rig of content/Rigs/SeekerHands.template.json) in its own colours and shapes,
with a few extra parts. The palm and the knuckles keep one size in every skin: they are
what covers the camera in the eye-covering pose, so no skin leaves the view open. The card
pictures of the shop are rendered from these models (tools/cards). Position 0 is the
default skin. Python 3 standard library only.
"""
import math
import os
import sys

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "contentkit"))
import contentkit  # noqa: E402

# The hand: name, mesh, position, rotation (degrees) and scale, in the hand's own space
# (z along the fingers, y across the palm).
SLEEVE = ("Sleeve", "cylinder", (0, 0.0, -0.1375), (90.0, 0, 0), (0.044, 0.245, 0.046))
CUFF = ("Cuff", "cylinder", (0, 0.0, -0.014), (90.0, 0, 0), (0.048, 0.012, 0.05))
WRIST = ("Wrist", "cylinder", (0, 0.0, 0.005), (90.0, 0, 0), (0.022, 0.03, 0.04))
PALM = ("Palm", "sphere", (0, 0, 0.034), None, (0.022, 0.058, 0.066))
KNUCKLES = ("Knuckles", "capsule", (0, 0, 0.061), None, (0.038, 0.058, 0.03))
FINGERS = [("Finger0", (0, 0.0213, 0.079), 87, 0.042), ("Finger1", (0, 0.0067, 0.0815), 90, 0.047),
           ("Finger2", (0, -0.0079, 0.08), 93, 0.044), ("Finger3", (0, -0.0224, 0.0759), 97, 0.036)]
THUMB = ("Thumb", "capsule", (0, 0.0321, 0.0303), (66, 0, 0), (0.017, 0.04, 0.017))


# The hands are drawn in the first-person light (content/ProjectSettings.json), the same in
# every room.
LAYER = "FirstPerson"


def part(name, mesh, pos, rot, scale, colour):
    node = {"name": name, "layer": LAYER, "position": list(pos)}
    if rot is not None:
        node["rotation"] = list(rot)
    node["scale"] = list(scale)
    node["components"] = [{"type": "MeshRenderer", "fields": {"mesh": mesh, "color": list(colour) + [1]}}]
    return node


def hand(sleeve, cuff, skin, palm_mesh="sphere", finger_mesh="capsule", finger_colour=None, finger_width=0.015):
    parts = [part(*SLEEVE, sleeve), part(*CUFF, cuff), part(*WRIST, skin)]
    name, _, pos, rot, scale = PALM
    parts.append(part(name, palm_mesh, pos, rot, scale, skin))
    name, mesh, pos, rot, scale = KNUCKLES
    parts.append(part(name, "box" if palm_mesh == "box" else mesh, pos, rot,
                      (0.034, scale[1], scale[2]) if palm_mesh == "box" else scale, skin))
    for name, pos, pitch, length in FINGERS:
        parts.append(part(name, finger_mesh, pos, (pitch, 0, 0), (finger_width, length, finger_width),
                          finger_colour or skin))
    parts.append(part(*THUMB, skin))
    return parts


def tips(mesh, colour, size):
    """A part at the end of each finger (claws, pads, steel tips), along the finger."""
    out = []
    for i, (_, pos, pitch, length) in enumerate(FINGERS):
        # A finger reaches half its length from its centre; the tip overlaps its end a little.
        reach = length / 2 + size[1] * 0.35
        axis = (0, math.cos(math.radians(pitch)), math.sin(math.radians(pitch)))
        centre = tuple(round(pos[k] + reach * axis[k], 4) for k in range(3))
        out.append(part("Tip%d" % i, mesh, centre, (pitch, 0, 0), size, colour))
    return out


def classic():
    return hand((0.85, 0.3, 0.25), (0.97, 0.95, 0.9), (0.95, 0.76, 0.62))


def robot():
    metal = (0.7, 0.72, 0.75)
    parts = hand((0.45, 0.48, 0.52), (0.25, 0.27, 0.3), metal, palm_mesh="box", finger_mesh="box",
                 finger_colour=(0.3, 0.55, 0.85), finger_width=0.014)
    parts += tips("box", metal, (0.012, 0.02, 0.012))
    parts += [part("Lamp", "sphere", (0.013, 0.0, 0.03), None, (0.01, 0.018, 0.018), (0.2, 0.95, 1.0)),
              part("Lamp2", "sphere", (-0.013, 0.0, 0.03), None, (0.01, 0.018, 0.018), (0.2, 0.95, 1.0))]
    return parts


def monster():
    parts = hand((0.45, 0.2, 0.6), (0.35, 0.14, 0.48), (0.35, 0.7, 0.25), finger_width=0.018)
    parts += tips("capsule", (0.95, 0.95, 0.85), (0.01, 0.022, 0.01))
    parts.append(part("Spike", "box", (0, 0.0, -0.03), (0, 0, 0), (0.03, 0.012, 0.016), (0.3, 0.6, 0.2)))
    return parts


def hero():
    parts = hand((0.15, 0.3, 0.85), (1.0, 0.8, 0.15), (0.85, 0.12, 0.15))
    # A gold badge on the back of the hand.
    parts.append(part("Badge", "cylinder", (0.012, 0, 0.036), (0, 0, 90), (0.026, 0.004, 0.026), (1.0, 0.8, 0.15)))
    return parts


def ninja():
    parts = hand((0.12, 0.12, 0.14), (0.8, 0.1, 0.12), (0.22, 0.22, 0.25))
    parts.append(part("Wrap", "cylinder", (0, 0, 0.022), (90, 0, 0), (0.026, 0.006, 0.042), (0.8, 0.1, 0.12)))
    return parts


def frog():
    green = (0.45, 0.8, 0.3)
    parts = hand((0.95, 0.75, 0.2), (0.3, 0.6, 0.2), green, finger_width=0.016)
    parts += tips("sphere", (0.75, 0.95, 0.4), (0.019, 0.019, 0.019))
    parts.append(part("Spots", "sphere", (0.011, 0.01, 0.03), None, (0.004, 0.014, 0.014), (0.25, 0.55, 0.2)))
    return parts


# The catalogue, in order: position 0 is the default skin.
CATALOGUE = [("classic", classic), ("robot", robot), ("monster", monster), ("hero", hero), ("ninja", ninja),
             ("frog", frog)]


def template(index, label, parts):
    return {"name": "Skin%d" % index, "layer": LAYER, "position": [0, 0, 0],
            "components": [{"type": "Skin", "fields": {"label": label}}], "children": parts}


def outputs():
    return {"Skins/Skin%d.template.json" % i: contentkit.json_text(template(i, label, build()))
            for i, (label, build) in enumerate(CATALOGUE)}


if __name__ == "__main__":
    sys.exit(contentkit.main(__doc__, outputs, __file__))
