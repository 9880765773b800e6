"""A walled garden: terrace, fountain, hedges and bushes, a shed and a greenhouse."""

from kit import GLASS, rgb

STONE = rgb("c9b8a0")
FRAME = rgb("f8f9fa")
BOUNDARY = {"height": 2.2, "thickness": 0.3, "trim": rgb("8a7a66"), "cap": rgb("a89a86"), "piers": 4.0,
            "bands": [(0.72, 0.76, rgb("b3a38c")), (1.46, 1.5, rgb("b3a38c"))]}
GREENHOUSE = {"height": 2.3, "thickness": 0.08, "sill": 0.3, "window_top": 2.2}
DECK = rgb("c08552")
RAIL = {"height": 0.9, "thickness": 0.1}


MAP = {
    "name": "Garden",
    "runDirection": 2,
    "bounds": ((-12, -10), (12, 10)),
    "ground": rgb("7cc35a"),
    "settings": {"ambientSkyColor": rgb("a9d6f5"), "ambientEquatorColor": rgb("cfe3c2"),
                 "ambientGroundColor": rgb("6d8a4f")},
    "rooms": [
        ("Lawn", -10, -8, 10, 8, None),
        ("Terrace", -4, -8, 4, -5.6, rgb("d6ccc2")),
        ("Path", -0.8, -5.6, 0.8, -0.3, rgb("d9c8a9")),
        ("Square", -2.8, -0.3, 2.8, 3.6, rgb("d9c8a9")),
        ("GreenhouseFloor", -9.6, -7.6, -6.4, -5.0, rgb("b08968")),
    ],
    "walls": [
        ("WallSouth", (-10.15, -8), (10.15, -8), STONE, BOUNDARY),
        ("WallNorth", (-10.15, 8), (10.15, 8), STONE, BOUNDARY),
        ("WallWest", (-10, -8), (-10, 8), STONE, BOUNDARY),
        ("WallEast", (10, -8), (10, 8), STONE, BOUNDARY),
        ("GreenhouseNorth", (-9.6, -5.0), (-6.4, -5.0), FRAME, dict(windows=[(1.6, 3.0)], **GREENHOUSE)),
        ("GreenhouseSouth", (-9.6, -7.6), (-6.4, -7.6), FRAME, dict(windows=[(1.6, 3.0)], **GREENHOUSE)),
        ("GreenhouseWest", (-9.6, -7.6), (-9.6, -5.0), FRAME, dict(windows=[(1.3, 2.4)], **GREENHOUSE)),
        ("GreenhouseEast", (-6.4, -7.6), (-6.4, -5.0), FRAME,
         dict(doors=[(1.3, 1.2)], windows=[(0.35, 0.6), (2.25, 0.6)], **GREENHOUSE)),
    ],
    "furniture": [
        # Terrace
        ("plant", -3.6, -7.5, 0, {"size": 1.3, "pot": rgb("b5651d")}),
        ("plant", 3.6, -7.5, 0, {"size": 1.3, "pot": rgb("b5651d")}),
        ("table", 2.9, -7.1, 0, {"w": 0.9, "d": 0.9, "color": FRAME, "legs": FRAME}),
        ("chair", 2.3, -7.1, 90, {"color": FRAME}),
        ("chair", 3.5, -7.1, -90, {"color": FRAME}),
        ("lamp", -4.2, -5.6, 0, {"shade": rgb("fff3bf"), "pole": rgb("343a40")}),
        ("lamp", 4.2, -5.6, 0, {"shade": rgb("fff3bf"), "pole": rgb("343a40")}),
        # Middle of the garden
        ("fountain", 0, 1.5),
        ("flowers", -3.6, -1.5, 90, {"w": 2.4}),
        ("flowers", 3.6, -1.5, 90, {"w": 2.4, "flowers": (rgb("ff99c8"), rgb("fcf6bd"), rgb("a9def9"))}),
        ("bench", -2.8, 6.5, 180, {"w": 2.2, "color": rgb("6a994e")}),
        ("tree", 2.0, 5.5, 0, {"height": 5.0, "canopy": 3.0}),
        # West: hedges, a big tree and tall grass
        ("hedge", -5.5, 1.0, 0, {"w": 3.0}),
        ("hedge", -8.5, -1.5, 90, {"w": 3.0}),
        ("tree", -7.0, 4.0, 0, {"height": 5.5, "canopy": 3.4, "trunk": 0.6}),
        ("pine", -9.0, 7.0),
        ("grass", -8.3, 6.0, 0, {"w": 2.4, "d": 2.2}),
        ("bush", -3.5, 4.5, 0, {"size": 1.3}),
        # East: shed, bushes, picnic, vegetables
        ("shed", 7.0, 5.5, 180),
        ("crate", 5.95, 6.1, 0, {"size": 0.6}),
        ("bush", 4.5, 2.5, 0, {"size": 1.4}),
        ("bush", 6.0, 0.5, 0, {"size": 1.2, "color": rgb("6fb043")}),
        ("table", 5.5, -2.5, 0, {"w": 1.8, "d": 0.9, "color": rgb("bc6c25"), "legs": rgb("7f4f24")}),
        ("bench", 5.5, -3.1, 0, {"w": 1.8, "back": False, "color": rgb("bc6c25")}),
        ("bench", 5.5, -1.9, 180, {"w": 1.8, "back": False, "color": rgb("bc6c25")}),
        ("flowers", 7.5, -5.0, 0, {"w": 2.4}),
        ("flowers", 2.0, 3.9, 0, {"w": 2.0, "flowers": (rgb("40916c"), rgb("52b788"), rgb("ff7b00"))}),
        ("crate", 8.3, 1.6, 0, {"size": 0.9}),
        ("crate", 9.3, 1.6, 0, {"size": 0.9, "color": rgb("bc8a5f")}),
        ("pine", 9.0, -7.0, 0, {"color": rgb("2d6a4f")}),
        # The lookout deck's stilts
        ("post", 7.5, -3.7, 0, {"height": 1.9}), ("post", 7.5, 0.3, 0, {"height": 1.9}),
        ("post", 9.75, -1.7, 0, {"height": 1.9}),
        # Greenhouse
        ("rug", -8.0, -6.3, 0, {"w": 3.1, "d": 2.5, "color": GLASS, "name": "GreenhouseRoofShadow"}),
        ("counter", -8.0, -5.35, 180, {"w": 2.4, "d": 0.5, "h": 0.8, "color": rgb("7f5539"), "top": rgb("9c6644")}),
        ("plant", -8.6, -5.35, 0, {"size": 0.6, "pot": rgb("e76f51")}),
        ("plant", -7.4, -5.35, 0, {"size": 0.6, "pot": rgb("e76f51")}),
        ("plant", -8.4, -7.2, 0, {"size": 1.1}),
        ("plant", -7.6, -7.2, 0, {"size": 1.1, "leaves": rgb("2d6a4f")}),
    ],
    "props": [
        ("wagon", -7.5, -2.0, 0, {"name": "Wheelbarrow", "color": rgb("3a86ff"), "load": rgb("6b4a2f"), "distance": 2.0}),
        ("sign", -3.5, -4.0, 0, {"name": "GardenSign", "color": rgb("a0703f"), "face": rgb("f4f1ea")}),
        ("stairs", 5.0, -0.6, 90, {"height": 2.2, "steps": 8, "run": 0.3, "w": 1.0, "color": rgb("deb887"),
                                   "side": rgb("b08a5a"), "name": "DeckStairs"}),
    ],
    # A lookout deck on stilts along the east wall, over the picnic lawn, for a view of the garden.
    "upper": {
        "height": 2.2,
        "slab": DECK,
        "slabs": [(7.4, -3.8, 9.85, 0.4)],
        "rooms": [("Deck", 7.4, -3.8, 9.85, 0.4, rgb("deb887"))],
        "walls": [
            ("RailSouth", (7.4, -3.8), (9.85, -3.8), DECK, RAIL),
            ("RailWest", (7.4, -3.8), (7.4, 0.4), DECK, dict(doors=[(3.2, 1.1)], **RAIL)),
            ("RailNorth", (7.4, 0.4), (9.85, 0.4), DECK, RAIL),
            ("RailEast", (9.8, -3.8), (9.8, 0.4), DECK, RAIL),
        ],
        "furniture": [
            ("crate", 9.4, -3.35, 0, {"size": 0.6, "color": rgb("bc6c25"), "name": "Planter"}),
            ("plant", 9.4, -3.35, 0, {"size": 0.9, "pot": rgb("bc6c25")}),
            ("bench", 9.5, -1.4, -90, {"w": 1.6, "color": rgb("6a994e")}),
            ("crate", 7.85, 0.0, 0, {"size": 0.5, "color": rgb("dda15e")}),
        ],
        "spots": [
            (1, 8.55, -3.4, 0, "BehindPlanter"),
            (0, 9.45, 0.0, 270, "DeckCorner"),
        ],
    },
    "lights": [
        {"name": "TerraceLampL", "kind": "point", "pos": (-4.2, 1.7, -5.6), "color": rgb("ffe8a3"), "intensity": 0.8, "range": 5},
        {"name": "TerraceLampR", "kind": "point", "pos": (4.2, 1.7, -5.6), "color": rgb("ffe8a3"), "intensity": 0.8, "range": 5},
        {"name": "ShedLight", "kind": "spot", "pos": (7.0, 2.1, 5.5), "rot": (90, 0, 0), "color": rgb("fff1c1"),
         "intensity": 1.0, "range": 4, "spotAngle": 70},
    ],
    # The seeker's pickups and the tools lying in the map, each at a place kept free for it.
    "pickups": [{"pos": (0.1, -1.4), "template": "Tools/StickOffer"},
                {"pos": (-6.9, 6.6), "template": "Tools/PickupDog"},
                {"pos": (-8.9, -3.9), "template": "Tools/PickupCompass"}],
    "start": (0.0, -7.2, 0),
    "placeholders": [(-2.4, -5.0), (-0.8, -5.0), (0.8, -5.0), (2.4, -5.0),
                     (-3.2, -3.4), (-1.6, -3.4), (0.0, -3.4), (1.6, -3.4), (3.2, -3.4)],
    "spots": [
        (0, 7.8, 6.1, 180, "InShed"),
        (1, 6.0, 7.3, 180, "BehindShed"),
        (0, 9.2, 5.0, 270, "BesideShed"),
        (1, 0.0, 3.3, 0, "BehindFountain"),
        (0, -7.0, 4.6, 0, "BehindBigTree"),
        (1, -5.5, 1.75, 0, "BehindHedge"),
        (1, -9.3, -1.5, 270, "BehindSideHedge"),
        (1, 4.5, 3.4, 0, "BehindBush"),
        (1, 6.0, 1.3, 0, "BehindSmallBush"),
        (2, -2.8, 6.5, 90, "UnderBench"),
        (2, 5.0, -2.5, 90, "UnderPicnicTable"),
        (3, 4.48, -7.38, 180, "ByPotPlant"),
        (3, -8.3, 5.6, 90, "InTallGrass"),
        (0, -9.2, -6.9, 90, "InGreenhouse"),
        (1, 8.8, 2.4, 0, "BehindCrates"),
    ],
}
