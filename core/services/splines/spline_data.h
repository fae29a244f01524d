// Measuring a spline held only as an entity list: the point in the middle of
// its parameter range, two points beside it across the curve and the length
// of the whole curve, through a host spline object that never enters a
// drawing.
#pragma once

#include "platform/win_types.h"
#include "resbuf/resbuf16.h"

// Reads the SPLINE groups 10-13, 40-44, 70 and 71 of every record from
// `spline` on. Nonzero when the parameter, point, derivative and length
// queries all answered; the buffers keep what was written before a failure
// (the three points are written before the length is asked for).
VL_EXPORT int splineData(const resbuf_16* spline, double* middle, double* side1, double* side2,
                         double* length);
