// Cutting, trimming and combining regions: results checked by hand-worked
// areas and, for two overlapping rings, by shapely's union and difference
// of a fine polygonisation of the same rings.
#include "shared/geometry/curve_kit.h"
#include "shared/geometry/regions.h"

#include "shapes.h"
#include "testsupport/python_script.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;

struct Curves {
  GcGeCurve2dPtrArray list;
  ~Curves() {
    for (GcGeCurve2d* c : list)
      delete c;
  }
  double area() const {
    double sum = 0.0;
    for (const GcGeCurve2d* c : list)
      sum += geo::signedArea(*c);
    return sum;
  }
  bool allClosedAndExact() const {
    for (const GcGeCurve2d* c : list) {
      if (!c->isClosed())
        return false;
      std::vector<const GcGeCurve2d*> pieces;
      geo::collectPieces(*c, pieces);
      for (const GcGeCurve2d* p : pieces)
        if (p->type() != GcGe::kLineSeg2d && p->type() != GcGe::kCircArc2d)
          return false;
    }
    return true;
  }
  int arcCount() const {
    int n = 0;
    for (const GcGeCurve2d* c : list) {
      std::vector<const GcGeCurve2d*> pieces;
      geo::collectPieces(*c, pieces);
      for (const GcGeCurve2d* p : pieces)
        n += p->type() == GcGe::kCircArc2d;
    }
    return n;
  }
};

// Ring A: a disc of radius 5 round the origin with a round hole of radius 2.
// Ring B: a stadium (two half circles of radius 3 joined by straight
// sides) with a square hole; it overlaps A on the right.
void ringA(GcGeCurve2dPtrArray& loops) {
  loops.append(circleLoop(0, 0, 5));
  loops.append(circleLoop(0, 0, 2));
}
void ringB(GcGeCurve2dPtrArray& loops) {
  loops.append(polyline({{3, -3}, {9, -3, 1.0}, {9, 3}, {3, 3, 1.0}}));
  loops.append(rectangle(5, -1, 7, 1));
}

// The loops as rings of points, one line "x y x y ..." per ring, the
// first ring of a region its outline and the others its holes.
void writeRings(std::ofstream& file, const GcGeCurve2dPtrArray& loops) {
  file << loops.length() << "\n";
  for (const GcGeCurve2d* loop : loops) {
    GcGePoint2dArray points;
    GcGeDoubleArray params;
    double lo, hi;
    geo::paramRange(*loop, lo, hi);
    loop->getSamplePoints(lo, hi, 1e-7, points, params);
    for (const GcGePoint2d& p : points)
      file << p.x << " " << p.y << " ";
    file << "\n";
  }
}

// Union and difference areas as shapely computes them.
bool shapelyAreas(const GcGeCurve2dPtrArray& a, const GcGeCurve2dPtrArray& b, double& unionArea,
                  double& differenceArea) {
  std::string dir = ::testing::TempDir();
  // Named per test process: ctest runs the tests side by side.
  std::string tag = std::to_string(::getpid());
  std::string data = dir + "/rings" + tag + ".txt", script = dir + "/rings" + tag + ".py";
  {
    std::ofstream file(data);
    file.precision(17);
    writeRings(file, a);
    writeRings(file, b);
  }
  {
    std::ofstream file(script);
    file << "import sys\n"
            "from shapely.geometry import Polygon\n"
            "lines = open(sys.argv[1]).read().split('\\n')\n"
            "pos = 0\n"
            "def region():\n"
            "    global pos\n"
            "    n = int(lines[pos]); pos += 1\n"
            "    rings = []\n"
            "    for _ in range(n):\n"
            "        v = [float(t) for t in lines[pos].split()]; pos += 1\n"
            "        rings.append(list(zip(v[0::2], v[1::2])))\n"
            "    return Polygon(rings[0], rings[1:])\n"
            "a = region(); b = region()\n"
            "print('%.12f %.12f' % (a.union(b).area, a.difference(b).area))\n";
  }
  vl::testing::CommandRun run =
      vl::testing::runCommand(std::string(vl::testing::kSystemPython) + " " + script + " " + data, false);
  int n = std::sscanf(run.output.c_str(), "%lf %lf", &unionArea, &differenceArea);
  return run.exitCode == 0 && n == 2;
}

TEST(CombineRegionLoops, RingsWithArcsAgreeWithShapely) {
  Curves a, b;
  ringA(a.list);
  ringB(b.list);
  double shapelyUnion = 0, shapelyDifference = 0;
  ASSERT_TRUE(shapelyAreas(a.list, b.list, shapelyUnion, shapelyDifference))
      << "needs /usr/bin/python3 with shapely (python3-shapely)";
  // The rings are sampled within 1e-7 of the arcs; areas of about 100
  // agree to well within this.
  const double tolerance = 1e-4;
  Curves united, difference, common;
  EXPECT_GT(combineRegionLoops(a.list, b.list, kRegionUnion, united.list), 0);
  EXPECT_GT(combineRegionLoops(a.list, b.list, kRegionDifference, difference.list), 0);
  EXPECT_GT(combineRegionLoops(a.list, b.list, kRegionIntersection, common.list), 0);
  EXPECT_NEAR(united.area(), shapelyUnion, tolerance);
  EXPECT_NEAR(difference.area(), shapelyDifference, tolerance);
  // Inclusion and exclusion: |A| + |B| = |A u B| + |A n B|.
  double areaA = 25 * kPi - 4 * kPi, areaB = 6 * 6 + 9 * kPi - 4;
  EXPECT_NEAR(united.area() + common.area(), areaA + areaB, 1e-9);
  EXPECT_NEAR(difference.area() + common.area(), areaA, 1e-9);
  for (const Curves* r : {&united, &difference, &common}) {
    EXPECT_TRUE(r->allClosedAndExact());
    EXPECT_GT(r->arcCount(), 0);
  }
}

// Pairs of circles, rectangles, stadiums and rings with a square hole on a
// half-unit grid, so that they often touch, share sides and meet at
// vertices: union, difference and intersection must fit together,
// |A u B| + |A n B| = |A| + |B| and |A - B| + |A n B| = |A|.
TEST(CombineRegionLoops, AreasFitTogetherForShapesOnAGrid) {
  std::mt19937 random(1);
  std::uniform_real_distribution<double> place(-5, 5), size(0.5, 4);
  auto shape = [&](Curves& out) {
    int kind = random() % 4;
    double x = std::round(place(random) * 2) / 2, y = std::round(place(random) * 2) / 2;
    double r = std::round(size(random) * 2) / 2;
    switch (kind) {
    case 0:
      out.list.append(circleLoop(x, y, r));
      return kPi * r * r;
    case 1:
      out.list.append(rectangle(x, y, x + r, y + r * 1.5));
      return r * r * 1.5;
    case 2:
      out.list.append(polyline({{x, y}, {x + 2 * r, y, 1.0}, {x + 2 * r, y + r}, {x, y + r, 1.0}}));
      return 2 * r * r + kPi * r * r / 4;
    default:
      out.list.append(circleLoop(x, y, r));
      out.list.append(rectangle(x - r / 3, y - r / 3, x + r / 3, y + r / 3));
      return kPi * r * r - 4 * r * r / 9;
    }
  };
  for (int trial = 0; trial < 400; ++trial) {
    Curves a, b, united, difference, common;
    double areaA = shape(a), areaB = shape(b);
    combineRegionLoops(a.list, b.list, kRegionUnion, united.list);
    combineRegionLoops(a.list, b.list, kRegionDifference, difference.list);
    combineRegionLoops(a.list, b.list, kRegionIntersection, common.list);
    ASSERT_NEAR(united.area() + common.area(), areaA + areaB, 1e-9) << "trial " << trial;
    ASSERT_NEAR(difference.area() + common.area(), areaA, 1e-9) << "trial " << trial;
    ASSERT_GE(common.area(), -1e-9) << "trial " << trial;
  }
}

TEST(CombineRegions, SquareClippedByACircleAtItsCorner) {
  std::unique_ptr<GcGeCurve2d> square(rectangle(0, 0, 10, 10));
  std::unique_ptr<GcGeCurve2d> circle(circleLoop(10, 10, 4));
  Curves inside, outside;
  EXPECT_EQ(combineRegions(*square, *circle, inside.list, 1), 1);
  EXPECT_EQ(combineRegions(*square, *circle, outside.list, 0), 1);
  EXPECT_NEAR(inside.area(), 4 * kPi, 1e-9);
  EXPECT_NEAR(outside.area(), 100 - 4 * kPi, 1e-9);
  EXPECT_EQ(inside.arcCount(), 1);
  // A boundary round everything keeps the whole curve, or nothing of it.
  std::unique_ptr<GcGeCurve2d> big(rectangle(-1, -1, 11, 11));
  Curves all, none;
  EXPECT_EQ(combineRegions(*square, *big, all.list, 1), 1);
  EXPECT_NEAR(all.area(), 100, 1e-9);
  EXPECT_EQ(combineRegions(*square, *big, none.list, 0), 0);
}

TEST(CombineRegionLoops, SharedSidesAndTouchingCorners) {
  Curves a, b, united, difference;
  a.list.append(rectangle(0, 0, 2, 2));
  b.list.append(rectangle(2, 0, 4, 2)); // shares the side x = 2
  EXPECT_EQ(combineRegionLoops(a.list, b.list, kRegionUnion, united.list), 1);
  EXPECT_NEAR(united.area(), 8, 1e-12);
  EXPECT_EQ(combineRegionLoops(a.list, b.list, kRegionDifference, difference.list), 1);
  EXPECT_NEAR(difference.area(), 4, 1e-12);
  Curves c, d, corner;
  c.list.append(rectangle(0, 0, 2, 2));
  d.list.append(rectangle(2, 2, 4, 4)); // touches at (2, 2) only
  EXPECT_EQ(combineRegionLoops(c.list, d.list, kRegionUnion, corner.list), 2);
  EXPECT_NEAR(corner.area(), 8, 1e-12);
  // A region taken out of the middle becomes a clockwise hole.
  Curves outer, inner, holed;
  outer.list.append(rectangle(0, 0, 10, 10));
  inner.list.append(circleLoop(5, 5, 2));
  EXPECT_EQ(combineRegionLoops(outer.list, inner.list, kRegionDifference, holed.list), 2);
  EXPECT_NEAR(holed.area(), 100 - 4 * kPi, 1e-9);
  int clockwise = 0;
  for (const GcGeCurve2d* loop : holed.list)
    clockwise += geo::signedArea(*loop) < 0;
  EXPECT_EQ(clockwise, 1);
}

TEST(TrimCurveByBoundary, InsideOutsideTouchingAndTheSeam) {
  std::unique_ptr<GcGeCurve2d> circle(circleLoop(0, 0, 5));
  std::unique_ptr<GcGeCurve2d> line(seg(-10, 3, 10, 3));
  Curves in, out;
  EXPECT_EQ(trimCurveByBoundary(*line, *circle, in.list, 1), 1);
  EXPECT_EQ(trimCurveByBoundary(*line, *circle, out.list, 0), 2);
  EXPECT_NEAR(geo::startOf(*in.list[0]).distanceTo({-4, 3}), 0, 1e-9);
  EXPECT_NEAR(geo::endOf(*in.list[0]).distanceTo({4, 3}), 0, 1e-9);
  EXPECT_NEAR(geo::endOf(*out.list[0]).distanceTo({-4, 3}), 0, 1e-9);
  // A tangent line only touches: outside it stays one piece.
  std::unique_ptr<GcGeCurve2d> tangent(seg(-10, 5, 10, 5));
  Curves whole, nothing;
  EXPECT_EQ(trimCurveByBoundary(*tangent, *circle, whole.list, 0), 1);
  EXPECT_NEAR(whole.list[0]->length(), 20, 1e-9);
  EXPECT_EQ(trimCurveByBoundary(*tangent, *circle, nothing.list, 1), 0);
  // A full circle cut by a strip keeps its two caps; the one across the
  // seam (at angle 0) is one curve.
  GcGeCircArc2d ring(GcGePoint2d(0, 0), 5);
  std::unique_ptr<GcGeCurve2d> strip(rectangle(-3, -10, 3, 10));
  Curves caps;
  EXPECT_EQ(trimCurveByBoundary(ring, *strip, caps.list, 0), 2);
  double total = 0;
  for (const GcGeCurve2d* c : caps.list)
    total += c->length();
  double capAngle = 2 * std::acos(3.0 / 5.0);
  EXPECT_NEAR(total, 2 * 5 * capAngle, 1e-9);
}

TEST(CutClosedCurve, ThroughAcrossOutsideAndNotAtAll) {
  std::unique_ptr<GcGeCurve2d> square(rectangle(0, 0, 10, 10));
  {
    // A line across, sticking out on both sides: two halves.
    std::unique_ptr<GcGeCurve2d> cutter(seg(-5, 4, 15, 4));
    Curves parts;
    ASSERT_TRUE(cutClosedCurve(*cutter, *square, parts.list));
    ASSERT_EQ(parts.list.length(), 2);
    double a0 = geo::signedArea(*parts.list[0]), a1 = geo::signedArea(*parts.list[1]);
    EXPECT_NEAR(std::min(a0, a1), 40, 1e-9);
    EXPECT_NEAR(std::max(a0, a1), 60, 1e-9);
  }
  {
    // An arc that leaves the square and comes back: the square and the bump.
    std::unique_ptr<GcGeCurve2d> bump(new GcGeCircArc2d(GcGePoint2d(10, 7), GcGePoint2d(10, 3), -1.0));
    Curves parts;
    ASSERT_TRUE(cutClosedCurve(*bump, *square, parts.list));
    ASSERT_EQ(parts.list.length(), 2);
    EXPECT_NEAR(parts.area(), 100 + 2 * kPi, 1e-9);
  }
  {
    // A cutter that ends inside divides nothing.
    std::unique_ptr<GcGeCurve2d> stub(seg(-5, 4, 5, 4));
    Curves parts;
    EXPECT_FALSE(cutClosedCurve(*stub, *square, parts.list));
    EXPECT_TRUE(parts.list.isEmpty());
  }
}

} // namespace
