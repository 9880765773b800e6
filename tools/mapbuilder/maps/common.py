"""Layout helpers the map descriptions share: a walled rectangle split into rooms, and the
kids' starting rows in front of the seeker."""


def outer_walls(prefix, x0, z0, x1, z1, colour, options=None, windows=None):
    """Four walls round a rectangle; windows: {"S"/"N"/"W"/"E": [(centre from the corner, width)]}."""
    o = dict(options or {})
    w = windows or {}

    def opts(side):
        d = dict(o)
        if side in w:
            d["windows"] = w[side]
        return d

    t = 0.1
    return [(prefix + "South", (x0 - t, z0), (x1 + t, z0), colour, opts("S")),
            (prefix + "North", (x0 - t, z1), (x1 + t, z1), colour, opts("N")),
            (prefix + "West", (x0, z0), (x0, z1), colour, opts("W")),
            (prefix + "East", (x1, z0), (x1, z1), colour, opts("E"))]


def split_x(name, x0, x1, z, colour, doors, options=None):
    """An inner wall along x at z, between the outer walls at x0 and x1, with doorways given
    as (centre x, width)."""
    o = dict(options or {})
    o["doors"] = [(cx - (x0 + 0.1), w) for cx, w in doors]
    return (name, (x0 + 0.1, z), (x1 - 0.1, z), colour, o)


def split_z(name, x, z0, z1, colour, doors, options=None):
    """An inner wall along z at x, with doorways given as (centre z, width)."""
    o = dict(options or {})
    o["doors"] = [(cz - (z0 + 0.1), w) for cz, w in doors]
    return (name, (x, z0 + 0.1), (x, z1 - 0.1), colour, o)


def placeholders(sx, sz, rows=(2.2, 3.7), xs=(-2.4, -0.8, 0.8, 2.4)):
    """Eight places in two rows in front of a seeker at (sx, sz) facing +Z."""
    return [(sx + x, sz + r) for r in rows for x in xs]
