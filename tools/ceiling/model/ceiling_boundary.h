// A closed boundary of the ceiling: its composite curve as the user gave it.
#pragma once

#include <memory>
#include <vector>

#include "gcge/GcGeCurve2d.h"

struct ceilingBoundary {
  std::unique_ptr<GcGeCurve2d> curve;

  // A copy with a copy of the curve.
  std::unique_ptr<ceilingBoundary> copy() const;
};

using ceilingBoundaryList = std::vector<std::unique_ptr<ceilingBoundary>>;
