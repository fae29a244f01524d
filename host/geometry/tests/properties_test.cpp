// Properties that must hold for any input, on random curves: a point
// evaluated at the parameter of itself comes back; intersection points lie
// on both curves; splitting keeps the shape; reversing runs it backwards.
#include "gcge/gcge.h"

#include "test_support.h"

#include <cmath>
#include <memory>
#include <numbers>
#include <random>

namespace {

constexpr double kPi = std::numbers::pi;

class RandomCurves {
public:
  explicit RandomCurves(unsigned seed) : m_rng(seed) {}

  double uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(m_rng); }
  P2 point() { return P2(uniform(-10, 10), uniform(-10, 10)); }

  std::unique_ptr<GcGeCurve2d> simple(int kind) {
    switch (kind) {
    case 0:
      return std::make_unique<GcGeLineSeg2d>(point(), point());
    case 1: {
      double a = uniform(0, 2 * kPi);
      return std::make_unique<GcGeCircArc2d>(point(), uniform(0.5, 6), a, a + uniform(0.1, 2 * kPi),
                                             V2(1, 0), uniform(0, 1) < 0.5);
    }
    default: {
      double turn = uniform(0, 2 * kPi), a = uniform(0, 2 * kPi);
      V2 major(std::cos(turn), std::sin(turn));
      V2 minor = uniform(0, 1) < 0.5 ? major.perpVector() : -major.perpVector();
      return std::make_unique<GcGeEllipArc2d>(point(), major, minor, uniform(0.5, 6), uniform(0.5, 6), a,
                                              a + uniform(0.1, 2 * kPi));
    }
    }
  }

  // A chain of segments and arcs through random points.
  std::unique_ptr<GcGeCompositeCurve2d> chain() {
    GcGeCurve2dPtrArray pieces;
    P2 at = point();
    int n = 2 + static_cast<int>(uniform(0, 4));
    for (int i = 0; i < n; ++i) {
      P2 next = point();
      if (uniform(0, 1) < 0.5)
        pieces.append(new GcGeLineSeg2d(at, next));
      else
        pieces.append(new GcGeCircArc2d(at, next, uniform(-1.5, 1.5)));
      at = next;
    }
    return std::make_unique<GcGeCompositeCurve2d>(pieces);
  }

  std::unique_ptr<GcGeCurve2d> any() {
    int kind = static_cast<int>(uniform(0, 4));
    if (kind == 3)
      return chain();
    return simple(kind);
  }

private:
  std::mt19937 m_rng;
};

TEST(Properties, ParamOfAPointOnTheCurveLeadsBackToIt) {
  RandomCurves random(11);
  for (int i = 0; i < 300; ++i) {
    auto c = random.any();
    GcGeInterval range;
    c->getInterval(range);
    for (int k = 0; k < 5; ++k) {
      double t = random.uniform(range.lowerBound(), range.upperBound());
      P2 p = c->evalPoint(t);
      double back = c->paramOf(p);
      EXPECT_LE(c->evalPoint(back).distanceTo(p), GcGeContext::gTol.equalPoint())
          << "curve " << i << " kind " << c->type() << " t " << t;
      EXPECT_TRUE(c->isOn(p));
    }
  }
}

TEST(Properties, IntersectionPointsLieOnBothCurves) {
  RandomCurves random(23);
  int found = 0;
  for (int i = 0; i < 400; ++i) {
    auto a = random.any(), b = random.any();
    GcGeCurveCurveInt2d hits(*a, *b);
    for (int k = 0; k < hits.numIntPoints(); ++k) {
      P2 p = hits.intPoint(k);
      double t1, t2;
      hits.getIntParams(k, t1, t2);
      EXPECT_LT(a->distanceTo(p), 1e-9) << "pair " << i;
      EXPECT_LT(b->distanceTo(p), 1e-9) << "pair " << i;
      EXPECT_LT(a->evalPoint(t1).distanceTo(p), 1e-9) << "pair " << i;
      EXPECT_LT(b->evalPoint(t2).distanceTo(p), 1e-9) << "pair " << i;
      ++found;
    }
  }
  EXPECT_GT(found, 100); // the sample does cross
}

TEST(Properties, SegmentsAndArcsAgreeWithSampledCrossings) {
  // Count sign changes of the distance along one curve as an independent
  // check of the crossing count for segment-arc pairs.
  RandomCurves random(5);
  for (int i = 0; i < 200; ++i) {
    auto seg = random.simple(0);
    GcGeCircArc2d arc(random.point(), random.uniform(1, 6), 0, 2 * kPi);
    GcGeCurveCurveInt2d hits(*seg, arc);
    int changes = 0;
    const int n = 20000;
    double prev = seg->evalPoint(0).distanceTo(arc.center()) - arc.radius();
    for (int k = 1; k <= n; ++k) {
      double f = seg->evalPoint(double(k) / n).distanceTo(arc.center()) - arc.radius();
      if ((f < 0) != (prev < 0))
        ++changes;
      prev = f;
    }
    int transversal = 0;
    for (int k = 0; k < hits.numIntPoints(); ++k)
      transversal += hits.isTransversal(k) ? 1 : 0;
    EXPECT_EQ(transversal, changes) << "pair " << i;
  }
}

TEST(Properties, SplitPiecesKeepTheShapeAndLength) {
  RandomCurves random(31);
  for (int i = 0; i < 200; ++i) {
    auto c = random.any();
    GcGeInterval range;
    c->getInterval(range);
    double t = random.uniform(range.lowerBound(), range.upperBound());
    GcGeCurve2d *a = nullptr, *b = nullptr;
    c->getSplitCurves(t, a, b);
    ASSERT_TRUE(a || b);
    double total = (a ? a->length() : 0) + (b ? b->length() : 0);
    EXPECT_NEAR(total, c->length(), 1e-9 * (1 + c->length()));
    P2 at = c->evalPoint(t), end;
    if (a && b) {
      EXPECT_TRUE(a->hasEndPoint(end));
      EXPECT_LT(end.distanceTo(at), 1e-9);
    }
    delete a;
    delete b;
  }
}

TEST(Properties, ReversedCurvesRunBackwards) {
  RandomCurves random(47);
  for (int i = 0; i < 200; ++i) {
    auto c = random.any();
    std::unique_ptr<GcGeCurve2d> r(c->copy());
    r->gcReverseParam();
    P2 s, e, rs, re;
    ASSERT_TRUE(c->hasStartPoint(s) && c->hasEndPoint(e) && r->hasStartPoint(rs) && r->hasEndPoint(re));
    EXPECT_LT(rs.distanceTo(e), 1e-9);
    EXPECT_LT(re.distanceTo(s), 1e-9);
    EXPECT_NEAR(r->length(), c->length(), 1e-9 * (1 + c->length()));
    GcGeInterval range;
    c->getInterval(range);
    P2 mid = c->evalPoint(0.5 * (range.lowerBound() + range.upperBound()));
    EXPECT_TRUE(r->isOn(mid, GcGeTol(1e-9, 1e-12)));
  }
}

TEST(Properties, TransformedCurvesFollowTheirPoints) {
  RandomCurves random(53);
  GcGeMatrix2d m = GcGeMatrix2d::translation(V2(3, -2)) * GcGeMatrix2d::rotation(0.7) *
                   GcGeMatrix2d::scaling(1.5);
  GcGeMatrix2d mirror = GcGeMatrix2d::mirroring(GcGeLine2d(P2(1, 1), V2(1, 2)));
  for (const GcGeMatrix2d& t : {m, mirror * m}) {
    for (int i = 0; i < 100; ++i) {
      auto c = random.any();
      std::unique_ptr<GcGeCurve2d> moved(c->copy());
      moved->transformBy(t);
      GcGeInterval range;
      c->getInterval(range);
      for (int k = 0; k <= 4; ++k) {
        P2 p = t * c->evalPoint(range.lowerBound() + (range.upperBound() - range.lowerBound()) * k / 4);
        EXPECT_LT(moved->distanceTo(p), 1e-9) << "curve " << i;
      }
      P2 s, ms;
      c->hasStartPoint(s);
      moved->hasStartPoint(ms);
      EXPECT_LT(ms.distanceTo(t * s), 1e-9);
    }
  }
}

TEST(Properties, BoundBlocksHoldTheCurveTightly) {
  RandomCurves random(61);
  for (int i = 0; i < 200; ++i) {
    auto c = random.any();
    GcGeBoundBlock2d box = c->boundBlock();
    GcGePoint2dArray pts;
    c->getSamplePoints(2001, pts);
    double minX = 1e300, maxX = -1e300, minY = 1e300, maxY = -1e300;
    for (const P2& p : pts) {
      EXPECT_TRUE(box.contains(p, GcGeTol(1e-9, 1e-12)));
      minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
      minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    // Tight: the sampled extremes are close to the box's sides.
    double slack = 1e-3 * (1 + c->length());
    EXPECT_NEAR(box.getMinPoint().x, minX, slack);
    EXPECT_NEAR(box.getMaxPoint().y, maxY, slack);
  }
}

} // namespace
