"""Independent answers for the geometry tests, computed with Shapely.

Usage: shapely_check.py INPUT OUTPUT

Each input line is one question:
  intersect <n1> x y ... <n2> x y ...   two polylines given by their vertices
  offset <distance> <join> <n> x y ...  the offset of a polyline to its left
                                        (join: round or mitre)
Each output line answers the question on the same line:
  intersect: <count> x y ... <overlap length>
  offset:    <count> x y ...
"""
import sys

from shapely.geometry import LineString


def polyline(values, at):
    n = int(values[at])
    coords = [(float(values[at + 1 + 2 * i]), float(values[at + 2 + 2 * i])) for i in range(n)]
    return LineString(coords), at + 1 + 2 * n


def parts(geometry):
    if geometry.is_empty:
        return []
    if hasattr(geometry, "geoms"):
        out = []
        for g in geometry.geoms:
            out.extend(parts(g))
        return out
    return [geometry]


def intersect(values):
    a, at = polyline(values, 0)
    b, _ = polyline(values, at)
    points, overlap = [], 0.0
    for g in parts(a.intersection(b)):
        if g.geom_type == "Point":
            points.append((g.x, g.y))
        else:
            overlap += g.length
    fields = [str(len(points))]
    for x, y in points:
        fields += [repr(x), repr(y)]
    fields.append(repr(overlap))
    return " ".join(fields)


def offset(values):
    distance = float(values[0])
    join = {"round": 1, "mitre": 2}[values[1]]
    line, _ = polyline(values, 2)
    result = line.parallel_offset(distance, "left", resolution=64, join_style=join, mitre_limit=1e6)
    coords = list(result.coords)
    fields = [str(len(coords))]
    for x, y in coords:
        fields += [repr(x), repr(y)]
    return " ".join(fields)


def main():
    with open(sys.argv[1]) as questions, open(sys.argv[2], "w") as answers:
        for line in questions:
            words = line.split()
            if not words:
                continue
            kind, values = words[0], words[1:]
            answers.write((intersect(values) if kind == "intersect" else offset(values)) + "\n")


if __name__ == "__main__":
    main()
