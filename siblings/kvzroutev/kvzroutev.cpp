// Stand-in of the sibling module KVZ_ROUTEV.VMX: its entry selectDBItemID
// shows the list of item ids in a modal dialog of the platform, which the
// host script answers (README.md beside it).
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "kvzroutev/route_entries.h"
#include "platform/afx/afx.h"
#include "platform/mfc.h"
#include "text/text_conversion.h"

namespace {

constexpr UINT kDialogId = 7200;
constexpr UINT kIdList = 1001;
constexpr UINT kTitleText = 1002;

// The ids in a list box, the first selected; OK takes the selected one.
class choiceDialog : public CDialog {
 public:
  choiceDialog(CWnd* parent, std::string title, std::vector<std::string> ids)
      : CDialog(kDialogId, parent), title_(std::move(title)), ids_(std::move(ids)) {}

  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    if (CWnd* title = GetDlgItem(kTitleText))
      title->SetWindowText(title_.c_str());
    if (auto* list = static_cast<CListBox*>(GetDlgItem(kIdList))) {
      for (const std::string& id : ids_)
        list->AddString(id.c_str());
      list->SetCurSel(0);
    }
    return TRUE;
  }
  void OnOK() override {
    auto* list = static_cast<CListBox*>(GetDlgItem(kIdList));
    chosen_ = list ? list->GetCurSel() : -1;
    CDialog::OnOK();
  }
  int chosen() const { return chosen_; }

 private:
  std::string title_;
  std::vector<std::string> ids_;
  int chosen_ = -1;
};

}  // namespace

VL_EXPORT bool selectDBItemID(HWND owner, LPCWSTR title, kvzDatabase::Database*, char* out,
                              char** ids, int count) {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  if (!out || !ids || count <= 0)
    return false;
  std::vector<std::string> list;
  for (int i = 0; i < count; ++i)
    list.emplace_back(ids[i] ? ids[i] : "");
  choiceDialog dialog(owner ? CWnd::FromHandle(owner) : nullptr, title ? narrowText(title) : "",
                      list);
  if (dialog.DoModal() != IDOK || dialog.chosen() < 0 || dialog.chosen() >= count)
    return false;
  const std::string& id = list[std::size_t(dialog.chosen())];
  std::size_t length = std::min(id.size(), std::size_t(kvzroutev::kItemIdSize - 1));
  std::memcpy(out, id.data(), length);
  out[length] = '\0';
  return true;
}

// The dialog's template, in the module's own resources.
VL_EXPORT const char vlModuleResources[] =
    "DIALOG 7200 \"Výběr položky\" at 0 0 200 150\n"
    "  STATIC 1002 \"\" at 7 7 186 8\n"
    "  LISTBOX 1001 \"\" at 7 20 186 100\n"
    "  BUTTON 1 \"OK\" at 88 128 50 14 default\n"
    "  BUTTON 2 \"Storno\" at 143 128 50 14\n"
    "end\n";
