// The simple curves and composites one by one: evaluation, intervals,
// lengths, closest points, splitting, reversing, transforming, boxes and
// sampling, against values worked out by hand.
#include "gcge/gcge.h"

#include "test_support.h"

#include <cmath>
#include <memory>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;
const double kR2 = std::sqrt(2.0);

TEST(GcGeLineSeg2d, EvaluationAndQueries) {
  GcGeLineSeg2d seg(P2(1, 1), P2(4, 5));
  GcGeInterval range;
  seg.getInterval(range);
  EXPECT_EQ(range.lowerBound(), 0.0);
  EXPECT_EQ(range.upperBound(), 1.0);
  EXPECT_POINT_NEAR(seg.evalPoint(0.5), 2.5, 3, 1e-15);
  GcGeVector2dArray derivs;
  seg.evalPoint(0.2, 2, derivs);
  ASSERT_EQ(derivs.length(), 2);
  EXPECT_EQ(derivs[0].x, 3);
  EXPECT_EQ(derivs[1].length(), 0);
  EXPECT_DOUBLE_EQ(seg.length(), 5);
  EXPECT_DOUBLE_EQ(seg.length(0.2, 0.6), 2);
  EXPECT_DOUBLE_EQ(seg.paramAtLength(0.0, 2.5), 0.5);
  EXPECT_POINT_NEAR(seg.closestPointTo(P2(0, 0)), 1, 1, 1e-15); // before the start
  EXPECT_POINT_NEAR(seg.closestPointTo(P2(4, 1)), 2.08, 2.44, 1e-12); // t = 9 / 25
  EXPECT_DOUBLE_EQ(seg.paramOf(P2(4, 5)), 1.0);
  EXPECT_TRUE(seg.isOn(P2(2.5, 3)));
  EXPECT_FALSE(seg.isOn(P2(2.5, 3.001)));
  EXPECT_FALSE(seg.isOn(P2(7, 9))); // on the line, past the end
  EXPECT_FALSE(seg.isClosed());
  GcGeBoundBlock2d box = seg.boundBlock();
  EXPECT_POINT_NEAR(box.getMinPoint(), 1, 1, 0);
  EXPECT_POINT_NEAR(box.getMaxPoint(), 4, 5, 0);
  GcGePoint2d start;
  EXPECT_TRUE(seg.hasStartPoint(start));
}

TEST(GcGeLineSeg2d, SplitReverseTransform) {
  GcGeLineSeg2d seg(P2(1, 1), P2(4, 5));
  GcGeCurve2d *a = nullptr, *b = nullptr;
  seg.getSplitCurves(0.4, a, b);
  ASSERT_TRUE(a && b);
  EXPECT_POINT_NEAR(static_cast<GcGeLineSeg2d*>(a)->endPoint(), 2.2, 2.6, 1e-15);
  EXPECT_POINT_NEAR(static_cast<GcGeLineSeg2d*>(b)->startPoint(), 2.2, 2.6, 1e-15);
  delete a;
  delete b;
  seg.getSplitCurves(0.0, a, b);
  EXPECT_EQ(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_TRUE(b->isEqualTo(seg));
  delete b;
  seg.getSplitCurves(1.0, a, b);
  EXPECT_NE(a, nullptr);
  EXPECT_EQ(b, nullptr);
  delete a;

  GcGeLineSeg2d rev = seg;
  rev.gcReverseParam();
  EXPECT_POINT_NEAR(rev.startPoint(), 4, 5, 0);
  EXPECT_POINT_NEAR(rev.endPoint(), 1, 1, 0);
  rev.transformBy(GcGeMatrix2d::rotation(kPi / 2));
  EXPECT_POINT_NEAR(rev.endPoint(), -1, 1, 1e-15);
  rev.mirror(GcGeLine2d(P2(0, 0), V2(0, 1)));
  EXPECT_POINT_NEAR(rev.endPoint(), 1, 1, 1e-15);
}

TEST(GcGeLinearEnt2d, LinesAndRays) {
  GcGeLine2d line(P2(0, 1), P2(2, 1));
  GcGeInterval range;
  line.getInterval(range);
  EXPECT_TRUE(range.isUnBounded());
  EXPECT_POINT_NEAR(line.evalPoint(-3), -6, 1, 0);
  EXPECT_POINT_NEAR(line.closestPointTo(P2(-50, 7)), -50, 1, 1e-12);
  EXPECT_TRUE(line.direction().isEqualTo(V2(1, 0)));
  GcGePoint2d p;
  EXPECT_FALSE(line.hasStartPoint(p));
  GcGeRay2d ray(P2(0, 0), V2(0, 2));
  EXPECT_POINT_NEAR(ray.closestPointTo(P2(3, -4)), 0, 0, 0);
  EXPECT_TRUE(ray.isOn(P2(0, 100)));
  EXPECT_FALSE(ray.isOn(P2(0, -1)));
  GcGeBoundBlock2d box = ray.boundBlock();
  EXPECT_EQ(box.getMinPoint().y, 0);
  EXPECT_TRUE(std::isinf(box.getMaxPoint().y));
  EXPECT_TRUE(line.isParallelTo(GcGeLineSeg2d(P2(5, 5), P2(1, 5))));
  EXPECT_TRUE(line.isColinearTo(GcGeLineSeg2d(P2(5, 1), P2(-1, 1))));
  GcGePoint2d x;
  EXPECT_TRUE(line.intersectWith(GcGeLineSeg2d(P2(3, 0), P2(3, 2)), x));
  EXPECT_POINT_NEAR(x, 3, 1, 1e-15);
  GcGeLinearEnt2d* common = nullptr;
  EXPECT_TRUE(GcGeLineSeg2d(P2(0, 1), P2(4, 1)).overlap(GcGeLineSeg2d(P2(6, 1), P2(3, 1)), common));
  ASSERT_NE(common, nullptr);
  EXPECT_DOUBLE_EQ(common->length(), 1);
  delete common;
  // Splitting a line gives two rays from the point.
  GcGeCurve2d *a = nullptr, *b = nullptr;
  line.getSplitCurves(1.0, a, b);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->type(), GcGe::kRay2d);
  EXPECT_TRUE(a->isOn(P2(-10, 1)));
  EXPECT_TRUE(b->isOn(P2(10, 1)));
  delete a;
  delete b;
  GcGeCurve2dPtrArray offsets;
  line.getTrimmedOffset(2, offsets);
  ASSERT_EQ(offsets.length(), 1);
  EXPECT_TRUE(offsets[0]->isOn(P2(7, 3))); // left of travel along +x
  delete offsets[0];
}

TEST(GcGeCircArc2d, CentreAnglesAndDirection) {
  GcGeCircArc2d ccw(P2(0, 0), 2, 0, kPi / 2);
  EXPECT_POINT_NEAR(ccw.startPoint(), 2, 0, 1e-15);
  EXPECT_POINT_NEAR(ccw.endPoint(), 0, 2, 1e-15);
  EXPECT_POINT_NEAR(ccw.evalPoint(kPi / 4), kR2, kR2, 1e-15);
  EXPECT_NEAR(ccw.evalDeriv(0, 1).y, 2, 1e-15);
  EXPECT_NEAR(ccw.evalDeriv(0, 2).x, -2, 1e-15);
  EXPECT_DOUBLE_EQ(ccw.length(), kPi);
  EXPECT_FALSE(ccw.isClosed());
  GcGeCircArc2d cw(P2(0, 0), 2, 0, kPi / 2, V2(1, 0), true);
  EXPECT_POINT_NEAR(cw.endPoint(), 0, -2, 1e-15);
  EXPECT_NEAR(cw.evalDeriv(0, 1).y, -2, 1e-15);
  // Angles given backwards are raised by a turn.
  GcGeCircArc2d wrapped(P2(0, 0), 1, 3 * kPi / 2, kPi / 2);
  EXPECT_DOUBLE_EQ(wrapped.endAng() - wrapped.startAng(), kPi);
  EXPECT_POINT_NEAR(wrapped.evalPoint(2 * kPi), 1, 0, 1e-15);
  GcGeCircArc2d circle(P2(1, 1), 3);
  EXPECT_TRUE(circle.isClosed());
  double period = 0;
  EXPECT_TRUE(circle.isPeriodic(period));
  EXPECT_DOUBLE_EQ(period, 2 * kPi);
}

TEST(GcGeCircArc2d, ThroughThreePointsAndBulge) {
  GcGeCircArc2d upper(P2(2, 0), P2(0, 2), P2(-2, 0));
  EXPECT_POINT_NEAR(upper.center(), 0, 0, 1e-15);
  EXPECT_DOUBLE_EQ(upper.radius(), 2);
  EXPECT_FALSE(upper.isClockWise());
  EXPECT_NEAR(upper.endAng() - upper.startAng(), kPi, 1e-15);
  EXPECT_TRUE(upper.isOn(P2(0, 2)));
  GcGeCircArc2d back(P2(-2, 0), P2(0, 2), P2(2, 0));
  EXPECT_TRUE(back.isClockWise());
  EXPECT_POINT_NEAR(back.startPoint(), -2, 0, 1e-15);
  EXPECT_POINT_NEAR(back.evalPoint(0.5 * (back.startAng() + back.endAng())), 0, 2, 1e-15);
  // A big arc: the middle point decides which way round.
  GcGeCircArc2d big(P2(1, 0), P2(0, -1), P2(0, 1));
  EXPECT_NEAR(big.endAng() - big.startAng(), 3 * kPi / 2, 1e-14);
  GcGe::ErrorCondition error = GcGe::kOk;
  GcGeCircArc2d straight;
  straight.set(P2(0, 0), P2(1, 1), P2(2, 2), error);
  EXPECT_EQ(error, GcGe::kLinearlyDependentArg1Arg2Arg3);
  EXPECT_DOUBLE_EQ(straight.radius(), 1); // left as it was
  // Bulge 1 from (0,0) to (2,0) is the half circle through (1,-1).
  GcGeCircArc2d half(P2(0, 0), P2(2, 0), 1.0);
  EXPECT_POINT_NEAR(half.center(), 1, 0, 1e-15);
  EXPECT_TRUE(half.isOn(P2(1, -1)));
  EXPECT_FALSE(half.isClockWise());
  GcGeCircArc2d negative(P2(0, 0), P2(2, 0), -1.0);
  EXPECT_TRUE(negative.isOn(P2(1, 1)));
  EXPECT_TRUE(negative.isClockWise());
}

TEST(GcGeCircArc2d, ClosestPointBoxReverseTransform) {
  GcGeCircArc2d arc(P2(0, 0), 2, 0, kPi / 2);
  EXPECT_POINT_NEAR(arc.closestPointTo(P2(5, 5)), kR2, kR2, 1e-14);
  EXPECT_POINT_NEAR(arc.closestPointTo(P2(3, -3)), 2, 0, 1e-15); // beyond the start
  EXPECT_POINT_NEAR(arc.closestPointTo(P2(-3, 1)), 0, 2, 1e-15); // beyond the end
  EXPECT_NEAR(arc.paramOf(P2(0, 2)), kPi / 2, 1e-15);
  GcGeCircArc2d circle(P2(0, 0), 1);
  EXPECT_EQ(circle.paramOf(P2(1, 0)), 0.0); // the seam belongs to the start

  GcGeBoundBlock2d box = GcGeCircArc2d(P2(0, 0), 2, kPi / 4, 3 * kPi / 4).boundBlock();
  EXPECT_POINT_NEAR(box.getMinPoint(), -kR2, kR2, 1e-14);
  EXPECT_POINT_NEAR(box.getMaxPoint(), kR2, 2, 1e-14);
  GcGeBoundBlock2d half = GcGeCircArc2d(P2(1, 1), 2, 0, kPi).boundBlock();
  EXPECT_POINT_NEAR(half.getMinPoint(), -1, 1, 1e-14);
  EXPECT_POINT_NEAR(half.getMaxPoint(), 3, 3, 1e-14);

  GcGeCircArc2d rev = arc;
  rev.gcReverseParam();
  EXPECT_POINT_NEAR(rev.startPoint(), 0, 2, 1e-14);
  EXPECT_POINT_NEAR(rev.endPoint(), 2, 0, 1e-14);
  EXPECT_TRUE(rev.isClockWise());
  EXPECT_GE(rev.startAng(), 0.0);
  EXPECT_POINT_NEAR(rev.evalPoint(0.5 * (rev.startAng() + rev.endAng())), kR2, kR2, 1e-14);

  GcGeCircArc2d mirrored = arc;
  mirrored.mirror(GcGeLine2d::kXAxis);
  EXPECT_TRUE(mirrored.isClockWise());
  EXPECT_POINT_NEAR(mirrored.endPoint(), 0, -2, 1e-14);
  GcGeCircArc2d scaled = arc;
  scaled.transformBy(GcGeMatrix2d::scaling(3, P2(1, 0)));
  EXPECT_DOUBLE_EQ(scaled.radius(), 6);
  EXPECT_POINT_NEAR(scaled.startPoint(), 4, 0, 1e-14);
  // A non-uniform scale cannot keep a circle: the arc stays as it was.
  GcGeMatrix2d stretch;
  GcGeScale2d(2, 1).getMatrix(stretch);
  GcGeCircArc2d kept = arc;
  EXPECT_FALSE(kept.canTransformBy(stretch));
  kept.transformBy(stretch);
  EXPECT_TRUE(kept.isEqualTo(arc));
}

TEST(GcGeCircArc2d, SamplesByCountAndDeviation) {
  GcGeCircArc2d arc(P2(0, 0), 1, 0, kPi);
  GcGePoint2dArray pts;
  arc.getSamplePoints(5, pts);
  ASSERT_EQ(pts.length(), 5);
  EXPECT_POINT_NEAR(pts[1], std::cos(kPi / 4), std::sin(kPi / 4), 1e-15);
  EXPECT_POINT_NEAR(pts[4], -1, 0, 1e-15);
  // The sagitta of a chord of pi/4 is 1 - cos(pi/8).
  GcGeCircArc2d circle(P2(0, 0), 1);
  GcGePoint2dArray ring;
  GcGeDoubleArray params;
  double eps = 1 - std::cos(kPi / 8) + 1e-12;
  circle.getSamplePoints(0, 2 * kPi, eps, ring, params);
  EXPECT_EQ(ring.length(), 9);
  for (int i = 0; i + 1 < ring.length(); ++i) {
    GcGePoint2d mid = ring[i] + (ring[i + 1] - ring[i]) * 0.5;
    EXPECT_LE(1 - mid.asVector().length(), eps);
  }
  EXPECT_EQ(params.last(), 2 * kPi);
}

TEST(GcGeEllipArc2d, EvaluationReverseTransform) {
  GcGeEllipArc2d e(P2(1, 2), V2(1, 0), V2(0, 1), 3, 1, 0, kPi);
  EXPECT_POINT_NEAR(e.startPoint(), 4, 2, 1e-15);
  EXPECT_POINT_NEAR(e.evalPoint(kPi / 2), 1, 3, 1e-15);
  EXPECT_POINT_NEAR(e.endPoint(), -2, 2, 1e-15);
  EXPECT_FALSE(e.isClockWise());
  GcGeBoundBlock2d box = e.boundBlock();
  EXPECT_POINT_NEAR(box.getMinPoint(), -2, 2, 1e-14);
  EXPECT_POINT_NEAR(box.getMaxPoint(), 4, 3, 1e-14);
  GcGeEllipArc2d rev = e;
  rev.gcReverseParam();
  EXPECT_POINT_NEAR(rev.startPoint(), -2, 2, 1e-14);
  EXPECT_POINT_NEAR(rev.endPoint(), 4, 2, 1e-14);
  EXPECT_TRUE(rev.isOn(P2(1, 3)));
  EXPECT_TRUE(rev.isClockWise());

  // A circle under a non-uniform scale becomes an ellipse.
  GcGeEllipArc2d fromCircle(GcGeCircArc2d(P2(0, 0), 1, 0, kPi / 2));
  GcGeMatrix2d stretch;
  GcGeScale2d(2, 0.5).getMatrix(stretch);
  fromCircle.transformBy(GcGeMatrix2d::rotation(0.4) * stretch);
  EXPECT_NEAR(std::max(fromCircle.majorRadius(), fromCircle.minorRadius()), 2, 1e-14);
  EXPECT_NEAR(std::min(fromCircle.majorRadius(), fromCircle.minorRadius()), 0.5, 1e-14);
  EXPECT_NEAR(fromCircle.majorAxis().dotProduct(fromCircle.minorAxis()), 0, 1e-14);
  GcGeMatrix2d m = GcGeMatrix2d::rotation(0.4) * stretch;
  EXPECT_TRUE(fromCircle.startPoint().isEqualTo(m * P2(1, 0), GcGeTol(1e-12, 1e-12)));
  EXPECT_TRUE(fromCircle.endPoint().isEqualTo(m * P2(0, 1), GcGeTol(1e-12, 1e-12)));
  EXPECT_TRUE(fromCircle.isOn(m * P2(std::cos(0.3), std::sin(0.3)), GcGeTol(1e-12, 1e-12)));
  // A skew matrix gives conjugate diameters, brought back to axes.
  GcGeMatrix2d skew = GcGeMatrix2d::alignCoordSys(P2(0, 0), V2(1, 0), V2(0, 1), P2(0, 0), V2(1, 0), V2(1, 1));
  GcGeEllipArc2d full(P2(0, 0), V2(1, 0), V2(0, 1), 1, 1);
  full.transformBy(skew);
  EXPECT_NEAR(full.majorAxis().dotProduct(full.minorAxis()), 0, 1e-14);
  for (double t : {0.0, 1.0, 2.5, 4.0})
    EXPECT_LT(full.distanceTo(skew * P2(std::cos(t), std::sin(t))), 1e-12);
  EXPECT_TRUE(full.isClosed());
}

class LShape : public ::testing::Test {
protected:
  // East 10 units, then a quarter circle turning left round (10, 5).
  void SetUp() override {
    GcGeCurve2dPtrArray pieces;
    pieces.append(new GcGeLineSeg2d(P2(0, 0), P2(10, 0)));
    pieces.append(new GcGeCircArc2d(P2(10, 5), 5, -kPi / 2, 0));
    curve = std::make_unique<GcGeCompositeCurve2d>(pieces);
  }
  std::unique_ptr<GcGeCompositeCurve2d> curve;
};

TEST_F(LShape, ParameterIsTheDistanceAlong) {
  GcGeInterval range;
  curve->getInterval(range);
  double total = 10 + 5 * kPi / 2;
  EXPECT_DOUBLE_EQ(range.upperBound(), total);
  EXPECT_NEAR(curve->length(), total, 1e-12);
  EXPECT_POINT_NEAR(curve->evalPoint(10), 10, 0, 1e-14);
  EXPECT_POINT_NEAR(curve->evalPoint(10 + 5 * kPi / 4), 10 + 5 / kR2, 5 - 5 / kR2, 1e-12);
  EXPECT_POINT_NEAR(curve->endPoint(), 15, 5, 1e-14);
  EXPECT_NEAR(curve->evalDeriv(12, 1).length(), 1, 1e-14);
  EXPECT_NEAR(curve->evalDeriv(12, 2).length(), 0.2, 1e-14); // curvature 1/r
  EXPECT_NEAR(curve->length(3, 12), 9, 1e-12);
  EXPECT_NEAR(curve->paramAtLength(4, 7), 11, 1e-12);
  int seg = -1;
  EXPECT_NEAR(curve->globalToLocalParam(10 + 5 * kPi / 4, seg), -kPi / 4, 1e-14);
  EXPECT_EQ(seg, 1);
  EXPECT_EQ(curve->globalToLocalParam(10, seg), -kPi / 2); // a joint goes to the next piece
  EXPECT_EQ(seg, 1);
  EXPECT_NEAR(curve->paramOf(P2(10, 0)), 10, 1e-12);
  EXPECT_NEAR(curve->paramOf(P2(20, 20)), total, 1e-12); // nearest the end
  EXPECT_FALSE(curve->isClosed());
  GcGeBoundBlock2d box = curve->boundBlock();
  EXPECT_POINT_NEAR(box.getMaxPoint(), 15, 5, 1e-12);
}

TEST_F(LShape, SplitReverseExplode) {
  GcGeCurve2d *a = nullptr, *b = nullptr;
  curve->getSplitCurves(5, a, b);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->type(), GcGe::kCompositeCrv2d);
  EXPECT_NEAR(a->length(), 5, 1e-12);
  EXPECT_EQ(static_cast<GcGeCompositeCurve2d*>(b)->numCurves(), 2);
  EXPECT_NEAR(b->length() + a->length(), curve->length(), 1e-12);
  delete a;
  delete b;
  curve->getSplitCurves(10 + 5 * kPi / 4, a, b);
  ASSERT_TRUE(a && b);
  EXPECT_POINT_NEAR(static_cast<GcGeCompositeCurve2d*>(b)->startPoint(), 10 + 5 / kR2, 5 - 5 / kR2, 1e-12);
  delete a;
  delete b;
  curve->getSplitCurves(0, a, b);
  EXPECT_EQ(a, nullptr);
  delete b;

  GcGeCompositeCurve2d rev = *curve;
  rev.gcReverseParam();
  EXPECT_POINT_NEAR(rev.startPoint(), 15, 5, 1e-14);
  EXPECT_POINT_NEAR(rev.evalPoint(5 * kPi / 2), 10, 0, 1e-12);
  EXPECT_EQ(rev.curveAt(1)->type(), GcGe::kLineSeg2d);

  GcGeCurve2dPtrArray pieces;
  GcGeIntArray flags;
  EXPECT_TRUE(curve->explode(pieces, flags));
  ASSERT_EQ(pieces.length(), 2);
  EXPECT_EQ(pieces[0], curve->curveAt(0));
  EXPECT_EQ(flags[0], 0);
  GcGeCurve2dPtrArray none;
  EXPECT_FALSE(GcGeLineSeg2d().explode(none, flags));
}

TEST(GcGeCompositeCurve2d, BorrowedPiecesStayTheCallers) {
  GcGeLineSeg2d left(P2(0, 2), P2(0, 0)), bottom(P2(0, 0), P2(2, 0)), right(P2(2, 0), P2(2, 2)),
      top(P2(2, 2), P2(0, 2));
  GcGeCurve2dPtrArray list;
  GcGeIntArray owners;
  for (GcGeCurve2d* c : {static_cast<GcGeCurve2d*>(&bottom), static_cast<GcGeCurve2d*>(&right),
                         static_cast<GcGeCurve2d*>(&top), static_cast<GcGeCurve2d*>(&left)}) {
    list.append(c);
    owners.append(0);
  }
  {
    GcGeCompositeCurve2d loop(list, owners);
    EXPECT_TRUE(loop.isClosed());
    EXPECT_FALSE(loop.ownsCurve(0));
    EXPECT_EQ(loop.paramOf(P2(0, 0)), 0.0); // the seam belongs to the start
    EXPECT_NEAR(loop.paramOf(P2(0, 1)), 7, 1e-12);
    loop.gcReverseParam();
    loop.transformBy(GcGeMatrix2d::translation(V2(5, 5)));
    EXPECT_POINT_NEAR(loop.startPoint(), 5, 5, 1e-14);
    EXPECT_TRUE(loop.ownsCurve(0)); // changed pieces are the composite's own copies
  } // deleting the composite leaves the borrowed pieces alone
  EXPECT_POINT_NEAR(bottom.endPoint(), 2, 0, 0);
  EXPECT_POINT_NEAR(left.startPoint(), 0, 2, 0);
  GcGeCompositeCurve2d copy(list, owners);
  GcGeCompositeCurve2d deep = copy;
  EXPECT_TRUE(deep.ownsCurve(2));
  EXPECT_NE(deep.curveAt(2), copy.curveAt(2));
}

TEST(GcGeCompositeCurve2d, SamplesDropTheSharedJoints) {
  GcGeCurve2dPtrArray pieces;
  pieces.append(new GcGeLineSeg2d(P2(0, 0), P2(1, 0)));
  pieces.append(new GcGeLineSeg2d(P2(1, 0), P2(1, 1)));
  pieces.append(new GcGeCircArc2d(P2(0, 1), 1, 0, kPi / 2));
  GcGeCompositeCurve2d c(pieces);
  GcGePoint2dArray pts;
  GcGeDoubleArray params;
  c.getSamplePoints(0, c.length(), 1e-3, pts, params);
  EXPECT_POINT_NEAR(pts[0], 0, 0, 0);
  EXPECT_POINT_NEAR(pts[1], 1, 0, 0);
  EXPECT_POINT_NEAR(pts[2], 1, 1, 1e-15);
  EXPECT_POINT_NEAR(pts.last(), 0, 2, 1e-15);
  for (int i = 1; i < pts.length(); ++i) {
    EXPECT_GT(params[i], params[i - 1]);
    EXPECT_LT(c.distanceTo(pts[i - 1] + (pts[i] - pts[i - 1]) * 0.5), 1e-3 + 1e-12);
    EXPECT_POINT_NEAR(c.evalPoint(params[i]), pts[i].x, pts[i].y, 1e-12);
  }
}

TEST(GcGeCurve2d, ClosestPointsBetweenCurves) {
  // A circle against a horizontal line below it: the lowest point.
  GcGeCircArc2d circle(P2(3, 4), 2);
  GcGeLine2d floor(P2(0, 0), V2(1, 0));
  GcGePoint2d onFloor;
  GcGePoint2d onCircle = circle.closestPointTo(floor, onFloor);
  EXPECT_POINT_NEAR(onCircle, 3, 2, 1e-7);
  EXPECT_POINT_NEAR(onFloor, 3, 0, 1e-7);
  EXPECT_NEAR(circle.distanceTo(floor), 2, 1e-12);
  // Crossing curves give a common point.
  GcGeLineSeg2d through(P2(0, 4), P2(10, 4));
  GcGePoint2d there;
  GcGePoint2d here = circle.closestPointTo(through, there);
  EXPECT_LT(here.distanceTo(there), 1e-12);
  EXPECT_NEAR(std::fabs(here.x - 3), 2, 1e-12);
  // Two segments apart.
  GcGeLineSeg2d a(P2(0, 0), P2(1, 0)), b(P2(3, 1), P2(3, 5));
  EXPECT_NEAR(a.distanceTo(b), std::sqrt(5.0), 1e-12);
}

} // namespace
