// The framework's windows seen through the window calls of ui.h: one
// enabled state, the host's main window as a dialog's owner, one queue for
// posted messages; and the smaller framework services the tool dialogs use
// (icons, the attach hook, the end result, controls inside containers).
#include <thread>

#include "platform/system.h"
#include "platform/threads.h"

#include "afx_fixture.h"

namespace {

using AfxWindowSystem = vl::test::AfxTest;

TEST_F(AfxWindowSystem, OneEnabledStateForBothInterfaces) {
  CWnd window;
  ASSERT_TRUE(window.CreateControl(vl::platform::ControlKind::custom, "", WS_VISIBLE, RECT{0, 0, 10, 10}, nullptr, 0));
  HWND handle = window.m_hWnd;
  EXPECT_TRUE(IsWindowEnabled(handle));
  EXPECT_FALSE(EnableWindow(handle, FALSE)) << "it was enabled";
  EXPECT_FALSE(window.IsWindowEnabled()) << "ui.h disabled the framework's window";
  EXPECT_TRUE(EnableWindow(handle, FALSE)) << "it was disabled";
  window.EnableWindow(TRUE);
  EXPECT_TRUE(IsWindowEnabled(handle)) << "CWnd enabled it for ui.h";
  window.DestroyWindow();
  EXPECT_FALSE(IsWindow(handle));
  EXPECT_FALSE(IsWindowEnabled(handle));
}

TEST_F(AfxWindowSystem, TheHostsMainWindowOwnsAModalDialog) {
  HWND main = vl::platform::createWindowHandle();
  EnableWindow(main, FALSE);
  EnableWindow(main, TRUE);
  CWnd* owner = CWnd::FromHandle(main);
  ASSERT_NE(owner, nullptr) << "a window of ui.h is taken in";
  EXPECT_EQ(owner->m_hWnd, main);

  BOOL enabledWhileOpen = TRUE;
  vl::afx::DialogAction look;
  look.kind = vl::afx::ActionKind::call;
  look.callback = [&](CWnd&) { enabledWhileOpen = IsWindowEnabled(main); };
  vl::afx::DialogAnswer script;
  script.actions = {look};
  vl::afx::scriptedDriver().queue(370, script);
  CDialog dialog(370, owner);
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_FALSE(enabledWhileOpen) << "the dialog disabled its owner";
  EXPECT_TRUE(IsWindowEnabled(main)) << "and enabled it again";

  // A main window that starts disabled stays so after the dialog.
  EnableWindow(main, FALSE);
  CDialog second(370, CWnd::FromHandle(main));
  EXPECT_EQ(second.DoModal(), IDOK);
  EXPECT_FALSE(IsWindowEnabled(main));

  vl::platform::destroyWindowHandle(main);
  EXPECT_EQ(CWnd::FromHandle(main), nullptr) << "the framework forgot the window with it";
  EXPECT_EQ(CWnd::FromHandle(reinterpret_cast<HWND>(0x1234)), nullptr) << "no window at all";
}

class Listener : public CWnd {
 public:
  std::vector<UINT> heard;
  LRESULT onPrivate(WPARAM wParam, LPARAM) {
    heard.push_back(UINT(wParam));
    return LRESULT(wParam) * 2;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(Listener, CWnd)
  ON_MESSAGE(WM_APP + 1, &Listener::onPrivate)
END_MESSAGE_MAP()

TEST_F(AfxWindowSystem, PostedMessagesComeThroughPeekMessageInOrder) {
  Listener window;
  ASSERT_TRUE(window.CreateControl(vl::platform::ControlKind::custom, "", 0, RECT{}, nullptr, 0));
  Listener other;
  ASSERT_TRUE(other.CreateControl(vl::platform::ControlKind::custom, "", 0, RECT{}, nullptr, 0));
  window.PostMessage(WM_APP + 1, 1);
  other.PostMessage(WM_APP + 1, 2);
  window.PostMessage(WM_APP + 1, 3);
  PostQuitMessage(9);

  MSG msg{};
  bool otherThreadSees = true;
  std::thread([&] {
    MSG m;
    otherThreadSees = PeekMessageW(&m, nullptr, 0, 0, PM_NOREMOVE);
  }).join();
  EXPECT_FALSE(otherThreadSees) << "the messages belong to the thread that made the windows";

  ASSERT_TRUE(PeekMessageW(&msg, other.m_hWnd, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(msg.wParam, 2u) << "the window filter";
  ASSERT_TRUE(PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE));
  EXPECT_EQ(msg.message, WM_QUIT) << "the range filter passes the posted ones by";

  std::vector<WPARAM> taken;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    taken.push_back(msg.wParam);
    if (msg.message == WM_QUIT) break;
    TranslateMessage(&msg);
    EXPECT_EQ(DispatchMessageW(&msg), LRESULT(msg.wParam) * 2);
  }
  EXPECT_EQ(taken, (std::vector<WPARAM>{1, 2, 3, 9})) << "posted messages first, the quit message last";
  EXPECT_EQ(window.heard, (std::vector<UINT>{1, 3}));
  EXPECT_EQ(other.heard, (std::vector<UINT>{2}));
  EXPECT_EQ(vl::afx::pumpMessages(), 0) << "nothing left for the framework's pump";

  window.PostMessage(WM_APP + 1, 4);
  window.DestroyWindow();
  EXPECT_FALSE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) << "a message for a window that is gone is dropped";
  EXPECT_EQ(DispatchMessageW(&msg), 0);
}

class Hooked : public CWnd {
 public:
  int hooked = 0;
  HWND seen = nullptr;
  void PreSubclassWindow() override {
    ++hooked;
    seen = m_hWnd;
  }
};

class HookDialog : public CDialog {
 public:
  HookDialog() : CDialog(370) {}
  Hooked edit;
  void DoDataExchange(CDataExchange* dx) override { DDX_Control(dx, 1201, edit); }
};

TEST_F(AfxWindowSystem, AttachHookIconsAndTheEndResult) {
  HookDialog dialog;
  HICON big = reinterpret_cast<HICON>(0x10), small = reinterpret_cast<HICON>(0x20);
  HWND editWindow = nullptr;
  HICON seenBig = nullptr, seenSmall = nullptr, sentBig = nullptr;
  vl::afx::DialogAction look;
  look.kind = vl::afx::ActionKind::call;
  look.callback = [&](CWnd& shown) {
    editWindow = shown.GetDlgItem(1201)->m_hWnd;
    shown.SetIcon(big, TRUE);
    shown.SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small));
    seenBig = shown.GetIcon(TRUE);
    seenSmall = reinterpret_cast<HICON>(shown.SendMessage(WM_GETICON, ICON_SMALL, 0));
    sentBig = reinterpret_cast<HICON>(shown.SendMessage(WM_GETICON, ICON_BIG, 0));
    static_cast<CDialog&>(shown).EndDialog(42);
  };
  vl::afx::DialogAnswer script;
  script.actions = {look};
  vl::afx::scriptedDriver().queue(370, script);
  EXPECT_EQ(dialog.DoModal(), 42);
  EXPECT_EQ(dialog.modalResult(), 42);
  EXPECT_EQ(dialog.edit.hooked, 1) << "DDX_Control attached it once, through the hook";
  EXPECT_EQ(dialog.edit.seen, editWindow);
  EXPECT_EQ(seenBig, big);
  EXPECT_EQ(seenSmall, small);
  EXPECT_EQ(sentBig, big);

  CWnd plain;
  EXPECT_EQ(plain.GetIcon(TRUE), nullptr);
}

TEST_F(AfxWindowSystem, ScriptsReachControlsInsideContainers) {
  class ContainerDialog : public CDialog {
   public:
    ContainerDialog() : CDialog(370) {}
    CWnd group, inner;
    CButton check;
    BOOL OnInitDialog() override {
      CDialog::OnInitDialog();
      group.CreateControl(vl::platform::ControlKind::custom, "", WS_VISIBLE, RECT{0, 0, 100, 50}, this, 1400);
      inner.CreateControl(vl::platform::ControlKind::custom, "", WS_VISIBLE, RECT{0, 0, 90, 40}, &group, 1401);
      check.Create("Zaokrouhlit", WS_VISIBLE | BS_AUTOCHECKBOX, RECT{0, 0, 80, 10}, &inner, 1500);
      return TRUE;
    }
  };
  ContainerDialog dialog;
  int state = -1;
  UINT id = 0;
  vl::afx::DialogAnswer script;
  std::string error;
  ASSERT_TRUE(vl::afx::parseDialogAnswer(u"370: check 1500", id, script, error)) << error;
  vl::afx::DialogAction look;
  look.kind = vl::afx::ActionKind::call;
  look.callback = [&](CWnd&) { state = dialog.check.GetCheck(); };
  script.actions.push_back(look);
  vl::afx::scriptedDriver().queue(id, script);
  EXPECT_EQ(dialog.DoModal(), IDOK);
  vl::afx::DialogRecord record = lastDialog();
  EXPECT_TRUE(record.errors.empty()) << (record.errors.empty() ? "" : record.errors.front());
  EXPECT_EQ(record.actionsRun, 2);
  EXPECT_EQ(state, BST_CHECKED) << "the check box two windows down was reached";
}

// Background threads post to a dialog: the `wait` action waits until they
// are idle (each waits for an event nobody set) and what they posted is
// delivered. A set event counts its waiter as at work before it wakes.
class BackgroundDialog : public CDialog {
 public:
  BackgroundDialog() : CDialog(370) {}
  std::vector<WPARAM> heard;
  HANDLE go = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  HANDLE done = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  HANDLE thread = nullptr;
  ~BackgroundDialog() override {
    CloseHandle(go);
    CloseHandle(done);
  }
  static DWORD worker(LPVOID parameter) {
    auto* dialog = static_cast<BackgroundDialog*>(parameter);
    HWND window = dialog->m_hWnd;
    for (WPARAM round = 1; round <= 2; ++round) {
      WaitForSingleObject(dialog->go, INFINITE);
      Sleep(30);
      PostMessageW(window, WM_APP + 2, round, 0);
    }
    WaitForSingleObject(dialog->done, INFINITE);
    return 0;
  }
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    thread = CreateThread(nullptr, 0, worker, this, 0, nullptr);
    return TRUE;
  }
  LRESULT onPosted(WPARAM round, LPARAM) {
    heard.push_back(round);
    if (round == 1) SetEvent(go);  // more work, which `wait` waits for too
    return 0;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(BackgroundDialog, CDialog)
  ON_MESSAGE(WM_APP + 2, &BackgroundDialog::onPosted)
END_MESSAGE_MAP()

TEST_F(AfxWindowSystem, WaitingLetsTheBackgroundFinishAndDeliversWhatItPosted) {
  BackgroundDialog dialog;
  std::vector<WPARAM> heardAfterWait;
  bool idleBeforeGo = false, busyAfterGo = true;
  UINT id = 0;
  vl::afx::DialogAnswer script;
  std::string error;
  vl::afx::DialogAction start;
  start.kind = vl::afx::ActionKind::call;
  start.callback = [&](CWnd&) {
    idleBeforeGo = vl::platform::waitForBackgroundIdle(10000);
    SetEvent(dialog.go);
    busyAfterGo = !vl::platform::backgroundIdle();
  };
  script.actions.push_back(start);
  vl::afx::DialogAnswer waiting;
  ASSERT_TRUE(vl::afx::parseDialogAnswer(u"370: wait", id, waiting, error)) << error;
  script.actions.push_back(waiting.actions[0]);
  vl::afx::DialogAction look;
  look.kind = vl::afx::ActionKind::call;
  look.callback = [&](CWnd&) { heardAfterWait = dialog.heard; };
  script.actions.push_back(look);
  vl::afx::scriptedDriver().queue(id, script);
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_TRUE(lastDialog().errors.empty());
  EXPECT_TRUE(idleBeforeGo) << "a thread waiting for an event that is not set is idle";
  EXPECT_TRUE(busyAfterGo) << "setting the event made it busy at once";
  EXPECT_EQ(heardAfterWait, (std::vector<WPARAM>{1, 2}));
  SetEvent(dialog.done);
  EXPECT_EQ(WaitForSingleObject(dialog.thread, 10000), WAIT_OBJECT_0);
  CloseHandle(dialog.thread);
  EXPECT_TRUE(vl::platform::backgroundIdle());
  EXPECT_FALSE(PostMessageW(dialog.m_hWnd, WM_APP + 2, 3, 0)) << "the dialog is gone";
  EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
}

}  // namespace
