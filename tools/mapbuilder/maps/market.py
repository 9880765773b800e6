"""A supermarket: aisles of shelves, checkouts, a freezer row, trolleys and a tower of cans."""

from kit import rgb
from maps.common import outer_walls, placeholders

WALL = rgb("f2efe6")
SHELF = rgb("d9d4c7")

MAP = {
    "name": "Market",
    "runDirection": 0,
    "bounds": ((-11, -9), (11, 9)),
    "ground": rgb("7d858c"),
    "settings": {"ambientSkyColor": rgb("e8f0f7"), "ambientEquatorColor": rgb("e0ddd4"),
                 "ambientGroundColor": rgb("8a8478")},
    "night": {"sky": "Skies/Night", "color": [0.28, 0.32, 0.5, 1]},
    "rooms": [("Shop", -9, -7, 9, 7, rgb("e9e4d8")), ("Entrance", -2.5, -7, 2.5, -4.0, rgb("c7d3dd"))],
    "walls": outer_walls("Wall", -9, -7, 9, 7, WALL, {"trim": rgb("4a7c59")}, {"S": [(3.0, 2.0), (15.0, 2.0)]}),
    "furniture": [
        ("bookcase", -6.0, -1.0, 0, {"w": 3.0, "d": 0.5, "h": 1.7, "color": SHELF, "name": "ShelfA"}),
        ("bookcase", -6.0, -1.55, 180, {"w": 3.0, "d": 0.5, "h": 1.7, "color": SHELF, "name": "ShelfB"}),
        ("bookcase", -6.0, 2.5, 0, {"w": 3.0, "d": 0.5, "h": 1.7, "color": SHELF, "name": "ShelfC"}),
        ("bookcase", -6.0, 1.95, 180, {"w": 3.0, "d": 0.5, "h": 1.7, "color": SHELF, "name": "ShelfD"}),
        ("bookcase", 6.0, -1.0, 0, {"w": 3.0, "d": 0.5, "h": 1.7, "color": SHELF, "name": "ShelfE"}),
        ("bookcase", 6.0, -1.55, 180, {"w": 3.0, "d": 0.5, "h": 1.7, "color": SHELF, "name": "ShelfF"}),
        ("bookcase", 6.0, 2.5, 0, {"w": 3.0, "d": 0.5, "h": 1.7, "color": SHELF, "name": "ShelfG"}),
        ("bookcase", 6.0, 1.95, 180, {"w": 3.0, "d": 0.5, "h": 1.7, "color": SHELF, "name": "ShelfH"}),
        ("counter", -5.5, -5.0, 0, {"w": 2.0, "color": rgb("4a7c59"), "top": rgb("2b2b30"), "name": "Checkout"}),
        ("counter", 5.5, -5.0, 0, {"w": 2.0, "color": rgb("4a7c59"), "top": rgb("2b2b30"), "name": "Checkout"}),
        ("fridge", -8.4, 6.4, 180), ("fridge", -7.6, 6.4, 180), ("fridge", -6.8, 6.4, 180),
        ("counter", 0.0, 6.6, 180, {"w": 3.6, "h": 1.0, "color": rgb("bde0fe"), "top": rgb("e9eef2"), "name": "Freezer"}),
        ("crate", 8.2, 6.2, 0, {"size": 0.9}), ("crate", 7.2, 6.3, 0, {"size": 0.7, "color": rgb("e9c46a")}),
        ("plant", -8.4, -6.4), ("plant", 8.4, -6.4),
        ("table", 0.0, 3.0, 0, {"w": 1.6, "d": 1.0, "h": 0.8, "color": rgb("f4a261"), "legs": rgb("6c584c"),
                                 "name": "FruitStand"}),
    ],
    "props": [
        ("wagon", -2.0, 5.0, 90, {"name": "Trolley", "color": rgb("9aa3ab"), "load": rgb("e63946"), "distance": 2.5}),
        ("wagon", 3.5, 4.8, 0, {"name": "Trolley2", "color": rgb("9aa3ab"), "load": rgb("3fa34d"), "distance": 2.5}),
        ("stack", 3.8, -3.6, 0, {"name": "CanTower"}),
        ("stack", -3.8, -3.6, 0, {"name": "BoxTower", "pieces": "boxes", "colors": (rgb("f0b429"), rgb("3d7dd8"))}),
        ("cabinet", 8.3, 3.8, 270, {"name": "DrinksMachine", "color": rgb("e63946"), "panel": rgb("f4f1ea"), "swing": False}),
    ],
    "lights": [
        {"name": "ShopLamp", "kind": "point", "pos": (-4, 2.7, 0), "color": rgb("f7fbff"), "intensity": 1.1, "range": 10},
        {"name": "ShopLamp2", "kind": "point", "pos": (4, 2.7, 0), "color": rgb("f7fbff"), "intensity": 1.1, "range": 10},
    ],
    # The seeker's pickups and the tools lying in the map, each at a place kept free for it.
    "pickups": [{"pos": (0.1, -0.4), "template": "Tools/StickOffer"},
                {"pos": (-7.9, 5.1), "template": "Tools/PickupXray"},
                {"pos": (-7.9, -3.4), "template": "Tools/PickupStick"}],
    "start": (0.0, -6.3, 0),
    "placeholders": placeholders(0.0, -6.3),
    "walkways": [(0, 0.5), (-6, 0.5), (6, 0.5)],
    "spots": [
        (1, 0.0, 5.85, 180, "BesideFreezer"),
        (2, -3.07, 5.39, 0, "ByTrolley"),
        (0, -7.92, -1.0, 270, 'BesideShelfA'),
        (2, -6.0, -2.47, 270, 'ByShelfB'),
        (3, 8.17, -1.7, 180, 'ByShelfF'),
        (0, -7.92, 1.95, 270, 'BesideShelfD'),
        (2, -6.9, 3.42, 90, 'ByShelfC'),
        (3, 8.17, 1.8, 180, 'ByShelfH'),
        (0, -6.93, -4.99, 270, 'BesideCheckout'),
        (2, 6.0, -2.47, 270, 'ByShelfF'),
        (3, 7.18, -5.18, 180, 'ByCheckout'),
        (0, -2.23, 6.59, 270, 'BesideFreezer'),
        (2, 6.0, 3.42, 90, 'ByShelfG'),
        (3, 6.18, 6.3, 0, 'ByCrate'),
    ],
}
