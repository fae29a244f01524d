"""Drawings of the pipe connection tests, written with ezdxf: database
parts drawn as the part generator's stand-in draws them (a block with the
part's outline, based at its connection A; KVZ_DATA with the part's values;
KVZ_INSPT with both connections), in millimetres.

    make_connection_drawing.py FILE PART...

Each PART is item,x,y,angle,length[,key=value...]: the part's connection A
at (x, y), its direction turned by the angle (degrees) from -X, its
connection B the length further on; the values go into KVZ_DATA after
_TYPE (387 for items whose id has "P" as its second character and no
"_TYPE" value given).
"""
import sys

import ezdxf

path, parts = sys.argv[1], sys.argv[2:]
doc = ezdxf.new("R2000")
doc.header["$USERR5"] = 1000.0
doc.header["$INSUNITS"] = 4
for app in ("KVZ_DATA", "KVZ_INSPT"):
    doc.appids.new(app)
doc.layers.add("UT_POTRUBI", color=1)
msp = doc.modelspace()

for n, spec in enumerate(parts):
    fields = spec.split(",")
    item, x, y, angle, length = fields[0], *map(float, fields[1:5])
    values = dict(f.split("=", 1) for f in fields[5:])
    half = 10.0
    block = doc.blocks.new("DIL%d" % (n + 1))
    for a, b in (((0, -half), (length, -half)), ((length, -half), (length, half)),
                 ((length, half), (0, half)), ((0, half), (0, -half))):
        block.add_line(a, b)
    kind = values.pop("_TYPE", "387" if item[1] == "P" else "0")
    data = [(1000, item), (1000, "_TYPE"), (1000, kind)]
    for key, value in values.items():
        data += [(1000, key), (1000, value)]
    data += [(1000, "_NOTE"), (1000, "GUIDE")]
    insert = msp.add_blockref(block.name, (x, y), dxfattribs={"rotation": angle, "layer": "UT_POTRUBI"})
    insert.set_xdata("KVZ_DATA", data)
    insert.set_xdata("KVZ_INSPT", [(1070, 0), (1010, (0, 0, 0)), (1010, (-1, 0, 0)),
                                   (1010, (length, 0, 0)), (1010, (length + 1, 0, 0))])
doc.saveas(path)
