"""The tool templates: the objects the bonus creator makes, what lies in the maps, hints."""

from emit import Ids, comp, mesh, obj, ref
from models import (COMPASS, DOG, RING_COLOURS, STICK, XRAY, compass_model, dog_model, goggles_model, reward_marker,
                    spinner, stick_model)

NIGHT = [0.04, 0.04, 0.1, 1]
XRAY_GLOW = [0.2, 1.0, 0.45, 1]
OFFER_GLOW = [1.0, 0.85, 0.2, 1]


def carrier(name, component, **fields):
    """What the bonus creator makes for a tool whose effect is on the seeker: it switches
    itself off when made, and its Use gives the seeker the tool."""
    ids = Ids()
    return obj(ids, name, comps=[comp(component, _isBonus=False, **fields)])


def xvision(in_map):
    ids = Ids()
    model = obj(ids, "Model", pos=(0, 0.95, 0) if in_map else (0, 0, 0), children=[goggles_model(ids, "Goggles", 1.6)])
    children = [model]
    comps = [comp("Xvision", _nightColor=NIGHT, _xrayColor=XRAY_GLOW, model=ref(model), _duration=20,
                  xvisionHudTemplate="UI/XvisionHUD", _isBonus=in_map)]
    if in_map:
        children.append(mesh(ids, "Stand", "cylinder", (0.35, 0.4, 0.5, 1), pos=(0, 0.42, 0), scale=(0.28, 0.42, 0.28)))
        children.append(mesh(ids, "Top", "cylinder", (0.2, 0.95, 0.7, 1), pos=(0, 0.85, 0), scale=(0.34, 0.02, 0.34)))
        comps.append(comp("BoxCollider", size=[0.5, 1.2, 0.5], center=[0, 0.6, 0]))
        comps.append(comp("OutlineMarker", constant=True, overlay=False, color=XRAY_GLOW))
    return obj(ids, "XrayItem" if in_map else "Xvision", comps=comps, children=children)


def stick_in_map():
    ids = Ids()
    reward = reward_marker(ids, 0.55)
    model = stick_model(ids)
    model["position"] = [0, 0.05, 0]
    model["rotation"] = [0, 35, 0]
    return obj(ids, "StickOffer", comps=[
        comp("Stick", _isBonus=True, _Ireward=ref(reward)),
        comp("BoxCollider", size=[0.5, 0.4, 0.9], center=[0, 0.15, 0]),
        comp("OutlineMarker", constant=True, overlay=False, color=OFFER_GLOW)], children=[model, reward])


def dog(offer):
    ids = Ids()
    model = dog_model(ids)
    reward = reward_marker(ids, 1.0)
    if not offer:
        reward["active"] = False
    outline = comp("OutlineMarker", constant=True, overlay=False, color=OFFER_GLOW)
    outline["id"] = ids.take()
    box = comp("BoxCollider", size=[0.5, 0.8, 0.9], center=[0, 0.4, 0.05])
    box["id"] = ids.take()
    root = obj(ids, "DogOffer" if offer else "Dog", comps=[box, outline], children=[model, reward])
    root["components"].insert(0, comp("Dog", _isBonus=offer, _Ireward=ref(reward), _tween=ref(model),
                                      _outline={"ref": outline["id"]}, _box={"ref": box["id"]}))
    return root


def pickup(bonus, hint):
    """A tool lying in a map: a glowing ring with the tool turning above it, and the volume
    that offers it while the seeker stands inside."""
    ids = Ids()
    r, g, b = RING_COLOURS[bonus]
    if bonus == COMPASS:
        gift = compass_model(ids, "Gift", 3.0)
        gift["rotation"] = [-60, 0, 0]
    elif bonus == XRAY:
        gift = goggles_model(ids, "Gift", 2.2)
    elif bonus == DOG:
        gift = dog_model(ids, 0.55)
        gift["name"] = "Gift"
        gift["position"] = [0, -0.2, 0]
    else:
        gift = stick_model(ids, "Gift", 0.6)
        gift["rotation"] = [-50, 0, 0]
    fields = {"bonus": bonus}
    if hint:
        fields["hint"] = hint
    return obj(ids, "Pickup", layer="InteractIgnored", comps=[
        comp("PhysicBonus", **fields),
        comp("BoxCollider", isTrigger=True, size=[1.6, 2.0, 1.6], center=[0, 1.0, 0])], children=[
        mesh(ids, "Ring", "cylinder", (r, g, b, 0.9), pos=(0, 0.015, 0), scale=(1.3, 0.02, 1.3)),
        mesh(ids, "Inner", "cylinder", (1, 1, 1, 0.7), pos=(0, 0.02, 0), scale=(1.05, 0.02, 1.05)),
        mesh(ids, "Beam", "cylinder", (r, g, b, 0.18), pos=(0, 0.8, 0), scale=(0.9, 0.8, 0.9)),
        spinner(ids, "Float", (0, 1.0, 0), [gift])])


def footprints():
    ids = Ids()
    # The toes point along -X: the footprint looks at the kid, then turns 90 degrees.
    left = mesh(ids, "Left", "sphere", (1, 1, 1, 0.95), pos=(-0.05, 0.02, -0.09), scale=(0.3, 0.012, 0.13))
    right = mesh(ids, "Right", "sphere", (1, 1, 1, 0.95), pos=(-0.2, 0.02, 0.09), scale=(0.3, 0.012, 0.13))
    return obj(ids, "Footprints", layer="InteractIgnored", comps=[comp("BonusPas", rendererFoot=ref(left))],
               children=[left, right])


def zone():
    ids = Ids()
    return obj(ids, "RevealZone", layer="InteractIgnored", scale=(0.1, 0.1, 0.1), comps=[
        comp("BonusZone", size=[10, 4, 10]),
        comp("SphereCollider", isTrigger=True, radius=0.5),
        comp("Rigidbody", isKinematic=True, useGravity=False)], children=[
        mesh(ids, "Shell", "sphere", (1, 0.2, 0.2, 0.12))])


def templates():
    return {
        "Tools/Compass": carrier("Compass", "Compass"),
        "Tools/Stick": carrier("Stick", "Stick"),
        "Tools/Xvision": xvision(False),
        "Tools/Dog": dog(False),
        "Tools/StickOffer": stick_in_map(),
        "Tools/XrayItem": xvision(True),
        "Tools/DogOffer": dog(True),
        "Tools/PickupCompass": pickup(COMPASS, "Tools/Footprints"),
        "Tools/PickupXray": pickup(XRAY, None),
        "Tools/PickupDog": pickup(DOG, "Tools/RevealZone"),
        "Tools/PickupStick": pickup(STICK, "Tools/Footprints"),
        "Tools/Footprints": footprints(),
        "Tools/RevealZone": zone(),
    }


def anims():
    spin = {"length": 3.0, "loop": True, "curves": [{"path": "Spinner", "rotation": [
        [0, 0, 0, 0], [0.75, 0, 90, 0], [1.5, 0, 180, 0], [2.25, 0, 270, 0], [3.0, 0, 360, 0]]}]}
    wag = {"length": 0.8, "loop": True, "curves": [
        {"path": "Rig", "position": [[0, 0, 0, 0], [0.2, 0, 0.04, 0], [0.4, 0, 0, 0], [0.6, 0, 0.04, 0], [0.8, 0, 0, 0]]},
        {"path": "Rig/Tail", "rotation": [[0, -40, -30, 0], [0.2, -40, 30, 0], [0.4, -40, -30, 0], [0.6, -40, 30, 0],
                                          [0.8, -40, -30, 0]]},
        {"path": "Rig/Head", "rotation": [[0, 0, 0, 0], [0.4, 6, 0, 8], [0.8, 0, 0, 0]]}]}

    def controller(state, clip):
        return {"parameters": [], "layers": [{"name": "Base", "states": [{"name": state, "clip": clip}]}]}

    return {
        "Anim/Tools/SpinTurn.clip.json": spin,
        "Anim/Tools/Spin.controller.json": controller("Spin", "Anim/Tools/SpinTurn"),
        "Anim/Tools/DogWag.clip.json": wag,
        "Anim/Tools/Dog.controller.json": controller("Wag", "Anim/Tools/DogWag"),
    }
