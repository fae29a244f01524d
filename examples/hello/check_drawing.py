#!/usr/bin/env python3
"""Reads the bundled example's drawing with ezdxf and checks that it holds
what hello.scr draws: the layer ZDI in red with the room's four lines, a
closed 4000 x 3000 outline in millimetres, and the two ceiling support lines
that vltools.vmx puts on STROP_PODPERY. Prints what it found; exit status 1
with the differences otherwise.

    check_drawing.py hello.dxf
"""
import sys

import ezdxf


def rounded(point):
    return tuple(round(v, 6) for v in point)


def lines(msp, layer):
    return sorted((rounded(e.dxf.start), rounded(e.dxf.end))
                  for e in msp.query('LINE[layer=="%s"]' % layer))


def main(path):
    doc = ezdxf.readfile(path)
    msp = doc.modelspace()
    problems = []
    if "ZDI" not in doc.layers:
        problems.append("no layer ZDI")
    elif doc.layers.get("ZDI").color != 1:
        problems.append("layer ZDI has colour %d, not 1" % doc.layers.get("ZDI").color)
    room = [((0, 0, 0), (4000, 0, 0)), ((0, 3000, 0), (0, 0, 0)),
            ((4000, 0, 0), (4000, 3000, 0)), ((4000, 3000, 0), (0, 3000, 0))]
    supports = [((0, 0, 0), (4000, 0, 0)), ((4000, 0, 0), (4000, 3000, 0))]
    for layer, expected in (("ZDI", room), ("STROP_PODPERY", supports)):
        found = lines(msp, layer)
        if found != sorted((rounded(a), rounded(b)) for a, b in expected):
            problems.append("lines on %s: %s, expected %s" % (layer, found, sorted(expected)))
    kinds = sorted(set(e.dxftype() for e in msp))
    if kinds != ["LINE"]:
        problems.append("model space holds %s, only lines were drawn" % kinds)
    print("%s: %d entities, layers %s" % (path, len(msp), ", ".join(l.dxf.name for l in doc.layers)))
    for p in problems:
        print("  " + p)
    return 1 if problems else 0


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    sys.exit(main(sys.argv[1]))
