// Line types of the host's library turned into curves for the insulation
// preview: the dash sequence laid along +y (layoutLineType) and the shapes
// of complex line types interpreted from their shape-definition bytes
// (runShapeDefinition, shapeBulgeStep).
//
// Curves are appended as owned pointers: line segments and circular arcs,
// arcs always counter-clockwise with the reference vector +x. Shape bytes
// come from outside files, so every read is bounded by the byte count and
// a definition that cannot be read whole fails.
#pragma once

#include "gcge/GcArray.h"
#include "gcge/GcGeCurve2d.h"
#include "gcge/GcGePoint2d.h"
#include "table/linetype_shapes.h"

namespace insulation {

// The position stack of a shape definition.
inline constexpr int kShapeStackDepth = 8;

// One bulge arc step (codes 12 and 13): the displacement (dx, dy) * factor;
// with the pen down a segment (bulge 0) or the arc of that bulge (127 a
// half circle) is appended. The current point always moves. Always true.
bool shapeBulgeStep(signed char dx, signed char dy, signed char bulge, GcGePoint2d& current, bool penDown,
                    GcGeCurve2dPtrArray& out, double factor);

// Interprets the shape's definition bytes from the point (0, 0) with the
// initial factor. False, nothing appended, when the definition fails: code
// 15, a push beyond kShapeStackDepth points, a pop of an empty stack, a
// divisor 0 (code 3), a code whose bytes are not all there, or bytes that
// run out before the end code 0. `end`, when given, receives the final
// current point of a successful run.
bool runShapeDefinition(const linetypeShape& shape, GcGeCurve2dPtrArray& out, double factor,
                        GcGePoint2d* end = nullptr);

// Lays the elements out along +y from 0: a dash of length l >= 0 is the
// segment (0, p)-(0, p + l) (a dot for 0), a gap (l < 0) moves p by -l, a
// shape is placed at p (rotated by its rotation in degrees, moved by its
// offsets, then turned a quarter turn). `total` receives the pattern's
// length. False, nothing appended, when a shape fails.
bool layoutLineType(GcGeCurve2dPtrArray& out, const linetypeShapeItem* elements, int count, double& total);

}  // namespace insulation
