// VARLEK2D.ARX, the companion module that vlcore loads from its own folder
// and in which the tool modules (and vlcore itself) look for the function
// table. It holds no table: "GetExport2D" answers what the export of that
// name of the loaded vlcore.irx answers, the one table vlcore owns. Null
// while vlcore.irx is not loaded or lacks the export. Nothing is kept, so a
// vlcore.irx loaded anew is found anew.
#include "platform/modules.h"
#include "table/export_cast.h"
#include "table/export2d.h"

VL_EXPORT Export2D* GetExport2D() {
  HMODULE core = GetModuleHandleW(u"vlcore.irx");
  if (!core)
    return nullptr;
  auto coreExport = vl::exportAs<GetExport2DProc>(GetProcAddress(core, "GetExport2D"));
  return coreExport ? coreExport() : nullptr;
}
