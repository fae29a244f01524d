// delayedWait shows only after its delay and always closes; waitDlg's
// progress, cancel button and owner.
#include "controls_fixture.h"
#include "shared/controls/delayed_wait.h"
#include "shared/controls/wait_dlg.h"

namespace {

using DelayedWait = vl::test::ControlsTest;

TEST_F(DelayedWait, ALongDelayEndedAtOnceNeverShows) {
  for (int round = 0; round < 20; ++round) {
    delayedWait wait(nullptr, 600, "Varlek");
    wait.start(3600 * 1000);
    EXPECT_FALSE(wait.wasShown());
    wait.stop();
    EXPECT_FALSE(wait.wasShown());
    EXPECT_FALSE(wait.waitUntilShown(0));
  }
  // Destroyed without stop: the destructor ends the thread.
  { delayedWait(nullptr, 600).start(3600 * 1000); }
}

TEST_F(DelayedWait, AZeroDelayShowsTheTextAndTheDestructorClosesIt) {
  HWND shown = nullptr;
  {
    delayedWait wait(nullptr, 600, "Varlek");
    wait.setIcon(reinterpret_cast<HICON>(103));
    EXPECT_FALSE(wait.wasShown());  // not before start
    wait.start(0);
    ASSERT_TRUE(wait.waitUntilShown(60 * 1000));
    shown = wait.window();
    ASSERT_NE(shown, nullptr);
    CWnd* window = CWnd::FromHandle(shown);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowText(), CString("\xC8" "ekejte pros\xEDm..."));
    EXPECT_TRUE(window->IsWindowVisible());
    EXPECT_EQ(wait.caption(), CString("Varlek"));
  }
  EXPECT_EQ(CWnd::FromHandle(shown), nullptr);  // gone with the object
}

using WaitDialog = vl::test::ControlsTest;

TEST_F(WaitDialog, ShowsProgressTakesCancelAndGivesTheOwnerBack) {
  CWnd owner;
  ASSERT_TRUE(owner.Create("Static", "Varlek", WS_VISIBLE, RECT{0, 0, 400, 300}, nullptr, 0));
  // A modeless window takes one action per pump: the first pump (in show)
  // runs a look at the window, the second clicks the cancel button.
  vl::afx::DialogAnswer script;
  vl::afx::DialogAction look;
  look.kind = vl::afx::ActionKind::call;
  int looks = 0;
  look.callback = [&](CWnd&) { ++looks; };
  vl::afx::DialogAction cancel;
  cancel.kind = vl::afx::ActionKind::click;
  cancel.control = 1210;
  script.actions = {look, cancel};
  vl::afx::scriptedDriver().queue(105, script);
  {
    waitDlg wait(&owner);
    ASSERT_TRUE(wait.show(nullptr, MAKEINTRESOURCEA(600), true));
    EXPECT_FALSE(owner.IsWindowEnabled());
    EXPECT_EQ(wait.windowText(), CString("Varlek"));
    EXPECT_EQ(wait.GetDlgItem(1028)->windowText(), CString("\xC8" "ekejte pros\xEDm..."));
    auto* bar = static_cast<CProgressCtrl*>(wait.GetDlgItem(1029));
    struct {
      int position, total, percent;
    } steps[] = {{0, 10, 0}, {5, 10, 50}, {3, 0, 100}, {7, 7, 100}, {1, 3, 33}};
    for (const auto& step : steps) {
      wait.setProgress(step.position, step.total);
      EXPECT_EQ(bar->GetPos(), step.percent) << step.position << "/" << step.total;
    }
    EXPECT_EQ(looks, 1);
    EXPECT_FALSE(wait.wasCancelled());
    wait.dispatchPending();  // the scripted click comes with the messages
    EXPECT_TRUE(wait.wasCancelled());
    EXPECT_NE(wait.m_hWnd, nullptr);  // the work ends it, not the button
    wait.close();
    EXPECT_EQ(wait.m_hWnd, nullptr);
    EXPECT_TRUE(owner.IsWindowEnabled());
    EXPECT_TRUE(lastDialog().errors.empty());
  }
  {
    waitDlg wait(&owner);
    ASSERT_TRUE(wait.show("Výpočet", "Počítám", false));
    EXPECT_FALSE(wait.GetDlgItem(1210)->IsWindowVisible());
    EXPECT_FALSE(owner.IsWindowEnabled());
  }  // without close: the owner is enabled again all the same
  EXPECT_TRUE(owner.IsWindowEnabled());
  owner.DestroyWindow();
}

}  // namespace
