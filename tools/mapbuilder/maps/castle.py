"""A castle on two floors: a great hall with a banquet table and suits of armour, a
staircase up to the rampart rooms, chests, doors and cupboards."""

from kit import rgb
from maps.common import outer_walls, placeholders, split_x

STONE = rgb("b8b0a4")
DARK = rgb("8f877c")
TRIM = {"trim": rgb("5a4a3a")}
H = 3.1

MAP = {
    "name": "Castle",
    "runDirection": 2,
    "bounds": ((-11, -9), (11, 9)),
    "ground": rgb("6f6a60"),
    "settings": {"ambientSkyColor": rgb("d8d4e6"), "ambientEquatorColor": rgb("c8c0b0"),
                 "ambientGroundColor": rgb("6a6258")},
    "night": {"sky": "Skies/Night", "color": [0.3, 0.28, 0.5, 1]},
    "rooms": [("Hall", -9, -7, 9, 1, rgb("9c8f80")), ("Keep", -9, 1, 9, 7, rgb("8a7f72"))],
    "walls": outer_walls("Wall", -9, -7, 9, 7, STONE, dict(height=H + 2.8, cap=DARK, **TRIM),
                         {"S": [(5.0, 1.0), (13.0, 1.0)]}) + [
        split_x("WallKeep", -9, 9, 1, DARK, [(-5.0, 1.6), (5.0, 1.6)], TRIM),
    ],
    "furniture": [
        ("table", 3.0, -1.5, 90, {"w": 3.2, "d": 1.1, "color": rgb("6b4423"), "cloth": rgb("8b1e3f")}),
        ("bench", 2.0, -1.5, 90, {"w": 3.0, "back": False, "color": rgb("6b4423")}),
        ("bench", 4.0, -1.5, -90, {"w": 3.0, "back": False, "color": rgb("6b4423")}),
        ("wardrobe", -8.5, -4.0, 90, {"w": 0.8, "d": 0.6, "h": 2.0, "color": rgb("9aa3ab"), "name": "Armour"}),
        ("wardrobe", 8.5, -4.0, -90, {"w": 0.8, "d": 0.6, "h": 2.0, "color": rgb("9aa3ab"), "name": "Armour2"}),
        ("fountain", 5.5, -4.5, 0, {"r": 0.9, "name": "Well"}),
        ("bed", -6.5, 5.8, 90, {"w": 1.6, "l": 2.1, "clearance": 0.55, "blanket": rgb("8b1e3f"), "frame": rgb("4a3020")}),
        ("bookcase", 2.0, 6.7, 180, {"w": 1.6, "color": rgb("4a3020")}),
        ("crate", 7.6, 6.2, 0, {"size": 1.0, "color": rgb("8a5a3c"), "name": "Barrel"}),
        ("crate", 6.5, 6.3, 0, {"size": 0.8, "color": rgb("8a5a3c"), "name": "Barrel"}),
        ("plant", -8.4, -6.4, 0, {"pot": rgb("5a4a3a")}),
        ("bookcase", -7.6, 0.7, 180, {"w": 1.4, "h": 2.0, "color": rgb("4a3020"), "name": "Shelves"}),
        ("crate", -2.0, 0.4, 0, {"size": 1.0, "color": rgb("8a5a3c"), "name": "Barrel"}),
    ],
    "props": [
        ("stairs", 7.0, -3.2, 0, {"height": H, "steps": 12, "run": 0.35, "color": rgb("9c8f80"), "side": STONE}),
        ("chest", -3.0, 6.3, 180, {"name": "TreasureChest", "color": rgb("8a5a3c"), "lid": rgb("c9a227")}),
        ("cupboard", 0.0, 6.6, 180, {"name": "Dresser", "color": rgb("6b4423"), "doors": rgb("8a5a3c")}),
    ],
    "upper": {
        "height": H,
        "slab": rgb("9c8f80"),
        "slabs": [(-8.9, 1, 8.9, 6.9), (-8.9, -6.9, 6.3, 1), (7.8, -6.9, 8.9, 1)],
        "rooms": [("Rampart", -8.9, -6.9, 8.9, 6.9, rgb("a89c8c"))],
        "walls": [split_x("WallTower", -9, 9, 1, DARK, [(-4.0, 1.2), (7.0, 2.0)], TRIM)],
        "furniture": [
            ("bed", 4.5, 5.8, -90, {"w": 1.4, "l": 2.0, "clearance": 0.55, "blanket": rgb("3d5a80"), "frame": rgb("4a3020")}),
            ("wardrobe", -8.4, 4.0, 90, {"color": rgb("6b4423")}),
            ("table", -3.0, 4.5, 0, {"w": 1.6, "d": 0.9, "color": rgb("6b4423")}),
            ("bookcase", -6.0, -6.7, 0, {"w": 2.0, "color": rgb("4a3020")}),
            ("crate", -2.0, -6.2, 0, {"size": 0.9, "color": rgb("8a5a3c"), "name": "Barrel"}),
            ("armchair", 2.0, -4.0, 180, {"color": rgb("8b1e3f")}),
            ("rug", -3.0, -3.0, 0, {"w": 3.0, "d": 2.0, "color": rgb("8b1e3f"), "border": rgb("c9a227")}),
        ],
        "props": [("chest", 0.5, 6.3, 180, {"name": "CrownChest", "color": rgb("c9a227"), "lid": rgb("8b1e3f")})],
        "lights": [{"name": "TowerLamp", "kind": "point", "pos": (0, H + 2.5, 0), "color": rgb("ffd9a8"),
                    "intensity": 1.0, "range": 11}],
        "spots": [
        (1, 3.92, 4.68, 180, 'BesideBed'),
        (2, 5.16, 4.43, 270, 'ByBed'),
        (3, -8.4, 2.73, 270, 'ByWardrobe'),
        (1, 3.08, 5.8, 270, 'BesideBed'),
        (2, 6.25, 5.38, 180, 'ByBed'),
        ],
    },
    "lights": [
        {"name": "HallTorch", "kind": "point", "pos": (0, 2.6, -3.0), "color": rgb("ffcc88"), "intensity": 1.2, "range": 10},
        {"name": "KeepTorch", "kind": "point", "pos": (0, 2.6, 4.0), "color": rgb("ffcc88"), "intensity": 1.0, "range": 9},
    ],
    # The seeker's pickups and the tools lying in the map, each at a place kept free for it.
    "pickups": [{"pos": (-2.9, -0.4), "template": "Tools/XrayItem"},
                {"pos": (7.6, 4.6), "template": "Tools/PickupDog"},
                {"pos": (3.6, -5.9), "template": "Tools/PickupCompass"}],
    "start": (-3.0, -6.2, 0),
    "placeholders": placeholders(-3.0, -6.2),
    "walkways": [(0, -5.0)],
    "spots": [
        (0, 8.52, 5.9, 90, 'BesideBarrel'),
        (1, -5.03, 5.32, 90, 'BesideBed'),
        (1, 8.32, -4.82, 180, 'BesideArmour2'),
        (2, 2.9, -2.4, 180, 'ByBench'),
        (3, 4.89, -2.4, 180, 'ByBench'),
        (1, 8.32, -3.18, 0, 'BesideArmour2'),
        (2, 4.89, -0.6, 180, 'ByBench'),
        (3, 5.93, -3.11, 90, 'ByWell'),
        (1, 6.64, -4.93, 90, 'BesideWell'),
        (2, 7.53, -4.0, 0, 'ByArmour2'),
        (3, -8.3, 6.28, 0, 'ByBed'),
    ],
}
