// The 2D extents box of the tools and their previews: a minimum and a
// maximum corner and whether the box holds anything. Extents, windows,
// viewports and clip frames are boxes.
//
// A valid box has minimum <= maximum on both axes; a box whose corners are
// equal is valid but a single point (isProper tells it from a real box).
#pragma once

#include <cstdint>

#include "gcge/GcGeBoundBlock2d.h"
#include "gcge/GcGeMatrix2d.h"
#include "gcge/GcGePoint2d.h"
#include "gcge/GcGeVector2d.h"

struct box2d {
  GcGePoint2d minPoint;  // both corners at the origin while the box is empty
  GcGePoint2d maxPoint;
  std::int32_t valid = 0;  // 0: empty

  box2d() = default;
  // The box with the two corners (sorted per axis), valid.
  box2d(const GcGePoint2d& a, const GcGePoint2d& b) { setCorners(a, b); }
  explicit box2d(const GcGeBoundBlock2d& block);

  double minX() const { return minPoint.x; }
  double minY() const { return minPoint.y; }
  double maxX() const { return maxPoint.x; }
  double maxY() const { return maxPoint.y; }
  bool isValid() const { return valid != 0; }
  // Valid and not a single point.
  bool isProper() const { return valid && !(minPoint.x == maxPoint.x && minPoint.y == maxPoint.y); }
  void invalidate() { valid = 0; }

  // Minimum and maximum of the corners per axis; valid.
  void setCorners(const GcGePoint2d& a, const GcGePoint2d& b);
  // An empty box becomes the point; a valid one grows to hold it.
  void addPoint(const GcGePoint2d& p);
  // Per axis: below the minimum the minimum becomes p, else above the
  // maximum the maximum does. No validity test (for valid boxes).
  void extend(const GcGePoint2d& p);
  // Nothing for an empty box; else its minimum and maximum corners as points.
  void addBox(const box2d& other);

  GcGeVector2d diagonal() const { return maxPoint - minPoint; }
  GcGeVector2d widthVector() const { return GcGeVector2d(maxPoint.x - minPoint.x, 0); }
  GcGeVector2d heightVector() const { return GcGeVector2d(0, maxPoint.y - minPoint.y); }
  GcGePoint2d centre() const { return GcGePoint2d((minPoint.x + maxPoint.x) / 2, (minPoint.y + maxPoint.y) / 2); }
  GcGePoint2d lowerRight() const { return GcGePoint2d(maxPoint.x, minPoint.y); }
  GcGePoint2d upperLeft() const { return GcGePoint2d(minPoint.x, maxPoint.y); }

  // Minimum - v and maximum + v, each axis sorted again: a negative v larger
  // than half the size turns the box over rather than inverting it.
  void inflate(const GcGeVector2d& v);
  // inflate by the diagonal times f.
  void inflateRelative(double f) { inflate(diagonal() * f); }
  // Both corners moved by v.
  void translate(const GcGeVector2d& v);

  // Inclusive on both axes.
  bool containsPoint(const GcGePoint2d& p) const;
  // The closed intervals share a point on each axis (boxes that only touch
  // overlap). No validity test.
  bool overlaps(const box2d& other) const;
  bool containsBox(const box2d& other) const;
  // The bounding box of the four transformed corners; validity unchanged.
  void transformBy(const GcGeMatrix2d& m);

  // Cuts the segment a-b to the box, changing a and b in place; false when
  // no part of it lies strictly inside (a segment that only touches an edge
  // from outside is refused). After a refusal the points are unchanged, or,
  // for a segment passing by a corner, partly moved: callers skip it.
  bool clipSegment(GcGePoint2d& a, GcGePoint2d& b) const;
};
