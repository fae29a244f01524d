// Copying parts of entity data with the properties of a record written in,
// for the entities whose data are kept rather than rebuilt from geometry.
#pragma once

#include "shared/entities/ent_props.h"

// The first entry whose code is 1000 or more (where the extra groups start),
// or null.
const resbuf_16* firstExtraGroup(const resbuf_16* chain);

// Appends at *link copies of the entries from `from` up to (not including)
// `stop` (null: the end), with the property groups (8, 6, 62, 370, 48, 67,
// 410) taken from the record; properties the entries do not name and whose
// values differ from what a missing group means go right after the first
// group 0. *link moves to the new end. False when memory ran out (what was
// appended stays on the chain).
bool appendWithProps(resbuf_16**& link, const resbuf_16* from, const resbuf_16* stop,
                     const entProps& props);
// Appends a copy of one entry; false when memory ran out.
bool appendEntry(resbuf_16**& link, const resbuf_16* entry);
