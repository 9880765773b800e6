#!/usr/bin/env python3
"""Builds the seeker tools' content: the templates under content/Tools (what the bonus
creator makes, the pickups, offers and items lying in the maps, the footprints and reveal
zones), the offer screens and the x-ray gauge under content/UI, and their animations.

    python3 tools/toolmodels/build.py          rewrite the files
    python3 tools/toolmodels/build.py --check  only report whether they are up to date
"""

import os
import sys

sys.dont_write_bytecode = True  # keep the source tree clean
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "contentkit"))

import contentkit  # noqa: E402
import screens  # noqa: E402
import tools_content  # noqa: E402


def outputs():
    files = {}
    for path, tree in list(tools_content.templates().items()) + list(screens.templates().items()):
        files[path + ".template.json"] = contentkit.json_text(tree)
    for path, value in tools_content.anims().items():
        files[path] = contentkit.json_text(value)
    return files


if __name__ == "__main__":
    sys.exit(contentkit.main(__doc__, outputs, __file__))
