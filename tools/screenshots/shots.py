"""Steps every screenshot tool shares: a windowed game on a fresh data folder at a chosen
level and phone size, the waits on the driver's state that tell a screen is ready, and the
re-start inside a virtual display when there is none.

    with fresh_game(level=2, size=(540, 960), seed=5) as game:
        home_ready(game)
        ...
        game.screenshot(path)

The game object is the driver's client (tools/driver/hideseek_driver.py) with `width` and
`height` added, so steps that drag in screen pixels know the screen.
"""

import contextlib
import os
import shutil
import sqlite3
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.normpath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, os.path.join(REPO, "tools", "driver"))
sys.dont_write_bytecode = True

from game_screens import CONTROLLABLE, LOADING, PLAY, SLATE, SLATE_CONTINUE, home_ready, in_control  # noqa: E402,F401
from hideseek_driver import DriverError, HideSeek, default_binary  # noqa: E402,F401

PHONE = (540, 960)
# Big enough for the largest phone size the tools take, in portrait.
XVFB_SCREEN = "1200x2000x24"


def seed_level(data_dir, level):
    """A data folder whose progress store already holds the level counter."""
    db = sqlite3.connect(os.path.join(data_dir, "prefs.sqlite"))
    db.execute("CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value)")
    db.execute("INSERT INTO prefs VALUES ('LEVEL1', 'int', ?)", (level,))
    db.commit()
    db.close()


def launch(data_dir, size=PHONE, seed=5, binary=None, args=(), env=None, answer_timeout=900):
    """The windowed game on the driver, at `size` (width, height). Only the frames a
    screenshot takes are drawn: the software rasterizer of a virtual display is the cost
    of a run, and the game plays the same either way."""
    game = HideSeek(data_dir=data_dir, seed=seed, binary=binary, headless=False, answer_timeout=answer_timeout,
                    args=("--size", "%dx%d" % size, *args), env=env)
    game.width, game.height = size
    game.call("draw", everyFrame=False)
    return game


@contextlib.contextmanager
def fresh_game(level=1, size=PHONE, seed=5, binary=None, args=(), env=None):
    """A game on a data folder of its own whose progress is at `level`; the folder goes at
    the end unless HS_SHOTS_KEEP is set (to read the game's log, stderr.log in it)."""
    data = tempfile.mkdtemp(prefix="hideseek-shots-")
    try:
        if level > 1:
            seed_level(data, level)
        game = launch(data, size, seed, binary, args, env)
        try:
            yield game
        finally:
            game.close()
    finally:
        if not os.environ.get("HS_SHOTS_KEEP"):
            shutil.rmtree(data, ignore_errors=True)


def press_if_shown(game, path, within=2.0):
    """Presses the button if it comes up within `within` seconds (an offer the level may make)."""
    try:
        game.wait_for(active=path, timeout=within)
    except DriverError:
        return False
    game.press(path)
    game.advance(seconds=0.3)
    return True


def rerun_in_xvfb(marker):
    """Runs this script again inside xvfb-run when there is no display; answers the exit
    code then, None when the caller should go on here."""
    if os.environ.get("DISPLAY") or os.environ.get(marker):
        return None
    env = dict(os.environ, **{marker: "1"})
    return subprocess.call(["xvfb-run", "-a", "-s", "-screen 0 " + XVFB_SCREEN, sys.executable,
                            os.path.abspath(sys.argv[0]), *sys.argv[1:]], env=env)
