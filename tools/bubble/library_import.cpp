#include "bubble/library_import.h"

#include "platform/mfc.h"
#include "platform/afx/image_list.h"

namespace {
constexpr unsigned kDialogIcon = 103;
}

BEGIN_MESSAGE_MAP(bubbleImportDlg, CDialog)
  ON_MESSAGE(bubbleImportDlg::WM_START_IMPORT, &bubbleImportDlg::onStartImport)
END_MESSAGE_MAP()

bubbleImportDlg::bubbleImportDlg(CWnd* parent) : CDialog(IDD, parent) {}

BOOL bubbleImportDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  HICON icon = LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCEA(kDialogIcon));
  SetIcon(icon, TRUE);
  SetIcon(icon, FALSE);
  firstShow_ = true;
  return TRUE;
}

LRESULT bubbleImportDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = CDialog::WindowProc(message, wParam, lParam);
  if (message == WM_SHOWWINDOW && wParam && firstShow_) {
    firstShow_ = false;
    PostMessage(WM_START_IMPORT);
  }
  return result;
}

LRESULT bubbleImportDlg::onStartImport(WPARAM, LPARAM) {
  using kvzDatabase::Database;
  Database::eCode result = Database::eNotOpen;
  if (source && target) result = source->ExportItem(target, 0, question, user);
  EndDialog(result == Database::eOk ? IDOK : IDCANCEL);
  return 0;
}

INT_PTR runImportDialog(bubbleImportDlg& dialog, kvzDatabase::Database* source,
                        kvzDatabase::Database* target, kvzDatabase::ExportItemProc question,
                        void* user) {
  dialog.source = source;
  dialog.target = target;
  dialog.question = question;
  dialog.user = user;
  return dialog.DoModal();
}
