"""The skin shop and the level selection through the real menus: a skin unlocked with a
rewarded video watched to its end, worn, and still worn after a restart; a map chosen on the
second page of the level selection and played."""

import sqlite3

from e2e_support import PLAY, E2ETest, main, prefs, seek, state, wait_home_ready

SHOP = "Canvas/MenuShop"
ROBOT = "Canvas/MenuShop/Panel/Cards/Skin_robot"
LEVELS = "Canvas/MenuChooseLevel"
NO_THANKS = "Canvas/Bonuses/Card/bNo"
# The second chance over the count, which holds the count until it is answered.
SECOND_CHANCE_CONTINUE = "Canvas/BonusesCustom/Card/bContinue"
OFFICE = "Canvas/MenuChooseLevel/Panel/Page1/Map_Office"  # map 4, the first of the second page


def hands(game):
    """The skin labels of the seeker's two hands."""
    labels = []
    for name in ("HandL", "HandR"):
        found = game.find(name=name)
        assert len(found) == 1, f"one {name}, found {len(found)}"
        labels.append(game.get(id=found[0]["id"], component="Skin", field="label")["value"])
    return labels


def play_past_the_offer(game):
    """PLAY; from level 2 on a tools offer comes first, and its no-thanks button starts;
    the second chance over the count then waits for its CONTINUE."""
    game.press(PLAY)
    for _ in range(100):
        if state(game)["state"] == "Playing":
            break
        if game.find(path=NO_THANKS):
            game.press(NO_THANKS)
        game.advance(seconds=0.1)
    else:
        raise AssertionError("the level never started")
    game.advance(seconds=0.1)
    if game.find(path=SECOND_CHANCE_CONTINUE):
        game.press(SECOND_CHANCE_CONTINUE)


def close_any_ad(game):
    if game.call("ad")["onScreen"]:
        game.call("ad_close", timeout=60)


class SkinsAndMaps(E2ETest):
    def test_unlock_wear_and_keep_a_skin_then_play_a_chosen_map(self):
        game = self.launch(seed=5, ad_fill=1)
        wait_home_ready(game)
        self.assertEqual(hands(game), ["classic", "classic"])
        game.press("Canvas/MenuHome/bShop")
        game.wait_for(active=SHOP, timeout=2)
        game.advance(frames=2)  # the cards start
        # The offer can be pressed once a video has loaded.
        game.wait_for(field={"path": ROBOT + "/bReward", "component": "Button", "field": "interactable"},
                      equals=True, timeout=30)
        game.press(ROBOT + "/bReward")
        game.wait_for(query="state", match={"rewardedVisible": True}, timeout=5)
        self.assertTrue(game.call("ad_watch", timeout=60)["watchedToEnd"])
        game.wait_for(inactive=ROBOT + "/bReward", timeout=2)
        stored = prefs(game)
        self.assertEqual((stored.get("SKIN1"), stored.get("SKINrobot1")), ("robot", 1))
        self.assertEqual(hands(game), ["classic", "classic"], "unlocking alone does not change the hands")

        game.press(ROBOT)
        self.assertEqual(hands(game), ["robot", "robot"])
        game.press(SHOP + "/Panel/bBack")
        close_any_ad(game)
        game.wait_for(inactive=SHOP, timeout=2)
        game.close()

        # The next start wears the robot skin; the counter is put at level 5 beside it, as
        # four won levels would leave it, so that the second page has an open card.
        with sqlite3.connect(f"{self.data_dir}/prefs.sqlite") as db:
            db.execute("insert or replace into prefs(key, type, value) values ('LEVEL1', 'int', 5)")
        game = self.launch(seed=6)
        wait_home_ready(game)
        self.assertEqual(hands(game), ["robot", "robot"], "the stored skin is worn from the start")

        game.press("Canvas/MenuHome/bLevels")
        game.wait_for(active=LEVELS, timeout=2)
        game.press(LEVELS + "/Panel/bRight")
        game.wait_for(active=OFFICE, timeout=2)
        game.press(OFFICE)
        game.wait_for(inactive=LEVELS, timeout=2)
        wait_home_ready(game)
        home = state(game)
        self.assertEqual((home["state"], home["map"], home["level"]), ("Home", 4, 5))
        self.assertEqual(prefs(game).get("FORCE_MAP1"), 1)

        play_past_the_offer(game)
        playing = state(game)
        self.assertEqual((playing["state"], playing["map"]), ("Playing", 4))
        game.wait_for(field={"path": "Player", "component": "Player", "field": "IsControllable"}, equals=True,
                      timeout=5)
        self.assertEqual(seek(game)["found"], 1, "the chosen map is played")
        self.assertEqual(hands(game), ["robot", "robot"])


if __name__ == "__main__":
    main()
