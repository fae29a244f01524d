#include "table/user_system.h"

#include "gcdb/gds.h"
#include "resbuf/resbuf16.h"
#include "table/find_export2d.h"

namespace {

// The slot keeps the value it returns only until its next call: copy it now.
bool readPoint(const Export2D* table, const char* name, double* out) {
  const resbuf_16* value = table->GetVarRb(name, RT3DPOINT);
  if (!value)
    return false;
  for (int i = 0; i < 3; ++i)
    out[i] = value->resval.rpoint[i];
  return true;
}

}  // namespace

bool readUserSystemFrom(const Export2D* table, GcGeVector3d& xDir, GcGeVector3d& yDir,
                        GcGePoint3d& origin) {
  if (!table || !table->GetVarRb)
    return false;
  double x[3], y[3], o[3];
  if (!readPoint(table, "UCSXDIR", x) || !readPoint(table, "UCSYDIR", y) ||
      !readPoint(table, "UCSORG", o))
    return false;
  xDir.set(x[0], x[1], x[2]);
  yDir.set(y[0], y[1], y[2]);
  origin.set(o[0], o[1], o[2]);
  return true;
}

bool readUserSystemFromTable(GcGeVector3d& xDir, GcGeVector3d& yDir, GcGePoint3d& origin) {
  return readUserSystemFrom(findExport2D(), xDir, yDir, origin);
}
