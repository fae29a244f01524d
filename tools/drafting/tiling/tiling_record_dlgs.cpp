#include "drafting/tiling/tiling_record_dlgs.h"

#include <utility>

#include "drafting/tiling/tiling_library.h"
#include "shared/controls/message_box_res.h"
#include "stores/narrow_stores.h"

namespace {

constexpr int kHistory = 20;
constexpr int kNameLength = 49;

void makeNameBox(comboEditBox& box) {
  box.setValueKind(comboEditBox::kindText);
  box.setLengthRange(1, kNameLength);
}

void makePropertyBox(comboEditBox& box) {
  box.setValueKind(comboEditBox::kindInt);
  box.setIntRange(0, 2147483647);
}

void loadHistory(comboEditBox& box, const std::string& file) {
  if (file.empty()) return;
  prf_store2 store(file.c_str(), kTilingNameSection);
  box.loadState(store, nullptr, false);
}

// With accepted, a valid value joins the history before it is stored.
void storeHistory(comboEditBox& box, const std::string& file, bool accepted) {
  CString text;
  if (accepted && box.getText(text)) box.addHistory(text);
  if (file.empty()) return;
  prf_store2 store(file.c_str(), kTilingNameSection);
  box.saveState(store, nullptr, false);
}

}  // namespace

// ---------------------------------------------------------------------------

tilingLibName::tilingLibName(CWnd* parent, const char* title, std::string settingsFile)
    : CDialog(IDD, parent), settingsFile_(std::move(settingsFile)), nameBox_(kHistory) {
  if (title) {
    title_ = resourceText(title);
    hasTitle_ = true;
  }
  makeNameBox(nameBox_);
}

void tilingLibName::DoDataExchange(CDataExchange* dx) { DDX_Control(dx, nameBoxId, nameBox_); }

BOOL tilingLibName::OnInitDialog() {
  CDialog::OnInitDialog();
  loadHistory(nameBox_, settingsFile_);
  if (hasTitle_) SetWindowText(title_);
  nameBox_.setText(name);
  return TRUE;
}

void tilingLibName::storeHistory(bool accepted) { ::storeHistory(nameBox_, settingsFile_, accepted); }

void tilingLibName::OnOK() {
  storeHistory(true);
  CString text;
  if (!nameBox_.getText(text)) {
    GotoDlgCtrl(&nameBox_);
    return;
  }
  name = text;
  EndDialog(IDOK);
}

void tilingLibName::OnCancel() {
  storeHistory(false);
  EndDialog(IDCANCEL);
}

// ---------------------------------------------------------------------------

tilingLibPropsDlg::tilingLibPropsDlg(CWnd* parent, const char* title, std::string settingsFile)
    : CDialog(IDD, parent),
      settingsFile_(std::move(settingsFile)),
      nameBox_(kHistory),
      param1Box_(kHistory),
      param2Box_(kHistory),
      param3Box_(kHistory) {
  if (title) {
    title_ = resourceText(title);
    hasTitle_ = true;
  }
  makeNameBox(nameBox_);
  makePropertyBox(param1Box_);
  makePropertyBox(param2Box_);
  makePropertyBox(param3Box_);
}

void tilingLibPropsDlg::DoDataExchange(CDataExchange* dx) {
  DDX_Control(dx, nameBoxId, nameBox_);
  DDX_Control(dx, param1BoxId, param1Box_);
  DDX_Control(dx, param2BoxId, param2Box_);
  DDX_Control(dx, param3BoxId, param3Box_);
}

BOOL tilingLibPropsDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  for (comboEditBox* box : {&nameBox_, &param1Box_, &param2Box_, &param3Box_}) loadHistory(*box, settingsFile_);
  if (hasTitle_) SetWindowText(title_);
  nameBox_.setText(name);
  // A number the file holds beyond the range (read modulo 2^32) leaves its
  // box empty, so OK asks for a valid one.
  if (!param1Box_.setInt(param1)) param1Box_.setText("");
  if (!param2Box_.setInt(param2)) param2Box_.setText("");
  if (!param3Box_.setInt(param3)) param3Box_.setText("");
  return TRUE;
}

void tilingLibPropsDlg::storeHistories(bool accepted) {
  for (comboEditBox* box : {&nameBox_, &param1Box_, &param2Box_, &param3Box_})
    ::storeHistory(*box, settingsFile_, accepted);
}

void tilingLibPropsDlg::OnOK() {
  storeHistories(true);
  CString text;
  int second = 0, third = 0, first = 0;
  if (!nameBox_.getText(text)) return GotoDlgCtrl(&nameBox_);
  if (!param2Box_.getInt(second)) return GotoDlgCtrl(&param2Box_);
  if (!param3Box_.getInt(third)) return GotoDlgCtrl(&param3Box_);
  if (!param1Box_.getInt(first)) return GotoDlgCtrl(&param1Box_);
  name = text;
  param1 = first;
  param2 = second;
  param3 = third;
  EndDialog(IDOK);
}

void tilingLibPropsDlg::OnCancel() {
  storeHistories(false);
  EndDialog(IDCANCEL);
}

// ---------------------------------------------------------------------------

tilingImagePathDlg::tilingImagePathDlg(CWnd* parent, CString shown) : CDialog(IDD, parent), path(std::move(shown)) {}

void tilingImagePathDlg::DoDataExchange(CDataExchange* dx) { DDX_Text(dx, pathId, path); }

// ---------------------------------------------------------------------------

bool editTilingRecord(CWnd* parent, tilingItem& record, const char* title, const std::string& settingsFile) {
  if (!record.isType) {
    tilingLibName dialog(parent, title, settingsFile);
    dialog.name = record.name;
    if (dialog.DoModal() != IDOK) return false;
    record.setName(dialog.name);
    return true;
  }
  tilingLibPropsDlg dialog(parent, title, settingsFile);
  dialog.name = record.name;
  dialog.param1 = record.param1;
  dialog.param2 = record.param2;
  dialog.param3 = record.param3;
  if (dialog.DoModal() != IDOK) return false;
  record.setName(dialog.name);
  record.param1 = dialog.param1;
  record.param2 = dialog.param2;
  record.param3 = dialog.param3;
  return true;
}
