// The generation run: the dialog's values turned into the tile, the row
// shift and the map of the motif, checked against families worked out by
// hand.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

#include "gcge/GcGeCircArc2d.h"
#include "gcge/GcGeLineSeg2d.h"
#include "insulation/hatch_generation.h"

namespace {

using namespace insulation;

constexpr double kEps = 1e-9;

std::vector<const GcGeCurve2d*> refs(const std::vector<std::unique_ptr<GcGeCurve2d>>& curves) {
  std::vector<const GcGeCurve2d*> out;
  for (const auto& c : curves) out.push_back(c.get());
  return out;
}

TEST(HatchGeneration, UprightUnitScalesKeepTheMotifBesideTheBaseShift) {
  hatchGenValues v;
  v.basePoint = GcGePoint2d(10, 20);
  v.genQuality = 10;
  // Both angles 90 and both scales 1: only the base point moves to the origin.
  const GcGePoint2d m = hatchGenMap(v, GcGePoint2d(10.25, 20.75));
  EXPECT_NEAR(m.x, 0.25, kEps);
  EXPECT_NEAR(m.y, 0.75, kEps);

  std::vector<std::unique_ptr<GcGeCurve2d>> motif;
  motif.push_back(std::make_unique<GcGeLineSeg2d>(GcGePoint2d(10, 20), GcGePoint2d(10, 21)));
  precompHatch gen;
  ASSERT_EQ(generateHatch(gen, v, refs(motif)), kHatchGenerated);
  ASSERT_EQ(gen.families.size(), 1u);
  EXPECT_NEAR(gen.families[0].angle, 90, 1e-6);
  EXPECT_NEAR(gen.families[0].offset.x, 0, kEps);
  EXPECT_NEAR(gen.families[0].offset.y, -1, kEps);
  ASSERT_EQ(gen.families[0].dashes.size(), 2u);
  EXPECT_NEAR(gen.families[0].dashes[0], 1, kEps);
  EXPECT_NEAR(gen.families[0].dashes[1], 0, kEps);
}

TEST(HatchGeneration, ScalesAnglesAndMovement) {
  // Scales 2 and 3, the motif's vertical tilted to 60 degrees, the plane
  // angle 30 degrees (a vertical factor 3 sin 30 = 1.5).
  hatchGenValues v;
  v.scaleX = 2;
  v.scaleY = 3;
  v.angleY = 60;
  v.angleZ = 30;
  v.extentX = 2;
  v.extentY = 4;
  v.movementX = 0.5;
  v.movementY = -1;  // -1.5 scaled, raised by one scaled tile height (6) to 4.5
  v.genQuality = 10;
  const GcGePoint2d m = hatchGenMap(v, GcGePoint2d(1, 2));
  EXPECT_NEAR(m.x, 1 * 2 + 2 * 1.5 * 0.5, kEps);
  EXPECT_NEAR(m.y, 2 * 1.5 * std::sqrt(3.0) / 2, kEps);

  precompHatch gen;
  std::vector<std::unique_ptr<GcGeCurve2d>> motif;
  motif.push_back(std::make_unique<GcGeLineSeg2d>(GcGePoint2d(0, 0), GcGePoint2d(1, 0)));
  ASSERT_EQ(generateHatch(gen, v, refs(motif)), kHatchGenerated);
  EXPECT_NEAR(gen.tile().x, 4, kEps);
  EXPECT_NEAR(gen.tile().y, 6 * std::sqrt(3.0) / 2, kEps);
  EXPECT_NEAR(gen.rowShift().x, 1, kEps);
  EXPECT_NEAR(gen.rowShift().y, 4.5, kEps);
  EXPECT_EQ(gen.resolution(), 10u);
  // The horizontal unit segment becomes 2 long against a tile 4 wide.
  ASSERT_EQ(gen.families.size(), 1u);
  EXPECT_NEAR(gen.families[0].dashes[0], 2, kEps);
  EXPECT_NEAR(gen.families[0].dashes[1], -2, kEps);

  // With the movement following the hatch angle the row shift gains H0 cos 60 = 3.
  v.movementAddsAngle = true;
  ASSERT_EQ(generateHatch(gen, v, refs(motif)), kHatchGenerated);
  EXPECT_NEAR(gen.rowShift().x, 0, kEps);  // 1 + 3 = 4, normalised into [0, 4)
}

TEST(HatchGeneration, RefusalsLeaveTheResult) {
  precompHatch gen;
  hatchGenValues good;
  good.genQuality = 10;
  std::vector<std::unique_ptr<GcGeCurve2d>> motif;
  motif.push_back(std::make_unique<GcGeLineSeg2d>(GcGePoint2d(0, 0), GcGePoint2d(0, 1)));
  ASSERT_EQ(generateHatch(gen, good, refs(motif)), kHatchGenerated);
  const auto families = gen.families.size();
  const auto table = gen.table.size();

  struct Case {
    const char* what;
    void (*change)(hatchGenValues&);
    int result;
  } cases[] = {
      {"angle y 0", [](hatchGenValues& v) { v.angleY = 0; }, kHatchAngleRefused},
      {"angle y 180", [](hatchGenValues& v) { v.angleY = 180; }, kHatchAngleRefused},
      {"angle z 0", [](hatchGenValues& v) { v.angleZ = 0; }, kHatchAngleRefused},
      {"angle z 180", [](hatchGenValues& v) { v.angleZ = 180; }, kHatchAngleRefused},
      {"no width", [](hatchGenValues& v) { v.extentX = 0; }, kHatchTileRefused},
      {"no height", [](hatchGenValues& v) { v.extentY = 0; }, kHatchTileRefused},
      // -1 is raised to 0 (no shift); -2 is raised to -1, a flat row vector.
      {"row vector flat", [](hatchGenValues& v) { v.movementY = -2; }, kHatchTileRefused},
      {"row further down", [](hatchGenValues& v) { v.movementY = -2.5; }, kHatchTileRefused},
      {"quality 0", [](hatchGenValues& v) { v.genQuality = 0; }, kHatchTileRefused},
  };
  for (const Case& c : cases) {
    hatchGenValues v = good;
    v.extentX = 3;  // a refused run must not keep this tile either
    c.change(v);
    EXPECT_EQ(generateHatch(gen, v, refs(motif)), c.result) << c.what;
    EXPECT_EQ(gen.families.size(), families) << c.what;
    EXPECT_EQ(gen.table.size(), table) << c.what;
    EXPECT_NEAR(gen.tile().x, 1, kEps) << c.what;
  }
  // No motif: the table follows the values, the families stay.
  hatchGenValues wider = good;
  wider.extentX = 2;
  EXPECT_EQ(generateHatch(gen, wider, {}), kHatchNoMotif);
  EXPECT_EQ(gen.families.size(), families);
  EXPECT_NEAR(gen.tile().x, 2, kEps);
}

TEST(HatchGeneration, CurvesCutIntoChords) {
  // A unit tile at curve quality 20: chords of 2 sqrt(2) / 20.
  hatchGenValues v;
  v.genQuality = 100;
  const double chord = 2 * std::sqrt(2.0) / 20;
  struct Case {
    double radius;
    int chords;  // N samples, the first repeated for the closed circle: N segments
  } cases[] = {
      {0.01, 2},                                                             // short: at least 2
      {0.3, static_cast<int>(2 * std::numbers::pi * 0.3 / chord)},           // 13
      {5, 60},                                                               // long: at most 60
  };
  for (const Case& c : cases) {
    precompHatch gen;
    std::vector<std::unique_ptr<GcGeCurve2d>> motif;
    motif.push_back(std::make_unique<GcGeCircArc2d>(GcGePoint2d(0.5, 0.5), c.radius));
    ASSERT_EQ(generateHatch(gen, v, refs(motif)), kHatchGenerated);
    // The same chords added directly give the same families in order.
    GcGePoint2dArray pts;
    motif[0]->getSamplePoints(std::max(2, std::min(60, c.chords)), pts);
    pts.append(pts[0]);
    precompHatch direct;
    direct.precomputeAngles(gen.tile(), gen.rowShift(), 40, 100);
    for (int i = 0; i + 1 < pts.length(); ++i) direct.addSegment(pts[i], pts[i + 1]);
    const std::size_t expected = direct.families.size();
    EXPECT_EQ(pts.length(), std::max(2, std::min(60, c.chords)) + 1) << c.radius;
    EXPECT_EQ(gen.families.size(), expected) << c.radius;
    for (std::size_t i = 0; i < expected; ++i) {
      EXPECT_NEAR(gen.families[i].origin.x, direct.families[i].origin.x, kEps) << c.radius;
      EXPECT_NEAR(gen.families[i].origin.y, direct.families[i].origin.y, kEps) << c.radius;
    }
  }
}

}  // namespace
