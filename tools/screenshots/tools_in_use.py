#!/usr/bin/env python3
"""Screenshots of the seeker's tools in use, for docs/screenshots/ (or DIR).

    python3 tools/screenshots/tools_in_use.py [--binary build/ci/hideseek] [--out DIR]

Starts the windowed game under the automation driver (inside xvfb-run when there is no
display), on a fresh data folder at level 2, and takes: the offer screen before a level,
the offer screen over the count, a pickup and the get-bonus button it shows, a tool lying in the
map, the compass, the stick, x-ray vision and the world after it, the dog beside a hiding
place. The same seed
gives the same pictures.
"""

import argparse
import math
import os
import shutil
import sqlite3
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.normpath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, os.path.join(REPO, "tests", "e2e"))

from hideseek_driver import HideSeek, default_binary  # noqa: E402

WIDTH, HEIGHT = 540, 960
SEEKER = "Seeker"


def seed_level(data_dir, level):
    """A data folder whose progress store already holds the level counter."""
    db = sqlite3.connect(os.path.join(data_dir, "prefs.sqlite"))
    db.execute("CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value)")
    db.execute("INSERT INTO prefs VALUES ('LEVEL1', 'int', ?)", (level,))
    db.commit()
    db.close()


def seeker(game):
    return game.find(path=SEEKER)[0]


def yaw_to(game, point):
    s = seeker(game)
    dx, dz = point[0] - s["position"][0], point[2] - s["position"][2]
    want = math.degrees(math.atan2(dx, dz))
    return (want - s["rotation"][1] + 540) % 360 - 180


def turn(game, degrees):
    """Sideways drags, as a finger turns the seeker."""
    per_pixel = 2.0 / (HEIGHT / 2688.0) * 0.1
    for _ in range(6):
        if abs(degrees) < 1:
            return
        pixels = max(-200, min(200, degrees / per_pixel))
        x0 = WIDTH / 2 - pixels / 2
        game.drag(x0, HEIGHT * 0.6, x0 + pixels, HEIGHT * 0.6, seconds=0.2)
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
        game.drag(WIDTH / 2, HEIGHT * 0.7, WIDTH / 2, HEIGHT * 0.45, seconds=0.1, hold=min(gap, 2.0) / 3.0)
    return False


def nearest_kid(game):
    s = seeker(game)["position"]
    kids = game.find(component="Kid")
    return min(kids, key=lambda k: math.dist(k["position"], s))["position"]


def shoot(game, out, name):
    path = os.path.join(out, name)
    game.screenshot(path)
    print("wrote " + os.path.relpath(path, REPO))


def run(binary, out):
    # The offer screens come from the second level on; the tools are shown on the first map.
    for level, take in ((2, take_offers), (1, take_tools)):
        data = tempfile.mkdtemp(prefix="hideseek-shots-")
        try:
            seed_level(data, level)
            game = HideSeek(data_dir=data, seed=5, binary=binary, headless=False, answer_timeout=900,
                            args=("--size", "%dx%d" % (WIDTH, HEIGHT)))
            try:
                take(game, out)
            finally:
                game.close()
        finally:
            shutil.rmtree(data, ignore_errors=True)


def home_ready(game):
    game.wait_for(query="state", match={"state": "Home"}, timeout=10)
    game.wait_for(inactive="Canvas/LoadingScreen", timeout=10)
    game.wait_for(active="Canvas/MenuHome/bPlay", timeout=5)


def in_control(game):
    game.wait_for(field={"path": "Player", "component": "Player", "field": "IsControllable"}, equals=True, timeout=5)


def take_offers(game, out):
    home_ready(game)
    game.press("Canvas/MenuHome/bPlay")
    game.wait_for(active="Canvas/Bonuses/Card/bNo", timeout=5)
    game.advance(seconds=1.6)
    shoot(game, out, "offers-before-level.png")
    game.press("Canvas/Bonuses/Card/bNo")
    game.wait_for(query="state", match={"state": "Playing"}, timeout=5)
    game.advance(seconds=0.5)
    shoot(game, out, "offers-during-level.png")


def take_tools(game, out):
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
        shoot(game, out, "pickup.png")
        if walk_to(game, pickups[0]["position"]):
            game.wait_for(active="Canvas/MenuGame/bGetBonus", timeout=2)
            shoot(game, out, "pickup-get-bonus.png")
        walk_to(game, start)  # out of the pickup: the button goes
    offers = [o for o in game.find(component="Dog") + game.find(component="Stick") + game.find(component="Xvision")
              if o["path"].count("/Pickups/")]
    if offers:
        face(game, offers[0]["position"])
        game.advance(seconds=0.5)
        shoot(game, out, "tool-lying-in-the-map.png")

    # The compass, with the nearest kid off to the right: the needle swings that way.
    game.call("give", tool="Compass")
    game.advance(seconds=0.5)
    face(game, nearest_kid(game), offset=-50)
    game.advance(seconds=0.5)
    shoot(game, out, "compass.png")

    # The stick joins it, facing the kid: it wiggles at full speed.
    game.call("give", tool="Stick")
    face(game, nearest_kid(game))
    game.advance(seconds=0.5)
    shoot(game, out, "stick.png")

    # X-ray: the map dark, the kids glowing through the walls, the gauge emptying.
    game.call("give", tool="Xray")
    game.advance(seconds=5)
    shoot(game, out, "xray.png")
    game.advance(seconds=16)
    shoot(game, out, "xray-after.png")

    # The dog, beside the first occupied hiding place.
    game.call("give", tool="Dog")
    game.advance(seconds=1)
    # The given dog goes with the level's objects (a map's dog offer stays in the map).
    dogs = [d for d in game.find(component="Dog") if d["path"].startswith("Trash/")]
    if dogs:
        # From behind the dog, which faces the hiding place: dog and place in one view.
        dog, yaw = dogs[0]["position"], math.radians(dogs[0]["rotation"][1])
        walk_to(game, (dog[0] - 1.8 * math.sin(yaw), 0, dog[2] - 1.8 * math.cos(yaw)), within=0.6)
        face(game, dog)
        game.advance(seconds=1)
        shoot(game, out, "dog.png")
    else:
        print("no dog to show: this map has no place for it", file=sys.stderr)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--binary", default=None, help="the game (default: the first build under build/)")
    parser.add_argument("--out", default=os.path.join(REPO, "docs", "screenshots"))
    args = parser.parse_args()
    if not os.environ.get("DISPLAY") and not os.environ.get("HIDESEEK_SHOTS_IN_XVFB"):
        env = dict(os.environ, HIDESEEK_SHOTS_IN_XVFB="1")
        return subprocess.call(["xvfb-run", "-a", "-s", "-screen 0 1200x2000x24", sys.executable, *sys.argv], env=env)
    os.makedirs(args.out, exist_ok=True)
    run(os.path.abspath(args.binary) if args.binary else default_binary(), os.path.abspath(args.out))
    return 0


if __name__ == "__main__":
    sys.exit(main())
