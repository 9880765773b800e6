#!/usr/bin/env python3
"""One screenshot per map, as the player sees it when the count is over (the gallery,
scripts/screenshots, takes them for docs/maps.md and docs/screenshots/ with these steps).

    python3 tools/screenshots/map_views.py [--binary build/ci/hideseek] [--out build/screenshots/maps] [Map ...]

For each map of the list it starts the windowed game under the automation driver (inside
xvfb-run when there is no display) on a fresh data folder whose level counter plays that
map, presses play, declines the tool offers, waits out the count and saves the view from
the start point as <Map>.png. The same seed gives the same pictures. It says how much of
each view is burnt out or black (exposure.py) and ends with 1 when a map loses too much.
"""

import argparse
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True
sys.path.insert(0, HERE)

import exposure  # noqa: E402
from shots import (PHONE, PLAY, REPO, default_binary, fresh_game, home_ready, in_control, press_if_shown,  # noqa: E402
                   rerun_in_xvfb)

sys.path.insert(0, os.path.join(REPO, "tools", "mapbuilder"))
import build  # noqa: E402  (the map builder's list of maps)


def to_start_view(game):
    """From the home menu at the map's level to the view from the start point after the count."""
    home_ready(game)
    game.press(PLAY)
    press_if_shown(game, "Canvas/Bonuses/Card/bNo")
    game.wait_for(query="state", match={"state": "Playing"}, timeout=10)
    game.advance(seconds=0.5)
    press_if_shown(game, "Canvas/BonusesCustom/Card/bContinue")
    in_control(game)
    game.advance(seconds=0.5)


def names():
    return [desc["name"] for desc in build.MAPS]


def level_of(name):
    """The first level that plays the map (the level counter walks the map list in order)."""
    return names().index(name) + 1


def take_map(name, path, size=PHONE, binary=None, env=None):
    """One map's picture: a fresh game whose level counter plays that map."""
    with fresh_game(level=level_of(name), seed=3, binary=binary, size=size,
                    args=("--ad-fill", "0"), env=env) as game:
        to_start_view(game)
        game.screenshot(path)


def run(binary, out, wanted):
    os.makedirs(out, exist_ok=True)
    failed = False
    for name in names():
        if wanted and name not in wanted:
            continue
        path = os.path.abspath(os.path.join(out, name + ".png"))
        try:
            take_map(name, path, binary=binary)
        except Exception as e:  # one map's trouble should not cost the others their pictures
            print("%s: no picture: %s" % (name, e), file=sys.stderr)
            failed = True
            continue
        high, low = exposure.clipped_shares(path)
        print("wrote %s (%.1f %% burnt out, %.1f %% black)" % (path, 100 * high, 100 * low))
        problem = exposure.problem(name, path)
        if problem:
            print(problem, file=sys.stderr)
            failed = True
    return 1 if failed else 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--binary", default=None)
    parser.add_argument("--out", default=os.path.join(REPO, "build", "screenshots", "maps"))
    parser.add_argument("maps", nargs="*", help="only these maps (by name)")
    args = parser.parse_args()
    code = rerun_in_xvfb("HS_UNDER_XVFB")
    if code is not None:
        return code
    return run(args.binary or default_binary(), args.out, args.maps)


if __name__ == "__main__":
    sys.exit(main())
