// A small dialog driven through its life cycle: values in, the user's
// actions with their notifications, OK or Cancel, values read back.
#include <string>
#include <vector>

#include "afx_fixture.h"
#include "platform/cp1250_literal.h"

using namespace vl::literals;
using vl::afx::DialogAction;
using vl::afx::ActionKind;

namespace {

constexpr UINT WM_ITEM_CHANGED = 0x80C9;  // the product's private notification

struct LengthStore {
  double length = 12.5;
  int repeat = 0;
  int kind = 0;
  CString layer = "0";
};

// An edit that sees its own changes first and lets the parent have them too.
class ReflectingEdit : public CEdit {
 public:
  std::vector<std::string>* events = nullptr;

 protected:
  BOOL onChange() {
    CString text;
    GetWindowText(text);
    events->push_back("reflected EN_CHANGE " + std::string(text));
    return FALSE;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ReflectingEdit, CEdit)
  ON_CONTROL_REFLECT_EX(EN_CHANGE, &ReflectingEdit::onChange)
END_MESSAGE_MAP()

class LengthDialog : public CDialog {
 public:
  enum { IDD = 360 };
  explicit LengthDialog(LengthStore& store) : CDialog(IDD), store_(store) { edit_.events = &events; }

  std::vector<std::string> events;
  std::u16string shownCallbackText;

  BOOL OnInitDialog() override {
    length_ = store_.length;
    repeat_ = store_.repeat;
    kind_ = store_.kind;
    layer_ = store_.layer;
    auto* layers = static_cast<CComboBox*>(GetDlgItem(1003));
    layers->AddString("0");
    layers->AddString("Stěny"_cp1250);
    layers->AddString("Okna");
    CDialog::OnInitDialog();
    list_.InsertColumn(0, "Název", LVCFMT_LEFT, 80);
    list_.InsertColumn(1, "Délka", LVCFMT_RIGHT, 60);
    for (int row = 0; row < 3; ++row) {
      CString name;
      name.Format("řádek %d"_cp1250, row);
      list_.InsertItem(row, name);
      list_.SetItemText(row, 1, LPSTR_TEXTCALLBACK);
      list_.SetItemData(row, DWORD_PTR(100 + row));
    }
    events.push_back("init");
    return TRUE;
  }

  void DoDataExchange(CDataExchange* dx) override {
    DDX_Control(dx, 1001, edit_);
    DDX_Control(dx, 1006, list_);
    DDX_Text(dx, 1001, length_);
    DDX_Check(dx, 1002, repeat_);
    DDX_CBString(dx, 1003, layer_);
    DDX_Radio(dx, 1004, kind_);
  }

  void OnOK() override {
    events.push_back("OnOK");
    CDialog::OnOK();
    if (!modalEnded()) return;
    store_.length = length_;
    store_.repeat = repeat_;
    store_.kind = kind_;
    store_.layer = layer_;
  }

 protected:
  void onLengthChange() {
    CString text;
    GetDlgItemText(1001, text);
    events.push_back("EN_CHANGE " + std::string(text));
  }
  void onLengthLeft() { events.push_back("EN_KILLFOCUS"); }
  void onRepeat() {
    events.push_back("BN_CLICKED 1002 " + std::to_string(IsDlgButtonChecked(1002)));
    PostMessage(WM_ITEM_CHANGED, 7, 1002);
  }
  void onKind(UINT id) { events.push_back("BN_CLICKED " + std::to_string(id)); }
  void onLayerChosen() { events.push_back("CBN_SELENDOK"); }
  void onLayerChange() {
    CString text;
    auto* layers = static_cast<CComboBox*>(GetDlgItem(1003));
    layers->GetLBText(layers->GetCurSel(), text);
    events.push_back("CBN_SELCHANGE " + std::to_string(layers->GetCurSel()) + " " + std::string(text));
  }
  void onRowChanged(NMHDR* header, LRESULT*) {
    auto change = reinterpret_cast<NMLISTVIEW*>(header);
    events.push_back("LVN_ITEMCHANGED " + std::to_string(change->iItem) + " " + std::to_string(change->uOldState) +
                     "->" + std::to_string(change->uNewState));
  }
  void onRowDoubleClick(NMHDR* header, LRESULT*) {
    auto activate = reinterpret_cast<NMITEMACTIVATE*>(header);
    events.push_back("NM_DBLCLK " + std::to_string(activate->iItem) + " data " + std::to_string(activate->lParam));
  }
  void onColumnClick(NMHDR* header, LRESULT*) {
    events.push_back("LVN_COLUMNCLICK " + std::to_string(reinterpret_cast<NMLISTVIEW*>(header)->iSubItem));
  }
  // The narrow build's form of the display text request.
  void onDisplayText(NMHDR* header, LRESULT*) {
    auto ask = reinterpret_cast<NMLVDISPINFO*>(header);
    std::snprintf(ask->item.pszText, std::size_t(ask->item.cchTextMax), "%d mm", int(ask->item.lParam) * 10);
  }
  LRESULT onItemChanged(WPARAM wParam, LPARAM lParam) {
    events.push_back("0x80C9 " + std::to_string(wParam) + " " + std::to_string(lParam));
    return 0;
  }

  DECLARE_MESSAGE_MAP()

 private:
  LengthStore& store_;
  ReflectingEdit edit_;
  CListCtrl list_;
  double length_ = 0;
  int repeat_ = 0;
  int kind_ = 0;
  CString layer_;
};

BEGIN_MESSAGE_MAP(LengthDialog, CDialog)
  ON_EN_CHANGE(1001, &LengthDialog::onLengthChange)
  ON_EN_KILLFOCUS(1001, &LengthDialog::onLengthLeft)
  ON_BN_CLICKED(1002, &LengthDialog::onRepeat)
  ON_CONTROL_RANGE(BN_CLICKED, 1004, 1005, &LengthDialog::onKind)
  ON_CBN_SELENDOK(1003, &LengthDialog::onLayerChosen)
  ON_CBN_SELCHANGE(1003, &LengthDialog::onLayerChange)
  ON_NOTIFY(LVN_ITEMCHANGED, 1006, &LengthDialog::onRowChanged)
  ON_NOTIFY(NM_DBLCLK, 1006, &LengthDialog::onRowDoubleClick)
  ON_NOTIFY(LVN_COLUMNCLICK, 1006, &LengthDialog::onColumnClick)
  ON_NOTIFY(LVN_GETDISPINFO, 1006, &LengthDialog::onDisplayText)
  ON_MESSAGE(WM_ITEM_CHANGED, &LengthDialog::onItemChanged)
END_MESSAGE_MAP()

using AfxDialog = vl::test::AfxTest;

TEST_F(AfxDialog, ScriptedLifeCycleSendsNotificationsInOrderAndSavesOnOk) {
  answer(u"360: set 1001 \"2500\"; check 1002; select 1003 #1; check 1005; select 1006 #1; "
         u"dblclick 1006 #2; column 1006 1; press 1");
  LengthStore store;
  LengthDialog dialog(store);
  EXPECT_EQ(dialog.DoModal(), IDOK);

  const std::vector<std::string> expected = {
      // Loading the members writes the edit, which sends EN_CHANGE as at home.
      "reflected EN_CHANGE 12.5", "EN_CHANGE 12.5", "init",
      "reflected EN_CHANGE 2500", "EN_CHANGE 2500", "EN_KILLFOCUS",
      "BN_CLICKED 1002 1", "0x80C9 7 1002",  // the posted message comes after the action
      "CBN_SELENDOK", "CBN_SELCHANGE 1 St\xECny",
      "BN_CLICKED 1005",
      "LVN_ITEMCHANGED 1 0->3",
      // A click on another row: the old one loses selection, then focus.
      "LVN_ITEMCHANGED 1 3->1", "LVN_ITEMCHANGED 1 1->0", "LVN_ITEMCHANGED 2 0->3", "NM_DBLCLK 2 data 102",
      "LVN_COLUMNCLICK 1",
      "OnOK",
  };
  EXPECT_EQ(dialog.events, expected);
  EXPECT_EQ(store.length, 2500);
  EXPECT_EQ(store.repeat, 1);
  EXPECT_EQ(store.kind, 1);
  EXPECT_EQ(store.layer, CString("Stěny"_cp1250));
  EXPECT_EQ(dialog.m_hWnd, nullptr);  // the windows are gone

  vl::afx::DialogRecord record = lastDialog();
  EXPECT_EQ(record.id, 360u);
  EXPECT_EQ(record.caption, u"Délka");
  EXPECT_EQ(record.result, IDOK);
  EXPECT_EQ(record.actionsRun, 8);
  EXPECT_FALSE(record.defaulted);
  EXPECT_TRUE(record.errors.empty());
}

TEST_F(AfxDialog, CancelAndCloseLeaveTheStoreUntouched) {
  for (const char16_t* line : {u"360: set 1001 \"1\"; check 1002; select 1003 \"Okna\"; cancel",
                               u"360: set 1001 \"1\"; close", u"360: set 1001 \"1\"; key 1002 escape"}) {
    answer(line);
    LengthStore store;
    LengthDialog dialog(store);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL) << vl::text::toUtf8(line);
    EXPECT_EQ(store.length, 12.5);
    EXPECT_EQ(store.repeat, 0);
    EXPECT_EQ(store.layer, CString("0"));
    EXPECT_EQ(std::count(dialog.events.begin(), dialog.events.end(), "OnOK"), 0);
  }
}

TEST_F(AfxDialog, WithoutAnAnswerTheDefaultButtonCloses) {
  LengthStore store;
  store.layer = "Ok";  // selects the first entry starting with it
  store.kind = 1;
  LengthDialog dialog(store);
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(store.length, 12.5);
  EXPECT_EQ(store.layer, CString("Okna"));
  EXPECT_EQ(store.kind, 1);
  vl::afx::DialogRecord record = lastDialog();
  EXPECT_FALSE(record.answered);
  EXPECT_TRUE(record.defaulted);
  EXPECT_EQ(record.result, IDOK);
}

TEST_F(AfxDialog, RefusedValueKeepsTheDialogOpenUntilTheFallbackCancels) {
  answer(u"360: set 1001 \"abc\"; press 1; set 4242 \"x\"; set 1007 \"y\"");
  LengthStore store;
  LengthDialog dialog(store);
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_EQ(store.length, 12.5);
  // The exchange complained twice: at the scripted OK and at the default one.
  const auto& boxes = vl::platform::headlessUi().boxes();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].text, u"Zadejte číslo.");
  vl::afx::DialogRecord record = lastDialog();
  EXPECT_TRUE(record.defaulted);
  EXPECT_FALSE(record.forced);
  EXPECT_EQ(record.actionsRun, 2);
  ASSERT_EQ(record.errors.size(), 2u);
  EXPECT_EQ(record.errors[0], "no such control (control 4242)");
  EXPECT_EQ(record.errors[1], "not an editable text (control 1007)");
  // Cancelling is what the dialog did, not a failed action.
  EXPECT_EQ(record.notes, std::vector<std::string>{"the default button left the dialog open; cancelled"});
}

class KeepEnterDialog : public LengthDialog {
 public:
  using LengthDialog::LengthDialog;
  BOOL PreTranslateMessage(MSG* msg) override {
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN && msg->hwnd == GetDlgItem(1001)->m_hWnd) {
      events.push_back("kept Enter");
      return TRUE;
    }
    return LengthDialog::PreTranslateMessage(msg);
  }
};

TEST_F(AfxDialog, EnterGoesThroughPreTranslateMessageThenToTheDefaultButton) {
  answer(u"360: key 1001 enter; key 1002 enter");
  LengthStore store;
  KeepEnterDialog dialog(store);
  EXPECT_EQ(dialog.DoModal(), IDOK);
  // The focus moving on to the check box takes it from the edit.
  const std::vector<std::string> tail(dialog.events.begin() + 3, dialog.events.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"kept Enter", "EN_KILLFOCUS", "OnOK"}));
  EXPECT_FALSE(lastDialog().defaulted);
}

TEST_F(AfxDialog, CallbackTextsAreAskedFromTheParentInItsOwnForm) {
  LengthStore store;
  LengthDialog dialog(store);
  DialogAction look;
  look.kind = ActionKind::call;
  look.callback = [&](CWnd& window) {
    CWnd& list = *window.GetDlgItem(1006);
    dialog.shownCallbackText = vl::afx::displayedItemText(list, 2, 1) + u"|" + vl::afx::displayedItemText(list, 1, 0);
    EXPECT_TRUE(static_cast<CListCtrl&>(list).isCallbackText(2, 1));
    EXPECT_EQ(static_cast<CListCtrl&>(list).GetItemText(1, 0), CString("řádek 1"_cp1250));
  };
  vl::afx::scriptedDriver().queue(360, vl::afx::DialogAnswer{{look}});
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.shownCallbackText, u"1020 mm|řádek 1");
}

TEST_F(AfxDialog, OwnerIsDisabledWhileTheDialogIsOpen) {
  CDialog owner;
  ASSERT_TRUE(owner.Create(361));
  LengthStore store;
  LengthDialog dialog(store);
  dialog.m_pParentWnd = &owner;
  bool ownerEnabledInside = true;
  DialogAction look;
  look.kind = ActionKind::call;
  look.callback = [&](CWnd& window) {
    ownerEnabledInside = owner.IsWindowEnabled();
    EXPECT_EQ(window.GetParent(), &owner);
  };
  vl::afx::scriptedDriver().queue(360, vl::afx::DialogAnswer{{look}});
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_FALSE(ownerEnabledInside);
  EXPECT_TRUE(owner.IsWindowEnabled());
  owner.DestroyWindow();
}

class SelfClosingDialog : public CDialog {
 public:
  SelfClosingDialog() : CDialog(360) {}
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    EndDialog(IDNO);  // nothing to show
    return TRUE;
  }
};

TEST_F(AfxDialog, DialogEndingInOnInitDialogLeavesItsAnswerQueued) {
  answer(u"360: cancel");
  SelfClosingDialog dialog;
  EXPECT_EQ(dialog.DoModal(), IDNO);
  EXPECT_EQ(vl::afx::scriptedDriver().pending(360), 1u);
  vl::afx::DialogRecord record = lastDialog();
  EXPECT_FALSE(record.answered);
  EXPECT_FALSE(record.defaulted);
  EXPECT_EQ(record.result, IDNO);
}

// A modal dialog ends through its own DestroyWindow, while its controls
// still exist, as MFC's DoModal ends.
class SavingDialog : public CDialog {
 public:
  SavingDialog() : CDialog(360) {}
  BOOL DestroyWindow() override {
    CString text;
    GetDlgItemText(1001, text);
    saved.push_back(std::string(text));
    return CDialog::DestroyWindow();
  }
  std::vector<std::string> saved;
};

TEST_F(AfxDialog, AModalDialogEndsThroughItsDestroyWindow) {
  answer(u"360: set 1001 \"2500\"; cancel");
  SavingDialog dialog;
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_EQ(dialog.saved, (std::vector<std::string>{"2500"}));
  EXPECT_EQ(dialog.m_hWnd, nullptr);
}

TEST_F(AfxDialog, MissingTemplateAnswersMinusOne) {
  CDialog missing(999);
  EXPECT_EQ(missing.DoModal(), -1);
  EXPECT_TRUE(vl::afx::dialogLog().empty());
}

class ModelessDialog : public CDialog {
 public:
  int destroyed = 0;
  std::u16string lastMessage;

 protected:
  // The controls are still there while the dialog hears WM_DESTROY.
  void OnDestroy() {
    ++destroyed;
    CString text;
    GetDlgItemText(1105, text);
    lastMessage = CStringW(text).view();
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ModelessDialog, CDialog)
  ON_WM_DESTROY()
END_MESSAGE_MAP()

TEST_F(AfxDialog, ModelessDialogLivesUntilDestroyed) {
  ModelessDialog dialog;
  ASSERT_TRUE(dialog.Create(361));
  dialog.ShowWindow(SW_SHOW);
  EXPECT_TRUE(dialog.IsWindowVisible());
  CWnd* remove = dialog.GetDlgItem(1108);
  ASSERT_NE(remove, nullptr);
  EXPECT_FALSE(remove->IsWindowEnabled());
  dialog.SetDlgItemText(1105, u"Zpráva");
  dialog.Invalidate();
  EXPECT_EQ(dialog.repaintRequests(), 1);
  dialog.EndDialog(IDOK);  // a modeless dialog is only hidden
  EXPECT_FALSE(dialog.IsWindowVisible());
  EXPECT_TRUE(dialog.DestroyWindow());
  EXPECT_EQ(dialog.destroyed, 1);
  EXPECT_EQ(dialog.lastMessage, u"Zpráva");
  EXPECT_EQ(dialog.m_hWnd, nullptr);
}

class StoppableDialog : public CDialog {
 public:
  bool stopped = false;

 protected:
  void onStop() { stopped = true; }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(StoppableDialog, CDialog)
  ON_BN_CLICKED(IDCANCEL, &StoppableDialog::onStop)
END_MESSAGE_MAP()

TEST_F(AfxDialog, ModelessDialogTakesOneActionPerMessagePump) {
  answer(u"361: set 1105 \"Čekejte\"; press 4242; cancel");
  StoppableDialog dialog;
  ASSERT_TRUE(dialog.Create(361));
  EXPECT_EQ(vl::afx::scriptedDriver().pending(361), 0u);
  vl::afx::pumpMessages();
  CString text;
  dialog.GetDlgItemText(1105, text);
  EXPECT_EQ(CStringW(text), CStringW(u"Čekejte"));
  EXPECT_FALSE(dialog.stopped);
  vl::afx::pumpMessages();  // the missing control is noted at once
  EXPECT_EQ(lastDialog().errors, std::vector<std::string>{"no such control (control 4242)"});
  EXPECT_EQ(lastDialog().id, 361u);
  vl::afx::pumpMessages();
  EXPECT_TRUE(dialog.stopped);
  EXPECT_TRUE(dialog.IsWindowVisible());  // the handler took Cancel: nothing else happens
  vl::afx::pumpMessages();
  dialog.DestroyWindow();
}

TEST_F(AfxDialog, ScriptAnswersParseOrSayWhy) {
  struct Good {
    const char16_t* line;
    UINT id;
    std::vector<ActionKind> kinds;
  };
  const Good good[] = {
      {u"360: ok", 360, {ActionKind::click}},
      {u"0x168: cancel; close", 360, {ActionKind::click, ActionKind::close}},
      {u"360:", 360, {}},
      {u"7: set 1001 \"a;b \\\"c\\\"\"; check 1002 off; check 1106 #2; select 3 #0; select 3 \"Okna\"", 7,
       {ActionKind::setText, ActionKind::check, ActionKind::check, ActionKind::select, ActionKind::selectText}},
      {u"7: select 1101 path 0/1; dblclick 1006 #2; column 1006 1; expand 1101 0; collapse 1101 0", 7,
       {ActionKind::select, ActionKind::doubleClick, ActionKind::columnClick, ActionKind::expand, ActionKind::expand}},
      {u"7: position 1103 5; key enter; key 1001 0x2E; press 2", 7,
       {ActionKind::setPosition, ActionKind::key, ActionKind::key, ActionKind::click}},
  };
  for (const Good& g : good) {
    UINT id = 0;
    vl::afx::DialogAnswer parsed;
    std::string error;
    ASSERT_TRUE(vl::afx::parseDialogAnswer(g.line, id, parsed, error)) << vl::text::toUtf8(g.line) << ": " << error;
    EXPECT_EQ(id, g.id);
    std::vector<ActionKind> kinds;
    for (const DialogAction& action : parsed.actions) kinds.push_back(action.kind);
    EXPECT_EQ(kinds, g.kinds) << vl::text::toUtf8(g.line);
  }
  UINT id = 0;
  vl::afx::DialogAnswer parsed;
  std::string error;
  ASSERT_TRUE(vl::afx::parseDialogAnswer(u"7: set 1001 \"a;b \\\"c\\\"\"; check 1106 #2 mixed", id, parsed, error));
  EXPECT_EQ(parsed.actions[0].text, u"a;b \"c\"");
  EXPECT_EQ(parsed.actions[1].item, 2);
  EXPECT_EQ(parsed.actions[1].value, BST_INDETERMINATE);

  for (const char16_t* bad : {u"set 1001 \"x\"", u"0: ok", u"70000: ok", u"360: set 1001", u"360: set 1001 x",
                              u"360: frob 1", u"360: check 1002 maybe", u"360: select 1003 2", u"360: ok 1",
                              u"360: key 1001 nothing", u"360: set 1001 \"open"}) {
    error.clear();
    EXPECT_FALSE(vl::afx::parseDialogAnswer(bad, id, parsed, error)) << vl::text::toUtf8(bad);
    EXPECT_FALSE(error.empty()) << vl::text::toUtf8(bad);
  }
}

}  // namespace
