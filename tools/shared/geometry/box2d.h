// The 2D extents box of the tools: a minimum and a maximum corner and
// whether the box holds anything yet.
#pragma once

#include "gcge/GcGeBoundBlock2d.h"
#include "gcge/GcGePoint2d.h"
#include "gcge/GcGeVector2d.h"

struct box2d {
  GcGePoint2d minPoint;
  GcGePoint2d maxPoint;
  bool valid = false;

  box2d() = default;
  box2d(const GcGePoint2d& a, const GcGePoint2d& b);
  explicit box2d(const GcGeBoundBlock2d& block);

  // Grows the box to hold the point or the other box (an invalid one adds
  // nothing).
  void extend(const GcGePoint2d& p);
  void extend(const box2d& other);
  // maxPoint - minPoint (zero for an invalid box).
  GcGeVector2d diagonal() const;
  // Grows the box by the vector on both sides (a negative part shrinks it,
  // down to its centre at most).
  void inflate(const GcGeVector2d& by);
  // Cuts the segment a-b to the part inside the box (edges included);
  // false, a and b unchanged, when no part of it lies inside.
  bool clipSegment(GcGePoint2d& a, GcGePoint2d& b) const;
};
