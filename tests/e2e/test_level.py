"""One level played from the home menu to the win menu and on to the next level, through
the real menus, gestures and tap ray; and the lose menu, which only the driver's `lose`
reaches (a level has no losing condition), retried back to the same level."""

from e2e_support import (NEXT, SLATE, SLATE_CONTINUE, SLATE_COUNT, E2ETest, continue_slate, kid_records, main,
                         prefs, seek, start_level, state, text_of)

LOSE_RETRY = "Canvas/MenuLose/Card/bRetry"


HINT = "Canvas/TapFeedback/gHint"
RING = "Canvas/TapFeedback/gRing"


class LevelOne(E2ETest):
    def test_home_to_win_and_on_to_level_two(self):
        game = self.launch(seed=5)
        playing = start_level(game, self)
        self.assertEqual((playing["level"], playing["map"], playing["kidsFound"]), (1, 0, 0))
        kids = playing["kidsInMap"]
        self.assertGreater(kids, 0)

        for found in range(1, kids + 1):
            answer = seek(game)
            self.assertEqual(answer["found"], 1)
            now = state(game)
            self.assertEqual(now["kidsFound"], found)
            # Each find is stored at once and shown on the slate.
            self.assertEqual(sum(r["haveBeenFound"] for r in kid_records(prefs(game))), found)
            self.assertTrue(game.find(path=SLATE), "the slate opens on a find")
            self.assertEqual(text_of(game, SLATE_COUNT), f"{found}/{kids}")
            if found < kids:
                continue_slate(game)
                self.assertEqual(state(game)["state"], "Playing")

        # The last find: no CONTINUE; the kid vanishes, the map wins, the slate closes.
        game.advance(seconds=1.2)
        self.assertFalse(game.find(path=SLATE_CONTINUE))
        game.wait_for(query="state", match={"state": "Win"}, timeout=5)
        game.wait_for(inactive=SLATE, timeout=1)
        stored = prefs(game)
        self.assertEqual(stored.get("LEVEL1"), 2, "the level counter moves on at the win")
        self.assertEqual(kid_records(stored), [], "the finished map's kids are discarded")

        game.press(NEXT)
        game.wait_for(query="state", match={"state": "Home"}, timeout=2)
        home = state(game)
        self.assertEqual(home["level"], 2)
        game.wait_for(query="state", match={"map": 1}, timeout=10)
        self.assertEqual(state(game)["kidsFound"], 0, "a fresh map")
        self.assertEqual(game.stray_lines, [])

    def test_a_tap_on_a_kid_out_of_reach_finds_nothing_and_says_get_closer(self):
        game = self.launch(seed=5)
        start_level(game, self)
        tapped = game.call("tap_far_kid", turn=True)
        self.assertGreater(tapped["distance"], 2.0, "beyond the seeker's reach")
        self.assertTrue(game.find(path=HINT), "the hint shows")
        self.assertTrue(game.find(path=RING), "and the ring where the tap landed")
        self.assertEqual(text_of(game, HINT + "/Face/Label"), "Get closer!")
        self.assertEqual(state(game)["kidsFound"], 0, "the kid is not found")
        self.assertFalse(game.find(path=SLATE))
        game.wait_for(inactive=RING, timeout=1)
        game.wait_for(inactive=HINT, timeout=2)
        self.assertEqual(state(game)["state"], "Playing")


class LoseMenu(E2ETest):
    def test_lose_shows_the_lose_menu_and_retry_replays_the_same_level(self):
        game = self.launch(seed=5)
        refused = game.send("lose")
        self.assertFalse(refused["ok"], "lose is refused outside play")
        self.assertIn("not playing", refused["error"])
        start_level(game, self)
        self.assertEqual(game.call("lose")["state"], "Lose")
        self.assertEqual(state(game)["state"], "Lose")
        game.wait_for(active=LOSE_RETRY, timeout=1)
        game.advance(frames=1)  # drawn once before a finger can reach it
        self.assertFalse(game.find(path="Canvas/MenuGame"), "the in-game menu is hidden")
        game.press(LOSE_RETRY)
        game.wait_for(query="state", match={"state": "Home"}, timeout=2)
        self.assertEqual(state(game)["level"], 1, "a lost level is played again")


if __name__ == "__main__":
    main()
