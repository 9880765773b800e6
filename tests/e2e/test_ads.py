"""Ads over the simulated network, played through the driver as a player would: the skip
offer against a rewarded video, watched to its end or closed early, and the game below
taking no touch while the video is on screen."""

import json
import subprocess

from e2e_support import RUN_SECONDS, E2ETest, binary, content_args, main, start_level, state

SKIP = "Canvas/MenuGame/bSkip"
BACK = "Canvas/MenuGame/bBack"


def press_skip_when_offered(game, test):
    """Waits for the skip offer (it pops in 10 s into the level, and is pressable once a
    video has loaded) and presses it; called once the 3 s count is over."""
    game.advance(seconds=7.5)
    game.wait_for(field={"path": SKIP, "component": "Button", "field": "interactable"}, equals=True, timeout=20)
    game.press(SKIP)
    game.advance(frames=2)
    ad = game.call("ad")
    test.assertTrue(ad["onScreen"], "the skip offer plays a rewarded video")
    test.assertEqual(ad["format"], "rewarded")
    test.assertTrue(state(game)["rewardedVisible"])
    test.assertEqual(state(game)["timeScale"], 0.0, "the game stands still under the video")
    return ad


class SkipByVideo(E2ETest):
    def test_a_video_watched_to_its_end_skips_the_level(self):
        game = self.launch(seed=5, ad_fill=1)
        start_level(game, self)
        press_skip_when_offered(game, self)
        # A finger on the game's own back button lands on the video, not on the game.
        game.press(BACK)
        self.assertEqual(state(game)["state"], "Playing")
        watched = game.call("ad_watch", timeout=60)
        self.assertEqual((watched["format"], watched["watchedToEnd"]), ("rewarded", True))
        game.wait_for(query="state", match={"state": "Win"}, timeout=5)
        now = state(game)
        self.assertEqual(now["timeScale"], 1.0)
        self.assertFalse(now["rewardedVisible"])
        impressions = [e for e in game.call("events")["analytics"] if e["name"] == "ad_impression"]
        self.assertTrue(any(e["parameters"]["ad_format"] == "REWARDED" for e in impressions),
                        "the video's impression is reported")

    def test_a_video_closed_early_grants_nothing(self):
        game = self.launch(seed=5, ad_fill=1)
        start_level(game, self)
        press_skip_when_offered(game, self)
        closed = game.call("ad_close", timeout=60)
        self.assertEqual((closed["format"], closed["watchedToEnd"]), ("rewarded", False))
        game.advance(seconds=2)
        now = state(game)
        self.assertEqual((now["state"], now["level"]), ("Playing", 1))
        self.assertEqual(now["timeScale"], 1.0)
        self.assertEqual(game.call("ad")["onScreen"], False)

    def test_without_fill_no_video_is_offered(self):
        game = self.launch(seed=5, ad_fill=0)
        start_level(game, self)
        game.advance(seconds=12)
        self.assertFalse(game.get(path=SKIP, component="Button", field="interactable")["value"])


class BotWithAds(E2ETest):
    def test_the_bot_closes_every_ad_of_the_shipped_configuration_and_wins(self):
        run = subprocess.run([binary(), "--headless", "--autoplay", "1", "--data-dir", self.data_dir, "--seed", "5",
                              *content_args()], capture_output=True, text=True, timeout=RUN_SECONDS)
        self.assertEqual(run.returncode, 0, run.stderr[-2000:])
        self.assertEqual([json.loads(line)["level"] for line in run.stdout.splitlines()], [1])
        with open(f"{self.data_dir}/analytics-events.jsonl") as events:
            formats = [json.loads(line)["parameters"].get("ad_format") for line in events
                       if json.loads(line)["name"] == "ad_impression"]
        self.assertIn("INTER", formats, "an interstitial was shown between the screens")
        self.assertIn("BANNER", formats)


if __name__ == "__main__":
    main()
