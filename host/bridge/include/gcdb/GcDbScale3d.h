// The scale factors of a block reference. The geometry library's 3D scale
// is used when it has one; until then this small value stands in with the
// same members.
#pragma once

#if __has_include("gcge/GcGeScale3d.h")
#include "gcge/GcGeScale3d.h"
#else
class GcGeScale3d {
public:
  constexpr GcGeScale3d() = default;
  constexpr explicit GcGeScale3d(double factor) : sx(factor), sy(factor), sz(factor) {}
  constexpr GcGeScale3d(double x, double y, double z) : sx(x), sy(y), sz(z) {}
  double sx = 1.0;
  double sy = 1.0;
  double sz = 1.0;
};
#endif
