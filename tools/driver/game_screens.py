"""The game's screens as the driver reaches them: the paths of the buttons and panels that
tests and tools press and wait on, and the waits that tell a screen is ready.

    from game_screens import PLAY, home_ready, in_control
    home_ready(game)
    game.press(PLAY)
    in_control(game)
"""

PLAY = "Canvas/MenuHome/bPlay"
LOADING = "Canvas/LoadingScreen"
SLATE = "Canvas/MenuArdoise"
SLATE_COUNT = "Canvas/MenuArdoise/tablet/Board/Count/tChildCOunt"
SLATE_CONTINUE = "Canvas/MenuArdoise/tablet/Board/bContinue"
EYE_COVER_COUNT = "Canvas/MenuGame/EyeCover/Count/tCount"
NEXT = "Canvas/MenuWin/Card/bNext"
# The seeker walks and taps once this field of the player is true (the count is over).
CONTROLLABLE = {"path": "Player", "component": "Player", "field": "IsControllable"}


def home_ready(game):
    """The home menu with its map in place and the loading screen gone."""
    game.wait_for(query="state", match={"state": "Home"}, timeout=10)
    game.wait_for(inactive=LOADING, timeout=10)
    game.wait_for(active=PLAY, timeout=5)


def in_control(game, timeout=8):
    """The count is over: the seeker walks and taps."""
    game.wait_for(field=CONTROLLABLE, equals=True, timeout=timeout)
