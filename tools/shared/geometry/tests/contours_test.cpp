// Outlines found among loose walls, the operations on contours, and the
// boundary builder's region operations, on the shapes a ceiling has: an
// L-shaped room with an arc wall, a room with a column, rooms touching at a
// corner, nested rooms. The numbers are worked out by hand.
#include "shared/geometry/bnd_builder.h"
#include "shared/geometry/contours.h"
#include "shared/geometry/curve_array.h"
#include "shared/geometry/curve_kit.h"

#include "shapes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>

namespace {

constexpr double kPi = 3.14159265358979323846;

// The L-shaped room 6 x 3 with 3 x 3 on top at the left, its right wall a
// half circle of radius 1.5 bulging out, split by a partition at x = 3;
// some walls drawn backwards.
GcGeCurve2dPtrArray lRoomWalls() {
  GcGeCurve2dPtrArray walls;
  walls.append(seg(0, 0, 3, 0));
  walls.append(seg(6, 0, 3, 0));  // backwards
  walls.append(new GcGeCircArc2d(GcGePoint2d(6, 0), GcGePoint2d(6, 3), 1.0));  // bulges to +x
  walls.append(seg(0, 0, 0, 6));  // the left wall drawn twice
  walls.append(seg(6, 3, 3, 3));
  walls.append(seg(3, 6, 3, 3));  // backwards
  walls.append(seg(3, 6, 0, 6));
  walls.append(seg(0, 6, 0, 0));
  walls.append(seg(3, 0, 3, 3));  // the partition
  return walls;
}

const double kLRoomArea = 6 * 3 + 3 * 3 + kPi * 1.5 * 1.5 / 2;

GcGePoint2d minOf(const GcGeBoundBlock2d& box) {
  GcGePoint2d lo, hi;
  box.getMinMaxPoints(lo, hi);
  return lo;
}
GcGePoint2d maxOf(const GcGeBoundBlock2d& box) {
  GcGePoint2d lo, hi;
  box.getMinMaxPoints(lo, hi);
  return hi;
}

double area(const bndBuilder& b) {
  double a = -1;
  EXPECT_EQ(b.regionArea(&a), 0);
  return a;
}

int addTo(bndBuilder& b, GcGeCurve2d* curve, int mode) {
  std::unique_ptr<GcGeCurve2d> owned(curve);
  return b.addBoundary(*owned, mode);
}

TEST(Contours, TheOuterOutlineOfAnLRoomWithAnArcWallAndAPartition) {
  GcGeCurve2dPtrArray walls = lRoomWalls();
  contourChains chains;
  ASSERT_TRUE(chainContours(walls, chains, 1, 1000, 256, 256));
  // The outline, the left room and the right room; the two through the
  // left wall once through each copy of it; and the two copies themselves,
  // which enclose nothing.
  EXPECT_EQ(chains.size(), 6u);
  removeDuplicateContours(walls, chains, 0);
  ASSERT_EQ(chains.size(), 3u);
  std::vector<double> areas;
  for (const contourChain& c : chains) areas.push_back(std::fabs(c.area));
  std::sort(areas.begin(), areas.end());
  EXPECT_NEAR(areas[0], 9 + kPi * 1.5 * 1.5 / 2, 1e-9);  // right room
  EXPECT_NEAR(areas[1], 18, 1e-9);                         // left room
  EXPECT_NEAR(areas[2], kLRoomArea, 1e-9);
  removeInnerContours(walls, chains);
  ASSERT_EQ(chains.size(), 1u);
  EXPECT_NEAR(std::fabs(chains[0].area), kLRoomArea, 1e-9);
  EXPECT_EQ(chains[0].curves.size(), 7u);  // the partition is no part of it

  GcGeCompositeCurve2d* outline = nullptr;
  ASSERT_TRUE(makeComposite(outline, walls, chains[0]));
  std::unique_ptr<GcGeCompositeCurve2d> owned(outline);
  EXPECT_TRUE(outline->isClosed());
  EXPECT_NEAR(std::fabs(geo::signedArea(*outline)), kLRoomArea, 1e-9);
  GcGeBoundBlock2d box = compositeBoundBlock(*outline);
  EXPECT_TRUE(minOf(box).isEqualTo(GcGePoint2d(0, 0)));
  EXPECT_TRUE(maxOf(box).isEqualTo(GcGePoint2d(7.5, 6)));
  contourExtremesInfo extremes;
  bool ccw = contourExtremes(*outline, extremes);
  EXPECT_EQ(ccw, geo::signedArea(*outline) > 0);
  outline->reverseParam();
  EXPECT_NE(contourExtremes(*outline), ccw);
  deleteCurves(walls);
}

TEST(Contours, TouchingRoomsStayTwoAndAColumnIsDroppedAsInner) {
  GcGeCurve2dPtrArray walls;
  for (auto [x, y] : {std::pair{0.0, 0.0}, std::pair{2.0, 2.0}}) {
    walls.append(seg(x, y, x + 2, y));
    walls.append(seg(x + 2, y, x + 2, y + 2));
    walls.append(seg(x + 2, y + 2, x, y + 2));
    walls.append(seg(x, y + 2, x, y));
  }
  walls.append(circleLoop(1, 1, 0.25));  // a round column in the first room
  contourChains chains;
  ASSERT_TRUE(chainContours(walls, chains, 0, 1000, 256, 256));
  // Two rooms meeting at (2, 2): no chain runs through the corner twice.
  removeDuplicateContours(walls, chains);
  EXPECT_EQ(chains.size(), 3u);
  removeInnerContours(walls, chains);
  ASSERT_EQ(chains.size(), 2u);
  EXPECT_NEAR(chains[0].area, 4, 1e-9);
  EXPECT_NEAR(chains[1].area, 4, 1e-9);
  deleteCurves(walls);

  contourChains none;
  GcGeCurve2dPtrArray open;
  open.append(seg(0, 0, 1, 0));
  open.append(seg(1, 0, 1, 1));
  EXPECT_FALSE(chainContours(open, none, 1, 1000, 256, 256));
  deleteCurves(open);
}

TEST(Contours, TheSearchStopsAtItsBudget) {
  // A grid of 12 x 12 cells, each edge its own segment: far too many cycles.
  GcGeCurve2dPtrArray grid;
  for (int i = 0; i <= 12; ++i)
    for (int j = 0; j < 12; ++j) {
      grid.append(seg(j, i, j + 1, i));
      grid.append(seg(i, j, i, j + 1));
    }
  contourChains chains;
  auto started = std::chrono::steady_clock::now();
  EXPECT_FALSE(chainContours(grid, chains, 1, 50, 0, 0));
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2));
  EXPECT_TRUE(chains.empty());
  // Short chains and a count limit end it in time.
  EXPECT_TRUE(chainContours(grid, chains, 1, 1000, 10, 4));
  EXPECT_EQ(chains.size(), 10u);
  deleteCurves(grid);
}

TEST(Contours, CleanCompositeExtremesSelfIntersectionsAndPointsArea) {
  std::unique_ptr<GcGeCompositeCurve2d> square(polyline({{0, 0}, {2, 0}, {2, 0}, {2, 2}, {0, 2}}));
  EXPECT_EQ(square->numCurves(), 5);
  EXPECT_EQ(cleanComposite(*square), 1);
  EXPECT_EQ(square->numCurves(), 4);
  EXPECT_EQ(cleanComposite(*square), 0);
  contourExtremesInfo e;
  EXPECT_TRUE(contourExtremes(*square, e));
  EXPECT_EQ(e.left, 0);    // (0, 0), the first of equals
  EXPECT_EQ(e.right, 1);   // (2, 0)
  EXPECT_EQ(e.bottom, 0);
  EXPECT_EQ(e.top, 2);     // (2, 2)

  // An offset loop folded over itself: the first and third pieces cross at
  // (2, 2); the second meets its neighbours only at their joints.
  GcGeCurve2dPtrArray pieces, sources;
  pieces.append(seg(0, 0, 4, 4));
  pieces.append(seg(4, 4, 4, 0));
  pieces.append(seg(4, 0, 0, 4));
  GcGeCurve2d* s1 = seg(0, 0, 1, 0);
  GcGeCurve2d* s2 = seg(1, 0, 2, 0);
  sources.append(s1);
  sources.append(s2);
  sources.append(s1);
  splitSelfIntersections(pieces, sources);
  ASSERT_EQ(pieces.length(), 5);
  ASSERT_EQ(sources.length(), 5);
  EXPECT_TRUE(geo::endOf(*pieces[0]).isEqualTo(GcGePoint2d(2, 2)));
  EXPECT_TRUE(geo::startOf(*pieces[1]).isEqualTo(GcGePoint2d(2, 2)));
  EXPECT_EQ(sources[1], s1);
  EXPECT_EQ(sources[2], s2);
  EXPECT_TRUE(geo::endOf(*pieces[3]).isEqualTo(GcGePoint2d(2, 2)));
  EXPECT_EQ(sources[4], s1);
  deleteCurves(pieces);
  delete s1;
  delete s2;

  GcGePoint2dArray points;
  points.append(GcGePoint2d(0, 0));
  points.append(GcGePoint2d(4, 0));
  EXPECT_EQ(getPointsArea(points), 0.0);
  points.append(GcGePoint2d(0, 3));
  EXPECT_DOUBLE_EQ(getPointsArea(points), 6.0);
  points.append(GcGePoint2d(-4, 3));  // two triangles of 6
  EXPECT_DOUBLE_EQ(getPointsArea(points), 12.0);
  points.reverse();  // clockwise, still positive
  EXPECT_DOUBLE_EQ(getPointsArea(points), 12.0);
}

TEST(BndRegions, ColumnHolesCutAndAHoleAcrossTheWallNotchesTheOutline) {
  bndBuilder room;
  ASSERT_EQ(addTo(room, rectangle(0, 0, 10, 10), 0), 0);
  ASSERT_EQ(addTo(room, rectangle(4, 4, 5, 5), 1), 0);  // a column
  EXPECT_NEAR(area(room), 99, 1e-9);
  // A column whose offset crosses the wall: the outline is notched.
  ASSERT_EQ(addTo(room, rectangle(9.5, 2, 10.5, 3), 1), 0);
  EXPECT_NEAR(area(room), 98.5, 1e-9);
  GcGeCurve2dPtrArray top;
  room.getBoundariesAtDepth(top, 0, 0);
  EXPECT_EQ(top.length(), 1);
  // A second room overlapping the first by 1 x 10 joins it.
  ASSERT_EQ(addTo(room, rectangle(9, 0, 15, 10), 0), 0);
  EXPECT_NEAR(area(room), 99 + 50, 1e-9);  // 150 less the column
  std::unique_ptr<GcGeCurve2d> open(seg(0, 0, 1, 1));
  EXPECT_EQ(room.addBoundary(*open, 0), 3);
  bndBuilder empty;
  EXPECT_EQ(addTo(empty, rectangle(0, 0, 1, 1), 1), 0);  // nothing to cut
  EXPECT_TRUE(empty.isEmpty());
  GcGeBoundBlock2d box;
  EXPECT_EQ(empty.getBoundBlock(box), 1);
}

TEST(BndRegions, TheLRoomArcWallInTheBuilderAndItsBox) {
  bndBuilder room;
  ASSERT_EQ(addTo(room, polyline({{0, 0}, {6, 0, 1.0}, {6, 3}, {3, 3}, {3, 6}, {0, 6}}), 0), 0);
  EXPECT_NEAR(area(room), kLRoomArea, 1e-9);
  GcGeBoundBlock2d box;
  ASSERT_EQ(room.data().getBoundBlock(box), 0);
  EXPECT_TRUE(minOf(box).isEqualTo(GcGePoint2d(0, 0)));
  EXPECT_TRUE(maxOf(box).isEqualTo(GcGePoint2d(7.5, 6)));
  // Half the size, turned a quarter, moved: a quarter of the area.
  GcGeMatrix2d m = GcGeMatrix2d::translation({100, 0}) * GcGeMatrix2d::rotation(kPi / 2, GcGePoint2d(0, 0)) *
                   GcGeMatrix2d::scaling(0.5, GcGePoint2d(0, 0));
  ASSERT_TRUE(room.transformBy(m));
  EXPECT_NEAR(area(room), kLRoomArea / 4, 1e-9);
  ASSERT_EQ(room.getBoundBlock(box), 0);
  EXPECT_TRUE(minOf(box).isEqualTo(GcGePoint2d(97, 0)));
  EXPECT_TRUE(maxOf(box).isEqualTo(GcGePoint2d(100, 3.75)));
  GcGeMatrix2d squash;
  squash.entry[0][0] = 2.0;
  EXPECT_FALSE(room.transformBy(squash));
  EXPECT_NEAR(area(room), kLRoomArea / 4, 1e-9);
}

TEST(BndRegions, AStripThroughTheColumnGivesTwoRegionsAndNestedRoomsKeepTheirHoles) {
  bndBuilder room;
  ASSERT_EQ(addTo(room, rectangle(0, 0, 10, 10), 0), 0);
  ASSERT_EQ(addTo(room, rectangle(4.5, 4.5, 5.5, 5.5), 1), 0);
  std::unique_ptr<GcGeCurve2d> strip(rectangle(-1, 4.6, 11, 5.4));
  bndBuilder clipped;
  ASSERT_EQ(room.clipByBoundary(*strip, clipped), 0);
  EXPECT_NEAR(area(clipped), 2 * 4.5 * 0.8, 1e-9);
  std::vector<std::unique_ptr<bndBuilder>> parts;
  clipped.splitOuter(parts);
  EXPECT_TRUE(clipped.isEmpty());
  ASSERT_EQ(parts.size(), 2u);
  EXPECT_NEAR(area(*parts[0]), 3.6, 1e-9);
  EXPECT_NEAR(area(*parts[1]), 3.6, 1e-9);

  // A vertical strip over the column keeps one region with its hole.
  std::unique_ptr<GcGeCurve2d> across(rectangle(4, -1, 6, 11));
  ASSERT_EQ(room.clipByBoundary(*across, clipped), 0);
  EXPECT_NEAR(area(clipped), 20 - 1, 1e-9);
  parts.clear();
  clipped.splitOuter(parts);
  ASSERT_EQ(parts.size(), 1u);
  GcGeCurve2dPtrArray holes;
  parts[0]->getBoundariesAtDepth(holes, 1, 0);
  EXPECT_EQ(holes.length(), 1);
  // A strip beside the room gives nothing, and succeeds.
  std::unique_ptr<GcGeCurve2d> beside(rectangle(20, 0, 21, 10));
  ASSERT_EQ(room.clipByBoundary(*beside, clipped), 0);
  EXPECT_TRUE(clipped.isEmpty());

  // Nested rooms: a hall with a light well that holds a room, and a room
  // apart; each part keeps its own nesting.
  bndBuilder hall;
  ASSERT_EQ(addTo(hall, rectangle(0, 0, 20, 20), 0), 0);
  ASSERT_EQ(addTo(hall, rectangle(5, 5, 15, 15), 1), 0);   // a light well
  ASSERT_EQ(addTo(hall, rectangle(8, 8, 12, 12), 0), 0);   // a room inside it
  ASSERT_EQ(addTo(hall, rectangle(30, 0, 32, 2), 0), 0);   // a room apart
  EXPECT_NEAR(area(hall), 400 - 100 + 16 + 4, 1e-9);
  parts.clear();
  hall.splitOuter(parts);
  ASSERT_EQ(parts.size(), 2u);
  EXPECT_NEAR(area(*parts[0]) + area(*parts[1]), 320, 1e-9);
}

}  // namespace
