"""The offer screens and the x-ray gauge, in the look of the other menus: a card on a dimmed
screen, pill buttons with a shadow, the video badge on what a rewarded video gives."""

from emit import Ids, comp, fill, image, obj, rect, ref, text, widget
from models import COMPASS, DOG, STICK, XRAY

NAVY = (0.13, 0.16, 0.32, 1)
YELLOW = (1.0, 0.8, 0.2, 1)
GREEN = (0.45, 0.85, 0.35, 1)
CREAM = (1.0, 0.97, 0.9, 1)
DIM = (0.06, 0.08, 0.18, 0.6)

# Each offer: tool, caption key, icon colour, weight in the draw.
OFFERS = [(COMPASS, "COMPASS", (1.0, 0.78, 0.2, 1), 10), (XRAY, "XRAY", (0.2, 0.9, 0.65, 1), 6),
          (DOG, "DOG", (1.0, 0.55, 0.25, 1), 8), (STICK, "STICK", (0.55, 0.8, 0.3, 1), 10)]
ICONS = {COMPASS: "ToolCompass", XRAY: "ToolXray", DOG: "ToolDog", STICK: "ToolStick"}
SLOTS = [[-250, 40], [250, 40]]


def pill_button(ids, name, key, colour, pos, size=(640, 190), active=True, anchor=(0.5, 0.5)):
    face = widget(ids, "Face", fill(), [image(colour, "Pill", raycast=True)])
    face["children"] = [widget(ids, "Label", fill(), text(key, 64, NAVY))]
    shadow = widget(ids, "Shadow", rect((0, 0), (1, 1), pos=(0, -12)), [image((0, 0, 0, 0.22), "Pill")])
    button = widget(ids, name, rect(anchor, size=size, pos=pos), children=[shadow, face], active=active)
    button["components"].append(comp("Button", targetGraphic=ref(face)))
    return button


def offer_button(ids, bonus, key, colour, chance):
    taken = widget(ids, "Taken", rect((1, 1), size=(120, 120), pos=(-50, -50)), [image(GREEN, "Disc")], active=False)
    taken["children"] = [widget(ids, "Check", fill(), [image((1, 1, 1, 1), "Check")])]
    icon = widget(ids, "Icon", rect((0.5, 1), size=(190, 190), pos=(0, -150)), [image(colour, "Disc")], children=[
        widget(ids, "Picture", rect(size=(130, 130)), [image(NAVY, ICONS[bonus])])])
    badge = widget(ids, "AdBadge", rect((0, 1), size=(96, 96), pos=(44, -44)), [image(YELLOW, "Disc")], children=[
        widget(ids, "Play", rect(size=(56, 56), pos=(3, 0)), [image(NAVY, "Play")])])
    caption = widget(ids, "Caption", rect((0.5, 0), size=(420, 90), pos=(0, 70)), text(key, 60, NAVY))
    button = widget(ids, "b" + key.capitalize(), rect(size=(440, 400), pos=(0, 40)),
                    [image((1, 1, 1, 1), "Panel", raycast=True)], children=[icon, caption, badge, taken])
    button["components"] += [comp("Button"), comp("BonusActivation", bonus=bonus, chance=chance, active=ref(taken))]
    return button


def offer_screen(custom):
    ids = Ids()
    title = widget(ids, "Title", fill(), text("TOOL_FOR_LEVEL" if custom else "PICK_A_TOOL", 80, NAVY))
    ribbon = widget(ids, "Ribbon", rect((0.5, 1), size=(1160, 260), pos=(0, 20), pivot=(0.5, 1)),
                    [image(YELLOW, "Pill", raycast=True)], children=[title])
    hint = widget(ids, "Hint", rect((0.5, 1), size=(960, 90), pos=(0, -330)), text("WATCH_AD_FOR_TOOL", 48, NAVY))
    buttons = [offer_button(ids, *o) for o in OFFERS]
    for b in buttons:
        b["active"] = False
    offers = widget(ids, "Offers", rect(size=(1000, 480), pos=(0, -40)), children=buttons)
    card_children = [ribbon, hint, offers]
    comps_fields = {"_bValidate": [ref(b) for b in buttons], "slotPositions": SLOTS}
    if custom:
        cont = pill_button(ids, "bContinue", "CONTINUE", YELLOW, (0, -470))
        card_children.append(cont)
        comps_fields.update(bContinue=ref(cont))
        panel = comp("BonusesCustom", **comps_fields)
    else:
        no = pill_button(ids, "bNo", "NO_THANKS", CREAM, (0, -470), active=False)
        play = pill_button(ids, "bPlay", "PLAY", GREEN, (0, -470), active=False)
        card_children += [no, play]
        del comps_fields["_bValidate"]  # the panel takes the active children of bParent
        panel = comp("Bonuses", bParent=ref(offers), bNo=ref(no), bPlay=ref(play), **comps_fields)
    card = widget(ids, "Card", rect(size=(1080, 1300), pos=(0, 80)), [image(CREAM, "Panel", raycast=True)],
                  children=card_children)
    root = widget(ids, "BonusesCustom" if custom else "Bonuses", fill(), [image(DIM, raycast=True), panel],
                  children=[card], active=False)
    if not custom:
        for b in buttons:  # the panel finds its buttons among the container's active children
            b["active"] = True
    return root


def xray_gauge():
    ids = Ids()
    fill_image = widget(ids, "Fill", rect((0, 0), (1, 1), size=(-24, -24)),
                        [image((0.25, 1.0, 0.55, 1), "Pill", imageType=1, fillMethod=0, fillOrigin=0, fillAmount=1)])
    label = widget(ids, "Label", fill(), text("XRAY", 56, NAVY))
    gauge = widget(ids, "Gauge", rect((0.5, 1), size=(760, 120), pos=(0, -420)),
                   [image((0.05, 0.07, 0.15, 0.8), "Pill")], children=[fill_image, label])
    root = obj(ids, "XvisionHUD", layer="UI", comps=[
        comp("Canvas", sortOrder=5),
        comp("CanvasScaler", referenceResolution=[1248, 2688], matchWidthOrHeight=1.0),
        fill(),
        comp("XvisionHUD", fillImage=ref(fill_image))], children=[gauge])
    return root


def templates():
    return {"UI/Bonuses": offer_screen(False), "UI/BonusesCustom": offer_screen(True), "UI/XvisionHUD": xray_gauge()}
