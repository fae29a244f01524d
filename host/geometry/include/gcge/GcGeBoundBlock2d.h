// An axis-aligned 2D box. The default box is the single point at the
// origin; set starts a box and extend grows it. The box of an unbounded
// curve reaches to infinity on its unbounded sides.
#pragma once

#include "gcge/GcGePoint2d.h"
#include "gcge/GcGeTol.h"
#include "gcge/GcGeVector2d.h"

class GcGeBoundBlock2d {
public:
  GcGeBoundBlock2d() = default;
  // The box of the two corners, in any order.
  GcGeBoundBlock2d(const GcGePoint2d& p1, const GcGePoint2d& p2) { set(p1, p2); }

  GcGePoint2d getMinPoint() const { return m_min; }
  GcGePoint2d getMaxPoint() const { return m_max; }
  void getMinMaxPoints(GcGePoint2d& minPoint, GcGePoint2d& maxPoint) const {
    minPoint = m_min;
    maxPoint = m_max;
  }
  GcGeVector2d diagonal() const { return m_max - m_min; }
  GcGePoint2d center() const;

  GcGeBoundBlock2d& set(const GcGePoint2d& p1, const GcGePoint2d& p2);
  GcGeBoundBlock2d& extend(const GcGePoint2d& point);
  GcGeBoundBlock2d& extend(const GcGeBoundBlock2d& box);
  // Grows the box by distance on every side (shrinks it for a negative one,
  // down to its centre).
  GcGeBoundBlock2d& swell(double distance);

  // Inclusive tests, widened by the equal-point tolerance.
  bool contains(const GcGePoint2d& point, const GcGeTol& tol = GcGeContext::gTol) const;
  bool isDisjoint(const GcGeBoundBlock2d& box, const GcGeTol& tol = GcGeContext::gTol) const;
  // Always true: this box has no rotated form.
  bool isBox() const { return true; }

private:
  GcGePoint2d m_min;
  GcGePoint2d m_max;
};
