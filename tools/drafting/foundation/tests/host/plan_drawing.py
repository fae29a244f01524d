"""The plan drawings of the profile painter tests, written with ezdxf.

    plan_drawing.py FILE CASE

Units are metres. The route runs along the X axis from (0, 0) to (12, 0)
(a LINE on layer TRASA). Strip foundations (item ZKS0000-0001, the
dialog's values unless told) and passages (ZVP0000-0200, _TYPE 2097281,
connections S, A and B; inserted at scale 0.001 as the part database's
millimetre parts are) carry their KVZ_DATA and KVZ_INSPT as the part
inserts do.

Cases:
  route   foundations at (2, 0.2) with A = 0.2, (6, -0.1), (10, 0) and one
          0.6 beside the route at (8, 0.6); passages at (-1, 0) before the
          route's start, at (4, 0.1) turned half a turn, at (11, 0.2)
  single  the foundation at (2, 0.2) alone with the passages at (-1, 0) and
          (4, 0.1)
"""
import sys

import ezdxf

path, case = sys.argv[1], sys.argv[2]
doc = ezdxf.new("R2000")
for app in ("KVZ_DATA", "KVZ_INSPT"):
    doc.appids.add(app)
doc.blocks.new("PLAN_ZAKLAD").add_circle((0, 0), 0.2)
doc.blocks.new("PLAN_PROSTUP").add_circle((0, 0), 55)
msp = doc.modelspace()
msp.add_line((0, 0), (12, 0), dxfattribs={"layer": "TRASA"})

VALUES = ["0.000", "1.000", "0.100", "0.100", "0.200", "0.500", "0.400", "0.100"]


def foundation(x, y, a=None):
    values = list(VALUES)
    if a is not None:
        values[0] = "%.3f" % a
    e = msp.add_blockref("PLAN_ZAKLAD", (x, y), dxfattribs={"layer": "ZTI_ZAKLADY"})
    data = [(1000, "ZKS0000-0001"), (1000, "_TYPE"), (1000, "0")]
    for key, value in zip(["ZP_" + c for c in "ABCDEFGH"], values):
        data += [(1000, key), (1000, value)]
    e.set_xdata("KVZ_DATA", data)
    e.set_xdata("KVZ_INSPT", [(1070, 0), (1010, (0, 0, 0)), (1010, (1, 0, 0))])


def passage(x, y, rotation=0):
    e = msp.add_blockref("PLAN_PROSTUP", (x, y), dxfattribs={
        "layer": "ZTI_PROSTUPY", "rotation": rotation, "xscale": 0.001, "yscale": 0.001,
        "zscale": 0.001})
    e.set_xdata("KVZ_DATA", [(1000, "ZVP0000-0200"), (1000, "_TYPE"), (1000, "2097281"),
                             (1000, "DN"), (1000, "110"), (1000, "V"), (1000, "1500")])
    # S and A at the insertion point (S along +X, A up), B 1500 below.
    e.set_xdata("KVZ_INSPT", [(1070, 0), (1010, (0, 0, 0)), (1010, (1, 0, 0)),
                              (1010, (0, 0, 0)), (1010, (0, 1, 0)),
                              (1010, (0, -1500, 0)), (1010, (0, -1501, 0))])


if case == "route":
    foundation(2, 0.2, a=0.2)
    foundation(6, -0.1)
    foundation(10, 0)
    foundation(8, 0.6)
    passage(-1, 0)
    passage(4, 0.1, rotation=180)
    passage(11, 0.2)
elif case == "single":
    foundation(2, 0.2, a=0.2)
    passage(-1, 0)
    passage(4, 0.1)
else:
    sys.exit("unknown case " + case)
doc.saveas(path)
