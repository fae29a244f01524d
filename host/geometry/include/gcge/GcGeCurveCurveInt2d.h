// The intersections of two 2D curves.
//
// Points are the places where the curves meet outside any overlap; each
// has a parameter on both curves and a tangential flag (the curves touch
// without crossing, or meet with parallel tangents). Overlaps are stretches
// that the curves share, with a parameter range on each curve. Lines and
// circular arcs are intersected in closed form, elliptical arcs with
// bounded numerical searches; composite curves piece by piece, a point at
// the joint of two pieces counting once.
#pragma once

#include "gcge/GcArray.h"
#include "gcge/GcGe.h"
#include "gcge/GcGeInterval.h"
#include "gcge/GcGePoint2d.h"
#include "gcge/GcGeTol.h"

#include <vector>

class GcGeCurve2d;

class GcGeCurveCurveInt2d {
public:
  GcGeCurveCurveInt2d() = default;
  // The curves must outlive this object; results are computed at once.
  GcGeCurveCurveInt2d(const GcGeCurve2d& curve1, const GcGeCurve2d& curve2,
                      const GcGeTol& tol = GcGeContext::gTol);

  GcGeCurveCurveInt2d& set(const GcGeCurve2d& curve1, const GcGeCurve2d& curve2,
                           const GcGeTol& tol = GcGeContext::gTol);

  const GcGeCurve2d* curve1() const { return m_curve1; }
  const GcGeCurve2d* curve2() const { return m_curve2; }
  GcGeTol tolerance() const { return m_tol; }

  // Points are ordered along the first curve.
  int numIntPoints() const { return static_cast<int>(m_points.size()); }
  GcGePoint2d intPoint(int intNum) const { return m_points[intNum].point; }
  void getIntParams(int intNum, double& param1, double& param2) const;
  bool isTangential(int intNum) const { return m_points[intNum].tangential; }
  bool isTransversal(int intNum) const { return !m_points[intNum].tangential; }
  // The distance between the two curves' own points at the parameters.
  double intPointTol(int intNum) const;

  // Overlaps are ordered along the first curve.
  int overlapCount() const { return static_cast<int>(m_overlaps.size()); }
  void getOverlapRanges(int overlapNum, GcGeInterval& range1, GcGeInterval& range2) const;
  GcGe::GcGeXOverlapDirection overlapDirection(int overlapNum) const;

  // Swaps the roles of the two curves.
  GcGeCurveCurveInt2d& swapCurves();

  struct Point {
    GcGePoint2d point;
    double param1;
    double param2;
    bool tangential;
  };
  struct Overlap {
    double lower1, upper1;
    double lower2, upper2;
    bool sameDirection;
  };

private:
  const GcGeCurve2d* m_curve1 = nullptr;
  const GcGeCurve2d* m_curve2 = nullptr;
  GcGeTol m_tol;
  std::vector<Point> m_points;
  std::vector<Overlap> m_overlaps;
};
