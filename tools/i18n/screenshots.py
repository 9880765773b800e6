#!/usr/bin/env python3
"""Screenshots of the home menu and the slate in the languages whose scripts need shaping
(Arabic, Thai, Japanese, Vietnamese), to look at a shaping change in a few languages (the
gallery, scripts/screenshots, has every language). Runs the windowed game under Xvfb
through the automation driver; the bot finds one kid so the slate shows a check mark.

    tools/i18n/screenshots.py [--bin build/ci/hideseek] [--out build/screenshots/i18n] [AR TH ...]
"""
import argparse
import os
import sys

REPO = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(REPO, "tools", "screenshots"))

from shots import PLAY, SLATE, fresh_game, home_ready, in_control, rerun_in_xvfb  # noqa: E402


def shoot(binary, out, lang, size):
    width, height = (int(n) for n in size.split("x"))
    with fresh_game(seed=7, size=(width, height), binary=binary, args=("--lang", lang)) as game:
        home_ready(game)
        game.advance(seconds=1.0)
        game.screenshot(os.path.join(out, f"i18n-{lang}-home.png"))
        game.press(PLAY)
        in_control(game, timeout=10)
        game.call("seek", kids=1, timeout=120)
        game.wait_for(active=SLATE, timeout=5)
        game.advance(seconds=1.5)
        game.screenshot(os.path.join(out, f"i18n-{lang}-slate.png"))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--bin", default=os.path.join(REPO, "build", "ci", "hideseek"))
    parser.add_argument("--out", default=os.path.join(REPO, "build", "screenshots", "i18n"))
    parser.add_argument("--size", default="540x960")
    parser.add_argument("languages", nargs="*", default=["AR", "TH", "JA", "VI"])
    args = parser.parse_args()
    code = rerun_in_xvfb("HS_I18N_SHOTS_IN_XVFB")
    if code is not None:
        return code
    os.makedirs(args.out, exist_ok=True)
    for lang in args.languages:
        shoot(os.path.abspath(args.bin), os.path.abspath(args.out), lang, args.size)
        print(f"{lang}: home and slate written to {args.out}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
