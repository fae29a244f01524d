// What the trimming of the entity kinds shares: the place of a whole entity
// against the boundary, and closed loops sorted into regions.
#pragma once

#include <vector>

#include "gcge/GcGeBoundBlock2d.h"
#include "gcge/GcGeCurve2d.h"
#include "shared/ltent/lt_ent.h"

namespace lttrim {

// The boundary can cut: it is closed (within the working tolerance).
bool cutsRegions(const GcGeCurve2d& boundary);

// True when the box of the boundary is given and the entity's extents lie
// clear of it: the entity is then outside the boundary all along.
bool clearOfBox(const ltEnt2D& ent, const GcGeBoundBlock2d* boundaryBox);

// Appends a copy of the entity when keep, else nothing; *removed (when
// given) tells whether it was dropped. The count appended.
int keepWhole(const ltEnt2D& ent, bool keep, ltEnt2DArray& out, bool* removed);

// Whether a whole curve of that relation to the boundary (classifyCurve) is
// kept; crossing gives false in both (it is neither kept nor dropped whole).
bool keptWhole(int relation, bool keepInside);
bool droppedWhole(int relation, bool keepInside);

// Closed loops as combineRegionLoops gives them (outlines counter-clockwise,
// holes clockwise) sorted into regions: each outline with the holes that
// lie directly in it, the outline first. The pointers stay the caller's.
std::vector<std::vector<const GcGeCurve2d*>> regionsOf(const GcGeCurve2dPtrArray& loops);

// The signed area of a set of such loops (holes count negative).
double loopsArea(const GcGeCurve2dPtrArray& loops);

}  // namespace lttrim
