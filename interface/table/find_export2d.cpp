#include "table/find_export2d.h"

#include "platform/modules.h"
#include "table/export_cast.h"

Export2D* findExport2D() {
  HMODULE host = GetModuleHandleW(u"VARLEKLT.EXE");
  if (!host)
    host = GetModuleHandleW(u"VARLEK2D.ARX");
  if (!host)
    return nullptr;
  auto getExport2D = vl::exportAs<GetExport2DProc>(GetProcAddress(host, "GetExport2D"));
  return getExport2D ? getExport2D() : nullptr;
}
