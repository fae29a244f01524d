// Curve arrays: copying, exploding, wrapping, cleaning, boxes, chaining and
// the tolerance scope.
#include "shared/geometry/chain.h"
#include "shared/geometry/curve_array.h"
#include "shared/geometry/curve_kit.h"
#include "shared/geometry/split.h"
#include "shared/geometry/tol_scope.h"

#include "shapes.h"

#include <gtest/gtest.h>

namespace {

struct Curves {
  GcGeCurve2dPtrArray list;
  ~Curves() { deleteCurves(list); }
};

TEST(CurveArray, ExplodeWrapCopyAndOwn) {
  Curves c;
  c.list.append(rectangle(0, 0, 2, 1));
  c.list.append(seg(5, 5, 6, 6));
  GcGeCurve2dPtrArray pieces;
  GcGeIntArray flags;
  EXPECT_TRUE(explodeCurve(*c.list[0], pieces, flags));
  EXPECT_FALSE(explodeCurve(*c.list[1], pieces, flags));
  ASSERT_EQ(pieces.length(), 4);
  EXPECT_EQ(flags[0], 0); // borrowed from the composite
  ownCurveCopies(pieces, flags);
  EXPECT_NE(pieces[0], static_cast<const GcGeCompositeCurve2d*>(c.list[0])->curveAt(0));
  EXPECT_EQ(flags[3], 1);
  deleteCurves(pieces);
  EXPECT_TRUE(pieces.isEmpty());

  Curves copy;
  copyCurves(c.list, copy.list);
  explodeCurves(copy.list);
  EXPECT_EQ(copy.list.length(), 5);
  toCompositeCurves(copy.list);
  for (GcGeCurve2d* x : copy.list)
    EXPECT_EQ(x->type(), GcGe::kCompositeCrv2d);
  transformCurves(copy.list, GcGeMatrix2d::translation({10, 0}));
  GcGeBoundBlock2d box;
  ASSERT_TRUE(curvesBoundBlock(copy.list, box));
  EXPECT_NEAR(box.getMinPoint().x, 10, 1e-12);
  EXPECT_NEAR(box.getMaxPoint().y, 6, 1e-12);
  GcGeCurve2dPtrArray none;
  EXPECT_FALSE(curvesBoundBlock(none, box));
  GcGeBoundBlock2d grown(GcGePoint2d(-1, -1), GcGePoint2d(0, 0));
  ASSERT_TRUE(curvesBoundBlock(copy.list, grown, true));
  EXPECT_NEAR(grown.getMinPoint().x, -1, 1e-12);
  EXPECT_NEAR(grown.getMaxPoint().x, 16, 1e-12);
}

TEST(CurveArray, MergeCollinearAndRemoveZeroLength) {
  Curves c;
  c.list.append(seg(0, 0, 1, 0));
  c.list.append(seg(1, 0, 3, 0));
  c.list.append(seg(4, 0, 3, 0)); // reversed, continues the line
  c.list.append(seg(3, 0, 3, 2)); // a corner, not collinear
  c.list.append(seg(0, 0, 0.5, 0)); // collinear but back over the first
  c.list.append(seg(7, 7, 7, 7));
  mergeCollinearSegments(c.list);
  removeZeroLengthCurves(c.list);
  ASSERT_EQ(c.list.length(), 3);
  const auto* merged = static_cast<const GcGeLineSeg2d*>(c.list[0]);
  EXPECT_NEAR(merged->startPoint().x, 0, 1e-12);
  EXPECT_NEAR(merged->endPoint().x, 4, 1e-12);
}

TEST(ChainCurves, JoinsEndsWithinToleranceAndTurnsCurvesWhenAsked) {
  auto build = [](Curves& c) {
    c.list.append(seg(0, 0, 1, 0));
    c.list.append(seg(2, 1, 1, 0 + 1e-12)); // reversed, end within tolerance
    c.list.append(seg(1, 0, 1, -1));        // a branch: the earlier curve wins
    c.list.append(seg(5, 5, 6, 5));
  };
  {
    Curves c;
    build(c);
    chainCurves(c.list, 0, 0);
    // Without joining only (0,0)-(1,0) and (1,0)-(1,-1) run on.
    ASSERT_EQ(c.list.length(), 3);
    EXPECT_EQ(c.list[0]->type(), GcGe::kCompositeCrv2d);
    EXPECT_NEAR(geo::endOf(*c.list[0]).y, -1, 1e-12);
  }
  {
    Curves c;
    build(c);
    chainCurves(c.list, 1, 0);
    ASSERT_EQ(c.list.length(), 3);
    EXPECT_NEAR(geo::endOf(*c.list[0]).distanceTo({2, 1}), 0, 1e-9);
    EXPECT_EQ(static_cast<GcGeCompositeCurve2d*>(c.list[0])->numCurves(), 2);
  }
  {
    // Ends 1e-4 apart meet under a tolerance scope of 1000 units per metre
    // (equal point 1e-3), not under the default tolerance.
    Curves loose, scoped;
    loose.list.append(seg(0, 0, 1, 0));
    loose.list.append(seg(1, 1e-4, 2, 0));
    copyCurves(loose.list, scoped.list);
    chainCurves(loose.list, 0, 0);
    EXPECT_EQ(loose.list.length(), 2);
    geTolScope scope(1000.0);
    chainCurves(scoped.list, 0, 0);
    EXPECT_EQ(scoped.list.length(), 1);
  }
  {
    // A square's sides in any order and direction close into one loop.
    Curves c;
    c.list.append(seg(1, 1, 0, 1));
    c.list.append(seg(0, 0, 1, 0));
    c.list.append(seg(0, 1, 0, 0));
    c.list.append(seg(1, 1, 1, 0));
    c.list.append(seg(5, 5, 6, 6)); // joins nothing: stays in the array
    GcGeCurve2d* chain = nullptr;
    chainCurve(c.list, chain, 1);
    ASSERT_NE(chain, nullptr);
    EXPECT_TRUE(chain->isClosed());
    EXPECT_EQ(static_cast<GcGeCompositeCurve2d*>(chain)->numCurves(), 4);
    ASSERT_EQ(c.list.length(), 1);
    EXPECT_EQ(c.list[0]->type(), GcGe::kLineSeg2d);
    delete chain;
  }
}

TEST(SplitCurves, AtCrossingsExceptKeptPoints) {
  Curves c;
  c.list.append(seg(0, 0, 10, 0));
  c.list.append(seg(5, -5, 5, 5));
  c.list.append(seg(8, 0, 8, 3)); // ends on the first: a contact
  Curves crossingsOnly;
  copyCurves(c.list, crossingsOnly.list);
  splitCurvesAtIntersections(crossingsOnly.list, 0, nullptr);
  EXPECT_EQ(crossingsOnly.list.length(), 5);
  Curves withContacts;
  copyCurves(c.list, withContacts.list);
  splitCurvesAtIntersections(withContacts.list, 1, nullptr);
  EXPECT_EQ(withContacts.list.length(), 6);
  GcGePoint2dArray keep;
  keep.append({5, 0});
  splitCurvesAtIntersections(c.list, 1, &keep);
  EXPECT_EQ(c.list.length(), 4); // only the contact at (8, 0) cuts
  Curves pieces;
  GcGeCircArc2d circle(GcGePoint2d(0, 0), 2);
  GcGeLineSeg2d across(GcGePoint2d(-5, 0), GcGePoint2d(5, 0));
  splitCurveByCurve(across, circle, pieces.list);
  EXPECT_EQ(pieces.list.length(), 3);
}

TEST(SmallHelpers, TolScopeLineweightsIntervalPointsAndEnds) {
  GcGeTol before = GcGeContext::gTol;
  {
    geTolScope scope(1000.0);
    EXPECT_DOUBLE_EQ(GcGeContext::gTol.equalPoint(), 1e-3);
    EXPECT_DOUBLE_EQ(GcGeContext::gTol.equalVector(), 1e-5);
    EXPECT_DOUBLE_EQ(geTolScope::fineTol().equalPoint(), 1e-6);
    {
      geTolScope inner(0.5, 0.25);
      EXPECT_DOUBLE_EQ(GcGeContext::gTol.equalPoint(), 0.5);
      EXPECT_DOUBLE_EQ(geTolScope::fineTol().equalVector(), 0.00025);
    }
    EXPECT_DOUBLE_EQ(GcGeContext::gTol.equalPoint(), 1e-3);
  }
  EXPECT_EQ(GcGeContext::gTol.equalPoint(), before.equalPoint());
  EXPECT_EQ(GcGeContext::gTol.equalVector(), before.equalVector());

  const int weights[][2] = {{-1, 1}, {-3, 1}, {0, 1}, {15, 1}, {30, 1}, {100, 6}, {211, 14}, {212, 1}};
  for (const auto& w : weights)
    EXPECT_EQ(lineweightToPixels(w[0]), w[1]) << w[0];

  GcGePoint2d lo, hi;
  intervalPoints(GcGeInterval(0.25, 0.75), {0, 0}, {4, 8}, lo, hi);
  EXPECT_NEAR(lo.distanceTo({1, 2}), 0, 1e-12);
  EXPECT_NEAR(hi.distanceTo({3, 6}), 0, 1e-12);
  GcGeLineSeg2d line(GcGePoint2d(1, 2), GcGePoint2d(3, 4));
  curveEnds ends(line, "0");
  EXPECT_TRUE(ends.singleSegment);
  EXPECT_NEAR(ends.end.distanceTo({3, 4}), 0, 1e-12);
}

} // namespace
