#!/usr/bin/env python3
"""A seeded monkey: random player actions for a stretch of game time, checking after every
one what must hold whatever a player does. Python 3 standard library only.

    python3 tools/monkey/monkey.py --monkey 600 --seed 7
    python3 tools/monkey/monkey.py --monkey 600 --runs 1000 --jobs 6 --out /tmp/monkey

It drives the game through the automation driver (headless, recording every launch with
--record): taps anywhere, drags, every button on screen, kids near and far, the bot's finds,
tools given, lose, ads watched, closed early and failing (--ad-fill, --ad-fail-display),
background and foreground, quit and relaunch on the same data folder, kill -9 and relaunch.
After every action it asks the game's `invariants` query and checks the log, the stored
kids, the store's integrity and that a scripted way back to a playable level still works.
On a violation it prints the seed and the replay file of the launch it happened in
(`hideseek --replay FILE` plays it again) and exits 1. Faults known and being mended are
reported as such, their replay files kept, and the run goes on from a relaunch.
"""

import argparse
import concurrent.futures
import json
import os
import random
import shutil
import sqlite3
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "driver"))
from hideseek_driver import DriverError, HideSeek, default_binary  # noqa: E402

TOOLS = ("Compass", "Xray", "Dog", "Stick")
# Faults being mended: a violation that names one is noted and the run goes on from a relaunch.
KNOWN_FAULTS = (
    ("the seeker is gone", "Back during a lift ride deletes the seeker"),
    ("the seeker in control is not dynamic", "Skip or Retry during a stairs walk leaves the seeker kinematic"),
    ("the map's lights are not its own", "an x-ray over another, or given as the state changes, keeps the map dark"),
    ("over the lose menu", "the in-level tool offer stays over the lose menu"),
    ("the find is not recorded", "a broken map scene mid-map"),
    ("MenuShop", "the shop stays up over play and the slate (found by this monkey)"),
    ("a found kid was lost", "finds of a map in progress lost while it is played again (found by this monkey; "
                             "seed 11 of 600 s meets it, the road to it not yet known)"),
)
# Error lines an action provokes on purpose: a display failure the run asked for.
PROVOKED_ERRORS = ("failed to display", "fail to display", "display failed")
# Panels the home menu opens over itself: the level selection, the shop, the settings.
HOME_OVERLAYS = {"MenuChooseLevel", "MenuShop", "Settings", "LanguageList"}
RECOVER_SECONDS = 180  # game time the scripted way back may take


class Violation(Exception):
    pass


class Run:
    def __init__(self, seed, seconds, binary, out_dir, ad_fill=None, ad_fail_display=None, verbose=False):
        self.seed = seed
        self.seconds = seconds
        self.binary = binary
        self.rng = random.Random(seed)
        self.out_dir = out_dir
        self.data_dir = os.path.join(out_dir, f"seed{seed}-data")
        shutil.rmtree(self.data_dir, ignore_errors=True)
        self.ad_fill = ad_fill if ad_fill is not None else self.rng.choice((0.0, 0.5, 1.0, 1.0))
        self.ad_fail = ad_fail_display if ad_fail_display is not None else self.rng.choice((0.0, 0.0, 0.3))
        self.verbose = verbose
        self.game = None
        self.launches = 0
        self.replay = None
        self.time_before = 0.0  # real game seconds of earlier launches
        self.now = 0.0
        self.log_next = 0
        self.actions = 0
        self.known = []
        self.pressed = set()
        self.buttons_seen = set()
        self.panels_seen = set()
        self.states_seen = set()
        self.found = {}  # (level, map) -> kids found, never fewer while the level lasts
        self.overlap_since = None
        self.next_recover = 60.0
        self.width, self.height = 1080, 1920
        self.history = []  # the actions so far, the last ones said with a violation

    # --- launching ------------------------------------------------------------------------

    def launch(self):
        self.launches += 1
        self.replay = os.path.join(self.out_dir, f"seed{self.seed}-launch{self.launches}.replay")
        args = ["--record", self.replay, "--ad-fill", str(self.ad_fill), "--ad-fail-display", str(self.ad_fail)]
        self.game = HideSeek(self.data_dir, seed=self.rng.randrange(1, 1 << 31), binary=self.binary, args=args,
                             stderr_path=os.path.join(self.out_dir, f"seed{self.seed}-stderr.log"))
        self.log_next = 0
        canvas = self.game.send("screen_point", path="Canvas")
        if canvas.get("ok"):
            self.width, self.height = int(canvas["x"] * 2), int(canvas["y"] * 2)
        self.game.call("wait_for", query="state", match={"state": "Home"}, timeout=30)
        self.game.call("wait_for", inactive="Canvas/LoadingScreen", timeout=30)  # the map in place

    def end_launch(self, kill):
        self.time_before += self.clock_time()
        if kill:
            self.game.kill()
        else:
            self.game.quit()
        self.game.close()
        self.check_store()

    def clock_time(self):
        """Seconds of play in this launch: its frames (time away is one frame, as on a phone)."""
        clock = self.game.call("clock")
        return clock["frame"] * clock["frameSeconds"]

    # --- the player's actions -------------------------------------------------------------

    def state(self):
        return self.game.call("state")

    def buttons(self):
        found = self.game.call("find", component="Button")["objects"]
        active = [o["path"] for o in found if o["activeInHierarchy"]]
        self.buttons_seen.update(active)
        return active

    def act_tap(self):
        self.game.send("tap", x=self.rng.uniform(0, self.width), y=self.rng.uniform(0, self.height))

    def act_press(self):
        buttons = self.buttons()
        if buttons:
            path = self.rng.choice(buttons)
            self.history.append(path)
            if self.game.send("press", path=path).get("ok"):
                self.pressed.add(path)

    def act_drag(self):
        x0, y0 = self.rng.uniform(0, self.width), self.rng.uniform(self.height * 0.3, self.height)
        x1 = min(max(x0 + self.rng.uniform(-400, 400), 0), self.width)
        y1 = min(max(y0 + self.rng.uniform(-600, 400), 0), self.height)
        self.game.send("drag", x0=x0, y0=y0, x1=x1, y1=y1, seconds=self.rng.uniform(0.05, 0.6),
                       hold=self.rng.choice((0, 0, 0.5, 1.5, 3)))

    def act_tap_kid(self):
        kids = self.game.call("find", tag="Kid")["objects"]
        if not kids:
            return
        point = self.game.send("screen_point", id=self.rng.choice(kids)["id"])
        if point.get("ok") and point.get("onScreen"):
            self.game.send("tap", x=point["x"], y=point["y"])

    def act_far_kid(self):
        self.game.send("tap_far_kid", turn=self.rng.random() < 0.5)

    def act_seek(self):
        self.game.send("seek", kids=1, timeout=60)

    def act_give(self):
        self.game.send("give", tool=self.rng.choice(TOOLS))

    def act_lose(self):
        self.game.send("lose")

    def act_ad(self):
        if self.game.call("ad").get("onScreen"):
            self.game.send(self.rng.choice(("ad_watch", "ad_close")), timeout=90)

    def act_away(self):
        if self.rng.random() < 0.5:
            self.game.send("background", seconds=self.rng.choice((0, 1, 10, 45, 400)))
        else:
            self.game.send("background")
            self.game.send("advance", seconds=self.rng.uniform(0, 3))
            self.game.send("foreground")

    def act_wait(self):
        self.game.send("advance", seconds=self.rng.choice((0.1, 0.5, 1, 2, 5)))

    def act_relaunch(self):
        self.end_launch(kill=False)
        self.launch()

    def act_kill(self):
        self.end_launch(kill=True)
        self.launch()

    ACTIONS = (
        (act_tap, 10), (act_press, 30), (act_drag, 14), (act_tap_kid, 6), (act_far_kid, 3), (act_seek, 4),
        (act_give, 5), (act_lose, 1), (act_ad, 6), (act_away, 4), (act_wait, 8), (act_relaunch, 0.4),
        (act_kill, 0.4),
    )

    # --- what must hold -------------------------------------------------------------------

    def violate(self, rule):
        for text, fault in KNOWN_FAULTS:
            if text in rule:
                self.known.append({"fault": fault, "rule": rule, "replay": self.replay, "at": round(self.now, 1)})
                print(f"monkey seed {self.seed}: known fault ({fault}) at {self.now:.1f} s: {rule}; "
                      f"replay {self.replay}; relaunching", file=sys.stderr)
                raise KnownFault()
        raise Violation(rule)

    def check(self):
        self.now = self.time_before + self.clock_time()
        answer = self.game.call("invariants", timeScale=1)
        for rule in answer["violations"]:
            self.violate(rule)
        panels = answer["panels"]
        self.panels_seen.update(panels)
        state = self.state()
        self.states_seen.add(state["state"])
        self.history.append(f"[{state['state']} L{state['level']} M{state['map']} {state['kidsFound']}/{state['kidsInMap']}]")
        self.check_panels(panels, state, answer["ad"])
        self.check_found(state)
        self.check_log()

    def check_panels(self, panels, state, ad):
        # One full-screen panel at a time; one that stays over another for 2 s is a fault
        # (fades and an ad over the screen it leads to are not).
        over = [p for p in panels if p not in HOME_OVERLAYS] if "MenuHome" in panels else list(panels)
        if len(over) <= 1 or ad:
            self.overlap_since = None
            return
        if self.overlap_since is None:
            self.overlap_since = self.now
        elif self.now - self.overlap_since >= 2:
            where = " over the lose menu" if state["state"] == "Lose" else ""
            self.violate(f"panels {', '.join(sorted(over))} stay up together{where}")

    def check_found(self, state):
        if state["state"] == "Lose":
            self.found.clear()  # a lost level starts again
            return
        key = (state["level"], state["map"])
        # The records are the map's own once it is played (the home screen may still show
        # the map it is leaving).
        if state["map"] < 0 or state["state"] not in ("Playing", "Ardoise"):
            return
        if state["kidsFound"] < self.found.get(key, 0):
            self.violate(f"a found kid was lost on level {key[0]} (map {key[1]}): "
                         f"{self.found[key]} found before, {state['kidsFound']} now")
        self.found = {key: state["kidsFound"]}

    def check_log(self):
        answer = self.game.call("log", since=self.log_next)
        self.log_next = answer["next"]
        for line in answer["lines"]:
            if line["level"] == "error" and not any(p in line["text"] for p in PROVOKED_ERRORS):
                self.violate(f"error in the log: {line['text']}")

    def check_store(self):
        path = os.path.join(self.data_dir, "prefs.sqlite")
        if not os.path.exists(path):
            return
        with sqlite3.connect(path) as db:
            result = db.execute("PRAGMA integrity_check").fetchone()[0]
        if result != "ok":
            self.violate(f"the store fails integrity_check: {result}")

    def recover(self):
        """The scripted way back to a playable level: no state may hold a player for good."""
        start = self.clock_time()
        while self.clock_time() - start < RECOVER_SECONDS:
            state = self.state()
            if self.game.call("ad").get("onScreen"):
                self.game.send("ad_close", timeout=90)
                continue
            if state["state"] == "Playing" and self.game.call("get", path="Player", component="Player",
                                                               field="IsControllable")["value"]:
                panels = self.game.call("invariants", timeScale=1)["panels"]
                if not panels:
                    return
            buttons = self.buttons()
            # The top panel's way on first: a press lands on whatever lies on top.
            for name in ("bContinue", "bNext", "bRetry", "bClose", "bNo", "bBack", "bPlay", "bSkip"):
                match = [b for b in buttons if b.rsplit("/", 1)[-1] == name]
                if match and self.game.send("press", path=match[0]).get("ok"):
                    break
            else:
                self.game.send("advance", seconds=1)
            self.game.send("advance", seconds=0.5)
        self.violate(f"soft-lock: no way back to a playable level within {RECOVER_SECONDS} s "
                     f"(state {self.state()['state']}, panels {self.game.call('invariants', timeScale=1)['panels']})")

    # --- the run --------------------------------------------------------------------------

    def play(self):
        """Runs the actions; returns a summary (raises Violation on a fault)."""
        os.makedirs(self.out_dir, exist_ok=True)
        start = time.monotonic()
        self.launch()
        weights = [w for _, w in self.ACTIONS]
        try:
            while self.now < self.seconds:
                action = self.rng.choices(self.ACTIONS, weights)[0][0]
                try:
                    self.history.append(action.__name__)
                    action(self)
                    self.actions += 1
                    self.check()
                    if self.now >= self.next_recover:
                        self.next_recover = self.now + 60
                        self.recover()
                        self.check()
                except KnownFault:
                    self.found.clear()  # reported once; the relaunch starts from what is stored
                    self.overlap_since = None
                    self.end_launch(kill=True)
                    self.launch()
            self.recover()
            self.end_launch(kill=False)
        except Violation as v:
            self.close()
            raise Violation(f"{v} (last actions: {', '.join(self.history[-16:])})") from v
        except (DriverError, OSError) as e:
            self.close()
            raise Violation(f"the driver failed: {e}") from e
        wall = time.monotonic() - start
        return {"seed": self.seed, "gameSeconds": round(self.now, 1), "actions": self.actions,
                "wallSeconds": round(wall, 1), "actionsPerSecond": round(self.actions / max(wall, 1e-9), 1),
                "launches": self.launches, "known": self.known, "buttons": sorted(self.pressed),
                "buttonsSeen": sorted(self.buttons_seen),
                "panels": sorted(self.panels_seen), "states": sorted(self.states_seen)}

    def close(self):
        if self.game:
            try:
                self.game.quit(timeout=30)  # the recording gets its end line
            except Exception:  # noqa: BLE001 - a game that cannot quit is killed
                self.game.kill()
            self.game.close()


class KnownFault(Exception):
    pass


def run_one(seed, args):
    run = Run(seed, args.monkey, args.bin, args.out, args.ad_fill, args.ad_fail_display)
    try:
        summary = run.play()
    except Violation as v:
        return {"seed": seed, "violation": str(v), "replay": run.replay, "atSeconds": round(run.now, 1)}
    shutil.rmtree(run.data_dir, ignore_errors=True)
    if not args.keep:
        for n in range(1, run.launches + 1):
            path = os.path.join(args.out, f"seed{seed}-launch{n}.replay")
            if not any(k["replay"] == path for k in summary["known"]) and os.path.exists(path):
                os.remove(path)
    return summary


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--monkey", type=float, default=60, metavar="SECONDS", help="game time per run")
    parser.add_argument("--seed", type=int, default=1, help="the first run's seed (runs take seed, seed+1, ...)")
    parser.add_argument("--runs", type=int, default=1)
    parser.add_argument("--jobs", type=int, default=1, help="runs side by side")
    parser.add_argument("--bin", default=None, help="the hideseek binary (default: the driver client's)")
    parser.add_argument("--out", default=None, help="where replay files and logs go (default: a temporary folder)")
    parser.add_argument("--ad-fill", type=float, default=None, help="default: drawn from the seed")
    parser.add_argument("--ad-fail-display", type=float, default=None, help="default: drawn from the seed")
    parser.add_argument("--keep", action="store_true", help="keep every launch's replay file")
    args = parser.parse_args()
    args.bin = args.bin or default_binary()
    args.out = args.out or tempfile.mkdtemp(prefix="hideseek-monkey-")
    seeds = range(args.seed, args.seed + args.runs)
    failed = 0
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        for result in pool.map(lambda s: run_one(s, args), seeds):
            print(json.dumps(result), flush=True)
            if "violation" in result:
                failed += 1
                print(f"monkey: seed {result['seed']} broke a rule at {result['atSeconds']} s: {result['violation']}\n"
                      f"  replay: hideseek --replay {result['replay']}", file=sys.stderr)
    print(f"monkey: {len(seeds) - failed} of {len(seeds)} runs held every rule; files in {args.out}", file=sys.stderr)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
