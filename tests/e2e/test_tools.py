"""The seeker's tools given through the driver's give command on a real map, the way the
get-bonus button gives them after its video: the compass needle points at the nearest kid,
x-ray darkens the map and brings it back, the dog stands beside a hidden kid, and a place
with a clear view of it can be walked to."""

import math

from e2e_support import DriverError, E2ETest, main, start_level

NEEDLE = "Seeker/Camera/Hands/HandR/Compass/Needle"


def quat_from_euler(x, y, z):
    """The engine's convention: degrees, applied Z, then X, then Y (q = qy * qx * qz)."""
    def axis(angle, ax):
        h = math.radians(angle) / 2
        s = math.sin(h)
        return (math.cos(h), s * ax[0], s * ax[1], s * ax[2])

    def mul(a, b):
        aw, ax, ay, az = a
        bw, bx, by, bz = b
        return (aw * bw - ax * bx - ay * by - az * bz, aw * bx + ax * bw + ay * bz - az * by,
                aw * by - ax * bz + ay * bw + az * bx, aw * bz + ax * by - ay * bx + az * bw)

    return mul(mul(axis(y, (0, 1, 0)), axis(x, (1, 0, 0))), axis(z, (0, 0, 1)))


def rotate(q, v):
    w, x, y, z = q
    # v + 2w(u x v) + 2u x (u x v), u = (x, y, z)
    ux = (y * v[2] - z * v[1], z * v[0] - x * v[2], x * v[1] - y * v[0])
    uux = (y * ux[2] - z * ux[1], z * ux[0] - x * ux[2], x * ux[1] - y * ux[0])
    return tuple(v[i] + 2 * w * ux[i] + 2 * uux[i] for i in range(3))


def angle(a, b):
    dot = sum(p * q for p, q in zip(a, b))
    return math.degrees(math.acos(max(-1.0, min(1.0, dot / (math.hypot(*a) * math.hypot(*b))))))


class Tools(E2ETest):
    def setUp(self):
        super().setUp()
        self.game = self.launch(seed=9)
        start_level(self.game, self)

    def kids(self):
        return self.game.find(component="Kid")

    def test_the_needle_points_at_the_nearest_kid(self):
        game = self.game
        self.assertEqual(game.call("give", tool="Compass")["tool"], "Compass")
        game.advance(seconds=0.2)
        for turn in (0, 120, -160):
            if turn:
                game.drag(300, 900, 300 + turn, 900, seconds=0.3)
                game.advance(seconds=0.1)
            needle = game.find(path=NEEDLE)[0]
            seeker = game.find(path="Seeker")[0]["position"]
            nearest = min(self.kids(), key=lambda k: math.dist(k["position"], seeker))["position"]
            q = quat_from_euler(*needle["rotation"])
            normal, north = rotate(q, (0, 1, 0)), rotate(q, (0, 0, 1))
            to_kid = [k - n for k, n in zip(nearest, needle["position"])]
            along = sum(t * n for t, n in zip(to_kid, normal))
            on_dial = [t - along * n for t, n in zip(to_kid, normal)]
            self.assertLess(angle(north, on_dial), 3.0, "the needle's red end points at the nearest kid")

    def test_xray_darkens_the_map_and_brings_it_back(self):
        game = self.game
        sun = lambda: game.get(path="Sun", component="Light")["enabled"]  # noqa: E731
        self.assertTrue(sun())
        game.call("give", tool="Xray")
        game.advance(seconds=1)
        self.assertFalse(sun(), "the lights go off")
        glowing = game.find(component="OutlineMarker")
        self.assertGreaterEqual(len(glowing), len(self.kids()), "every kid glows")
        self.assertTrue(game.find(component="XvisionHUD"), "the gauge shows")
        game.advance(seconds=19.2)
        self.assertTrue(sun(), "the lights come back after 20 s")
        self.assertEqual(game.find(component="XvisionHUD"), [])
        self.assertEqual([m for m in game.find(component="OutlineMarker") if m["path"].count("/Kids/")], [])

    def test_the_dog_stands_beside_a_hidden_kid(self):
        game = self.game
        game.call("give", tool="Dog")
        game.advance(seconds=0.5)
        # The given dog goes with the level's objects; a map may also hold a dog offer.
        dogs = [d for d in game.find(component="Dog") if d["path"].startswith("Trash/")]
        self.assertEqual(len(dogs), 1)
        dog = dogs[0]["position"]
        nearest = min(math.dist(k["position"], dog) for k in self.kids())
        self.assertLess(nearest, 2.0, "the dog stands beside a hidden kid")

    def test_view_point_answers_a_walk_to_a_clear_view_of_the_dog(self):
        game = self.game
        game.call("give", tool="Dog")
        game.advance(seconds=0.5)
        dog = [d for d in game.find(component="Dog") if d["path"].startswith("Trash/")][0]
        view = game.call("view_point", path=dog["path"], nearest=1.5, farthest=3.5)
        stand, waypoints = view["standAt"], view["waypoints"]
        across = math.hypot(dog["position"][0] - stand[0], dog["position"][2] - stand[2])
        self.assertTrue(1.5 <= across <= 3.5, across)
        self.assertAlmostEqual(view["distance"], across, places=3)
        self.assertEqual(waypoints[-1], stand, "the walk ends where the view is")
        toward = math.degrees(math.atan2(dog["position"][0] - stand[0], dog["position"][2] - stand[2]))
        self.assertAlmostEqual((view["yaw"] - toward + 540) % 360 - 180, 0, places=2)
        for bad in ({"path": "Trash/NoSuchDog"}, {"path": dog["path"], "nearest": 3, "farthest": 2},
                    {"path": dog["path"], "farthest": "far"}):
            answer = game.send("view_point", **bad)
            self.assertFalse(answer["ok"], bad)
            self.assertIn("view_point", answer["error"])

    def test_give_refuses_unknown_tools_and_play_that_is_not_on(self):
        with self.assertRaises(DriverError):
            self.game.call("give", tool="Hammer")
        self.game.press("Canvas/MenuGame/bBack")
        self.game.wait_for(query="state", match={"state": "Home"}, timeout=5)
        answer = self.game.send("give", tool="Compass")
        self.assertFalse(answer["ok"])
        self.assertIn("not playing", answer["error"])


if __name__ == "__main__":
    main()
