#!/usr/bin/env python3
"""Screenshots of the win screen during its confetti burst, at the phone sizes given.

    python3 tools/screenshots/win.py [--binary build/ci/hideseek] [--out build/screenshots/win] [--size 540x960 ...]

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
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from shots import (PLAY, REPO, SLATE, SLATE_CONTINUE, fresh_game, home_ready, in_control, press_if_shown,  # noqa: E402
                   rerun_in_xvfb)

WIN = "Canvas/MenuWin"
OFFERS = ("Canvas/Bonuses/Card/bNo", "Canvas/BonusesCustom/Card/bContinue")


def play_to_win(game):
    """From the home menu to the win menu: PLAY, every kid found by the bot, the slate
    continued after each find but the last. Returns when the win menu has just opened."""
    home_ready(game)
    game.press(PLAY)
    for offer in OFFERS:
        press_if_shown(game, offer, within=1.0)
    game.wait_for(query="state", match={"state": "Playing"}, timeout=10)
    in_control(game)
    kids = game.call("state")["kidsInMap"]
    for found in range(1, kids + 1):
        game.call("seek", kids=1, timeout=120)
        if found < kids:
            game.wait_for(active=SLATE_CONTINUE, timeout=3)
            game.press(SLATE_CONTINUE)
            game.wait_for(inactive=SLATE, timeout=2)
    game.wait_for(active=WIN, timeout=10)


def take_win(game, shot):
    """The card as it opens, in the middle of the burst and once the confetti is gone."""
    play_to_win(game)
    game.advance(seconds=0.3)
    shot(game, "win-burst", "The win card as it opens, the confetti thrown out around it, the win sound")
    game.advance(seconds=0.9)
    shot(game, "win-falling", "The confetti falling over the win card")
    game.advance(seconds=3.5)
    shot(game, "win-settled", "The win card once the confetti is gone: \"You win!\", the level line, NEXT")


def take(binary, out, size):
    def shot(game, name, caption):
        path = os.path.join(out, "%s-%s.png" % (name, size))
        game.screenshot(path)
        print("wrote " + os.path.relpath(path, REPO))

    width, height = (int(n) for n in size.split("x"))
    with fresh_game(seed=5, size=(width, height), binary=binary, args=("--ad-fill", "0")) as game:
        take_win(game, shot)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--binary", default=None, help="the game (default: the first build under build/)")
    parser.add_argument("--out", default=os.path.join(REPO, "build", "screenshots", "win"))
    parser.add_argument("--size", action="append", help="window size WxH (repeatable; default 540x960 and 1080x1920)")
    args = parser.parse_args()
    code = rerun_in_xvfb("HIDESEEK_SHOTS_IN_XVFB")
    if code is not None:
        return code
    os.makedirs(args.out, exist_ok=True)
    for size in args.size or ("540x960", "1080x1920"):
        take(args.binary, args.out, size)
    return 0


if __name__ == "__main__":
    sys.exit(main())
