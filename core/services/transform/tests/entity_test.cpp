// Entity lists under the transforms of the directive examples, the extents
// kind and the lists that cannot be transformed.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "list_checks.h"
#include "platform/system.h"
#include "services/transform/resbuf_transform.h"

namespace {

constexpr int kDxf = 0;
constexpr int kEnd = -9;

double kOrigin[3] = {0, 0, 0};
double kUnitX[3] = {1, 0, 0};

void expectPoint(const resbuf_16* rb, double x, double y, double z) {
  ASSERT_NE(rb, nullptr);
  EXPECT_NEAR(rb->resval.rpoint[0], x, 1e-12);
  EXPECT_NEAR(rb->resval.rpoint[1], y, 1e-12);
  EXPECT_NEAR(rb->resval.rpoint[2], z, 1e-12);
}

resbuf_transform fromDirective(List directive) {
  resbuf_transform t;
  EXPECT_EQ(t.parseTransform(directive.get()), 0);
  return t;
}

resbuf_transform moveBy100() {
  double to[3] = {100, 0, 0};
  return fromDirective(List(buildResbufA(kDxf, 0, "TRANSFORM", 15, to, kEnd)));
}

resbuf_transform quarterTurn() {
  double x[3] = {0, 1, 0}, y[3] = {-1, 0, 0}, z[3] = {0, 0, 1};
  return fromDirective(List(buildResbufA(kDxf, 0, "TRANSFORM", 16, x, 17, y, 18, z, kEnd)));
}

resbuf_transform doubling() {
  double x[3] = {2, 0, 0}, y[3] = {0, 2, 0}, z[3] = {0, 0, 2};
  return fromDirective(List(buildResbufA(kDxf, 0, "TRANSFORM", 16, x, 17, y, 18, z, kEnd)));
}

TEST(EntityTransform, MoveShiftsPointsAndLeavesSizesAndAngles) {
  resbuf_transform t = moveBy100();
  List line(buildResbufA(kDxf, 0, "LINE", 10, kOrigin, 11, kUnitX, kEnd));
  ASSERT_EQ(t.xformEnt(line.get()), 0);
  expectPoint(find(line.get(), 10), 100, 0, 0);
  expectPoint(find(line.get(), 11), 101, 0, 0);

  List arc(buildResbufA(kDxf, 0, "ARC", 10, kUnitX, 40, 3.0, 50, 0.5, 51, 2.0, kEnd));
  ASSERT_EQ(t.xformEnt(arc.get()), 0);
  EXPECT_EQ(codesOf(arc.get()), (std::vector<int>{0, 10, 40, 50, 51}));
  expectPoint(find(arc.get(), 10), 101, 0, 0);
  EXPECT_DOUBLE_EQ(find(arc.get(), 40)->resval.rreal, 3.0);
  EXPECT_NEAR(find(arc.get(), 50)->resval.rreal, 0.5, 1e-14);
  EXPECT_NEAR(find(arc.get(), 51)->resval.rreal, 2.0, 1e-14);

  List insert(buildResbufA(kDxf, 0, "INSERT", 2, "B", 10, kOrigin, kEnd));
  ASSERT_EQ(t.xformEnt(insert.get()), 0);
  EXPECT_EQ(codesOf(insert.get()), (std::vector<int>{0, 2, 10}));
  expectPoint(find(insert.get(), 10), 100, 0, 0);

  double direction[3] = {0.6, 0.8, 0};
  List xline(buildResbufA(kDxf, 0, "XLINE", 10, kOrigin, 11, direction, kEnd));
  ASSERT_EQ(t.xformEnt(xline.get()), 0);
  expectPoint(find(xline.get(), 10), 100, 0, 0);
  expectPoint(find(xline.get(), 11), 0.6, 0.8, 0);
}

TEST(EntityTransform, QuarterTurnGivesTextItsAngle) {
  resbuf_transform t = quarterTurn();
  List bare(buildResbufA(kDxf, 0, "TEXT", 8, "0", 10, kUnitX, 40, 1.0, 1, "a", kEnd));
  ASSERT_EQ(t.xformEnt(bare.get()), 0);
  EXPECT_EQ(codesOf(bare.get()), (std::vector<int>{0, 8, 50, 10, 40, 1}));
  EXPECT_NEAR(find(bare.get(), 50)->resval.rreal, M_PI / 2, 1e-12);
  expectPoint(find(bare.get(), 10), 0, 1, 0);

  List angled(buildResbufA(kDxf, 0, "TEXT", 8, "0", 10, kUnitX, 40, 1.0, 50, 0.25, kEnd));
  ASSERT_EQ(t.xformEnt(angled.get()), 0);
  EXPECT_EQ(codesOf(angled.get()), (std::vector<int>{0, 8, 10, 40, 50}));
  EXPECT_NEAR(find(angled.get(), 50)->resval.rreal, 0.25 + M_PI / 2, 1e-12);

  // The anchor is the last 6, 8 or 62, or the first of a run of 100s.
  List subclassed(buildResbufA(kDxf, 0, "ATTDEF", 100, "AcDbEntity", 8, "0", 100, "AcDbText",
                               100, "AcDbAttributeDefinition", 10, kOrigin, kEnd));
  ASSERT_EQ(t.xformEnt(subclassed.get()), 0);
  EXPECT_EQ(codesOf(subclassed.get()), (std::vector<int>{0, 100, 8, 100, 50, 100, 10}));
}

TEST(EntityTransform, QuarterTurnOfARotatedDimensionAddsItsAngleAfterThePoints) {
  resbuf_transform t = quarterTurn();
  List dim(buildResbufA(kDxf, 0, "DIMENSION", 10, kOrigin, 11, kUnitX, 70, 32, 1, "",
                        100, "AcDbRotatedDimension", 13, kOrigin, 14, kUnitX, 8, "0", kEnd));
  ASSERT_EQ(t.xformEnt(dim.get()), 0);
  EXPECT_EQ(codesOf(dim.get()), (std::vector<int>{0, 10, 11, 70, 1, 100, 13, 14, 50, 8}));
  EXPECT_NEAR(find(dim.get(), 50)->resval.rreal, M_PI / 2, 1e-12);
  expectPoint(find(dim.get(), 14), 0, 1, 0);

  List aligned(buildResbufA(kDxf, 0, "DIMENSION", 10, kOrigin, 70, 33, 13, kUnitX, kEnd));
  ASSERT_EQ(t.xformEnt(aligned.get()), 0);
  EXPECT_EQ(codesOf(aligned.get()), (std::vector<int>{0, 10, 70, 13}));
}

TEST(EntityTransform, MirrorInZTurnsTheExtrusion) {
  GcGeMatrix3d mirror;
  mirror(2, 2) = -1;
  resbuf_transform t;
  ASSERT_TRUE(t.setMatrix(mirror));
  double centre[3] = {3, 4, 0};
  List circle(buildResbufA(kDxf, 0, "CIRCLE", 8, "0", 10, centre, 40, 2.0, 62, 1, kEnd));
  ASSERT_EQ(t.xformEnt(circle.get()), 0);
  EXPECT_EQ(codesOf(circle.get()), (std::vector<int>{0, 8, 10, 40, 210, 62}));
  expectPoint(find(circle.get(), 210), 0, 0, -1);
  // In the OCS of -Z the X axis is world -X: the same world centre.
  expectPoint(find(circle.get(), 10), -3, 4, 0);

  // A 2D polyline keeps its height over its plane: at world z = 5 before,
  // at world z = -5 after, which is 5 along the new extrusion.
  double height[3] = {0, 0, 5};
  List polyline(buildResbufA(kDxf, 0, "POLYLINE", 10, height, 70, 1, kEnd));
  ASSERT_EQ(t.xformEnt(polyline.get()), 0);
  expectPoint(find(polyline.get(), 10), 0, 0, 5);
  expectPoint(find(polyline.get(), 210), 0, 0, -1);
  List vertex(buildResbufA(kDxf, 0, "VERTEX", 10, centre, kEnd));
  ASSERT_EQ(t.xformEnt(vertex.get()), 0);
  expectPoint(find(vertex.get(), 10), -3, 4, 0);
}

TEST(EntityTransform, UniformScaleScalesSizesAndFactors) {
  resbuf_transform t = doubling();
  List circle(buildResbufA(kDxf, 0, "CIRCLE", 10, kUnitX, 40, 1.5, kEnd));
  ASSERT_EQ(t.xformEnt(circle.get()), 0);
  EXPECT_DOUBLE_EQ(find(circle.get(), 40)->resval.rreal, 3.0);
  expectPoint(find(circle.get(), 10), 2, 0, 0);
  EXPECT_EQ(codesOf(circle.get()), (std::vector<int>{0, 10, 40}));

  List text(buildResbufA(kDxf, 0, "TEXT", 8, "0", 10, kOrigin, 40, 2.5, kEnd));
  ASSERT_EQ(t.xformEnt(text.get()), 0);
  EXPECT_DOUBLE_EQ(find(text.get(), 40)->resval.rreal, 5.0);

  List mtext(buildResbufA(kDxf, 0, "MTEXT", 10, kOrigin, 40, 2.5, 41, 30.0, 1, "m", kEnd));
  ASSERT_EQ(t.xformEnt(mtext.get()), 0);
  EXPECT_DOUBLE_EQ(find(mtext.get(), 40)->resval.rreal, 5.0);
  EXPECT_DOUBLE_EQ(find(mtext.get(), 41)->resval.rreal, 60.0);

  List bare(buildResbufA(kDxf, 0, "INSERT", 2, "B", 10, kUnitX, 8, "0", kEnd));
  ASSERT_EQ(t.xformEnt(bare.get()), 0);
  EXPECT_EQ(codesOf(bare.get()), (std::vector<int>{0, 2, 10, 41, 42, 43, 8}));
  for (int code : {41, 42, 43})
    EXPECT_DOUBLE_EQ(find(bare.get(), code)->resval.rreal, 2.0);
  List scaled(buildResbufA(kDxf, 0, "INSERT", 2, "B", 10, kUnitX, 42, 3.0, kEnd));
  ASSERT_EQ(t.xformEnt(scaled.get()), 0);
  EXPECT_EQ(codesOf(scaled.get()), (std::vector<int>{0, 2, 10, 41, 42, 43}));
  EXPECT_DOUBLE_EQ(find(scaled.get(), 42)->resval.rreal, 6.0);

  double axis[3] = {3, 0, 0};
  List ellipse(buildResbufA(kDxf, 0, "ELLIPSE", 10, kUnitX, 11, axis, 40, 0.5, kEnd));
  ASSERT_EQ(t.xformEnt(ellipse.get()), 0);
  expectPoint(find(ellipse.get(), 10), 2, 0, 0);
  expectPoint(find(ellipse.get(), 11), 6, 0, 0);
  EXPECT_DOUBLE_EQ(find(ellipse.get(), 40)->resval.rreal, 0.5);

  List mline(buildResbufA(kDxf, 0, "MLINE", 2, "STANDARD", 10, kOrigin, 11, kUnitX, kEnd));
  ASSERT_EQ(t.xformEnt(mline.get()), 0);
  EXPECT_EQ(codesOf(mline.get()), (std::vector<int>{0, 2, 40, 10, 11}));
  EXPECT_DOUBLE_EQ(find(mline.get(), 40)->resval.rreal, 2.0);
}

TEST(EntityTransform, HatchKeepsItsBoundaryInThePlane) {
  double to[3] = {1, 2, 3}, elevation[3] = {0, 0, 4}, p[3] = {5, 6, 0}, axis[3] = {2, 0, 0};
  resbuf_transform t = fromDirective(List(buildResbufA(kDxf, 0, "TRANSFORM", 15, to, kEnd)));
  List hatch(buildResbufA(kDxf, 0, "HATCH", 10, elevation, 91, 1, 92, 1, 93, 2,
                          72, 2, 10, p, 40, 1.5, 50, 0.0, 51, 1.0,
                          72, 3, 10, p, 11, axis, 40, 0.5, 50, 0.25, 51, 1.0, kEnd));
  ASSERT_EQ(t.xformEnt(hatch.get()), 0);
  expectPoint(find(hatch.get(), 10, 0), 0, 0, 7);
  expectPoint(find(hatch.get(), 10, 1), 6, 8, 0);
  expectPoint(find(hatch.get(), 10, 2), 6, 8, 0);
  expectPoint(find(hatch.get(), 11), 2, 0, 0);  // a direction: not moved
  // Edge parameters of the ellipse edge stay as they are.
  EXPECT_DOUBLE_EQ(find(hatch.get(), 50, 1)->resval.rreal, 0.25);
  EXPECT_DOUBLE_EQ(find(hatch.get(), 40, 1)->resval.rreal, 0.5);
}

TEST(EntityTransform, XDataIsNotLookedAt) {
  resbuf_transform t = moveBy100();
  List line(buildResbufA(kDxf, 0, "LINE", 10, kOrigin, 11, kUnitX, -3, 1001, "APP",
                         1010, kOrigin, 1011, kUnitX, kEnd));
  ASSERT_EQ(t.xformEnt(line.get()), 0);
  expectPoint(find(line.get(), 1010), 0, 0, 0);
  expectPoint(find(line.get(), 1011), 1, 0, 0);
}

TEST(EntityTransform, ListsThatCannotBeTransformedAreLeftAsTheyWere) {
  resbuf_transform t = quarterTurn();
  std::vector<std::u16string> trace;
  vl::platform::setTraceSink([&](std::u16string_view text) { trace.emplace_back(text); });
  List spline(buildResbufA(kDxf, 0, "SPLINE", 10, kUnitX, kEnd));
  List copy = copyOf(spline.get());
  EXPECT_EQ(t.xformEnt(spline.get()), -1);
  vl::platform::setTraceSink({});
  EXPECT_EQ(differences(copy.get(), spline.get(), 0), "");
  ASSERT_EQ(trace.size(), 1u);
  EXPECT_EQ(trace[0], u"resbuf_transform::xformEnt - Unsupported entity");

  EXPECT_EQ(t.xformEnt(nullptr), -1);
  List lists[] = {
      List(buildResbufA(kDxf, 8, "0", 10, kUnitX, kEnd)),                  // no group 0
      List(buildResbufA(kDxf, 0, "line", 10, kUnitX, kEnd)),               // case matters
      List(buildResbufA(kDxf, 0, "CIRCLE", 10, kUnitX, kEnd)),             // no 40
      List(buildResbufA(kDxf, 0, "ARC", 40, 1.0, kEnd)),                   // no 10
      List(buildResbufA(kDxf, 0, "TEXT", 10, kUnitX, 40, 1.0, kEnd)),      // no anchor
      List(buildResbufA(kDxf, 0, "DIMENSION", 10, kUnitX, kEnd)),          // no anchor
      List(buildResbufA(kDxf, 0, "ELLIPSE", 10, kUnitX, kEnd)),            // no 11
      List(buildResbufA(kDxf, 0, "HATCH", 2, "SOLID", kEnd)),              // no 10
      List(buildResbufA(kDxf, 0, "INSERT", 2, "B", kEnd)),                 // no 10
      List(buildResbufA(kDxf, 0, "LEADER", 8, "0", kEnd)),                 // no anchor
      List(buildResbufA(kDxf, 0, "LWPOLYLINE", 8, "0", kEnd)),             // no anchor
      List(buildResbufA(kDxf, 0, "MLINE", 10, kUnitX, kEnd)),              // no style
      List(buildResbufA(kDxf, 0, "MTEXT", 10, kUnitX, 40, 1.0, kEnd)),     // no anchor
      List(buildResbufA(kDxf, 0, "MTEXT", 1, "m", kEnd)),                  // no 10
      List(buildResbufA(kDxf, 0, "POLYLINE", 70, 1, kEnd)),                // no 10
      List(buildResbufA(kDxf, 0, "SOLID", 8, "0", kEnd)),                  // no anchor
      List(buildResbufA(kDxf, 0, "ACAD_TABLE", 10, kUnitX, kEnd)),         // no anchor
  };
  for (List& l : lists) {
    SCOPED_TRACE(find(l.get(), 0) ? find(l.get(), 0)->resval.rstring : "no type");
    List before = copyOf(l.get());
    EXPECT_EQ(t.xformEnt(l.get()), -1);
    EXPECT_EQ(differences(before.get(), l.get(), 0), "");
  }
}

TEST(EntityTransform, ExtentsCollectTheDefiningPoints) {
  resbuf_transform t;
  t.beginExtents();
  GcGePoint3d centre;
  EXPECT_FALSE(t.extentsCenter(centre));

  double lineEnd[3] = {10, 0, 0}, circleCentre[3] = {20, 5, 0};
  List line(buildResbufA(kDxf, 0, "LINE", 10, kOrigin, 11, lineEnd, kEnd));
  List circle(buildResbufA(kDxf, 0, "CIRCLE", 10, circleCentre, 40, 3.0, kEnd));
  List lineCopy = copyOf(line.get()), circleCopy = copyOf(circle.get());
  ASSERT_EQ(t.xformEnt(line.get()), 0);
  ASSERT_EQ(t.xformEnt(circle.get()), 0);
  ASSERT_TRUE(t.extentsCenter(centre));
  EXPECT_DOUBLE_EQ(centre.x, 10);
  EXPECT_DOUBLE_EQ(centre.y, 2.5);
  EXPECT_DOUBLE_EQ(centre.z, 0);
  EXPECT_EQ(differences(lineCopy.get(), line.get(), 0), "");
  EXPECT_EQ(differences(circleCopy.get(), circle.get(), 0), "");

  resbuf_transform xlineOnly;
  xlineOnly.beginExtents();
  List xline(buildResbufA(kDxf, 0, "XLINE", 10, circleCentre, 11, kUnitX, kEnd));
  ASSERT_EQ(xlineOnly.xformEnt(xline.get()), 0);
  EXPECT_FALSE(xlineOnly.extentsCenter(centre));

  // OCS points reach the box in world coordinates.
  resbuf_transform tilted;
  tilted.beginExtents();
  double down[3] = {0, 0, -1};
  List arc(buildResbufA(kDxf, 0, "ARC", 10, circleCentre, 40, 1.0, 210, down, kEnd));
  ASSERT_EQ(tilted.xformEnt(arc.get()), 0);
  ASSERT_TRUE(tilted.extentsCenter(centre));
  EXPECT_DOUBLE_EQ(centre.x, -20);
  EXPECT_DOUBLE_EQ(centre.y, 5);
}

}  // namespace
