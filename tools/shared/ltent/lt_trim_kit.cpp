#include "shared/ltent/lt_trim_kit.h"

#include <algorithm>
#include <cmath>

#include "shared/geometry/curve_array.h"
#include "shared/geometry/curve_kit.h"
#include "shared/geometry/point_in.h"

namespace lttrim {

bool cutsRegions(const GcGeCurve2d& boundary) { return boundary.isClosed(); }

bool clearOfBox(const ltEnt2D& ent, const GcGeBoundBlock2d* boundaryBox) {
  if (!boundaryBox)
    return false;
  GcGeBoundBlock2d box;
  if (!ent.extendBoundBlock(box, false))
    return false;
  return box.isDisjoint(*boundaryBox);
}

int keepWhole(const ltEnt2D& ent, bool keep, ltEnt2DArray& out, bool* removed) {
  if (removed)
    *removed = !keep;
  if (!keep)
    return 0;
  out.append(ent.clone());
  return 1;
}

bool keptWhole(int relation, bool keepInside) {
  switch (relation) {
  case kCurveInside:
  case kCurveInsideTouching:
  case kCurveOn:
    return keepInside;
  case kCurveOutside:
  case kCurveOutsideTouching:
    return !keepInside;
  default:
    return false;
  }
}

bool droppedWhole(int relation, bool keepInside) {
  return relation != kCurveCrossing && !keptWhole(relation, keepInside);
}

double loopsArea(const GcGeCurve2dPtrArray& loops) {
  double area = 0.0;
  for (const GcGeCurve2d* loop : loops)
    area += geo::signedArea(*loop);
  return area;
}

std::vector<std::vector<const GcGeCurve2d*>> regionsOf(const GcGeCurve2dPtrArray& loops) {
  struct outline {
    const GcGeCurve2d* loop;
    double area;
  };
  std::vector<outline> outlines;
  std::vector<const GcGeCurve2d*> holes;
  for (const GcGeCurve2d* loop : loops) {
    double area = geo::signedArea(*loop);
    if (area > 0.0)
      outlines.push_back({loop, area});
    else
      holes.push_back(loop);
  }
  // A hole belongs to the smallest outline around it.
  std::sort(outlines.begin(), outlines.end(),
            [](const outline& a, const outline& b) { return a.area < b.area; });
  std::vector<std::vector<const GcGeCurve2d*>> regions;
  for (const outline& o : outlines)
    regions.push_back({o.loop});
  for (const GcGeCurve2d* hole : holes) {
    GcGePoint2d probe = geo::midOf(*hole);
    for (size_t i = 0; i < outlines.size(); ++i)
      if (pointInCurve(probe, *outlines[i].loop) != 0 &&
          std::fabs(geo::signedArea(*hole)) < outlines[i].area) {
        regions[i].push_back(hole);
        break;
      }
  }
  return regions;
}

}  // namespace lttrim
