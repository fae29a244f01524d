#include "shared/geometry/curve_kit.h"

#include "gcge/GcGeEllipArc2d.h"

#include <algorithm>
#include <cmath>

namespace geo {

bool isSimplePiece(const GcGeCurve2d& c) {
  GcGe::EntityId t = c.type();
  return t == GcGe::kLineSeg2d || t == GcGe::kCircArc2d || t == GcGe::kEllipArc2d;
}

bool isBounded(const GcGeCurve2d& c) {
  GcGeInterval r;
  c.getInterval(r);
  return r.isBounded();
}

void paramRange(const GcGeCurve2d& c, double& lower, double& upper) {
  GcGeInterval r;
  c.getInterval(r);
  lower = r.lowerBound();
  upper = r.upperBound();
}

GcGePoint2d startOf(const GcGeCurve2d& c) {
  GcGePoint2d p;
  c.hasStartPoint(p);
  return p;
}

GcGePoint2d endOf(const GcGeCurve2d& c) {
  GcGePoint2d p;
  c.hasEndPoint(p);
  return p;
}

GcGePoint2d midOf(const GcGeCurve2d& c) {
  GcGePoint2d p;
  GcGeVector2d d;
  midPointAndDir(c, p, d);
  return p;
}

static GcGeVector2d unit(const GcGeVector2d& v) {
  double len = v.length();
  return len > 0.0 ? v / len : v;
}

GcGeVector2d startDir(const GcGeCurve2d& c) {
  double lo, hi;
  paramRange(c, lo, hi);
  return unit(c.evalDeriv(lo, 1));
}

GcGeVector2d endDir(const GcGeCurve2d& c) {
  double lo, hi;
  paramRange(c, lo, hi);
  return unit(c.evalDeriv(hi, 1));
}

void midPointAndDir(const GcGeCurve2d& c, GcGePoint2d& point, GcGeVector2d& dir) {
  double lo, hi;
  paramRange(c, lo, hi);
  double t = 0.5 * (lo + hi);
  if (c.type() == GcGe::kCompositeCrv2d || c.type() == GcGe::kEllipArc2d)
    t = c.paramAtLength(lo, 0.5 * c.length());
  point = c.evalPoint(t);
  dir = unit(c.evalDeriv(t, 1));
}

void collectPieces(const GcGeCurve2d& c, std::vector<const GcGeCurve2d*>& pieces) {
  if (c.type() != GcGe::kCompositeCrv2d) {
    pieces.push_back(&c);
    return;
  }
  const auto& comp = static_cast<const GcGeCompositeCurve2d&>(c);
  for (int i = 0; i < comp.numCurves(); ++i)
    collectPieces(*comp.curveAt(i), pieces);
}

void arcWorldSweep(const GcGeCircArc2d& arc, double& startAngle, double& sweep) {
  startAngle = arc.worldAngleAt(arc.startAng());
  sweep = arc.endAng() - arc.startAng();
  if (arc.isClockWise())
    sweep = -sweep;
}

// A sampled stand-in for pieces without a closed form.
static void polyline(const GcGeCurve2d& c, GcGePoint2dArray& points) {
  double lo, hi;
  paramRange(c, lo, hi);
  GcGeDoubleArray params;
  double eps = std::max(GcGeContext::gTol.equalPoint(), c.length() * 1e-7);
  c.getSamplePoints(lo, hi, eps, points, params);
}

static double segmentTerm(const GcGePoint2d& a, const GcGePoint2d& b) {
  return 0.5 * (a.x * b.y - b.x * a.y);
}

double areaTerm(const GcGeCurve2d& c) {
  switch (c.type()) {
  case GcGe::kLineSeg2d: {
    const auto& s = static_cast<const GcGeLineSeg2d&>(c);
    return segmentTerm(s.startPoint(), s.endPoint());
  }
  case GcGe::kCircArc2d: {
    const auto& a = static_cast<const GcGeCircArc2d&>(c);
    double t0, sweep;
    arcWorldSweep(a, t0, sweep);
    double t1 = t0 + sweep, r = a.radius();
    GcGePoint2d m = a.center();
    return 0.5 * (r * r * sweep + r * m.x * (std::sin(t1) - std::sin(t0)) -
                  r * m.y * (std::cos(t1) - std::cos(t0)));
  }
  case GcGe::kCompositeCrv2d: {
    const auto& comp = static_cast<const GcGeCompositeCurve2d&>(c);
    double sum = 0.0;
    for (int i = 0; i < comp.numCurves(); ++i)
      sum += areaTerm(*comp.curveAt(i));
    return sum;
  }
  default: {
    if (!isBounded(c))
      return 0.0;
    GcGePoint2dArray pts;
    polyline(c, pts);
    double sum = 0.0;
    for (int i = 1; i < pts.length(); ++i)
      sum += segmentTerm(pts[i - 1], pts[i]);
    return sum;
  }
  }
}

double signedArea(const GcGeCurve2d& loop) {
  double sum = areaTerm(loop);
  // A loop whose ends miss each other is closed by the chord.
  if (isBounded(loop))
    sum += segmentTerm(endOf(loop), startOf(loop));
  return sum;
}

static int segmentCrossing(const GcGePoint2d& a, const GcGePoint2d& b, const GcGePoint2d& p) {
  if ((a.y > p.y) == (b.y > p.y))
    return 0;
  double x = a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y);
  return x > p.x ? 1 : 0;
}

// One y-monotone stretch of a circle between world angles a and b.
static int arcStretchCrossing(const GcGePoint2d& centre, double r, double a, double b,
                              const GcGePoint2d& pa, const GcGePoint2d& pb, const GcGePoint2d& p) {
  if ((pa.y > p.y) == (pb.y > p.y))
    return 0;
  double dy = (p.y - centre.y) / r;
  double dx = std::sqrt(std::max(0.0, 1.0 - dy * dy)) * r;
  double x = std::cos(0.5 * (a + b)) >= 0.0 ? centre.x + dx : centre.x - dx;
  return x > p.x ? 1 : 0;
}

static int arcCrossings(const GcGeCircArc2d& arc, const GcGePoint2d& p) {
  GcGePoint2d c = arc.center();
  double r = arc.radius();
  if (p.y > c.y + r || p.y < c.y - r || p.x >= c.x + r)
    return 0;
  double t0, sweep;
  arcWorldSweep(arc, t0, sweep);
  double t1 = t0 + sweep;
  // Cut at the top and the bottom of the circle (odd multiples of pi / 2),
  // whose points are taken exactly.
  double lo = std::min(t0, t1), hi = std::max(t0, t1);
  std::vector<double> cuts{lo};
  std::vector<GcGePoint2d> points{sweep >= 0 ? arc.startPoint() : arc.endPoint()};
  double k = std::ceil((lo - kPi / 2) / kPi);
  for (double t = kPi / 2 + k * kPi; t < hi; t += kPi) {
    if (t <= lo)
      continue;
    cuts.push_back(t);
    bool top = std::fmod(std::fabs(std::round((t - kPi / 2) / kPi)), 2.0) == 0.0;
    points.push_back({c.x, top ? c.y + r : c.y - r});
  }
  cuts.push_back(hi);
  points.push_back(sweep >= 0 ? arc.endPoint() : arc.startPoint());
  int n = 0;
  for (size_t i = 1; i < cuts.size(); ++i)
    n += arcStretchCrossing(c, r, cuts[i - 1], cuts[i], points[i - 1], points[i], p);
  return n;
}

static int crossingsAtHeight(const GcGeCurve2d& piece, const GcGePoint2d& p) {
  switch (piece.type()) {
  case GcGe::kLineSeg2d: {
    const auto& s = static_cast<const GcGeLineSeg2d&>(piece);
    return segmentCrossing(s.startPoint(), s.endPoint(), p);
  }
  case GcGe::kCircArc2d:
    return arcCrossings(static_cast<const GcGeCircArc2d&>(piece), p);
  case GcGe::kCompositeCrv2d: {
    std::vector<const GcGeCurve2d*> pieces;
    collectPieces(piece, pieces);
    int n = 0;
    for (const GcGeCurve2d* c : pieces)
      n += crossingsAtHeight(*c, p);
    return n;
  }
  default: {
    if (!isBounded(piece))
      return 0;
    GcGePoint2dArray pts;
    polyline(piece, pts);
    int n = 0;
    for (int i = 1; i < pts.length(); ++i)
      n += segmentCrossing(pts[i - 1], pts[i], p);
    return n;
  }
  }
}

// The ray runs a little above the point, below the equal-point tolerance
// and above the rounding of the pieces' ends: one vertex computed from two
// pieces then lies on one side of it for both.
int rayCrossings(const GcGeCurve2d& piece, const GcGePoint2d& p) {
  double lift = std::max(0.25 * GcGeContext::gTol.equalPoint(), 1e-14 * std::fabs(p.y));
  return crossingsAtHeight(piece, GcGePoint2d(p.x, p.y + lift));
}

} // namespace geo
