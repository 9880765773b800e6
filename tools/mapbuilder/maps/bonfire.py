"""A campsite at dusk: tents round a fire ring, a camper's cart, logs and a wood pile under
the pines, a sign to the lake."""

from kit import rgb
from maps.common import placeholders

MAP = {
    "name": "Bonfire",
    "runDirection": 2,
    "bounds": ((-12, -10), (12, 10)),
    "ground": rgb("5e7d4a"),
    "settings": {"ambientSkyColor": rgb("f0b48a"), "ambientEquatorColor": rgb("c89a7a"),
                 "ambientGroundColor": rgb("5a4a3a")},
    "night": {"sky": "Skies/Dusk", "color": [0.45, 0.32, 0.45, 1]},
    "rooms": [("Camp", -10, -8, 10, 8, None), ("Path", -1.2, -8, 1.2, -2.5, rgb("a68a64")),
              ("Clearing", -3.5, -2.5, 3.5, 3.0, rgb("8a7a50"))],
    "walls": [
        ("HedgeSouth", (-10.1, -8), (10.1, -8), rgb("3a5a30"), {"height": 1.6, "thickness": 0.5}),
        ("HedgeNorth", (-10.1, 8), (10.1, 8), rgb("3a5a30"), {"height": 1.6, "thickness": 0.5}),
        ("HedgeWest", (-10, -8), (-10, 8), rgb("3a5a30"), {"height": 1.6, "thickness": 0.5}),
        ("HedgeEast", (10, -8), (10, 8), rgb("3a5a30"), {"height": 1.6, "thickness": 0.5}),
    ],
    "furniture": [
        ("playhouse", -6.5, 3.5, 90, {"w": 2.4, "d": 2.2, "h": 1.6, "color": rgb("f4a261"), "roof": rgb("e76f51"),
                                       "name": "Tent"}),
        ("playhouse", 6.5, 4.0, -90, {"w": 2.4, "d": 2.2, "h": 1.6, "color": rgb("2a9d8f"), "roof": rgb("264653"),
                                       "name": "Tent2"}),
        ("playhouse", 0.0, 6.3, 180, {"w": 2.6, "d": 2.2, "h": 1.7, "color": rgb("e9c46a"), "roof": rgb("f4a261"),
                                       "name": "Tent3"}),
        ("campfire", 0.0, 0.5, 0, {"r": 0.7, "name": "FireRing"}),
        ("bench", -2.2, 0.5, 90, {"w": 1.6, "back": False, "color": rgb("7a5230"), "name": "Log"}),
        ("bench", 2.2, 0.5, -90, {"w": 1.6, "back": False, "color": rgb("7a5230"), "name": "Log2"}),
        ("pine", -8.0, -5.5), ("pine", 8.2, -6.0), ("pine", -8.3, 7.0), ("pine", 8.5, 7.0), ("pine", 4.0, -5.0),
        ("crate", -5.5, -5.5, 0, {"size": 0.8, "color": rgb("7a5230"), "name": "WoodPile"}),
        ("crate", -4.7, -5.6, 0, {"size": 0.6, "color": rgb("8a5a3c"), "name": "WoodPile"}),
        ("bush", -3.5, 5.5, 0, {"size": 1.2, "color": rgb("3a5a30")}), ("grass", 5.0, -2.5, 0, {"w": 2.0, "d": 1.6}),
        ("table", 5.5, 0.0, 0, {"w": 1.6, "d": 0.9, "color": rgb("a0703f"), "legs": rgb("6b4423"), "name": "PicnicTable"}),
    ],
    "props": [
        ("wagon", -5.0, -1.5, 0, {"name": "CamperCart", "color": rgb("2a9d8f"), "load": rgb("e9c46a"), "distance": 2.5}),
        ("sign", 3.0, -3.5, 0, {"name": "LakeSign", "color": rgb("a0703f"), "face": rgb("f4f1ea")}),
        ("stack", 7.5, 1.5, 0, {"name": "TinCans", "colors": (rgb("9aa3ab"), rgb("e63946"))}),
        ("chest", -8.0, 0.5, 90, {"name": "Cooler", "color": rgb("3d7dd8"), "lid": rgb("f4f1ea")}),
    ],
    "lights": [
        {"name": "Fire", "kind": "point", "pos": (0, 1.2, 0.5), "color": rgb("ff9f4a"), "intensity": 1.4, "range": 7},
        {"name": "TentLamp", "kind": "point", "pos": (-6.5, 1.4, 3.5), "color": rgb("ffd9a8"), "intensity": 0.6, "range": 4},
    ],
    # The seeker's pickups and the tools lying in the map, each at a place kept free for it.
    "pickups": [{"pos": (0.1, -1.4), "template": "Tools/StickOffer"},
                {"pos": (-5.9, 6.6), "template": "Tools/PickupStick"},
                {"pos": (5.1, 6.6), "template": "Tools/PickupXray"}],
    "start": (0.0, -7.2, 0),
    "placeholders": placeholders(0.0, -7.2),
    "walkways": [(0, -3.0), (0, 3.0)],
    "spots": [
        (0, -6.32, -5.74, 270, 'BesideWoodPile'),
        (0, -6.5, 5.12, 0, 'BesideTent'),
        (1, -8.02, 2.78, 270, 'BesideTent'),
        (2, -8.27, 4.22, 0, 'ByTent'),
        (0, 6.5, 5.62, 0, 'BesideTent2'),
        (1, 8.02, 3.28, 90, 'BesideTent2'),
        (2, 8.27, 4.72, 180, 'ByTent2'),
        (3, -8.79, -5.57, 0, 'ByPine'),
        (1, 8.74, -6.07, 90, 'BesidePine'),
        (2, -9.09, 6.93, 0, 'ByPine'),
        (3, 4.79, -5.07, 180, 'ByPine'),
        (1, -7.76, 6.93, 90, 'BesidePine'),
        (2, 8.43, 6.21, 270, 'ByPine'),
        (3, -3.21, 6.65, 90, 'ByBush'),
    ],
}
