"""A children's hospital on two floors: a waiting hall, a ward behind doors, a lift and
stairs up to the playroom and the nurses' station."""

from kit import rgb
from maps.common import outer_walls, placeholders, split_x, split_z

WALL = rgb("eef6f4")
MINT = rgb("bfe3d6")
TRIM = {"trim": rgb("5fa89a")}
H = 3.1

MAP = {
    "name": "Clinic",
    "runDirection": 2,
    "bounds": ((-10, -9), (10, 9)),
    "ground": rgb("9fb7b2"),
    "settings": {"ambientSkyColor": rgb("e4f4f0"), "ambientEquatorColor": rgb("dce8e4"),
                 "ambientGroundColor": rgb("86968f")},
    "night": {"sky": "Skies/Night", "color": [0.26, 0.34, 0.5, 1]},
    "rooms": [("Waiting", -8, -7, 8, 0, rgb("d8ece6")), ("Ward", -8, 0, 2, 7, rgb("f2f2ea")),
              ("Store", 2, 0, 8, 7, rgb("c9d8e0"))],
    "walls": outer_walls("Wall", -8, -7, 8, 7, WALL, dict(height=H + 2.8, **TRIM), {"S": [(4.1, 1.6), (12.1, 1.6)]}) + [
        split_x("WallWard", -8, 8, 0, MINT, [(-5.0, 1.2), (0.0, 1.2), (5.0, 1.2)], TRIM),
        split_z("WallStore", 2, 0, 7, MINT, [(3.0, 1.2)], TRIM),
    ],
    "furniture": [
        ("bench", -5.0, -2.0, 180, {"w": 2.4, "color": rgb("5fa89a")}),
        ("bench", -5.0, -4.6, 0, {"w": 2.4, "color": rgb("5fa89a")}),
        ("counter", 5.2, -1.0, 180, {"w": 2.6, "color": rgb("f4f1ea"), "top": rgb("5fa89a"), "name": "Reception"}),
        ("plant", -7.3, -6.3), ("plant", 7.3, -6.3), ("toybox", 6.6, -5.8, -90),
        ("bed", -6.5, 3.5, 90, {"w": 1.0, "l": 1.9, "clearance": 0.6, "blanket": rgb("7ec8e3")}),
        ("bed", -6.5, 6.0, 90, {"w": 1.0, "l": 1.9, "clearance": 0.6, "blanket": rgb("f7a1c4")}),
        ("bed", -1.0, 6.0, -90, {"w": 1.0, "l": 1.9, "clearance": 0.6, "blanket": rgb("ffd166")}),
        ("lamp", -3.5, 6.5), ("crate", 7.4, 6.4, 0, {"size": 0.8, "color": rgb("e9eef2")}),
        ("bookcase", 3.0, 6.7, 180, {"w": 1.4, "color": rgb("e9eef2")}),
    ],
    "props": [
        ("elevator", 5.0, 3.8, 0, {"height": H, "w": 1.6, "d": 1.6}),
        ("door", -5.6, 0.0, 0, {"w": 1.18, "color": rgb("7ec8e3")}),
        ("wagon", 5.0, -5.2, 0, {"name": "Gurney", "color": rgb("e9eef2"), "load": rgb("7ec8e3"), "distance": 2.0}),
        ("cupboard", -1.5, 0.45, 0, {"name": "Medicine", "color": rgb("f4f1ea"), "doors": rgb("bfe3d6")}),
        ("cabinet", 7.4, 1.0, 270, {"name": "Vending", "color": rgb("3d7dd8"), "panel": rgb("f4f1ea"), "swing": False}),
    ],
    "upper": {
        "height": H,
        "slab": rgb("c8d8d4"),
        "slabs": [(-7.9, -6.9, 7.9, 2.9), (-7.9, 2.9, 4.2, 6.9), (5.8, 2.9, 7.9, 6.9), (4.2, 4.6, 5.8, 6.9)],
        "rooms": [("Playroom", -7.9, -6.9, 7.9, 6.9, rgb("ffe8a3"))],
        "walls": [],
        "furniture": [
            ("rug", -3.0, -2.0, 0, {"w": 4.0, "d": 3.0, "color": rgb("06d6a0"), "border": rgb("ffd166")}),
            ("tunnel", -5.5, -4.5, 0, {"l": 1.8, "color": rgb("ef476f")}),
            ("toybox", -7.2, 0.5, 90), ("sofa", 0.5, -6.3, 0, {"color": rgb("118ab2")}),
            ("desk", 5.0, -3.0, 0, {"sides": rgb("5fa89a")}), ("chair", 5.0, -2.4, 180),
            ("bookcase", 7.6, -0.5, -90, {"w": 1.6, "color": rgb("f4f1ea")}),
            ("table", -2.0, 4.5, 0, {"w": 1.4, "d": 0.9, "h": 0.55, "color": rgb("ffd166")}),
            ("plant", -7.3, 6.3), ("plant", 7.3, -6.3),
        ],
        "props": [("chest", 2.0, 6.3, 180, {"name": "ToyChest"}),
                  ("sign", -6.0, 5.5, 30, {"name": "Cutout", "color": rgb("ef476f"), "face": rgb("ffd166")})],
        "lights": [{"name": "PlayLamp", "kind": "point", "pos": (0, H + 2.5, 0), "color": rgb("fff6e0"),
                    "intensity": 1.1, "range": 11}],
        "spots": [
        (2, -5.89, -6.07, 270, 'ByTunnel'),
        (3, -7.35, -0.62, 270, 'ByToybox'),
        (2, -6.82, -5.04, 0, 'ByTunnel'),
        ],
    },
    "lights": [
        {"name": "WaitingLamp", "kind": "point", "pos": (0, 2.6, -3.5), "color": rgb("f2fffa"), "intensity": 1.2, "range": 10},
        {"name": "WardLamp", "kind": "point", "pos": (-3, 2.6, 3.5), "color": rgb("fff6e0"), "intensity": 1.0, "range": 8},
    ],
    # The seeker's pickups and the tools lying in the map, each at a place kept free for it.
    "pickups": [{"pos": (0.1, 1.1), "template": "Tools/PickupStick"},
                {"pos": (5.1, -5.9), "template": "Tools/XrayItem"},
                {"pos": (-3.9, -5.9), "template": "Tools/PickupXray"}],
    "start": (0.0, -6.2, 0),
    "placeholders": placeholders(0.0, -6.2),
    "walkways": [(0, -2.5), (-3, 3.5)],
    "spots": [
        (0, 6.93, -1.01, 90, 'BesideReception'),
        (1, 7.2, -5.72, 0, 'BesidePlant'),
        (2, -6.87, -2.14, 0, 'ByBench'),
        (3, 6.33, 6.4, 0, 'ByCrate'),
        (1, 7.16, 5.58, 180, 'BesideCrate'),
        (2, -5.0, -2.0, 0, 'UnderBench'),
        (3, 2.58, 5.86, 270, 'ByBookcase'),
        (1, 4.12, 6.6, 90, 'BesideBookcase'),
        (2, -6.54, 3.5, 0, 'UnderBed'),
        (1, 4.52, 5.02, 0, 'BesideElevator'),
        (1, 6.6, 1.0, 270, 'BesideVending'),
        (1, 3.78, 3.78, 270, 'BesideElevator'),
        (2, 6.47, 3.29, 180, 'ByElevator'),
    ],
}
