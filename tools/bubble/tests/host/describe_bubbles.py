# Describes the bubbles of a saved drawing as python3-ezdxf reads it: the
# count of errors its audit finds, then one line an entity: the blocks (those of the drawing, not the layouts) with
# their content, then the model space in order, each INSERT followed by its
# attributes and its SEQEND. Numbers are rounded to 4 decimals, angles are
# degrees as the file holds them. A bubble id in the XData is shown as
# "#n", n counting the distinct ids in order; the last line lists the ids.
#   describe_bubbles.py <drawing.dxf>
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
    if code in (1010, 1011, 1012, 1013):
        return p(v)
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
            if code == 1000 and previous == (1001, "VL_SCALED_BUBBLE"):
                if v not in ids:
                    ids.append(v)
                v = "#%d" % (ids.index(v) + 1)
            out.append("%d:%s" % (code, value(code, v)))
            previous = (code, v)
    return ["xdata=" + ";".join(out)] if out else []


def common(e):
    d = e.dxf
    o = [e.dxftype(), "layer=" + d.layer, "color=%d" % d.color]
    if d.hasattr("linetype"):
        o.append("linetype=" + d.linetype)
    if d.hasattr("lineweight"):
        o.append("lw=%d" % d.lineweight)
    if d.hasattr("ltscale"):
        o.append("ltscale=" + f(d.ltscale))
    return o


def describe(e):
    t = e.dxftype()
    d = e.dxf
    o = common(e)
    if t == "LINE":
        o += ["from=" + p(d.start), "to=" + p(d.end)]
    elif t == "CIRCLE":
        o += ["centre=" + p(d.center), "r=" + f(d.radius)]
    elif t in ("ATTRIB", "TEXT"):
        if t == "ATTRIB":
            o += ["tag=" + d.tag]
        o += ["text=" + d.text, "at=" + p(d.insert), "align=" + (p(d.align_point) if d.hasattr("align_point") else "none"),
              "h=" + f(d.height), "rot=" + f(d.rotation), "wf=" + f(d.width),
              "oblique=" + f(d.oblique), "style=" + d.style,
              "halign=%d" % d.halign, "valign=%d" % d.valign]
        if t == "ATTRIB":
            o += ["flags=%d" % d.flags]
    elif t == "INSERT":
        o += ["block=" + d.name, "at=" + p(d.insert),
              "scale=" + ",".join(f(s) for s in (d.xscale, d.yscale, d.zscale)),
              "rot=" + f(d.rotation), "attribs=%d" % len(e.attribs)]
    elif t == "LEADER":
        o += ["style=" + d.dimstyle, "vertices=" + "".join(p(v) for v in e.vertices)]
    return " ".join(o + xdata(e))


for block in doc.blocks:
    if block.name.startswith("*"):
        continue
    print("BLOCK %s base=%s handle=%s" % (block.name, p(block.block.dxf.base_point), block.block_record.dxf.handle))
    for e in block:
        print("  " + describe(e))
for e in doc.modelspace():
    print(describe(e))
    if e.dxftype() == "INSERT":
        for a in e.attribs:
            print("  " + describe(a))
        if e.seqend is not None:
            print("  " + " ".join(common(e.seqend)))
print("ids " + " ".join(ids))
