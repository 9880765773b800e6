#!/usr/bin/env python3
"""Gives the kids' animation clips their faces: the eyes and the mouth of the kid rig
(content/Rigs/Kid.template.json) move with each clip of content/Anim/Kid.

    python3 tools/kids/make_faces.py          # rewrites the face tracks of the kid clips

- hiding (the four posture clips): the kid peeks left and right, then giggles behind a squint;
- found: wide eyes and an O of surprise with the hands up, then a laugh that shakes the kid
  until the puff takes it 2 s later;
- under the home menu (the idles): each idle waves at the player in its own way, smiling.

Only the tracks it writes are replaced (the eyes', the mouth's, and the few body tracks of
the found and idle clips named below); the rest of each clip stays as it is, so running it
again changes nothing. Python 3 standard library only.
"""
import json
import os

ANIM = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", "..", "content", "Anim", "Kid"))


def load(name):
    with open(os.path.join(ANIM, name + ".clip.json")) as f:
        return json.load(f)


def save(name, clip):
    """Written as the clips are laid out by hand: one key a line."""
    curves = []
    for c in clip["curves"]:
        props = ",\n".join('   %s: [\n%s\n   ]' % (json.dumps(k), ",\n".join(
            "    [%s]" % ", ".join(json.dumps(v) for v in key) for key in keys))
            for k, keys in c.items() if k != "path")
        curves.append('  {\n   "path": %s,\n%s\n  }' % (json.dumps(c["path"]), props))
    text = '{\n "length": %s,\n "loop": %s,\n "curves": [\n%s\n ]\n}\n' % (
        json.dumps(clip["length"]), "true" if clip["loop"] else "false", ",\n".join(curves))
    with open(os.path.join(ANIM, name + ".clip.json"), "w") as f:
        f.write(text)


EYE = (0.04, 0.04, 0.03)
EYE_POS = {"EyeL": (-0.055, 0.15, 0.115), "EyeR": (0.055, 0.15, 0.115)}
MOUTH_POS = (0, 0.08, 0.122)


def eyes(keys):
    """keys: (t, width, height, glance): the eyes' size and a glance sideways."""
    out = []
    for name, (x, y, z) in EYE_POS.items():
        out.append({"path": "Body/Head/" + name,
                    "position": [[t, round(x + g, 4), y, z] for t, w, h, g in keys],
                    "scale": [[t, w, h, EYE[2]] for t, w, h, g in keys]})
    return out


def mouth(keys):
    """keys: (t, width, height): a line when closed, an O or a wide laugh when open; it opens
    downwards, away from the eyes."""
    x, y, z = MOUTH_POS
    return [{"path": "Body/Head/Mouth",
             "position": [[t, x, round(y - max(0.0, h - 0.015) / 2, 4), z] for t, w, h in keys],
             "scale": [[t, w, h, 0.01] for t, w, h in keys]}]


def replace(clip, tracks):
    paths = {t["path"] for t in tracks}
    clip["curves"] = [c for c in clip["curves"] if c["path"] not in paths] + tracks
    return clip


def track(clip, path):
    for c in clip["curves"]:
        if c["path"] == path:
            return c
    c = {"path": path}
    clip["curves"].append(c)
    return c


def main():
    # Hidden: peeks left and right, then giggles behind a squint (2 s, looping).
    PEEK_EYES = [(0.0, 0.04, 0.04, 0.0), (0.3, 0.04, 0.04, -0.012), (0.6, 0.04, 0.04, -0.012), (0.75, 0.04, 0.04, 0.0),
                 (0.95, 0.04, 0.04, 0.012), (1.2, 0.04, 0.04, 0.012), (1.3, 0.045, 0.014, 0.0), (1.85, 0.045, 0.014, 0.0),
                 (2.0, 0.04, 0.04, 0.0)]
    GIGGLE_MOUTH = [(0.0, 0.05, 0.015), (1.2, 0.05, 0.015), (1.3, 0.075, 0.032), (1.45, 0.06, 0.02), (1.6, 0.075, 0.032),
                    (1.75, 0.06, 0.02), (1.9, 0.07, 0.015), (2.0, 0.05, 0.015)]
    for name in ("StandUp", "Crouch", "Lengthen", "LengthenBack"):
        clip = load(name)
        assert clip["length"] == 2.0
        save(name, replace(clip, eyes(PEEK_EYES) + mouth(GIGGLE_MOUTH)))

    # Found: surprise (wide eyes, an O, hands up), then a laugh until the puff (2 s).
    found = load("Found")
    found["length"] = 2.0
    track(found, "Body")["position"] = [[0, 0, 0.45, 0], [0.25, 0, 0.63, 0], [0.5, 0, 0.45, 0], [0.9, 0, 0.45, 0],
                                        [1.05, 0, 0.47, 0], [1.2, 0, 0.45, 0], [1.35, 0, 0.47, 0], [1.5, 0, 0.45, 0],
                                        [1.65, 0, 0.47, 0], [1.8, 0, 0.45, 0], [2.0, 0, 0.46, 0]]
    track(found, "Body/ArmL")["rotation"] = [[0, 0, 0, 0], [0.25, 0, 0, -160], [0.6, 0, 0, -160], [0.9, -40, 0, -20],
                                             [2.0, -40, 0, -20]]
    track(found, "Body/ArmR")["rotation"] = [[0, 0, 0, 0], [0.25, 0, 0, 160], [0.6, 0, 0, 160], [0.9, -40, 0, 20],
                                             [2.0, -40, 0, 20]]
    track(found, "Body/Head")["rotation"] = [[0, 0, 0, 0], [0.25, -15, 0, 0], [0.8, -10, 0, 0], [1.0, -14, 0, 8],
                                             [1.3, -14, 0, -8], [1.6, -14, 0, 8], [1.9, -14, 0, -6], [2.0, -14, 0, 0]]
    found = replace(found, eyes([(0.0, 0.04, 0.04, 0.0), (0.1, 0.056, 0.062, 0.0), (0.6, 0.056, 0.062, 0.0),
                                 (0.75, 0.05, 0.012, 0.0), (2.0, 0.05, 0.012, 0.0)]) +
                    mouth([(0.0, 0.07, 0.015), (0.1, 0.045, 0.05), (0.6, 0.045, 0.05), (0.75, 0.1, 0.05), (0.9, 0.09, 0.034),
                           (1.05, 0.1, 0.05), (1.2, 0.09, 0.034), (1.35, 0.1, 0.05), (1.5, 0.09, 0.034), (1.65, 0.1, 0.05),
                           (1.8, 0.09, 0.034), (2.0, 0.1, 0.05)]))
    save("Found", found)

    # Under the home menu: every idle waves at the player in its own way, smiling and blinking.
    BLINK = [(0.0, 0.04, 0.04, 0.0), (0.9, 0.04, 0.04, 0.0), (0.95, 0.042, 0.006, 0.0), (1.05, 0.04, 0.04, 0.0)]
    idle0 = load("Idle0")
    track(idle0, "Body/ArmL")["rotation"] = [[0, 0, 0, -4], [1.2, 0, 0, -4], [1.5, 0, 0, -150], [1.8, 0, 0, -125],
                                             [2.1, 0, 0, -150], [2.4, 0, 0, -125], [2.7, 0, 0, -150], [3.0, 0, 0, -4]]
    save("Idle0", replace(idle0, eyes(BLINK + [(3.0, 0.04, 0.04, 0.0)]) +
                                 mouth([(0.0, 0.06, 0.015), (1.5, 0.075, 0.03), (2.7, 0.075, 0.03), (3.0, 0.06, 0.015)])))
    idle1 = load("Idle1")
    save("Idle1", replace(idle1, eyes([(0.0, 0.04, 0.04, 0.0), (0.5, 0.04, 0.04, 0.0), (0.55, 0.042, 0.006, 0.0),
                                              (0.65, 0.04, 0.04, 0.0), (1.2, 0.04, 0.04, 0.0)]) +
                                 mouth([(0.0, 0.08, 0.04)])))
    idle2 = load("Idle2")
    track(idle2, "Body/ArmL")["rotation"] = [[0, 0, 0, -150], [0.4, 0, 0, -125], [0.8, 0, 0, -150]]
    track(idle2, "Body/ArmR")["rotation"] = [[0, 0, 0, 150], [0.4, 0, 0, 125], [0.8, 0, 0, 150]]
    save("Idle2", replace(idle2, eyes([(0.0, 0.045, 0.02, 0.0), (0.8, 0.045, 0.02, 0.0)]) +
                                 mouth([(0.0, 0.08, 0.04), (0.4, 0.085, 0.045), (0.8, 0.08, 0.04)])))
    print("face tracks written to content/Anim/Kid")


if __name__ == "__main__":
    main()
