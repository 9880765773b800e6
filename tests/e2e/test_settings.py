"""The settings panel from the home menu and from the slate: the sound switch turned off
stays off after a relaunch, and the game then starts no sound effect at all; --offline
shows the no-connection overlay over the home menu."""

from e2e_support import E2ETest, main, prefs, start_level, wait_home_ready

PANEL = "QVManager/SettingManager/Content"
SWITCHES = PANEL + "/Panel/Switches"
SOUND = SWITCHES + "/bSoundEffect"
CLOSE = PANEL + "/Panel/bClose"
HOME_SETTINGS = "Canvas/MenuHome/bSetting"
SLATE_BUTTON = "Canvas/MenuGame/bSlate"
SLATE_SETTINGS = "Canvas/MenuArdoise/tablet/Board/bSetting"
OVERLAY = "QVManager/NoInternetManager/Overlay"


def shown(game, path):
    return game.get(path=path)["object"]["activeInHierarchy"]


def tint(game, path):
    return game.get(path=path + "/Face", component="Image", field="color")["value"]


class Settings(E2ETest):
    def test_sound_switched_off_from_home_and_slate_stays_silent_after_a_relaunch(self):
        with self.launch(seed=5) as game:
            wait_home_ready(game)
            game.press(HOME_SETTINGS)
            self.assertTrue(shown(game, PANEL))
            self.assertEqual(tint(game, SOUND), [1, 1, 1, 1])
            game.press(SOUND)
            self.assertEqual(prefs(game).get("SOUNDEFFECT1"), 0)
            self.assertAlmostEqual(tint(game, SOUND)[0], 0.7, places=3)
            game.press(CLOSE)
            self.assertFalse(shown(game, PANEL))

            start_level(game, self)
            game.press(SLATE_BUTTON)
            game.wait_for(active=SLATE_SETTINGS, timeout=3)
            game.advance(seconds=1)  # the slate slides in
            game.press(SLATE_SETTINGS)
            self.assertTrue(shown(game, PANEL), "the slate opens the same panel")
            self.assertAlmostEqual(tint(game, SOUND)[0], 0.7, places=3, msg="the switch shows off")
            game.tap(20, 40)  # the backdrop, beside the panel
            game.advance(frames=2)
            self.assertFalse(shown(game, PANEL))
            self.assertEqual(game.quit(), 0)

        with self.launch(seed=5) as game:
            wait_home_ready(game)
            self.assertEqual(prefs(game).get("SOUNDEFFECT1"), 0)
            before = game.call("audio")["voicesStarted"]
            start_level(game, self)  # the count's Tiktok, footsteps, doors...
            game.call("seek", kids=1, timeout=120)  # a find plays its gotcha
            after = game.call("audio")["voicesStarted"]
            self.assertEqual(after, before, "no effect starts while effects are off")

    def test_offline_shows_the_overlay_on_the_home_menu(self):
        with self.launch(seed=6, extra_args=("--offline",)) as game:
            wait_home_ready(game)
            game.advance(frames=2)
            self.assertTrue(shown(game, OVERLAY))


if __name__ == "__main__":
    main()
