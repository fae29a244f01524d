// Offsets of curves and contours made of line segments and circular arcs.
// A positive distance offsets to the left of the direction of travel (the
// tangent turned by +90 degrees).
#pragma once

#include "gcge/GcArray.h"
#include "gcge/GcGeCurve2d.h"

// How offsetCurve joins the offsets of neighbouring pieces. Offsets that
// cross (at an inner corner) are always cut back to their crossing; the
// flags choose how a gap that opens at an outer corner is closed:
enum OffsetJointFlags {
  kOffsetExtend = 1,    // both neighbours extended until they meet
  kOffsetArc = 2,       // an arc round the corner, tangent to both
  kOffsetKeepClosed = 4 // a closed composite also joins its last and first piece
};
// With kOffsetExtend the offset has one piece per source piece wherever the
// neighbours meet when extended; where they cannot (two arcs whose circles
// miss each other) the gap gets an arc with kOffsetArc, else a straight
// chamfer. Without either flag every gap gets a chamfer.

// result = a new curve (owned by the caller) at the distance from curve: a
// line segment, ray or line gives one of its kind, an arc the concentric
// arc, a composite of segments and arcs a composite of the pieces' offsets
// joined as flags say. A distance of 0 gives a copy. result is null when no
// single offset curve results (a null distance, an elliptical arc, an arc
// or every piece shrunk to nothing).
void offsetCurve(const GcGeCurve2d& curve, GcGeCurve2d*& result, const double* distance, int flags);
// The same with the result through a pointer (ignored when null).
void offsetCurve(const GcGeCurve2d& curve, GcGeCurve2d** result, const double* distance, int flags);

// Offsets a chain of curves (segments, arcs or composites of them, each
// starting where the one before ends) by one distance per curve and joins
// consecutive offsets: crossing offsets are cut back to their crossing,
// gaps are closed by arcs tangent to both neighbours (round the corner when
// both distances are equal). A chain that ends where it starts is joined
// there too. Appends the pieces (owned by the caller) to offsets and, in
// parallel, the source curve of each to sources (a joint arc's source is
// the curve before it). False, nothing appended, when a curve cannot be
// offset (an elliptical arc, an arc that shrinks to nothing) or a distance
// is missing. The flag is kept for the callers' signature and must be 0.
bool offsetContour(const GcGeCurve2dPtrArray& curves, const GcGeDoubleArray& distances,
                   GcGeCurve2dPtrArray& offsets, GcGeCurve2dPtrArray& sources, int flag = 0);
