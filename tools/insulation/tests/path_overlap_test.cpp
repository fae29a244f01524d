// Drawn lines split along a picked path: the pieces on and off the path
// and the coverage left per path segment, worked out by hand, in a
// millimetre drawing (working tolerance 0.001).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "gcge/GcGeCircArc2d.h"
#include "gcge/GcGeLineSeg2d.h"
#include "insulation/path_overlap.h"
#include "shared/geometry/curve_array.h"
#include "shared/geometry/tol_scope.h"

namespace {

using namespace insulation;

std::string number(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6g", std::fabs(v) < 1e-9 ? 0.0 : v);
  return text;
}

std::string describe(const GcGeCurve2dPtrArray& curves) {
  std::string out;
  for (const GcGeCurve2d* c : curves) {
    if (!out.empty()) out += " ";
    if (c->type() == GcGe::kLineSeg2d) {
      auto& s = static_cast<const GcGeLineSeg2d&>(*c);
      out += '(';
      out += number(s.startPoint().x) + "," + number(s.startPoint().y) + ")-(" + number(s.endPoint().x) + "," +
             number(s.endPoint().y) + ")";
    } else {
      out += "curve";
    }
  }
  return out;
}

// Per path segment its intervals, "[a,b]" each, segments apart by "|".
std::string describe(const pathCoverage& coverage) {
  std::string out;
  for (int i = 0; i < coverage.length(); ++i) {
    if (i) out += "|";
    for (const GcGeInterval& each : coverage[i]) {
      out += '[';
      out += number(each.lowerBound()) + "," + number(each.upperBound()) + "]";
    }
  }
  return out;
}

GcGePoint2dArray pointPath(std::initializer_list<GcGePoint2d> points) {
  GcGePoint2dArray path;
  for (const GcGePoint2d& p : points) path.append(p);
  return path;
}

struct overlapCase {
  const char* label;
  GcGePoint2dArray path;
  std::shared_ptr<GcGeCurve2d> curve;
  const char* onPath;
  const char* offPath;
  const char* coverage;   // left per path segment
  const char* remaining;  // remainingPathSegments
};

std::shared_ptr<GcGeCurve2d> segment(double x0, double y0, double x1, double y1) {
  return std::make_shared<GcGeLineSeg2d>(GcGePoint2d(x0, y0), GcGePoint2d(x1, y1));
}

TEST(PathOverlap, EachEdgeCaseSplitsAsWorkedOut) {
  geTolScope millimetres(1000.0);
  // Path segments: (0,0)-(10,0), (10,0)-(20,0), (20,0)-(20,10).
  const GcGePoint2dArray path = pointPath({{0, 0}, {10, 0}, {20, 0}, {20, 10}});
  // A slanted path far from the origin: two collinear segments of 1000 at
  // 30 degrees from (1e6, 1e6).
  const double c = std::cos(M_PI / 6), s = std::sin(M_PI / 6);
  const GcGePoint2dArray far =
      pointPath({{1e6, 1e6}, {1e6 + 1000 * c, 1e6 + 1000 * s}, {1e6 + 2000 * c, 1e6 + 2000 * s}});
  const overlapCase cases[] = {
      {"wholly on one path segment", path, segment(0, 0, 10, 0), "(0,0)-(10,0)", "", "|[0,1]|[0,1]",
       "(10,0)-(20,0) (20,0)-(20,10)"},
      {"inside one path segment", path, segment(2, 0, 6, 0), "(2,0)-(6,0)", "", "[0,0.2][0.6,1]|[0,1]|[0,1]",
       "(0,0)-(2,0) (6,0)-(10,0) (10,0)-(20,0) (20,0)-(20,10)"},
      {"beside the path", path, segment(2, 1, 8, 1), "", "(2,1)-(8,1)", "[0,1]|[0,1]|[0,1]",
       "(0,0)-(10,0) (10,0)-(20,0) (20,0)-(20,10)"},
      {"along two collinear path segments: one piece", path, segment(5, 0, 15, 0), "(5,0)-(15,0)", "",
       "[0,0.5]|[0.5,1]|[0,1]", "(0,0)-(5,0) (15,0)-(20,0) (20,0)-(20,10)"},
      {"longer than the path at both ends", path, segment(-5, 0, 25, 0), "(0,0)-(20,0)",
       "(-5,0)-(0,0) (20,0)-(25,0)", "||[0,1]", "(20,0)-(20,10)"},
      {"path segment against the segment's direction", path, segment(6, 0, 2, 0), "(6,0)-(2,0)", "",
       "[0,0.2][0.6,1]|[0,1]|[0,1]", "(0,0)-(2,0) (6,0)-(10,0) (10,0)-(20,0) (20,0)-(20,10)"},
      {"touching the path in one point", path, segment(20, 0, 20, -5), "", "(20,0)-(20,-5)", "[0,1]|[0,1]|[0,1]",
       "(0,0)-(10,0) (10,0)-(20,0) (20,0)-(20,10)"},
      {"an arc is copied", path, std::make_shared<GcGeCircArc2d>(GcGePoint2d(5, 0), 5.0, 0.0, M_PI), "", "curve",
       "[0,1]|[0,1]|[0,1]", "(0,0)-(10,0) (10,0)-(20,0) (20,0)-(20,10)"},
      {"collinear at a slant far from the origin: one piece", far,
       segment(1e6 + 500 * c, 1e6 + 500 * s, 1e6 + 1500 * c, 1e6 + 1500 * s), "(1.00043e+06,1.00025e+06)-(1.0013e+06,1.00075e+06)",
       "", "[0,0.5]|[0.5,1]", "(1e+06,1e+06)-(1.00043e+06,1.00025e+06) (1.0013e+06,1.00075e+06)-(1.00173e+06,1.001e+06)"},
  };
  for (const overlapCase& each : cases) {
    SCOPED_TRACE(each.label);
    pathCoverage coverage;
    startPathCoverage(each.path, coverage);
    GcGeCurve2dPtrArray curves, onPath, offPath, remaining;
    curves.append(each.curve.get());
    EXPECT_EQ(splitCurvesByPathOverlap(curves, each.path, onPath, offPath, coverage), 1);
    EXPECT_EQ(describe(onPath), each.onPath);
    EXPECT_EQ(describe(offPath), each.offPath);
    EXPECT_EQ(describe(coverage), each.coverage);
    remainingPathSegments(each.path, coverage, remaining);
    EXPECT_EQ(describe(remaining), each.remaining);
    deleteCurves(onPath);
    deleteCurves(offPath);
    deleteCurves(remaining);
  }
}

// Several drawn lines share out one path: what one covers is no longer
// left for the next; a second line over a covered stretch still goes on
// the path.
TEST(PathOverlap, LinesShareOutTheCoverage) {
  geTolScope millimetres(1000.0);
  const GcGePoint2dArray path = pointPath({{0, 0}, {30, 0}});
  pathCoverage coverage;
  startPathCoverage(path, coverage);
  GcGeCurve2dPtrArray curves, onPath, offPath, remaining;
  GcGeLineSeg2d a(GcGePoint2d(0, 0), GcGePoint2d(6, 0)), b(GcGePoint2d(12, 0), GcGePoint2d(18, 0)),
      again(GcGePoint2d(3, 0), GcGePoint2d(9, 0));
  curves.append(&a);
  curves.append(&b);
  curves.append(&again);
  EXPECT_EQ(splitCurvesByPathOverlap(curves, path, onPath, offPath, coverage), 3);
  EXPECT_EQ(describe(onPath), "(0,0)-(6,0) (12,0)-(18,0) (3,0)-(9,0)");
  EXPECT_EQ(describe(offPath), "");
  EXPECT_EQ(describe(coverage), "[0.3,0.4][0.6,1]");
  remainingPathSegments(path, coverage, remaining);
  EXPECT_EQ(describe(remaining), "(9,0)-(12,0) (18,0)-(30,0)");
  deleteCurves(onPath);
  deleteCurves(remaining);
}

}  // namespace
