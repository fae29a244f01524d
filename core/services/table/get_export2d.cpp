// vlcore's export of its function table.
#include "services/table/export2d_table.h"

VL_EXPORT Export2D* GetExport2D() {
  return vlcoreExport2D();
}
