// Operations on arrays of curves. A curve array holds owned pointers unless
// an operation says that it hands out borrowed ones (with flags 0).
#pragma once

#include "gcge/GcArray.h"
#include "gcge/GcGeBoundBlock2d.h"
#include "gcge/GcGeCurve2d.h"
#include "gcge/GcGeInterval.h"
#include "gcge/GcGeMatrix2d.h"

// Appends a copy of every curve of source to target.
void copyCurves(const GcGeCurve2dPtrArray& source, GcGeCurve2dPtrArray& target);
// Deletes every curve and empties the array.
void deleteCurves(GcGeCurve2dPtrArray& curves);
// Replaces every curve whose flag is 0 (borrowed) by an owned copy and sets
// its flag to 1.
void ownCurveCopies(GcGeCurve2dPtrArray& curves, GcGeIntArray& ownedFlags);
// Transforms every curve in place (a composite's pieces with it). Curves
// the matrix cannot keep (an arc under a non-uniform scale) stay unchanged.
void transformCurves(GcGeCurve2dPtrArray& curves, const GcGeMatrix2d& matrix);

// Appends the pieces of a composite (its own, flag 0 = borrowed) or what
// the host's explode gives for another curve; false, nothing appended, when
// the curve has no pieces.
bool explodeCurve(const GcGeCurve2d& curve, GcGeCurve2dPtrArray& pieces, GcGeIntArray& ownedFlags);
// Replaces every composite by its simple pieces as owned copies (nested
// composites flattened); other curves stay.
void explodeCurves(GcGeCurve2dPtrArray& curves);
// Wraps every curve that is not a composite into a composite of its own.
void toCompositeCurves(GcGeCurve2dPtrArray& curves);
// Deletes the bounded curves not longer than the working equal-point
// tolerance.
void removeZeroLengthCurves(GcGeCurve2dPtrArray& curves);
// Merges line segments that meet end to end on one line into one segment
// (the first one's direction); other curves stay.
void mergeCollinearSegments(GcGeCurve2dPtrArray& curves);

// Starts (extend false) or grows the box with the curve; false when the
// curve is unbounded (the box is then unchanged).
bool curveBoundBlock(const GcGeCurve2d& curve, GcGeBoundBlock2d& box, bool extend);
// The box of all curves, or (extend true) the box grown by them; false,
// the box unchanged, when the array is empty or a curve is unbounded.
bool curvesBoundBlock(const GcGeCurve2dPtrArray& curves, GcGeBoundBlock2d& box, bool extend = false);

// The points a + (b - a) * lower and a + (b - a) * upper.
void intervalPoints(const GcGeInterval& range, const GcGePoint2d& a, const GcGePoint2d& b,
                    GcGePoint2d& atLower, GcGePoint2d& atUpper);

// The ends of one curve read from a drawing, with its layer.
struct curveEnds {
  GcGePoint2d start;
  GcGePoint2d end;
  const char* layer = nullptr; // kept alive by the caller
  bool singleSegment = false;  // the curve is one line segment

  curveEnds() = default;
  curveEnds(const GcGeCurve2d& curve, const char* layerName);
};

// The pen width in pixels, 1 to 14, of a line weight in hundredths of a
// millimetre: 1 for BYLAYER, BYBLOCK and other negative values.
int lineweightToPixels(int lineweight);
