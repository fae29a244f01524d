// A module in the role of the companion that serves the function table:
// each loaded copy hands out a table of its own.
#include "platform/win_types.h"
#include "table/export2d.h"

namespace {
Export2D table{};
}

VL_EXPORT Export2D* GetExport2D() {
  return &table;
}
