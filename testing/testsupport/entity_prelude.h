// A Python prelude for host tests that print what a saved drawing holds:
// doc and msp of the drawing named by the script's first argument, n(v)
// (a number to six places, trailing zeros dropped), p(v) (a point "x,y"),
// tags(t) (XData tags with rounded reals) and entity(e) (one line: type,
// layer, colour, the geometry of lines, polylines with their bulges, arcs,
// circles and texts, and the XData).
#pragma once

namespace vl::testing {

inline constexpr char kEntityPrelude[] = R"(import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
msp = doc.modelspace()
def n(v):
    r = round(v, 6)
    return ("%.6f" % r).rstrip("0").rstrip(".") if r else "0"
def p(v):
    return n(v[0]) + "," + n(v[1])
def tags(t):
    return [(c, round(v, 6) if isinstance(v, float) else v) for c, v in t]
def entity(e):
    t = e.dxftype()
    d = e.dxf
    xdata = [(a, [tuple(x) for x in e.get_xdata(a)]) for a in sorted(e.xdata.data)] if e.xdata else []
    head = "%s %s %s" % (t, d.layer, d.get("color", 256))
    if t == "LINE": body = p(d.start) + " " + p(d.end)
    elif t == "LWPOLYLINE": body = " ".join(p(v) + ("/%g" % v[4] if v[4] else "") for v in e.get_points()) + (" closed" if e.closed else "")
    elif t == "ARC": body = p(d.center) + " %g %g %g" % (d.radius, d.start_angle, d.end_angle)
    elif t == "CIRCLE": body = p(d.center) + " %g" % d.radius
    elif t == "TEXT": body = "%r %s %g" % (d.text, p(d.insert), d.height)
    else: body = ""
    return head + " " + body + (" " + repr(xdata) if xdata else "")
)";

}  // namespace vl::testing
