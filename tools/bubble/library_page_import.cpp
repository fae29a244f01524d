// The library page's import: a file chosen by the user read as an exchange
// stream, else copied from as another schema library, with the questions
// of the copy answered by the user (see library_page.h).
#include "bubble/bubble_data.h"
#include "bubble/library_page.h"
#include "kvzdbase/kvz_database.h"
#include "platform/ui.h"
#include "shared/controls/message_box_res.h"

using kvzDatabase::Database;

namespace {

// The file dialog's filter, the two questions, a file that is no library,
// a copy that did not finish.
constexpr UINT kFilter = 494, kFolderQuestion = 495, kItemQuestion = 496, kNotALibrary = 497, kCopyFailed = 498;

void pumpPending() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
}

}  // namespace

int bubbleLibraryPage::importQuestion(kvzDatabase::TItemInfo& info) {
  auto* page = static_cast<bubbleLibraryPage*>(info.user);
  if (info.code >= 19 && info.code <= 23) return 0;
  if (info.code == 24) return 1;
  pumpPending();
  if (info.code != 17 && info.code != 18) return 1;
  int& remembered = page->rememberedAnswers[info.code == 17 ? 0 : 1];
  if (remembered == 1) return 1;
  if (remembered == 2) return 0;
  bubbleImportConfirmDlg question(page->runningImport ? page->runningImport : page);
  CString format;
  format.LoadString(info.code == 17 ? kFolderQuestion : kItemQuestion);
  question.question.Format(format.GetString(), info.first ? info.first : "", info.second ? info.second : "");
  switch (question.DoModal()) {
    case bubbleImportConfirmDlg::kNoToAll: remembered = 2; return 0;
    case bubbleImportConfirmDlg::kYesToAll: remembered = 1; return 1;
    case IDYES: return 1;
    default: return 0;
  }
}

void bubbleLibraryPage::onImport() {
  CString filter;
  filter.LoadString(kFilter);
  CFileDialog choose(TRUE, nullptr, nullptr, OFN_FILEMUSTEXIST, filter.GetString(), this);
  if (choose.DoModal() != IDOK) return;
  importFile(choose.GetPathName<char>());
}

void bubbleLibraryPage::importFile(const CString& path) {
  rememberedAnswers[0] = rememberedAnswers[1] = 0;
  Database* target = shared_.database();
  if (!target) return;
  bool fallback = true;
  CFile stream;
  if (stream.Open(path.GetString(), CFile::modeRead | CFile::typeBinary | CFile::shareDenyNone)) {
    bubbleImportDlg dialog(this);
    dialog.question = &bubbleLibraryPage::importQuestion;
    dialog.user = this;
    runningImport = &dialog;
    INT_PTR result = runStreamImportDialog(dialog, &stream, target);
    runningImport = nullptr;
    if (result == IDOK) {
      fallback = false;
      shared_.reloadAll();
    }
    stream.Close();
    if (!fallback) return;
  }
  Database* source = Database::openDatabase(path.GetString(), false);
  if (!source || source->Open() != Database::eOk) {
    messageBoxRes(m_hWnd, kNotALibrary, MB_ICONERROR);
    if (source) Database::deleteDatabase(source);
    return;
  }
  bubbleImportDlg dialog(this);
  runningImport = &dialog;
  INT_PTR result = runImportDialog(dialog, source, target, &bubbleLibraryPage::importQuestion, this);
  runningImport = nullptr;
  if (result != IDOK) messageBoxRes(m_hWnd, kCopyFailed, MB_ICONINFORMATION);
  source->Close();
  Database::deleteDatabase(source);
  shared_.reloadAll();
}
