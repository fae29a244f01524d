// The exports of the ceiling design that other modules call by name.
#pragma once

#include "platform/win_types.h"

// The ceiling step of the library merge (mergeCeilingLibrary of
// ceiling/library/library_merge.h with vlcore's function table), under the
// module's own state: 1 for a kind outside 16 to 20.
VL_EXPORT int mergeCeilingLibrary(HWND parent, const char* source, const char* destination,
                                  int kind);
