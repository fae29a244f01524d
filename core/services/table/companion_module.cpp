// VARLEK2D.ARX, the companion module that vlcore loads from its own folder
// and in which the tool modules (and vlcore itself) look for the function
// table. It holds no table: "GetExport2D" answers what the export of that
// name of the loaded vlcore.irx answers, the one table vlcore owns. Null
// while vlcore.irx is not loaded or lacks the export. Nothing is kept, so a
// vlcore.irx loaded anew is found anew. "alt_send", which the tool modules
// look for here by name, is forwarded the same way (nothing is sent while
// vlcore.irx or its export is missing).
#include "platform/modules.h"
#include "table/export_cast.h"
#include "table/export2d.h"

namespace {

template <typename Proc>
Proc coreExport(const char* name) {
  HMODULE core = GetModuleHandleW(u"vlcore.irx");
  return core ? vl::exportAs<Proc>(GetProcAddress(core, name)) : nullptr;
}

}  // namespace

VL_EXPORT void alt_send(const char* commands) {
  if (auto send = coreExport<void (*)(const char*)>("alt_send")) send(commands);
}

VL_EXPORT Export2D* GetExport2D() {
  auto get = coreExport<GetExport2DProc>("GetExport2D");
  return get ? get() : nullptr;
}
