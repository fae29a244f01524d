#include "insulation/path_overlap.h"

#include <algorithm>
#include <cmath>

#include "shared/geometry/curve_array.h"

namespace insulation {

namespace {

// Takes `cut` out of every interval of the list that it meets: one piece
// left replaces the interval, two pieces replace it and the one after it,
// nothing left removes it.
void subtractFrom(intervalArray& list, const GcGeInterval& cut) {
  for (int j = 0; j < list.length();) {
    GcGeInterval lower, upper;
    switch (list[j].subtract(cut, lower, upper)) {
      case 2:
        list[j] = lower;
        list.insertAt(j + 1, upper);
        j += 2;
        break;
      case 1:
        list[j] = lower;
        ++j;
        break;
      default:
        list.removeAt(j);
        break;
    }
  }
}

// Intervals of distances along a line: drops those whose ends coincide
// (working tolerance) and joins those that overlap or touch until no two
// do.
void tidy(intervalArray& list) {
  const double eps = GcGeContext::gTol.equalPoint();
  for (int j = 0; j < list.length();) {
    if (list[j].upperBound() - list[j].lowerBound() <= eps)
      list.removeAt(j);
    else
      ++j;
  }
  for (bool joined = true; joined;) {
    joined = false;
    for (int i = 0; i < list.length() && !joined; ++i) {
      for (int j = i + 1; j < list.length(); ++j) {
        if (list[i].isDisjoint(list[j])) continue;
        list[i].unionWith(list[j]);
        list.removeAt(j);
        joined = true;
        break;
      }
    }
  }
}

GcGeInterval ordered(double a, double b) {
  return GcGeInterval(std::min(a, b), std::max(a, b), kCoverageTolerance);
}

}  // namespace

void startPathCoverage(const GcGePoint2dArray& path, pathCoverage& coverage) {
  coverage.setLogicalLength(0);
  for (int i = 1; i < path.length(); ++i) {
    intervalArray whole;
    whole.append(GcGeInterval(0.0, 1.0, kCoverageTolerance));
    coverage.append(whole);
  }
}

void splitSegmentByPathOverlap(const GcGeLineSeg2d& segment, const GcGePoint2dArray& path,
                               GcGeCurve2dPtrArray& onPath, GcGeCurve2dPtrArray& offPath,
                               pathCoverage& coverage) {
  const double eps = GcGeContext::gTol.equalPoint();
  const GcGePoint2d start = segment.startPoint(), end = segment.endPoint();
  GcGeVector2d direction = end - start;
  const double length = direction.length();
  // A segment of no length has no line to lie on; nothing of it is kept.
  if (length <= eps) return;
  direction /= length;
  // Distances along the segment's line from its start.
  auto along = [&](const GcGePoint2d& p) { return (p - start).dotProduct(direction); };
  auto pointAt = [&](double distance) {
    return distance <= 0 ? start : distance >= length ? end : start + direction * distance;
  };
  const GcGeInterval own(0.0, length, kCoverageTolerance);

  intervalArray overlaps;
  for (int i = 1; i < path.length(); ++i) {
    const GcGePoint2d& from = path[i - 1];
    const GcGePoint2d& to = path[i];
    GcGeVector2d back = from - to;
    const double pathLength = back.length();
    if (pathLength <= eps) continue;
    back /= pathLength;
    if (!back.isEqualTo(direction) && !back.isEqualTo(-direction)) continue;
    if (std::fabs((from - start).crossProduct(direction)) > eps) continue;
    const double s0 = along(from), s1 = along(to);
    GcGeInterval common;
    if (!ordered(s0, s1).intersectWith(own, common)) continue;
    overlaps.append(common);
    if (i - 1 < coverage.length())
      subtractFrom(coverage[i - 1],
                   ordered((common.lowerBound() - s0) / (s1 - s0), (common.upperBound() - s0) / (s1 - s0)));
  }
  tidy(overlaps);

  intervalArray rest;
  rest.append(own);
  for (const GcGeInterval& overlap : overlaps) subtractFrom(rest, overlap);
  tidy(rest);

  for (const GcGeInterval& part : overlaps)
    onPath.append(new GcGeLineSeg2d(pointAt(part.lowerBound()), pointAt(part.upperBound())));
  for (const GcGeInterval& part : rest)
    offPath.append(new GcGeLineSeg2d(pointAt(part.lowerBound()), pointAt(part.upperBound())));
}

int splitCurvesByPathOverlap(const GcGeCurve2dPtrArray& curves, const GcGePoint2dArray& path,
                             GcGeCurve2dPtrArray& onPath, GcGeCurve2dPtrArray& offPath, pathCoverage& coverage) {
  for (const GcGeCurve2d* curve : curves) {
    if (!curve) continue;
    if (curve->type() == GcGe::kLineSeg2d)
      splitSegmentByPathOverlap(static_cast<const GcGeLineSeg2d&>(*curve), path, onPath, offPath, coverage);
    else
      offPath.append(curve->copy());
  }
  return curves.length();
}

void remainingPathSegments(const GcGePoint2dArray& path, const pathCoverage& coverage, GcGeCurve2dPtrArray& out) {
  const double eps = GcGeContext::gTol.equalPoint();
  for (int i = 1; i < path.length() && i - 1 < coverage.length(); ++i) {
    for (const GcGeInterval& uncovered : coverage[i - 1]) {
      GcGePoint2d from, to;
      intervalPoints(uncovered, path[i - 1], path[i], from, to);
      if (from.distanceTo(to) > eps) out.append(new GcGeLineSeg2d(from, to));
    }
  }
}

}  // namespace insulation
