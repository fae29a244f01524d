// A 3D affine transform as a 4 x 4 matrix acting on column vectors:
// p' = M p, with the translation in the last column.
#pragma once

#include "gcge/GcGeMatrix2d.h"
#include "gcge/GcGePoint3d.h"
#include "gcge/GcGeTol.h"
#include "gcge/GcGeVector3d.h"

class GcGePlanarEnt;

class GcGeMatrix3d {
public:
  GcGeMatrix3d(); // the identity

  static const GcGeMatrix3d kIdentity;

  double operator()(int row, int column) const { return entry[row][column]; }
  double& operator()(int row, int column) { return entry[row][column]; }
  GcGeMatrix3d operator*(const GcGeMatrix3d& m) const;
  GcGeMatrix3d& operator*=(const GcGeMatrix3d& m) { return postMultBy(m); }
  bool operator==(const GcGeMatrix3d& m) const { return isEqualTo(m); }
  bool operator!=(const GcGeMatrix3d& m) const { return !isEqualTo(m); }

  GcGeMatrix3d& setToIdentity();
  GcGeMatrix3d& setToProduct(const GcGeMatrix3d& a, const GcGeMatrix3d& b);
  GcGeMatrix3d& preMultBy(const GcGeMatrix3d& left);
  GcGeMatrix3d& postMultBy(const GcGeMatrix3d& right);

  GcGeMatrix3d& setToTranslation(const GcGeVector3d& v);
  // By the angle about the axis through the centre (right-hand rule).
  GcGeMatrix3d& setToRotation(double angle, const GcGeVector3d& axis,
                              const GcGePoint3d& center = GcGePoint3d::kOrigin);
  GcGeMatrix3d& setToScaling(double scale, const GcGePoint3d& center = GcGePoint3d::kOrigin);
  GcGeMatrix3d& setToMirroring(const GcGePoint3d& point);
  GcGeMatrix3d& setToMirroring(const GcGePlanarEnt& plane);
  // Takes the system (fromOrigin, fromX, fromY, fromZ) onto (toOrigin, toX,
  // toY, toZ); axes are taken as given, so axes of length 2 scale by 2.
  GcGeMatrix3d& setToAlignCoordSys(const GcGePoint3d& fromOrigin, const GcGeVector3d& fromX,
                                   const GcGeVector3d& fromY, const GcGeVector3d& fromZ,
                                   const GcGePoint3d& toOrigin, const GcGeVector3d& toX,
                                   const GcGeVector3d& toY, const GcGeVector3d& toZ);
  // Columns: the axes and the origin (local to world).
  GcGeMatrix3d& setCoordSystem(const GcGePoint3d& origin, const GcGeVector3d& x,
                               const GcGeVector3d& y, const GcGeVector3d& z);
  void getCoordSystem(GcGePoint3d& origin, GcGeVector3d& x, GcGeVector3d& y,
                      GcGeVector3d& z) const;
  // The object coordinate system of an entity with this extrusion: X axis
  // by the arbitrary-axis rule (Y x N when |Nx| and |Ny| are both below
  // 1/64, else Z x N, normalised), Y = N x X, Z = N normalised, origin 0.
  GcGeMatrix3d& setToPlaneToWorld(const GcGeVector3d& normal);
  GcGeMatrix3d& setToPlaneToWorld(const GcGePlanarEnt& plane);
  GcGeMatrix3d& setToWorldToPlane(const GcGeVector3d& normal);
  GcGeMatrix3d& setToWorldToPlane(const GcGePlanarEnt& plane);

  // A singular matrix is left as it is by invert.
  GcGeMatrix3d& invert();
  GcGeMatrix3d inverse() const;
  bool inverse(GcGeMatrix3d& result, const GcGeTol& tol = GcGeContext::gTol) const;
  bool isSingular(const GcGeTol& tol = GcGeContext::gTol) const;
  double det() const;
  GcGeMatrix3d& transposeIt();
  GcGeMatrix3d transpose() const;

  bool isEqualTo(const GcGeMatrix3d& m, const GcGeTol& tol = GcGeContext::gTol) const;
  bool isUniScaledOrtho(const GcGeTol& tol = GcGeContext::gTol) const;
  bool isScaledOrtho(const GcGeTol& tol = GcGeContext::gTol) const;
  double scale() const;
  GcGeVector3d translation() const;
  // The part of the transform acting in the XY plane (x and y rows and
  // columns with the x, y translation).
  GcGeMatrix2d convertToLocal2d() const;

  static GcGeMatrix3d translation(const GcGeVector3d& v);
  static GcGeMatrix3d rotation(double angle, const GcGeVector3d& axis,
                               const GcGePoint3d& center = GcGePoint3d::kOrigin);
  static GcGeMatrix3d scaling(double scale, const GcGePoint3d& center = GcGePoint3d::kOrigin);
  static GcGeMatrix3d planeToWorld(const GcGeVector3d& normal);
  static GcGeMatrix3d worldToPlane(const GcGeVector3d& normal);
  static GcGeMatrix3d alignCoordSys(const GcGePoint3d& fromOrigin, const GcGeVector3d& fromX,
                                    const GcGeVector3d& fromY, const GcGeVector3d& fromZ,
                                    const GcGePoint3d& toOrigin, const GcGeVector3d& toX,
                                    const GcGeVector3d& toY, const GcGeVector3d& toZ);

  double entry[4][4];
};
