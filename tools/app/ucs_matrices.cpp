#include "app/ucs_matrices.h"

#include <cmath>

#include "gcge/GcGeVector3d.h"
#include "resbuf/resbuf16.h"

namespace {

GcGeMatrix2d g_ucsToWcs;
GcGeMatrix2d g_wcsToUcs;

// The slot keeps its value only until its next call: copied at once.
bool readPoint(const Export2D* table, const char* name, double out[3]) {
  const resbuf_16* value = table->GetVarRb(name, RT3DPOINT);
  if (!value)
    return false;
  for (int i = 0; i < 3; ++i)
    out[i] = value->resval.rpoint[i];
  return true;
}

}  // namespace

void updateUcsMatrices(const Export2D* table) {
  g_ucsToWcs.setToIdentity();
  g_wcsToUcs.setToIdentity();
  if (!table || !table->GetVarRb)
    return;
  double x[3], y[3], origin[3];
  if (!readPoint(table, "UCSXDIR", x) || !readPoint(table, "UCSYDIR", y) ||
      !readPoint(table, "UCSORG", origin))
    return;
  GcGeVector3d xDir(x[0], x[1], x[2]), yDir(y[0], y[1], y[2]);
  GcGeVector3d zDir = xDir.crossProduct(yDir);
  if (zDir.length() == 0.0 || !zDir.isCodirectionalTo(GcGeVector3d::kZAxis))
    return;
  if (std::fabs(origin[2]) > 1e-12)
    return;
  GcGeMatrix2d toWorld;
  toWorld.setCoordSystem(GcGePoint2d(origin[0], origin[1]), GcGeVector2d(x[0], x[1]),
                         GcGeVector2d(y[0], y[1]));
  if (toWorld.isSingular())
    return;
  g_ucsToWcs = toWorld;
  g_wcsToUcs = toWorld.inverse();
}

const GcGeMatrix2d& ucsToWcsMatrix() { return g_ucsToWcs; }
const GcGeMatrix2d& wcsToUcsMatrix() { return g_wcsToUcs; }
