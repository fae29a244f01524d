// The geometry of a generated part: its entities sorted into visible ones,
// auxiliary ones and connection marks, and the part's block defined from it
// through the function table's binary block builder.
//
// A connection mark is a LINE (either case) on layer DEFPOINTS (either case)
// or on no layer, with no colour or colour 7, 256, -7 or -256: its start is
// the connection point, its end minus its start the outward direction. An
// auxiliary entity is a LINE on DEFPOINTS of any other colour, or another
// entity whose first layer group says DEFPOINTS. Everything else is visible.
#pragma once

#include "gcge/GcArray.h"
#include "gcge/GcGePoint2d.h"
#include "resbuf/resbuf16.h"
#include "table/export2d.h"

enum partEntityClass : int {
  kPartEntityVisible = 0,
  kPartEntityAuxiliary = 1,
  kPartEntityMark = 2,
};

// A block name buffer: the builder hands back names of up to this size.
inline constexpr int kPartBlockNameSize = 256;

// The class of the entity that starts at the first group 0 of the chain
// (its groups end at the next group 0); a mark's start and end when asked
// for (the origin for a point the line lacks). 0 for a chain without a
// group 0.
int classifyPartEntity(const resbuf_16* entity, GcGePoint2d* start, GcGePoint2d* end);

// Works on a copy of the geometry cut into entities at each group 0. Each
// mark appends its point and direction (either list may be null); the
// start of mark number baseMarkIndex (counted from 0; the last mark when
// there are fewer, the origin without any) is the base point. Marks and
// auxiliary entities are kept only without dropMarks; with a curve list the
// kept entities that read as curves append them (block coordinates, owned
// by the caller). Without collectOnly the kept entities are defined as the
// block: alt_blkmake_bin part 0 (the name, flags 1 for a name beginning
// with "*", else 0, the base point), part 1 for each kept entity until one
// fails, part 2, which hands the block's name back into `blockName` (a
// buffer of kPartBlockNameSize).
// 5100, the builder's failure, -5004 without a geometry or, when defining,
// without a name, -1 when defining without the table's alt_blkmake_bin.
int buildPartBlock(const resbuf_16* geometry, char* blockName, int baseMarkIndex,
                   const Export2D* table, GcGePoint2dArray* points, GcGeVector2dArray* directions,
                   bool dropMarks, bool collectOnly, GcGeCurve2dPtrArray* curves);
