// The pipe bounce command: the user picks a plumbing pipe drawn as a
// database part and a point on it; the pipe's ends, values and the point's
// distance from end B go to the bounce dialog, which builds the bounce.
#pragma once

#include "gcge/GcGePoint2d.h"
#include "gcge/GcGeVector2d.h"
#include "table/export2d.h"

// The distance from b along the segment b-a to the foot of the point,
// clamped to the segment, divided by the drawing units per metre.
double bounceStartDistance(const GcGePoint2d& b, const GcGePoint2d& a, const GcGePoint2d& point,
                           double unitsPerMetre);

// 0 when the dialog was shown (whatever its answer: anything but OK puts
// the pipe back), -1 when a pick was cancelled or the pipe cannot be used
// (messages 152 and 153; the pipe stays).
int insertPipeBounceCommand(const Export2D* table);
