#include "dispatch/remap/table_calls.h"

#include "table/find_export2d.h"

int callUcsToWcs(const Export2D* table, double point[3]) {
  if (!table || !table->UcsToWcs) return -1;
  return table->UcsToWcs(point, 1);
}

const char* getAppCaption() {
  const Export2D* table = findExport2D();
  const char* caption = table && table->GetCaption ? table->GetCaption() : nullptr;
  return caption ? caption : "ERROR";
}
