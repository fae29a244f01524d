// The extents box: its operations and the segment clip, with the cases
// worked out by hand.
#include "shared/geometry/box2d.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

bool same(const GcGePoint2d& p, double x, double y) { return std::fabs(p.x - x) < 1e-12 && std::fabs(p.y - y) < 1e-12; }

TEST(Box2d, PointsBoxesAndEmptiness) {
  box2d box;
  EXPECT_FALSE(box.isValid());
  EXPECT_TRUE(same(box.minPoint, 0, 0));
  box.addPoint(GcGePoint2d(3, 4));
  EXPECT_TRUE(box.isValid());
  EXPECT_FALSE(box.isProper());  // a single point
  box.addPoint(GcGePoint2d(-1, 6));
  EXPECT_TRUE(same(box.minPoint, -1, 4));
  EXPECT_TRUE(same(box.maxPoint, 3, 6));
  EXPECT_TRUE(box.isProper());
  // An empty box adds nothing, even to an empty one.
  box2d empty, other;
  other.addBox(empty);
  EXPECT_FALSE(other.isValid());
  box.addBox(empty);
  EXPECT_TRUE(same(box.maxPoint, 3, 6));
  other.addBox(box);
  EXPECT_TRUE(same(other.minPoint, -1, 4));
  // extend grows a valid box one axis end at a time.
  box.extend(GcGePoint2d(10, 0));
  EXPECT_TRUE(same(box.minPoint, -1, 0));
  EXPECT_TRUE(same(box.maxPoint, 10, 6));
  EXPECT_TRUE(same(box.lowerRight(), 10, 0));
  EXPECT_TRUE(same(box.upperLeft(), -1, 6));
  EXPECT_TRUE(same(box.centre(), 4.5, 3));
  EXPECT_EQ(box.widthVector().x, 11);
  EXPECT_EQ(box.heightVector().y, 6);
  box.invalidate();
  EXPECT_FALSE(box.isValid());
}

TEST(Box2d, InflateTranslateAndTransform) {
  box2d box(GcGePoint2d(10, 20), GcGePoint2d(0, 0));
  box.inflateRelative(0.1);
  EXPECT_TRUE(same(box.minPoint, -1, -2));
  EXPECT_TRUE(same(box.maxPoint, 11, 22));
  // Shrinking by more than half the size turns the box over.
  box2d small(GcGePoint2d(0, 0), GcGePoint2d(2, 2));
  small.inflate(GcGeVector2d(-3, 0));
  EXPECT_TRUE(same(small.minPoint, -1, 0));
  EXPECT_TRUE(same(small.maxPoint, 3, 2));
  small.translate(GcGeVector2d(1, -1));
  EXPECT_TRUE(same(small.minPoint, 0, -1));
  box2d unit(GcGePoint2d(0, 0), GcGePoint2d(1, 1));
  GcGeMatrix2d turn;
  turn.setToRotation(M_PI / 4);
  unit.transformBy(turn);
  EXPECT_NEAR(unit.diagonal().x, std::sqrt(2.0), 1e-12);
  EXPECT_NEAR(unit.diagonal().y, std::sqrt(2.0), 1e-12);
  EXPECT_NEAR(unit.minPoint.x, -std::sqrt(0.5), 1e-12);
}

TEST(Box2d, ContainmentAndOverlapAreInclusive) {
  box2d a(GcGePoint2d(0, 0), GcGePoint2d(10, 10));
  EXPECT_TRUE(a.containsPoint(GcGePoint2d(10, 0)));
  EXPECT_FALSE(a.containsPoint(GcGePoint2d(10.0001, 0)));
  struct Case {
    box2d other;
    bool overlaps;
  };
  const Case cases[] = {
      {box2d(GcGePoint2d(10, 2), GcGePoint2d(12, 3)), true},     // along an edge
      {box2d(GcGePoint2d(10, 10), GcGePoint2d(12, 12)), true},   // at a corner
      {box2d(GcGePoint2d(-5, -5), GcGePoint2d(20, 20)), true},   // around it
      {box2d(GcGePoint2d(2, 2), GcGePoint2d(3, 3)), true},       // inside
      {box2d(GcGePoint2d(10.5, 2), GcGePoint2d(12, 3)), false},  // apart
  };
  for (const Case& c : cases) {
    EXPECT_EQ(a.overlaps(c.other), c.overlaps);
    EXPECT_EQ(c.other.overlaps(a), c.overlaps);
  }
  EXPECT_TRUE(a.containsBox(box2d(GcGePoint2d(0, 0), GcGePoint2d(10, 5))));
  EXPECT_FALSE(a.containsBox(box2d(GcGePoint2d(-1, 0), GcGePoint2d(10, 5))));
}

TEST(Box2d, ClipSegment) {
  box2d box(GcGePoint2d(0, 0), GcGePoint2d(10, 10));
  struct Case {
    const char* what;
    GcGePoint2d a, b;
    bool accepted;
    GcGePoint2d ca, cb;  // the clipped ends (the given ones when refused)
  };
  const Case cases[] = {
      {"crossing", {-1, 5}, {11, 5}, true, {0, 5}, {10, 5}},
      {"reversed", {11, 5}, {-1, 5}, true, {10, 5}, {0, 5}},
      {"both ends left", {-3, 2}, {-1, 8}, false, {-3, 2}, {-1, 8}},
      {"on x = x1, outside", {10, 2}, {12, 2}, false, {10, 2}, {12, 2}},
      {"vertical on x = x1", {10, -1}, {10, 11}, false, {10, -1}, {10, 11}},
      {"vertical inside", {5, -5}, {5, 20}, true, {5, 0}, {5, 10}},
      {"horizontal inside", {2, 3}, {8, 3}, true, {2, 3}, {8, 3}},
      {"diagonal through corners", {-5, -5}, {15, 15}, true, {0, 0}, {10, 10}},
      {"slanted", {-5, 0}, {15, 10}, true, {0, 2.5}, {10, 7.5}},
  };
  for (const Case& c : cases) {
    GcGePoint2d a = c.a, b = c.b;
    EXPECT_EQ(box.clipSegment(a, b), c.accepted) << c.what;
    EXPECT_TRUE(same(a, c.ca.x, c.ca.y)) << c.what << ": " << a.x << "," << a.y;
    EXPECT_TRUE(same(b, c.cb.x, c.cb.y)) << c.what << ": " << b.x << "," << b.y;
  }
  // Crossing the extensions of the bottom and right edges but passing by
  // the corner (10, 0): refused in step 5; over the top-left corner: step 6.
  GcGePoint2d a(8, -3), b(13, 2);
  EXPECT_FALSE(box.clipSegment(a, b));
  GcGePoint2d c(-3, 8), d(2, 13);
  EXPECT_FALSE(box.clipSegment(c, d));
}

}  // namespace
