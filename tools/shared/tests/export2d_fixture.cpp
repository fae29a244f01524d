// A module in the role of the companion that serves the function table:
// each loaded copy hands out a table of its own.
#include "platform/win_types.h"

struct Export2DTable {
  unsigned char standAloneHost;
};

namespace {
Export2DTable table{};
}

VL_EXPORT Export2DTable* GetExport2D() {
  return &table;
}
