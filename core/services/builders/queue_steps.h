// The changes a builder makes to each copy it queues, one function per step,
// in the order the builder runs them.
#pragma once

#include "resbuf/resbuf16.h"

namespace builders {

// The lineweight codes a list may carry: -3 (default) to 211.
inline constexpr int kLowestLineweight = -3;
inline constexpr int kHighestLineweight = 211;

// A lineweight outside -3..211: its low byte read signed when that is -3 or
// more, else unsigned, and at most 211 (255 gives -1, 300 gives 44).
int clampLineweight(int value);
// Applies clampLineweight to the first group 370.
void clampListLineweight(resbuf_16* list);

// The record that ends the entity groups of a list: the first -3 record or
// the first record of code 1001 or more; null when there is none.
resbuf_16* xdataStart(resbuf_16* list);

// Puts a -3 record before XData that lacks it (not before the first record).
// False when the heap is exhausted; the list is unchanged then.
bool insertXDataMarker(resbuf_16* list);

// A list starting with group 0 that lacks linetype (6) or colour (62) among
// its entity groups gets (6 "BYLAYER") and (62 256) after its first 100
// record when that reads "AcDbEntity", else after its first record; 62
// first when both are missing. False when the heap is exhausted (nothing
// inserted).
bool insertDefaults(resbuf_16* list);

// A HATCH without 210 after its group 0 gets (210 0,0,1) after its first
// group 10. False when the heap is exhausted.
bool insertHatchExtrusion(resbuf_16* list);

}  // namespace builders
