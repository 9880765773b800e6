"""The autoplay bot, run as a player would start it: `hideseek --autoplay 3`, no driver."""

import json
import subprocess

from e2e_support import E2ETest, binary, content_args, main, state, wait_home_ready


class Autoplay(E2ETest):
    def test_three_levels_won_headless(self):
        run = subprocess.run([binary(), "--headless", "--autoplay", "3", "--data-dir", self.data_dir, "--seed", "11",
                              *content_args()], capture_output=True, text=True, timeout=120)
        self.assertEqual(run.returncode, 0, run.stderr[-2000:])
        lines = [json.loads(line) for line in run.stdout.splitlines()]
        self.assertEqual([line["level"] for line in lines], [1, 2, 3], run.stdout)
        for line in lines:
            self.assertEqual(set(line), {"level", "map", "kids", "found", "seconds", "wallSeconds"})
            self.assertGreater(line["kids"], 0)
            self.assertEqual(line["found"], line["kids"])
            self.assertGreater(line["seconds"], 3.0, "the count alone takes 3 s")
            self.assertLess(line["seconds"], 300)
        self.assertEqual([line["map"] for line in lines[:2]], [0, 1], "the first levels follow the map list")

        # The wins were stored: the next run starts at level 4.
        game = self.launch(seed=11)
        wait_home_ready(game)
        self.assertEqual(state(game)["level"], 4)


if __name__ == "__main__":
    main()
