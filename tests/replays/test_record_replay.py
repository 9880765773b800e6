#!/usr/bin/env python3
"""A recorded session plays back to the same run: touches, a tool given, a turn, time away,
the lose menu. The replay prints the recording's hash lines one for one and ends in its
state; a replay of a killed run plays what it kept; a file that is not a replay is refused.

    python3 tests/replays/test_record_replay.py build/ci/hideseek
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tools", "driver"))
from game_screens import PLAY, home_ready, in_control  # noqa: E402
from hideseek_driver import HideSeek  # noqa: E402

BINARY = None
HASH_LINE = re.compile(r"^(\d+ hash \d+ [0-9a-f]{16}|end \d+ [0-9a-f]{16} \{.*\})$")


def hash_lines(text):
    return [line for line in text.splitlines() if HASH_LINE.match(line)]


def replay(path, *extra):
    return subprocess.run([BINARY, "--replay", path, *extra], capture_output=True, text=True, timeout=600)


class RecordReplayTest(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.mkdtemp(prefix="hideseek-replay-")
        self.record = os.path.join(self.tmp, "run.replay")

    def tearDown(self):
        shutil.rmtree(self.tmp, ignore_errors=True)

    def start(self, seed=5):
        return HideSeek(os.path.join(self.tmp, "data"), seed=seed, binary=BINARY,
                        args=["--record", self.record, "--ad-fill", "0"])

    def test_a_session_replays_to_the_same_hashes_and_end(self):
        with self.start() as game:
            home_ready(game)
            game.press(PLAY)
            in_control(game, timeout=15)
            game.drag(312, 1100, 312, 900, seconds=0.3, hold=1.0)
            game.call("give", tool="Xray")
            game.advance(seconds=1)
            game.send("tap_far_kid", turn=True)
            game.call("background", seconds=20)
            game.call("background")
            game.advance(seconds=0.5)
            game.call("foreground")
            game.drag(150, 900, 450, 900, seconds=0.2)
            game.call("lose")
            # Long enough for more than ten hash lines now that the first map loads at once.
            game.advance(seconds=4)
            game.quit()
        with open(os.path.join(self.tmp, "data", "stderr.log")) as f:
            recorded = hash_lines(f.read())
        with open(self.record) as f:
            text = f.read()
        self.assertIn('act {"cmd":"give","tool":"Xray"}', text)
        self.assertIn('act {"cmd":"lose"}', text)
        self.assertRegex(text, r"\n\d+ pause 1\n")
        self.assertGreater(len(recorded), 10, "a hash line per second and the end line")
        self.assertTrue(recorded[-1].startswith("end ") and '"state":"Lose"' in recorded[-1], recorded[-1])

        played = replay(self.record)
        self.assertEqual(played.returncode, 0, played.stderr[-3000:])
        self.assertEqual(hash_lines(played.stderr), recorded)
        self.assertNotIn("first differs", played.stderr)

        # Played and recorded again, the file says the same run.
        again = os.path.join(self.tmp, "again.replay")
        self.assertEqual(replay(self.record, "--record", again).returncode, 0)
        self.assertEqual(hash_lines(replay(again).stderr), recorded)

    def test_a_killed_run_replays_what_it_kept(self):
        game = self.start(seed=8)
        home_ready(game)
        game.press(PLAY)
        game.advance(seconds=4)
        game.kill()
        game.close()
        played = replay(self.record)
        self.assertEqual(played.returncode, 0, played.stderr[-3000:])
        self.assertIn("has no end", played.stderr)
        self.assertGreaterEqual(len(hash_lines(played.stderr)), 5)

    def test_a_file_that_is_no_replay_is_refused_with_its_line(self):
        bad = os.path.join(self.tmp, "bad.replay")
        with open(bad, "w") as f:
            f.write("hideseek-replay 1\nseed seven\nbegin\n")
        played = replay(bad)
        self.assertEqual(played.returncode, 2)
        self.assertIn("line 2: seed", played.stderr)


if __name__ == "__main__":
    BINARY = os.path.abspath(sys.argv.pop(1))
    unittest.main()
