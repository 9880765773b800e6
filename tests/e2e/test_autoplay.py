"""The autoplay bot, run as a player would start it: `hideseek --autoplay 12`, no driver:
twelve levels over the twelve maps, floors changed by stairs and lifts on the way. The ads
are left out here (test_ads.py plays the bot through them): their countdowns would double
the run under the sanitizers."""

import json
import subprocess

from e2e_support import RUN_SECONDS, E2ETest, binary, content_args, main, state, wait_home_ready


class Autoplay(E2ETest):
    def test_twelve_levels_won_headless_over_every_map(self):
        run = subprocess.run([binary(), "--headless", "--autoplay", "12", "--data-dir", self.data_dir, "--seed", "11",
                              "--ad-fill", "0", *content_args()], capture_output=True, text=True, timeout=RUN_SECONDS)
        self.assertEqual(run.returncode, 0, run.stderr[-2000:])
        lines = [json.loads(line) for line in run.stdout.splitlines()]
        self.assertEqual([line["level"] for line in lines], list(range(1, 13)), run.stdout)
        for line in lines:
            self.assertEqual(set(line), {"level", "map", "kids", "found", "seconds", "wallSeconds"})
            self.assertGreater(line["kids"], 0)
            self.assertEqual(line["found"], line["kids"])
            self.assertGreater(line["seconds"], 3.0, "the count alone takes 3 s")
            self.assertLess(line["seconds"], 300)
        self.assertEqual([line["map"] for line in lines], list(range(12)), "the first levels follow the map list")

        # The wins were stored: the next run starts at level 13.
        game = self.launch(seed=11)
        wait_home_ready(game)
        self.assertEqual(state(game)["level"], 13)


if __name__ == "__main__":
    main()
