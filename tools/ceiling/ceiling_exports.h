// The exports of the ceiling design that other modules call by name.
#pragma once

#include "ceiling/export/ceiling_db_export.h"
#include "platform/win_types.h"

// The ceiling step of the library merge (mergeCeilingLibrary of
// ceiling/library/library_merge.h with vlcore's function table), under the
// module's own state: 1 for a kind outside 16 to 20.
VL_EXPORT int mergeCeilingLibrary(HWND parent, const char* source, const char* destination,
                                  int kind);

// Fills the shape record for a caller (ceiling/export/ceiling_db_export.h):
// false for a version below 1 (the record untouched) or above 1 (filled).
VL_EXPORT bool ceilingDbExport_constructor(ceilingDbExport* record, int version);
