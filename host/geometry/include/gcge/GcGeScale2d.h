// Scale factors along X and Y.
#pragma once

#include "gcge/GcGeTol.h"

class GcGeMatrix2d;

class GcGeScale2d {
public:
  GcGeScale2d() = default;
  explicit GcGeScale2d(double factor) : sx(factor), sy(factor) {}
  GcGeScale2d(double sx, double sy) : sx(sx), sy(sy) {}

  static const GcGeScale2d kIdentity;

  GcGeScale2d operator*(const GcGeScale2d& s) const { return {sx * s.sx, sy * s.sy}; }
  GcGeScale2d operator*(double f) const { return {sx * f, sy * f}; }
  GcGeScale2d& operator*=(const GcGeScale2d& s) { sx *= s.sx; sy *= s.sy; return *this; }
  GcGeScale2d& operator*=(double f) { sx *= f; sy *= f; return *this; }
  double operator[](int i) const { return i == 0 ? sx : sy; }
  double& operator[](int i) { return i == 0 ? sx : sy; }
  bool operator==(const GcGeScale2d& s) const { return isEqualTo(s); }
  bool operator!=(const GcGeScale2d& s) const { return !isEqualTo(s); }

  GcGeScale2d& set(double sx, double sy) { this->sx = sx; this->sy = sy; return *this; }
  GcGeScale2d& setToProduct(const GcGeScale2d& a, const GcGeScale2d& b) { return *this = a * b; }
  GcGeScale2d inverse() const { return {1.0 / sx, 1.0 / sy}; }
  GcGeScale2d& invert() { return *this = inverse(); }
  // Equal factors (within the equal-vector tolerance).
  bool isProportional(const GcGeTol& tol = GcGeContext::gTol) const;
  bool isEqualTo(const GcGeScale2d& s, const GcGeTol& tol = GcGeContext::gTol) const;
  // The scaling about the origin.
  void getMatrix(GcGeMatrix2d& m) const;
  // The lengths of the matrix's two axes.
  GcGeScale2d& extractScale(const GcGeMatrix2d& m);

  double sx = 1.0;
  double sy = 1.0;
};

inline GcGeScale2d operator*(double f, const GcGeScale2d& s) { return s * f; }
