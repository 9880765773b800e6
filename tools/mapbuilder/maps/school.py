"""A small school: the gym hall, a classroom, the library and the canteen."""

from kit import rgb

GYM = rgb("a8d5e2")
CLASS = rgb("fff3b0")
LIBRARY = rgb("d8e2dc")
CANTEEN = rgb("ffcad4")
PLAIN = rgb("eeeeee")
W = {"trim": rgb("5c6b73"), "dado": True}


def desk_row(z, xs, chairs=True, skip_chair=()):
    out = []
    for x in xs:
        out.append(("desk", x, z, 180, {"sides": rgb("4d96ff")}))
        if chairs and (x, z) not in skip_chair:
            out.append(("chair", x, z - 0.55, 0, {"color": rgb("ff6b6b")}))
    return out


MAP = {
    "name": "School",
    "runDirection": 0,
    "bounds": ((-10, -9), (10, 9)),
    "ground": rgb("8d99ae"),
    "settings": {"ambientSkyColor": rgb("c4dcf5"), "ambientEquatorColor": rgb("d6d6d6"),
                 "ambientGroundColor": rgb("7d7a75")},
    "rooms": [
        ("Gym", -8, -7, 2, 0, rgb("d9a066"), rgb("f7f7f7")),
        ("Classroom", -8, 0, 0, 7, rgb("e9d8a6"), rgb("fbfbf5")),
        ("Nook", 0, 0, 2, 2, rgb("8c5e3c"), rgb("fbfbf5")),
        ("Library", 0, 2, 8, 7, rgb("8c5e3c"), rgb("fbfbf5")),
        ("Canteen", 2, -7, 8, 2, rgb("f1faee"), rgb("fbfbf5")),
    ],
    "walls": [
        ("WallSouthGym", (-8.1, -7), (2, -7), GYM, dict(windows=[(2.1, 1.6), (8.1, 1.6)], **W)),
        ("WallSouthCanteen", (2, -7), (8.1, -7), CANTEEN, dict(windows=[(3.0, 1.4)], **W)),
        ("WallNorthClass", (-8.1, 7), (0, 7), CLASS, W),
        ("WallNorthLibrary", (0, 7), (8.1, 7), LIBRARY, dict(windows=[(6.0, 1.4)], **W)),
        ("WallWestGym", (-8, -7), (-8, 0), GYM, W),
        ("WallWestClass", (-8, 0), (-8, 7), CLASS, dict(windows=[(2.0, 1.4)], **W)),
        ("WallEastCanteen", (8, -7), (8, 2), CANTEEN, dict(windows=[(3.0, 1.4)], **W)),
        ("WallEastLibrary", (8, 2), (8, 7), LIBRARY, dict(windows=[(2.5, 1.2)], **W)),
        ("WallGymNorth", (-7.9, 0), (1.9, 0), PLAIN, dict(doors=[(3.9, 1.2), (8.9, 1.2)], **W)),
        ("WallClassEast", (0, 0.1), (0, 6.9), PLAIN, dict(doors=[(4.4, 1.2)], **W)),
        ("WallCanteenWest", (2, -6.9), (2, 2.1), PLAIN, dict(doors=[(1.4, 1.2)], **W)),
        ("WallCanteenNorth", (2.1, 2), (7.9, 2), PLAIN, dict(doors=[(2.9, 1.2)], **W)),
    ],
    "furniture": [
        # Gym hall
        ("rug", -3, -3.5, 0, {"w": 7.0, "d": 4.2, "color": rgb("c98b4f"), "border": rgb("d9a066")}),
        ("goal", 1.3, -2.5, -90),
        ("bench", -7.5, -3.5, 90, {"w": 2.2, "color": rgb("2a9d8f")}),
        ("crate", -7.35, -0.65, 0, {"size": 0.85, "color": rgb("e9c46a")}),
        ("crate", -6.45, -0.65, 0, {"size": 0.85, "color": rgb("f4a261")}),
        ("rug", -6.8, -6.2, 0, {"w": 2.0, "d": 1.0, "color": rgb("3a86ff")}),
        ("crate", -6.5, -5.2, 0, {"size": 0.9, "color": rgb("e76f51")}),
        ("bin", 1.4, -6.4, 0, {"color": rgb("3a86ff")}),
        # Classroom
        ("blackboard", -4, 6.88, 180),
        ("desk", -4, 5.5, 0, {"w": 1.6, "d": 0.7, "sides": rgb("6d597a")}),
        ("chair", -4, 6.25, 180, {"color": rgb("6d597a")}),
    ] + desk_row(2.2, (-6.2, -4.0, -1.8)) + desk_row(3.8, (-6.2, -4.0, -1.8), skip_chair=((-1.8, 3.8),)) + [
        ("chair", -0.7, 3.6, 100, {"color": rgb("ff6b6b")}),
        ("lockers", -7.6, 5.0, 90, {"n": 4, "color": rgb("e63946")}),
        ("bookcase", -1.0, 0.3, 0, {"color": rgb("f1faee")}),
        ("plant", -7.4, 0.6),
        # Library
        ("bookcase", 1.0, 6.72, 180),
        ("bookcase", 2.2, 6.72, 180, {"color": rgb("8d5a3b")}),
        ("bookcase", 3.4, 6.72, 180),
        ("bookcase", 5.0, 5.2, 0, {"w": 1.6}),
        ("bookcase", 5.0, 3.6, 180, {"w": 1.6, "color": rgb("8d5a3b")}),
        ("table", 2.5, 4.0, 90, {"w": 1.8, "d": 1.0, "color": rgb("e9c46a")}),
        ("chair", 1.65, 3.6, 90, {"color": rgb("2a9d8f")}),
        ("chair", 1.65, 4.4, 90, {"color": rgb("2a9d8f")}),
        ("chair", 3.35, 4.4, -90, {"color": rgb("2a9d8f")}),
        ("sofa", 6.8, 4.4, -90, {"w": 1.6, "color": rgb("9b5de5"), "cushion": rgb("fee440")}),
        ("rug", 6.2, 4.4, 0, {"w": 1.2, "d": 2.0, "color": rgb("00bbf9")}),
        ("plant", 7.4, 6.4, 0, {"size": 1.2}),
        ("plant", 0.5, 0.5, 0),
        # Canteen
        ("table", 4.0, -4.0, 90, {"w": 2.4, "d": 0.8, "color": rgb("ffd6a5"), "legs": rgb("8d99ae")}),
        ("bench", 3.2, -4.0, 90, {"w": 2.2, "back": False, "color": rgb("ef476f")}),
        ("bench", 4.8, -4.0, -90, {"w": 2.2, "back": False, "color": rgb("ef476f")}),
        ("table", 6.6, -4.0, 90, {"w": 2.4, "d": 0.8, "color": rgb("ffd6a5"), "legs": rgb("8d99ae")}),
        ("bench", 5.8, -4.0, 90, {"w": 2.2, "back": False, "color": rgb("06d6a0")}),
        ("bench", 7.4, -4.0, -90, {"w": 2.2, "back": False, "color": rgb("06d6a0")}),
        ("counter", 7.6, 0.0, -90, {"w": 3.0, "color": rgb("ffd6a5"), "top": rgb("8d99ae")}),
        ("fridge", 7.5, -6.5, 0, {"color": rgb("caf0f8")}),
        ("bin", 3.2, 1.5, 0, {"color": rgb("3fa34d")}),
        ("bin", 2.5, 0.7, 0, {"color": rgb("ffb703")}),
        # On the walls
        ("picture", -6.0, -0.1, 180, {"w": 0.45, "h": 0.45, "y": 2.0, "motif": "clock", "name": "Clock"}),
        ("picture", -2.0, -0.1, 180, {"w": 0.6, "h": 0.8, "motif": "poster", "name": "Poster"}),
        ("picture", -3.0, -6.9, 0, {"w": 0.9, "h": 0.6, "motif": "poster", "colors": (rgb("ffffff"), rgb("2a9d8f")),
                                    "name": "Poster"}),
        ("picture", -7.9, 3.3, 90, {"w": 0.5, "h": 0.7, "y": 1.5, "motif": "poster",
                                    "colors": (rgb("caf0f8"), rgb("ff6b6b")), "name": "Poster"}),
        ("picture", -0.1, 2.2, -90, {"w": 0.9, "h": 0.6}),
        ("picture", -6.0, 0.1, 0, {"w": 0.45, "h": 0.45, "y": 2.0, "motif": "clock", "frame": rgb("3a86ff"), "name": "Clock"}),
        ("picture", 7.0, 2.1, 0, {"w": 0.8, "h": 0.55, "colors": (rgb("bde0fe"), rgb("8c5e3c"), rgb("ffafcc"))}),
        ("picture", 3.2, 2.1, 0, {"w": 0.7, "h": 0.5, "motif": "blocks"}),
        ("picture", 3.0, -6.9, 0, {"w": 0.6, "h": 0.8, "motif": "poster", "colors": (rgb("fff3b0"), rgb("06d6a0")),
                                   "name": "Poster"}),
        ("picture", 7.9, -2.4, -90, {"w": 0.45, "h": 0.45, "y": 1.9, "motif": "clock", "name": "Clock"}),
        ("picture", 2.1, -2.5, 90, {"w": 0.9, "h": 0.6, "motif": "blocks",
                                    "colors": (rgb("ef476f"), rgb("ffd166"), rgb("118ab2"))}),
    ],
    "props": [
        ("cabinet", 7.5, -6.4, 180, {"name": "VendingMachine", "color": rgb("e63946"), "panel": rgb("f4f1ea"), "swing": False}),
        ("stack", 6.0, 1.5, 0, {"name": "TrayStack", "pieces": "boxes", "colors": (rgb("a8dadc"), rgb("457b9d"))}),
        ("chest", -0.5, -6.55, 0, {"name": "BallChest", "color": rgb("3a86ff"), "lid": rgb("ffbe0b")}),
    ],
    "lights": [
        {"name": "GymLamp", "kind": "point", "pos": (-3, 2.6, -3.5), "color": rgb("ffffff"), "intensity": 1.3, "range": 9},
        {"name": "ClassLamp", "kind": "point", "pos": (-4, 2.6, 3.5), "color": rgb("fff6e0"), "intensity": 1.2, "range": 8},
        {"name": "LibraryLamp", "kind": "point", "pos": (4, 2.6, 4.5), "color": rgb("ffe8c2"), "intensity": 1.0, "range": 8},
        {"name": "CanteenLamp", "kind": "point", "pos": (5, 2.6, -2.5), "color": rgb("f0f8ff"), "intensity": 1.2, "range": 9},
    ],
    # The seeker's pickups and the tools lying in the map, each at a place kept free for it.
    "pickups": [{"pos": (-4.4, -5.9), "template": "Tools/XrayItem"},
                {"pos": (1.1, 5.6), "template": "Tools/PickupXray"},
                {"pos": (6.1, -1.4), "template": "Tools/PickupStick"}],
    "start": (-3.0, -6.4, 0),
    "placeholders": [(-5.4, -4.2), (-3.8, -4.2), (-2.2, -4.2), (-0.6, -4.2),
                     (-4.6, -2.7), (-3.0, -2.7), (-1.4, -2.7), (0.2, -2.7)],
    "spots": [
        (0, -6.77, -4.33, 0, 'BesideGymCrate'),
        (1, -4.48, 4.73, 180, 'BesideTeacherDesk'),
        (2, -5.47, 5.5, 0, 'ByTeacherDesk'),
        (0, -5.18, 2.2, 90, 'BesideDesk'),
        (1, -4.48, 6.27, 0, 'BesideDesk2'),
        (2, -6.71, 0.44, 90, "ByGymCrate"),
        (0, -6.56, 2.92, 0, "BesideClassDesk"),
        (1, -7.63, -5.02, 180, "BesideGymBench"),
        (3, -4.0, 1.23, 270, "ByClassDesk"),
        (0, -7.6, 6.5, 90, "BehindLockers"),
        (0, 5.0, 4.4, 90, "BetweenShelves"),
        (3, 5.0, 5.95, 90, "ShelfAisle"),
        (2, 4.0, -3.6, 0, "UnderCanteenTable"),
        (0, 7.55, -5.8, 270, "BesideFridge"),
    ],
}
