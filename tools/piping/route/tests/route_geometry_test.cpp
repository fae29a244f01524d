// Route geometry: dimension texts, corner joins worked out by hand, the
// node table of a T junction, branch numbering and lettering, splitting a
// piece.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "gcge/GcGeCircArc2d.h"
#include "gcge/GcGeEllipArc2d.h"
#include "gcge/GcGeLineSeg2d.h"
#include "piping/route/route_geometry.h"
#include "piping/route/route_piece.h"
#include "shared/geometry/curve_kit.h"

namespace {

using piece = pipeDrawData::piece;
constexpr double kPi = 3.14159265358979323846;

GcGeCurve2d* segment(double x0, double y0, double x1, double y1) {
  return new GcGeLineSeg2d(GcGePoint2d(x0, y0), GcGePoint2d(x1, y1));
}

void expectPoint(const GcGePoint2d& p, double x, double y, const char* what) {
  EXPECT_NEAR(p.x, x, 1e-9) << what;
  EXPECT_NEAR(p.y, y, 1e-9) << what;
}

void expectSegment(const GcGeCurve2d* c, double x0, double y0, double x1, double y1) {
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->type(), GcGe::kLineSeg2d);
  expectPoint(geo::startOf(*c), x0, y0, "start");
  expectPoint(geo::endOf(*c), x1, y1, "end");
}

TEST(RouteGeometry, DimensionTextsReadInMillimetresOrInches) {
  struct { const char* text; double value; } cases[] = {
      {"DN50", 50.0},        {"-5", 5.0},           {"2\"", 2 * 25.4},
      {"3/4\"", 0.75 * 25.4}, {"1 1/2\"", 1.5 * 25.4}, {"DN 1 1/4\"", 1.25 * 25.4},
      {"1/0\"", 25.4},       {"1 2\"", 25.4},       {"1 1/0\"", 25.4},
      {"", 0.0},             {"DN", 0.0},           {".5", 5.0}};
  for (const auto& c : cases)
    EXPECT_NEAR(parseLength(c.text), c.value, 1e-12) << "'" << c.text << "'";
  EXPECT_EQ(parseLength(nullptr), 0.0);
}

struct joinCase {
  const char* name;
  double a[4];
  double b[4];
  bool aAtStart, bAtStart;
  double joinedA[4];
  double joinedB[4];
};

TEST(RouteGeometry, SegmentsAreCutBackOrExtendedToTheirCorner) {
  const joinCase cases[] = {
      // Overshooting segments are cut back to their crossing (pass 0).
      {"overshoot", {0, 0, 12, 0}, {10, -2, 10, 10}, false, true, {0, 0, 10, 0}, {10, 0, 10, 10}},
      // Segments that stop short are extended along their lines (pass 1).
      {"short", {0, 0, 8, 0}, {10, 2, 10, 10}, false, true, {0, 0, 10, 0}, {10, 0, 10, 10}},
      // The chosen ends are the starts: the directions stay.
      {"starts", {8, 0, 20, 0}, {10, 10, 10, 2}, true, false, {10, 0, 20, 0}, {10, 10, 10, 0}},
  };
  for (const joinCase& c : cases) {
    SCOPED_TRACE(c.name);
    GcGeCurve2d* a = segment(c.a[0], c.a[1], c.a[2], c.a[3]);
    GcGeCurve2d* b = segment(c.b[0], c.b[1], c.b[2], c.b[3]);
    EXPECT_EQ(joinCorner(a, b, c.aAtStart, c.bAtStart), kRouteOk);
    expectSegment(a, c.joinedA[0], c.joinedA[1], c.joinedA[2], c.joinedA[3]);
    expectSegment(b, c.joinedB[0], c.joinedB[1], c.joinedB[2], c.joinedB[3]);
    delete a;
    delete b;
  }
}

TEST(RouteGeometry, EndsThatMeetOrCannotMeetStayAsTheyAre) {
  GcGeCurve2d* a = segment(0, 0, 10, 0);
  GcGeCurve2d* b = segment(10, 0, 10, 10);
  GcGeCurve2d* oldA = a;
  GcGeCurve2d* oldB = b;
  EXPECT_EQ(joinCorner(a, b, false, true), kRouteOk);
  EXPECT_EQ(a, oldA);
  EXPECT_EQ(b, oldB);
  delete b;

  b = segment(0, 5, 10, 5);  // parallel
  oldB = b;
  EXPECT_EQ(joinCorner(a, b, false, false), kRouteNoSolution);
  EXPECT_EQ(a, oldA);
  EXPECT_EQ(b, oldB);
  delete b;

  GcGeCurve2d* ellipse = new GcGeEllipArc2d(GcGePoint2d(20, 0), GcGeVector2d(1, 0),
                                            GcGeVector2d(0, 1), 5.0, 2.0, 0.0, kPi);
  oldB = ellipse;
  EXPECT_EQ(joinCorner(a, ellipse, false, true), kRouteBadCurve);
  EXPECT_EQ(ellipse, oldB);
  delete ellipse;
  delete a;
}

TEST(RouteGeometry, ASegmentAndAnArcMeetWhereTheLengthChangesLeast) {
  // The segment runs up the Y axis towards the circle of radius 5 round the
  // origin; the quarter arc runs counter-clockwise from (5, 0) to (0, 5).
  // Extended, they meet at (0, -5) (the arc grows by a quarter circle, the
  // segment loses 3) and at (0, 5) (the arc would become the whole circle):
  // the first changes the total length least.
  GcGeCurve2d* a = segment(0, -10, 0, -2);
  GcGeCurve2d* b = new GcGeCircArc2d(GcGePoint2d(0, 0), 5.0, 0.0, kPi / 2);
  ASSERT_EQ(joinCorner(a, b, false, true), kRouteOk);
  expectSegment(a, 0, -10, 0, -5);
  ASSERT_EQ(b->type(), GcGe::kCircArc2d);
  expectPoint(geo::startOf(*b), 0, -5, "arc start");
  expectPoint(geo::endOf(*b), 0, 5, "arc end");
  expectPoint(geo::midOf(*b), 5, 0, "arc middle");
  EXPECT_NEAR(b->length(), 5 * kPi, 1e-9);
  delete a;
  delete b;
}

TEST(RouteGeometry, AKeptCurveIsNeverExtended) {
  GcGeCurve2d* a = segment(0, 0, 8, 0);
  const std::unique_ptr<GcGeCurve2d> across(segment(10, -5, 10, 5));
  EXPECT_EQ(joinCornerKeep(a, across.get(), false, true), kRouteOk);
  expectSegment(a, 0, 0, 10, 0);
  expectSegment(across.get(), 10, -5, 10, 5);

  // The join would have to extend the kept segment down to y = 0.
  const std::unique_ptr<GcGeCurve2d> above(segment(10, 2, 10, 10));
  GcGeCurve2d* shortA = segment(0, 0, 8, 0);
  EXPECT_EQ(joinCornerKeep(shortA, above.get(), false, true), kRouteNoSolution);
  expectSegment(shortA, 0, 0, 8, 0);
  delete shortA;
  delete a;
}

TEST(RouteGeometry, TheNodeOfATJunctionPutsTheStraightPairFirst) {
  std::unique_ptr<GcGeCurve2d> side(segment(5, 0, 5, 5)), left(segment(0, 0, 5, 0)),
      right(segment(5, 0, 10, 0));
  GcGeCurve2dPtrArray curves;
  curves.append(side.get());
  curves.append(left.get());
  curves.append(right.get());
  routeNodeTable nodes;
  EXPECT_EQ(buildNodes(curves, nodes), kRouteOk);
  ASSERT_EQ(nodes.length(), 4);
  const pipeDrawData::node& t = nodes[0];
  expectPoint(t.point, 5, 0, "junction");
  ASSERT_EQ(t.curves.length(), 3);
  EXPECT_EQ(t.curves[0], left.get());
  EXPECT_EQ(t.curves[1], right.get());
  EXPECT_EQ(t.curves[2], side.get());
  EXPECT_EQ(t.endOf(left.get()), 1);
  EXPECT_EQ(t.endOf(right.get()), 0);
  EXPECT_EQ(t.endOf(side.get()), 0);
  expectPoint(nodes[1].point, 5, 5, "side end");
  expectPoint(nodes[2].point, 0, 0, "left start");
  expectPoint(nodes[3].point, 10, 0, "right end");

  GcGeIntArray holding;
  nodesOfCurve(left.get(), nodes, holding);
  EXPECT_EQ(std::vector<int>(holding.begin(), holding.end()), (std::vector<int>{0, 2}));
  // The junction keeps two curves, the lone end of the left curve goes.
  removeCurveFromNodes(left.get(), nodes);
  ASSERT_EQ(nodes.length(), 3);
  EXPECT_EQ(nodes[0].curves.length(), 2);
  EXPECT_EQ(nodes[0].endOf(left.get()), -1);
  EXPECT_EQ(nodes[0].endOf(right.get()), 0);
  expectPoint(nodes[2].point, 10, 0, "moved up");
  nodes[0].removeCurve(left.get());  // not there: nothing happens
  EXPECT_EQ(nodes[0].curves.length(), 2);
}

// The tree root -> 1 -> 2 (the main path, weights favour it) with a side
// branch root -> 3 -> 4.
branchTree twoBranches() {
  branchTree root(0, GcGePoint2d(0, 0));
  branchTree one(1, GcGePoint2d(1, 0));
  one.children.push_back(branchTree(2, GcGePoint2d(2, 0)));
  branchTree three(3, GcGePoint2d(0, 1));
  three.children.push_back(branchTree(4, GcGePoint2d(0, 2)));
  root.children.push_back(one);
  root.children.push_back(three);
  return root;
}

TEST(RouteGeometry, TheLongestPathIsBranchAAndTheSideBranchB) {
  pipeDrawData::pieceList pieces;
  for (int i = 0; i < 5; ++i)
    pieces.append(new piece('T'));
  branchTree tree = twoBranches();
  tree.numberAll({1, 1, 5, 1, 2});
  tree.letterBranches(pieces, 1);
  const char* expected[] = {"A", "A", "A", "B", "B"};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(std::string(pieces[i]->branchDesc), expected[i]) << i;
    EXPECT_EQ(pieces[i]->flowSide, 1) << i;
  }
  // Equal path lengths: the heavier last piece decides.
  tree.numberAll({1, 1, 2, 1, 5});
  EXPECT_EQ(tree.children[0].number, 2);
  EXPECT_EQ(tree.children[1].number, 1);
  EXPECT_EQ(tree.children[1].children[0].number, 1);
  std::vector<std::int32_t> path;
  tree.heaviestPath(path, {});
  EXPECT_TRUE(path.empty());  // a numbered node
  tree.resetNumbers();
  tree.heaviestPath(path, {1, 1, 2, 1, 5});
  EXPECT_EQ(path, (std::vector<std::int32_t>{0, 3, 4}));
  deletePieces(pieces);
}

TEST(RouteGeometry, SideBranchesNearTheFarEndAreNumberedFirst) {
  // root 0 -> 1 -> 2 -> 3, with side branches 4 at 1 and 5 at 2.
  branchTree root(0, GcGePoint2d(0, 0));
  branchTree n1(1, GcGePoint2d(1, 0)), n2(2, GcGePoint2d(2, 0));
  n2.children.push_back(branchTree(3, GcGePoint2d(3, 0)));
  n2.children.push_back(branchTree(5, GcGePoint2d(2, 1)));
  n1.children.push_back(n2);
  n1.children.push_back(branchTree(4, GcGePoint2d(1, 1)));
  root.children.push_back(n1);
  root.numberAll({1, 1, 1, 1, 1, 1});
  const branchTree& b1 = root.children[0];
  const branchTree& b2 = b1.children[0];
  EXPECT_EQ(root.number, 1);
  EXPECT_EQ(b1.number, 1);
  EXPECT_EQ(b2.number, 1);
  EXPECT_EQ(b2.children[0].number, 1);
  EXPECT_EQ(b2.children[1].number, 2);  // the side branch at 2
  EXPECT_EQ(b1.children[1].number, 3);  // the side branch at 1
}

TEST(RouteGeometry, BranchLetterCodes) {
  struct { int number; const char* letters; } cases[] = {
      {1, "A"}, {2, "B"}, {26, "Z"}, {27, "AA"}, {52, "AZ"}, {53, "BA"}};
  for (const auto& c : cases)
    EXPECT_EQ(std::string(branchLetters(c.number)), c.letters) << c.number;
}

TEST(RouteGeometry, SplittingOffTheLastPartOfAPiece) {
  piece corner('T');
  corner.branchDesc = "C";
  corner.curves.append(segment(0, 0, 5, 0));
  corner.curves.append(segment(5, 0, 5, 5));
  corner.sourceCurves = corner.curves;
  piece* out = nullptr;
  corner.splitOff(out);
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(std::string(out->branchDesc), "C");
  EXPECT_EQ(out->kind, corner.kind);
  ASSERT_EQ(out->curves.length(), 1);
  EXPECT_EQ(out->sourceCurves[0], out->curves[0]);
  expectSegment(out->curves[0], 5, 0, 5, 5);
  ASSERT_EQ(corner.curves.length(), 1);
  EXPECT_EQ(corner.sourceCurves[0], corner.curves[0]);
  expectSegment(corner.curves[0], 0, 0, 5, 0);
  delete out;

  // One segment is halved.
  corner.splitOff(out);
  ASSERT_NE(out, nullptr);
  expectSegment(out->curves[0], 2.5, 0, 5, 0);
  expectSegment(corner.curves[0], 0, 0, 2.5, 0);
  delete out;

  piece empty('T');
  empty.splitOff(out);
  EXPECT_EQ(out, nullptr);
}

}  // namespace
