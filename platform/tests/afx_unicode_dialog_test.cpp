// A dialog of the Unicode build (as vlcore's own dialogs are): its texts and
// notifications come in the wide form.
#define VL_UNICODE
#include <string>
#include <vector>

#include "afx_fixture.h"

namespace {

class WideLengthDialog : public CDialog {
 public:
  WideLengthDialog() : CDialog(360) {}
  CString length = _T("Délka 1");
  std::vector<std::u16string> events;

  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    auto* list = static_cast<CListCtrl*>(GetDlgItem(1006));
    list->InsertColumn(0, _T("Název"));
    list->InsertItem(0, LPSTR_TEXTCALLBACK);
    list->SetItemData(0, 9);
    return TRUE;
  }
  void DoDataExchange(CDataExchange* dx) override { DDX_Text(dx, 1001, length); }

 protected:
  void onText(NMHDR* header, LRESULT*) {
    auto ask = reinterpret_cast<NMLVDISPINFO*>(header);
    static_assert(std::is_same_v<decltype(ask->item.pszText), char16_t*>);
    static CString shown;
    shown.Format(_T("Položka %d"), int(ask->item.lParam));
    ask->item.pszText = const_cast<TCHAR*>(shown.GetString());  // pointing at its own text
  }
  void onChange() {
    CString text;
    GetDlgItemText(1001, text);
    events.push_back(std::u16string(text.view()));
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(WideLengthDialog, CDialog)
  ON_NOTIFY(LVN_GETDISPINFO, 1006, &WideLengthDialog::onText)
  ON_EN_CHANGE(1001, &WideLengthDialog::onChange)
END_MESSAGE_MAP()

using AfxUnicodeDialog = vl::test::AfxTest;

TEST_F(AfxUnicodeDialog, WideDialogGetsWideTextsAndNotifications) {
  static_assert(LVN_GETDISPINFO == LVN_GETDISPINFOW);
  answer(u"360: set 1001 \"Šířka 2\"; ok");
  WideLengthDialog dialog;
  std::u16string shown;
  vl::afx::DialogAction look;
  look.kind = vl::afx::ActionKind::call;
  look.callback = [&](CWnd& window) { shown = vl::afx::displayedItemText(*window.GetDlgItem(1006), 0, 0); };
  vl::afx::DialogAnswer queued;
  ASSERT_TRUE(vl::afx::scriptedDriver().answerFor(360, dialog, queued));
  queued.actions.insert(queued.actions.begin(), look);
  vl::afx::scriptedDriver().queue(360, std::move(queued));
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.length, CString(_T("Šířka 2")));
  EXPECT_EQ(shown, u"Položka 9");
  EXPECT_EQ(dialog.events, (std::vector<std::u16string>{u"Délka 1", u"Šířka 2"}));
}

}  // namespace
