"""A library: tall bookcases in rows, reading tables, a story corner with a chest and a
reading room behind a door."""

from kit import rgb
from maps.common import outer_walls, placeholders, split_x

WALL = rgb("efe3cf")
TRIM = {"trim": rgb("6b4423")}

MAP = {
    "name": "Library",
    "runDirection": 1,
    "bounds": ((-11, -9), (11, 9)),
    "ground": rgb("6b4a2f"),
    "settings": {"ambientSkyColor": rgb("f0e2c8"), "ambientEquatorColor": rgb("d9c8a8"),
                 "ambientGroundColor": rgb("7a6248")},
    "night": {"sky": "Skies/Night", "color": [0.32, 0.3, 0.48, 1]},
    "rooms": [("Hall", -9, -7, 9, 2, rgb("a0703f")), ("Reading", -9, 2, 9, 7, rgb("8a5a3c"))],
    "walls": outer_walls("Wall", -9, -7, 9, 7, WALL, TRIM, {"S": [(4.0, 1.4), (14.0, 1.4)] }) + [
        split_x("WallReading", -9, 9, 2, rgb("d9c4a3"), [(-4.0, 1.2), (4.0, 1.2)], dict(dado=True, **TRIM)),
    ],
    "furniture": [
        ("bookcase", -6.5, -3.0, 90, {"w": 2.4, "h": 2.2, "shelves": 5}),
        ("bookcase", -4.5, -3.0, 90, {"w": 2.4, "h": 2.2, "shelves": 5, "color": rgb("8a5a3c")}),
        ("bookcase", 4.5, -3.0, -90, {"w": 2.4, "h": 2.2, "shelves": 5, "color": rgb("8a5a3c")}),
        ("bookcase", 6.5, -3.0, -90, {"w": 2.4, "h": 2.2, "shelves": 5}),
        ("bookcase", -8.6, 0.0, 90, {"w": 1.6, "h": 2.2}), ("bookcase", 8.6, 0.0, -90, {"w": 1.6, "h": 2.2}),
        ("table", 0.0, 0.0, 0, {"w": 2.0, "d": 1.0, "color": rgb("d2a86e")}),
        ("chair", -0.5, 0.7, 180), ("chair", 0.5, 0.7, 180), ("chair", -0.5, -0.7, 0), ("chair", 0.5, -0.7, 0),
        ("rug", -6.0, 5.0, 0, {"w": 3.0, "d": 2.4, "color": rgb("c0504d"), "border": rgb("e9c46a")}),
        ("armchair", -7.6, 6.0, 135, {"color": rgb("2a9d8f")}), ("armchair", -4.4, 6.0, -135, {"color": rgb("e76f51")}),
        ("sofa", 5.5, 6.4, 180, {"color": rgb("264653"), "cushion": rgb("e9c46a")}),
        ("desk", 2.0, 4.0, 0, {"sides": rgb("6b4423")}),
        ("bookcase", 0.0, 6.7, 180, {"w": 2.0}), ("plant", 8.4, 2.7), ("plant", -8.4, -6.4),
        ("lamp", 3.2, 6.5), ("table", 6.5, 3.6, 0, {"w": 0.9, "d": 0.9, "h": 0.6}),
    ],
    "props": [
        ("chest", -6.0, 4.2, 0, {"name": "StoryChest", "color": rgb("8e5bd0"), "lid": rgb("f0b429")}),
        ("sign", 2.8, -4.6, 0, {"name": "QuietSign", "color": rgb("f4f1ea"), "face": rgb("c0504d")}),
        ("door", 3.4, 2.0, 0, {"w": 1.18, "color": rgb("8a5a3c")}),
        ("cupboard", 8.1, 5.0, -90, {"name": "MapCupboard", "color": rgb("a0703f"), "doors": rgb("8a5a3c")}),
    ],
    "lights": [
        {"name": "HallLamp", "kind": "point", "pos": (0, 2.6, -2.5), "color": rgb("ffe2b8"), "intensity": 1.2, "range": 10},
        {"name": "ReadingLamp", "kind": "point", "pos": (0, 2.6, 4.5), "color": rgb("ffd9a8"), "intensity": 1.0, "range": 9},
    ],
    # The seeker's pickups and the tools lying in the map, each at a place kept free for it.
    "pickups": [{"pos": (-1.9, -0.4), "template": "Tools/DogOffer"},
                {"pos": (7.6, -5.9), "template": "Tools/PickupDog"},
                {"pos": (5.1, 4.6), "template": "Tools/PickupCompass"}],
    "start": (0.0, -6.3, 0),
    "placeholders": placeholders(0.0, -6.3),
    "walkways": [(0, -1.8), (0, 4.5)],
    "spots": [
        (0, -8.67, 6.0, 270, 'BesideArmchair'),
        (1, -7.1, -3.72, 270, 'BesideBookcase'),
        (2, -7.35, -2.28, 0, 'ByBookcase'),
        (3, -5.65, -3.72, 180, 'ByBookcase'),
        (1, -5.9, -2.28, 90, 'BesideBookcase'),
        (2, 5.35, -3.72, 180, 'ByBookcase'),
        (1, 5.1, -2.28, 90, 'BesideBookcase'),
        (2, 7.35, -3.72, 180, 'ByBookcase'),
        (1, 7.1, -2.28, 90, 'BesideBookcase'),
        (2, -0.64, 1.59, 90, 'ByChair'),
        (3, -6.28, 5.61, 180, 'ByArmchair'),
        (1, -5.47, 6.39, 270, 'BesideArmchair'),
        (2, 7.22, 6.4, 180, 'BySofa'),
        (3, 8.5, 3.53, 90, 'ByPlant'),
    ],
}
