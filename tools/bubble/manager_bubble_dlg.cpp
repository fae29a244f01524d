// The manager's calls into the bubble dialog (see manager_bubble_dlg.h).
#include "bubble/manager_bubble_dlg.h"

#include "bubble/bubble_data.h"
#include "bubble/bubble_dlg.h"

int managerChooseSchema(CWnd* parent, bubbleData& store, CString& schemaId) {
  bubbleDlg dialog(parent, &store, store.schemaDatabase, bubbleDlg::kLibraryOnly);
  dialog.chosen = schemaId;
  const int result = int(dialog.DoModal());
  if (result == IDOK) schemaId = dialog.chosen;
  return result;
}

int managerEditParameters(CWnd* parent, bubbleData& store) {
  bubbleDlg dialog(parent, &store, store.schemaDatabase, bubbleDlg::kParametersOnly);
  return int(dialog.DoModal());
}
