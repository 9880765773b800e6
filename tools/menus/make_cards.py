#!/usr/bin/env python3
"""Writes the layouts of the skin shop and the level selection, with their card templates:

    python3 tools/menus/make_cards.py           # content/UI/{MenuShop,SkinCard,MenuChooseLevel,LevelCard}.template.json
    python3 tools/menus/make_cards.py --check   # only reports whether they are up to date

The menus make one card per skin of the catalogue and one per map of the map list when they
are first shown, so these layouts hold no skin label and no map index. Sizes are pixels of
the reference screen (1248 x 2688). Python 3 standard library only.
"""
import os
import sys

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "contentkit"))
import contentkit  # noqa: E402

INK = [0.13, 0.16, 0.32, 1]
CREAM = [1.0, 0.97, 0.9, 1]
WHITE = [1, 1, 1, 1]
GOLD = [1.0, 0.8, 0.2, 1]
SHOP_PINK = [0.96, 0.36, 0.55, 1]
LEVELS_PURPLE = [0.52, 0.38, 0.9, 1]
GREEN = [0.27, 0.76, 0.4, 1]
ORANGE = [1.0, 0.56, 0.16, 1]
DIM = [0.06, 0.08, 0.18, 0.55]


class Ids:
    def __init__(self):
        self.next = 1

    def __call__(self):
        self.next += 1
        return self.next - 1


def rect(size, pos=(0, 0), anchor=(0.5, 0.5), pivot=(0.5, 0.5), stretch=False):
    lo, hi = ([0, 0], [1, 1]) if stretch else (list(anchor), list(anchor))
    return {"type": "RectTransform", "fields": {"anchorMin": lo, "anchorMax": hi, "pivot": list(pivot),
                                                "sizeDelta": list(size), "anchoredPosition": list(pos)}}


def image(color, sprite=None, raycast=False):
    fields = {"color": color, "raycastTarget": raycast}
    if sprite:
        fields["sprite"] = sprite
    return {"type": "Image", "fields": fields}


def text(key, size, color=WHITE, bold=True, translated=True):
    comps = [{"type": "Text", "fields": {"text": key, "font": "NotoSans-Bold" if bold else "NotoSans-Regular",
                                         "fontSize": size, "color": color, "alignment": 1,
                                         "verticalAlignment": 1, "raycastTarget": False}}]
    if translated:
        comps.append({"type": "I18nElement"})
    return comps


def node(ids, name, comps, children=(), active=True, nid=None):
    n = {"id": nid if nid is not None else ids(), "name": name, "layer": "UI"}
    if not active:
        n["active"] = False
    n["components"] = comps
    if children:
        n["children"] = list(children)
    return n


def pill_button(ids, name, size, pos, colour, key, anchor=(0.5, 0.5), sprite="UI/Sprites/Pill", label_colour=WHITE,
                font=72, extra=(), nid=None, label_id=None, interactable=True):
    face_id = ids()
    button = {"type": "Button", "fields": {"targetGraphic": {"ref": face_id}}}
    if not interactable:
        button["fields"]["interactable"] = False
    label = node(ids, "Label", [rect((0, 0), stretch=True)] + text(key, font, label_colour), nid=label_id)
    face = node(ids, "Face", [rect((0, 0), stretch=True), image(colour, sprite, raycast=True)], [label] + list(extra),
                nid=face_id)
    shadow = node(ids, "Shadow", [rect((0, 0), (0, -12), stretch=True), image([0, 0, 0, 0.22], sprite)])
    return node(ids, name, [rect(size, pos, anchor), button], [shadow, face], nid=nid)


def video_badge(ids, pos):
    play = node(ids, "Play", [rect((44, 44), (3, 0)), image(INK, "UI/Sprites/ArrowRight")])
    return node(ids, "AdBadge", [rect((84, 84), pos), image(GOLD, "UI/Sprites/Disc")], [play])


def panel(ids, name, size, title, colour, body, root_fields, root_type, pos=(0, 60)):
    header = node(ids, "Header", [rect((size[0], 220), (0, 0), (0.5, 1), (0.5, 1)), image(colour, "UI/Sprites/Panel", True)],
                  [node(ids, "Title", [rect((0, 0), stretch=True)] + text(title, 96))])
    # A plain body: the rounded sprite would bulge when stretched this tall.
    box = node(ids, "Panel", [rect(size, pos), image(CREAM, raycast=True)], [header] + body)
    return {"id": 1000, "name": name, "layer": "UI", "active": False,
            "components": [rect((0, 0), stretch=True), image(DIM, raycast=True),
                           {"type": root_type, "fields": root_fields}],
            "children": [box]}


def skin_card():
    ids = Ids()
    card_w, card_h = 500, 540
    face_id, bg_id, active_id, reward_id, breward_id, pic_id, name_id, equip_id = (ids() for _ in range(8))
    highlight = node(ids, "Highlight", [rect((28, 28), stretch=True), image(GOLD, "UI/Sprites/Panel")], nid=bg_id)
    face = node(ids, "Face", [rect((0, 0), stretch=True), image(WHITE, "UI/Sprites/Panel", True)], nid=face_id)
    picture = node(ids, "Picture", [rect((330, 330), (0, 70)), image(WHITE)], nid=pic_id)
    locked = node(ids, "Locked", [rect((330, 330), (0, 70)), image([0.06, 0.08, 0.18, 0.45], "UI/Sprites/Panel")],
                  [node(ids, "Icon", [rect((120, 120)), image(GOLD, "UI/Sprites/Lock")])], nid=reward_id)
    name = node(ids, "Name", [rect((460, 80), (0, -135))] + text("SKIN_CLASSIC", 54, INK), nid=name_id)
    equipped = node(ids, "Equipped", [rect((380, 96), (0, -215)), image(GREEN, "UI/Sprites/Pill")],
                    [node(ids, "Label", [rect((0, 0), stretch=True)] + text("EQUIPPED", 46))], nid=active_id)
    # What a press of an unlocked card does; the card itself is the button.
    equip = node(ids, "Equip", [rect((380, 96), (0, -215)), image(SHOP_PINK, "UI/Sprites/Pill")],
                 [node(ids, "Label", [rect((0, 0), stretch=True)] + text("EQUIP", 46))], nid=equip_id, active=False)
    # Pressable once a video is ready (the card follows the ads).
    offer = pill_button(ids, "bReward", (380, 100), (0, -215), ORANGE, "UNLOCK", font=46,
                        extra=[video_badge(ids, (-150, 0))], nid=breward_id, interactable=False)
    card = {"id": 1000, "name": "SkinCard", "layer": "UI", "active": False,
            "components": [rect((card_w, card_h)),
                           {"type": "Button", "fields": {"targetGraphic": {"ref": face_id}, "interactable": False}},
                           {"type": "BSkin", "fields": {"bgActive": {"ref": bg_id}, "tActive": {"ref": active_id},
                                                        "tReward": {"ref": reward_id}, "bReward": {"ref": breward_id},
                                                        "iSkin": {"ref": pic_id}, "tName": {"ref": name_id},
                                                        "tEquip": {"ref": equip_id}}}],
            "children": [highlight, face, picture, locked, name, equipped, equip, offer]}
    return card


def menu_shop():
    ids = Ids()
    cards = node(ids, "Cards", [rect((0, 0), (0, 0))])
    back = pill_button(ids, "bBack", (620, 180), (0, 150), SHOP_PINK, "BACK", anchor=(0.5, 0))
    return panel(ids, "MenuShop", (1160, 2200), "SHOP", SHOP_PINK, [cards, back],
                 {"bBack": {"ref": back["id"]}, "pCard": "UI/SkinCard", "cards": {"ref": cards["id"]},
                  "columns": 2, "cardStep": [540, 580]}, "MenuShop")


def level_card():
    ids = Ids()
    face_id, lock_id, toggle_id, icon_id, pic_id, name_id, current_id = (ids() for _ in range(7))
    # The map being played wears the shop's gold frame: where the player is now.
    current = node(ids, "Current", [rect((28, 28), stretch=True), image(GOLD, "UI/Sprites/Panel")], nid=current_id,
                   active=False)
    face = node(ids, "Face", [rect((0, 0), stretch=True), image(WHITE, "UI/Sprites/Panel", True)], nid=face_id)
    picture = node(ids, "Picture", [rect((440, 330), (0, 70)), image(WHITE)], nid=pic_id)
    name = node(ids, "Name", [rect((460, 90), (0, -160))] + text("MAP_HOUSE", 56, INK), nid=name_id)
    icon = node(ids, "Icon", [rect((84, 84)), image(WHITE, "UI/Sprites/Sun")], nid=icon_id)
    toggle_face = ids()
    toggle = node(ids, "bToggleNight", [rect((120, 120), (180, 200)),
                                        {"type": "Button", "fields": {"targetGraphic": {"ref": toggle_face}}}],
                  [node(ids, "Face", [rect((0, 0), stretch=True), image(INK, "UI/Sprites/Disc", True)], [icon],
                        nid=toggle_face)], nid=toggle_id)
    lock = node(ids, "gLock", [rect((0, 0), stretch=True), image([0.06, 0.08, 0.18, 0.6], "UI/Sprites/Panel")],
                [node(ids, "Icon", [rect((150, 150), (0, 40)), image(GOLD, "UI/Sprites/Lock")])], nid=lock_id)
    return {"id": 1000, "name": "LevelCard", "layer": "UI", "active": False,
            "components": [rect((500, 560)),
                           {"type": "Button", "fields": {"targetGraphic": {"ref": face_id}}},
                           {"type": "LevelSelect", "fields": {"gLock": {"ref": lock_id}, "bSelectLevel": {"ref": 1000}, "bToggleNight": {"ref": toggle_id},
                                                              "iDayNight": {"ref": icon_id}, "iMap": {"ref": pic_id},
                                                              "tName": {"ref": name_id}, "gCurrent": {"ref": current_id},
                                                              "dayNightIcon": ["UI/Sprites/Sun", "UI/Sprites/Moon"]}}],
            "children": [current, face, picture, name, toggle, lock]}


def menu_choose_level():
    ids = Ids()
    pages = [node(ids, "Page%d" % i, [rect((0, 0), (0, 110))], active=(i == 0)) for i in range(3)]
    dots = []
    selected = []
    for i in range(3):
        on = node(ids, "On", [rect((0, 0), stretch=True), image(LEVELS_PURPLE, "UI/Sprites/Disc")], active=(i == 0))
        selected.append(on)
        dots.append(node(ids, "Dot%d" % i, [rect((56, 56), ((i - 1) * 90, -650)), image([0.8, 0.8, 0.85, 1], "UI/Sprites/Disc")], [on]))
    left = pill_button(ids, "bLeft", (150, 150), (-430, -650), LEVELS_PURPLE, "", sprite="UI/Sprites/Disc",
                       extra=[node(ids, "Arrow", [rect((80, 80), (-4, 0)), image(WHITE, "UI/Sprites/ArrowLeft")])])
    right = pill_button(ids, "bRight", (150, 150), (430, -650), LEVELS_PURPLE, "", sprite="UI/Sprites/Disc",
                        extra=[node(ids, "Arrow", [rect((80, 80), (4, 0)), image(WHITE, "UI/Sprites/ArrowRight")])])
    for b in (left, right):  # the arrows carry no caption
        face = b["children"][1]
        face["children"] = face["children"][1:]
    next_label = ids()
    back = pill_button(ids, "bBack", (480, 170), (-270, -880), INK, "BACK", font=64)
    nxt = pill_button(ids, "bNext", (480, 170), (270, -880), ORANGE, "NEXT", font=64, label_id=next_label)
    # The caption of the next button is set from code (next or random): not a fixed key.
    nxt["children"][1]["children"][0]["components"] = [c for c in nxt["children"][1]["children"][0]["components"]
                                                        if c["type"] != "I18nElement"]
    return panel(ids, "MenuChooseLevel", (1160, 2100), "LEVELS", LEVELS_PURPLE, pages + dots + [left, right, back, nxt],
                 {"bBack": {"ref": back["id"]}, "bNext": {"ref": nxt["id"]}, "tNext": {"ref": next_label},
                  "bLeft": {"ref": left["id"]}, "bRight": {"ref": right["id"]},
                  "selected": [{"ref": s["id"]} for s in selected], "contents": [{"ref": p["id"]} for p in pages],
                  "pCard": "UI/LevelCard", "cardsPerRow": 2, "cardStep": [540, 610]}, "MenuChooseLevel")


def outputs():
    return {"UI/%s.template.json" % name: contentkit.json_text(tree)
            for name, tree in (("SkinCard", skin_card()), ("MenuShop", menu_shop()), ("LevelCard", level_card()),
                               ("MenuChooseLevel", menu_choose_level()))}


if __name__ == "__main__":
    sys.exit(contentkit.main(__doc__, outputs, __file__))
