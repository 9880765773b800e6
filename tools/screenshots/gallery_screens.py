"""The screens of the gallery, as jobs: each job is one fresh game (its level, seed and
flags) driven through a few screens, calling shot(game, name, caption) on each. Every step
waits on the driver's state (a menu active, the game state, the count over); the short
advances after a wait let a panel's tween settle, where no state says it is done.
"""

import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import exposure  # noqa: E402
import map_views  # noqa: E402
import tools_in_use  # noqa: E402
import win  # noqa: E402
from shots import LOADING, PLAY, SLATE, SLATE_CONTINUE, home_ready, in_control  # noqa: E402

HOME_SETTINGS = "Canvas/MenuHome/bSetting"
PANEL = "QVManager/SettingManager/Content"
PANEL_CLOSE = PANEL + "/Panel/bClose"
LANGUAGE_BUTTON = PANEL + "/Panel/Switches/bLang"
LANGUAGE_LIST = "QVManager/SettingManager/LanguageList/Board"
LANGUAGE_CELL = LANGUAGE_LIST + "/Grid/"
LEVELS = "Canvas/MenuChooseLevel"
SHOP = "Canvas/MenuShop"
SKIP = "Canvas/MenuGame/bSkip"
SLATE_BUTTON = "Canvas/MenuGame/bSlate"
SKIP_DELAY = 10.3  # seconds into the level until the skip offer has popped in
STAMPED = 2.2  # seconds after the slate opens until its check mark has landed (1.5 s wait, 0.5 s bounce)
LOSE_RETRY = "Canvas/MenuLose/Card/bRetry"
NO_INTERNET = "QVManager/NoInternetManager/Overlay"
TAP_HINT = "Canvas/TapFeedback/gHint"
WIN_NEXT = "Canvas/MenuWin/Card/bNext"
I18N = os.path.join(map_views.REPO, "content", "I18n")
# Where words broke or labels overran their buttons: the in-game menu and the slate in these.
TEXT_FIT_LANGUAGES = ("DE", "RU", "PT", "ES", "FR", "IT")
SMALL_PHONE_WIDTH = 540
SETTLE = 0.5  # seconds for a panel's tween once the driver says it is shown


class Job:
    """`sizes`: window sizes of its own (a landscape window), in place of the run's phone sizes."""

    def __init__(self, name, section, take, level=1, seed=5, args=("--ad-fill", "0"), sizes=()):
        self.name, self.section, self.take = name, section, take
        self.level, self.seed, self.args, self.sizes = level, seed, tuple(args), tuple(sizes)


def open_and_settle(game, button, shown):
    game.press(button)
    game.wait_for(active=shown, timeout=5)
    game.advance(seconds=SETTLE)


def close_and_wait(game, button, panel):
    game.press(button)
    game.wait_for(inactive=panel, timeout=5)


def start_playing(game):
    """PLAY from the home menu; answers the game time the level started at."""
    home_ready(game)
    game.press(PLAY)
    return game.wait_for(query="state", match={"state": "Playing"}, timeout=10)["time"]


def hiding_time_left(game, seconds):
    """On in the eye-cover until `seconds` of its count are left."""
    game.wait_for(query="state", match={"eyesCovered": True}, timeout=5)
    left = game.call("state")["hidingTimeLeft"]
    game.advance(seconds=max(0.0, left - seconds))


def take_menus(game, shot):
    home_ready(game)
    game.advance(seconds=1)
    shot(game, "home", "The home menu over the first map: the level badge, PLAY, the shop, the level selection, settings")
    open_and_settle(game, HOME_SETTINGS, PANEL)
    shot(game, "settings", "The settings panel: sound, music and vibration switches, the language, privacy, version")
    open_and_settle(game, LANGUAGE_BUTTON, LANGUAGE_LIST)
    shot(game, "languages", "The language list the settings panel's language button opens: flag and name of all 36")
    close_and_wait(game, LANGUAGE_CELL + "EN", LANGUAGE_LIST)
    close_and_wait(game, PANEL_CLOSE, PANEL)
    open_and_settle(game, "Canvas/MenuHome/bLevels", LEVELS)
    shot(game, "level-selection", "The level selection's first page: one card per map")
    close_and_wait(game, LEVELS + "/Panel/bBack", LEVELS)
    open_and_settle(game, "Canvas/MenuHome/bShop", SHOP)
    shot(game, "shop", "The skin shop: one card per skin, the worn one marked, the others for a video")


def take_menus_landscape(game, shot):
    """The menus on a phone turned over, under a banner: every panel's Close and the
    language list's last row stay above it."""
    take_menus(game, lambda g, name, caption: shot(g, name + "-landscape", caption + ", on a phone turned over"))


def take_play(game, shot):
    start_playing(game)
    for count in (3, 2, 1):
        hiding_time_left(game, count - 0.5)
        shot(game, "eye-cover-%d" % count, "The seeker covers its eyes: the count's %d over the whole view and the line "
             "\"The kids are hiding...\"" % count)
    in_control(game)
    game.advance(seconds=0.5)
    shot(game, "play", "In control on the first map: the slate button, the skip offer to come, the banner place")
    # A kid across the room: the tap lands, but out of reach. The ring is widest and still
    # clear about 9 frames after the tap.
    game.call("tap_far_kid", turn=True)
    game.advance(frames=9)
    shot(game, "tap-out-of-reach", "A tap on a kid across the room: the ring where it landed and \"Get closer!\"")
    game.wait_for(inactive=TAP_HINT, timeout=3)
    game.call("seek", kids=1, timeout=120)
    game.wait_for(active=SLATE, timeout=5)
    game.advance(seconds=STAMPED)
    shot(game, "slate", "The slate opened by the first find, with its check mark and the count")
    game.press(SLATE_CONTINUE)
    game.wait_for(name="Puff", timeout=5)
    game.advance(seconds=0.3)
    shot(game, "find-puff", "The found kid vanishing in a puff, 2 s after the tap")


def take_landscape(game, shot):
    """A landscape window, where the hands alone would leave the sides of the view open."""
    start_playing(game)
    hiding_time_left(game, 2.5)
    shot(game, "eye-cover-landscape", "The eye-cover in a landscape window: the whole view covered, the count over it")
    in_control(game)
    game.advance(seconds=0.5)
    shot(game, "play-landscape", "In control in a landscape window")


def take_next_level(game, shot):
    """NEXT on the win card: the loading screen covers the whole view while the next map
    comes in, and the home menu shows only once it is in place."""
    win.play_to_win(game)
    game.wait_for(active=WIN_NEXT, timeout=5)
    game.advance(frames=1)  # drawn once before a finger can reach it
    game.press(WIN_NEXT)
    game.wait_for(active=LOADING, timeout=5)
    game.advance(seconds=SETTLE)
    shot(game, "loading", "NEXT pressed on the win card: the loading screen covers everything while the next map loads")
    home_ready(game)
    game.advance(seconds=SETTLE)
    shot(game, "home-level-2", "The home menu of level 2, shown once the next map is in place and the loading screen gone")


def take_lose(game, shot):
    start_playing(game)
    in_control(game)
    game.call("lose")
    game.wait_for(active=LOSE_RETRY, timeout=5)
    game.advance(seconds=SETTLE)
    shot(game, "lose", "The lose menu and its retry button (no play loses; the driver's lose reaches it)")


def skip_offered(game, playing_since):
    """The skip offer pressable (a video has loaded) and popped in: it grows from nothing
    10 s into the level (no state tells its size, so the clock does)."""
    game.wait_for(field={"path": SKIP, "component": "Button", "field": "interactable"}, equals=True, timeout=30)
    popped = playing_since + SKIP_DELAY + SETTLE
    game.advance(seconds=max(0.0, popped - game.call("clock")["time"]))


def take_ads(game, shot):
    # PLAY's request only arms the interstitials (the first of a run never shows one), and
    # the pacing rules hold them back for 20 s after the start: then the slate's CONTINUE
    # asks for one.
    since = start_playing(game)
    in_control(game)
    skip_offered(game, since)
    shot(game, "skip-offer", "The skip offer, 10 s into the level: skip the level for a video")
    game.advance(seconds=max(0.0, 21 - game.call("clock")["unscaledTime"]))
    game.press(SLATE_BUTTON)
    game.wait_for(active=SLATE_CONTINUE, timeout=5)
    game.press(SLATE_CONTINUE)
    game.wait_for(query="state", match={"interstitialVisible": True}, timeout=10)
    game.advance(seconds=1)
    shot(game, "ad-interstitial", "An interstitial after the slate: the network's card with its countdown")
    game.call("ad_close", timeout=60)
    skip_offered(game, since)
    game.press(SKIP)
    game.wait_for(query="state", match={"rewardedVisible": True}, timeout=10)
    game.advance(seconds=1)
    shot(game, "ad-rewarded", "A rewarded video playing, the game standing still below it")
    game.call("ad_close", timeout=60)


def take_offline(game, shot):
    home_ready(game)
    game.wait_for(active=NO_INTERNET, timeout=5)
    game.advance(seconds=SETTLE)
    shot(game, "no-internet", "The no-connection overlay over the home menu (--offline)")


def languages():
    return sorted(name[:-5] for name in os.listdir(I18N) if name.endswith(".json"))


def take_languages(codes):
    """Settings in each language, switched through the language list as a player does, and
    the home menu at the small phone size (at the large one it is the same layout; a
    large picture of each would add 7 MB to the gallery for nothing new)."""
    def take(game, shot):
        home_ready(game)
        for code in codes:
            open_and_settle(game, HOME_SETTINGS, PANEL)
            open_and_settle(game, LANGUAGE_BUTTON, LANGUAGE_LIST)
            close_and_wait(game, LANGUAGE_CELL + code, LANGUAGE_LIST)
            game.advance(seconds=SETTLE)
            shot(game, "lang-%s-settings" % code, "%s: the settings panel" % code)
            close_and_wait(game, PANEL_CLOSE, PANEL)
            if game.width <= SMALL_PHONE_WIDTH:
                game.advance(seconds=SETTLE)
                shot(game, "lang-%s-home" % code, "%s: the home menu" % code)
    return take


def take_text_fit(code):
    """The in-game menu with its skip offer, and the slate, in a language with long words."""
    def take(game, shot):
        since = start_playing(game)
        in_control(game)
        skip_offered(game, since)
        shot(game, "lang-%s-play" % code, "%s: the in-game menu with the skip offer and its ad badge" % code)
        game.call("seek", kids=1, timeout=120)
        game.wait_for(active=SLATE, timeout=5)
        game.advance(seconds=STAMPED)
        shot(game, "lang-%s-slate" % code, "%s: the slate after a find" % code)
    return take


def take_map(name):
    def take(game, shot):
        map_views.to_start_view(game)
        path = shot(game, "map-" + name, "%s: the view from the start point when the count is over" % name)
        problem = exposure.problem(name, path)
        if problem:  # the picture stays for a look; the job says what is wrong with it
            raise RuntimeError(problem)
    return take


def jobs():
    """Every job of a whole gallery, the long ones first so the pool ends together."""
    out = [Job("tools", "Tools", tools_in_use.take_tools, args=()),
           Job("play", "Play", take_play),
           Job("win", "Play", win.take_win),
           Job("next-level", "Play", take_next_level),
           Job("landscape", "Play", take_landscape, sizes=("960x540",)),
           Job("ads", "Ads", take_ads, args=("--ad-fill", "1", "--ad-latency", "0")),
           Job("offers", "Ads", tools_in_use.take_offers, level=2, args=("--ad-fill", "1", "--ad-latency", "0")),
           Job("menus", "Menus", take_menus),
           Job("menus-landscape", "Menus", take_menus_landscape, args=("--ad-fill", "1", "--ad-latency", "0"),
               sizes=("960x540", "1920x1080")),
           Job("lose", "Play", take_lose),
           Job("offline", "Menus", take_offline, args=("--ad-fill", "0", "--offline"))]
    codes = languages()
    third = (len(codes) + 2) // 3
    for part in range(3):
        chunk = codes[part * third:(part + 1) * third]
        out.append(Job("languages-%d" % (part + 1), "Languages", take_languages(chunk)))
    for code in TEXT_FIT_LANGUAGES:
        out.append(Job("text-" + code, "Text that fits", take_text_fit(code), args=("--ad-fill", "1", "--lang", code)))
    for name in map_views.names():
        out.append(Job("map-" + name, "Maps", take_map(name), level=map_views.level_of(name), seed=3))
    return out


SECTIONS = ("Menus", "Play", "Maps", "Tools", "Ads", "Languages", "Text that fits")
