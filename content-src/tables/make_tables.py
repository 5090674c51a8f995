#!/usr/bin/env python3
"""Writes the table resources content/Table/table_<id>.json and their skins from the outlines below.

An outline runs clockwise seen from above (x to the right, z up the screen), so every segment's normal
(-dz, 0, dx) points out of the table. Each group is a straight cushion (2 control points) or a curve
(3 or 4 control points); a pocket is a cup: a cubic from one jaw to the other, bulging outward, with the
pocket's trigger sphere inside it and its forward axis pointing into the pocket.
Run: python3 content-src/tables/make_tables.py; with --check it writes nothing and fails, naming each
file, when the committed files are not what it would write.
"""
import glob
import json
import math
import os
import sys

ROOT = os.path.join(os.path.dirname(__file__), "..", "..")
OUT = os.path.join(ROOT, "content", "Table")
STAR = os.path.join(ROOT, "content", "Star", "LevelStarSetting.json")
# The tables with their shape and difficulty, for the level generator.
CATALOGUE = os.path.join(os.path.dirname(__file__), "tables.json")
BALL_R = 0.028575


def norm(v):
    length = math.hypot(v[0], v[1])
    return (v[0] / length, v[1] / length)


def p3(p):
    return [round(p[0], 5), 0.0, round(p[1], 5)]


class Outline:
    def __init__(self):
        self.groups = []
        self.pockets = []

    def line(self, a, b):
        self.groups.append({"segments": 2, "points": [p3(a), p3(b)]})

    def curve(self, points, segments=16):
        self.groups.append({"segments": segments, "points": [p3(p) for p in points]})

    def cup(self, jaw_from, jaw_to, outward, depth, radius, mouth, pocket_id, centre_share=0.45):
        """A pocket between two jaws; outward points into the pocket."""
        o = norm(outward)
        c1 = (jaw_from[0] + o[0] * depth, jaw_from[1] + o[1] * depth)
        c2 = (jaw_to[0] + o[0] * depth, jaw_to[1] + o[1] * depth)
        self.curve([jaw_from, c1, c2, jaw_to], 12)
        mid = ((jaw_from[0] + jaw_to[0]) / 2, (jaw_from[1] + jaw_to[1]) / 2)
        centre = (mid[0] + o[0] * depth * centre_share, mid[1] + o[1] * depth * centre_share)
        self.pockets.append({"id": pocket_id, "position": p3(centre), "forward": [round(o[0], 5), 0.0,
                             round(o[1], 5)], "radius": radius, "range": mouth})


def classic():
    """Six pockets on a 2:1 rectangle: four corners with wide mouths, two narrower side pockets."""
    t = Outline()
    x, z = 0.44, 0.88
    w, s = 0.085, 0.065  # corner jaw offset, half of a side mouth
    t.line((-x, -z + w), (-x, -s))
    t.cup((-x, -s), (-x, s), (-1, 0), 0.12, 0.055, 70, 3)
    t.line((-x, s), (-x, z - w))
    t.cup((-x, z - w), (-x + w, z), (-1, 1), 0.11, 0.06, 90, 0)
    t.line((-x + w, z), (x - w, z))
    t.cup((x - w, z), (x, z - w), (1, 1), 0.11, 0.06, 90, 1)
    t.line((x, z - w), (x, s))
    t.cup((x, s), (x, -s), (1, 0), 0.12, 0.055, 70, 4)
    t.line((x, -s), (x, -z + w))
    t.cup((x, -z + w), (x - w, -z), (1, -1), 0.11, 0.06, 90, 5)
    t.line((x - w, -z), (-x + w, -z))
    t.cup((-x + w, -z), (-x, -z + w), (-1, -1), 0.11, 0.06, 90, 2)
    return t


def oval():
    """An egg-round table drawn with four cubic arcs, one pocket at each end and two on the flanks."""
    t = Outline()
    a, b = 0.42, 0.84  # half width and half length
    k = 0.5523  # cubic arc constant
    m = 0.07   # half of a mouth
    # Left flank, going up: from the bottom end's jaw to the top end's jaw, with a side pocket halfway.
    t.curve([(-m, -b), (-a * k, -b), (-a, -b * k), (-a, -m)])
    t.cup((-a, -m), (-a, m), (-1, 0), 0.12, 0.055, 60, 2)
    t.curve([(-a, m), (-a, b * k), (-a * k, b), (-m, b)])
    t.cup((-m, b), (m, b), (0, 1), 0.12, 0.06, 100, 0)
    t.curve([(m, b), (a * k, b), (a, b * k), (a, m)])
    t.cup((a, m), (a, -m), (1, 0), 0.12, 0.055, 60, 3)
    t.curve([(a, -m), (a, -b * k), (a * k, -b), (m, -b)])
    t.cup((m, -b), (-m, -b), (0, -1), 0.12, 0.06, 100, 1)
    return t


def hourglass():
    """A waisted table: the long sides curve inward, four corner pockets with tight mouths."""
    t = Outline()
    x, z, waist = 0.44, 0.86, 0.30
    w = 0.08
    t.curve([(-x, -z + w), (-waist - 0.05, -0.35), (-waist - 0.05, 0.35), (-x, z - w)], 20)
    t.cup((-x, z - w), (-x + w, z), (-1, 1), 0.10, 0.055, 70, 0)
    t.line((-x + w, z), (x - w, z))
    t.cup((x - w, z), (x, z - w), (1, 1), 0.10, 0.055, 70, 1)
    t.curve([(x, z - w), (waist + 0.05, 0.35), (waist + 0.05, -0.35), (x, -z + w)], 20)
    t.cup((x, -z + w), (x - w, -z), (1, -1), 0.10, 0.055, 70, 3)
    t.line((x - w, -z), (-x + w, -z))
    t.cup((-x + w, -z), (-x, -z + w), (-1, -1), 0.10, 0.055, 70, 2)
    return t


def hexagon():
    """A six-sided table with a pocket at every other corner and a wide pocket at the far end."""
    t = Outline()
    r = 0.80
    pts = [(r * 0.55 * math.cos(math.radians(a)), r * math.sin(math.radians(a))) for a in
           (270, 210, 150, 90, 30, 330)]
    # Corners in clockwise order seen from above: bottom, lower-left, upper-left, top, upper-right,
    # lower-right.
    m = 0.075
    pid = 0
    n = len(pts)
    for i in range(n):
        corner = pts[i]
        nxt = pts[(i + 1) % n]
        prv = pts[(i - 1) % n]
        d_in = norm((corner[0] - prv[0], corner[1] - prv[1]))
        d_out = norm((nxt[0] - corner[0], nxt[1] - corner[1]))
        jaw_a = (corner[0] - d_in[0] * m, corner[1] - d_in[1] * m)
        jaw_b = (corner[0] + d_out[0] * m, corner[1] + d_out[1] * m)
        if i % 2 == 0:
            outward = norm((corner[0], corner[1]))
            mouth = 110 if i == 0 else 80
            t.cup(jaw_a, jaw_b, outward, 0.11, 0.06, mouth, pid)
            pid += 1
        else:
            t.line(jaw_a, jaw_b)
        nxt_jaw_a = (nxt[0] - d_out[0] * m, nxt[1] - d_out[1] * m)
        t.line(jaw_b, nxt_jaw_a)
    return t


# The shapes below are written as a closed list of corners running clockwise. Each corner is plain, cut
# by a corner pocket, or rounded; any edge may carry side pockets. Every table keeps the table's centre,
# the origin, on the cloth with the whole outline in sight of it (the table-area fan is drawn from there).

class Pocket:
    """A pocket's look: jaw offset (along each cushion from the corner, or half the mouth on an edge),
    cup depth, trigger radius and mouth angle in degrees."""

    def __init__(self, jaw, depth, radius, mouth):
        self.jaw, self.depth, self.radius, self.mouth = jaw, depth, radius, mouth


WIDE_CORNER = Pocket(0.095, 0.12, 0.066, 100)
CORNER = Pocket(0.085, 0.11, 0.06, 90)
TIGHT_CORNER = Pocket(0.07, 0.10, 0.05, 64)
WIDE_SIDE = Pocket(0.072, 0.12, 0.06, 80)
SIDE = Pocket(0.065, 0.12, 0.055, 70)
TIGHT_SIDE = Pocket(0.052, 0.10, 0.046, 50)


def add(a, b, k=1.0):
    return (a[0] + b[0] * k, a[1] + b[1] * k)


def sub(a, b):
    return (a[0] - b[0], a[1] - b[1])


def outward_normal(d):
    """The outward normal of an edge running along d on a clockwise outline."""
    return (-d[1], d[0])


def shaped(corners, ids):
    """An outline from corners [(point, kind, pocket_or_radius, edge_pockets)] in clockwise order.

    kind is "plain", "pocket" (a corner pocket of that look) or "round" (a quadratic fillet of that radius);
    edge_pockets lists (share along the edge to the next corner, look) for side pockets. Pocket ids come
    from ids in the order the pockets are met.
    """
    t = Outline()
    n = len(corners)
    ids = iter(ids)
    ends = []  # per corner: where the outline leaves it (the jaw or fillet end on the outgoing edge)
    starts = []  # per corner: where the outline reaches it (on the incoming edge)
    for i, (point, kind, look, _) in enumerate(corners):
        d_in = norm(sub(point, corners[i - 1][0]))
        d_out = norm(sub(corners[(i + 1) % n][0], point))
        cut = look.jaw if kind == "pocket" else look if kind == "round" else 0.0
        starts.append(add(point, d_in, -cut))
        ends.append(add(point, d_out, cut))
    for i, (point, kind, look, edge_pockets) in enumerate(corners):
        d_in = norm(sub(point, corners[i - 1][0]))
        d_out = norm(sub(corners[(i + 1) % n][0], point))
        if kind == "pocket":
            t.cup(starts[i], ends[i], norm(sub(d_in, d_out)), look.depth, look.radius, look.mouth, next(ids))
        elif kind == "round":
            t.curve([starts[i], point, ends[i]], 12)
        # The edge to the next corner, broken by its side pockets.
        at = ends[i]
        to = starts[(i + 1) % n]
        for share, side in edge_pockets:
            mid = add(point, d_out, share * math.dist(point, corners[(i + 1) % n][0]))
            jaw_from = add(mid, d_out, -side.jaw)
            jaw_to = add(mid, d_out, side.jaw)
            t.line(at, jaw_from)
            t.cup(jaw_from, jaw_to, outward_normal(d_out), side.depth, side.radius, side.mouth, next(ids))
            at = jaw_to
        t.line(at, to)
    return t


def rectangle(x, z, corner, side):
    """A rectangle with four corner pockets and a side pocket halfway up each long side. Pocket ids: left
    side 3, top left 0, top right 1, right side 4, bottom right 5, bottom left 2 (as on the classic table)."""
    corners = [((-x, -z), "pocket", corner, [(0.5, side)]), ((-x, z), "pocket", corner, []),
               ((x, z), "pocket", corner, [(0.5, side)]), ((x, -z), "pocket", corner, [])]
    return shaped(corners, [2, 3, 0, 1, 4, 5])


def long_table():
    """A narrow six-pocket table: long shots down its length, little room across."""
    return rectangle(0.36, 0.88, CORNER, SIDE)


def compact():
    """A short, wide table with generous mouths: every pocket is near."""
    return rectangle(0.44, 0.52, WIDE_CORNER, WIDE_SIDE)


def tight():
    """The classic proportions with narrow pockets that punish a ball off the line."""
    return rectangle(0.44, 0.88, TIGHT_CORNER, TIGHT_SIDE)


def ell():
    """An L: the top right quarter is cut away, the inner corner rounded; six pockets."""
    x, z, ix, iz = 0.44, 0.88, 0.04, 0.14
    corners = [((-x, -z), "pocket", CORNER, [(0.5, SIDE)]), ((-x, z), "pocket", CORNER, []),
               ((ix, z), "pocket", CORNER, []), ((ix, iz), "round", 0.12, []),
               ((x, iz), "pocket", CORNER, []), ((x, -z), "pocket", CORNER, [])]
    return shaped(corners, [2, 3, 0, 1, 4, 5])


def arc(centre, radius, a0, a1):
    """A circular arc from angle a0 to a1 (degrees) as the four control points of a cubic."""
    r0, r1 = math.radians(a0), math.radians(a1)
    k = 4.0 / 3.0 * math.tan((r1 - r0) / 4.0) * radius
    p0 = (centre[0] + radius * math.cos(r0), centre[1] + radius * math.sin(r0))
    p3 = (centre[0] + radius * math.cos(r1), centre[1] + radius * math.sin(r1))
    t0 = (-math.sin(r0), math.cos(r0))
    t1 = (-math.sin(r1), math.cos(r1))
    return [p0, add(p0, t0, k), add(p3, t1, -k), p3]


def rounded():
    """A rectangle with wide round corners, a pocket set in the middle of each corner's arc and one halfway
    up each long side."""
    t = Outline()
    x, z, rho = 0.44, 0.86, 0.24
    look = Pocket(0.062, 0.11, 0.058, 90)
    half = math.degrees(look.jaw / rho)  # half the mouth, as an angle on the arc
    # Corner arcs clockwise: top left runs from 180 to 90 degrees, top right 90 to 0, and so on.
    arcs = [((-x + rho, z - rho), 180), ((x - rho, z - rho), 90), ((x - rho, -z + rho), 0),
            ((-x + rho, -z + rho), -90)]
    ids = iter([0, 1, 5, 2])
    side_ids = iter([4, 3])
    for i, (centre, a_from) in enumerate(arcs):
        mid = a_from - 45
        first = arc(centre, rho, a_from, mid + half)
        second = arc(centre, rho, mid - half, a_from - 90)
        t.curve(first)
        out = (math.cos(math.radians(mid)), math.sin(math.radians(mid)))
        t.cup(first[-1], second[0], out, look.depth, look.radius, look.mouth, next(ids))
        t.curve(second)
        # The straight side to the next corner's arc; the long sides (right, left) carry a side pocket.
        nxt_centre, nxt_from = arcs[(i + 1) % 4]
        end = (nxt_centre[0] + rho * math.cos(math.radians(nxt_from)),
               nxt_centre[1] + rho * math.sin(math.radians(nxt_from)))
        start = second[-1]
        if i in (1, 3):
            d = norm(sub(end, start))
            mid_side = ((start[0] + end[0]) / 2, (start[1] + end[1]) / 2)
            jaw_from, jaw_to = add(mid_side, d, -SIDE.jaw), add(mid_side, d, SIDE.jaw)
            t.line(start, jaw_from)
            t.cup(jaw_from, jaw_to, outward_normal(d), SIDE.depth, SIDE.radius, SIDE.mouth, next(side_ids))
            t.line(jaw_to, end)
        else:
            t.line(start, end)
    return t


def octagon():
    """A long octagon: pockets in the four slanted cushions and halfway up the long sides."""
    x, z, c = 0.44, 0.88, 0.3
    slant = Pocket(0.07, 0.11, 0.058, 80)
    corners = [((-x, -z + c), "plain", None, [(0.5, SIDE)]), ((-x, z - c), "plain", None, [(0.5, slant)]),
               ((-x + c, z), "plain", None, []), ((x - c, z), "plain", None, [(0.5, slant)]),
               ((x, z - c), "plain", None, [(0.5, SIDE)]), ((x, -z + c), "plain", None, [(0.5, slant)]),
               ((x - c, -z), "plain", None, []), ((-x + c, -z), "plain", None, [(0.5, slant)])]
    return shaped(corners, [3, 0, 1, 4, 5, 2])


def diamond():
    """A rhombus with a pocket in each of its four corners; the sharp ends are hard to reach."""
    x, z = 0.48, 0.92
    end = Pocket(0.13, 0.11, 0.06, 80)
    flank = CORNER
    corners = [((0.0, -z), "pocket", end, []), ((-x, 0.0), "pocket", flank, []), ((0.0, z), "pocket", end, []),
               ((x, 0.0), "pocket", flank, [])]
    return shaped(corners, [1, 2, 0, 3])


def cross():
    """A plus: a long arm with a corner pocket at each of its four ends' corners, a short arm across with a
    pocket at each end; the inner corners rounded."""
    x, z, a, b, rho = 0.46, 0.88, 0.2, 0.24, 0.08
    side = [(0.5, SIDE)]
    corners = [((-x, -b), "plain", None, side), ((-x, b), "plain", None, []), ((-a, b), "round", rho, []),
               ((-a, z), "pocket", CORNER, []), ((a, z), "pocket", CORNER, []), ((a, b), "round", rho, []),
               ((x, b), "plain", None, side), ((x, -b), "plain", None, []), ((a, -b), "round", rho, []),
               ((a, -z), "pocket", CORNER, []), ((-a, -z), "pocket", CORNER, []), ((-a, -b), "round", rho, [])]
    return shaped(corners, [3, 0, 1, 4, 5, 2])


# id, name, outline, shape (for the level generator), difficulty 1 (easy) to 5, skins (the first is the one
# the game shows). The difficulty follows the straight-pot ease that tests/game/billiards/TableEaseReport.cpp
# measures (EASE: pots per placement, averaged over its two aim errors): 0.7 and more is 1, from 0.5 is 2,
# from 0.44 is 3, from 0.33 is 4, below is 5; the L and the cross are one harder than they measure, since
# their arms hide most pockets from part of the cloth.
EASE = {1: 0.47, 2: 0.42, 3: 0.41, 4: 0.35, 5: 0.53, 6: 0.81, 7: 0.31, 8: 0.56, 9: 0.47, 10: 0.56, 11: 0.60,
        12: 0.68}
HIDDEN_POCKETS = {8, 12}


def rank_of(table_id):
    ease = EASE[table_id]
    rank = 1 if ease >= 0.7 else 2 if ease >= 0.5 else 3 if ease >= 0.44 else 4 if ease >= 0.33 else 5
    return min(5, rank + (1 if table_id in HIDDEN_POCKETS else 0))
TABLES = [
    (1, "Classic", classic, "rectangle", 3,
     [{"cloth": "#1e7a4c", "rail": "#6b4226", "cushion": "#17663e", "pocket": "#0b0b0b"},
      {"cloth": "#2a5da8", "rail": "#4a3020", "cushion": "#224d8c", "pocket": "#0b0b0b"}]),
    (2, "Oval", oval, "oval", 4,
     [{"cloth": "#1f5f8b", "rail": "#3d2b1f", "cushion": "#1a5277", "pocket": "#0b0b0b"},
      {"cloth": "#5b3f8c", "rail": "#2e2418", "cushion": "#4c3476", "pocket": "#0b0b0b"}]),
    (3, "Hourglass", hourglass, "hourglass", 4,
     [{"cloth": "#7a2e3a", "rail": "#2f2f2f", "cushion": "#692632", "pocket": "#0b0b0b"},
      {"cloth": "#9a5a1e", "rail": "#3a2a1c", "cushion": "#844c18", "pocket": "#0b0b0b"}]),
    (4, "Hexagon", hexagon, "hexagon", 4,
     [{"cloth": "#4f6b1e", "rail": "#58412b", "cushion": "#435b19", "pocket": "#0b0b0b"},
      {"cloth": "#1e6b66", "rail": "#4a3a2a", "cushion": "#195b57", "pocket": "#0b0b0b"}]),
    (5, "Long", long_table, "rectangle", 2,
     [{"cloth": "#2b6e8f", "rail": "#5a3b24", "cushion": "#245d79", "pocket": "#0b0b0b"},
      {"cloth": "#8a6a1e", "rail": "#3b2a1a", "cushion": "#755a19", "pocket": "#0b0b0b"}]),
    (6, "Compact", compact, "rectangle", 1,
     [{"cloth": "#3f8a3a", "rail": "#7a5230", "cushion": "#357531", "pocket": "#0b0b0b"},
      {"cloth": "#b0503a", "rail": "#4a3322", "cushion": "#964431", "pocket": "#0b0b0b"}]),
    (7, "Tight", tight, "rectangle", 5,
     [{"cloth": "#243f7a", "rail": "#2b2b33", "cushion": "#1e3568", "pocket": "#0b0b0b"},
      {"cloth": "#6e1f2a", "rail": "#2b2424", "cushion": "#5d1a23", "pocket": "#0b0b0b"}]),
    (8, "Ell", ell, "ell", 3,
     [{"cloth": "#6b3f8a", "rail": "#3a2c22", "cushion": "#5a3575", "pocket": "#0b0b0b"},
      {"cloth": "#2e7a6e", "rail": "#5a4030", "cushion": "#27675d", "pocket": "#0b0b0b"}]),
    (9, "Rounded", rounded, "rounded", 3,
     [{"cloth": "#1f7a7a", "rail": "#6a4a2a", "cushion": "#1a6767", "pocket": "#0b0b0b"},
      {"cloth": "#7a6e1f", "rail": "#3a2e20", "cushion": "#675d1a", "pocket": "#0b0b0b"}]),
    (10, "Octagon", octagon, "octagon", 2,
     [{"cloth": "#8a3a5a", "rail": "#33261e", "cushion": "#75314c", "pocket": "#0b0b0b"},
      {"cloth": "#3a5a8a", "rail": "#5a4632", "cushion": "#314c75", "pocket": "#0b0b0b"}]),
    (11, "Diamond", diamond, "diamond", 2,
     [{"cloth": "#a8742a", "rail": "#3a2618", "cushion": "#8f6324", "pocket": "#0b0b0b"},
      {"cloth": "#2a8a4e", "rail": "#2e2e2e", "cushion": "#247542", "pocket": "#0b0b0b"}]),
    (12, "Cross", cross, "cross", 3,
     [{"cloth": "#5a2a2a", "rail": "#1e1e22", "cushion": "#4c2424", "pocket": "#0b0b0b"},
      {"cloth": "#2a4a5a", "rail": "#4a3a28", "cushion": "#24404c", "pocket": "#0b0b0b"}]),
]

# Shots left a level asks for two and three stars, by the table's difficulty: the harder the table, the
# more misses a player is forgiven.
STAR_NEEDS = {1: (2, 4), 2: (1, 3), 3: (1, 3), 4: (1, 2), 5: (1, 2)}
# Added to both needs from a goal-ball count on (in ascending RangeStart): more balls, more shots.
BALL_NUMBER_FIX = [(1, 0), (8, 1), (12, 2)]
# Where everything sits, border included, and where balls may lie (taps count only within it).
EXTENT = (0.66, 1.06)
PLAY_AREA = (0.5, 0.9)
# The drawn border outside the cushion line: the cushion and the rail (TableView).
CUSHION = 0.032
BORDER = CUSHION + 0.07
# Where the level number is written, when not on the rail below the middle of the bottom cushion. The
# oval, hexagon and diamond have a pocket there: their number goes into the rail's bottom left corner.
LEVEL_TEXT = {1: (0.0, -0.97), 2: (-0.34, -0.86), 3: (0.0, -0.97), 4: (-0.3, -0.8), 11: (-0.36, -0.78)}


def level_text_spot(table_id, outline):
    """On the rail below the bottom cushion's middle: halfway between the cushion and the rail's edge."""
    if table_id in LEVEL_TEXT:
        return LEVEL_TEXT[table_id]
    points = [p for g in outline.groups for p in bezier_points(g["points"])]
    cushion = min(p[1] for p in points if abs(p[0]) < 0.02)
    edge = min(p[1] for p in points) - BORDER
    return (0.0, round((cushion - CUSHION + edge) / 2, 3))


def signed_area(groups):
    pts = [p for g in groups for p in g["points"]]
    area = 0.0
    for i in range(len(pts)):
        a, b = pts[i], pts[(i + 1) % len(pts)]
        area += a[0] * b[2] - b[0] * a[2]
    return area / 2


CHECK = "--check" in sys.argv[1:]
STALE = []  # files that differ from what would be written, when checking
WRITTEN = set()


def write_if_changed(path, text):
    """Replaces the file only when its bytes change; an unchanged file is not touched, not even its time."""
    WRITTEN.add(os.path.normpath(path))
    try:
        with open(path, encoding="utf-8") as f:
            if f.read() == text:
                return
    except FileNotFoundError:
        pass
    if CHECK:
        STALE.append(path)
        return
    with open(path + ".tmp", "w", encoding="utf-8") as f:
        f.write(text)
    os.replace(path + ".tmp", path)


def write_json(name, record):
    write_if_changed(os.path.join(OUT, name), json.dumps(record, indent=1) + "\n")


def bezier_points(points, count=64):
    """Points along a Bezier curve of any order (a straight cushion is one of order 1)."""
    n = len(points) - 1
    out = []
    for i in range(count + 1):
        t = i / count
        x = sum(math.comb(n, j) * (1 - t) ** (n - j) * t ** j * p[0] for j, p in enumerate(points))
        z = sum(math.comb(n, j) * (1 - t) ** (n - j) * t ** j * p[2] for j, p in enumerate(points))
        out.append((x, z))
    return out


def check_fits(name, outline):
    """The outline and every pocket, border included, lie within the extent; the cushions away from the
    pockets lie within the play area; pocket ids run from 0."""
    for group in outline.groups:
        for p in bezier_points(group["points"]):
            assert abs(p[0]) + BORDER <= EXTENT[0] and abs(p[1]) + BORDER <= EXTENT[1], (name, p)
            near_pocket = any(math.dist(p, (k["position"][0], k["position"][2])) <= 2 * k["radius"]
                              for k in outline.pockets)
            assert near_pocket or (abs(p[0]) < PLAY_AREA[0] and abs(p[1]) < PLAY_AREA[1]), (name, p)
    for k in outline.pockets:
        x, z = k["position"][0], k["position"][2]
        assert abs(x) + k["radius"] <= EXTENT[0] and abs(z) + k["radius"] <= EXTENT[1], (name, k["id"])
    ids = [k["id"] for k in outline.pockets]
    assert sorted(ids) == list(range(len(ids))), (name, ids)


def star_setting():
    """The star thresholds, one compact row per entry."""
    rows = [f'    {{"TableId": {table_id}, "Star2Need": {STAR_NEEDS[rank][0]}, "Star3Need": {STAR_NEEDS[rank][1]}}}'
            for table_id, _, _, _, rank, _ in TABLES]
    fixes = [f'    {{"RangeStart": {start}, "FixedNeed": {need}}}' for start, need in BALL_NUMBER_FIX]
    return ('{\n  "tableConfigList": [\n' + ",\n".join(rows) + '\n  ],\n  "ballNumberFixConfigList": [\n' +
            ",\n".join(fixes) + "\n  ]\n}\n")


def main():
    os.makedirs(OUT, exist_ok=True)
    catalogue = []
    for table_id, name, build, shape, rank, skins in TABLES:
        outline = build()
        # Clockwise from above (x right, z up) has a negative signed area in the x-z plane.
        assert signed_area(outline.groups) < 0, name
        check_fits(name, outline)
        assert rank == rank_of(table_id), (name, rank, rank_of(table_id))
        record = {
            "id": table_id,
            "name": name,
            "borderWidth": 0.1,
            "levelText": [level_text_spot(table_id, outline)[0], 0.0, level_text_spot(table_id, outline)[1]],
            "outline": {"axis": "Y", "groups": outline.groups},
            "pockets": outline.pockets,
        }
        write_json(f"table_{table_id}.json", record)
        for number, skin in enumerate(skins, start=1):
            write_json(f"Table_{table_id}_Skin_{number}.json", {"id": table_id, "name": name, "colors": skin})
        catalogue.append({"id": table_id, "name": name, "shape": shape, "difficulty": rank, "ease": EASE[table_id],
                          "pockets": len(outline.pockets), "skins": len(skins)})
    assert sorted(STAR_NEEDS) == [1, 2, 3, 4, 5] and all(a <= b for a, b in STAR_NEEDS.values())
    assert [s for s, _ in BALL_NUMBER_FIX] == sorted(s for s, _ in BALL_NUMBER_FIX)
    write_if_changed(STAR, star_setting())
    rows = [json.dumps(entry) for entry in catalogue]
    write_if_changed(CATALOGUE, '{\n  "tables": [\n    ' + ",\n    ".join(rows) + "\n  ]\n}\n")
    # A table or skin file no entry writes any more would still be shipped.
    extra = sorted(path for pattern in ("table_*.json", "Table_*_Skin_*.json")
                   for path in glob.glob(os.path.join(OUT, pattern)) if os.path.normpath(path) not in WRITTEN)
    if CHECK:
        for path in STALE:
            print(f"{os.path.relpath(path, ROOT)} differs from what make_tables.py writes", file=sys.stderr)
        for path in extra:
            print(f"{os.path.relpath(path, ROOT)} is not written by make_tables.py", file=sys.stderr)
        sys.exit(1 if STALE or extra else 0)
    for path in extra:
        os.remove(path)


if __name__ == "__main__":
    main()
