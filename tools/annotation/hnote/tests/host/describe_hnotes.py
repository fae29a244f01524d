# Describes the height notes of a saved drawing as python3-ezdxf reads it:
# the count of errors its audit finds, then one line an entity of the model
# space in order; an INSERT is followed by the content of its block ("  |"),
# its attributes and its SEQEND ("  "). Numbers are rounded to 4 decimals,
# angles are degrees as the file holds them. A note id (VL_ASSOCDESC1) is
# shown as "#n", n counting the distinct ids in order; the last line lists
# the ids. A block named as an arrow head is described at the end.
#   describe_hnotes.py <drawing.dxf>
import sys
import ezdxf

doc = ezdxf.readfile(sys.argv[1])
print("audit %d" % len(doc.audit().errors))
ids = []


def f(v):
    v = round(float(v), 4) + 0.0
    if abs(v) < 5e-5:
        v = 0.0
    return ("%.4f" % v).rstrip("0").rstrip(".")


def p(v):
    return "(" + ",".join(f(c) for c in tuple(v)[:2]) + ")"


def value(code, v):
    if code in (1040, 1041, 1042):
        return f(v)
    return str(v)


def xdata(e):
    if not e.xdata:
        return []
    out = []
    for app, tags in e.xdata.data.items():
        tags = list(tags)
        if not tags or tags[0][0] != 1001:
            tags = [(1001, app)] + tags
        previous = None
        for code, v in tags:
            if code == 1000 and previous == (1001, "VL_ASSOCDESC1"):
                if v not in ids:
                    ids.append(v)
                v = "#%d" % (ids.index(v) + 1)
            if code == 1005:
                record = doc.entitydb.get(v)
                v = "->" + (record.dxf.name if record is not None else "?")
            out.append("%d:%s" % (code, value(code, v)))
            previous = (code, v)
    return ["xdata=" + ";".join(out)] if out else []


def common(e):
    d = e.dxf
    o = [e.dxftype(), "layer=" + d.layer, "color=%d" % d.color]
    if d.hasattr("linetype"):
        o.append("lt=" + d.linetype)
    if d.hasattr("lineweight"):
        o.append("lw=%d" % d.lineweight)
    return o


def describe(e):
    t = e.dxftype()
    d = e.dxf
    o = common(e)
    if t == "LINE":
        o += ["from=" + p(d.start), "to=" + p(d.end)]
    elif t == "LWPOLYLINE":
        o += ["closed=%d" % int(e.closed), "points=" + "".join(p(v) for v in e.get_points("xy"))]
    elif t == "SOLID":
        o += ["corners=" + "".join(p(d.get(k)) for k in ("vtx0", "vtx1", "vtx2", "vtx3"))]
    elif t == "ATTRIB":
        o += ["tag=" + d.tag, "text=" + d.text, "at=" + p(d.insert),
              "align=" + (p(d.align_point) if d.hasattr("align_point") else "none"),
              "h=" + f(d.height), "rot=" + f(d.rotation), "wf=" + f(d.width), "style=" + d.style,
              "halign=%d" % d.halign, "valign=%d" % d.valign, "flags=%d" % d.flags]
    elif t == "INSERT":
        o += ["at=" + p(d.insert), "scale=" + ",".join(f(s) for s in (d.xscale, d.yscale, d.zscale)),
              "rot=" + f(d.rotation), "anonymous=%d" % int(d.name.startswith("*"))]
    elif t == "LEADER":
        o += ["vertices=" + "".join(p(v) for v in e.vertices)]
    return " ".join(o + xdata(e))


for e in doc.modelspace():
    print(describe(e))
    if e.dxftype() == "INSERT":
        block = doc.blocks.get(e.dxf.name)
        for inner in block:
            print("  | " + describe(inner))
        for a in e.attribs:
            print("  " + describe(a))
        if e.seqend is not None:
            print("  " + " ".join(common(e.seqend) + xdata(e.seqend)))
for block in doc.blocks:
    if block.name.startswith("_"):
        print("BLOCK %s %s" % (block.name, " / ".join(describe(e) for e in block)))
print("ids " + " ".join(ids))
