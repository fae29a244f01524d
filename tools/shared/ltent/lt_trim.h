// Trimming block references by a boundary: the block's entities are cut
// and a reference to a new block of what remains takes the old one's place.
#pragma once

#include "gcge/GcGeBoundBlock2d.h"
#include "gcge/GcGeCurve2d.h"
#include "gcge/GcGeMatrix2d.h"
#include "table/export2d.h"
#include "shared/ltent/lt_insert.h"

// Trims the entities of the reference's block (every copy of a repeated
// reference; nested references in turn) by the boundary as ltEnt2D::trimBy
// does, and returns a new reference to a new block made of what remains,
// defined through the function table's block builder with the block's base
// point. `transform` takes the reference's coordinates to the boundary's
// (the identity for a reference of the drawing). The new block is an
// anonymous one ("*U") with useUnnamed, else it is made under the old
// block's name, which the host makes unique. The new reference has the old
// one's place and properties, no repetition, and attributesFollow.
//
// Returns a new entity the caller deletes: a copy of the reference when
// nothing of it was cut away, or when the block cannot be read or made
// again (so that nothing is lost); null when nothing of it remains.
// *removed (when given) tells whether anything was cut away.
ltEnt2D* trimLtEntByBoundary(const GcGeCurve2d& boundary, const ltInsert2D& insert,
                             const Export2D* table, const GcGeMatrix2d& transform,
                             bool keepInside, ltBlockCache* cache, bool attributesFollow,
                             bool* removed, const GcGeBoundBlock2d* boundBlock,
                             const GcGePoint2d* pickPoint, bool useUnnamed);
