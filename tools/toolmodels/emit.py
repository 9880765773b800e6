"""Small writers of the engine's content format: objects with components and children,
mesh primitives, UI widgets. Ids are handed out per template; a reference is {"ref": id}."""


class Ids:
    def __init__(self):
        self.next = 1

    def take(self):
        i = self.next
        self.next += 1
        return i


def ref(node):
    return {"ref": node["id"]}


def obj(ids, name, pos=None, rot=None, scale=None, comps=(), children=(), active=True, layer=None, tag=None):
    o = {"id": ids.take(), "name": name}
    if layer:
        o["layer"] = layer
    if tag:
        o["tag"] = tag
    if not active:
        o["active"] = False
    if pos is not None:
        o["position"] = list(pos)
    if rot is not None:
        o["rotation"] = list(rot)
    if scale is not None:
        o["scale"] = list(scale)
    if comps:
        o["components"] = list(comps)
    if children:
        o["children"] = list(children)
    return o


def comp(kind, **fields):
    c = {"type": kind}
    if fields:
        c["fields"] = fields
    return c


def mesh(ids, name, kind, color, pos=(0, 0, 0), scale=(1, 1, 1), rot=None, children=()):
    return obj(ids, name, pos=pos, rot=rot, scale=scale, comps=[comp("MeshRenderer", mesh=kind, color=list(color))],
               children=children)


def rect(anchor_min=(0.5, 0.5), anchor_max=None, size=(0, 0), pos=(0, 0), pivot=(0.5, 0.5)):
    return comp("RectTransform", anchorMin=list(anchor_min), anchorMax=list(anchor_max or anchor_min),
                pivot=list(pivot), sizeDelta=list(size), anchoredPosition=list(pos))


def fill():
    return rect((0, 0), (1, 1))


def image(color, sprite=None, raycast=False, **extra):
    fields = {"color": list(color), "raycastTarget": raycast}
    if sprite:
        fields["sprite"] = "UI/Sprites/" + sprite
    fields.update(extra)
    return comp("Image", **fields)


def text(key, size, color, bold=True, translated=True):
    comps = [comp("Text", text=key, font="NotoSans-Bold" if bold else "NotoSans-Regular", fontSize=size,
                  color=list(color), alignment=1, verticalAlignment=1, raycastTarget=False)]
    if translated:
        comps.append(comp("I18nElement"))
    return comps


def widget(ids, name, rect_comp, comps=(), children=(), active=True):
    return obj(ids, name, comps=[rect_comp] + list(comps), children=children, active=active, layer="UI")
