// Shape definitions and line-type layouts worked out by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

#include "gcge/GcGeCircArc2d.h"
#include "gcge/GcGeLineSeg2d.h"
#include "insulation/linetype_layout.h"
#include "shared/geometry/curve_array.h"

namespace {

using namespace insulation;
constexpr double kPi = std::numbers::pi;
constexpr double kEps = 1e-9;

void fill(linetypeShape& shape, const std::vector<int>& bytes) {
  shape.byteCount = static_cast<std::uint16_t>(bytes.size());
  shape.bytes = new unsigned char[bytes.size() + 1];
  for (std::size_t i = 0; i < bytes.size(); ++i) shape.bytes[i] = static_cast<unsigned char>(bytes[i] & 0xFF);
}

struct curves {
  GcGeCurve2dPtrArray list;
  ~curves() { deleteCurves(list); }
  const GcGeCircArc2d& arc(int i) const {
    EXPECT_EQ(list[i]->type(), GcGe::kCircArc2d);
    return *static_cast<const GcGeCircArc2d*>(list[i]);
  }
  const GcGeLineSeg2d& segment(int i) const {
    EXPECT_EQ(list[i]->type(), GcGe::kLineSeg2d);
    return *static_cast<const GcGeLineSeg2d*>(list[i]);
  }
};

void expectPoint(const GcGePoint2d& p, double x, double y, const char* what) {
  EXPECT_NEAR(p.x, x, kEps) << what;
  EXPECT_NEAR(p.y, y, kEps) << what;
}

double normalised(double angle) {
  while (angle < 0) angle += 2 * kPi;
  while (angle >= 2 * kPi) angle -= 2 * kPi;
  return angle;
}

TEST(ShapeDefinition, OctantArcsCounterClockwiseAndClockwise) {
  const double r2 = std::sqrt(0.5);
  {  // radius 1, start octant 1, two octants: 45 to 135 degrees
    linetypeShape shape;
    fill(shape, {10, 1, 0x12, 0});
    curves out;
    GcGePoint2d end;
    ASSERT_TRUE(runShapeDefinition(shape, out.list, 1.0, &end));
    ASSERT_EQ(out.list.length(), 1);
    const GcGeCircArc2d& arc = out.arc(0);
    EXPECT_FALSE(arc.isClockWise());
    EXPECT_NEAR(arc.radius(), 1, kEps);
    expectPoint(arc.center(), -r2, -r2, "centre");
    EXPECT_NEAR(normalised(arc.startAng()), kPi / 4, kEps);
    EXPECT_NEAR(arc.endAng() - arc.startAng(), kPi / 2, kEps);
    expectPoint(arc.startPoint(), 0, 0, "starts at the current point");
    expectPoint(end, -r2 + std::cos(3 * kPi / 4), -r2 + std::sin(3 * kPi / 4), "ends at 135 degrees");
  }
  {  // clockwise: from 45 down to -45 degrees
    linetypeShape shape;
    fill(shape, {10, 1, 0x92, 0});
    curves out;
    GcGePoint2d end;
    ASSERT_TRUE(runShapeDefinition(shape, out.list, 1.0, &end));
    ASSERT_EQ(out.list.length(), 1);
    const GcGeCircArc2d& arc = out.arc(0);
    EXPECT_FALSE(arc.isClockWise()) << "stored counter-clockwise";
    EXPECT_NEAR(normalised(arc.startAng()), normalised(-kPi / 4), kEps);
    EXPECT_NEAR(arc.endAng() - arc.startAng(), kPi / 2, kEps);
    expectPoint(arc.endPoint(), 0, 0, "the covered span ends at the start point");
    expectPoint(end, 0, -2 * r2, "the current point at -45 degrees");
  }
}

TEST(ShapeDefinition, VectorsBulgesAndNoOperation) {
  {  // code 14, then the vector of length 1 in direction 4 (up), factor 2
    linetypeShape shape;
    fill(shape, {14, 0x14, 0});
    curves out;
    ASSERT_TRUE(runShapeDefinition(shape, out.list, 2.0));
    ASSERT_EQ(out.list.length(), 1);
    expectPoint(out.segment(0).startPoint(), 0, 0, "start");
    expectPoint(out.segment(0).endPoint(), 0, 2, "end");
  }
  {  // bulge 127 over (2, 0): the half circle below, centre (1, 0)
    linetypeShape shape;
    fill(shape, {12, 2, 0, 127, 0});
    curves out;
    GcGePoint2d end;
    ASSERT_TRUE(runShapeDefinition(shape, out.list, 1.0, &end));
    ASSERT_EQ(out.list.length(), 1);
    const GcGeCircArc2d& arc = out.arc(0);
    EXPECT_FALSE(arc.isClockWise());
    expectPoint(arc.center(), 1, 0, "centre");
    EXPECT_NEAR(arc.radius(), 1, 1e-9);
    expectPoint(arc.evalPoint((arc.startAng() + arc.endAng()) / 2), 1, -1, "through the middle below");
    expectPoint(end, 2, 0, "end");
  }
  {  // pen up moves without drawing; a push and pop bring the point back
    linetypeShape shape;
    fill(shape, {2, 0x10, 1, 5, 0x14, 6, 0x10, 0});
    curves out;
    GcGePoint2d end;
    ASSERT_TRUE(runShapeDefinition(shape, out.list, 1.0, &end));
    ASSERT_EQ(out.list.length(), 2);
    expectPoint(out.segment(0).startPoint(), 1, 0, "first drawn from the moved point");
    expectPoint(out.segment(1).startPoint(), 1, 0, "popped");
    expectPoint(end, 2, 0, "end");
  }
}

// Definitions from outside files that cannot be read whole fail, with
// nothing appended.
TEST(ShapeDefinition, FaultyDefinitionsFail) {
  struct row {
    const char* what;
    std::vector<int> bytes;
  } rows[] = {
      {"nine pushes", {5, 5, 5, 5, 5, 5, 5, 5, 5, 0}},
      {"a pop of the empty stack", {0x14, 6, 0}},
      {"divisor 0", {0x14, 3, 0, 0}},
      {"code 8 without its second byte", {0x14, 8, 1}},
      {"code 11 cut short", {11, 1, 2, 0, 0}},
      {"code 13 without its bulge", {13, 1, 1}},
      {"code 9 without its end pair", {9, 1, 1, 2, 2}},
      {"bytes run out before the end code", {0x14, 0x24}},
      {"code 15", {0x14, 15, 0}},
      {"no bytes", {}},
  };
  for (const row& r : rows) {
    linetypeShape shape;
    fill(shape, r.bytes);
    curves out;
    GcGePoint2d end(7, 7);
    EXPECT_FALSE(runShapeDefinition(shape, out.list, 1.0, &end)) << r.what;
    EXPECT_EQ(out.list.length(), 0) << r.what;
    expectPoint(end, 7, 7, r.what);
  }
  linetypeShape eight;
  fill(eight, {5, 5, 5, 5, 5, 5, 5, 5, 0});
  curves out;
  EXPECT_TRUE(runShapeDefinition(eight, out.list, 1.0)) << "eight pushes fit";
}

TEST(LineTypeLayout, DashesGapsDotsAndShapes) {
  {
    linetypeShapeItem items[2];
    items[0].length = 0.5;
    items[1].length = -0.25;
    curves out;
    double total = 0;
    ASSERT_TRUE(layoutLineType(out.list, items, 2, total));
    EXPECT_NEAR(total, 0.75, kEps);
    ASSERT_EQ(out.list.length(), 1);
    expectPoint(out.segment(0).startPoint(), 0, 0, "dash start");
    expectPoint(out.segment(0).endPoint(), 0, 0.5, "dash end");
  }
  {  // a gap, a dot, then a shape (one unit vector along x) at p = 1 rotated
     // by 90 degrees and offset by (0.5, 0): placed, then turned with the line
    linetypeShapeItem items[3];
    items[0].length = -1;
    items[1].length = 0;
    items[2].shape = new linetypeShape;
    items[2].shape->rotation = 90;
    items[2].shape->xOffset = 0.5;
    items[2].shape->scale = 2;
    fill(*items[2].shape, {0x10, 0});
    curves out;
    double total = 0;
    ASSERT_TRUE(layoutLineType(out.list, items, 3, total));
    EXPECT_NEAR(total, 1, kEps);
    ASSERT_EQ(out.list.length(), 2);
    expectPoint(out.segment(0).startPoint(), 0, 1, "dot");
    expectPoint(out.segment(0).endPoint(), 0, 1, "dot");
    // (0,0)-(2,0) rotated 90: (0,0)-(0,2); moved: (0.5,0)-(0.5,2); turned 90:
    // (0,0.5)-(-2,0.5); at p = 1: (0,1.5)-(-2,1.5).
    expectPoint(out.segment(1).startPoint(), 0, 1.5, "shape start");
    expectPoint(out.segment(1).endPoint(), -2, 1.5, "shape end");
  }
  {  // a failing shape fails the layout, nothing appended
    linetypeShapeItem items[2];
    items[0].length = 1;
    items[1].shape = new linetypeShape;
    fill(*items[1].shape, {6, 0});
    curves out;
    double total = -5;
    EXPECT_FALSE(layoutLineType(out.list, items, 2, total));
    EXPECT_EQ(out.list.length(), 0);
    EXPECT_EQ(total, -5);
  }
}

}  // namespace
