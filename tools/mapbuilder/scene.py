"""Scene objects as the engine's scene files hold them, and a stable JSON writer.

A Node is one scene object: name, layer, local transform (position, Euler degrees, scale),
components (type name + fields) and children, or an instance of a content template with
field overrides. Fields may hold Ref(node) values, written as
{"ref": id} once ids are handed out. Ids are given depth first from 1, so the same
description always produces the same file.
"""

import json


class Ref:
    def __init__(self, node):
        self.node = node


class Node:
    def __init__(self, name, pos=(0, 0, 0), rot=(0, 0, 0), scale=(1, 1, 1), layer=None, active=True,
                 template=None, overrides=None):
        self.name = name
        # A node with a template is an instance of that content template (its path under
        # content/), with overrides: [{"path": .., "component": .., "fields": {..}}].
        self.template = template
        self.overrides = overrides or []
        self.pos = tuple(float(v) for v in pos)
        self.rot = tuple(float(v) for v in rot)
        self.scale = tuple(float(v) for v in scale)
        self.layer = layer
        self.active = active
        self.components = []
        self.children = []
        self.id = 0

    def add(self, *children):
        for c in children:
            self.children.append(c)
        return children[0] if len(children) == 1 else children

    def component(self, type_name, **fields):
        self.components.append((type_name, fields))
        return self

    def has(self, type_name):
        return any(t == type_name for t, _ in self.components)

    def fields(self, type_name):
        for t, f in self.components:
            if t == type_name:
                return f
        return None

    def walk(self):
        yield self
        for c in self.children:
            yield from c.walk()


def _num(v):
    v = round(float(v), 4)
    if v == 0:
        return 0  # no "-0.0" in the files
    return int(v) if v.is_integer() else v


def _value(v):
    if isinstance(v, Ref):
        assert v.node.id, "a reference to an object outside the scene: " + v.node.name
        return {"ref": v.node.id}
    if isinstance(v, bool) or isinstance(v, str) or v is None:
        return v
    if isinstance(v, (int, float)):
        return _num(v)
    if isinstance(v, (list, tuple)):
        return [_value(x) for x in v]
    if isinstance(v, dict):
        return {k: _value(x) for k, x in v.items()}
    raise TypeError("cannot write %r" % (v,))


def _node_json(n):
    out = {"template": n.template, "id": n.id, "name": n.name} if n.template else {"id": n.id, "name": n.name}
    if not n.active:
        out["active"] = False
    if n.layer:
        out["layer"] = n.layer
    if any(n.pos):
        out["position"] = [_num(v) for v in n.pos]
    if any(n.rot):
        out["rotation"] = [_num(v) for v in n.rot]
    if n.scale != (1.0, 1.0, 1.0):
        out["scale"] = [_num(v) for v in n.scale]
    if n.template and n.overrides:
        out["overrides"] = [_value(o) for o in n.overrides]
    if n.components:
        out["components"] = [{"type": t, "fields": _value(f)} for t, f in n.components]
    if n.children:
        out["children"] = [_node_json(c) for c in n.children]
    return out


def assign_ids(roots):
    next_id = 1
    for r in roots:
        for n in r.walk():
            n.id = next_id
            next_id += 1


def dumps(value, indent=0, width=110):
    """JSON with one small object per line: readable diffs, stable output."""
    flat = json.dumps(value, separators=(", ", ": "))
    pad = "  " * indent
    if len(flat) + len(pad) <= width or not isinstance(value, (dict, list)):
        return flat
    inner = "  " * (indent + 1)
    if isinstance(value, list):
        items = [inner + dumps(v, indent + 1, width) for v in value]
        return "[\n" + ",\n".join(items) + "\n" + pad + "]"
    items = [inner + json.dumps(k) + ": " + dumps(v, indent + 1, width) for k, v in value.items()]
    return "{\n" + ",\n".join(items) + "\n" + pad + "}"


def scene_text(roots, settings):
    assign_ids(roots)
    doc = {"settings": _value(settings), "objects": [_node_json(r) for r in roots]}
    return dumps(doc) + "\n"
