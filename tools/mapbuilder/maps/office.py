"""An office on two floors: a reception hall open to the roof, a back office under a
gallery, a lift and a staircase up to the gallery's desks."""

from kit import rgb
from maps.common import outer_walls, placeholders, split_x

WALL = rgb("e6e9ee")
ACCENT = rgb("4f6d8f")
TRIM = {"trim": rgb("3b4a5a")}
H = 3.1

MAP = {
    "name": "Office",
    "runDirection": 2,
    "bounds": ((-10, -9), (10, 9)),
    "ground": rgb("8a9099"),
    "settings": {"ambientSkyColor": rgb("d6e2f0"), "ambientEquatorColor": rgb("d0d4da"),
                 "ambientGroundColor": rgb("7a7f88")},
    "night": {"sky": "Skies/Night", "color": [0.3, 0.35, 0.55, 1]},
    "rooms": [
        ("Hall", -8, -7, 8, 0, rgb("c9ced6")),
        ("Back", -8, 0, 8, 7, rgb("a7b4c2")),
    ],
    "walls": outer_walls("Wall", -8, -7, 8, 7, WALL, dict(height=H + 2.8, **TRIM),
                         {"S": [(4.1, 1.6), (12.1, 1.6)]}) + [
        split_x("WallBack", -8, 8, 0, ACCENT, [(-2.0, 1.2), (3.0, 1.2)], TRIM),
    ],
    "furniture": [
        ("counter", -4.5, -2.0, 0, {"w": 3.0, "color": rgb("f6f6f2"), "top": rgb("2f3e4e")}),
        ("plant", -7.3, -6.3), ("plant", 7.3, -6.3), ("plant", 7.3, -0.6, 0, {"size": 1.2}),
        ("sofa", 5.5, -4.8, -90, {"color": rgb("3d5a80"), "cushion": rgb("ee6c4d")}),
        ("armchair", 4.6, -1.2, 180, {"color": rgb("98c1d9")}),
        ("table", 6.4, -3.0, 0, {"w": 1.0, "d": 0.7, "h": 0.45, "color": rgb("e0fbfc")}),
        ("desk", -6.0, 2.0, 90, {"sides": ACCENT}), ("chair", -5.4, 2.0, -90),
        ("desk", -6.0, 4.5, 90, {"sides": ACCENT}), ("chair", -5.4, 4.5, -90),
        ("desk", -1.0, 3.0, 0, {"sides": rgb("ee6c4d")}), ("chair", -1.0, 3.6, 180),
        ("bookcase", 1.5, 6.7, 180, {"color": rgb("f4f1ea")}),
        ("lockers", 7.6, 2.5, -90, {"n": 3, "color": rgb("98c1d9")}),
        ("bin", 2.3, 1.0, 0, {"color": rgb("3d5a80")}),
        ("picture", -3.2, -6.9, 0, {"w": 1.2, "h": 0.7, "motif": "blocks"}),
        # What the seeker sees first: the hall's rug, a bench under the company's painting and
        # its clock on the back wall between the doors.
        ("rug", 0.3, -3.3, 0, {"w": 5.0, "d": 3.6, "color": rgb("b8cde0"), "border": rgb("3d5a80")}),
        ("bench", 0.5, -0.45, 180, {"w": 1.8, "color": rgb("ee6c4d")}),
        ("plant", -0.9, -0.5, 0, {"size": 1.1}),
        ("picture", 0.5, -0.1, 180, {"w": 1.6, "h": 0.9, "y": 1.75, "motif": "blocks",
                                    "colors": (rgb("ee6c4d"), rgb("3d5a80"), rgb("e0fbfc"))}),
        ("picture", 5.2, -0.1, 180, {"w": 0.45, "h": 0.45, "y": 2.1, "motif": "clock", "name": "Clock"}),
        ("picture", 0.5, 0.1, 0, {"w": 0.4, "h": 0.4, "y": 2.0, "motif": "clock", "name": "Clock"}),
    ],
    "props": [
        ("stairs", -6.9, -3.6, 0, {"height": H, "steps": 12, "run": 0.3}),
        ("elevator", 5.0, 6.0, 0, {"height": H}),
        ("door", 2.4, 0.0, 0, {"w": 1.18, "color": rgb("9aa8b5"), "swing": 100}),
        ("cabinet", 3.5, 6.5, 180, {"name": "CoffeeMachine", "color": rgb("2b2b30"), "panel": rgb("ee6c4d")}),
        ("cupboard", -3.5, 6.6, 180, {"color": rgb("e0e6ee"), "doors": rgb("c3cfdb")}),
    ],
    "upper": {
        "height": H,
        "slab": rgb("b9c2cc"),
        "slabs": [(-7.9, 0, 7.9, 5.2), (-7.9, 5.2, 4.2, 6.9), (5.8, 5.2, 7.9, 6.9)],
        "rooms": [("Gallery", -7.9, 0, 7.9, 6.9, rgb("9fb3c8"))],
        "walls": [("Railing", (-8, 0), (8, 0), rgb("5a6b7c"), {"height": 1.0, "doors": [(1.1, 1.3)]})],
        "furniture": [
            ("desk", -2.0, 2.5, 0, {"sides": rgb("ee6c4d")}), ("chair", -2.0, 3.1, 180),
            ("desk", 1.0, 2.5, 0, {"sides": rgb("ee6c4d")}), ("chair", 1.0, 3.1, 180),
            ("bookcase", -6.0, 6.7, 180), ("bookcase", -4.8, 6.7, 180, {"color": rgb("f4f1ea")}),
            ("sofa", 7.3, 2.5, -90, {"color": rgb("293241"), "cushion": rgb("e0fbfc")}),
            ("plant", -7.4, 6.4), ("plant", 2.8, 6.5),
            ("table", -2.0, 5.5, 0, {"w": 1.8, "d": 1.0, "color": rgb("e0fbfc")}),
        ],
        "props": [("cupboard", 6.8, 6.6, 180, {"name": "Archive", "color": rgb("d9dee5")})],
        "lights": [{"name": "GalleryLamp", "kind": "point", "pos": (0, H + 2.5, 3.5), "color": rgb("f2f6ff"),
                    "intensity": 1.0, "range": 9}],
        "spots": [
        (0, -6.92, 6.6, 270, 'BesideBookcase'),
        (2, -2.36, 1.53, 270, 'ByDesk'),
        (3, 7.3, 4.22, 90, 'BySofa'),
        (0, -2.0, 6.42, 0, 'BesideTable'),
        ],
    },
    "lights": [
        {"name": "HallLamp", "kind": "point", "pos": (0, 4.5, -3.5), "color": rgb("f2f6ff"), "intensity": 1.2, "range": 11},
        {"name": "BackLamp", "kind": "point", "pos": (0, 2.5, 3.5), "color": rgb("fff6e0"), "intensity": 1.0, "range": 9},
    ],
    # The seeker's pickups and the tools lying in the map, each at a place kept free for it.
    "pickups": [{"pos": (0.1, 1.1), "template": "Tools/XrayItem"},
                {"pos": (-6.0, -5.9), "template": "Tools/PickupCompass"},
                {"pos": (4.1, -5.9), "template": "Tools/PickupDog"}],
    "start": (0.0, -6.2, 0),
    "placeholders": placeholders(0.0, -6.2),
    "walkways": [(0, -3.0), (0, 2.0)],
    "spots": [
        (0, 4.9, -0.35, 0, 'BesideArmchair'),
        (1, -5.41, -1.25, 0, 'BesideCounter'),
        (2, -6.68, -2.18, 0, 'ByCounter'),
        (3, 7.3, -5.47, 90, 'ByPlant'),
        (0, 2.64, 0.45, 0, 'BesideDoor'),
        (1, 6.37, -4.8, 90, 'BesideSofa'),
        (3, 5.77, -1.46, 180, 'ByArmchair'),
        (1, 7.32, -3.21, 90, 'BesideTable'),
        (2, -6.97, 1.64, 0, 'ByDesk'),
        (3, -0.64, 3.97, 90, 'ByDesk'),
        (1, -6.72, 4.14, 270, 'BesideDesk'),
    ],
}
