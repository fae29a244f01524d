// The lattice families of the hatch pattern generator, worked out by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "insulation/precomp_hatch.h"

namespace {

using insulation::hatchLine;
using insulation::precompHatch;

constexpr double kEps = 1e-9;

precompHatch lattice(double w, double h, double bx = 0, double by = 0) {
  precompHatch p;
  EXPECT_GE(p.precomputeAngles(GcGeVector2d(w, h), GcGeVector2d(bx, by), 40, 10), 0);
  EXPECT_TRUE(p.hasTable());
  return p;
}

void expectFamily(const hatchLine& f, double angle, GcGePoint2d origin, GcGeVector2d offset,
                  std::vector<double> dashes, const char* what) {
  EXPECT_NEAR(f.angle, angle, 1e-6) << what;
  EXPECT_NEAR(f.origin.x, origin.x, kEps) << what;
  EXPECT_NEAR(f.origin.y, origin.y, kEps) << what;
  EXPECT_NEAR(f.offset.x, offset.x, kEps) << what;
  EXPECT_NEAR(f.offset.y, offset.y, kEps) << what;
  ASSERT_EQ(f.dashes.size(), dashes.size()) << what;
  for (std::size_t i = 0; i < dashes.size(); ++i) EXPECT_NEAR(f.dashes[i], dashes[i], kEps) << what;
}

TEST(PrecompHatch, UnitTileFamilies) {
  precompHatch p = lattice(1, 1);
  // A vertical unit segment: 90 degrees, offset (0, -1), dashes (1, 0).
  p.addSegment(GcGePoint2d(0, 0), GcGePoint2d(0, 1));
  ASSERT_EQ(p.families.size(), 1u);
  expectFamily(p.families[0], 90, GcGePoint2d(0, 0), GcGeVector2d(0, -1), {1, 0}, "vertical");
  // The tile diagonal: 45 degrees with the dash period sqrt 2.
  p.clearFamilies();
  p.addSegment(GcGePoint2d(1, 1), GcGePoint2d(0, 0));
  ASSERT_EQ(p.families.size(), 1u);
  const double r2 = std::sqrt(2.0);
  expectFamily(p.families[0], 45, GcGePoint2d(0, 0), GcGeVector2d(r2 / 2, -r2 / 2), {r2, 0}, "diagonal");
  // Horizontal: (len, len - W), offset R, from the left end.
  p.clearFamilies();
  p.addSegment(GcGePoint2d(0.7, 0.5), GcGePoint2d(0.2, 0.5));
  ASSERT_EQ(p.families.size(), 1u);
  expectFamily(p.families[0], 0, GcGePoint2d(0.2, 0.5), GcGeVector2d(1, 1), {0.5, -0.5}, "horizontal");
  p.clearFamilies();
  p.addSegment(GcGePoint2d(0, 0.5), GcGePoint2d(1, 0.5));
  expectFamily(p.families[0], 0, GcGePoint2d(0, 0.5), GcGeVector2d(1, 1), {1, 0}, "as long as the tile");
  // A point: (0, -W), offset R.
  p.clearFamilies();
  p.addSegment(GcGePoint2d(0.3, 0.4), GcGePoint2d(0.3, 0.4));
  ASSERT_EQ(p.families.size(), 1u);
  expectFamily(p.families[0], 0, GcGePoint2d(0.3, 0.4), GcGeVector2d(1, 1), {0, -1}, "point");
  // A direction within half a degree of horizontal stays horizontal, with
  // its true length.
  p.clearFamilies();
  p.addSegment(GcGePoint2d(0, 0), GcGePoint2d(10, 0.05));
  ASSERT_EQ(p.families.size(), 1u);
  EXPECT_EQ(p.families[0].angle, 0);
  EXPECT_NEAR(p.families[0].dashes[0], std::hypot(10, 0.05), kEps);
}

// Bricks: a row shift of half a width; the vertical lattice vector lies in
// row 2, so two families at q and q + R with dashes (1, -1).
TEST(PrecompHatch, BricksTakeTheVerticalVectorOfRowTwo) {
  precompHatch p = lattice(1, 1, 0.5);
  p.addSegment(GcGePoint2d(0, 0), GcGePoint2d(0, 1));
  ASSERT_EQ(p.families.size(), 2u);
  expectFamily(p.families[0], 90, GcGePoint2d(0, 0), GcGeVector2d(0, -1), {1, -1}, "first row");
  expectFamily(p.families[1], 90, GcGePoint2d(1.5, 1), GcGeVector2d(0, -1), {1, -1}, "second row");
}

TEST(PrecompHatch, RowShiftNormalisedAndDownwardRowsRefused) {
  struct row {
    double bx, expected;
  } rows[] = {{-0.25, 0.75}, {1.5, 0.5}, {0.25, 0.25}, {-1, 0}};
  for (const row& r : rows) {
    precompHatch p = lattice(1, 1, r.bx);
    EXPECT_NEAR(p.rowShift().x, r.expected, kEps) << r.bx;
  }
  // Scaled by 4: Bx -1 of W 4 becomes 3.
  precompHatch wide = lattice(4, 1, -1);
  EXPECT_NEAR(wide.rowShift().x, 3, kEps);

  // A row vector with no or a downward vertical component, and the other
  // refusals, keep the previous table and families.
  precompHatch p = lattice(1, 1);
  p.addSegment(GcGePoint2d(0, 0), GcGePoint2d(0, 1));
  std::size_t buckets = p.table.size();
  struct refusal {
    double w, h, by;
    unsigned rows, resolution;
  } refusals[] = {{1, 1, -1, 40, 10}, {1, 1, -1.5, 40, 10}, {1, 1, -3, 40, 10}, {0, 1, 0, 40, 10},
                  {1, 0, 0, 40, 10},  {1, 1, 0, 0, 10},     {1, 1, 0, 40, 0}};
  for (const refusal& r : refusals) {
    EXPECT_EQ(p.precomputeAngles(GcGeVector2d(r.w, r.h), GcGeVector2d(0.5, r.by), r.rows, r.resolution), 0);
    EXPECT_EQ(p.table.size(), buckets);
    EXPECT_EQ(p.resolution(), 10u);
    EXPECT_NEAR(p.rowShift().x, 0, kEps);
    EXPECT_EQ(p.families.size(), 1u);
  }
  // Without a table a segment adds nothing.
  precompHatch none;
  none.addSegment(GcGePoint2d(0, 0), GcGePoint2d(0, 1));
  EXPECT_TRUE(none.families.empty());
}

// Every bucket ends up filled, and the table's entries are directions of
// lattice vectors of rows 1 .. 40.
TEST(PrecompHatch, EveryBucketHoldsALatticeDirection) {
  precompHatch p = lattice(1, 0.7, 0.3);
  const GcGeVector2d r = p.rowVector();
  for (std::size_t i = 0; i < p.table.size(); ++i) {
    const insulation::angleEntry& e = p.table[i];
    ASSERT_GE(e.row, 1) << i;
    ASSERT_LE(e.row, 40) << i;
    // The vector k R + m (W, 0) at that angle: m = k R.y / tan a - k R.x.
    double m = e.row * r.y / std::tan(e.angle) - e.row * r.x;
    if (std::fabs(std::tan(e.angle)) > 1e-9) {
      EXPECT_NEAR(m, std::round(m), 1e-6 * std::max(1.0, std::fabs(m))) << i;
    }
  }
  EXPECT_EQ(p.bucketOf(0), 0);
  EXPECT_EQ(p.bucketOf(std::numbers::pi), 1800);
  EXPECT_EQ(p.bucketOf(p.bucketAngle(900) + 0.4 * std::numbers::pi / 1800), 900);
}

}  // namespace
