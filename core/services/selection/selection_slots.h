// The selection slots of the module function table: the kept selection and
// its picking modes and actions (slot 37), the selection filter (80), the
// points of the last polygon selection (50), selections and layouts loaded
// straight into the selection buffer (12, 108), the buffer's centre and
// transforms (89, 90) and the erasing of the loaded entities (66).
//
// The kept selection, the filter and the point chain live for the process
// and belong to vlcore. Host command thread only.
#pragma once

#include "resbuf/resbuf16.h"
#include "table/export2d.h"

// Slots 12, 37, 50, 66, 80, 89, 90 and 108.
void fillSelectionSlots(Export2D& t);

// mode 0 empty set, 1 one pick (point receives the picked point), 2 and 7
// prompted selection, 3 all, 4 the last entity, 5 polygon of picked points,
// 6 one millimetre around point, 8 polygon of the points of the chain
// promptOrPoints, 9 previous, 10 unhighlight only. action 0 replace the kept
// selection, 1 and 2 join it, 3 load it into the selection buffer, 4 load
// and erase, 5 load leaving out locked layers. The selection's result,
// -5004 for modes above 9 and for unknown actions.
int SelectEntities(const void* promptOrPoints, int mode, int action, double* point);
// Null: no filter; the value 1: block references only; else a copy.
void SetSelectionFilter(const resbuf_16* filter);
resbuf_16* GetSelectionPoints();
int SelectToBuffer(const char* mode, const void* point1, const void* point2, int dropLockedAndErase);
int CollectLayoutsToBuffer(int dropLockedAndErase);
bool GetBufferCenter(double* center);
// mode 1: user to world coordinates, 2: world to user, other: a move by
// -point. False without a buffer (or without a point for a move).
bool TransformBuffer(const double* point, int mode);

// The resource strings of the prompted and polygon selections.
inline constexpr unsigned kStrSelectPrompt = 32009;
inline constexpr unsigned kStrRemovePrompt = 32012;
inline constexpr unsigned kStrPolygonNextPoint = 10009;

// For tests: the kept selection (false when there is none) and the filter.
bool keptSelection(gds_name set);
const resbuf_16* selectionFilter();
// Releases the kept selection, the filter and the point chain.
void releaseSelectionState();
