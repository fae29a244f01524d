// The place of points and curves against closed curves.
#pragma once

#include "gcge/GcArray.h"
#include "gcge/GcGeCurve2d.h"

// 2 when the point lies on one of the curves (working equal-point
// tolerance), else 1 when a ray from the point along +x crosses the curves
// an odd number of times (contacts that do not cross are not counted), else
// 0.
int pointInCurves(const GcGePoint2d& point, const GcGeCurve2dPtrArray& curves);
// The same against one closed curve: 0 outside, 1 inside, 2 on it.
int pointInCurve(const GcGePoint2d& point, const GcGeCurve2d& closedCurve);

// The relation of curve a to the closed curve b.
enum CurveRelation {
  kCurveOutside = 0,
  kCurveInside = 1,
  kCurveOn = 2,            // a lies on b all along
  kCurveCrossing = 3,      // parts of a inside and parts outside
  kCurveInsideTouching = 4,  // inside (or on), meeting b
  kCurveOutsideTouching = 5, // outside (or on), meeting b
};
int classifyCurve(const GcGeCurve2d& a, const GcGeCurve2d& b);
