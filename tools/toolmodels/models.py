"""The tools' models, built from mesh primitives: what lies in the maps (pickups, the stick,
the x-ray goggles, the dog offer), the dog itself and the hint effects."""

from emit import comp, mesh, obj, ref

GOLD = (0.95, 0.75, 0.2, 1)
WOOD = (0.55, 0.35, 0.16, 1)
DOG_FUR = (0.82, 0.58, 0.32, 1)
DOG_DARK = (0.42, 0.26, 0.14, 1)
BLACK = (0.08, 0.08, 0.08, 1)
WHITE = (0.97, 0.97, 0.95, 1)
LENS = (0.25, 0.95, 0.6, 1)

# Tool numbers as the Bonus enumeration gives them.
COMPASS, XRAY, DOG, STICK = 1, 2, 3, 4
RING_COLOURS = {COMPASS: (1.0, 0.8, 0.2), XRAY: (0.2, 0.95, 0.7), DOG: (1.0, 0.55, 0.25), STICK: (0.5, 0.85, 0.3)}


def compass_model(ids, name="Model", scale=1.0):
    s = scale
    needle = obj(ids, "Needle", pos=(0, 0.012 * s, 0), children=[
        mesh(ids, "North", "box", (0.9, 0.1, 0.1, 1), pos=(0, 0, 0.016 * s), scale=(0.008 * s, 0.004 * s, 0.032 * s)),
        mesh(ids, "South", "box", WHITE, pos=(0, 0, -0.016 * s), scale=(0.008 * s, 0.004 * s, 0.032 * s))])
    return obj(ids, name, children=[
        mesh(ids, "Case", "cylinder", GOLD, scale=(0.09 * s, 0.016 * s, 0.09 * s)),
        mesh(ids, "Dial", "cylinder", WHITE, pos=(0, 0.009 * s, 0), scale=(0.078 * s, 0.002 * s, 0.078 * s)),
        needle])


def stick_model(ids, name="Model", length=0.72):
    return obj(ids, name, children=[
        mesh(ids, "Rod", "cylinder", WOOD, rot=(90, 0, 0), scale=(0.035, length / 2, 0.035)),
        mesh(ids, "Knot", "sphere", DOG_DARK, pos=(0, 0, length * 0.45), scale=(0.05, 0.05, 0.05))])


def goggles_model(ids, name="Model", scale=1.0):
    s = scale
    return obj(ids, name, children=[
        mesh(ids, "LensL", "cylinder", LENS, pos=(-0.055 * s, 0, 0), rot=(90, 0, 0), scale=(0.085 * s, 0.02 * s, 0.085 * s)),
        mesh(ids, "LensR", "cylinder", LENS, pos=(0.055 * s, 0, 0), rot=(90, 0, 0), scale=(0.085 * s, 0.02 * s, 0.085 * s)),
        mesh(ids, "RimL", "cylinder", BLACK, pos=(-0.055 * s, 0, 0.006 * s), rot=(90, 0, 0), scale=(0.1 * s, 0.015 * s, 0.1 * s)),
        mesh(ids, "RimR", "cylinder", BLACK, pos=(0.055 * s, 0, 0.006 * s), rot=(90, 0, 0), scale=(0.1 * s, 0.015 * s, 0.1 * s)),
        mesh(ids, "Bridge", "box", BLACK, pos=(0, 0.01 * s, 0), scale=(0.03 * s, 0.012 * s, 0.012 * s)),
        mesh(ids, "Strap", "box", (0.2, 0.2, 0.25, 1), pos=(0, 0, 0.05 * s), scale=(0.2 * s, 0.02 * s, 0.1 * s))])


def dog_model(ids, scale=1.0):
    """A small dog facing +Z, feet at 0; its Rig node bobs and its tail wags (Anim/Tools/Dog)."""
    s = scale

    def m(name, kind, colour, pos, size, rot=None):
        return mesh(ids, name, kind, colour, pos=tuple(p * s for p in pos), scale=tuple(v * s for v in size), rot=rot)

    # The parts overlap where they join, so no gap opens between them from any side: the
    # legs reach up into the body, a neck runs from the body's front into the skull, and the
    # tail's pivot sits inside the body's back.
    feet = [(-0.075, 0.17), (0.075, 0.17), (-0.075, -0.17), (0.075, -0.17)]
    legs = [m("Leg%d" % i, "cylinder", DOG_FUR, (x, 0.17, z), (0.08, 0.26, 0.08)) for i, (x, z) in enumerate(feet)]
    paws = [m("Paw%d" % i, "sphere", WHITE, (x, 0.03, z + 0.02), (0.09, 0.05, 0.11)) for i, (x, z) in enumerate(feet)]
    tail = obj(ids, "Tail", pos=(0, 0.42 * s, -0.22 * s), rot=(-40, 0, 0), children=[
        m("TailMesh", "capsule", DOG_DARK, (0, 0, -0.08), (0.07, 0.2, 0.07), rot=(90, 0, 0))])
    head = obj(ids, "Head", pos=(0, 0.55 * s, 0.27 * s), children=[
        m("Skull", "sphere", DOG_FUR, (0, 0, 0), (0.26, 0.24, 0.26)),
        m("Snout", "box", (0.9, 0.75, 0.55, 1), (0, -0.04, 0.13), (0.13, 0.1, 0.14)),
        m("Nose", "sphere", BLACK, (0, -0.01, 0.2), (0.05, 0.04, 0.04)),
        m("EyeL", "sphere", BLACK, (-0.06, 0.05, 0.11), (0.035, 0.035, 0.03)),
        m("EyeR", "sphere", BLACK, (0.06, 0.05, 0.11), (0.035, 0.035, 0.03)),
        m("EarL", "box", DOG_DARK, (-0.12, 0.04, -0.02), (0.05, 0.16, 0.1), rot=(0, 0, 15)),
        m("EarR", "box", DOG_DARK, (0.12, 0.04, -0.02), (0.05, 0.16, 0.1), rot=(0, 0, -15)),
        m("Tongue", "box", (0.95, 0.45, 0.5, 1), (0, -0.1, 0.17), (0.05, 0.015, 0.05))])
    rig = obj(ids, "Rig", children=[
        m("Body", "capsule", DOG_FUR, (0, 0.36, 0), (0.48, 0.52, 0.48), rot=(90, 0, 0)),
        m("Belly", "sphere", WHITE, (0, 0.31, 0.02), (0.2, 0.16, 0.4)),
        m("Neck", "capsule", DOG_FUR, (0, 0.47, 0.2), (0.3, 0.3, 0.3), rot=(45, 0, 0)),
        m("Collar", "cylinder", (0.85, 0.15, 0.2, 1), (0, 0.47, 0.2), (0.17, 0.03, 0.17), rot=(45, 0, 0)),
        head, tail] + legs + paws)
    return obj(ids, "Model", comps=[comp("Animator", controller="Anim/Tools/Dog")], children=[rig])


def reward_marker(ids, height):
    """The video badge over a tool that a rewarded video gives: a turning yellow diamond."""
    return spinner(ids, "Reward", (0, height, 0), [
        mesh(ids, "Diamond", "box", (1.0, 0.85, 0.15, 1), rot=(45, 0, 45), scale=(0.13, 0.13, 0.13)),
        mesh(ids, "Play", "box", (0.9, 0.2, 0.2, 1), scale=(0.05, 0.05, 0.2))])


def spinner(ids, name, pos, children):
    """A node whose "Spinner" child turns about the vertical once every 3 s (Anim/Tools/Spin)."""
    return obj(ids, name, pos=pos, comps=[comp("Animator", controller="Anim/Tools/Spin")],
               children=[obj(ids, "Spinner", children=children)])
