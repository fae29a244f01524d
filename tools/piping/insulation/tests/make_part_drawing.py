"""Drawings of database parts for the insulation and flange label tests,
written with ezdxf.

    make_part_drawing.py FILE JSON

JSON is an object: "units" (drawing units per metre, $USERR5: 1000 for
millimetres, 1 for metres), "scale" (the drawing scale, 1 by
default, $USERI1) and "entities", a list of:

  {"part": ..., "at": [x, y], "angle": degrees, "outline": [[x, y], ...],
   "points": [{"name": "50", "p": [x, y], "d": [dx, dy], "letter": "A"}],
   "extra": [...more point records only in _PTS...], "values": {key: value},
   "layer": "ZTI_POTRUBI"}
      a part: its block the closed outline (block coordinates), KVZ_DATA
      with the item id, _TYPE 0, _PTS (every record, fields ended by a line
      feed, written ^J as DXF writes it) and the values, and KVZ_INSPT with
      the points (the extra records have no KVZ_INSPT pair);
  {"line": [[x, y], [x, y]]}, {"text": "...", "at": [x, y]},
  {"insulation": [[x, y], [x, y]]} (a LINE with the KVZ_PIPE_INSULATION XData).
"""
import json
import sys

import ezdxf

path, spec = sys.argv[1], json.loads(sys.argv[2])
doc = ezdxf.new("R2000")
doc.header["$USERR5"] = float(spec.get("units", 1000))
doc.header["$USERI1"] = int(spec.get("scale", 1))
for app in ("KVZ_DATA", "KVZ_INSPT", "KVZ_PIPE_INSULATION"):
    doc.appids.new(app)
msp = doc.modelspace()


def record(point):
    return "%s^J1^J0^J%s^J" % (point.get("name", ""), point.get("letter", ""))


for n, e in enumerate(spec["entities"]):
    if "line" in e:
        msp.add_line(*e["line"])
    elif "text" in e:
        msp.add_text(e["text"], dxfattribs={"insert": e["at"], "height": 2.5})
    elif "insulation" in e:
        msp.add_line(*e["insulation"]).set_xdata("KVZ_PIPE_INSULATION", [(1000, "")])
    else:
        layer = e.get("layer", "ZTI_POTRUBI")
        if layer not in doc.layers:
            doc.layers.add(layer)
        block = doc.blocks.new("DIL%d" % (n + 1))
        outline = e["outline"]
        for a, b in zip(outline, outline[1:] + outline[:1]):
            block.add_line(a, b)
        points = e.get("points", [])
        records = points + e.get("extra", [])
        pts = "%d^J" % len(records) + "".join(record(p) for p in records)
        data = [(1000, e["part"]), (1000, "_TYPE"), (1000, "0"), (1000, "_PTS"), (1000, pts)]
        for key, value in e.get("values", {}).items():
            data += [(1000, key), (1000, value)]
        inspt = [(1070, 0)]
        for p in points:
            x, y = p["p"]
            dx, dy = p["d"]
            inspt += [(1010, (x, y, 0)), (1010, (x + dx, y + dy, 0))]
        insert = msp.add_blockref(block.name, e.get("at", (0, 0)),
                                  dxfattribs={"rotation": e.get("angle", 0), "layer": layer})
        insert.set_xdata("KVZ_DATA", data)
        insert.set_xdata("KVZ_INSPT", inspt)
doc.saveas(path)
