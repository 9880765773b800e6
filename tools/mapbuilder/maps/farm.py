"""A farm: a barn with stalls and hay, a yard with a hay cart, crates and a feed chest,
fenced by hedges."""

from kit import rgb
from maps.common import placeholders

BARN = rgb("b23a2e")
FENCE = {"height": 1.2, "thickness": 0.15, "trim": rgb("7f5539"), "cap": rgb("c49a6c"), "piers": 2.5}
WOOD = rgb("c49a6c")

MAP = {
    "name": "Farm",
    "runDirection": 0,
    "bounds": ((-12, -10), (12, 10)),
    "ground": rgb("7bb661"),
    "settings": {"ambientSkyColor": rgb("bfe0ff"), "ambientEquatorColor": rgb("e0dcc0"),
                 "ambientGroundColor": rgb("7a7a4a")},
    "night": {"sky": "Skies/Night", "color": [0.3, 0.32, 0.5, 1]},
    "rooms": [("Yard", -10, -8, 10, 8, None), ("Track", -1.5, -8, 1.5, 0, rgb("c2a27a")),
              ("Barn", -9, 1, 1, 7.5, rgb("b08a5a"))],
    "walls": [
        ("FenceSouth", (-10.1, -8), (10.1, -8), WOOD, FENCE), ("FenceNorth", (-10.1, 8), (10.1, 8), WOOD, FENCE),
        ("FenceWest", (-10, -8), (-10, 8), WOOD, FENCE), ("FenceEast", (10, -8), (10, 8), WOOD, FENCE),
        ("BarnSouth", (-9.1, 1), (1.1, 1), BARN, {"doors": [(5.1, 2.4)], "height": 3.2}),
        ("BarnWest", (-9, 1), (-9, 7.5), BARN, {"height": 3.2}),
        ("BarnEast", (1, 1), (1, 7.5), BARN, {"height": 3.2, "windows": [(3.2, 1.2)]}),
        ("BarnNorth", (-9.1, 7.5), (1.1, 7.5), BARN, {"height": 3.2}),
    ],
    "furniture": [
        # The barn's pitched roof on its walls, and the white-framed doorway with its loft hatch.
        ("barn_roof", -4.0, 4.25, 0, {"w": 10.2, "d": 6.5, "raised": 3.2, "gable": BARN, "name": "BarnRoof"}),
        ("barn_front", -4.0, 0.9, 180, {"w": 2.4, "wall": 10.2, "wall_h": 3.2, "name": "BarnFront"}),
        ("crate", -7.8, 2.2, 0, {"size": 1.0, "color": rgb("e9c46a"), "name": "HayBale"}),
        ("crate", -6.7, 2.1, 0, {"size": 0.9, "color": rgb("e9c46a"), "name": "HayBale"}),
        ("crate", -8.2, 6.6, 0, {"size": 1.0, "color": rgb("e9c46a"), "name": "HayBale"}),
        ("tunnel", -1.0, 6.3, 90, {"l": 2.0, "color": rgb("8a5a3c")}),
        ("bench", -5.0, 7.1, 180, {"w": 2.0, "back": False, "color": rgb("8a5a3c")}),
        ("shed", 6.5, 5.5, 180, {"w": 3.0, "d": 2.4, "color": rgb("d9a066"), "roof": rgb("6b4423")}),
        ("tree", 8.5, -5.5, 0, {"height": 5.0, "canopy": 3.0}), ("tree", -8.5, -6.0, 0, {"height": 4.6}),
        ("hedge", 5.5, -2.0, 0, {"w": 4.0}), ("hedge", -5.5, -3.5, 0, {"w": 3.5}),
        ("bush", 3.5, 1.8, 0, {"size": 1.3}), ("grass", -4.0, -6.2, 0, {"w": 2.5, "d": 1.5}),
        ("bin", 9.2, 0.5, 0, {"color": rgb("3a86ff"), "name": "WaterTank"}),
        ("flowers", 4.5, -6.8, 0, {"w": 2.4}),
    ],
    "props": [
        ("wagon", 4.5, 0.5, 0, {"name": "HayCart", "color": rgb("8a5a3c"), "load": rgb("e9c46a"), "distance": 3.0}),
        ("stack", -3.5, 4.2, 0, {"name": "MilkCans", "colors": (rgb("c9d1d9"), rgb("9aa3ab"))}),
        ("chest", -6.0, 4.5, 90, {"name": "FeedChest", "color": rgb("6b4423"), "lid": rgb("a0703f")}),
        ("sign", 7.5, -1.0, 0, {"name": "Scarecrow", "color": rgb("e9c46a"), "face": rgb("c0504d")}),
    ],
    "lights": [
        {"name": "BarnLamp", "kind": "point", "pos": (-4, 2.8, 4.2), "color": rgb("ffd9a8"), "intensity": 1.0, "range": 8},
        {"name": "ShedLamp", "kind": "point", "pos": (6.5, 2.0, 5.5), "color": rgb("fff1c1"), "intensity": 0.7, "range": 4},
    ],
    # The seeker's pickups and the tools lying in the map, each at a place kept free for it.
    "pickups": [{"pos": (0.1, -1.4), "template": "Tools/StickOffer"},
                {"pos": (-8.0, 5.1), "template": "Tools/PickupCompass"},
                {"pos": (8.6, -6.9), "template": "Tools/PickupDog"}],
    "start": (0.0, -7.2, 0),
    "placeholders": placeholders(0.0, -7.2),
    "walkways": [(0, -2.0), (-4, 3.5)],
    "spots": [
        (1, 8.42, 6.22, 90, 'BesideShed'),
        (1, -2.42, 5.91, 270, 'BesideTunnel'),
        (3, 4.33, 4.78, 0, 'ByShed'),
        (1, 0.42, 5.91, 90, 'BesideTunnel'),
        (2, 5.6, 3.63, 270, 'ByShed'),
        (3, 9.31, -5.58, 180, 'ByTree'),
        (0, -7.67, -3.71, 270, 'BesideHedge'),
        (1, 7.4, 3.88, 180, 'BesideShed'),
        (2, 5.6, 7.37, 90, 'ByShed'),
        (3, -9.31, -5.92, 0, 'ByTree'),
        (0, 7.68, -1.54, 180, 'BesideScarecrow'),
        (1, 7.4, 7.12, 0, 'BesideShed'),
        (2, 8.67, 4.78, 180, 'ByShed'),
        (3, 4.69, 1.49, 180, 'ByBush'),
    ],
}
