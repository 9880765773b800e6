#!/usr/bin/env python3
"""One screenshot per map, as the player sees it when the count is over, for docs/maps.md.

    python3 tools/screenshots/maps.py [--binary build/ci/hideseek] [--out docs/screenshots/maps]

For each map of the list it starts the windowed game under the automation driver (inside
xvfb-run when there is no display) on a fresh data folder whose level counter plays that
map, presses play, declines the tool offers, waits out the count and saves the view from
the start point as <Map>.png. The same seed gives the same pictures.
"""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.normpath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, os.path.join(REPO, "tests", "e2e"))
sys.path.insert(0, os.path.join(REPO, "tools", "mapbuilder"))
sys.dont_write_bytecode = True

from hideseek_driver import DriverError, HideSeek, default_binary  # noqa: E402
from tools_in_use import seed_level, WIDTH, HEIGHT  # noqa: E402

import build  # noqa: E402  (the map builder's list of maps)


def press_if_shown(game, path, within=2.0):
    """Presses the button if it comes up within `within` seconds (an offer the level may make)."""
    try:
        game.wait_for(active=path, timeout=within)
    except DriverError:
        return
    game.press(path)
    game.advance(seconds=0.3)


def take(game, path):
    game.wait_for(query="state", match={"state": "Home"}, timeout=10)
    game.wait_for(inactive="Canvas/LoadingScreen", timeout=10)
    game.wait_for(active="Canvas/MenuHome/bPlay", timeout=5)
    game.press("Canvas/MenuHome/bPlay")
    press_if_shown(game, "Canvas/Bonuses/Card/bNo")
    game.wait_for(query="state", match={"state": "Playing"}, timeout=10)
    game.advance(seconds=0.5)
    press_if_shown(game, "Canvas/BonusesCustom/Card/bContinue")
    game.wait_for(field={"path": "Player", "component": "Player", "field": "IsControllable"}, equals=True, timeout=8)
    game.advance(seconds=0.5)
    game.screenshot(path)


def run(binary, out, names):
    os.makedirs(out, exist_ok=True)
    for index, desc in enumerate(build.MAPS):
        if names and desc["name"] not in names:
            continue
        data = tempfile.mkdtemp(prefix="hideseek-maps-")
        try:
            seed_level(data, index + 1)
            game = HideSeek(data_dir=data, seed=3, binary=binary, headless=False,
                            args=("--size", "%dx%d" % (WIDTH, HEIGHT), "--ad-fill", "0"))
            try:
                take(game, os.path.abspath(os.path.join(out, desc["name"] + ".png")))
            except Exception as e:  # one map's trouble should not cost the others their pictures
                print("%s: no picture: %s" % (desc["name"], e), file=sys.stderr)
                continue
            finally:
                game.close()
        finally:
            shutil.rmtree(data, ignore_errors=True)
        print("wrote " + os.path.join(out, desc["name"] + ".png"))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--binary", default=None)
    parser.add_argument("--out", default=os.path.join(REPO, "docs", "screenshots", "maps"))
    parser.add_argument("maps", nargs="*", help="only these maps (by name)")
    args = parser.parse_args()
    binary = args.binary or default_binary()
    if not os.environ.get("DISPLAY") and not os.environ.get("HS_UNDER_XVFB"):
        env = dict(os.environ, HS_UNDER_XVFB="1")
        cmd = ["xvfb-run", "-a", "-s", "-screen 0 1200x2000x24", sys.executable, os.path.abspath(__file__),
               "--binary", binary, "--out", args.out] + args.maps
        return subprocess.call(cmd, env=env)
    run(binary, args.out, args.maps)
    return 0


if __name__ == "__main__":
    sys.exit(main())
