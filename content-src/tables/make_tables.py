#!/usr/bin/env python3
"""Writes the table resources content/Table/table_<id>.json and their skins from the outlines below.

An outline runs clockwise seen from above (x to the right, z up the screen), so every segment's normal
(-dz, 0, dx) points out of the table. Each group is a straight cushion (2 control points) or a curve
(3 or 4 control points); a pocket is a cup: a cubic from one jaw to the other, bulging outward, with the
pocket's trigger sphere inside it and its forward axis pointing into the pocket.
Run: python3 content-src/tables/make_tables.py (from the repository root).
"""
import json
import math
import os

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "content", "Table")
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


TABLES = [
    (1, "Classic", classic, {"cloth": "#1e7a4c", "rail": "#6b4226", "cushion": "#17663e", "pocket": "#0b0b0b"}),
    (2, "Oval", oval, {"cloth": "#1f5f8b", "rail": "#3d2b1f", "cushion": "#1a5277", "pocket": "#0b0b0b"}),
    (3, "Hourglass", hourglass, {"cloth": "#7a2e3a", "rail": "#2f2f2f", "cushion": "#692632",
                                 "pocket": "#0b0b0b"}),
    (4, "Hexagon", hexagon, {"cloth": "#4f6b1e", "rail": "#58412b", "cushion": "#435b19", "pocket": "#0b0b0b"}),
]


def signed_area(groups):
    pts = [p for g in groups for p in g["points"]]
    area = 0.0
    for i in range(len(pts)):
        a, b = pts[i], pts[(i + 1) % len(pts)]
        area += a[0] * b[2] - b[0] * a[2]
    return area / 2


def write_if_changed(name, record):
    """Replaces the file only when its bytes change; an unchanged file is not touched, not even its time."""
    path = os.path.join(OUT, name)
    text = json.dumps(record, indent=1) + "\n"
    try:
        with open(path, encoding="utf-8") as f:
            if f.read() == text:
                return
    except FileNotFoundError:
        pass
    with open(path + ".tmp", "w", encoding="utf-8") as f:
        f.write(text)
    os.replace(path + ".tmp", path)


def main():
    os.makedirs(OUT, exist_ok=True)
    for table_id, name, build, skin in TABLES:
        outline = build()
        # Clockwise from above (x right, z up) has a negative signed area in the x-z plane.
        assert signed_area(outline.groups) < 0, name
        record = {
            "id": table_id,
            "name": name,
            "borderWidth": 0.1,
            "levelText": [0.0, 0.0, -0.97],
            "outline": {"axis": "Y", "groups": outline.groups},
            "pockets": outline.pockets,
        }
        write_if_changed(f"table_{table_id}.json", record)
        write_if_changed(f"Table_{table_id}_Skin_1.json", {"id": table_id, "name": name, "colors": skin})


if __name__ == "__main__":
    main()
