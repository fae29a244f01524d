// The exports of the ceiling design for other modules.
#include "ceiling/ceiling_exports.h"

#include "ceiling/library/library_merge.h"
#include "platform/mfc.h"
#include "table/find_export2d.h"

VL_EXPORT int mergeCeilingLibrary(HWND parent, const char* source, const char* destination,
                                  int kind) {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  return mergeCeilingLibrary(parent, source, destination, kind, findExport2D());
}

VL_EXPORT bool ceilingDbExport_constructor(ceilingDbExport* record, int version) {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  const bool answer = ceilingexport::construct(record, version);
  if (record && version >= 1)
    record->constructor = &ceilingDbExport_constructor;
  return answer;
}
