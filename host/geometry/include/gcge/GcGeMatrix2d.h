// A 2D affine transform as a 3 x 3 matrix acting on column vectors:
// p' = M p, with the translation in the last column. setToProduct(A, B)
// makes A B, which applies B first.
#pragma once

#include "gcge/GcGePoint2d.h"
#include "gcge/GcGeTol.h"
#include "gcge/GcGeVector2d.h"

class GcGeLine2d;

class GcGeMatrix2d {
public:
  GcGeMatrix2d(); // the identity

  static const GcGeMatrix2d kIdentity;

  double operator()(int row, int column) const { return entry[row][column]; }
  double& operator()(int row, int column) { return entry[row][column]; }
  GcGeMatrix2d operator*(const GcGeMatrix2d& m) const;
  GcGeMatrix2d& operator*=(const GcGeMatrix2d& m) { return postMultBy(m); }
  bool operator==(const GcGeMatrix2d& m) const { return isEqualTo(m); }
  bool operator!=(const GcGeMatrix2d& m) const { return !isEqualTo(m); }

  GcGeMatrix2d& setToIdentity();
  GcGeMatrix2d& setToProduct(const GcGeMatrix2d& a, const GcGeMatrix2d& b);
  GcGeMatrix2d& preMultBy(const GcGeMatrix2d& left);   // this = left * this
  GcGeMatrix2d& postMultBy(const GcGeMatrix2d& right); // this = this * right

  GcGeMatrix2d& setToTranslation(const GcGeVector2d& v);
  // Counter-clockwise by the angle in radians.
  GcGeMatrix2d& setToRotation(double angle, const GcGePoint2d& center = GcGePoint2d::kOrigin);
  GcGeMatrix2d& setToScaling(double scale, const GcGePoint2d& center = GcGePoint2d::kOrigin);
  // Point reflection through a point.
  GcGeMatrix2d& setToMirroring(const GcGePoint2d& point);
  // Reflection in a line.
  GcGeMatrix2d& setToMirroring(const GcGeLine2d& line);
  // The transform that takes the coordinate system (fromOrigin, fromE0,
  // fromE1) onto (toOrigin, toE0, toE1): the point with coordinates (a, b)
  // in the first system goes to the point with the same coordinates in the
  // second. The axes need neither be unit nor orthogonal, only independent.
  GcGeMatrix2d& setToAlignCoordSys(const GcGePoint2d& fromOrigin, const GcGeVector2d& fromE0,
                                   const GcGeVector2d& fromE1, const GcGePoint2d& toOrigin,
                                   const GcGeVector2d& toE0, const GcGeVector2d& toE1);
  // The matrix whose columns are the axes and the origin: it maps local
  // coordinates of that system to world coordinates.
  GcGeMatrix2d& setCoordSystem(const GcGePoint2d& origin, const GcGeVector2d& e0,
                               const GcGeVector2d& e1);
  void getCoordSystem(GcGePoint2d& origin, GcGeVector2d& e0, GcGeVector2d& e1) const;

  // A singular matrix is left as it is by invert; inverse then returns a
  // copy of it. Callers that can meet one ask isSingular first.
  GcGeMatrix2d& invert();
  GcGeMatrix2d inverse() const;
  bool inverse(GcGeMatrix2d& result, const GcGeTol& tol = GcGeContext::gTol) const;
  // Singular when an axis of the linear part has no length or the two axes
  // are parallel (equal-vector tolerance). The equal-point tolerance plays
  // no part: a unit scale stays regular under a coarse drawing tolerance.
  bool isSingular(const GcGeTol& tol = GcGeContext::gTol) const;
  double det() const;
  GcGeMatrix2d& transposeIt();
  GcGeMatrix2d transpose() const;

  bool isEqualTo(const GcGeMatrix2d& m, const GcGeTol& tol = GcGeContext::gTol) const;
  // Orthogonal axes of equal length (a rotation, a reflection, a uniform scale).
  bool isUniScaledOrtho(const GcGeTol& tol = GcGeContext::gTol) const;
  // Orthogonal axes of any lengths.
  bool isScaledOrtho(const GcGeTol& tol = GcGeContext::gTol) const;
  // The largest factor by which the transform stretches a length.
  double scale() const;
  GcGeVector2d translation() const;

  static GcGeMatrix2d translation(const GcGeVector2d& v);
  static GcGeMatrix2d rotation(double angle, const GcGePoint2d& center = GcGePoint2d::kOrigin);
  static GcGeMatrix2d scaling(double scale, const GcGePoint2d& center = GcGePoint2d::kOrigin);
  static GcGeMatrix2d mirroring(const GcGePoint2d& point);
  static GcGeMatrix2d mirroring(const GcGeLine2d& line);
  static GcGeMatrix2d alignCoordSys(const GcGePoint2d& fromOrigin, const GcGeVector2d& fromE0,
                                    const GcGeVector2d& fromE1, const GcGePoint2d& toOrigin,
                                    const GcGeVector2d& toE0, const GcGeVector2d& toE1);

  double entry[3][3];
};
