#include "platform/ui.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <thread>

#include "platform/text.h"

using namespace vl::platform;

namespace {

// Every test starts with an empty headless interface and no quit message.
class UiTest : public ::testing::Test {
 protected:
  void SetUp() override { reset(); }
  void TearDown() override {
    reset();
    unsetenv("VL_UI_ECHO");
  }
  static void reset() {
    setUserInterface(nullptr);
    headlessUi().clear();
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    }
  }
};

TEST(DefaultAnswer, IsTheDefaultButton) {
  struct Case {
    UINT style;
    int answer;
  } cases[] = {
      {MB_OK, IDOK},
      {MB_OK | MB_ICONERROR | MB_TASKMODAL | MB_SETFOREGROUND, IDOK},
      {MB_OKCANCEL, IDOK},
      {MB_OKCANCEL | MB_DEFBUTTON2, IDCANCEL},
      {MB_YESNO | MB_ICONQUESTION, IDYES},
      {MB_YESNO | MB_DEFBUTTON2, IDNO},
      {MB_YESNO | MB_DEFBUTTON3, IDYES},  // no third button: the first
      {MB_YESNOCANCEL | MB_DEFBUTTON3, IDCANCEL},
      {MB_ABORTRETRYIGNORE | MB_DEFBUTTON2, IDRETRY},
      {MB_RETRYCANCEL, IDRETRY},
      {MB_OK | MB_DEFBUTTON2, IDOK},
  };
  for (const Case& c : cases) EXPECT_EQ(defaultAnswer(c.style), c.answer) << std::hex << c.style;
}

TEST_F(UiTest, HeadlessUiRecordsAndAnswersFromItsQueue) {
  HWND owner = createWindowHandle();
  headlessUi().queueAnswer(IDNO);
  EXPECT_EQ(MessageBoxW(owner, u"Uložit změny?", u"VARLEK", MB_YESNO | MB_ICONQUESTION), IDNO);
  EXPECT_EQ(MessageBoxW(nullptr, u"Hotovo", u"VARLEK", MB_YESNO), IDYES);  // queue empty
  EXPECT_EQ(MessageBoxW(nullptr, nullptr, nullptr, MB_OK), IDOK);

  const auto& boxes = headlessUi().boxes();
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_EQ(boxes[0].owner, owner);
  EXPECT_EQ(boxes[0].text, u"Uložit změny?");
  EXPECT_EQ(boxes[0].caption, u"VARLEK");
  EXPECT_EQ(boxes[0].style, MB_YESNO | MB_ICONQUESTION);
  EXPECT_EQ(boxes[0].answer, IDNO);
  EXPECT_EQ(boxes[1].answer, IDYES);
  EXPECT_EQ(boxes[2].text, u"");
  EXPECT_EQ(boxes[2].caption, u"Error");
  destroyWindowHandle(owner);
}

TEST_F(UiTest, NarrowBoxConvertsFromCodePage1250) {
  std::string text = vl::text::utf8ToCp1250("Příliš žluťoučký kůň");
  std::string caption = vl::text::utf8ToCp1250("Chyba č. 1");
  MessageBoxA(nullptr, text.c_str(), caption.c_str(), MB_OK | MB_ICONINFORMATION);
  MessageBoxA(nullptr, "x", nullptr, MB_OK);
  ASSERT_EQ(headlessUi().boxes().size(), 2u);
  EXPECT_EQ(headlessUi().boxes()[0].text, u"Příliš žluťoučký kůň");
  EXPECT_EQ(headlessUi().boxes()[0].caption, u"Chyba č. 1");
  EXPECT_EQ(headlessUi().boxes()[1].caption, u"Error");
}

TEST_F(UiTest, InstalledInterfaceTakesTheBoxes) {
  struct Scripted : UserInterface {
    int messageBox(const MessageBoxRecord& box) override {
      seen.push_back(box.text);
      return IDCANCEL;
    }
    std::vector<std::u16string> seen;
  } scripted;
  setUserInterface(&scripted);
  EXPECT_EQ(&userInterface(), &scripted);
  EXPECT_EQ(MessageBoxW(nullptr, u"a", u"b", MB_OKCANCEL), IDCANCEL);
  setUserInterface(nullptr);
  EXPECT_EQ(MessageBoxW(nullptr, u"c", u"b", MB_OKCANCEL), IDOK);
  ASSERT_EQ(scripted.seen.size(), 1u);
  EXPECT_EQ(scripted.seen[0], u"a");
  EXPECT_EQ(headlessUi().boxes().size(), 1u);
}

TEST_F(UiTest, EchoesToStderrWhenAsked) {
  testing::internal::CaptureStderr();
  MessageBoxW(nullptr, u"tiše", u"VARLEK", MB_OK);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  setenv("VL_UI_ECHO", "1", 1);
  testing::internal::CaptureStderr();
  MessageBoxW(nullptr, u"nahlas", u"VARLEK", MB_OK);
  std::string echoed = testing::internal::GetCapturedStderr();
  EXPECT_NE(echoed.find("VARLEK"), std::string::npos);
  EXPECT_NE(echoed.find("nahlas"), std::string::npos);
}

TEST_F(UiTest, MainWindowIsTheActiveWindow) {
  EXPECT_EQ(GetActiveWindow(), nullptr);
  HWND main = createWindowHandle();
  HWND other = createWindowHandle();
  EXPECT_NE(main, nullptr);
  EXPECT_NE(main, other);
  setMainWindow(main);
  EXPECT_EQ(mainWindow(), main);
  EXPECT_EQ(GetActiveWindow(), main);
  EXPECT_EQ(GetLastActivePopup(GetActiveWindow()), main);
  EXPECT_TRUE(SetForegroundWindow(main));

  EXPECT_TRUE(IsWindowEnabled(main));
  EXPECT_FALSE(EnableWindow(main, FALSE));  // was enabled
  EXPECT_FALSE(IsWindowEnabled(main));
  EXPECT_TRUE(EnableWindow(main, TRUE));  // was disabled
  EXPECT_TRUE(IsWindowEnabled(main));

  destroyWindowHandle(main);
  EXPECT_FALSE(IsWindow(main));
  EXPECT_EQ(mainWindow(), nullptr);
  EXPECT_EQ(GetActiveWindow(), nullptr);
  EXPECT_FALSE(SetForegroundWindow(main));
  EXPECT_FALSE(IsWindow(nullptr));
  EXPECT_TRUE(IsWindow(other));
  destroyWindowHandle(other);
  EXPECT_NE(createWindowHandle(), main);  // never reused
}

TEST_F(UiTest, QuitMessageIsTakenOutAroundTheBox) {
  PostQuitMessage(7);
  MSG msg = {};
  ASSERT_TRUE(PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE));
  EXPECT_EQ(msg.message, WM_QUIT);
  EXPECT_EQ(msg.wParam, 7u);
  // Found whatever the filters, and still there after PM_NOREMOVE.
  EXPECT_TRUE(PeekMessageA(&msg, nullptr, 0x100, 0x200, PM_NOREMOVE));

  // A box shown with the quit message waiting is marked.
  MessageBoxW(nullptr, u"first", u"c", MB_OK);
  // The report protocol: take the quit message out, show, post it again.
  ASSERT_TRUE(PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
  MessageBoxW(nullptr, u"second", u"c", MB_OK | MB_ICONERROR | MB_TASKMODAL);
  PostQuitMessage(int(msg.wParam));
  ASSERT_EQ(headlessUi().boxes().size(), 2u);
  EXPECT_TRUE(headlessUi().boxes()[0].quitPending);
  EXPECT_FALSE(headlessUi().boxes()[1].quitPending);

  // The queue is the thread's own.
  bool otherSees = true;
  std::thread([&] {
    MSG m;
    otherSees = PeekMessageW(&m, nullptr, 0, 0, PM_NOREMOVE);
  }).join();
  EXPECT_FALSE(otherSees);
  ASSERT_TRUE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.wParam, 7u);
  EXPECT_FALSE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));

  // One quit message at most; the later exit code wins.
  PostQuitMessage(1);
  PostQuitMessage(2);
  ASSERT_TRUE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.wParam, 2u);
  EXPECT_FALSE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
}

}  // namespace
