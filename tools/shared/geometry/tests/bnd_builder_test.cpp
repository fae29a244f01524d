// The boundary builder: nesting in any order of insertion, the area by
// nesting depth, and the boundaries it refuses.
#include "shared/geometry/bnd_builder.h"

#include "shapes.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr double kPi = 3.14159265358979323846;

int add(bndBuilder& b, GcGeCurve2d* curve) {
  std::unique_ptr<GcGeCurve2d> owned(curve);
  return b.addBoundaryNoIntersect(*owned);
}

TEST(BndBuilder, NestedLoopsCountByDepthInAnyOrder) {
  // An outline 10 x 10 with a round hole of radius 3, an island 2 x 2 in
  // the hole, a hole 1 x 1 clockwise in the island, and a separate 2 x 2
  // square.
  const double expected = 100 - 9 * kPi + 4 - 1 + 4;
  auto loop = [](int i) -> GcGeCurve2d* {
    switch (i) {
    case 0: return rectangle(0, 0, 10, 10);
    case 1: return circleLoop(5, 5, 3);
    case 2: return rectangle(4, 4, 6, 6);
    case 3: return polyline({{4.5, 4.5}, {4.5, 5.5}, {5.5, 5.5}, {5.5, 4.5}});
    default: return rectangle(20, 0, 22, 2);
    }
  };
  bndBuilder inOrder, innerFirst;
  for (int i : {0, 1, 2, 3, 4})
    ASSERT_EQ(add(inOrder, loop(i)), 0);
  for (int i : {3, 4, 2, 0, 1})
    ASSERT_EQ(add(innerFirst, loop(i)), 0);
  for (bndBuilder* b : {&inOrder, &innerFirst}) {
    double area = -1;
    EXPECT_EQ(b->regionArea(&area), 0);
    EXPECT_NEAR(area, expected, 1e-9);
    GcGeCurve2dPtrArray depth2;
    b->getBoundariesAtDepth(depth2, 2, 0);
    EXPECT_EQ(depth2.length(), 1); // the island
  }
}

TEST(BndBuilder, RefusesCrossingCoincidentAndOpenCurves) {
  bndBuilder b;
  ASSERT_EQ(add(b, rectangle(0, 0, 10, 10)), 0);
  EXPECT_EQ(add(b, rectangle(5, 5, 15, 15)), 2);   // crosses
  EXPECT_EQ(add(b, rectangle(0, 0, 10, 10)), 2);   // lies on it
  EXPECT_EQ(add(b, polyline({{1, 1}, {2, 1}, {2, 2}}, false)), 3);
  // A hole that touches the outline from inside nests all the same.
  EXPECT_EQ(add(b, circleLoop(5, 2, 2)), 0);
  double area = 0;
  EXPECT_EQ(b.regionArea(&area), 0);
  EXPECT_NEAR(area, 100 - 4 * kPi, 1e-9);
  EXPECT_EQ(b.regionArea(nullptr), 6);
  GcGeCurve2dPtrArray all;
  b.getAllBoundaries(all, 1);
  EXPECT_EQ(all.length(), 2);
  for (GcGeCurve2d* c : all)
    delete c;
  b.clear();
  EXPECT_TRUE(b.isEmpty());
}

} // namespace
