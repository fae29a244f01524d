#include "ceiling/model/ceiling_boundary.h"

std::unique_ptr<ceilingBoundary> ceilingBoundary::copy() const {
  auto result = std::make_unique<ceilingBoundary>();
  if (curve)
    result->curve.reset(static_cast<GcGeCurve2d*>(curve->copy()));
  return result;
}
