// The numerical parts of elliptical arcs checked independently against a
// fine polyline: lengths, closest points, lengths along, and parameters at
// given lengths.
#include "gcge/gcge.h"

#include "test_support.h"

#include <cmath>
#include <limits>
#include <numbers>
#include <random>
#include <vector>

namespace {

constexpr double kPi = std::numbers::pi;

struct Polyline {
  std::vector<P2> points;
  std::vector<double> along; // length from the first point
};

Polyline approximate(const GcGeEllipArc2d& e, double t0, double t1, int n) {
  Polyline p;
  for (int i = 0; i <= n; ++i) {
    P2 q = e.evalPoint(t0 + (t1 - t0) * i / n);
    p.along.push_back(p.points.empty() ? 0.0 : p.along.back() + q.distanceTo(p.points.back()));
    p.points.push_back(q);
  }
  return p;
}

double distanceToPolyline(const Polyline& p, const P2& q) {
  double best = std::numeric_limits<double>::infinity();
  for (size_t i = 0; i + 1 < p.points.size(); ++i) {
    GcGeLineSeg2d s(p.points[i], p.points[i + 1]);
    best = std::min(best, s.distanceTo(q));
  }
  return best;
}

class EllipseArcs : public ::testing::TestWithParam<int> {
protected:
  // A rotated, shifted, eccentric arc, and a clockwise one.
  GcGeEllipArc2d arc() const {
    V2 major(std::cos(0.5), std::sin(0.5));
    if (GetParam() == 0)
      return GcGeEllipArc2d(P2(1, 2), major, major.perpVector(), 5, 1.5, 0.3, 4.0);
    return GcGeEllipArc2d(P2(-3, 1), major, -major.perpVector(), 2, 7, 1.0, 1.0 + 2 * kPi);
  }
};

TEST_P(EllipseArcs, LengthMatchesAFinePolyline) {
  GcGeEllipArc2d e = arc();
  Polyline p = approximate(e, e.startAng(), e.endAng(), 200000);
  EXPECT_NEAR(e.length(), p.along.back(), 1e-7);
  // Part of it, and paramAtLength back.
  double t = e.startAng() + 0.37 * (e.endAng() - e.startAng());
  Polyline part = approximate(e, e.startAng(), t, 100000);
  EXPECT_NEAR(e.length(e.startAng(), t), part.along.back(), 1e-7);
  EXPECT_NEAR(e.paramAtLength(e.startAng(), part.along.back()), t, 1e-7);
  EXPECT_NEAR(e.paramAtLength(t, part.along.back(), false), e.startAng(), 1e-7);
}

TEST_P(EllipseArcs, ClosestPointsMatchAFinePolyline) {
  GcGeEllipArc2d e = arc();
  Polyline p = approximate(e, e.startAng(), e.endAng(), 20000);
  std::mt19937 rng(7 + GetParam());
  std::uniform_real_distribution<double> coord(-12, 12);
  for (int i = 0; i < 60; ++i) {
    P2 q(coord(rng), coord(rng));
    P2 c = e.closestPointTo(q);
    double d = c.distanceTo(q);
    // The point is on the arc; no vertex of the polyline (each a point of
    // the arc) is nearer; and the polyline, which departs from the arc by
    // less than 1e-6, is not much nearer either.
    EXPECT_LT(e.distanceTo(c), 1e-12);
    double nearestVertex = std::numeric_limits<double>::infinity();
    for (const P2& v : p.points)
      nearestVertex = std::min(nearestVertex, v.distanceTo(q));
    EXPECT_LE(d, nearestVertex + 1e-12) << q.x << " " << q.y;
    EXPECT_GE(d, distanceToPolyline(p, q) - 1e-6) << q.x << " " << q.y;
  }
}

INSTANTIATE_TEST_SUITE_P(GcGeEllipArc2d, EllipseArcs, ::testing::Values(0, 1));

TEST(GcGeEllipArc2d, SamplesByDeviationStayClose) {
  V2 major(std::cos(0.2), std::sin(0.2));
  GcGeEllipArc2d e(P2(0, 0), major, major.perpVector(), 10, 0.5);
  GcGePoint2dArray pts;
  GcGeDoubleArray params;
  double eps = 1e-3;
  e.getSamplePoints(0, 2 * kPi, eps, pts, params);
  ASSERT_GT(pts.length(), 10);
  for (int i = 0; i + 1 < pts.length(); ++i) {
    // The arc between two samples stays within eps of their chord.
    GcGeLineSeg2d chord(pts[i], pts[i + 1]);
    for (int k = 1; k < 8; ++k)
      EXPECT_LE(chord.distanceTo(e.evalPoint(params[i] + (params[i + 1] - params[i]) * k / 8)), eps);
  }
  EXPECT_POINT_NEAR(pts.last(), pts.first().x, pts.first().y, 1e-12);
}

} // namespace
