// The XData in which a drawn tiling line keeps its segments.
//
// On the tiling's LWPOLYLINE, in this order:
//   1001 "VL_LT_ELEM6", 1000 "200" (the element kind: tiling), 1000 the
//   type name, 1070 0, 1070 the type id (16-bit);
//   per segment, head to tail: 1000 label, 1070 bottom, 1070 top, 1070 0,
//   1070 flags;
//   when the head has a room id: 1001 "VL_LT_TILING_ROOM", 1000 the id;
//   1001 "VL_LT_TILING_OFFSET", 1040 the offset, then per segment 1040 its
//   length (0 for a head or tail with end closing).
// The flags of the record of segment i (0-based) hold the label mode of
// segment i + 1 in bits 0 (label) and 1 (leader) plus 128 * (i + 1); the
// tail's record holds the head's label mode alone. The 1070 groups are
// 16-bit, so heights and the position part wrap as the drawing stores them.
#pragma once

#include "resbuf/resbuf16.h"

class tilingSegInfo;

inline constexpr char kTilingElementApp[] = "VL_LT_ELEM6";
inline constexpr char kTilingElementKind[] = "200";
inline constexpr char kTilingRoomApp[] = "VL_LT_TILING_ROOM";
inline constexpr char kTilingOffsetApp[] = "VL_LT_TILING_OFFSET";

// The XData groups (no -3 marker) of the chain that starts at `head`, as a
// new chain the caller frees; null when memory ran out.
resbuf_16* tilingXData(const tilingSegInfo* head);

// A copy of the XData of the entity data (from its first group 1001)
// without the block (its 1001 group up to the next 1001) of every
// application that is (mode 1) or is not (mode 0) one of the names,
// compared without case. Null when the data hold no XData or nothing
// remains. The caller frees the copy.
resbuf_16* filterXData(const resbuf_16* data, const char* const* names, int count, int mode);
