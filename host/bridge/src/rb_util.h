// Helpers of the result-buffer functions, shared inside the bridge.
#pragma once

#include <string_view>

#include "gcdb/gds.h"
#include "group_kinds.h"

namespace vl::rb {

// malloc'd copies; a null string gives an empty one.
GcChar* dupString(const GcChar* s);
GcChar* dupString(std::u16string_view s);

// The value kind of a record's type (DXF group code or ADS type).
vl::db::ValueKind kindOfType(int type);
bool holdsString(int type);
// Frees the string or chunk a record holds.
void releaseValue(gds_resbuf* rb);

gds_resbuf* newRecord(int type);
// Appends a new record at *tail and moves tail on.
gds_resbuf* append(gds_resbuf**& tail, int type);

}  // namespace vl::rb
