"""A beach: huts and parasols on the sand, an ice-cream cart, a lifeguard's board and
dunes of tall grass by the boardwalk."""

from kit import rgb
from maps.common import placeholders

SAND = rgb("f2d49b")
FENCE = {"height": 1.0, "thickness": 0.15, "trim": rgb("8a6a4a"), "cap": rgb("deb887")}

MAP = {
    "name": "Beach",
    "runDirection": 1,
    "bounds": ((-12, -10), (12, 10)),
    "ground": SAND,
    "settings": {"ambientSkyColor": rgb("b8e4ff"), "ambientEquatorColor": rgb("f0e6c8"),
                 "ambientGroundColor": rgb("a08a5a")},
    "night": {"sky": "Skies/Night", "color": [0.3, 0.36, 0.56, 1]},
    "rooms": [("Sand", -10, -8, 10, 8, None), ("Boardwalk", -10, -8, 10, -5.5, rgb("b08a5a")),
              ("Water", -10, 6.0, 10, 8, rgb("5fb4e6"))],
    "walls": [
        ("RailSouth", (-10.1, -8), (10.1, -8), rgb("deb887"), FENCE),
        ("RailWest", (-10, -8), (-10, 8), rgb("deb887"), FENCE),
        ("RailEast", (10, -8), (10, 8), rgb("deb887"), FENCE),
        ("Breakwater", (-10.1, 8), (10.1, 8), rgb("9c8f80"), {"height": 1.2, "thickness": 0.6}),
    ],
    "furniture": [
        ("shed", -7.0, 2.0, 90, {"w": 2.6, "d": 2.2, "color": rgb("ff8fab"), "roof": rgb("fb6f92"), "name": "Hut"}),
        ("shed", 7.0, 2.5, -90, {"w": 2.6, "d": 2.2, "color": rgb("8ecae6"), "roof": rgb("219ebc"), "name": "Hut2"}),
        ("lamp", -3.0, 1.0, 0, {"shade": rgb("e63946"), "name": "Parasol"}),
        ("lamp", 3.0, 4.0, 0, {"shade": rgb("ffb703"), "name": "Parasol2"}),
        ("bench", -3.0, 2.2, 0, {"w": 1.8, "back": False, "color": rgb("fb8500"), "name": "Lounger"}),
        ("bench", 3.0, 2.8, 180, {"w": 1.8, "back": False, "color": rgb("219ebc"), "name": "Lounger2"}),
        ("grass", -7.5, -3.5, 0, {"w": 2.5, "d": 1.6, "color": rgb("a3b18a"), "tip": rgb("dad7cd")}),
        ("grass", 7.5, -3.0, 0, {"w": 2.5, "d": 1.6, "color": rgb("a3b18a"), "tip": rgb("dad7cd")}),
        ("sandbox", 0.0, 4.5, 0, {"w": 2.4, "d": 2.0, "color": rgb("e07a5f"), "name": "SandCastle"}),
        ("crate", 8.8, -4.8, 0, {"size": 0.8, "color": rgb("8ecae6"), "name": "Cooler"}),
        ("bush", -9.0, 5.0, 0, {"size": 1.2, "color": rgb("588157")}), ("bush", 9.0, 5.2, 0, {"size": 1.2}),
        ("tree", -5.0, 6.5, 0, {"height": 5.5, "canopy": 2.4, "trunk": 0.3, "name": "Palm"}),
    ],
    "props": [
        ("wagon", 4.0, -3.0, 0, {"name": "IceCreamCart", "color": rgb("ffafcc"), "load": rgb("bde0fe"), "distance": 2.5}),
        ("sign", -4.5, -2.5, 20, {"name": "Surfboard", "color": rgb("ffb703"), "face": rgb("219ebc"), "h": 1.8}),
        ("chest", 5.5, 5.2, 0, {"name": "ToyChest", "color": rgb("219ebc"), "lid": rgb("ffb703")}),
        ("stack", -1.5, -2.0, 0, {"name": "BucketTower", "colors": (rgb("e63946"), rgb("ffb703"), rgb("219ebc"))}),
    ],
    "lights": [{"name": "HutLight", "kind": "point", "pos": (-7.0, 2.0, 2.0), "color": rgb("ffd6e0"), "intensity": 0.7,
                "range": 4}],
    # The seeker's pickups and the tools lying in the map, each at a place kept free for it.
    "pickups": [{"pos": (0.1, -1.4), "template": "Tools/DogOffer"},
                {"pos": (-7.5, 6.6), "template": "Tools/PickupXray"},
                {"pos": (7.1, 6.6), "template": "Tools/PickupStick"}],
    "start": (0.0, -7.2, 0),
    "placeholders": placeholders(0.0, -7.2),
    "walkways": [(0, -1.0)],
    "spots": [
        (0, 6.34, 4.22, 0, 'BesideHut2'),
        (2, 7.0, 2.5, 0, 'UnderHut2'),
        (0, -6.34, 3.72, 0, "BesideHut"),
        (0, 9.62, -5.04, 90, 'BesideCooler'),
        (1, -8.52, 1.22, 270, 'BesideHut'),
        (2, -8.77, 2.78, 0, 'ByHut'),
        (3, 8.56, -3.73, 90, 'ByCooler'),
        (0, -9.29, 5.9, 0, 'BesideBush'),
        (1, 8.52, 1.72, 90, 'BesideHut2'),
        (2, 8.77, 3.28, 180, 'ByHut2'),
        (3, 5.32, -3.24, 180, 'ByIceCreamCart'),
        (0, 8.71, 6.1, 0, 'BesideBush'),
        (1, 9.29, 4.3, 180, 'BesideBush'),
        (2, 7.85, 5.2, 0, 'ByBush'),
    ],
}
