#include "drafting/entity_viewer.h"

#include "gcdb/gds.h"
#include "shared/controls/dxf_edit_dlg.h"
#include "table/export2d_calls.h"

int showEntityData(const Export2D* table) {
  if (!table)
    return 0;
  if (export2d::selectEntities(table, "Select entities:", 2, 0) != RTNORM)
    return 0;
  if (export2d::selectEntities(table, nullptr, 0, 3) != RTNORM)
    return 0;
  dxfEditDlg dialog(CWnd::FromHandle(export2d::getMainWindow(table)), table);
  dialog.DoModal();
  return 1;
}
