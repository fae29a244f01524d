// The ceiling's boundaries: strips clipped into intervals, short gaps, the
// records with their offset loops (areas checked by python3-shapely), tags,
// the boundary question, undo snapshots and the strip pieces of the working
// region.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "gcge/GcGeCircArc2d.h"
#include "gcge/GcGeEllipArc2d.h"
#include "layout_fixture.h"
#include "shared/geometry/contours.h"
#include "testsupport/python_script.h"

namespace {

using namespace ceilingtest;
using Points = std::vector<GcGePoint2d>;

void expectPoints(const Points& actual, const Points& expected, const char* what) {
  ASSERT_EQ(actual.size(), expected.size()) << what;
  for (std::size_t i = 0; i < actual.size(); ++i)
    EXPECT_TRUE(actual[i].isEqualTo(expected[i]))
        << what << " " << i << ": " << actual[i].x << "," << actual[i].y;
}

// The vertices of a loop of segments, each piece's start.
Points vertices(const GcGeCompositeCurve2d& loop) {
  Points out;
  for (int i = 0; i < loop.numCurves(); ++i) {
    GcGeInterval range;
    GcGePoint2d start, end;
    loop.curveAt(i)->getInterval(range, start, end);
    out.push_back(start);
  }
  return out;
}

class Boundaries : public ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    data_ = std::make_unique<ceilingData>(false, false);
  }
  void TearDown() override {
    data_.reset();
    ModelTest::TearDown();
  }
  // The area of a polygon loop computed by shapely.
  double shapelyArea(const GcGeCompositeCurve2d& loop) {
    std::string coordinates;
    for (const GcGePoint2d& p : vertices(loop))
      coordinates += std::to_string(p.x) + "," + std::to_string(p.y) + ";";
    static constexpr char kScript[] = R"PY(
import sys
from shapely.geometry import Polygon
points = [tuple(float(v) for v in p.split(',')) for p in sys.argv[1].split(';') if p]
print(repr(Polygon(points).area))
)PY";
    return std::stod(vl::testing::runPythonScript(folder_.string(), kScript, {coordinates}));
  }
  // The 6000 x 4000 ceiling with a 1000 x 1000 hole.
  void ceilingWithHole() {
    ASSERT_EQ(data_->setBoundary(rectangle(0, 0, 6000, 4000)), 0);
    ASSERT_EQ(data_->setBoundary(rectangle(2000, 1000, 3000, 2000)), 0);
    ASSERT_EQ(data_->boundaries.size(), 2u);
    EXPECT_EQ(data_->boundaries[1]->depth, 1);
  }
  Points strip(GcGePoint2d base, GcGeVector2d direction, double width, bool longer,
               std::vector<std::uint32_t>* tags = nullptr) {
    Points points;
    data_->stripIntervals(base, direction, width, points, longer, false, tags);
    return points;
  }

  std::unique_ptr<ceilingData> data_;
};

TEST_F(Boundaries, StripIntervalsInBothModes) {
  ceilingWithHole();
  // Half inside: only the longer mode.
  expectPoints(strip({5900, 0}, {1, 0}, 200, true), {{5900, 0}, {5900, 4000}}, "half, longer");
  expectPoints(strip({5900, 0}, {1, 0}, 200, false), {}, "half, shorter");
  // Through the hole: two intervals either way.
  const Points twoIntervals = {{2400, 0}, {2400, 1000}, {2400, 2000}, {2400, 4000}};
  expectPoints(strip({2400, 0}, {1, 0}, 200, true), twoIntervals, "hole, longer");
  expectPoints(strip({2400, 0}, {1, 0}, 200, false), twoIntervals, "hole, shorter");
  // Missing the ceiling: nothing.
  expectPoints(strip({7000, 0}, {1, 0}, 200, true), {}, "outside");
  // Reversed: the strip runs the other way; with the axis turned as the
  // boundary tab turns it, the same base point and width cover the band on
  // the other side of the base line.
  expectPoints(strip({2100, 0}, {1, 0}, 200, true), {{2100, 0}, {2100, 1000}, {2100, 2000}, {2100, 4000}},
               "band to the right");
  data_->axisReversed = true;
  expectPoints(strip({2100, 0}, {1, 0}, 200, true), {{2100, 4000}, {2100, 2000}, {2100, 1000}, {2100, 0}},
               "reversed");
  expectPoints(strip({2100, 0}, {-1, 0}, 200, true), {{2100, 0}, {2100, 4000}}, "band to the left");
  expectPoints(strip({2100, 0}, {-1, 0}, 200, false), {{2100, 0}, {2100, 1000}, {2100, 2000}, {2100, 4000}},
               "band to the left, shorter");
}

TEST_F(Boundaries, TangentsAndEmptyIntervals) {
  // A diamond touched at its left vertex by the strip's second edge.
  ASSERT_EQ(data_->setBoundary(polygon({{0, -1000}, {1000, 0}, {0, 1000}, {-1000, 0}})), 0);
  expectPoints(strip({-1200, 0}, {1, 0}, 200, true), {}, "tangent");
  expectPoints(strip({-1200, 0}, {1, 0}, 200, false), {}, "tangent, shorter");

  // A slanted band: inside from 0 to 1000 on the first edge and from 1000
  // to 2000 on the second; the shorter mode's interval has no length and
  // goes with its tags, the longer one spans both.
  data_ = std::make_unique<ceilingData>(false, false);
  ASSERT_EQ(data_->setBoundary(polygon({{-10, -100}, {110, 1100}, {110, 2100}, {-10, 900}})), 0);
  std::vector<std::uint32_t> tags = {9};
  expectPoints(strip({0, 0}, {1, 0}, 100, false, &tags), {}, "touching");
  EXPECT_TRUE(tags.empty());
  expectPoints(strip({0, 0}, {1, 0}, 100, true, &tags), {{0, 0}, {0, 2000}}, "merged");
  EXPECT_EQ(tags.size(), 2u);
}

TEST_F(Boundaries, ShortGaps) {
  Points points = {{0, 0}, {0, 100}, {0, 110}, {0, 200}, {0, 205}, {0, 300}};
  ceilingData::closeShortGaps(points, 20, 0);
  expectPoints(points, {{0, 0}, {0, 300}}, "joined");
  points = {{0, 0}, {0, 100}, {0, 150}, {0, 160}, {0, 200}, {0, 300}};
  ceilingData::closeShortGaps(points, 20, 1);
  expectPoints(points, {{0, 0}, {0, 100}, {0, 200}, {0, 300}}, "dropped");
  points = {{0, 0}, {0, 100}, {0, 150}, {0, 200}};
  ceilingData::closeShortGaps(points, 20, 0);
  EXPECT_EQ(points.size(), 4u);
}

TEST_F(Boundaries, OffsetLoops) {
  // Offsets 0: the loop is the outline.
  ASSERT_EQ(data_->setBoundary(rectangle(0, 0, 1000, 1000)), 0);
  ceilingBoundary& square = *data_->boundaries[0];
  expectPoints(vertices(square.offsetLoop), vertices(square.outline), "zero offsets");
  EXPECT_EQ(square.offsets, (std::vector<double>{0, 0, 0, 0}));

  struct Case {
    bool clockwise;
    std::vector<double> offsets;
    Points corners;
    double area;
  };
  const Case cases[] = {
      {false, {100, 100, 100, 100}, {{100, 100}, {900, 100}, {900, 900}, {100, 900}}, 640000},
      {true, {100, 100, 100, 100}, {{100, 100}, {100, 900}, {900, 900}, {900, 100}}, 640000},
      // Only the bottom edge: it moves in, cut back by its neighbours.
      {false, {100, 0, 0, 0}, {{0, 100}, {1000, 100}, {1000, 1000}, {0, 1000}}, 900000},
      {true, {0, 0, 0, 100}, {{0, 100}, {0, 1000}, {1000, 1000}, {1000, 100}}, 900000},
  };
  for (const Case& c : cases) {
    ceilingBoundary record;
    record.outline = c.clockwise ? polygon({{0, 0}, {0, 1000}, {1000, 1000}, {1000, 0}})
                                 : rectangle(0, 0, 1000, 1000);
    record.offsets = c.offsets;
    ASSERT_TRUE(record.rebuild(*data_));
    Points corners = vertices(record.offsetLoop);
    // The loop may start at another corner.
    ASSERT_EQ(corners.size(), c.corners.size());
    std::size_t shift = 0;
    while (shift < corners.size() && !corners[shift].isEqualTo(c.corners[0]))
      ++shift;
    ASSERT_LT(shift, corners.size()) << c.clockwise;
    std::rotate(corners.begin(), corners.begin() + std::ptrdiff_t(shift), corners.end());
    expectPoints(corners, c.corners, c.clockwise ? "clockwise" : "counter-clockwise");
    EXPECT_NEAR(shapelyArea(record.offsetLoop), c.area, 1e-6);
    EXPECT_EQ(record.edgeMap.size(), std::size_t(record.offsetLoop.numCurves()));
    EXPECT_EQ(record.edgeMap[0], record.outline.curveAt(record.edgeIndex(record.edgeMap[0])));
  }

  // Outwards, the outer corners are rounded: 1200 x 1200 less four corner
  // squares plus four quarter circles of radius 100.
  ceilingBoundary outwards;
  outwards.outline = rectangle(0, 0, 1000, 1000);
  outwards.offsets = {-100, -100, -100, -100};
  ASSERT_TRUE(outwards.rebuild(*data_));
  bndBuilder region;
  ASSERT_EQ(region.addBoundary(outwards.offsetLoop), 0);
  double area = 0;
  ASSERT_EQ(region.regionArea(&area), 0);
  EXPECT_NEAR(area, 1200.0 * 1200.0 - (4 - std::numbers::pi) * 100 * 100, 1e-3);
}

TEST_F(Boundaries, AnEllipticalEdgeBecomesChords) {
  GcGeCompositeCurve2d outline;
  outline.append(new GcGeEllipArc2d(GcGePoint2d(0, 0), GcGeVector2d(1, 0), GcGeVector2d(0, 1), 2000,
                                    1000, 0, std::numbers::pi));
  outline.append(new GcGeLineSeg2d(GcGePoint2d(-2000, 0), GcGePoint2d(2000, 0)));
  ASSERT_EQ(data_->setBoundary(outline), 0);
  ASSERT_EQ(data_->boundaries.size(), 1u);
  const ceilingBoundary& record = *data_->boundaries[0];
  const GcGeCurve2d* arc = record.outline.curveAt(0);
  int chords = 0;
  for (int i = 0; i < record.offsetLoop.numCurves(); ++i) {
    const GcGeCurve2d* piece = record.offsetLoop.curveAt(i);
    ASSERT_TRUE(piece->isKindOf(GcGe::kLineSeg2d));
    if (record.edgeMap[std::size_t(i)] != arc)
      continue;
    ++chords;
    GcGeInterval range;
    GcGePoint2d a, b;
    piece->getInterval(range, a, b);
    GcGePoint2d middle((a.x + b.x) / 2, (a.y + b.y) / 2);
    EXPECT_LE(arc->distanceTo(middle), 1.0 + 1e-6);
  }
  EXPECT_GT(chords, 20);
  EXPECT_LT(chords, 400);
}

TEST_F(Boundaries, TagsAndCommonOffsets) {
  ASSERT_EQ(data_->setBoundary(polygon({{0, 0}, {1000, 0}, {2000, 500}, {2000, 1500},
                                        {1000, 2000}, {0, 2000}})),
            0);
  ceilingBoundary& record = *data_->boundaries[0];
  record.tags.resize(2);
  const GcGeCurve2d* fifth = record.outline.curveAt(5);
  ASSERT_TRUE(data_->setEdgeTags({fifth}, 1, 0, false));
  EXPECT_EQ(record.tags, (std::vector<std::uint32_t>{0, 0, 0, 0, 0, 1}));
  data_->setEdgeTags({}, 6, 1, true);
  EXPECT_EQ(record.tags, (std::vector<std::uint32_t>(6, 6)));

  const GcGeCurve2d* first = record.outline.curveAt(0);
  const GcGeCurve2d* second = record.outline.curveAt(1);
  double value = -1;
  ASSERT_TRUE(data_->setEdgeOffset({first, second}, 10, false));
  EXPECT_TRUE(data_->commonEdgeOffset({first, second}, value));
  EXPECT_EQ(value, 10);
  ASSERT_TRUE(data_->setEdgeOffset({second}, 20, false));
  EXPECT_FALSE(data_->commonEdgeOffset({first, second}, value));
  EXPECT_FALSE(data_->commonEdgeOffset({}, value));
}

TEST_F(Boundaries, TagsOfTheWorkingRegion) {
  ASSERT_EQ(data_->setBoundary(rectangle(0, 0, 6000, 4000)), 0);
  ceilingBoundary& record = *data_->boundaries[0];
  // Bottom edge tagged 1 and moved in by 100.
  const GcGeCurve2d* bottom = record.outline.curveAt(0);
  ASSERT_TRUE(data_->setEdgeOffset({bottom}, 100, false));
  data_->setEdgeTags({bottom}, 1, 0, false);
  Points points;
  std::vector<std::uint32_t> tags;
  data_->stripIntervals({1000, 0}, {1, 0}, 500, points, false, true, &tags);
  expectPoints(points, {{1000, 100}, {1000, 4000}}, "working region");
  EXPECT_EQ(tags, (std::vector<std::uint32_t>{1, 0}));
  // The outlines know no offsets.
  data_->stripIntervals({1000, 0}, {1, 0}, 500, points, false, false, &tags);
  expectPoints(points, {{1000, 0}, {1000, 4000}}, "outlines");
  EXPECT_EQ(tags, (std::vector<std::uint32_t>{0, 0}));
}

TEST_F(Boundaries, AFailedOffsetSetsEveryOffsetBack) {
  GcGeCompositeCurve2d circle;
  circle.append(new GcGeCircArc2d(GcGePoint2d(0, 0), 500));
  ASSERT_EQ(data_->setBoundary(circle), 0);
  ASSERT_EQ(data_->setBoundary(rectangle(2000, 0, 3000, 1000)), 0);
  ASSERT_EQ(data_->boundaries.size(), 2u);
  ASSERT_TRUE(data_->setEdgeOffset({}, 50, true));
  EXPECT_FALSE(data_->setEdgeOffset({}, 600, true));  // the circle shrinks to nothing
  for (const auto& record : data_->boundaries)
    for (double offset : record->offsets)
      EXPECT_EQ(offset, 0);
}

TEST_F(Boundaries, TheQuestionAndTheUndoHistory) {
  ASSERT_EQ(data_->setBoundary(rectangle(0, 0, 1000, 1000)), 0);
  EXPECT_EQ(data_->boundarySnapshots.size(), 1u);
  // An open curve is refused at once.
  GcGeCompositeCurve2d open;
  open.append(new GcGeLineSeg2d(GcGePoint2d(0, 0), GcGePoint2d(5, 5)));
  EXPECT_EQ(data_->setBoundary(open), 2);
  EXPECT_EQ(data_->boundarySnapshots.size(), 1u);
  // Overlapping, the question cancelled: nothing changes.
  answer(u"160: close");
  EXPECT_EQ(data_->setBoundary(rectangle(500, 500, 1500, 1500)), 0);
  EXPECT_EQ(lastDialog().id, 160);
  ASSERT_EQ(data_->boundaries.size(), 1u);
  EXPECT_EQ(data_->boundarySnapshots.size(), 1u);
  expectPoints(vertices(data_->boundaries[0]->outline), vertices(rectangle(0, 0, 1000, 1000)),
               "kept");
  // Joined: one outline of the union.
  answer(u"160: press 1");
  ASSERT_EQ(data_->setBoundary(rectangle(500, 500, 1500, 1500)), 0);
  ASSERT_EQ(data_->boundaries.size(), 1u);
  EXPECT_EQ(data_->boundaries[0]->outline.numCurves(), 8);
  EXPECT_EQ(data_->boundarySnapshots.size(), 2u);
  double area = 0;
  ASSERT_EQ(data_->boundaryNest.regionArea(&area), 0);
  EXPECT_NEAR(area, 1750000, 1e-6);

  // Two undos go back to the start; another changes nothing.
  EXPECT_TRUE(data_->canUndoBoundaries());
  data_->undoBoundaries();
  ASSERT_EQ(data_->boundaries.size(), 1u);
  EXPECT_EQ(data_->boundaries[0]->outline.numCurves(), 4);
  data_->undoBoundaries();
  EXPECT_TRUE(data_->boundaries.empty());
  EXPECT_TRUE(data_->boundaryNest.isEmpty());
  EXPECT_FALSE(data_->canUndoBoundaries());
  data_->undoBoundaries();
  EXPECT_TRUE(data_->boundaries.empty());
  // The reset clears the history.
  ASSERT_EQ(data_->setBoundary(rectangle(0, 0, 1000, 1000)), 0);
  data_->reset();
  EXPECT_FALSE(data_->canUndoBoundaries());
  EXPECT_TRUE(data_->boundaries.empty());
}

TEST_F(Boundaries, StripPiecesOfTheWorkingRegion) {
  // A metre drawing: a U of 3 x 3 m with a 1 m notch from above.
  answers().drawingUnits = 1;
  data_ = std::make_unique<ceilingData>(false, false);
  ASSERT_EQ(data_->unitsPerMm, 0.001);
  ASSERT_EQ(data_->setBoundary(polygon({{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3},
                                        {0, 3}})),
            0);
  std::vector<std::unique_ptr<bndBuilder>> regions;
  std::vector<GcGePoint2d> origins;
  ASSERT_TRUE(data_->stripRegions({0, 2}, {0, 0.5}, regions, origins));
  ASSERT_EQ(regions.size(), 2u);
  ASSERT_EQ(origins.size(), 2u);
  // Each arm's piece is 1 m across and 0.5 m along the strip: in the
  // strip's frame, millimetres from the piece's lower-left corner.
  std::vector<GcGePoint2d> sortedOrigins = origins;
  std::sort(sortedOrigins.begin(), sortedOrigins.end(),
            [](const GcGePoint2d& a, const GcGePoint2d& b) { return a.x < b.x; });
  EXPECT_TRUE(sortedOrigins[0].isEqualTo(GcGePoint2d(1, 2))) << sortedOrigins[0].x << "," << sortedOrigins[0].y;
  EXPECT_TRUE(sortedOrigins[1].isEqualTo(GcGePoint2d(3, 2))) << sortedOrigins[1].x << "," << sortedOrigins[1].y;
  for (const auto& region : regions) {
    double area = 0;
    ASSERT_EQ(region->regionArea(&area), 0);
    EXPECT_NEAR(area, 500000, 1e-3);
    GcGeBoundBlock2d box;
    ASSERT_EQ(region->getBoundBlock(box), 0);
    EXPECT_TRUE(box.getMinPoint().isEqualTo(GcGePoint2d(0, 0)));
    EXPECT_TRUE(box.getMaxPoint().isEqualTo(GcGePoint2d(500, 1000)))
        << box.getMaxPoint().x << "," << box.getMaxPoint().y;
  }
  // A strip that misses the region: none, and true.
  ASSERT_TRUE(data_->stripRegions({0, 5}, {0, 0.5}, regions, origins));
  EXPECT_TRUE(regions.empty());
  EXPECT_TRUE(origins.empty());
  // Without a working region: false.
  data_ = std::make_unique<ceilingData>(false, false);
  EXPECT_FALSE(data_->stripRegions({0, 5}, {0, 0.5}, regions, origins));
}

}  // namespace
