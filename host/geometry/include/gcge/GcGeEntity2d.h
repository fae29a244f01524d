// Base of every 2D geometry entity: points on their own and curves.
#pragma once

#include "gcge/GcGe.h"
#include "gcge/GcGeMatrix2d.h"
#include "gcge/GcGePoint2d.h"
#include "gcge/GcGeTol.h"
#include "gcge/GcGeVector2d.h"

class GcGeLine2d;

class GcGeEntity2d {
public:
  virtual ~GcGeEntity2d() = default;

  virtual GcGe::EntityId type() const = 0;
  // True for the entity's own kind and every kind it derives from.
  virtual bool isKindOf(GcGe::EntityId id) const;
  // A new entity equal to this one; the caller deletes it.
  virtual GcGeEntity2d* copy() const = 0;
  virtual bool isEqualTo(const GcGeEntity2d& other, const GcGeTol& tol = GcGeContext::gTol) const = 0;
  virtual bool isOn(const GcGePoint2d& point, const GcGeTol& tol = GcGeContext::gTol) const = 0;

  // Curves whose shape the matrix cannot keep (a circular arc under a
  // non-uniform scale) are left unchanged; ask canTransformBy first.
  virtual GcGeEntity2d& transformBy(const GcGeMatrix2d& m) = 0;
  virtual bool canTransformBy(const GcGeMatrix2d& m) const;
  GcGeEntity2d& translateBy(const GcGeVector2d& v);
  GcGeEntity2d& rotateBy(double angle, const GcGePoint2d& wrtPoint = GcGePoint2d::kOrigin);
  GcGeEntity2d& mirror(const GcGeLine2d& line);
  GcGeEntity2d& scaleBy(double factor, const GcGePoint2d& wrtPoint = GcGePoint2d::kOrigin);

protected:
  GcGeEntity2d() = default;
  GcGeEntity2d(const GcGeEntity2d&) = default;
  GcGeEntity2d& operator=(const GcGeEntity2d&) = default;
};
