// Controls keep their state and send their notifications when the user
// changes them.
#include <string>
#include <thread>
#include <vector>

#include "afx_fixture.h"
#include "platform/cp1250_literal.h"
#include "platform/threads.h"

using namespace vl::literals;

namespace {

class ControlsDialog : public CDialog {
 public:
  ControlsDialog() : CDialog(361) {}
  std::vector<std::string> events;
  HTREEITEM building = nullptr, floor2 = nullptr;

  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    tree_.SubclassDlgItem(1101, this);
    building = tree_.InsertItem("Budova");
    tree_.InsertItem("Patro 1", building);
    floor2 = tree_.InsertItem("Patro 2", building);
    tree_.SetItemData(floor2, 22);
    tree_.InsertItem("Místnost"_cp1250, floor2);
    auto* tabs = static_cast<CTabCtrl*>(GetDlgItem(1102));
    for (const char* name : {"Obecné"_cp1250, "Rozměry"_cp1250, "Zamčeno"_cp1250}) tabs->InsertItem(tabs->GetItemCount(), name);
    auto* slider = static_cast<CSliderCtrl*>(GetDlgItem(1103));
    slider->SetRange(0, 10);
    auto* spin = static_cast<CSpinButtonCtrl*>(GetDlgItem(1104));
    spin->SetRange32(1, 5);
    spin->SetBuddy(GetDlgItem(1105));
    spin->SetPos(2);
    auto* checks = static_cast<CCheckListBox*>(GetDlgItem(1106));
    checks->AddString("A");
    checks->AddString("B");
    checks->Enable(0, FALSE);
    auto* many = static_cast<CListBox*>(GetDlgItem(1107));
    for (const char* name : {"x", "y", "z"}) many->AddString(name);
    lazy = tree_.InsertItem(LPSTR_TEXTCALLBACK, building);
    tree_.SetItemData(lazy, 5);
    SetTimer(3, 500, nullptr);
    return TRUE;
  }
  HTREEITEM lazy = nullptr;

 protected:
  void onTreeSelection(NMHDR* header, LRESULT*) {
    auto change = reinterpret_cast<NMTREEVIEW*>(header);
    events.push_back("TVN_SELCHANGED " + std::string(tree_.GetItemText(change->itemNew.hItem)) + " data " +
                     std::to_string(change->itemNew.lParam));
  }
  // Collapsing the building is refused.
  void onExpanding(NMHDR* header, LRESULT* result) {
    auto change = reinterpret_cast<NMTREEVIEW*>(header);
    bool collapse = change->action == TVE_COLLAPSE;
    events.push_back(std::string("TVN_ITEMEXPANDING ") + (collapse ? "collapse" : "expand"));
    *result = collapse && change->itemNew.hItem == building;
  }
  void onTabChanging(NMHDR*, LRESULT* result) {
    auto* tabs = static_cast<CTabCtrl*>(GetDlgItem(1102));
    events.push_back("TCN_SELCHANGING " + std::to_string(tabs->GetCurSel()));
    *result = tabs->GetCurSel() == 1;  // the second tab may not be left
  }
  void onTabChange(NMHDR*, LRESULT*) {
    events.push_back("TCN_SELCHANGE " + std::to_string(static_cast<CTabCtrl*>(GetDlgItem(1102))->GetCurSel()));
  }
  void OnHScroll(UINT code, UINT position, CWnd* bar) {
    events.push_back("WM_HSCROLL " + std::to_string(code) + " " + std::to_string(position) + " from " +
                     std::to_string(bar->GetDlgCtrlID()));
  }
  void onSpin(NMHDR* header, LRESULT*) {
    auto change = reinterpret_cast<NMUPDOWN*>(header);
    events.push_back("UDN_DELTAPOS " + std::to_string(change->iPos) + " " + std::to_string(change->iDelta));
  }
  void onCheckChange() { events.push_back("CLBN_CHKCHANGE"); }
  void onMany() { events.push_back("LBN_SELCHANGE"); }
  void onRemove() { events.push_back("removed"); }
  void OnTimer(UINT_PTR id) {
    events.push_back("WM_TIMER " + std::to_string(id));
    KillTimer(id);
  }
  // The tree's texts given on request (the narrow build's form).
  void onTreeText(NMHDR* header, LRESULT*) {
    auto ask = reinterpret_cast<NMTVDISPINFO*>(header);
    std::snprintf(ask->item.pszText, std::size_t(ask->item.cchTextMax), "Sklep %d", int(ask->item.lParam));
  }
  DECLARE_MESSAGE_MAP()

 private:
  CTreeCtrl tree_;
};

BEGIN_MESSAGE_MAP(ControlsDialog, CDialog)
  ON_NOTIFY(TVN_SELCHANGED, 1101, &ControlsDialog::onTreeSelection)
  ON_NOTIFY(TVN_ITEMEXPANDING, 1101, &ControlsDialog::onExpanding)
  ON_NOTIFY(TCN_SELCHANGING, 1102, &ControlsDialog::onTabChanging)
  ON_NOTIFY(TCN_SELCHANGE, 1102, &ControlsDialog::onTabChange)
  ON_WM_HSCROLL()
  ON_NOTIFY(UDN_DELTAPOS, 1104, &ControlsDialog::onSpin)
  ON_CLBN_CHKCHANGE(1106, &ControlsDialog::onCheckChange)
  ON_LBN_SELCHANGE(1107, &ControlsDialog::onMany)
  ON_BN_CLICKED(1108, &ControlsDialog::onRemove)
  ON_WM_TIMER()
  ON_NOTIFY(TVN_GETDISPINFO, 1101, &ControlsDialog::onTreeText)
END_MESSAGE_MAP()

using AfxControls = vl::test::AfxTest;

TEST_F(AfxControls, UserActionsChangeStateAndNotify) {
  answer(u"361: expand 1101 0; select 1101 path 0/1; collapse 1101 0; expand 1101 0/1; "
         u"select 1102 #1; select 1102 #2; select 1102 \"Zamčeno\"; position 1103 15; position 1104 4; "
         u"check 1106 #1 on; check 1106 #0 on; select 1107 #0; select 1107 #2; press 1108; select 1101 path 3; "
         u"timer 3; timer 3");
  ControlsDialog dialog;
  std::vector<std::string> seen;
  vl::afx::DialogAction look;
  look.kind = vl::afx::ActionKind::call;
  look.callback = [&](CWnd& window) {
    auto& tree = *static_cast<CTreeCtrl*>(window.GetDlgItem(1101));
    seen.push_back(std::string(tree.GetItemText(tree.GetSelectedItem())));
    seen.push_back(vl::text::toUtf8(vl::afx::displayedTreeText(tree, dialog.lazy)));
    seen.push_back(tree.GetItemState(dialog.building, TVIS_EXPANDED) ? "expanded" : "collapsed");
    seen.push_back(tree.GetItemState(dialog.floor2, TVIS_EXPANDED) ? "expanded" : "collapsed");
    seen.push_back(std::to_string(static_cast<CTabCtrl*>(window.GetDlgItem(1102))->GetCurSel()));
    seen.push_back(std::to_string(static_cast<CSliderCtrl*>(window.GetDlgItem(1103))->GetPos()));
    CString buddy;
    window.GetDlgItemText(1105, buddy);
    seen.push_back(std::string(buddy));
    auto* checks = static_cast<CCheckListBox*>(window.GetDlgItem(1106));
    seen.push_back(std::to_string(checks->GetCheck(0)) + std::to_string(checks->GetCheck(1)));
    auto* many = static_cast<CListBox*>(window.GetDlgItem(1107));
    int picked[3] = {};
    int count = many->GetSelItems(3, picked);
    seen.push_back(std::to_string(count) + ":" + std::to_string(picked[0]) + std::to_string(picked[1]));
  };
  UINT id = 0;
  vl::afx::DialogAnswer parsed;
  std::string error;
  ASSERT_TRUE(vl::afx::parseDialogAnswer(u"361: cancel", id, parsed, error));
  // The look comes after the queued actions: append it to that answer.
  vl::afx::DialogAnswer queued;
  ASSERT_TRUE(vl::afx::scriptedDriver().answerFor(361, dialog, queued));
  queued.actions.push_back(look);
  queued.actions.push_back(parsed.actions[0]);
  vl::afx::scriptedDriver().queue(361, std::move(queued));

  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  const std::vector<std::string> expected = {
      "TVN_ITEMEXPANDING expand",
      "TVN_SELCHANGED Patro 2 data 22",
      "TVN_ITEMEXPANDING collapse",  // refused
      "TVN_ITEMEXPANDING expand",
      "TCN_SELCHANGING 0", "TCN_SELCHANGE 1",
      "TCN_SELCHANGING 1",  // refused twice: by index and by text
      "TCN_SELCHANGING 1",
      "WM_HSCROLL 4 10 from 1103", "WM_HSCROLL 8 0 from 1103",  // clamped to the range
      "UDN_DELTAPOS 2 2",
      "CLBN_CHKCHANGE",
      "LBN_SELCHANGE", "LBN_SELCHANGE",
      "WM_TIMER 3",  // killed by its handler: the second one finds no timer
  };
  EXPECT_EQ(dialog.events, expected);
  EXPECT_EQ(seen, (std::vector<std::string>{"Patro 2", "Sklep 5", "expanded", "expanded", "1", "10", "4", "01", "2:02"}));
  vl::afx::DialogRecord record = lastDialog();
  ASSERT_EQ(record.errors.size(), 4u);
  EXPECT_EQ(record.errors[3], "no timer 3 (control 0)");
  EXPECT_EQ(record.errors[0], "entry disabled (control 1106)");
  EXPECT_EQ(record.errors[1], "the control is disabled or hidden (control 1108)");
  EXPECT_EQ(record.errors[2], "no tree item 3 (control 1101)");
}

// Changes made by code: which send what.
TEST_F(AfxControls, CodeChangesKeepStateAndSendWhatTheySendAtHome) {
  ControlsDialog dialog;
  ASSERT_TRUE(dialog.Create(361));
  auto& tree = *static_cast<CTreeCtrl*>(dialog.GetDlgItem(1101));
  dialog.events.clear();
  EXPECT_TRUE(tree.SelectItem(dialog.floor2));
  EXPECT_TRUE(tree.Expand(dialog.building, TVE_COLLAPSE));  // by code: no TVN_ITEMEXPANDING
  EXPECT_EQ(dialog.events, std::vector<std::string>{"TVN_SELCHANGED Patro 2 data 22"});
  EXPECT_EQ(tree.GetCount(), 5u);
  EXPECT_EQ(tree.GetParentItem(dialog.floor2), dialog.building);
  EXPECT_EQ(tree.GetNextSiblingItem(tree.GetChildItem(dialog.building)), dialog.floor2);
  EXPECT_TRUE(tree.ItemHasChildren(dialog.floor2));
  EXPECT_TRUE(tree.DeleteItem(dialog.floor2));
  EXPECT_EQ(tree.GetCount(), 3u);
  EXPECT_EQ(tree.GetSelectedItem(), nullptr);

  auto& many = *static_cast<CListBox*>(dialog.GetDlgItem(1107));
  EXPECT_EQ(many.SetCurSel(1), LB_ERR);  // a multiple-selection box has no current selection
  EXPECT_EQ(many.SetSel(-1, TRUE), 0);
  EXPECT_EQ(many.GetSelCount(), 3);
  EXPECT_EQ(many.FindStringExact(-1, "Y"), 1);
  EXPECT_EQ(many.DeleteString(5), LB_ERR);

  CComboBox combo;
  ASSERT_TRUE(combo.Create(CBS_DROPDOWN | CBS_SORT, RECT{}, &dialog, 2000));
  for (const char* name : {"Okna", "dveře"_cp1250, "Stěny"_cp1250, "0"}) combo.AddString(name);
  CString first;
  combo.GetLBText(0, first);
  EXPECT_EQ(first, CString("0"));
  EXPECT_EQ(combo.FindString(-1, "st"), 3);
  EXPECT_EQ(combo.SelectString(-1, "DV"), 1);
  CString shown;
  combo.GetWindowText(shown);
  EXPECT_EQ(shown, CString("dveře"_cp1250));
  combo.SetItemData(1, 77);
  EXPECT_EQ(combo.GetItemData(1), 77u);
  EXPECT_EQ(combo.SetCurSel(9), CB_ERR);
  EXPECT_EQ(combo.GetCurSel(), -1);
  EXPECT_TRUE(dialog.events.size() == 1);  // none of this notified anyone

  CListCtrl list;
  ASSERT_TRUE(list.Create(LVS_REPORT, RECT{}, &dialog, 2001));
  list.InsertColumn(0, "A");
  for (int i = 0; i < 4; ++i) list.SetItemData(list.InsertItem(i, "r"), DWORD_PTR(10 - i));
  list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
  list.SetItemState(3, LVIS_SELECTED, LVIS_SELECTED);
  EXPECT_EQ(list.GetSelectedCount(), 2u);
  std::vector<int> rows;
  for (POSITION at = list.GetFirstSelectedItemPosition(); at;) rows.push_back(list.GetNextSelectedItem(at));
  EXPECT_EQ(rows, (std::vector<int>{1, 3}));
  list.SortItems([](LPARAM a, LPARAM b, LPARAM) { return int(a - b); }, 0);
  EXPECT_EQ(list.GetItemData(0), 7u);
  EXPECT_EQ(list.findRowByData(10), 3);
  list.SetCheck(2, TRUE);
  EXPECT_TRUE(list.GetCheck(2));
  EXPECT_FALSE(list.GetCheck(1));
  EXPECT_EQ(list.GetHeaderCtrl()->GetItemCount(), 1);
  dialog.DestroyWindow();
}

TEST_F(AfxControls, TheFirstExpansionByCodeIsToldAndScrollingMovesTheGrid) {
  ControlsDialog dialog;
  ASSERT_TRUE(dialog.Create(361));
  auto& tree = *static_cast<CTreeCtrl*>(dialog.GetDlgItem(1101));
  dialog.events.clear();
  HTREEITEM floor1 = tree.GetChildItem(dialog.building);
  EXPECT_TRUE(tree.Expand(dialog.building, TVE_EXPAND));
  EXPECT_TRUE(tree.GetItemState(dialog.building, TVIS_EXPANDEDONCE) & TVIS_EXPANDEDONCE);
  EXPECT_TRUE(tree.Expand(dialog.building, TVE_COLLAPSE));
  EXPECT_TRUE(tree.Expand(dialog.building, TVE_TOGGLE));
  EXPECT_TRUE(tree.Expand(floor1, TVE_EXPAND));  // nothing to open
  EXPECT_EQ(dialog.events, std::vector<std::string>{"TVN_ITEMEXPANDING expand"});

  // Lines: Budova, Patro 1, Patro 2, the lazy item.
  EXPECT_EQ(tree.GetFirstVisibleItem(), dialog.building);
  tree.SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
  EXPECT_EQ(tree.GetFirstVisibleItem(), floor1);
  EXPECT_EQ(tree.HitTest(CPoint(2 * CTreeCtrl::kIndent + 5, 4)), floor1);
  RECT rect{};
  ASSERT_TRUE(tree.GetItemRect(dialog.building, &rect, TRUE));
  EXPECT_EQ(rect.top, -CTreeCtrl::kItemHeight);
  for (int i = 0; i < 3; ++i) tree.SendMessage(WM_VSCROLL, SB_LINEUP, 0);
  EXPECT_EQ(tree.GetFirstVisibleItem(), dialog.building);
  dialog.DestroyWindow();
}

}  // namespace

namespace {

class CountingWindow : public CWnd {
 public:
  int received = 0;

 protected:
  LRESULT onPrivate(WPARAM, LPARAM) {
    ++received;
    return 0;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CountingWindow, CWnd)
  ON_MESSAGE(WM_APP + 0xC9, &CountingWindow::onPrivate)
END_MESSAGE_MAP()

// Posted messages wait for the pump of the thread that made the window.
TEST(AfxMessages, PostedMessagesGoToTheirWindowsThread) {
  CountingWindow window;
  ASSERT_TRUE(window.CreateControl(vl::platform::ControlKind::custom, u"", 0, RECT{}, nullptr, 0));
  int deliveredElsewhere = -1;
  std::thread other([&] {
    window.PostMessage(WM_APP + 0xC9);
    deliveredElsewhere = vl::afx::pumpMessages();
  });
  other.join();
  EXPECT_EQ(deliveredElsewhere, 0);
  EXPECT_EQ(window.received, 0);
  EXPECT_EQ(vl::afx::pumpMessages(), 1);
  EXPECT_EQ(window.received, 1);
  // A message for a window that is gone is dropped.
  window.PostMessage(WM_APP + 0xC9);
  window.DestroyWindow();
  EXPECT_EQ(vl::afx::pumpMessages(), 0);
}

}  // namespace

namespace {

class SizedWindow : public CWnd {
 public:
  std::vector<std::string> sizes;
  void OnSize(UINT, int width, int height) { sizes.push_back(std::to_string(width) + "x" + std::to_string(height)); }

 protected:
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(SizedWindow, CWnd)
  ON_WM_SIZE()
END_MESSAGE_MAP()

TEST(AfxWindows, MovesPlacementsAndDeferredMoves) {
  SizedWindow parent;
  ASSERT_TRUE(parent.CreateControl(vl::platform::ControlKind::custom, u"", WS_VISIBLE, RECT{0, 0, 300, 200}, nullptr, 0));
  CButton first, second;
  ASSERT_TRUE(first.Create(u"A", WS_VISIBLE, RECT{10, 10, 60, 30}, &parent, 1));
  ASSERT_TRUE(second.Create(u"B", WS_VISIBLE, RECT{70, 10, 120, 30}, &parent, 2));

  parent.MoveWindow(0, 0, 400, 250);
  parent.MoveWindow(5, 5, 400, 250);  // moved only: no WM_SIZE
  EXPECT_EQ(parent.sizes, std::vector<std::string>{"400x250"});

  HDWP moves = BeginDeferWindowPos(2);
  moves = DeferWindowPos(moves, first.m_hWnd, nullptr, 20, 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  moves = DeferWindowPos(moves, second.m_hWnd, nullptr, 0, 0, 80, 40, SWP_NOMOVE | SWP_NOZORDER);
  RECT before;
  first.GetWindowRect(&before);
  EXPECT_EQ(before.left, 10);  // nothing moves before the end
  EXPECT_TRUE(EndDeferWindowPos(moves));
  RECT a, b;
  first.GetWindowRect(&a);
  second.GetWindowRect(&b);
  EXPECT_EQ((std::vector<LONG>{a.left, a.top, a.right, a.bottom}), (std::vector<LONG>{20, 20, 70, 40}));
  EXPECT_EQ((std::vector<LONG>{b.left, b.top, b.right, b.bottom}), (std::vector<LONG>{70, 10, 150, 50}));
  EXPECT_FALSE(EndDeferWindowPos(moves));

  WINDOWPLACEMENT placement{};
  ASSERT_TRUE(parent.GetWindowPlacement(&placement));
  EXPECT_EQ(placement.rcNormalPosition.right, 405);
  placement.rcNormalPosition = RECT{1, 2, 201, 102};
  placement.showCmd = SW_HIDE;
  ASSERT_TRUE(parent.SetWindowPlacement(&placement));
  RECT client;
  parent.GetClientRect(&client);
  EXPECT_EQ(client.right, 200);
  EXPECT_FALSE(parent.IsWindowVisible());
  EXPECT_EQ(parent.sizes.back(), "200x100");
  parent.DestroyWindow();
  EXPECT_EQ(first.m_hWnd, nullptr);  // children go with their parent
}

}  // namespace

namespace {

TEST(AfxWindows, ToolTipsImageListsAndProgressKeepWhatTheyAreGiven) {
  CWnd owner;
  ASSERT_TRUE(owner.CreateControl(vl::platform::ControlKind::custom, u"", 0, RECT{}, nullptr, 0));
  CButton button;
  ASSERT_TRUE(button.Create(u"?", 0, RECT{}, &owner, 5));
  CToolTipCtrl tips;
  ASSERT_TRUE(tips.Create(&owner));
  EXPECT_TRUE(tips.AddTool(&button, u"Nápověda"));
  tips.UpdateTipText(u"Nová nápověda", &button);
  EXPECT_EQ(tips.GetToolCount(), 1);
  EXPECT_EQ(tips.toolTextW(&button), u"Nová nápověda");
  tips.DelTool(&button);
  EXPECT_EQ(tips.GetToolCount(), 0);

  CImageList images;
  EXPECT_EQ(images.Add(HICON(nullptr)), -1);  // not created yet
  ASSERT_TRUE(images.Create(16, 16, ILC_COLOR32 | ILC_MASK, 4, 4));
  CBitmap bitmap;
  EXPECT_EQ(images.Add(&bitmap, DWORD(0xFF00FF)), -1);  // no bitmap loaded
  bitmap.CreateBitmap(16, 16, 1, 32, nullptr);
  EXPECT_EQ(images.Add(&bitmap, DWORD(0xFF00FF)), 0);
  EXPECT_EQ(images.Add(LoadIconW(nullptr, MAKEINTRESOURCEW(IDI_APPLICATION))), 1);
  EXPECT_EQ(images.GetImageCount(), 2);
  CListCtrl list;
  ASSERT_TRUE(list.Create(LVS_REPORT, RECT{}, &owner, 6));
  list.SetImageList(&images, LVSIL_SMALL);

  CProgressCtrl progress;
  ASSERT_TRUE(progress.Create(0, RECT{}, &owner, 7));
  progress.SetRange32(0, 100);
  EXPECT_EQ(progress.SetPos(150), 0);
  EXPECT_EQ(progress.GetPos(), 100);
  EXPECT_EQ(progress.repaintRequests(), 1);
  owner.DestroyWindow();
}

}  // namespace

namespace {

TEST(AfxWindows, WindowsByClassNameAndOwnedMessageBoxes) {
  CWnd owner;
  ASSERT_TRUE(owner.CreateEx(0, "VarlekList", "Seznam", WS_VISIBLE, RECT{}, nullptr, 0));
  CWnd check, edit, list;
  ASSERT_TRUE(check.Create("BUTTON", u"Ano", WS_VISIBLE | 0x3, RECT{}, &owner, 10));
  ASSERT_TRUE(edit.Create(u"Edit", nullptr, WS_VISIBLE, RECT{}, &owner, 11));
  ASSERT_TRUE(list.CreateEx(0, "SysListView32", nullptr, WS_VISIBLE | LVS_REPORT, RECT{}, &owner, 12));
  // GetDlgItem hands out the attached objects; the kinds show in what the
  // driver may do with them.
  EXPECT_EQ(owner.GetDlgItem(10), &check);
  std::string error;
  vl::afx::DialogAction tick{vl::afx::ActionKind::check, 10, BST_CHECKED};
  EXPECT_TRUE(vl::afx::applyAction(owner, tick, error)) << error;
  EXPECT_EQ(owner.IsDlgButtonChecked(10), UINT(BST_CHECKED));
  vl::afx::DialogAction type{vl::afx::ActionKind::setText, 11, 0, -1, u"12"};
  EXPECT_TRUE(vl::afx::applyAction(owner, type, error)) << error;
  EXPECT_EQ(owner.GetDlgItemInt(11), 12u);
  vl::afx::DialogAction typeIntoList{vl::afx::ActionKind::setText, 12, 0, -1, u"x"};
  EXPECT_FALSE(vl::afx::applyAction(owner, typeIntoList, error));
  EXPECT_EQ(error, "not an editable text (control 12)");
  edit.ShowWindow(SW_HIDE);  // the user cannot reach a hidden control
  EXPECT_FALSE(vl::afx::applyAction(owner, type, error));

  vl::platform::headlessUi().clear();
  owner.MessageBox(u"Hotovo", nullptr, MB_OK);
  owner.MessageBox("Hotovo", "", MB_OK);
  const auto& boxes = vl::platform::headlessUi().boxes();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].owner, owner.m_hWnd);
  EXPECT_EQ(boxes[0].caption, u"Error");
  EXPECT_EQ(boxes[1].caption, u"");
  vl::platform::headlessUi().clear();
  owner.DestroyWindow();
}

}  // namespace

namespace {

// A custom control that drags: it captures the mouse on the button going
// down and releases it on the way up.
class Splitter : public CWnd {
 public:
  std::vector<std::string> seen;

 protected:
  void OnLButtonDown(UINT keys, CPoint at) {
    seen.push_back("down " + std::to_string(at.x) + "," + std::to_string(at.y) + (keys & MK_LBUTTON ? " L" : ""));
    SetCapture();
  }
  void OnMouseMove(UINT keys, CPoint at) {
    seen.push_back("move " + std::to_string(at.x) + (keys & MK_LBUTTON ? " L" : ""));
  }
  void OnLButtonUp(UINT, CPoint at) {
    seen.push_back("up " + std::to_string(at.x));
    ReleaseCapture();
  }
  void OnCaptureChanged(CWnd*) { seen.push_back("capture lost"); }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(Splitter, CWnd)
  ON_WM_LBUTTONDOWN()
  ON_WM_MOUSEMOVE()
  ON_WM_LBUTTONUP()
  ON_WM_CAPTURECHANGED()
END_MESSAGE_MAP()

// A parent that takes right presses before its children see them.
class RightPressTaker : public CWnd {
 public:
  std::vector<std::string> taken;
  BOOL PreTranslateMessage(MSG* msg) override {
    if (msg->message != WM_RBUTTONDOWN && msg->message != WM_LBUTTONUP) return FALSE;
    taken.push_back(std::to_string(msg->message) + " at " + std::to_string(msg->pt.x) + "," +
                    std::to_string(msg->pt.y) + " t" + std::to_string(msg->time));
    return msg->message == WM_RBUTTONDOWN;
  }
};

TEST(AfxWindows, MouseMessagesPassPreTranslateMessageFirst) {
  vl::platform::TestClock clock;
  clock.tickCount = 5000;
  vl::platform::setTestClock(&clock);
  RightPressTaker dialog;
  ASSERT_TRUE(dialog.CreateControl(vl::platform::ControlKind::custom, u"", WS_VISIBLE, CRect(0, 0, 100, 100), nullptr, 0));
  Splitter splitter;
  ASSERT_TRUE(splitter.CreateEx(0, "VarlekSplitter", nullptr, WS_VISIBLE, CRect(0, 40, 100, 44), &dialog, 30));
  UINT id = 0;
  vl::afx::DialogAnswer script;
  std::string error;
  ASSERT_TRUE(vl::afx::parseDialogAnswer(u"1: mouse 30 5 2 rdown; mouse 30 6 3 click", id, script, error)) << error;
  for (const vl::afx::DialogAction& action : script.actions) EXPECT_TRUE(vl::afx::applyAction(dialog, action, error));
  // The message's time and cursor point; the taken press never reaches the
  // control, the release it let pass does.
  EXPECT_EQ(dialog.taken, (std::vector<std::string>{"516 at 5,2 t5000", "514 at 6,3 t5000"}));
  EXPECT_EQ(splitter.seen, (std::vector<std::string>{"down 6,3 L", "up 6", "capture lost"}));
  dialog.DestroyWindow();
  vl::platform::setTestClock(nullptr);
}

TEST(AfxWindows, MouseActionsGoToTheCapture) {
  CWnd dialog;
  ASSERT_TRUE(dialog.CreateControl(vl::platform::ControlKind::custom, u"", WS_VISIBLE, CRect(0, 0, 100, 100), nullptr, 0));
  Splitter splitter;
  CWnd other;
  ASSERT_TRUE(splitter.CreateEx(0, "VarlekSplitter", nullptr, WS_VISIBLE, CRect(0, 40, 100, 44), &dialog, 30));
  ASSERT_TRUE(other.Create("Static", "", WS_VISIBLE, CRect(0, 50, 100, 60), &dialog, 31));
  UINT id = 0;
  vl::afx::DialogAnswer script;
  std::string error;
  ASSERT_TRUE(vl::afx::parseDialogAnswer(u"1: mouse 30 5 2 down; mouse 31 -3 0 drag; mouse 31 7 0 up; mouse 31 1 1",
                                         id, script, error))
      << error;
  for (const vl::afx::DialogAction& action : script.actions) EXPECT_TRUE(vl::afx::applyAction(dialog, action, error));
  // The moves and the release over the other control still reach the splitter.
  EXPECT_EQ(splitter.seen, (std::vector<std::string>{"down 5,2 L", "move -3 L", "up 7", "capture lost"}));
  EXPECT_EQ(CWnd::GetCapture(), nullptr);
  EXPECT_FALSE(vl::afx::parseDialogAnswer(u"1: mouse 30 5 2 hover", id, script, error));
  dialog.DestroyWindow();

  CRect box(10, 20, 110, 70);
  EXPECT_EQ(box.Width(), 100);
  EXPECT_TRUE(box.PtInRect(CPoint(10, 20)));
  EXPECT_FALSE(box.PtInRect(CPoint(110, 20)));  // the right edge lies outside
  CRect overlap;
  EXPECT_TRUE(overlap.IntersectRect(box, CRect(100, 60, 200, 200)));
  EXPECT_EQ(overlap, CRect(100, 60, 110, 70));
  EXPECT_FALSE(overlap.IntersectRect(box, CRect(200, 200, 300, 300)));
  EXPECT_TRUE(overlap.IsRectEmpty());
}

}  // namespace

namespace {

class GridDialog : public CDialog {
 public:
  std::vector<std::string> events;

 protected:
  void onClick(NMHDR* header, LRESULT*) {
    auto click = reinterpret_cast<NMITEMACTIVATE*>(header);
    events.push_back(std::string(header->code == NM_DBLCLK ? "NM_DBLCLK " : "NM_CLICK ") +
                     std::to_string(click->iItem) + "/" + std::to_string(click->iSubItem));
  }
  void onTreeClick(NMHDR*, LRESULT*) { events.push_back("tree NM_CLICK"); }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(GridDialog, CDialog)
  ON_NOTIFY(NM_CLICK, 1006, &GridDialog::onClick)
  ON_NOTIFY(NM_DBLCLK, 1006, &GridDialog::onClick)
  ON_NOTIFY(NM_CLICK, 1101, &GridDialog::onTreeClick)
END_MESSAGE_MAP()

// Rows, cells and tree items lie on a notional grid that the hit tests and
// the mouse actions share.
TEST_F(AfxControls, HitTestsAndClicksOnTheNotionalGrid) {
  GridDialog dialog;
  ASSERT_TRUE(dialog.Create(360));
  auto& list = *static_cast<CListCtrl*>(dialog.GetDlgItem(1006));
  list.InsertColumn(0, "Název", LVCFMT_LEFT, 80);
  list.InsertColumn(1, "Délka", LVCFMT_LEFT, 60);
  for (int row = 0; row < 3; ++row) list.InsertItem(row, "r");
  CRect cell;
  ASSERT_TRUE(list.GetSubItemRect(2, 1, LVIR_BOUNDS, cell));
  EXPECT_EQ(cell, CRect(80, 52, 140, 68));
  EXPECT_EQ(list.HitTest(cell.CenterPoint()), 2);
  UINT flags = 0;
  EXPECT_EQ(list.HitTest(CPoint(10, 5), &flags), -1);
  EXPECT_EQ(flags, LVHT_ABOVE);

  std::string error;
  vl::afx::DialogAction click{vl::afx::ActionKind::mouse, 1006};
  click.x = 100, click.y = 40;  // row 1, column 1
  ASSERT_TRUE(vl::afx::applyAction(dialog, click, error)) << error;
  EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 1);
  click.text = u"dblclick";
  click.y = 60;
  ASSERT_TRUE(vl::afx::applyAction(dialog, click, error));
  EXPECT_EQ(dialog.events, (std::vector<std::string>{"NM_CLICK 1/1", "NM_CLICK 2/1", "NM_DBLCLK 2/1"}));

  // The tree in the other dialog: collapsed children are not on the grid.
  CDialog trees;
  ASSERT_TRUE(trees.Create(361));
  auto& tree = *static_cast<CTreeCtrl*>(trees.GetDlgItem(1101));
  HTREEITEM root = tree.InsertItem("Budova");
  HTREEITEM child = tree.InsertItem("Patro", root);
  HTREEITEM next = tree.InsertItem("Pozemek");
  RECT where;
  EXPECT_FALSE(tree.GetItemRect(child, &where, TRUE));
  ASSERT_TRUE(tree.GetItemRect(next, &where, TRUE));
  EXPECT_EQ(where.top, 16);
  tree.Expand(root, TVE_EXPAND);
  ASSERT_TRUE(tree.GetItemRect(next, &where, TRUE));
  EXPECT_EQ(where.top, 32);
  EXPECT_EQ(tree.HitTest(CPoint(40, 20)), child);
  flags = 0;
  EXPECT_EQ(tree.HitTest(CPoint(5, 20), &flags), child);
  EXPECT_EQ(flags, TVHT_ONITEMINDENT);
  EXPECT_EQ(tree.HitTest(CPoint(40, 60)), nullptr);
  vl::afx::DialogAction treeClick{vl::afx::ActionKind::mouse, 1101};
  treeClick.x = 40, treeClick.y = 36;
  ASSERT_TRUE(vl::afx::applyAction(trees, treeClick, error));
  EXPECT_EQ(tree.GetSelectedItem(), next);
  tree.SelectDropTarget(child);
  EXPECT_EQ(tree.GetNextItem(nullptr, TVGN_DROPHILITE), child);
  trees.DestroyWindow();
  dialog.DestroyWindow();
}

class MenuDialog : public CDialog {
 public:
  std::vector<std::string> events;
  LRESULT rightClickAnswer = 0;

  void OnContextMenu(CWnd* window, CPoint at) {
    events.push_back("menu " + std::to_string(window ? window->GetDlgCtrlID() : 0) + " " +
                     std::to_string(at.x) + "," + std::to_string(at.y));
  }

 protected:
  void onRightClick(NMHDR*, LRESULT* result) {
    events.push_back("NM_RCLICK");
    *result = rightClickAnswer;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(MenuDialog, CDialog)
  ON_NOTIFY(NM_RCLICK, 1006, &MenuDialog::onRightClick)
  ON_WM_CONTEXTMENU()
END_MESSAGE_MAP()

// A right click on a list view that its parent leaves alone asks for the
// context menu at the point, and the list passes the request to its
// parent; an answered NM_RCLICK asks nothing.
TEST_F(AfxControls, ARightClickOnAListAsksItsParentForTheContextMenu) {
  MenuDialog dialog;
  ASSERT_TRUE(dialog.Create(360));
  vl::afx::DialogAction click{vl::afx::ActionKind::mouse, 1006};
  click.x = 30, click.y = 40;
  click.text = u"right";
  std::string error;
  ASSERT_TRUE(vl::afx::applyAction(dialog, click, error)) << error;
  dialog.rightClickAnswer = 1;
  ASSERT_TRUE(vl::afx::applyAction(dialog, click, error)) << error;
  EXPECT_EQ(dialog.events, (std::vector<std::string>{"NM_RCLICK", "menu 1006 30,40", "NM_RCLICK"}));

  // The classes of the controls, as a walk through a dialog looks at them.
  char name[32];
  EXPECT_EQ(GetClassNameA(dialog.GetDlgItem(1006)->m_hWnd, name, sizeof name), 13);
  EXPECT_STREQ(name, "SysListView32");
  EXPECT_EQ(GetClassNameA(dialog.GetDlgItem(1003)->m_hWnd, name, sizeof name), 8);
  EXPECT_STREQ(name, "ComboBox");
  EXPECT_EQ(GetClassNameA(dialog.m_hWnd, name, 4), 3);
  EXPECT_STREQ(name, "#32");
  EXPECT_EQ(GetClassNameA(nullptr, name, sizeof name), 0);
  dialog.DestroyWindow();
}

// A right button released on any other control asks for its context menu
// at the point, which reaches the dialog as the control's request.
TEST_F(AfxControls, ARightButtonReleasedOnAControlAsksForItsContextMenu) {
  MenuDialog dialog;
  ASSERT_TRUE(dialog.Create(360));
  vl::afx::DialogAction click{vl::afx::ActionKind::mouse, 1002};
  click.x = 5, click.y = 6;
  click.text = u"right";
  std::string error;
  ASSERT_TRUE(vl::afx::applyAction(dialog, click, error)) << error;
  EXPECT_EQ(dialog.events, (std::vector<std::string>{"menu 1002 5,6"}));
  dialog.DestroyWindow();
}

// A list box's entries lie from its top entry down, each its own height.
TEST_F(AfxControls, AListBoxEntryRectangleCountsFromTheTopEntry) {
  CDialog dialog(361);
  ASSERT_TRUE(dialog.Create(361));
  CListBox* list = static_cast<CListBox*>(dialog.GetDlgItem(1106));
  ASSERT_NE(list, nullptr);
  for (const char* name : {"a", "b", "c", "d"})
    list->AddString(name);
  CRect client, rect;
  list->GetClientRect(&client);
  const int h = list->GetItemHeight(0);
  ASSERT_EQ(list->GetItemRect(2, &rect), 0);
  EXPECT_EQ(rect, CRect(0, 2 * h, client.Width(), 3 * h));
  list->SetTopIndex(1);
  ASSERT_EQ(list->GetItemRect(0, &rect), 0);
  EXPECT_EQ(rect, CRect(0, -h, client.Width(), 0));
  EXPECT_EQ(list->GetItemRect(4, &rect), LB_ERR);
  dialog.DestroyWindow();
}

}  // namespace

namespace {

// A list whose own class sorts on a click on a column caption, as the item
// lists do.
class SortingList : public CListCtrl {
 public:
  std::vector<int> sorted;

 protected:
  void onHeaderClick(NMHDR* header, LRESULT*) { sorted.push_back(reinterpret_cast<NMHEADER*>(header)->iItem); }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(SortingList, CListCtrl)
  ON_NOTIFY(HDN_ITEMCLICK, 0, &SortingList::onHeaderClick)
END_MESSAGE_MAP()

class DragDialog : public CDialog {
 public:
  std::vector<std::string> events;
  SortingList sorting;

 protected:
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    return TRUE;
  }
  void onColumn(NMHDR* header, LRESULT*) {
    events.push_back("LVN_COLUMNCLICK " + std::to_string(header->idFrom) + " " +
                     std::to_string(reinterpret_cast<NMLISTVIEW*>(header)->iSubItem));
  }
  void onListDrag(NMHDR* header, LRESULT*) {
    auto drag = reinterpret_cast<NMLISTVIEW*>(header);
    events.push_back("LVN_BEGINDRAG " + std::to_string(drag->iItem) + " at " + std::to_string(drag->ptAction.y));
  }
  void onTreeDrag(NMHDR* header, LRESULT*) {
    auto drag = reinterpret_cast<NMTREEVIEW*>(header);
    events.push_back("TVN_BEGINDRAG " + std::to_string(drag->itemNew.lParam) + " at " +
                     std::to_string(drag->ptDrag.x) + "," + std::to_string(drag->ptDrag.y));
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(DragDialog, CDialog)
  ON_NOTIFY(LVN_COLUMNCLICK, 1006, &DragDialog::onColumn)
  ON_NOTIFY(LVN_BEGINDRAG, 1006, &DragDialog::onListDrag)
  ON_NOTIFY(TVN_BEGINDRAG, 1101, &DragDialog::onTreeDrag)
END_MESSAGE_MAP()

vl::afx::DialogAction mouseAt(int control, int x, int y, const char16_t* how) {
  vl::afx::DialogAction action{vl::afx::ActionKind::mouse, control};
  action.x = x, action.y = y;
  action.text = how;
  return action;
}

TEST_F(AfxControls, HeaderClicksAndDragsNotifyAsAtHome) {
  DragDialog dialog;
  ASSERT_TRUE(dialog.Create(360));
  auto& list = *static_cast<CListCtrl*>(dialog.GetDlgItem(1006));
  list.InsertColumn(0, "Název", LVCFMT_LEFT, 80);
  list.InsertColumn(1, "Délka", LVCFMT_LEFT, 60);
  for (int row = 0; row < 3; ++row) list.InsertItem(row, "r");
  std::string error;
  vl::afx::DialogAction column{vl::afx::ActionKind::columnClick, 1006};
  column.value = 1;
  ASSERT_TRUE(vl::afx::applyAction(dialog, column, error)) << error;
  ASSERT_TRUE(vl::afx::applyAction(dialog, mouseAt(1006, 90, 5, u"click"), error));  // caption of column 1
  // Down on row 2, a move with the button held begins one drag.
  for (const vl::afx::DialogAction& step :
       {mouseAt(1006, 10, 60, u"down"), mouseAt(1006, 12, 70, u"drag"), mouseAt(1006, 14, 80, u"drag"),
        mouseAt(1006, 14, 80, u"up"), mouseAt(1006, 20, 90, u"drag")})
    ASSERT_TRUE(vl::afx::applyAction(dialog, step, error)) << error;
  EXPECT_EQ(dialog.events, (std::vector<std::string>{"LVN_COLUMNCLICK 1006 1", "LVN_COLUMNCLICK 1006 1",
                                                     "LVN_BEGINDRAG 2 at 70"}));

  // A list whose class takes the header click: the parent hears nothing.
  dialog.events.clear();
  ASSERT_TRUE(dialog.sorting.SubclassDlgItem(1006, &dialog));
  column.value = 0;
  ASSERT_TRUE(vl::afx::applyAction(dialog, column, error));
  EXPECT_EQ(dialog.sorting.sorted, std::vector<int>{0});
  EXPECT_TRUE(dialog.events.empty());
  dialog.DestroyWindow();

  DragDialog trees;
  ASSERT_TRUE(trees.Create(361));
  auto& tree = *static_cast<CTreeCtrl*>(trees.GetDlgItem(1101));
  HTREEITEM first = tree.InsertItem("Budova");
  tree.SetItemData(first, 7);
  HTREEITEM second = tree.InsertItem("Pozemek");
  tree.SetItemData(second, 8);
  for (const vl::afx::DialogAction& step :
       {mouseAt(1101, 40, 20, u"down"), mouseAt(1101, 45, 30, u"drag"), mouseAt(1101, 50, 40, u"drag")})
    ASSERT_TRUE(vl::afx::applyAction(trees, step, error)) << error;
  EXPECT_EQ(tree.GetSelectedItem(), second);
  // Pressed on no item: no drag.
  for (const vl::afx::DialogAction& step : {mouseAt(1101, 40, 90, u"down"), mouseAt(1101, 45, 95, u"drag")})
    ASSERT_TRUE(vl::afx::applyAction(trees, step, error)) << error;
  EXPECT_EQ(trees.events, std::vector<std::string>{"TVN_BEGINDRAG 8 at 45,30"});
  trees.DestroyWindow();
}

}  // namespace

namespace {

// A drop-down combo's window is its closed selection field; the height
// given is its list's. A simple combo keeps the whole height.
TEST_F(AfxControls, DropDownCombosAreAsHighAsTheirClosedField) {
  CDialog dialog(360);
  ASSERT_TRUE(dialog.Create(360));
  CRect fromTemplate;
  dialog.GetDlgItem(1003)->GetWindowRect(&fromTemplate);
  EXPECT_EQ(fromTemplate.Height(), 22) << "template height 60";
  EXPECT_EQ(fromTemplate.Width(), 100);
  CComboBox simple, list, drawn;
  ASSERT_TRUE(simple.Create(CBS_SIMPLE, RECT{0, 0, 80, 90}, &dialog, 2100));
  ASSERT_TRUE(list.Create(CBS_DROPDOWNLIST, RECT{0, 0, 80, 90}, &dialog, 2101));
  ASSERT_TRUE(drawn.Create(CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED, RECT{0, 0, 80, 90}, &dialog, 2102));
  CRect rect;
  simple.GetWindowRect(&rect);
  EXPECT_EQ(rect.Height(), 90);
  list.GetWindowRect(&rect);
  EXPECT_EQ(rect.Height(), 22);
  EXPECT_EQ(drawn.SetItemHeight(-1, 30), 0);
  drawn.GetWindowRect(&rect);
  EXPECT_EQ(rect.Height(), 36) << "an owner-drawn field's height, with its border";
  dialog.DestroyWindow();
}

}  // namespace
