#!/usr/bin/env python3
"""Builds the kid models and their slate portraits from the kid rig.

    python3 tools/kids/make_kids.py            # writes content/Kids/Kid<i>.template.json
                                               # and content/Sprites/Kids/Kid<i>[Surprised|Laughing].png
    python3 tools/kids/make_kids.py --check    # only reports whether they are up to date

Each model is the rig of content/Rigs/Kid.template.json (same node names, so the kid
animations drive it) with its own clothes, skin, hair and voice, a Kid component whose
record carries the model's catalogue index, and a capsule on the Body node, so the tap ray
finds the kid in every posture (the posture clips turn Body). Run it again after the rig
changes. Python 3 standard library only.
"""
import copy
import json
import os
import sys

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "contentkit"))
import contentkit  # noqa: E402

RIG = os.path.join(contentkit.CONTENT, "Rigs", "Kid.template.json")
KID_LAYER = "Kid"

# name, voice (True: a boy's), shirt, trousers, skin, hair colour, hair style
KIDS = [
    ("Kid0", True,  (0.22, 0.55, 0.92), (0.20, 0.25, 0.40), (0.96, 0.80, 0.67), (0.35, 0.20, 0.10), "short"),
    ("Kid1", False, (0.90, 0.25, 0.30), (0.30, 0.30, 0.35), (0.85, 0.64, 0.48), (0.08, 0.07, 0.07), "ponytail"),
    ("Kid2", True,  (0.30, 0.72, 0.35), (0.70, 0.62, 0.42), (0.45, 0.30, 0.20), (0.06, 0.05, 0.05), "cap"),
    ("Kid3", False, (0.60, 0.35, 0.80), (0.25, 0.40, 0.75), (0.98, 0.85, 0.74), (0.95, 0.82, 0.40), "long"),
    ("Kid4", True,  (0.98, 0.58, 0.15), (0.45, 0.30, 0.20), (0.90, 0.70, 0.55), (0.75, 0.30, 0.12), "short"),
    ("Kid5", False, (0.15, 0.68, 0.68), (0.92, 0.50, 0.70), (0.36, 0.24, 0.16), (0.22, 0.12, 0.06), "bun"),
    ("Kid6", True,  (0.95, 0.85, 0.20), (0.15, 0.35, 0.55), (0.78, 0.57, 0.42), (0.12, 0.08, 0.06), "cap"),
    ("Kid7", False, (0.98, 0.45, 0.62), (0.35, 0.25, 0.55), (0.93, 0.76, 0.62), (0.55, 0.27, 0.10), "ponytail"),
    ("Kid8", True,  (0.35, 0.35, 0.40), (0.55, 0.75, 0.90), (0.52, 0.36, 0.25), (0.05, 0.04, 0.04), "short"),
    ("Kid9", False, (0.45, 0.80, 0.95), (0.95, 0.95, 0.92), (0.99, 0.88, 0.78), (0.85, 0.55, 0.25), "long"),
    ("Kid10", True, (0.55, 0.20, 0.25), (0.25, 0.30, 0.28), (0.97, 0.82, 0.70), (0.93, 0.78, 0.45), "short"),
    ("Kid11", False, (0.30, 0.55, 0.35), (0.60, 0.30, 0.20), (0.30, 0.20, 0.14), (0.10, 0.06, 0.05), "bun"),
]
CAP_COLOUR = (0.98, 0.85, 0.15)


def rgba(c):
    return [round(c[0], 3), round(c[1], 3), round(c[2], 3), 1]


def mesh(name, shape, pos, scale, colour):
    return {"name": name, "position": list(pos), "scale": list(scale),
            "components": [{"type": "MeshRenderer", "fields": {"mesh": shape, "color": rgba(colour)}}]}


def find(node, name):
    if node.get("name") == name:
        return node
    for child in node.get("children", []):
        hit = find(child, name)
        if hit:
            return hit
    return None


def set_colour(node, colour):
    for comp in node.get("components", []):
        if comp["type"] == "MeshRenderer":
            comp["fields"]["color"] = rgba(colour)


def set_layer(node):
    node["layer"] = KID_LAYER
    for child in node.get("children", []):
        set_layer(child)


def hair_style(head, hair, style, colour):
    if style == "long":
        hair["position"] = [0, 0.17, -0.03]
        hair["scale"] = [0.30, 0.24, 0.29]
    elif style == "ponytail":
        head.setdefault("children", []).append(mesh("Ponytail", "sphere", (0, 0.14, -0.16), (0.1, 0.2, 0.1), colour))
    elif style == "bun":
        head.setdefault("children", []).append(mesh("Bun", "sphere", (0, 0.3, -0.07), (0.12, 0.12, 0.12), colour))
    elif style == "cap":
        head.setdefault("children", []).append(mesh("Cap", "box", (0, 0.25, 0), (0.28, 0.06, 0.28), CAP_COLOUR))
        head["children"].append(mesh("CapBrim", "box", (0, 0.225, 0.16), (0.2, 0.02, 0.12), CAP_COLOUR))


def model(rig, index, name, is_man, shirt, trousers, skin, hair_colour, style):
    tree = copy.deepcopy(rig)
    tree["name"] = name
    for part in ("Torso", "ArmLMesh", "ArmRMesh"):
        set_colour(find(tree, part), shirt)
    for part in ("LegLMesh", "LegRMesh"):
        set_colour(find(tree, part), trousers)
    set_colour(find(tree, "Face"), skin)
    set_colour(find(tree, "Neck"), skin)
    hair = find(tree, "Hair")
    set_colour(hair, hair_colour)
    hair_style(find(tree, "Head"), hair, style, hair_colour)
    # Body sits 0.45 above the feet; the capsule covers feet to hair in Body's space.
    body = find(tree, "Body")
    body.setdefault("components", []).append(
        {"type": "CapsuleCollider", "fields": {"radius": 0.2, "height": 1.12, "center": [0, 0.1, 0]}})
    # A kinematic body carries the capsule while the kid runs and poses, so moving it costs
    # Bullet a pose update, not a new static shape every frame.
    tree["components"].append({"type": "Rigidbody", "fields": {"isKinematic": True, "useGravity": False}})
    tree["components"].append({"type": "Kid", "fields": {
        "_isMan": is_man,
        "kidSprite": "Sprites/Kids/" + name,
        "kidSpriteSurprised": "Sprites/Kids/" + sprite_name(name, "surprised"),
        "kidSpriteLaughing": "Sprites/Kids/" + sprite_name(name, "laughing"),
        "kidSate": {"skinId": index, "spotId": 0, "haveBeenFound": False},
    }})
    set_layer(tree)
    return tree


# --- Portraits ---------------------------------------------------------------------------

def byte(c):
    return [max(0, min(255, int(round(v * 255)))) for v in c]


MOUTH = [0.7, 0.2, 0.2]
INSIDE = [0.45, 0.08, 0.1]
TONGUE = [0.95, 0.5, 0.55]
BLUSH = [0.98, 0.55, 0.55]
EYE = [0.08, 0.08, 0.1]
# The slate shows the calm face until the kid is found, the surprised one as the check mark
# is stamped and the laughing one after it (the Kid's kidSprite, kidSpriteSurprised and
# kidSpriteLaughing).
EXPRESSIONS = ("calm", "surprised", "laughing")


def face_feature(u, v, expression, hair_colour):
    """The colour of an eye, brow, mouth or cheek at (u, v) of the face, or None."""
    if expression == "laughing":
        for ex in (0.42, 0.58):  # eyes shut in two arcs
            if v < 0.47 and abs(((u - ex) ** 2 + (v - 0.47) ** 2) ** 0.5 - 0.032) < 0.009:
                return EYE
            if (u - (ex - 0.06 if ex < 0.5 else ex + 0.06)) ** 2 + (v - 0.53) ** 2 < 0.03 ** 2:
                return BLUSH
        if v >= 0.54 and ((u - 0.5) / 0.095) ** 2 + ((v - 0.54) / 0.09) ** 2 <= 1:
            return TONGUE if v > 0.6 and abs(u - 0.5) < 0.05 else INSIDE
        return None
    if expression == "surprised":
        for ex in (0.42, 0.58):
            if (u - ex) ** 2 + (v - 0.45) ** 2 < 0.04 ** 2:
                return [1, 1, 1] if (u - ex + 0.012) ** 2 + (v - 0.438) ** 2 < 0.011 ** 2 else EYE
            if abs(u - ex) < 0.04 and 0.365 < v < 0.38:  # raised brows
                return hair_colour
        if ((u - 0.5) / 0.035) ** 2 + ((v - 0.585) / 0.045) ** 2 <= 1:
            return INSIDE
        return None
    for ex in (0.42, 0.58):
        if (u - ex) ** 2 + (v - 0.45) ** 2 < 0.028 ** 2:
            return EYE
    if abs(u - 0.5) < 0.07 and 0.555 < v < 0.575:
        return MOUTH
    return None


def portrait(shirt, skin, hair_colour, style, expression="calm", size=128):
    """Head and shoulders on a soft background, top row first."""
    back = [0.93, 0.93, 0.88]
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            u, v = (x + 0.5) / size, (y + 0.5) / size  # v grows downwards
            colour = back
            if ((u - 0.5) / 0.42) ** 2 + ((v - 1.05) / 0.32) ** 2 <= 1:
                colour = shirt
            long_hair = style in ("long", "ponytail", "bun")
            if long_hair and abs(u - 0.5) < 0.27 and 0.3 < v < (0.78 if style == "long" else 0.62):
                colour = hair_colour
            face = ((u - 0.5) / 0.22) ** 2 + ((v - 0.45) / 0.25) ** 2 <= 1
            if face:
                colour = skin
            top = ((u - 0.5) / 0.25) ** 2 + ((v - 0.36) / 0.2) ** 2 <= 1 and v < 0.36
            if top:
                colour = CAP_COLOUR if style == "cap" else hair_colour
            if style == "cap" and 0.3 < v < 0.34 and abs(u - 0.5) < 0.3:
                colour = CAP_COLOUR
            if style == "bun" and (u - 0.5) ** 2 + (v - 0.14) ** 2 < 0.09 ** 2:
                colour = hair_colour
            if face and not top:
                colour = face_feature(u, v, expression, hair_colour) or colour
            row += byte(colour) + [255]
        rows.append(row)
    return contentkit.png(size, size, rows)


def sprite_name(name, expression):
    return name + ("" if expression == "calm" else expression.capitalize())


def outputs():
    with open(RIG) as f:
        rig = json.load(f)
    files = {}
    for index, (name, is_man, shirt, trousers, skin, hair_colour, style) in enumerate(KIDS):
        tree = model(rig, index, name, is_man, shirt, trousers, skin, hair_colour, style)
        files["Kids/%s.template.json" % name] = contentkit.json_text(tree)
        for expression in EXPRESSIONS:
            files["Sprites/Kids/%s.png" % sprite_name(name, expression)] = portrait(shirt, skin, hair_colour, style,
                                                                                   expression)
    return files


if __name__ == "__main__":
    sys.exit(contentkit.main(__doc__, outputs, __file__))
