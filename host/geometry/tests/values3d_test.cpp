// Points, vectors, planes and matrices of space: coordinate-system
// alignment, the arbitrary-axis rule and angles in a plane.
#include "gcge/GcGeMatrix3d.h"
#include "gcge/GcGePlane.h"
#include "gcge/GcGePoint3d.h"
#include "gcge/GcGeVector3d.h"

#include <gtest/gtest.h>

#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;

void expectVector(const GcGeVector3d& v, double x, double y, double z, double eps = 1e-12) {
  EXPECT_NEAR(v.x, x, eps);
  EXPECT_NEAR(v.y, y, eps);
  EXPECT_NEAR(v.z, z, eps);
}

void expectPoint(const GcGePoint3d& p, double x, double y, double z, double eps = 1e-12) {
  expectVector(p.asVector(), x, y, z, eps);
}

TEST(GcGeVector3d, CrossAnglesAndPerpendicular) {
  expectVector(GcGeVector3d::kXAxis.crossProduct(GcGeVector3d::kYAxis), 0, 0, 1);
  EXPECT_NEAR(GcGeVector3d(1, 0, 0).angleTo({0, 1, 0}), kPi / 2, 1e-15);
  EXPECT_NEAR(GcGeVector3d(1, 0, 0).angleTo({0, -1, 0}, {0, 0, 1}), 3 * kPi / 2, 1e-15);
  // In the XY plane perpVector is the quarter turn, as long as the vector.
  expectVector(GcGeVector3d(3, 4, 0).perpVector(), -4, 3, 0);
  // Near the Z axis the Y axis is used instead.
  expectVector(GcGeVector3d(0, 0, 2).perpVector(), 2, 0, 0);
  GcGeVector3d r(1, 0, 0);
  r.rotateBy(kPi / 2, GcGeVector3d::kZAxis);
  expectVector(r, 0, 1, 0);
  EXPECT_TRUE(GcGeVector3d(1, 2, 3).isParallelTo({-2, -4, -6}));
  EXPECT_FALSE(GcGeVector3d(1, 2, 3).isCodirectionalTo({-2, -4, -6}));
}

TEST(GcGeVector3d, AngleOnPlaneIsMeasuredFromThePlaneXAxis) {
  // Normal +Z: the plane's X axis is the world X axis.
  EXPECT_NEAR(GcGeVector3d(0, 1, 5).angleOnPlane(GcGePlane::kXYPlane), kPi / 2, 1e-15);
  // Normal -Z: X axis (-1, 0, 0), Y axis (0, 1, 0).
  GcGePlane below(GcGePoint3d::kOrigin, GcGeVector3d(0, 0, -1));
  EXPECT_NEAR(GcGeVector3d(0, 1, 0).angleOnPlane(below), kPi / 2, 1e-15);
  EXPECT_NEAR(GcGeVector3d(1, 0, 0).angleOnPlane(below), kPi, 1e-15);
  EXPECT_NEAR(GcGeVector3d(-1, 0, 0).angleOnPlane(below), 0, 1e-15);
}

TEST(GcGeMatrix3d, PlaneToWorldFollowsTheArbitraryAxisRule) {
  GcGeMatrix3d m = GcGeMatrix3d::planeToWorld({0, 0, 1});
  EXPECT_TRUE(m.isEqualTo(GcGeMatrix3d::kIdentity));

  GcGePoint3d o;
  GcGeVector3d x, y, z;
  GcGeMatrix3d::planeToWorld({0, 0, -3}).getCoordSystem(o, x, y, z);
  expectVector(x, -1, 0, 0);
  expectVector(y, 0, 1, 0);
  expectVector(z, 0, 0, -1);

  GcGeMatrix3d::planeToWorld({1, 0, 0}).getCoordSystem(o, x, y, z);
  expectVector(x, 0, 1, 0);
  expectVector(y, 0, 0, 1);

  // Just outside the 1/64 band the Z axis is used.
  GcGeMatrix3d::planeToWorld({0.02, 0, 1}).getCoordSystem(o, x, y, z);
  EXPECT_NEAR(x.z, 0, 1e-15);
  EXPECT_NEAR(x.dotProduct(z), 0, 1e-15);
  EXPECT_NEAR(y.length(), 1, 1e-15);

  GcGeMatrix3d back = GcGeMatrix3d::worldToPlane({1, 2, 3}) * GcGeMatrix3d::planeToWorld({1, 2, 3});
  EXPECT_TRUE(back.isEqualTo(GcGeMatrix3d::kIdentity));
}

TEST(GcGeMatrix3d, AlignCoordSysKeepsCoordinates) {
  GcGeVector3d X = GcGeVector3d::kXAxis, Y = GcGeVector3d::kYAxis, Z = GcGeVector3d::kZAxis;
  GcGeMatrix3d move = GcGeMatrix3d::alignCoordSys(GcGePoint3d::kOrigin, X, Y, Z, {100, 0, 0}, X, Y, Z);
  expectPoint(move * GcGePoint3d(1, 0, 0), 101, 0, 0);

  GcGeMatrix3d turn = GcGeMatrix3d::alignCoordSys(GcGePoint3d::kOrigin, X, Y, Z, GcGePoint3d::kOrigin,
                                                  {0, 1, 0}, {-1, 0, 0}, {0, 0, 1});
  expectPoint(turn * GcGePoint3d(1, 0, 0), 0, 1, 0);
  EXPECT_TRUE(turn.isUniScaledOrtho());

  GcGeMatrix3d twice = GcGeMatrix3d::alignCoordSys(GcGePoint3d::kOrigin, X, Y, Z, GcGePoint3d::kOrigin,
                                                   {2, 0, 0}, {0, 2, 0}, {0, 0, 2});
  EXPECT_NEAR((twice * Z).length(), 2, 1e-15);
  EXPECT_NEAR(twice.scale(), 2, 1e-15);

  // From a system other than the world's.
  GcGeMatrix3d m = GcGeMatrix3d::alignCoordSys({1, 1, 1}, Y, Z, X, GcGePoint3d::kOrigin, X, Y, Z);
  expectPoint(m * GcGePoint3d(1, 2, 1), 1, 0, 0); // (1,2,1) = (1,1,1) + 1*Y in the first system
}

TEST(GcGeMatrix3d, RotationMirrorInverse) {
  GcGeMatrix3d r = GcGeMatrix3d::rotation(kPi / 2, {0, 0, 1}, {1, 1, 0});
  expectPoint(r * GcGePoint3d(2, 1, 7), 1, 2, 7);
  GcGeMatrix3d mirror;
  mirror.setToMirroring(GcGePlane({0, 0, 2}, {0, 0, 1}));
  expectPoint(mirror * GcGePoint3d(1, 1, 5), 1, 1, -1);
  EXPECT_NEAR(mirror.det(), -1, 1e-15);
  GcGeMatrix3d a = r * GcGeMatrix3d::scaling(3, {1, 2, 3}) * mirror;
  EXPECT_TRUE((a.inverse() * a).isEqualTo(GcGeMatrix3d::kIdentity));
  GcGeMatrix3d flat;
  flat.setCoordSystem(GcGePoint3d::kOrigin, {1, 0, 0}, {0, 1, 0}, {1, 1, 0});
  EXPECT_TRUE(flat.isSingular());
  GcGeMatrix2d local = r.convertToLocal2d();
  GcGePoint2d p = local * GcGePoint2d(2, 1);
  EXPECT_NEAR(p.x, 1, 1e-12);
  EXPECT_NEAR(p.y, 2, 1e-12);
}

TEST(GcGePoint3d, ProjectionAndDistance) {
  GcGePlane plane({0, 0, 1}, {0, 0, 1});
  expectPoint(GcGePoint3d(3, 4, 9).orthoProject(plane), 3, 4, 1);
  EXPECT_DOUBLE_EQ(plane.signedDistanceTo({0, 0, -1}), -2);
  EXPECT_DOUBLE_EQ(GcGePoint3d(1, 2, 2).distanceTo(GcGePoint3d::kOrigin), 3);
}

} // namespace
