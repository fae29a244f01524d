// Exact comparison of two points given as three doubles.
#pragma once

inline bool samePoint3d(const double a[3], const double b[3]) {
  return a[0] == b[0] && a[1] == b[1] && a[2] == b[2];
}
