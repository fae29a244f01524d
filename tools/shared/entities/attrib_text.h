// The data of an attribute turned into the data of a TEXT that looks the
// same, for exploding block references with their attributes.
#pragma once

#include "resbuf/resbuf16.h"
#include "shared/entities/ent_props.h"

struct Export2D;

// A new TEXT chain (the caller frees it with rbFree) made from a copy of
// ATTRIB or ATTDEF data, which is not changed:
// - *visible is set to 0 when the attribute's flags (70) have bit 0
//   (invisible), to 1 when they have not, and left as it was without a 70;
// - the groups 2, 70, 73, 74, 330, `versionCode` and 100 "AcDbAttribute"
//   after the first entry are removed; versionCode 0 means 280 when the
//   host's version year (slot getAcadVersion of `table`, 2000 without it)
//   is 2007 or later, else a code that matches nothing;
// - an empty value (1) shows the attribute's tag, or "?" without one, and
//   makes *visible 0;
// - by-block layer "0", linetype, colour and lineweight take the owning
//   reference's values (by-layer when those are by block as well);
// - the type becomes "TEXT", and (100 "AcDbText") with, when the attribute
//   had a vertical justification 74, (73 that value) go behind the last
//   entry before the XData.
// Null when memory ran out.
resbuf_16* attribToTextData(const resbuf_16* attrib, const entProps& owner, int* visible,
                            int versionCode, const Export2D* table);
