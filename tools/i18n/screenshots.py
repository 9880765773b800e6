#!/usr/bin/env python3
"""Screenshots of the home menu and the slate in the languages whose scripts need shaping
(Arabic, Thai, Japanese, Vietnamese), for docs/screenshots/. Runs the windowed game under
Xvfb through the automation driver; the bot finds one kid so the slate shows a check mark.

    tools/i18n/screenshots.py [--bin build/ci/hideseek] [--out docs/screenshots] [AR TH ...]
"""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile

REPO = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
sys.path.insert(0, os.path.join(REPO, "tests", "e2e"))

from hideseek_driver import HideSeek  # noqa: E402

PLAY = "Canvas/MenuHome/bPlay"
LOADING = "Canvas/LoadingScreen"
SLATE = "Canvas/MenuArdoise"


def shoot(binary, out, lang, size):
    with tempfile.TemporaryDirectory() as data:
        game = HideSeek(data_dir=data, seed=7, binary=binary, headless=False,
                        args=("--lang", lang, "--size", size))
        try:
            game.wait_for(query="state", match={"state": "Home"}, timeout=20)
            game.wait_for(inactive=LOADING, timeout=20)
            game.advance(seconds=1.0)
            game.screenshot(os.path.join(out, f"i18n-{lang}-home.png"))
            game.press(PLAY)
            game.wait_for(field={"path": "Player", "component": "Player", "field": "IsControllable"},
                          equals=True, timeout=10)
            game.call("seek", kids=1, timeout=120)
            game.wait_for(active=SLATE, timeout=5)
            game.advance(seconds=1.5)
            game.screenshot(os.path.join(out, f"i18n-{lang}-slate.png"))
        finally:
            game.quit()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--bin", default=os.path.join(REPO, "build", "ci", "hideseek"))
    parser.add_argument("--out", default=os.path.join(REPO, "docs", "screenshots"))
    parser.add_argument("--size", default="540x960")
    parser.add_argument("languages", nargs="*", default=["AR", "TH", "JA", "VI"])
    args = parser.parse_args()
    if not os.environ.get("DISPLAY") and shutil.which("xvfb-run"):
        # Again, inside a virtual display.
        return subprocess.call(["xvfb-run", "-a", "-s", "-screen 0 1200x2000x24", sys.executable, *sys.argv])
    os.makedirs(args.out, exist_ok=True)
    for lang in args.languages:
        shoot(os.path.abspath(args.bin), os.path.abspath(args.out), lang, args.size)
        print(f"{lang}: home and slate written to {args.out}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
