"""Shared steps of the end-to-end tests: start the real game on a fresh data directory, go
from the home menu into play, read the slate and the stored values.

Each test file runs on its own: `python3 test_level.py [path/to/hideseek]` (CTest passes the
binary). $HIDESEEK_CONTENT_DIR, when set, runs the game on another content folder (to try a
content change before it lands).
"""

import json
import os
import sys
import tempfile
import unittest

REPO = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
sys.path.insert(0, os.path.join(REPO, "tools", "driver"))

from game_screens import (CONTROLLABLE, EYE_COVER_COUNT, LOADING, NEXT, PLAY, SLATE, SLATE_CONTINUE,  # noqa: E402,F401
                          SLATE_COUNT, home_ready)
from hideseek_driver import DriverError, HideSeek, default_binary  # noqa: E402


def binary():
    return default_binary()


def content_args():
    content = os.environ.get("HIDESEEK_CONTENT_DIR")
    return ("--content-dir", content) if content else ()


# How long one answer may take in real time. The tests wait for states on the game's own
# clock; a command that runs minutes of it (a seek, a video watched) under the sanitizers on
# two busy cores takes minutes, and CTest's limit on the whole test still catches a hang.
ANSWER_SECONDS = 240
# How long one run of the game as a player starts it (the bot's levels) may take in real
# time: inside CTest's limit on those tests, so that the test says which run hung.
RUN_SECONDS = 540


def launch(data_dir, seed, ad_fill=0, extra_args=(), answer_timeout=ANSWER_SECONDS, **kwargs):
    """The game on the driver. The level flows are tested without ads (`ad_fill` 0: the
    simulated network fills nothing); None plays with the shipped configuration's ads."""
    ads = () if ad_fill is None else ("--ad-fill", str(ad_fill))
    return HideSeek(data_dir=data_dir, seed=seed, binary=binary(), args=(*content_args(), *ads, *extra_args),
                    answer_timeout=answer_timeout, **kwargs)


def state(game):
    return game.call("state")


def prefs(game):
    return game.call("prefs")["values"]


def kid_records(values):
    """The stored kids of the map in progress (KIDS_HUGE1), [] when there are none."""
    text = values.get("KIDS_HUGE1")
    return json.loads(text) if text else []


def controllable(game):
    return game.get(**CONTROLLABLE)["value"]


def text_of(game, path):
    return game.get(path=path, component="Text", field="text")["value"]


wait_home_ready = home_ready


def start_level(game, test):
    """Presses PLAY and waits out the counting phase; returns the state once in control."""
    wait_home_ready(game)
    game.press(PLAY)
    test.assertEqual(state(game)["state"], "Playing", "PLAY starts the level in the same frame (no ad is loaded)")
    test.assertFalse(controllable(game), "the seeker covers its eyes while the kids hide")
    covered = state(game)
    test.assertTrue(covered["eyesCovered"])
    test.assertAlmostEqual(covered["hidingTimeLeft"], 3.0, delta=0.1)
    test.assertEqual(text_of(game, EYE_COVER_COUNT), "3", "the count over the covered eyes")
    waited = game.wait_for(field=CONTROLLABLE, equals=True, timeout=5)["waited"]
    test.assertAlmostEqual(waited, 3.0, delta=0.1, msg="control returns after the 3 s count")
    test.assertFalse(state(game)["eyesCovered"])
    return state(game)


def seek(game, kids=1):
    """The bot walks to the nearest hidden kids and taps them, by touches only."""
    return game.call("seek", kids=kids, timeout=120)


def continue_slate(game):
    game.wait_for(active=SLATE_CONTINUE, timeout=3)
    game.press(SLATE_CONTINUE)
    game.wait_for(inactive=SLATE, timeout=2)


class E2ETest(unittest.TestCase):
    """A fresh temporary data directory per test."""

    def setUp(self):
        self._tmp = tempfile.TemporaryDirectory(prefix="hideseek-e2e-")
        self.data_dir = self._tmp.name

    def tearDown(self):
        self._tmp.cleanup()

    def launch(self, seed, **kwargs):
        game = launch(self.data_dir, seed, **kwargs)
        self.addCleanup(game.close)
        return game


def main():
    if len(sys.argv) > 1 and not sys.argv[1].startswith("-"):
        os.environ["HIDESEEK_BIN"] = os.path.abspath(sys.argv.pop(1))
    unittest.main(verbosity=2)


__all__ = ["DriverError", "E2ETest", "main"]
