// Points, vectors and matrices of the plane, checked against values worked
// out by hand.
#include "gcge/GcGeMatrix2d.h"
#include "gcge/GcGeMatrix3d.h"
#include "gcge/GcGePoint2d.h"
#include "gcge/GcGeScale2d.h"
#include "gcge/GcGeVector2d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;

void expectPoint(const GcGePoint2d& p, double x, double y, double eps = 1e-12) {
  EXPECT_NEAR(p.x, x, eps);
  EXPECT_NEAR(p.y, y, eps);
}

TEST(GcGeVector2d, AnglesAreCounterClockwise) {
  EXPECT_DOUBLE_EQ(GcGeVector2d(1, 0).angle(), 0.0);
  EXPECT_DOUBLE_EQ(GcGeVector2d(0, 1).angle(), kPi / 2);
  EXPECT_DOUBLE_EQ(GcGeVector2d(-1, 0).angle(), kPi);
  EXPECT_DOUBLE_EQ(GcGeVector2d(0, -1).angle(), 3 * kPi / 2);
  // angleTo is signed: positive when the other vector lies to the left.
  EXPECT_DOUBLE_EQ(GcGeVector2d(1, 0).angleTo({0, 1}), kPi / 2);
  EXPECT_DOUBLE_EQ(GcGeVector2d(1, 0).angleTo({0, -1}), -kPi / 2);
  EXPECT_DOUBLE_EQ(GcGeVector2d(1, 0).angleTo({-1, 0}), kPi);
  EXPECT_DOUBLE_EQ(GcGeVector2d(1, 1).angleTo({-1, 1}), kPi / 2);
  EXPECT_DOUBLE_EQ(GcGeVector2d(0, 0).angleTo({1, 1}), 0.0);
}

TEST(GcGeVector2d, RotatePerpendicularAndNormal) {
  GcGeVector2d v(3, 4);
  GcGeVector2d r = v;
  r.rotateBy(kPi / 2);
  EXPECT_NEAR(r.x, -4, 1e-12);
  EXPECT_NEAR(r.y, 3, 1e-12);
  EXPECT_EQ(v.perpVector().x, -4);
  EXPECT_EQ(v.perpVector().y, 3);
  EXPECT_DOUBLE_EQ(v.length(), 5);
  GcGeVector2d n = v.normal();
  EXPECT_DOUBLE_EQ(n.x, 0.6);
  EXPECT_DOUBLE_EQ(n.y, 0.8);
  // A vector shorter than the vector tolerance is left alone.
  GcGeVector2d tiny(1e-13, 0);
  tiny.normalize();
  EXPECT_EQ(tiny.x, 1e-13);
  GcGeVector2d m(2, 1);
  m.mirror(GcGeVector2d(1, 1));
  EXPECT_NEAR(m.x, 1, 1e-15);
  EXPECT_NEAR(m.y, 2, 1e-15);
}

TEST(GcGeVector2d, ComparisonsHonourTheTolerance) {
  GcGeTol loose(1e-6, 1e-3);
  GcGeVector2d a(1, 0), almost(1, 5e-4), off(1, 2e-3);
  EXPECT_TRUE(a.isParallelTo(almost, loose));
  EXPECT_FALSE(a.isParallelTo(off, loose));
  EXPECT_FALSE(a.isParallelTo(almost)); // the global tolerance is much finer
  EXPECT_TRUE(a.isParallelTo({-10, 0}));
  EXPECT_FALSE(a.isCodirectionalTo({-10, 0}));
  EXPECT_TRUE(a.isCodirectionalTo({10, 0}));
  EXPECT_FALSE(a.isParallelTo({0, 0})); // no direction to compare
  EXPECT_TRUE(a.isPerpendicularTo({0, 3}));
  EXPECT_TRUE(a.isEqualTo(almost, loose));
  EXPECT_FALSE(a.isEqualTo(off, loose));
  EXPECT_TRUE(GcGeVector2d(0.6, 0.8).isUnitLength());
  EXPECT_TRUE(GcGeVector2d(1e-13, 0).isZeroLength());
}

TEST(GcGePoint2d, ArithmeticAndEquality) {
  GcGePoint2d p(1, 2), q(4, 6);
  EXPECT_DOUBLE_EQ(p.distanceTo(q), 5);
  GcGeVector2d d = q - p;
  EXPECT_EQ(d.x, 3);
  EXPECT_EQ(d.y, 4);
  expectPoint(p + d, 4, 6);
  GcGePoint2d r = q;
  r.rotateBy(kPi, p);
  expectPoint(r, -2, -2);
  GcGePoint2d s = q;
  s.scaleBy(2, p);
  expectPoint(s, 7, 10);
  GcGeTol tol(0.01, 1e-9);
  EXPECT_TRUE(p.isEqualTo({1.005, 2}, tol));
  EXPECT_FALSE(p.isEqualTo({1.02, 2}, tol));
  EXPECT_TRUE(p == GcGePoint2d(1 + 1e-11, 2));
}

TEST(GcGeMatrix2d, ElementaryTransforms) {
  GcGePoint2d p(2, 1);
  expectPoint(GcGeMatrix2d::translation({3, -1}) * p, 5, 0);
  expectPoint(GcGeMatrix2d::rotation(kPi / 2, {1, 1}) * p, 1, 2);
  expectPoint(GcGeMatrix2d::scaling(3, {1, 1}) * p, 4, 1);
  expectPoint(GcGeMatrix2d::mirroring(GcGePoint2d(1, 1)) * p, 0, 1);
  // Vectors ignore the translation.
  GcGeVector2d v = GcGeMatrix2d::translation({3, -1}) * GcGeVector2d(1, 2);
  EXPECT_EQ(v.x, 1);
  EXPECT_EQ(v.y, 2);
}

TEST(GcGeMatrix2d, ProductAppliesTheRightFactorFirst) {
  GcGeMatrix2d rotate = GcGeMatrix2d::rotation(kPi / 2);
  GcGeMatrix2d move = GcGeMatrix2d::translation({1, 0});
  GcGeMatrix2d m;
  m.setToProduct(rotate, move); // move, then rotate
  expectPoint(m * GcGePoint2d(1, 0), 0, 2);
  GcGeMatrix2d n = rotate;
  n.preMultBy(move); // rotate, then move
  expectPoint(n * GcGePoint2d(1, 0), 1, 1);
  GcGeMatrix2d o = rotate;
  o.postMultBy(move);
  EXPECT_TRUE(o.isEqualTo(m));
}

TEST(GcGeMatrix2d, InverseAndSingularity) {
  GcGeMatrix2d m = GcGeMatrix2d::rotation(0.7, {3, -2}) * GcGeMatrix2d::scaling(2.5, {1, 1});
  GcGeMatrix2d inv = m.inverse();
  GcGePoint2d p(-4, 9);
  GcGePoint2d back = inv * (m * p);
  expectPoint(back, -4, 9, 1e-12);
  EXPECT_TRUE((m * inv).isEqualTo(GcGeMatrix2d::kIdentity));
  EXPECT_NEAR(m.det(), 6.25, 1e-12);
  EXPECT_NEAR(m.scale(), 2.5, 1e-12);
  EXPECT_TRUE(m.isUniScaledOrtho());

  GcGeMatrix2d flat;
  flat.setCoordSystem({1, 1}, {1, 2}, {2, 4});
  EXPECT_TRUE(flat.isSingular());
  GcGeMatrix2d kept = flat;
  kept.invert();
  EXPECT_TRUE(kept.isEqualTo(flat));
  GcGeMatrix2d out;
  EXPECT_FALSE(flat.inverse(out));
  // A small but regular scale is not singular.
  EXPECT_FALSE(GcGeMatrix2d::scaling(1e-7).isSingular());
}

// The commands work at a tolerance of a millimetre in millimetre drawings:
// an insert at scale 1 (or smaller) must still be a regular transform there,
// a flattened one still singular.
TEST(GcGeMatrix2d, SingularityIgnoresACoarsePointTolerance) {
  const GcGeTol coarse(1.0, 1e-6);
  for (double scale : {1.0, 0.5, 1e-3}) {
    SCOPED_TRACE(scale);
    const GcGeMatrix2d insert =
        GcGeMatrix2d::translation({5000, 3000}) * GcGeMatrix2d::rotation(0.3) * GcGeMatrix2d::scaling(scale);
    EXPECT_FALSE(insert.isSingular(coarse));
    GcGeMatrix2d inverse;
    ASSERT_TRUE(insert.inverse(inverse, coarse));
    expectPoint(inverse * (insert * GcGePoint2d(2, -7)), 2, -7, 1e-9);
  }
  GcGeMatrix2d flat;
  flat.setCoordSystem({0, 0}, {1, 0}, {2, 0});
  EXPECT_TRUE(flat.isSingular(coarse));
  EXPECT_TRUE(GcGeMatrix2d::scaling(0.0).isSingular(coarse));
  EXPECT_FALSE(GcGeMatrix3d::scaling(1.0).isSingular(coarse));
}

TEST(GcGeMatrix2d, CoordinateSystems) {
  GcGeMatrix2d local;
  local.setCoordSystem({10, 5}, {0, 2}, {-1, 0});
  expectPoint(local * GcGePoint2d(1, 1), 9, 7);
  GcGePoint2d o;
  GcGeVector2d e0, e1;
  local.getCoordSystem(o, e0, e1);
  expectPoint(o, 10, 5);
  EXPECT_EQ(e0.y, 2);
  EXPECT_EQ(e1.x, -1);

  // (a, b) in the first system lands on (a, b) in the second.
  GcGeMatrix2d align = GcGeMatrix2d::alignCoordSys({1, 0}, {1, 0}, {0, 1}, {0, 3}, {0, 1}, {-1, 0});
  expectPoint(align * GcGePoint2d(1, 0), 0, 3);
  expectPoint(align * GcGePoint2d(3, 0), 0, 5);
  expectPoint(align * GcGePoint2d(1, 4), -4, 3);
  EXPECT_FALSE(align.isScaledOrtho() && align.det() < 0);
  GcGeMatrix2d skew = GcGeMatrix2d::alignCoordSys({0, 0}, {1, 0}, {0, 1}, {0, 0}, {2, 0}, {1, 1});
  expectPoint(skew * GcGePoint2d(1, 1), 3, 1);
  EXPECT_FALSE(skew.isScaledOrtho());
}

TEST(GcGeScale2d, MatrixAndProportion) {
  GcGeScale2d s(2, -3);
  EXPECT_FALSE(s.isProportional());
  EXPECT_TRUE(GcGeScale2d(4).isProportional());
  GcGeMatrix2d m;
  s.getMatrix(m);
  expectPoint(m * GcGePoint2d(1, 1), 2, -3);
  GcGeScale2d back;
  back.extractScale(GcGeMatrix2d::rotation(0.3) * m);
  EXPECT_NEAR(back.sx, 2, 1e-12);
  EXPECT_NEAR(back.sy, 3, 1e-12);
  GcGeScale2d p = s * GcGeScale2d(0.5, 2);
  EXPECT_EQ(p.sx, 1);
  EXPECT_EQ(p.sy, -6);
}

} // namespace
