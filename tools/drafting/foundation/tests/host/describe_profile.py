"""What the profile painter drew, read with ezdxf.

    describe_profile.py DRAWING

One line per model-space entity of the profile, in drawing order:
  line x,y x,y              a LINE on the sections' layer ZTI_ZAKLADY_PROFIL
  part x,y rotation xscale id kinds box   an INSERT of an anonymous block (a
                            part drawn into the profile) with its item id, the
                            types of its block's entities and the box of
                            their placed lines (x,y x,y)
  point layer x,y           a POINT
then "plan N" (the plan's inserts, still there) and "nonfinite ..." for every
coordinate of any entity or block entity that is not a finite number.
Numbers are rounded to 6 decimals.
"""
import math
import sys

import ezdxf

doc = ezdxf.readfile(sys.argv[1])
msp = doc.modelspace()


def n(v):
    v = round(v, 6)
    return "%g" % (0.0 if v == 0 else v)


def p(v):
    return "%s,%s" % (n(v[0]), n(v[1]))


plan = 0
for e in msp:
    kind = e.dxftype()
    if kind == "LINE" and e.dxf.layer == "ZTI_ZAKLADY_PROFIL":
        print("line", p(e.dxf.start), p(e.dxf.end))
    elif kind == "INSERT" and e.dxf.name.startswith("*"):
        block = doc.blocks.get(e.dxf.name)
        kinds = sorted(set(x.dxftype() for x in block))
        data = e.get_xdata("KVZ_DATA") if e.has_xdata("KVZ_DATA") else []
        placed = [v for v in e.virtual_entities() if v.dxftype() == "LINE"]
        xs = [c.x for v in placed for c in (v.dxf.start, v.dxf.end)]
        ys = [c.y for v in placed for c in (v.dxf.start, v.dxf.end)]
        box = "%s %s" % (p((min(xs), min(ys))), p((max(xs), max(ys)))) if placed else "-"
        print("part", p(e.dxf.insert), n(e.dxf.rotation), n(e.dxf.xscale),
              data[0].value if data else "-", kinds, box)
    elif kind == "INSERT":
        plan += 1
    elif kind == "POINT":
        print("point", e.dxf.layer, p(e.dxf.location))
print("plan", plan)


def check(where, values):
    for v in values:
        if not math.isfinite(v):
            print("nonfinite", where)
            return


for layout in [msp] + list(doc.blocks):
    for e in layout:
        for name in ("start", "end", "insert", "center", "location"):
            if e.dxf.hasattr(name):
                check(e.dxftype(), e.dxf.get(name))
        for name in ("rotation", "xscale", "yscale", "radius"):
            if e.dxf.hasattr(name):
                check(e.dxftype(), [e.dxf.get(name)])
