#!/usr/bin/env python3
"""Screenshots of the seeker's tools in use, alone (the gallery, scripts/screenshots, takes
them among every other screen for docs/screenshots/; its jobs call the steps here).

    python3 tools/screenshots/tools_in_use.py [--binary build/ci/hideseek] [--out build/screenshots/tools]

Starts the windowed game under the automation driver (inside xvfb-run when there is no
display), on a fresh data folder at level 2, and takes: the offer screen before a level,
the offer screen over the count, a pickup and the get-bonus button it shows, a tool lying in the
map, the compass, the stick, x-ray vision and the world after it, the dog beside a hiding
place. The same seed gives the same pictures.
"""

import argparse
import math
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from shots import REPO, default_binary, fresh_game, home_ready, in_control, rerun_in_xvfb  # noqa: E402

SEEKER = "Seeker"


def seeker(game):
    return game.find(path=SEEKER)[0]


def yaw_to(game, point):
    s = seeker(game)
    dx, dz = point[0] - s["position"][0], point[2] - s["position"][2]
    want = math.degrees(math.atan2(dx, dz))
    return (want - s["rotation"][1] + 540) % 360 - 180


def turn(game, degrees):
    """Sideways drags, as a finger turns the seeker."""
    per_pixel = 2.0 / (game.height / 2688.0) * 0.1
    most = 200 * game.width / 540  # pixels of one drag: the same share of any screen
    for _ in range(6):
        if abs(degrees) < 1:
            return
        pixels = max(-most, min(most, degrees / per_pixel))
        x0 = game.width / 2 - pixels / 2
        game.drag(x0, game.height * 0.6, x0 + pixels, game.height * 0.6, seconds=0.2)
        degrees -= pixels * per_pixel


def face(game, point, offset=0.0):
    turn(game, yaw_to(game, point) + offset)
    turn(game, yaw_to(game, point) + offset)  # what the first drags left over


def walk_to(game, point, within=0.5):
    """Face the point, then a drag held up the screen walks the seeker there."""
    for _ in range(12):
        here = seeker(game)["position"]
        gap = math.hypot(point[0] - here[0], point[2] - here[2])
        if gap < within:
            return True
        face(game, point)
        # A drag well past the dead zone walks at full speed, 3 m/s.
        game.drag(game.width / 2, game.height * 0.7, game.width / 2, game.height * 0.45, seconds=0.1,
                  hold=min(gap, 2.0) / 3.0)
    return False


def nearest_kid(game):
    s = seeker(game)["position"]
    kids = game.find(component="Kid")
    return min(kids, key=lambda k: math.dist(k["position"], s))["position"]


def writer(out):
    """A shot(game, name, caption) that saves name.png in `out` (the caption is for an index)."""
    def shot(game, name, caption):
        path = os.path.join(out, name + ".png")
        game.screenshot(path)
        print("wrote " + os.path.relpath(path, REPO))
    return shot


def run(binary, out):
    # The offer screens come from the second level on; the tools are shown on the first map.
    for level, take in ((2, take_offers), (1, take_tools)):
        with fresh_game(level=level, seed=5, binary=binary) as game:
            take(game, writer(out))


def take_offers(game, shot):
    home_ready(game)
    game.press("Canvas/MenuHome/bPlay")
    game.wait_for(active="Canvas/Bonuses/Card/bNo", timeout=5)
    game.advance(seconds=1.6)
    shot(game, "offers-before-level",
         "The tool offers before a level (from level 2 on): two tools for a video, or no thanks")
    game.press("Canvas/Bonuses/Card/bNo")
    game.wait_for(query="state", match={"state": "Playing"}, timeout=5)
    game.advance(seconds=0.5)
    shot(game, "offers-during-level", "The second chance over the count, when no tool was taken before the level")


def take_tools(game, shot):
    home_ready(game)
    game.press("Canvas/MenuHome/bPlay")
    in_control(game)
    start = seeker(game)["position"]

    # A pickup lying in the map: standing in it offers its tool on the get-bonus button.
    pickups = sorted(game.find(component="PhysicBonus"),
                     key=lambda p: math.dist(p["position"], seeker(game)["position"]))
    if pickups and walk_to(game, pickups[0]["position"], within=2.2):
        face(game, pickups[0]["position"])
        game.advance(seconds=0.5)
        shot(game, "pickup", "A pickup lying in the map: the glowing ring that offers a tool")
        if walk_to(game, pickups[0]["position"]):
            game.wait_for(active="Canvas/MenuGame/bGetBonus", timeout=2)
            shot(game, "pickup-get-bonus", "Standing in the pickup: the GET BONUS button offers its tool")
        walk_to(game, start)  # out of the pickup: the button goes
    offers = [o for o in game.find(component="Dog") + game.find(component="Stick") + game.find(component="Xvision")
              if o["path"].count("/Pickups/")]
    if offers:
        face(game, offers[0]["position"])
        game.advance(seconds=0.5)
        shot(game, "tool-lying-in-the-map", "A tool lying about in the map, to be tapped")

    # The compass, with the nearest kid off to the right: the needle swings that way.
    game.call("give", tool="Compass")
    game.advance(seconds=0.5)
    face(game, nearest_kid(game), offset=-50)
    game.advance(seconds=0.5)
    shot(game, "compass", "The compass in the seeker's hand, the needle swinging to the nearest kid off to the right")

    # The stick joins it, facing the kid: it wiggles at full speed.
    game.call("give", tool="Stick")
    face(game, nearest_kid(game))
    game.advance(seconds=0.5)
    shot(game, "stick", "The stick beside the compass, facing a kid: it wiggles at full speed")

    # X-ray: the map dark, the kids glowing through the walls, the gauge emptying.
    game.call("give", tool="Xray")
    game.advance(seconds=5)
    shot(game, "xray", "X-ray vision: the map dark, the kids glowing through the walls, the gauge emptying")
    game.advance(seconds=16)
    shot(game, "xray-after", "The map after x-ray vision has run out")

    # The dog, beside the first occupied hiding place.
    game.call("give", tool="Dog")
    game.advance(seconds=1)
    # The given dog goes with the level's objects (a map's dog offer stays in the map).
    dogs = [d for d in game.find(component="Dog") if d["path"].startswith("Trash/")]
    if dogs:
        # The driver picks a place with a clear view of the dog, high enough in the view to
        # stand above the hands; the dog is turned a little right of the stick held up the middle.
        view = game.call("view_point", path=dogs[0]["path"])
        for waypoint in view["waypoints"]:
            walk_to(game, waypoint, within=0.4)
        face(game, dogs[0]["position"], offset=-9)
        game.advance(seconds=1)
        shot(game, "dog", "The dog by an occupied hiding place, the kid hiding there beside it")
    else:
        print("no dog to show: this map has no place for it", file=sys.stderr)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--binary", default=None, help="the game (default: the first build under build/)")
    parser.add_argument("--out", default=os.path.join(REPO, "build", "screenshots", "tools"))
    args = parser.parse_args()
    code = rerun_in_xvfb("HIDESEEK_SHOTS_IN_XVFB")
    if code is not None:
        return code
    os.makedirs(args.out, exist_ok=True)
    run(os.path.abspath(args.binary) if args.binary else default_binary(), os.path.abspath(args.out))
    return 0


if __name__ == "__main__":
    sys.exit(main())
