// The geometry of a bend between two parts: the first fitting sits at the
// picked end of the first part; the free end of that fitting casts a ray
// that meets the axis of the second part, and a circular arc of the
// fitting's bend radius, tangent to that ray and to the second part's
// axis, is the second fitting. All points and vectors are in drawing
// coordinates; intersections use the working tolerance in force.
#pragma once

#include "gcge/GcGePoint2d.h"
#include "gcge/GcGeVector2d.h"

// The intersection of the ray from `rayPoint` along `rayVector` with the
// line through `axisPoint` along `axisVector`; false when they miss (or are
// parallel).
bool rayMeetsAxis(const GcGePoint2d& rayPoint, const GcGeVector2d& rayVector,
                  const GcGePoint2d& axisPoint, const GcGeVector2d& axisVector,
                  GcGePoint2d& meeting);

// The bend radius of a fitting from its two ends: the lines through each
// end point along its vector turned a quarter turn counter-clockwise meet
// in the bend centre, whose distance to the free end is the radius. False
// when the lines do not meet.
bool fittingBendRadius(const GcGePoint2d& attachedPoint, const GcGeVector2d& attachedVector,
                       const GcGePoint2d& freePoint, const GcGeVector2d& freeVector,
                       double& radius);

// What the bend is laid out from.
struct bendInput {
  GcGePoint2d freePoint;    // F: the first fitting's free end
  GcGeVector2d freeVector;  // f: its direction (the ray's)
  GcGePoint2d meeting;      // X: where the ray meets the second part's axis
  double radius = 0.0;      // R
  GcGePoint2d axisPoint;    // P2: the picked end of the second part
  GcGeVector2d axisVector;  // d2: its outward direction
  GcGePoint2d pointA, pointB;    // A2, B2: the second part's connections
  GcGeVector2d vectorA, vectorB;  // their outward directions
  bool secondIsPipe = false;      // the second part is a straight pipe
  double unitsPerMetre = 0.0;     // the drawing units, for the end tests
};

// The laid-out bend.
struct bendLayout {
  GcGePoint2d centre;          // C
  GcGePoint2d start;           // V: tangent point on the ray, between F and X
  GcGePoint2d end;             // T2: tangent point on the second part's axis
  GcGePoint2d remainingEnd;    // t: the end of the second part the second piece runs to
  GcGeVector2d pieceVector;    // o: the direction the second piece is placed with
  double sweep = 0.0;          // w: the arc's sweep in radians, at most pi
};

// Lays the bend out; false when no centre is tangent to both the segment
// from F to X and the second part (for a pipe, between its ends or past
// them as the pick allows).
bool layOutBend(const bendInput& input, bendLayout& layout);
