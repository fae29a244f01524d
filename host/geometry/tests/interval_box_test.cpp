// Parameter intervals (as the coverage records of path segments use
// them), boxes and point entities.
#include "gcge/gcge.h"

#include "test_support.h"

#include <cmath>
#include <memory>

namespace {

TEST(GcGeInterval, SubtractLeavesTheUncoveredParts) {
  GcGeInterval whole(0.0, 1.0), left, right;
  EXPECT_EQ(whole.subtract(GcGeInterval(0.3, 0.7), left, right), 2);
  EXPECT_DOUBLE_EQ(left.lowerBound(), 0.0);
  EXPECT_DOUBLE_EQ(left.upperBound(), 0.3);
  EXPECT_DOUBLE_EQ(right.lowerBound(), 0.7);
  EXPECT_DOUBLE_EQ(right.upperBound(), 1.0);
  // Covering one end leaves one piece; empty slivers are dropped.
  EXPECT_EQ(whole.subtract(GcGeInterval(-1.0, 0.5), left, right), 1);
  EXPECT_DOUBLE_EQ(left.lowerBound(), 0.5);
  EXPECT_EQ(whole.subtract(GcGeInterval(0.0, 1.0 - 1e-13), left, right), 0);
  EXPECT_EQ(whole.subtract(GcGeInterval(-2.0, 2.0), left, right), 0);
  // Apart: the interval stays whole.
  EXPECT_EQ(whole.subtract(GcGeInterval(2.0, 3.0), left, right), 1);
  EXPECT_TRUE(left == whole);
  // Against a half-bounded one.
  EXPECT_EQ(whole.subtract(GcGeInterval(true, 0.25), left, right), 1);
  EXPECT_DOUBLE_EQ(left.upperBound(), 0.25);
}

TEST(GcGeInterval, IntersectContainAndBounds) {
  GcGeInterval a(0.0, 2.0), b(1.0, 5.0), common;
  ASSERT_TRUE(a.intersectWith(b, common));
  EXPECT_DOUBLE_EQ(common.lowerBound(), 1.0);
  EXPECT_DOUBLE_EQ(common.upperBound(), 2.0);
  ASSERT_TRUE(a.intersectWith(GcGeInterval(2.0, 3.0), common)); // touching
  EXPECT_TRUE(common.isSingleton());
  EXPECT_FALSE(a.intersectWith(GcGeInterval(2.1, 3.0), common));
  EXPECT_TRUE(a.isDisjoint(GcGeInterval(2.1, 3.0)));
  GcGeInterval unbounded;
  EXPECT_TRUE(unbounded.isUnBounded());
  EXPECT_EQ(unbounded.length(), -1.0);
  ASSERT_TRUE(unbounded.intersectWith(a, common));
  EXPECT_TRUE(common == a);
  GcGeInterval ray(true, 3.0);
  EXPECT_TRUE(ray.isBoundedBelow());
  EXPECT_FALSE(ray.isBoundedAbove());
  EXPECT_TRUE(ray.contains(1e9));
  EXPECT_FALSE(ray.contains(2.9));
  EXPECT_TRUE(a.contains(2.0 + 1e-13)); // within the interval's tolerance
  EXPECT_FALSE(a.contains(2.0 + 1e-11));
  EXPECT_TRUE(b.contains(GcGeInterval(2.0, 3.0)));
  double v = 7.0;
  EXPECT_TRUE(GcGeInterval(0.0, 6.283185307179586).isPeriodicallyOn(6.283185307179586, v));
  EXPECT_NEAR(v, 7.0 - 6.283185307179586, 1e-15);
  GcGeInterval u(0.0, 1.0);
  u.unionWith(GcGeInterval(3.0, 4.0));
  EXPECT_DOUBLE_EQ(u.length(), 4.0);
}

TEST(GcGeBoundBlock2d, ExtendSwellAndTests) {
  GcGeBoundBlock2d box(P2(3, 1), P2(1, 2));
  EXPECT_POINT_NEAR(box.getMinPoint(), 1, 1, 0);
  EXPECT_POINT_NEAR(box.getMaxPoint(), 3, 2, 0);
  box.extend(P2(0, 5));
  EXPECT_POINT_NEAR(box.getMinPoint(), 0, 1, 0);
  EXPECT_POINT_NEAR(box.getMaxPoint(), 3, 5, 0);
  EXPECT_TRUE(box.contains(P2(3, 5)));
  EXPECT_FALSE(box.contains(P2(3.001, 5)));
  EXPECT_TRUE(box.contains(P2(3.001, 5), GcGeTol(0.01, 1e-9)));
  GcGeBoundBlock2d other(P2(3, 5), P2(4, 6));
  EXPECT_FALSE(box.isDisjoint(other)); // touching corners
  EXPECT_TRUE(box.isDisjoint(GcGeBoundBlock2d(P2(3.5, 0), P2(4, 1))));
  box.swell(1);
  EXPECT_POINT_NEAR(box.getMinPoint(), -1, 0, 0);
  box.swell(-10); // no further than the centre
  EXPECT_POINT_NEAR(box.getMinPoint(), 1.5, 3, 0);
  EXPECT_POINT_NEAR(box.getMaxPoint(), 1.5, 3, 0);
}

TEST(GcGePointEnt2d, PositionsAndPointsOnCurves) {
  GcGePosition2d pos(1, 2);
  EXPECT_TRUE(pos.isKindOf(GcGe::kPointEnt2d));
  EXPECT_TRUE(pos.isKindOf(GcGe::kEntity2d));
  EXPECT_FALSE(pos.isKindOf(GcGe::kCurve2d));
  pos.transformBy(GcGeMatrix2d::translation(V2(1, 1)));
  EXPECT_POINT_NEAR(pos.point2d(), 2, 3, 0);
  std::unique_ptr<GcGeEntity2d> copy(pos.copy());
  EXPECT_TRUE(copy->isEqualTo(pos));
  EXPECT_TRUE(copy->isOn(P2(2, 3)));

  GcGeCircArc2d circle(P2(0, 0), 2);
  GcGePointOnCurve2d on;
  circle.getClosestPointTo(P2(0, 10), on);
  EXPECT_EQ(on.curve(), &circle);
  EXPECT_POINT_NEAR(on.point(), 0, 2, 1e-15);
  EXPECT_NEAR(on.parameter(), std::acos(0.0), 1e-15);
  EXPECT_NEAR(on.deriv(1).x, -2, 1e-15);
  EXPECT_TRUE(circle.isKindOf(GcGe::kCurve2d));
  EXPECT_FALSE(circle.isKindOf(GcGe::kLinearEnt2d));
  EXPECT_TRUE(GcGeRay2d().isKindOf(GcGe::kLinearEnt2d));
}

} // namespace
