// Spline data from entity lists: middle and side points and lengths worked
// out by hand for curves whose control points lie on one line.
#include <gtest/gtest.h>

#include <deque>
#include <initializer_list>

#include "services/splines/spline_data.h"

namespace {

// A chain of records kept alive by the builder.
class ListBuilder {
public:
  ListBuilder& point(short code, double x, double y, double z = 0) {
    resbuf_16& rb = add(code);
    rb.resval.rpoint[0] = x;
    rb.resval.rpoint[1] = y;
    rb.resval.rpoint[2] = z;
    return *this;
  }
  ListBuilder& real(short code, double value) {
    add(code).resval.rreal = value;
    return *this;
  }
  ListBuilder& integer(short code, short value) {
    add(code).resval.rint = value;
    return *this;
  }
  ListBuilder& reals(short code, std::initializer_list<double> values) {
    for (double v : values) real(code, v);
    return *this;
  }
  const resbuf_16* head() const { return records.empty() ? nullptr : &records.front(); }

private:
  resbuf_16& add(short code) {
    records.emplace_back();
    resbuf_16& rb = records.back();
    rb.restype = code;
    if (records.size() > 1) records[records.size() - 2].rbnext = &rb;
    return rb;
  }
  std::deque<resbuf_16> records;
};

struct Measured {
  int ok = 0;
  double middle[3] = {-7, -7, -7}, side1[3] = {-7, -7, -7}, side2[3] = {-7, -7, -7};
  double length = -7;
};

Measured measure(const ListBuilder& list) {
  Measured m;
  m.ok = splineData(list.head(), m.middle, m.side1, m.side2, &m.length);
  return m;
}

void expectPoint(const double* p, double x, double y, double z) {
  EXPECT_NEAR(p[0], x, 1e-12);
  EXPECT_NEAR(p[1], y, 1e-12);
  EXPECT_NEAR(p[2], z, 1e-12);
}

// A cubic Bezier span over four points of the x axis, with the subclass
// marker and other groups in between that are passed over.
ListBuilder cubicOnXAxis(double a, double b, double c, double d) {
  ListBuilder list;
  list.integer(0, 0).integer(70, 8).integer(71, 3).reals(40, {0, 0, 0, 0, 1, 1, 1, 1});
  list.point(10, a, 0).point(10, b, 0).integer(62, 1).point(10, c, 0).point(10, d, 0);
  return list;
}

TEST(SplineData, EvenlySpacedCollinearPointsGiveTheStraightSegment) {
  Measured m = measure(cubicOnXAxis(0, 1, 2, 3));
  ASSERT_TRUE(m.ok);
  EXPECT_NEAR(m.length, 3.0, 1e-12);
  expectPoint(m.middle, 1.5, 0, 0);
  // The derivative (3, 0, 0) turned a quarter turn about z, made unit.
  expectPoint(m.side1, 1.5, 1, 0);
  expectPoint(m.side2, 1.5, -1, 0);
}

TEST(SplineData, UnevenCollinearPointsMeasureTheSegmentNotThePolygon) {
  // x(t) = 3t(1-t)^2 + 9t^2(1-t) + 6t^3 runs monotonically from 0 to 6;
  // x(1/2) = 2.25.
  Measured m = measure(cubicOnXAxis(0, 1, 3, 6));
  ASSERT_TRUE(m.ok);
  EXPECT_NEAR(m.length, 6.0, 1e-12);
  expectPoint(m.middle, 2.25, 0, 0);
  expectPoint(m.side1, 2.25, 1, 0);
  expectPoint(m.side2, 2.25, -1, 0);
}

TEST(SplineData, SidePointsAcrossAnInclinedAndAVerticalLine) {
  // Degree 1 through (0,0,0), (3,4,0), (6,8,0) without group 70: length 10.
  ListBuilder inclined;
  inclined.integer(71, 1).reals(40, {0, 0, 1, 2, 2}).point(10, 0, 0).point(10, 3, 4).point(10, 6, 8);
  Measured m = measure(inclined);
  ASSERT_TRUE(m.ok);
  EXPECT_NEAR(m.length, 10.0, 1e-12);
  expectPoint(m.middle, 3, 4, 0);
  expectPoint(m.side1, 3 - 0.8, 4 + 0.6, 0);
  expectPoint(m.side2, 3 + 0.8, 4 - 0.6, 0);

  // Along z the arbitrary-axis rule turns about y: the side is +x.
  ListBuilder vertical;
  vertical.integer(71, 1).reals(40, {0, 0, 5, 5}).point(10, 1, 1, 0).point(10, 1, 1, 5);
  m = measure(vertical);
  ASSERT_TRUE(m.ok);
  EXPECT_NEAR(m.length, 5.0, 1e-12);
  expectPoint(m.middle, 1, 1, 2.5);
  expectPoint(m.side1, 2, 1, 2.5);
  expectPoint(m.side2, 0, 1, 2.5);
}

TEST(SplineData, RationalWithEqualWeightsIsTheSameCurve) {
  ListBuilder list = cubicOnXAxis(0, 1, 3, 6);
  list.integer(70, 4).reals(41, {2, 2, 2, 2}).real(42, 1e-9).real(43, 1e-9).real(44, 1e-6);
  Measured m = measure(list);
  ASSERT_TRUE(m.ok);
  EXPECT_NEAR(m.length, 6.0, 1e-12);
  expectPoint(m.middle, 2.25, 0, 0);
}

TEST(SplineData, WithoutDegreeGroupTheListIsReadAsCubic) {
  // Eight knots fit four points only at degree 3.
  ListBuilder list;
  list.reals(40, {0, 0, 0, 0, 1, 1, 1, 1}).point(10, 0, 0).point(10, 1, 0).point(10, 2, 0).point(10, 3, 0);
  EXPECT_TRUE(measure(list).ok);
  list.integer(71, 2);
  EXPECT_FALSE(measure(list).ok);
}

TEST(SplineData, ListsWithoutACurveFailAndLeaveTheBuffersAlone) {
  ListBuilder empty;
  ListBuilder tooFewPoints;
  tooFewPoints.reals(40, {0, 0, 0, 0, 1, 1, 1, 1}).point(10, 0, 0).point(10, 1, 0);
  ListBuilder fitOnlyOnePoint;
  fitOnlyOnePoint.point(11, 1, 2);
  for (const ListBuilder* list : {&empty, &tooFewPoints, &fitOnlyOnePoint}) {
    Measured m = measure(*list);
    EXPECT_EQ(m.ok, 0);
    expectPoint(m.middle, -7, -7, -7);
    expectPoint(m.side1, -7, -7, -7);
    EXPECT_EQ(m.length, -7);
  }
}

}  // namespace
