// Reading the boundary paths of HATCH data.
//
// Angles are radians. A clockwise arc or ellipse edge (73 0) stores the
// complements of the angles of its counter-clockwise form, end first; read
// as a clockwise bridge arc from the stored start to the stored end it is
// the same curve. Ellipse edges store the polar angles of their end
// parameters in the ellipse's own frame.
#include <cmath>

#include "gcge/GcGeCircArc2d.h"
#include "gcge/GcGeEllipArc2d.h"
#include "gcge/GcGeLineSeg2d.h"
#include "shared/ltent/lt_hatch.h"
#include "shared/rb/rb_chain.h"

namespace {

// Walks the entries one by one, taking those of the expected codes.
struct cursor {
  const resbuf_16* at;

  bool take(int code, const resbuf_16*& out) {
    if (!at || at->restype != code)
      return false;
    out = at;
    at = at->rbnext;
    return true;
  }
  bool takeInt(int code, int& out) {
    const resbuf_16* rb;
    if (!take(code, rb))
      return false;
    out = groupCodeClass(code) == kClassInt32 ? rb->resval.rlong : rb->resval.rint;
    return true;
  }
  bool takeReal(int code, double& out) {
    const resbuf_16* rb;
    if (!take(code, rb))
      return false;
    out = rb->resval.rreal;
    return true;
  }
  bool takePoint(int code, GcGePoint2d& out) {
    const resbuf_16* rb;
    if (!take(code, rb))
      return false;
    out = rbToPoint2d(rb);
    return true;
  }
};

// The parameter of the ellipse point at the polar angle in its frame.
double ellipseParam(double polar, double ratio) {
  return std::atan2(std::sin(polar), ratio * std::cos(polar));
}

bool readPolylinePath(cursor& c, GcGeCompositeCurve2d& loop) {
  int hasBulge = 0, closed = 0, count = 0;
  if (!c.takeInt(72, hasBulge) || !c.takeInt(73, closed) || !c.takeInt(93, count) || count < 1)
    return false;
  GcGePoint2dArray points;
  GcGeDoubleArray bulges;
  for (int i = 0; i < count; ++i) {
    GcGePoint2d p;
    double bulge = 0.0;
    if (!c.takePoint(10, p))
      return false;
    c.takeReal(42, bulge);
    points.append(p);
    bulges.append(bulge);
  }
  // A path is always closed: a last span back to the first vertex unless
  // the last vertex is the first one.
  int spans = points.first().isEqualTo(points.last()) && count > 1 ? count - 1 : count;
  for (int i = 0; i < spans; ++i) {
    const GcGePoint2d& from = points[i];
    const GcGePoint2d& to = points[(i + 1) % count];
    if (from.isEqualTo(to))
      continue;
    if (bulges[i] != 0.0)
      loop.append(new GcGeCircArc2d(from, to, bulges[i]));
    else
      loop.append(new GcGeLineSeg2d(from, to));
  }
  return loop.numCurves() > 0;
}

bool readEdge(cursor& c, GcGeCompositeCurve2d& loop) {
  int type = 0;
  if (!c.takeInt(72, type))
    return false;
  GcGePoint2d p, q;
  double radius = 0.0, ratio = 1.0, start = 0.0, end = 0.0;
  int ccw = 1;
  switch (type) {
  case 1:
    if (!c.takePoint(10, p) || !c.takePoint(11, q))
      return false;
    loop.append(new GcGeLineSeg2d(p, q));
    return true;
  case 2:
    if (!c.takePoint(10, p) || !c.takeReal(40, radius) || !c.takeReal(50, start) ||
        !c.takeReal(51, end))
      return false;
    c.takeInt(73, ccw);
    loop.append(new GcGeCircArc2d(p, radius, start, end, GcGeVector2d::kXAxis, ccw == 0));
    return true;
  case 3: {
    if (!c.takePoint(10, p) || !c.takePoint(11, q) || !c.takeReal(40, ratio) ||
        !c.takeReal(50, start) || !c.takeReal(51, end))
      return false;
    c.takeInt(73, ccw);
    GcGeVector2d major = q.asVector();
    double a = major.length();
    if (a <= 0.0)
      return false;
    GcGeVector2d minor = major.perpVector();
    if (ccw == 0)
      minor.negate();
    double from = ellipseParam(start, ratio);
    double to = ellipseParam(end, ratio);
    const double twoPi = 2.0 * 3.14159265358979323846;
    if (end - start >= twoPi - 1e-12)
      to = from + twoPi;
    else
      while (to <= from)
        to += twoPi;
    loop.append(new GcGeEllipArc2d(p, major / a, minor / a, a, a * ratio, from, to));
    return true;
  }
  default:
    return false;  // splines are not read
  }
}

}  // namespace

bool readHatchLoops(const resbuf_16* count91, GcArray<GcGeCompositeCurve2d*>& loops,
                    GcGeIntArray& flags, const resbuf_16*& after) {
  if (!count91 || count91->restype != 91)
    return false;
  int count = count91->resval.rlong;
  cursor c{count91->rbnext};
  GcArray<GcGeCompositeCurve2d*> read;
  GcGeIntArray readFlags;
  bool ok = true;
  for (int i = 0; ok && i < count; ++i) {
    int pathFlags = 0;
    if (!c.takeInt(92, pathFlags)) {
      ok = false;
      break;
    }
    GcGeCompositeCurve2d* loop = new GcGeCompositeCurve2d;
    read.append(loop);
    readFlags.append(pathFlags);
    if (pathFlags & 2) {
      ok = readPolylinePath(c, *loop);
    } else {
      int edges = 0;
      ok = c.takeInt(93, edges);
      for (int e = 0; ok && e < edges; ++e)
        ok = readEdge(c, *loop);
      ok = ok && loop->numCurves() > 0;
    }
    int sources = 0;
    if (ok && c.takeInt(97, sources)) {
      const resbuf_16* ignored;
      for (int s = 0; s < sources && c.take(330, ignored); ++s) {
      }
    }
  }
  if (!ok) {
    for (GcGeCompositeCurve2d* loop : read)
      delete loop;
    return false;
  }
  loops.append(read);
  flags.append(readFlags);
  after = c.at;
  return true;
}
