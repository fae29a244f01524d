// Intersections of every pair of curve kinds: crossing, touching,
// overlapping, parallel and apart, each worked out by hand.
#include "gcge/gcge.h"

#include "test_support.h"

#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr double kPi = std::numbers::pi;
using CurvePtr = std::shared_ptr<GcGeCurve2d>;

CurvePtr seg(double x1, double y1, double x2, double y2) {
  return std::make_shared<GcGeLineSeg2d>(P2(x1, y1), P2(x2, y2));
}
CurvePtr line(double x1, double y1, double x2, double y2) {
  return std::make_shared<GcGeLine2d>(P2(x1, y1), P2(x2, y2));
}
CurvePtr ray(double x, double y, double dx, double dy) {
  return std::make_shared<GcGeRay2d>(P2(x, y), V2(dx, dy));
}
CurvePtr arc(double cx, double cy, double r, double a0 = 0, double a1 = 2 * kPi, bool cw = false) {
  return std::make_shared<GcGeCircArc2d>(P2(cx, cy), r, a0, a1, V2(1, 0), cw);
}
CurvePtr ellipse(double cx, double cy, double a, double b, double angle = 0, double t0 = 0,
                 double t1 = 2 * kPi) {
  V2 major(std::cos(angle), std::sin(angle));
  return std::make_shared<GcGeEllipArc2d>(P2(cx, cy), major, major.perpVector(), a, b, t0, t1);
}
CurvePtr polyline(std::vector<P2> pts, bool close) {
  GcGeCurve2dPtrArray pieces;
  for (size_t i = 0; i + 1 < pts.size(); ++i)
    pieces.append(new GcGeLineSeg2d(pts[i], pts[i + 1]));
  if (close)
    pieces.append(new GcGeLineSeg2d(pts.back(), pts.front()));
  return std::make_shared<GcGeCompositeCurve2d>(pieces);
}
CurvePtr square(double x, double y, double size) {
  return polyline({P2(x, y), P2(x + size, y), P2(x + size, y + size), P2(x, y + size)}, true);
}

struct Expected {
  double x, y;
  bool tangential;
};

struct Case {
  std::string name;
  CurvePtr a, b;
  std::vector<Expected> points; // in order along a
  int overlaps = 0;
};

void check(const Case& c) {
  SCOPED_TRACE(c.name);
  GcGeCurveCurveInt2d hits(*c.a, *c.b);
  ASSERT_EQ(hits.numIntPoints(), static_cast<int>(c.points.size()));
  EXPECT_EQ(hits.overlapCount(), c.overlaps);
  for (int i = 0; i < hits.numIntPoints(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_POINT_NEAR(hits.intPoint(i), c.points[i].x, c.points[i].y, 1e-9);
    EXPECT_EQ(hits.isTangential(i), c.points[i].tangential);
    double t1, t2;
    hits.getIntParams(i, t1, t2);
    // The parameters lead back to the point on each curve.
    EXPECT_LT(c.a->evalPoint(t1).distanceTo(hits.intPoint(i)), 1e-9);
    EXPECT_LT(c.b->evalPoint(t2).distanceTo(hits.intPoint(i)), 1e-9);
    EXPECT_TRUE(c.a->isOn(t1));
    EXPECT_TRUE(c.b->isOn(t2));
  }
  // Swapping the curves finds the same points.
  GcGeCurveCurveInt2d swapped(*c.b, *c.a);
  EXPECT_EQ(swapped.numIntPoints(), hits.numIntPoints());
  EXPECT_EQ(swapped.overlapCount(), hits.overlapCount());
}

TEST(GcGeCurveCurveInt2d, StraightCurves) {
  const double s3 = std::sqrt(3.0);
  (void)s3;
  std::vector<Case> cases = {
      {"crossing", seg(0, 0, 2, 2), seg(0, 2, 2, 0), {{1, 1, false}}},
      {"end on interior (T)", seg(0, 0, 2, 0), seg(1, 0, 1, 5), {{1, 0, false}}},
      {"ends meet at a corner", seg(0, 0, 1, 0), seg(1, 0, 1, 1), {{1, 0, false}}},
      {"collinear end to end", seg(0, 0, 1, 0), seg(1, 0, 2, 0), {{1, 0, true}}},
      {"collinear overlap", seg(0, 0, 3, 0), seg(2, 0, 5, 0), {}, 1},
      {"collinear apart", seg(0, 0, 1, 0), seg(2, 0, 3, 0), {}},
      {"parallel", seg(0, 0, 1, 0), seg(0, 1, 1, 1), {}},
      {"apart", seg(0, 0, 1, 0), seg(2, 1, 3, 5), {}},
      {"short of the other", seg(0, 0, 1, 0), seg(0.5, 0.1, 0.5, 3), {}},
      {"within the tolerance", seg(0, 0, 1, 0), seg(1 + 0.5e-10, -1, 1 + 0.5e-10, 1), {{1, 0, false}}},
      {"just beyond it", seg(0, 0, 1, 0), seg(1 + 2e-10, -1, 1 + 2e-10, 1), {}},
      {"segment and line", seg(0, 0, 1, 0), line(0.5, 7, 0.5, 8), {{0.5, 0, false}}},
      {"line missing a segment", seg(0, 0, 1, 0), line(5, -1, 5, 1), {}},
      {"ray towards", seg(0, 0, 1, 0), ray(0.5, 1, 0, -1), {{0.5, 0, false}}},
      {"ray away", seg(0, 0, 1, 0), ray(0.5, 1, 0, 1), {}},
      {"ray along a segment", seg(0, 0, 4, 0), ray(1, 0, 1, 0), {}, 1},
      {"lines crossing", line(0, 0, 1, 1), line(0, 3, 1, 2), {{1.5, 1.5, false}}},
      {"one line", line(0, 0, 1, 1), line(5, 5, 3, 3), {}, 1},
  };
  for (const Case& c : cases)
    check(c);
}

TEST(GcGeCurveCurveInt2d, OverlapRangesOfStraightCurves) {
  GcGeLineSeg2d a(P2(0, 0), P2(3, 0)), b(P2(5, 0), P2(2, 0));
  GcGeCurveCurveInt2d hits(a, b);
  ASSERT_EQ(hits.overlapCount(), 1);
  GcGeInterval r1, r2;
  hits.getOverlapRanges(0, r1, r2);
  EXPECT_NEAR(r1.lowerBound(), 2.0 / 3, 1e-15);
  EXPECT_NEAR(r1.upperBound(), 1, 1e-15);
  EXPECT_NEAR(r2.lowerBound(), 2.0 / 3, 1e-15);
  EXPECT_NEAR(r2.upperBound(), 1, 1e-15);
  EXPECT_EQ(hits.overlapDirection(0), GcGe::kOppositeDirection);
  GcGeRay2d r(P2(1, 0), V2(1, 0));
  GcGeLine2d l(P2(0, 0), V2(2, 0));
  GcGeCurveCurveInt2d unbounded(r, l);
  ASSERT_EQ(unbounded.overlapCount(), 1);
  unbounded.getOverlapRanges(0, r1, r2);
  EXPECT_TRUE(r1.isBoundedBelow());
  EXPECT_FALSE(r1.isBoundedAbove());
  EXPECT_NEAR(r2.lowerBound(), 0.5, 1e-15);
}

TEST(GcGeCurveCurveInt2d, StraightCurvesAndArcs) {
  const double s3 = std::sqrt(3.0);
  std::vector<Case> cases = {
      {"through a circle", seg(-3, 0, 3, 0), arc(0, 0, 2), {{-2, 0, false}, {2, 0, false}}},
      {"one crossing", seg(0, 0, 3, 0), arc(0, 0, 2), {{2, 0, false}}},
      {"tangent", seg(-3, 2, 3, 2), arc(0, 0, 2), {{0, 2, true}}},
      {"tangent within the tolerance", seg(-3, 2 + 5e-11, 3, 2 + 5e-11), arc(0, 0, 2), {{0, 2, true}}},
      {"passing by", seg(-3, 2 + 1e-9, 3, 2 + 1e-9), arc(0, 0, 2), {}},
      {"outside the arc", seg(-3, -1, 3, -1), arc(0, 0, 2, 0, kPi), {}},
      {"at the arc's start", seg(0, 0, 3, 0), arc(0, 0, 2, 0, kPi / 2), {{2, 0, false}}},
      {"tangent at the arc's end", seg(-1, 2, 3, 2), arc(0, 0, 2, 0, kPi / 2), {{0, 2, true}}},
      {"segment inside", seg(-1, 0, 1, 0), arc(0, 0, 2), {}},
      {"clockwise arc", seg(0, -3, 0, 3), arc(0, 0, 2, 0, kPi, true), {{0, -2, false}}},
      {"line through two arcs' points", line(0, 1, 1, 1), arc(0, 0, 2, 0, kPi), {{-s3, 1, false}, {s3, 1, false}}},
      {"ray from inside", ray(0, 0, 1, 1), arc(0, 0, 2), {{std::sqrt(2.0), std::sqrt(2.0), false}}},
  };
  for (const Case& c : cases)
    check(c);
}

TEST(GcGeCurveCurveInt2d, ArcsAndArcs) {
  const double s3 = std::sqrt(3.0);
  std::vector<Case> cases = {
      {"two crossings", arc(0, 0, 2), arc(2, 0, 2), {{1, s3, false}, {1, -s3, false}}},
      {"external contact", arc(0, 0, 1), arc(3, 0, 2), {{1, 0, true}}},
      {"internal contact", arc(0, 0, 3), arc(1, 0, 2), {{3, 0, true}}},
      {"concentric", arc(0, 0, 1), arc(0, 0, 2), {}},
      {"apart", arc(0, 0, 1), arc(5, 0, 1), {}},
      {"nested", arc(0, 0, 5), arc(1, 0, 1), {}},
      {"arcs of crossing circles", arc(0, 0, 2, 0, kPi / 2), arc(2, 0, 2, kPi / 2, kPi), {{1, s3, false}}},
      {"arcs missing each other", arc(0, 0, 2, 0, kPi / 2), arc(2, 0, 2, kPi, 1.5 * kPi), {}},
      {"ends meeting on one circle", arc(0, 0, 2, 0, kPi / 2), arc(0, 0, 2, kPi / 2, kPi), {{0, 2, true}}},
      {"one circle, overlapping", arc(0, 0, 2, 0, kPi), arc(0, 0, 2, kPi / 2, 3 * kPi / 2), {}, 1},
      {"one circle, apart", arc(0, 0, 2, 0, 1), arc(0, 0, 2, 2, 3), {}},
      {"one circle, both ends", arc(0, 0, 1, 0, 1.5 * kPi), arc(0, 0, 1, 1.5 * kPi, 2 * kPi), {{1, 0, true}, {0, -1, true}}},
      // Quarter arcs round (0,0) and (1,1), both radius 1, meeting at both ends.
      {"ends meeting across", arc(0, 0, 1, 0, kPi / 2), arc(1, 1, 1, kPi, 1.5 * kPi), {{1, 0, false}, {0, 1, false}}},
  };
  for (const Case& c : cases)
    check(c);
}

TEST(GcGeCurveCurveInt2d, OverlapOfArcsOnOneCircle) {
  GcGeCircArc2d a(P2(0, 0), 2, 0, kPi), b(P2(0, 0), 2, kPi / 2, 3 * kPi / 2);
  GcGeCurveCurveInt2d hits(a, b);
  ASSERT_EQ(hits.overlapCount(), 1);
  GcGeInterval r1, r2;
  hits.getOverlapRanges(0, r1, r2);
  EXPECT_NEAR(r1.lowerBound(), kPi / 2, 1e-14);
  EXPECT_NEAR(r1.upperBound(), kPi, 1e-14);
  EXPECT_NEAR(r2.lowerBound(), kPi / 2, 1e-14);
  EXPECT_NEAR(r2.upperBound(), kPi, 1e-14);
  EXPECT_EQ(hits.overlapDirection(0), GcGe::kSameDirection);
  // The same half circle run the other way round.
  GcGeCircArc2d back = a;
  back.gcReverseParam();
  GcGeCurveCurveInt2d opposite(a, back);
  ASSERT_EQ(opposite.overlapCount(), 1);
  EXPECT_EQ(opposite.overlapDirection(0), GcGe::kOppositeDirection);
  opposite.getOverlapRanges(0, r1, r2);
  EXPECT_NEAR(r1.upperBound() - r1.lowerBound(), kPi, 1e-14);
  EXPECT_NEAR(r2.upperBound() - r2.lowerBound(), kPi, 1e-14);
}

TEST(GcGeCurveCurveInt2d, Ellipses) {
  const double x1 = 3 / std::sqrt(10.0);
  const double cx = std::sqrt(27.0 / 8), cy = std::sqrt(5.0 / 8);
  const double e = std::sqrt(0.9);
  std::vector<Case> cases = {
      {"segment through", seg(-4, 0, 4, 0), ellipse(0, 0, 3, 1), {{-3, 0, false}, {3, 0, false}}},
      {"line y = x", line(0, 0, 1, 1), ellipse(0, 0, 3, 1), {{-x1, -x1, false}, {x1, x1, false}}},
      {"tangent segment", seg(-4, 1, 4, 1), ellipse(0, 0, 3, 1), {{0, 1, true}}},
      {"passing by", seg(-4, 1 + 1e-9, 4, 1 + 1e-9), ellipse(0, 0, 3, 1), {}},
      {"rotated, tangent", line(0, 3, 1, 3), ellipse(0, 0, 3, 1, kPi / 2), {{0, 3, true}}},
      {"half ellipse", seg(-4, 0.5, 4, 0.5), ellipse(0, 0, 3, 1, 0, kPi, 2 * kPi), {}},
      {"circle inside touching", arc(0, 0, 1), ellipse(0, 0, 3, 1), {{0, 1, true}, {0, -1, true}}},
      {"circle crossing", arc(0, 0, 2), ellipse(0, 0, 3, 1), {{cx, cy, false}, {-cx, cy, false}, {-cx, -cy, false}, {cx, -cy, false}}},
      {"crossed ellipses", ellipse(0, 0, 3, 1), ellipse(0, 0, 3, 1, kPi / 2), {{e, e, false}, {-e, e, false}, {-e, -e, false}, {e, -e, false}}},
      {"touching ellipses", ellipse(0, 0, 3, 1), ellipse(0, 0, 3, 2), {{3, 0, true}, {-3, 0, true}}},
      {"apart", ellipse(0, 0, 3, 1), ellipse(10, 0, 3, 1), {}},
      {"one ellipse, two arcs", ellipse(0, 0, 3, 1, 0, 0, kPi), ellipse(0, 0, 3, 1, 0, kPi / 2, 3 * kPi / 2), {}, 1},
      {"arcs meeting at their ends", ellipse(0, 0, 3, 1, 0, 0, kPi / 2), ellipse(0, 0, 3, 1, 0, kPi / 2, kPi), {{0, 1, true}}},
  };
  for (const Case& c : cases)
    check(c);
}

TEST(GcGeCurveCurveInt2d, Composites) {
  std::vector<Case> cases = {
      {"line across a square", square(0, 0, 2), seg(1, -1, 1, 3), {{1, 0, false}, {1, 2, false}}},
      // The diagonal goes through two corners and crosses at both.
      {"diagonal through corners", square(0, 0, 2), line(-1, -1, 3, 3), {{0, 0, false}, {2, 2, false}}},
      // A line that only touches a corner from outside.
      {"touching a corner", square(0, 0, 2), line(-1, 1, 1, -1), {{0, 0, true}}},
      {"along an edge", square(0, 0, 2), seg(-1, 0, 3, 0), {}, 1},
      {"overlapping squares", square(0, 0, 2), square(1, 1, 2), {{2, 1, false}, {1, 2, false}}},
      {"arc over a corner", square(0, 0, 2), arc(2, 2, 1), {{2, 1, false}, {1, 2, false}}},
      {"open chains meeting at ends", polyline({P2(0, 0), P2(1, 0), P2(1, 1)}, false),
       polyline({P2(1, 1), P2(2, 1), P2(2, 2)}, false), {{1, 1, false}}},
  };
  for (const Case& c : cases)
    check(c);
}

TEST(GcGeCurveCurveInt2d, CompositeParametersAreAlongTheComposite) {
  auto sq = square(0, 0, 2);
  GcGeLineSeg2d cut(P2(1, -1), P2(1, 3));
  GcGeCurveCurveInt2d hits(*sq, cut);
  ASSERT_EQ(hits.numIntPoints(), 2);
  double t1, t2;
  hits.getIntParams(0, t1, t2);
  EXPECT_NEAR(t1, 1, 1e-12);
  EXPECT_NEAR(t2, 0.25, 1e-12);
  hits.getIntParams(1, t1, t2);
  EXPECT_NEAR(t1, 5, 1e-12);
  hits.swapCurves();
  hits.getIntParams(0, t1, t2);
  EXPECT_NEAR(t1, 0.25, 1e-12);
  EXPECT_NEAR(t2, 1, 1e-12);
  // Along an edge: the overlap in the composite's parameter.
  GcGeLineSeg2d edge(P2(3, 2), P2(-1, 2));
  GcGeCurveCurveInt2d along(*sq, edge);
  ASSERT_EQ(along.overlapCount(), 1);
  GcGeInterval r1, r2;
  along.getOverlapRanges(0, r1, r2);
  EXPECT_NEAR(r1.lowerBound(), 4, 1e-12);
  EXPECT_NEAR(r1.upperBound(), 6, 1e-12);
  EXPECT_NEAR(r2.lowerBound(), 0.25, 1e-12);
  EXPECT_NEAR(r2.upperBound(), 0.75, 1e-12);
  EXPECT_EQ(along.overlapDirection(0), GcGe::kSameDirection);
}

TEST(GcGeCurveCurveInt2d, HonoursTheToleranceGiven) {
  GcGeLineSeg2d a(P2(0, 0), P2(1, 0)), b(P2(1.001, -1), P2(1.001, 1));
  EXPECT_EQ(GcGeCurveCurveInt2d(a, b).numIntPoints(), 0);
  EXPECT_EQ(GcGeCurveCurveInt2d(a, b, GcGeTol(0.01, 1e-9)).numIntPoints(), 1);
  GcGeCircArc2d c(P2(0, 0), 1);
  GcGeLineSeg2d near(P2(-2, 1.001), P2(2, 1.001));
  GcGeCurveCurveInt2d loose(c, near, GcGeTol(0.01, 1e-9));
  ASSERT_EQ(loose.numIntPoints(), 1);
  EXPECT_TRUE(loose.isTangential(0));
}

} // namespace
