#!/usr/bin/env python3
"""Screenshots of the win screen during its confetti burst, at the phone sizes given.

    python3 tools/screenshots/win.py [--binary build/ci/hideseek] [--out DIR] [--size 540x960 ...]

Starts the windowed game under the automation driver (inside xvfb-run when there is no
display) on a fresh data folder, plays the first level to its win with the driver's bot
(`play_to_win`, by touches only), and saves the card as it opens (win-burst-WxH.png), in
the middle of the burst (win-falling-WxH.png) and once the confetti is gone
(win-settled-WxH.png). The same seed gives the same pictures.

`play_to_win(game)` is the route to the win screen for any script on the driver: from the
home menu with its map loaded, it plays, finds every kid, continues the slate after each
find but the last, and returns once the win menu shows.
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
sys.dont_write_bytecode = True

from hideseek_driver import DriverError, HideSeek  # noqa: E402

PLAY = "Canvas/MenuHome/bPlay"
LOADING = "Canvas/LoadingScreen"
SLATE = "Canvas/MenuArdoise"
SLATE_CONTINUE = "Canvas/MenuArdoise/tablet/Board/bContinue"
WIN = "Canvas/MenuWin"
OFFERS = ("Canvas/Bonuses/Card/bNo", "Canvas/BonusesCustom/Card/bContinue")


def press_if_shown(game, path, within=1.0):
    """Presses the button if it comes up within `within` seconds (an offer the level may make)."""
    try:
        game.wait_for(active=path, timeout=within)
    except DriverError:
        return
    game.press(path)


def play_to_win(game):
    """From the home menu to the win menu: PLAY, every kid found by the bot, the slate
    continued after each find but the last. Returns when the win menu has just opened."""
    game.wait_for(query="state", match={"state": "Home"}, timeout=10)
    game.wait_for(inactive=LOADING, timeout=10)
    game.wait_for(active=PLAY, timeout=5)
    game.press(PLAY)
    for offer in OFFERS:
        press_if_shown(game, offer)
    game.wait_for(query="state", match={"state": "Playing"}, timeout=10)
    game.wait_for(field={"path": "Player", "component": "Player", "field": "IsControllable"}, equals=True, timeout=8)
    kids = game.call("state")["kidsInMap"]
    for found in range(1, kids + 1):
        game.call("seek", kids=1, timeout=120)
        if found < kids:
            game.wait_for(active=SLATE_CONTINUE, timeout=3)
            game.press(SLATE_CONTINUE)
            game.wait_for(inactive=SLATE, timeout=2)
    game.wait_for(active=WIN, timeout=10)


def shoot(game, out, name):
    path = os.path.join(out, name)
    game.screenshot(path)
    print("wrote " + os.path.relpath(path, REPO))


def take(binary, out, size):
    data = tempfile.mkdtemp(prefix="hideseek-win-")
    try:
        game = HideSeek(data_dir=data, seed=5, binary=binary, headless=False, answer_timeout=900,
                        args=("--size", size, "--ad-fill", "0"))
        try:
            play_to_win(game)
            game.advance(seconds=0.3)
            shoot(game, out, "win-burst-%s.png" % size)
            game.advance(seconds=0.9)
            shoot(game, out, "win-falling-%s.png" % size)
            game.advance(seconds=3.5)
            shoot(game, out, "win-settled-%s.png" % size)
        finally:
            game.close()
    finally:
        shutil.rmtree(data, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--binary", default=None, help="the game (default: the first build under build/)")
    parser.add_argument("--out", default=os.path.join(REPO, "docs", "screenshots"))
    parser.add_argument("--size", action="append", help="window size WxH (repeatable; default 540x960 and 1080x1920)")
    args = parser.parse_args()
    if not os.environ.get("DISPLAY") and not os.environ.get("HIDESEEK_SHOTS_IN_XVFB"):
        env = dict(os.environ, HIDESEEK_SHOTS_IN_XVFB="1")
        return subprocess.call(["xvfb-run", "-a", "-s", "-screen 0 1200x2000x24", sys.executable, *sys.argv], env=env)
    os.makedirs(args.out, exist_ok=True)
    for size in args.size or ("540x960", "1080x1920"):
        take(args.binary, args.out, size)
    return 0


if __name__ == "__main__":
    sys.exit(main())
