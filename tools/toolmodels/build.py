#!/usr/bin/env python3
"""Builds the seeker tools' content: the templates under content/Tools (what the bonus
creator makes, the pickups, offers and items lying in the maps, the footprints and reveal
zones), the offer screens and the x-ray gauge under content/UI, and their animations.

    python3 tools/toolmodels/build.py          rewrite the files
    python3 tools/toolmodels/build.py --check  only report whether they are up to date
"""

import argparse
import os
import sys

sys.dont_write_bytecode = True  # keep the source tree clean
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import screens  # noqa: E402
import tools_content  # noqa: E402
from emit import dumps  # noqa: E402

CONTENT = os.path.normpath(os.path.join(HERE, "..", "..", "content"))


def outputs():
    files = {}
    for path, tree in list(tools_content.templates().items()) + list(screens.templates().items()):
        files[path + ".template.json"] = dumps(tree)
    for path, value in tools_content.anims().items():
        files[path] = dumps(value)
    return files


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--check", action="store_true", help="compare with the files on disk, write nothing")
    args = parser.parse_args()
    stale = []
    for rel, body in outputs().items():
        path = os.path.join(CONTENT, rel)
        old = open(path, encoding="utf-8").read() if os.path.exists(path) else None
        if old == body:
            continue
        stale.append(rel)
        if not args.check:
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w", encoding="utf-8", newline="\n") as f:
                f.write(body)
    if args.check:
        for rel in stale:
            print("out of date: content/" + rel + " (run tools/toolmodels/build.py)", file=sys.stderr)
        return 1 if stale else 0
    for rel in stale:
        print("wrote content/" + rel)
    return 0


if __name__ == "__main__":
    sys.exit(main())
