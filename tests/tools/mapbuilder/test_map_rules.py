"""The map builder's rules over the list of maps: kinds of props in each map and how often
the player gets a second floor to climb to."""

import os
import sys
import unittest

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", "..", ".."))
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(ROOT, "tools", "mapbuilder"))

import checks  # noqa: E402


def desc(name, props=(), upper_props=None):
    d = {"name": name, "props": [(kind, 0, 0) for kind in props]}
    if upper_props is not None:
        d["upper"] = {"height": 3.1, "props": [(kind, 0, 0) for kind in upper_props]}
    return d


class PropKinds(unittest.TestCase):
    def test_kinds_are_counted_over_both_floors_and_repeats_count_once(self):
        cases = [
            (desc("One", ["chest"]), 1),
            (desc("Repeats", ["chest", "chest", "door", "door"]), 1),
            (desc("Three", ["chest", "door", "sign"]), 0),
            (desc("Upstairs", ["chest", "stairs"], upper_props=["cupboard"]), 0),
            (desc("None"), 1),
        ]
        for d, problems in cases:
            with self.subTest(d["name"]):
                found = checks.check_prop_kinds(d)
                self.assertEqual(len(found), problems, found)
                if found:
                    self.assertIn(d["name"], found[0])


class FloorsOverTheList(unittest.TestCase):
    def test_three_single_floor_maps_in_a_row_are_a_problem_wherever_they_stand(self):
        two, one = desc("Up", upper_props=[]), desc("Flat")
        cases = [
            ("every third map climbs", [one, one, two, one, one, two], 0),
            ("the first three flat", [one, one, one, two], 1),
            ("three flat at the end", [two, one, one, one], 1),
            ("two runs", [one, one, one, two, one, one, one], 2),
            ("a short list", [one, one], 0),
        ]
        for label, maps, problems in cases:
            with self.subTest(label):
                self.assertEqual(len(checks.check_map_list(maps)), problems)

    def test_the_game_s_own_list_keeps_both_rules(self):
        import build
        self.assertEqual(checks.check_map_list(build.MAPS), [])
        for d in build.MAPS:
            self.assertEqual(checks.check_prop_kinds(d), [], d["name"])


if __name__ == "__main__":
    unittest.main()
