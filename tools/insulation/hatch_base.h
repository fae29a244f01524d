// Moving the pattern origin of hatches: HATCH_CHANGE_BASE asks for a new
// base point and shifts the pattern of every selected hatch so it starts
// there; the boundaries and every other selected entity stay as they are.
#pragma once

#include "gcge/GcGePoint2d.h"
#include "resbuf/resbuf16.h"
#include "table/export2d.h"

namespace insulation {

// Results of hatchMoveOrigin.
inline constexpr int kOriginMoved = 0;
inline constexpr int kNoPatternData = -1;     // no group 78, or no 43 and 44 after it
inline constexpr int kForeignPatternGroup = -2;  // a group other than 43-46, 49, 53, 79 in the pattern lines
inline constexpr int kPatternDataCut = -3;    // the data ended before every pattern line

// Moves one hatch's pattern origin to `base` in its entity data, in place:
// every pattern line's base point (43, 44) by base - O, O being the origin
// kept after a 1001 "ACAD" (any case) in its 1010, else the first line's
// base point; the first seed point after the pattern lines by (10, 10);
// the kept origin becomes `base`. On a failure the data may be partly
// changed; the caller works on a copy.
int hatchMoveOrigin(resbuf_16* data, const GcGePoint2d& base);

// Makes every entity of the selection buffer again: hatches (type exactly
// "HATCH") with the origin moved, when that succeeds, everything else as it
// was. Always 0.
int hatchChangeBase(const Export2D* table, const GcGePoint2d& base);

// The exported command: 0 rebuilt, -1 the point or the selection cancelled.
int hatchChangeBaseCommand(const Export2D* table);

}  // namespace insulation
