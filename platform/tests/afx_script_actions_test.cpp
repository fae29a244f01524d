// What a script checks and records in a dialog (expectations, snapshots),
// failures that name where they came from, and mouse actions with
// modifiers, the middle button and the wheel.
#include <gtest/gtest.h>

#include "afx_fixture.h"
#include "platform/afx/input_state.h"
#include "platform/cp1250_literal.h"

using namespace vl::literals;

namespace {

class ScriptActions : public vl::test::AfxTest {
 protected:
  void SetUp() override {
    AfxTest::SetUp();
    vl::afx::setDialogEventSink([this](const vl::afx::DialogEvent& event) {
      (event.failure ? failures : notes).push_back(event.text);
    });
  }
  void TearDown() override {
    vl::afx::setDialogEventSink({});
    AfxTest::TearDown();
  }
  // Queues the answer with its actions marked as coming from `line`.
  static void answerFrom(int line, std::u16string_view text) {
    UINT id = 0;
    vl::afx::DialogAnswer parsed;
    std::string error;
    ASSERT_TRUE(vl::afx::parseDialogAnswer(text, id, parsed, error)) << error;
    for (vl::afx::DialogAction& action : parsed.actions) action.origin = "script line " + std::to_string(line);
    vl::afx::scriptedDriver().queue(id, std::move(parsed));
  }
  std::vector<std::string> failures, notes;
};

class FilledDialog : public CDialog {
 public:
  FilledDialog() : CDialog(360) {}
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    SetDlgItemText(1001, "2500");
    CheckDlgButton(1002, BST_CHECKED);
    auto* combo = static_cast<CComboBox*>(GetDlgItem(1003));
    for (const char* name : {"Okna", "Stěny"_cp1250, "Dveře"_cp1250}) combo->AddString(name);
    combo->SetCurSel(1);
    GetDlgItem(1005)->EnableWindow(FALSE);
    return TRUE;
  }
};

TEST_F(ScriptActions, ExpectationsPassQuietlyAndFailWithTheirLineAndWhatWasFound) {
  answerFrom(7, u"360: expect 1001 text \"2500\"; expect 1002 check on; expect 1003 selected #1; "
                u"expect 1003 selected \"Stěny\"; expect 1003 count 3; expect 1005 disabled; expect 1004 enabled; "
                u"expect 1006 selected none; ok");
  FilledDialog first;
  EXPECT_EQ(first.DoModal(), IDOK);
  EXPECT_TRUE(failures.empty()) << failures.front();

  answerFrom(9, u"360: expect 1001 text \"2400\"; expect 1002 check off; expect 1003 selected \"Okna\"; "
                u"expect 1005 enabled; expect 4242 enabled; expect 1007 check on; cancel");
  FilledDialog second;
  EXPECT_EQ(second.DoModal(), IDCANCEL);
  EXPECT_EQ(failures, (std::vector<std::string>{
                          "script line 9: expected text \"2400\", found \"2500\" (control 1001)",
                          "script line 9: expected check off, found on (control 1002)",
                          "script line 9: expected selected \"Okna\", found \"Stěny\" (control 1003)",
                          "script line 9: expected enabled , found disabled (control 1005)",
                          "script line 9: no such control (control 4242)",
                          "script line 9: not a check box (control 1007)"}));
  EXPECT_EQ(lastDialog().errors.size(), 6u);
}

TEST_F(ScriptActions, ActionsLeftWhenTheDialogClosesAreFailures) {
  answerFrom(3, u"360: ok; set 1001 \"1\"; check 1002");
  FilledDialog dialog;
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(failures, (std::vector<std::string>{"script line 3: action 2 was not run: the dialog had closed",
                                                "script line 3: action 3 was not run: the dialog had closed"}));
}

TEST_F(ScriptActions, ASnapshotListsEveryControlWithItsState) {
  answerFrom(4, u"360: snapshot; ok");
  FilledDialog dialog;
  dialog.DoModal();
  ASSERT_GE(notes.size(), 11u);
  EXPECT_EQ(notes[0], "snapshot of dialog \"Délka\":");
  EXPECT_EQ(notes[1], "  -1 static \"Délka:\"");
  EXPECT_EQ(notes[2], "  1001 edit \"2500\"");
  EXPECT_EQ(notes[3], "  1002 checkbox \"Opakovat\" checked");
  EXPECT_EQ(notes[4], "  1003 combo \"Stěny\" entries 3 selected #1");
  EXPECT_EQ(notes[6], "  1005 radio \"Vnější\" disabled");
  EXPECT_EQ(notes[7], "  1006 listview entries 0");
  EXPECT_TRUE(failures.empty());
}

// Records what a custom control hears, with the keys the product would ask
// GetKeyState for while it handles each message.
class MouseWindow : public CWnd {
 public:
  std::vector<std::string> heard;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    std::string name;
    switch (message) {
      case WM_LBUTTONDOWN: name = "ldown"; break;
      case WM_LBUTTONUP: name = "lup"; break;
      case WM_MBUTTONDOWN: name = "mdown"; break;
      case WM_MBUTTONUP: name = "mup"; break;
      case WM_MBUTTONDBLCLK: name = "mdbl"; break;
      case WM_RBUTTONDBLCLK: name = "rdbl"; break;
      case WM_MOUSEMOVE: name = "move"; break;
      case WM_MOUSEWHEEL: name = "wheel " + std::to_string(short(HIWORD(wParam))); break;
      default: return CWnd::WindowProc(message, wParam, lParam);
    }
    WPARAM keys = message == WM_MOUSEWHEEL ? LOWORD(wParam) : wParam;
    if (keys & MK_CONTROL) name += " ctrl";
    if (keys & MK_SHIFT) name += " shift";
    if (keys & MK_LBUTTON) name += " L";
    if (keys & MK_MBUTTON) name += " M";
    if (GetKeyState(VK_CONTROL) < 0) name += " +ctrl";
    if (GetKeyState(VK_MBUTTON) < 0) name += " +M";
    POINT cursor;
    GetCursorPos(&cursor);
    name += " @" + std::to_string(cursor.x) + "," + std::to_string(cursor.y);
    heard.push_back(name);
    return 0;
  }
};

TEST_F(ScriptActions, MouseActionsHoldTheirModifiersAndButtons) {
  CWnd parent;
  ASSERT_TRUE(parent.CreateControl(vl::platform::ControlKind::custom, u"", WS_VISIBLE, RECT{0, 0, 200, 200}, nullptr, 0));
  MouseWindow window;
  ASSERT_TRUE(window.CreateControl(vl::platform::ControlKind::custom, u"", WS_VISIBLE, RECT{0, 0, 100, 100}, &parent, 77));
  UINT id = 0;
  vl::afx::DialogAnswer parsed;
  std::string error;
  ASSERT_TRUE(vl::afx::parseDialogAnswer(u"1: mouse 77 5 6 click ctrl; mouse 77 7 8 mdown; mouse 77 9 9 mdrag shift; "
                                         u"mouse 77 9 9 mup; mouse 77 1 2 wheel -120 ctrl shift; "
                                         u"mouse 77 3 3 mdblclick; mouse 77 4 4 rdblclick",
                                         id, parsed, error))
      << error;
  for (const vl::afx::DialogAction& action : parsed.actions)
    ASSERT_TRUE(vl::afx::applyAction(parent, action, error)) << error;
  EXPECT_EQ(window.heard, (std::vector<std::string>{
                              "ldown ctrl L +ctrl @5,6", "lup ctrl +ctrl @5,6", "mdown M +M @7,8",
                              "move shift M +M @9,9", "mup @9,9", "wheel -120 ctrl shift +ctrl @1,2",
                              "mdown M +M @3,3", "mup @3,3", "mdbl M +M @3,3", "mup @3,3",
                              "rdbl @4,4"}));
  EXPECT_GE(GetKeyState(VK_CONTROL), 0);  // let go after the action
  EXPECT_FALSE(vl::afx::parseDialogAnswer(u"1: mouse 77 1 1 wheel", id, parsed, error));
  EXPECT_FALSE(vl::afx::parseDialogAnswer(u"1: mouse 77 1 1 click alt", id, parsed, error));
  EXPECT_FALSE(vl::afx::parseDialogAnswer(u"1: expect 1001 colour \"red\"", id, parsed, error));
  parent.DestroyWindow();
}

}  // namespace

namespace {

// A list of three rows that keeps which rows were selected when OK closed it.
class RowsDialog : public CDialog {
 public:
  explicit RowsDialog(bool several) : CDialog(360), several_(several) {}
  std::vector<int> chosen;
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    auto* list = static_cast<CListCtrl*>(GetDlgItem(1006));
    if (several_) list->ModifyStyle(LVS_SINGLESEL, 0);
    list->InsertColumn(0, "A", LVCFMT_LEFT, 100);
    for (int row = 0; row < 3; ++row) list->InsertItem(row, "r");
    return TRUE;
  }
  void OnOK() override {
    auto* list = static_cast<CListCtrl*>(GetDlgItem(1006));
    for (int row = list->GetNextItem(-1, LVNI_SELECTED); row >= 0; row = list->GetNextItem(row, LVNI_SELECTED))
      chosen.push_back(row);
    CDialog::OnOK();
  }

 private:
  bool several_;
};

}  // namespace

// A Ctrl click toggles a row of a list that takes several and keeps the
// others; a single-selection list and a plain click select the row alone.
TEST_F(ScriptActions, ACtrlClickTogglesARowOfAMultipleSelectionList) {
  const std::u16string clicks = u"360: mouse 1006 5 28; mouse 1006 5 60 ctrl; mouse 1006 5 44 ctrl; mouse 1006 5 44 ctrl; ok";
  RowsDialog several(true);
  answerFrom(1, clicks);
  several.DoModal();
  EXPECT_EQ(several.chosen, (std::vector<int>{0, 2}));
  RowsDialog single(false);
  answerFrom(1, clicks);
  single.DoModal();
  EXPECT_EQ(single.chosen, (std::vector<int>{1}));
  RowsDialog plain(true);
  answerFrom(1, u"360: mouse 1006 5 28; mouse 1006 5 60 ctrl; mouse 1006 5 44; ok");
  plain.DoModal();
  EXPECT_EQ(plain.chosen, (std::vector<int>{1}));
  EXPECT_TRUE(failures.empty());
}
