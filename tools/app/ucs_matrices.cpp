#include "app/ucs_matrices.h"

#include <cmath>

#include "gcge/GcGeVector3d.h"
#include "table/user_system.h"

namespace {

GcGeMatrix2d g_ucsToWcs;
GcGeMatrix2d g_wcsToUcs;

}  // namespace

void updateUcsMatrices(const Export2D* table) {
  g_ucsToWcs.setToIdentity();
  g_wcsToUcs.setToIdentity();
  GcGeVector3d xDir, yDir;
  GcGePoint3d origin;
  if (!readUserSystemFrom(table, xDir, yDir, origin))
    return;
  GcGeVector3d zDir = xDir.crossProduct(yDir);
  if (zDir.length() == 0.0 || !zDir.isCodirectionalTo(GcGeVector3d::kZAxis))
    return;
  if (std::fabs(origin.z) > 1e-12)
    return;
  GcGeMatrix2d toWorld;
  toWorld.setCoordSystem(GcGePoint2d(origin.x, origin.y), GcGeVector2d(xDir.x, xDir.y),
                         GcGeVector2d(yDir.x, yDir.y));
  if (toWorld.isSingular())
    return;
  g_ucsToWcs = toWorld;
  g_wcsToUcs = toWorld.inverse();
}

const GcGeMatrix2d& ucsToWcsMatrix() { return g_ucsToWcs; }
const GcGeMatrix2d& wcsToUcsMatrix() { return g_wcsToUcs; }
