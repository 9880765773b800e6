"""Where a hidden kid's body is, posture by posture: every kid model of content/Kids posed
by the clip its hiding posture plays (content/Anim/Kid), sampled at the clip's key times.

The result is a cloud of points inside the kid's meshes, in the frame of the spot it hides
at (origin on the floor, facing +Z), so a map can test them against what stands there.
"""

import glob
import json
import math
import os

import geometry

CONTENT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content"))
POSTURE_CLIPS = ["StandUp", "Crouch", "Lengthen", "LengthenBack"]
# Meshes too small to matter for fitting (eyes, mouth); points kept inside round meshes.
MIN_PART = 0.05
ROUND_INSET = 0.7
SPACING = 0.03

_cache = {}


def _load(path):
    with open(path, encoding="utf-8") as f:
        return json.load(f)


def _sample(keys, t):
    """Linear between keys, held before the first and after the last."""
    if t <= keys[0][0]:
        return keys[0][1:]
    for a, b in zip(keys, keys[1:]):
        if t <= b[0]:
            f = (t - a[0]) / max(1e-9, b[0] - a[0])
            return [a[i] + (b[i] - a[i]) * f for i in range(1, 4)]
    return keys[-1][1:]


def _points(node, parent, path, curves, t, out):
    pos, rot, scale = node.get("position", [0, 0, 0]), node.get("rotation", [0, 0, 0]), node.get("scale", [1, 1, 1])
    curve = curves.get(path)
    if curve:
        pos = _sample(curve["position"], t) if "position" in curve else pos
        rot = _sample(curve["rotation"], t) if "rotation" in curve else rot
        scale = _sample(curve["scale"], t) if "scale" in curve else scale
    m = geometry.mat_mul(parent, geometry.trs(pos, rot, scale))
    for comp in node.get("components", []):
        if comp["type"] != "MeshRenderer" or min(scale) < MIN_PART:
            continue
        k = 0.45 if comp["fields"].get("mesh") == "box" else 0.5 * ROUND_INSET
        # A few centimetres apart along each side, so a thin desk top cannot slip between them.
        n = [min(16, max(3, int(math.ceil(2 * k * scale[i] / SPACING)) + 1)) for i in range(3)]
        for a in range(n[0]):
            for b in range(n[1]):
                for c in range(n[2]):
                    out.append(geometry.apply(m, tuple(-k + 2 * k * f for f in (a / (n[0] - 1), b / (n[1] - 1),
                                                                                 c / (n[2] - 1)))))
    for child in node.get("children", []):
        name = child["name"]
        _points(child, m, name if not path else path + "/" + name, curves, t, out)


def coarse_points(posture, cell=0.08):
    """One of the points in each `cell`-sized cube the kid takes: a sample spread evenly over
    the kid, for the checks that look at it rather than fit it."""
    key = (posture, cell)
    if key not in _cache:
        picked = {}
        for p in points(posture):
            picked.setdefault(tuple(int(math.floor(v / cell)) for v in p), p)
        _cache[key] = sorted(picked.values())
    return _cache[key]


def points(posture):
    """Sample points of every kid model hiding in `posture`, in the spot's frame."""
    if posture in _cache:
        return _cache[posture]
    clip = _load(os.path.join(CONTENT, "Anim", "Kid", POSTURE_CLIPS[posture] + ".clip.json"))
    curves = {c["path"]: c for c in clip["curves"]}
    times = sorted({k[0] for c in clip["curves"] for ch in ("position", "rotation", "scale") for k in c.get(ch, [])})
    identity = [[1 if i == j else 0 for j in range(4)] for i in range(4)]
    out = []
    for path in sorted(glob.glob(os.path.join(CONTENT, "Kids", "*.template.json"))):
        kid = _load(path)
        for t in times or [0.0]:
            for child in kid.get("children", []):
                _points(child, identity, child["name"], curves, t, out)
    # Nearby duplicates add time, not safety.
    unique = sorted({(round(x, 2), round(y, 2), round(z, 2)): (x, y, z) for x, y, z in out}.values())
    _cache[posture] = unique
    return unique
