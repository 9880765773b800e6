"""What survives leaving the game: quitting mid-level brings back the same map, hiding
places and finds; a kill -9 loses no find stored in a finished frame."""

from e2e_support import E2ETest, continue_slate, kid_records, main, prefs, seek, start_level, state, wait_home_ready


def hidden_positions(game):
    """Where the kids still in the map stand, rounded to the centimetre."""
    return sorted(tuple(round(v, 2) for v in kid["position"]) for kid in game.find(component="Kid"))


class Persistence(E2ETest):
    def test_quit_mid_level_and_relaunch_restores_map_spots_and_finds(self):
        with self.launch(seed=21) as game:
            start_level(game, self)
            seek(game, kids=2)
            continue_slate(game)
            game.advance(seconds=2.5)  # the found kids vanish
            before = prefs(game)
            records = kid_records(before)
            self.assertEqual(sum(r["haveBeenFound"] for r in records), 2)
            spots = hidden_positions(game)
            self.assertEqual(len(spots), len(records) - 2)
            self.assertEqual(game.quit(), 0)

        # Another seed: whatever comes back was stored, not drawn again.
        with self.launch(seed=22) as game:
            wait_home_ready(game)
            after = prefs(game)
            self.assertEqual(after.get("MAP_ID1"), before.get("MAP_ID1"))
            self.assertEqual(kid_records(after), records, "same kids, same spots, same finds")
            home = state(game)
            self.assertEqual((home["kidsFound"], home["kidsInMap"]), (2, len(records)))
            self.assertEqual(len(game.find(component="Kid")), len(records) - 2, "found kids stay found")
            start_level(game, self)
            self.assertEqual(hidden_positions(game), spots, "each kid runs to its stored spot")

    def test_kill_9_keeps_a_find_stored_in_a_finished_frame(self):
        game = self.launch(seed=31)
        start_level(game, self)
        seek(game, kids=1)
        game.advance(frames=1)
        found = kid_records(prefs(game))
        self.assertEqual(sum(r["haveBeenFound"] for r in found), 1)
        game.kill()

        game = self.launch(seed=31)
        wait_home_ready(game)
        self.assertEqual(kid_records(prefs(game)), found)
        self.assertEqual(state(game)["kidsFound"], 1)


if __name__ == "__main__":
    main()
