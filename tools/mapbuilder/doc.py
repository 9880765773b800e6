#!/usr/bin/env python3
"""Writes docs/maps.md from the map descriptions: for each map its theme, floors, props,
spots by posture, pickup places and night sky, with the screenshot of it that the gallery
(scripts/screenshots) takes.

    python3 tools/mapbuilder/doc.py
"""

import os
import sys

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import build  # noqa: E402
import props  # noqa: E402

DOC = os.path.normpath(os.path.join(HERE, "..", "..", "docs", "maps.md"))
POSTURES = ["standing", "crouching", "lying face down", "lying on the back"]


def theme(desc):
    module = sys.modules[build.MAPS_MODULES[desc["name"]]]
    return " ".join((module.__doc__ or "").split())


def prop_list(desc):
    counts = {}
    for floor in (desc, desc.get("upper") or {}):
        for p in floor.get("props", []):
            name = "%s (%s)" % (p[0], props.COMPONENT_OF[p[0]])
            counts[name] = counts.get(name, 0) + 1
    return ", ".join("%s%s" % (k, " x%d" % v if v > 1 else "") for k, v in sorted(counts.items())) or "none"


def section(index, desc):
    spots = build.all_spots(desc)
    by_posture = [sum(1 for s in spots if s[0] == p) for p in range(4)]
    upstairs = sum(1 for s in spots if s[5] > 0)
    floors = "two (the upper one at %.1f m)" % desc["upper"]["height"] if desc.get("upper") else "one"
    lines = [
        "## %d. %s" % (index, desc["name"]),
        "",
        "![%s](screenshots/540x960/map-%s.png)" % (desc["name"], desc["name"]),
        "",
        theme(desc),
        "",
        "- Floors: %s" % floors,
        "- Props: %s" % prop_list(desc),
        "- Hiding spots: %d (%s)%s" % (len(spots), ", ".join("%d %s" % (n, POSTURES[p]) for p, n in enumerate(by_posture)),
                                       ", %d upstairs" % upstairs if upstairs else ""),
        "- Kid placeholders: %d; pickup places: %d" % (len(desc["placeholders"]), len(desc.get("pickups", []))),
        "- Night sky: %s" % desc.get("night", {}).get("sky", "Skies/Night"),
        "",
    ]
    return lines


def main():
    out = ["# The maps", "",
           "Twelve maps, in the order of the map list (content/Maps/MapScenes.asset.json). Each is built by",
           "tools/mapbuilder from its description in tools/mapbuilder/maps/ and checked before it is written",
           "(see tools/mapbuilder/README.md); this page is written by `python3 tools/mapbuilder/doc.py`, the",
           "pictures by `scripts/screenshots --only map-House ...` (the view from the start point once the",
           "count is over; docs/screenshots/README.md has them at 1080x1920 too).", ""]
    for index, desc in enumerate(build.MAPS):
        out += section(index, desc)
    with open(DOC, "w", encoding="utf-8") as f:
        f.write("\n".join(out).rstrip() + "\n")
    print("wrote " + os.path.relpath(DOC))
    return 0


if __name__ == "__main__":
    sys.exit(main())
