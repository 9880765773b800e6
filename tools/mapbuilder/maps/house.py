"""A family house: living room, kitchen, parents' bedroom and a kids' room."""

from kit import BLACK, rgb

CREAM = rgb("f3e3c3")
SKY = rgb("c9dcf0")
MINT = rgb("cfeadf")
PEACH = rgb("ffd9c2")
PLAIN = rgb("efe6d8")
TRIM = rgb("8a6a4a")

W = {"trim": TRIM}


def tiles(x0, z0, x1, z1, size, a, b):
    out = []
    nx, nz = int(round((x1 - x0) / size)), int(round((z1 - z0) / size))
    for i in range(nx):
        for j in range(nz):
            if (i + j) % 2:
                cx, cz = x0 + (i + 0.5) * size, z0 + (j + 0.5) * size
                out.append(("rug", cx, cz, 0, {"w": size, "d": size, "color": b, "name": "Tile"}))
    return out


MAP = {
    "name": "House",
    "runDirection": 2,
    "bounds": ((-10, -9), (10, 9)),
    "ground": rgb("6fae52"),
    "settings": {"ambientSkyColor": rgb("bcd7f2"), "ambientEquatorColor": rgb("d9d0c0"),
                 "ambientGroundColor": rgb("8a7a66")},
    "rooms": [
        ("Living", -7, -6, 1, 1, rgb("b98552"), rgb("fbf8f2")),
        ("Bedroom", -7, 1, 1, 6, rgb("8fa8c8"), rgb("fbf8f2")),
        ("Kitchen", 1, -6, 7, 0, rgb("eee8dc"), rgb("fbf8f2")),
        ("KidsRoom", 1, 0, 7, 6, rgb("bfe3c0"), rgb("fbf8f2")),
        ("Path", -1.5, -9, 1.5, -6.1, rgb("c9b79c")),
    ],
    "walls": [
        ("WallSouthLiving", (-7.1, -6), (1, -6), CREAM, dict(windows=[(2.1, 1.4), (6.1, 1.2)], **W)),
        ("WallSouthKitchen", (1, -6), (7.1, -6), MINT, dict(windows=[(3.0, 1.4)], **W)),
        ("WallNorthBedroom", (-7.1, 6), (1, 6), SKY, dict(windows=[(4.1, 1.4)], **W)),
        ("WallNorthKids", (1, 6), (7.1, 6), PEACH, dict(windows=[(3.0, 1.2)], **W)),
        ("WallWestLiving", (-7, -6), (-7, 1), CREAM, W),
        ("WallWestBedroom", (-7, 1), (-7, 6), SKY, dict(windows=[(2.0, 1.2)], **W)),
        ("WallEastKitchen", (7, -6), (7, 0), MINT, W),
        ("WallEastKids", (7, 0), (7, 6), PEACH, dict(windows=[(3.5, 1.2)], **W)),
        ("WallMiddle", (1, -5.9), (1, 5.9), PLAIN, dict(doors=[(2.9, 1.2), (8.9, 1.2)], **W)),
        ("WallLivingBedroom", (-6.9, 1), (0.9, 1), PLAIN, dict(doors=[(3.9, 1.2)], **W)),
        ("WallKitchenKids", (1.1, 0), (6.9, 0), PLAIN, dict(doors=[(4.4, 1.2)], **W)),
    ],
    "furniture": [
        # Living room
        ("rug", -3, -2.3, 0, {"w": 4.4, "d": 2.8, "color": rgb("c0504d"), "border": rgb("e9c46a")}),
        ("sofa", -5.3, -0.25, 180, {"color": rgb("2a9d8f"), "cushion": rgb("f4a261")}),
        ("tv", -6.6, -2.5, 90),
        ("bookcase", -0.2, -5.7, 0),
        ("piano", 0.55, -0.6, -90),
        ("lamp", -6.5, 0.5),
        ("plant", 0.4, -4.6),
        ("plant", -1.0, 0.5, 0, {"leaves": rgb("3f8f3a")}),
        ("armchair", -6.3, -5.2, 45, {"color": rgb("e76f51")}),
        # Kitchen
        ("counter", 3.8, -5.6, 0, {"w": 3.2, "h": 0.92}),
        ("fridge", 6.5, -5.5, 0),
        ("counter", 6.6, -3.0, -90, {"w": 2.4}),
        ("table", 3.5, -2.8, 0, {"cloth": rgb("f1faee")}),
        ("chair", 3.1, -2.05, 180, {"color": rgb("e63946")}),
        ("chair", 3.9, -2.05, 180, {"color": rgb("e63946")}),
        ("chair", 3.1, -3.55, 0, {"color": rgb("e63946")}),
        ("chair", 3.9, -3.55, 0, {"color": rgb("e63946")}),
        ("plant", 1.5, -0.5, 0, {"pot": rgb("457b9d")}),
    ] + tiles(1, -6, 7, 0, 1.0, None, rgb("d7cfc0")) + [
        # Parents' bedroom
        ("rug", -3.2, 3.6, 0, {"w": 2.4, "d": 1.6, "color": rgb("f1e3d3")}),
        ("bed", -5.4, 4.8, 180, {"clearance": 0.6, "blanket": rgb("5b7bd9")}),
        ("crate", -4.3, 5.55, 0, {"size": 0.45, "color": rgb("d2a86e")}),
        ("desk", -1.5, 1.4, 0, {"sides": rgb("6d597a")}),
        ("lamp", -6.5, 1.6),
        ("plant", 0.5, 1.5, 0, {"size": 0.8}),
        # Kids' room
        ("rug", 3.8, 3.2, 0, {"w": 3.0, "d": 2.6, "color": rgb("ffd166"), "border": rgb("06d6a0")}),
        ("bed", 6.2, 4.8, 180, {"w": 1.0, "l": 1.9, "clearance": 0.6, "blanket": rgb("ef476f"), "frame": rgb("ffffff")}),
        ("toybox", 3.0, 5.0, 180),
        ("wardrobe", 1.4, 1.3, 90, {"color": rgb("a8dadc")}),
        ("tunnel", 3.5, 3.5, 90, {"l": 1.6}),
        ("desk", 4.0, 0.4, 0, {"sides": rgb("ef476f")}),
        ("bookcase", 6.7, 1.5, -90, {"color": rgb("ffffff")}),
        # On the walls
        ("picture", -5.3, 0.9, 180, {"w": 1.1, "h": 0.6, "name": "PictureOverSofa"}),
        ("picture", -1.4, 0.9, 180, {"w": 0.5, "h": 0.7, "motif": "blocks", "frame": rgb("f4f1ea")}),
        ("picture", -6.9, -4.4, 90, {"w": 0.4, "h": 0.4, "y": 1.9, "motif": "clock", "name": "Clock"}),
        ("picture", 0.9, -0.6, -90, {"w": 0.9, "h": 0.55, "y": 1.75, "frame": rgb("c9a227"),
                                     "colors": (rgb("f7c59f"), rgb("4f9a3a"), rgb("ef476f"))}),
        ("picture", -2.9, -5.9, 0, {"w": 0.8, "h": 0.6, "motif": "blocks", "colors": (rgb("2a9d8f"), rgb("e9c46a"), rgb("264653"))}),
        ("shelf", 6.9, -3.0, -90, {"w": 1.2, "y": 1.55}),
        ("picture", 3.0, -0.1, 180, {"w": 0.4, "h": 0.4, "y": 1.9, "motif": "clock", "frame": rgb("e63946"), "name": "Clock"}),
        ("picture", -5.4, 5.9, 180, {"w": 1.0, "h": 0.5, "y": 1.65, "colors": (rgb("cdb4db"), rgb("8fa8c8"), rgb("fefae0"))}),
        ("picture", -1.5, 1.1, 0, {"w": 0.6, "h": 0.45, "motif": "blocks", "frame": BLACK}),
        ("picture", 2.2, 5.9, 180, {"w": 0.5, "h": 0.7, "y": 1.5, "motif": "poster", "name": "Poster"}),
        ("picture", 4.0, 0.1, 0, {"w": 0.7, "h": 0.5, "y": 1.45, "motif": "poster", "frame": rgb("06d6a0"),
                                  "colors": (rgb("ffffff"), rgb("ef476f")), "name": "Poster"}),
        ("shelf", 6.9, 3.2, -90, {"w": 0.8, "y": 1.3, "color": rgb("ffffff"),
                                  "items": (rgb("ffd166"), rgb("06d6a0"), rgb("118ab2"))}),
    ],
    "props": [
        ("chest", -2.6, 5.6, 180, {"name": "BlanketChest", "color": rgb("8a5a3c"), "lid": rgb("d2a86e")}),
        ("cupboard", -0.35, 5.57, 180, {"name": "Wardrobe", "color": rgb("e8d6b8"), "doors": rgb("d9c2a0")}),
        ("door", 4.91, 0.0, 0, {"w": 1.18, "color": rgb("f4d6a0"), "name": "KidsRoomDoor"}),
    ],
    "lights": [
        {"name": "LivingLamp", "kind": "point", "pos": (-3, 2.5, -2.5), "color": rgb("ffe2b8"), "intensity": 1.2, "range": 8},
        {"name": "KitchenLamp", "kind": "point", "pos": (4, 2.5, -3), "color": rgb("f2f6ff"), "intensity": 1.2, "range": 7},
        {"name": "BedroomLamp", "kind": "point", "pos": (-3, 2.5, 3.5), "color": rgb("ffd9a8"), "intensity": 1.0, "range": 7},
        {"name": "KidsLamp", "kind": "point", "pos": (4, 2.5, 3), "color": rgb("fff0f5"), "intensity": 1.1, "range": 7},
    ],
    # The seeker's pickups and the tools lying in the map, each at a place kept free for it.
    # The dog offer stands clear of the bedroom's doorway, so the way round the house stays open.
    "pickups": [{"pos": (-1.9, 3.4), "template": "Tools/DogOffer"},
                {"pos": (5.1, -1.4), "template": "Tools/PickupCompass"},
                {"pos": (-1.4, -4.5), "template": "Tools/PickupDog"}],
    "start": (-3.0, -5.3, 0),
    "placeholders": [(-5.2, -3.0), (-3.7, -3.0), (-2.2, -3.0), (-0.7, -3.0),
                     (-5.9, -1.6), (-4.5, -1.6), (-3.0, -1.6), (-1.5, -1.6)],
    "spots": [
        (0, -5.93, 0.62, 0, 'BesideSofa'),
        (1, 4.77, -4.85, 0, 'BesideCounter2'),
        (1, -4.7, 0.65, 180, "BehindSofa"),
        (1, 0.45, 0.5, 270, "BesidePiano"),
        (0, 0.6, -5.55, 0, "BesideBookcase"),
        (0, 5.78, -5.6, 0, "BesideFridge"),
        (1, 2.83, -4.85, 0, "BesideCounter"),
        (1, 6.55, -1.3, 270, "EndOfCounter"),
        (2, -4.95, 4.8, 180, "UnderBed"),
        (0, 0.61, 5.2, 180, "BehindWardrobe"),
        (3, -6.4, 2.6, 0, "BesideBed"),
        (2, 5.75, 4.6, 0, "UnderKidsBed"),
        (0, 1.4, 0.4, 90, "BehindKidsWardrobe"),
        (1, 3.95, 3.5, 90, "InTunnel"),
        (3, 6.15, 2.9, 270, "FootOfKidsBed"),
    ],
}
