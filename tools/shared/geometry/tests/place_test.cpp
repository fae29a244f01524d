// Points and curves against closed curves: on, inside and outside, with
// rays that pass through vertices and touch arcs.
#include "shared/geometry/point_in.h"

#include "shapes.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

struct PointCase {
  double x, y;
  int expected;
};

// A square with a round top: the arc from (10, 10) to (0, 10) bulges up to
// y = 15.
std::unique_ptr<GcGeCurve2d> domedSquare() {
  return std::unique_ptr<GcGeCurve2d>(polyline({{0, 0}, {10, 0}, {10, 10, 1.0}, {0, 10}}));
}

TEST(PointInCurve, TableOfPlacesWithVertexRaysAndTangents) {
  auto shape = domedSquare();
  const PointCase cases[] = {
      {5, 5, 1},     // plainly inside
      {15, 5, 0},    // right of everything
      {-5, 5, 0},    // the ray crosses both sides
      {5, 0, 2},     // on the bottom
      {10, 5, 2},    // on the right side
      {5, 15, 2},    // the top of the arc
      {5, 12, 1},    // under the dome
      {-3, 15, 0},   // the ray touches the dome's top: not a crossing
      {-3, 10, 0},   // the ray runs through both arc ends (vertices)
      {-3, 0, 0},    // the ray runs along the bottom
      {-3, 14.99, 0}, // just under the top: two crossings
      {4.99, 14.99, 1},
      {5, -1e-3, 0},
      {5, 1e-3, 1},
  };
  for (const PointCase& c : cases)
    EXPECT_EQ(pointInCurve({c.x, c.y}, *shape), c.expected) << c.x << ", " << c.y;
}

TEST(PointInCurve, RayThroughAVertexOfATriangleCountsOnce) {
  // The apex (5, 10) and a vertex the ray meets from the side.
  std::unique_ptr<GcGeCurve2d> tri(polyline({{0, 0}, {10, 0}, {5, 10}}));
  EXPECT_EQ(pointInCurve({-1, 10}, *tri), 0); // touches the apex only
  EXPECT_EQ(pointInCurve({2, 0}, *tri), 2);
  std::unique_ptr<GcGeCurve2d> diamond(polyline({{5, 0}, {10, 5}, {5, 10}, {0, 5}}));
  EXPECT_EQ(pointInCurve({2, 5}, *diamond), 1); // the ray leaves through (10, 5)
  EXPECT_EQ(pointInCurve({-2, 5}, *diamond), 0);
}

TEST(PointInCurves, SeveralLoopsCountTogether) {
  GcGeCurve2dPtrArray loops;
  loops.append(rectangle(0, 0, 10, 10));
  loops.append(circleLoop(5, 5, 2));
  EXPECT_EQ(pointInCurves({5, 5}, loops), 0); // in the hole
  EXPECT_EQ(pointInCurves({1, 1}, loops), 1);
  EXPECT_EQ(pointInCurves({7, 5}, loops), 2);
  EXPECT_EQ(pointInCurves({5, 7}, loops), 2); // the top of the hole
  EXPECT_EQ(pointInCurves({1, 7}, loops), 1); // ray tangent to the hole
  for (GcGeCurve2d* c : loops)
    delete c;
  // The ray runs through the joint of two half arcs whose ends are computed
  // a rounding apart; the joint still counts once.
  GcGeCurve2dPtrArray ring;
  ring.append(circleLoop(4.5, 1.5, 2.5));
  ring.append(rectangle(4.5 - 2.5 / 3, 1.5 - 2.5 / 3, 4.5 + 2.5 / 3, 1.5 + 2.5 / 3));
  EXPECT_EQ(pointInCurves({4.5, 1.5}, ring), 0);
  EXPECT_EQ(pointInCurves({1, 1.5}, ring), 0);
  EXPECT_EQ(pointInCurves({2.5, 1.5}, ring), 1);
  for (GcGeCurve2d* c : ring)
    delete c;
}

struct CurveCase {
  const char* what;
  GcGeCurve2d* a;
  int expected;
};

TEST(ClassifyCurve, EveryRelationAgainstARoundedSquare) {
  auto b = domedSquare();
  const CurveCase cases[] = {
      {"inside segment", seg(2, 2, 8, 8), 1},
      {"outside segment", seg(20, 0, 20, 10), 0},
      {"crossing segment", seg(5, 5, 15, 5), 3},
      {"on the bottom", seg(2, 0, 8, 0), 2},
      {"the whole boundary", domedSquare().release(), 2},
      {"inside, ending on it", seg(5, 5, 10, 5), 4},
      {"inside, along a side", seg(5, 5, 10, 5), 4},
      {"outside, ending on it", seg(10, 5, 15, 5), 5},
      {"outside, tangent to the dome", seg(0, 15, 10, 15), 5},
      {"inside circle touching the bottom", circleLoop(5, 2, 2), 4},
      {"outside circle touching the side", circleLoop(12, 5, 2), 5},
      {"circle round everything", circleLoop(5, 5, 20), 0},
      {"circle across the dome", circleLoop(5, 15, 2), 3},
      {"outside, along and beyond the bottom", seg(-5, 0, 5, 0), 5},
  };
  for (const CurveCase& c : cases) {
    std::unique_ptr<GcGeCurve2d> a(c.a);
    EXPECT_EQ(classifyCurve(*a, *b), c.expected) << c.what;
  }
}

} // namespace
