// The bend between two parts against points worked out by hand. The first
// fitting (bend radius 100, turned by 45 degrees) sits at (1000, 0) with
// its attached end pointing along -X, so its free end lies at
// F = (1000 + 50 sqrt 2, 100 - 50 sqrt 2) pointing along 45 degrees; the
// second part lies on the line x = 1500, which the ray from F meets at
// X = (1500, 600 - 100 sqrt 2).
#include "piping/connect/bend_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

constexpr double kTol = 1e-9;
const double kRoot2 = std::sqrt(2.0);

void expectPoint(const GcGePoint2d& got, double x, double y, const char* what) {
  EXPECT_NEAR(got.x, x, kTol) << what;
  EXPECT_NEAR(got.y, y, kTol) << what;
}

double degrees(double radians) { return radians * 180.0 / std::numbers::pi; }

// The second part from A2 to B2 on x = 1500, picked at A2.
bendInput bendTo(double yA, double yB, bool pipe) {
  bendInput in;
  in.freePoint = GcGePoint2d(1000.0 + 50.0 * kRoot2, 100.0 - 50.0 * kRoot2);
  in.freeVector = GcGeVector2d(1.0, 1.0) / kRoot2;
  in.pointA = GcGePoint2d(1500.0, yA);
  in.pointB = GcGePoint2d(1500.0, yB);
  in.vectorA = GcGeVector2d(0.0, yA < yB ? -1.0 : 1.0);
  in.vectorB = -in.vectorA;
  in.axisPoint = in.pointA;
  in.axisVector = in.vectorA;
  in.secondIsPipe = pipe;
  in.unitsPerMetre = 1000.0;
  EXPECT_TRUE(fittingBendRadius({1000.0, 0.0}, {-1.0, 0.0}, in.freePoint, in.freeVector,
                                in.radius));
  EXPECT_TRUE(rayMeetsAxis(in.freePoint, in.freeVector, in.axisPoint, in.axisVector, in.meeting));
  return in;
}

TEST(BendGeometry, RadiusAndMeetingOfTheFirstFitting) {
  bendInput in = bendTo(600.0, 1600.0, true);
  EXPECT_NEAR(in.radius, 100.0, kTol);
  expectPoint(in.meeting, 1500.0, 600.0 - 100.0 * kRoot2, "X");
  // A ray along the axis, or pointing away from it, misses it.
  GcGePoint2d meeting;
  EXPECT_FALSE(rayMeetsAxis({1100.0, 100.0}, {0.0, 1.0}, {1500.0, 600.0}, {0.0, -1.0}, meeting));
  EXPECT_FALSE(rayMeetsAxis({1100.0, 100.0}, {-1.0, 0.0}, {1500.0, 600.0}, {0.0, -1.0}, meeting));
  double radius = 0.0;
  EXPECT_FALSE(fittingBendRadius({0.0, 0.0}, {-1.0, 0.0}, {100.0, 0.0}, {1.0, 0.0}, radius));
}

// A pipe above the ray: the bend turns left by another 45 degrees onto the
// pipe's axis at (1500, 500), and the second piece runs from there to the
// pipe's far end B.
TEST(BendGeometry, PipeReachedOnItsOwnAxisBeforeItsPickedEnd) {
  bendLayout bend;
  ASSERT_TRUE(layOutBend(bendTo(600.0, 1600.0, true), bend));
  expectPoint(bend.centre, 1400.0, 500.0, "C");
  expectPoint(bend.start, 1400.0 + 50.0 * kRoot2, 500.0 - 50.0 * kRoot2, "V");
  expectPoint(bend.end, 1500.0, 500.0, "T2");
  expectPoint(bend.remainingEnd, 1500.0, 1600.0, "t");
  EXPECT_NEAR(bend.pieceVector.y, -1.0, kTol);
  EXPECT_NEAR(degrees(bend.sweep), 45.0, kTol);
}

// A pipe below the ray: the counter-clockwise arc from V to T2 would turn
// by 225 degrees, so the bend takes the other way round, 135 degrees to the
// right, onto the axis at (1500, 500 - 200 sqrt 2).
TEST(BendGeometry, AnArcOverHalfATurnGivesWayToItsComplement) {
  bendLayout bend;
  ASSERT_TRUE(layOutBend(bendTo(-600.0, -1600.0, true), bend));
  expectPoint(bend.centre, 1400.0, 500.0 - 200.0 * kRoot2, "C");
  expectPoint(bend.start, 1400.0 - 50.0 * kRoot2, 500.0 - 150.0 * kRoot2, "V");
  expectPoint(bend.end, 1500.0, 500.0 - 200.0 * kRoot2, "T2");
  expectPoint(bend.remainingEnd, 1500.0, -1600.0, "t");
  EXPECT_NEAR(bend.pieceVector.y, 1.0, kTol);
  EXPECT_NEAR(degrees(bend.sweep), 135.0, kTol);
}

// A part that is no pipe is met on its picked end's axis; the second piece
// fills the gap to its end A.
TEST(BendGeometry, PartThatIsNoPipeKeepsItsEnds) {
  bendLayout bend;
  ASSERT_TRUE(layOutBend(bendTo(600.0, 1600.0, false), bend));
  expectPoint(bend.end, 1500.0, 500.0, "T2");
  expectPoint(bend.remainingEnd, 1500.0, 600.0, "t");
  EXPECT_NEAR(bend.pieceVector.y, -1.0, kTol);
}

// A pipe the bend touches between its ends: the piece runs from the
// tangent point to the end away from the first part (B), the stretch
// towards A is cut away.
TEST(BendGeometry, PipeTouchedBetweenItsEnds) {
  bendLayout bend;
  ASSERT_TRUE(layOutBend(bendTo(300.0, 1300.0, true), bend));
  expectPoint(bend.end, 1500.0, 500.0, "T2");
  expectPoint(bend.remainingEnd, 1500.0, 1300.0, "t");
  EXPECT_NEAR(bend.pieceVector.y, -1.0, kTol);
  // Touched at its end B: the piece runs to A.
  ASSERT_TRUE(layOutBend(bendTo(1500.0, 500.0, true), bend));
  expectPoint(bend.end, 1500.0, 500.0, "T2 at B");
  expectPoint(bend.remainingEnd, 1500.0, 1500.0, "t at A");
  EXPECT_NEAR(bend.pieceVector.y, -1.0, kTol);
}

// No centre is tangent to both: a fitting radius far larger than the
// room between the ray's start and the axis.
TEST(BendGeometry, NoBendWhenTheArcDoesNotFit) {
  bendInput in = bendTo(600.0, 1600.0, true);
  in.radius = 5000.0;
  bendLayout bend;
  EXPECT_FALSE(layOutBend(in, bend));
}

}  // namespace
