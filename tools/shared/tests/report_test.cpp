// The internal-failure reports of vlcore: box text, box style and owner, the
// date form of the stamps and the quit message around the box.
#include <gtest/gtest.h>

#include <string>

#include "platform/mfc.h"
#include "platform/text.h"
#include "platform/ui.h"
#include "report/assert_report.h"
#include "report/report_box.h"
#include "report/stamp_date.h"

namespace {

using vl::platform::headlessUi;

const std::u16string saveRequest =
    u"\nPlease save information provided and report problem.\n"
    u"Program may be unstable or may crash, save your work as soon as You can.";

class ReportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    headlessUi().clear();
    mainWindow = vl::platform::createWindowHandle();
    vl::platform::setMainWindow(mainWindow);
  }
  void TearDown() override {
    vl::platform::setMainWindow(nullptr);
    vl::platform::destroyWindowHandle(mainWindow);
    MSG msg;
    while (PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
  }

  const vl::platform::MessageBoxRecord& onlyBox() {
    EXPECT_EQ(headlessUi().boxes().size(), 1u);
    static const vl::platform::MessageBoxRecord none{};
    return headlessUi().boxes().empty() ? none : headlessUi().boxes().back();
  }

  HWND mainWindow = nullptr;
};

TEST_F(ReportTest, AssertReportShowsTheFailureInTheErrorBox) {
  EXPECT_EQ(assertFailed(u"C:\\vl\\core\\dispatch.cpp", 120, u"Sat Dec 26 09:07:26 2026",
                         u"Dec  5 2026 17:30:00", u"VLCommand"),
            0);
  const auto& box = onlyBox();
  EXPECT_EQ(vl::text::toUtf8(box.text),
            vl::text::toUtf8(u"<unknown application>\n"
                             u"C:\\vl\\core\\dispatch.cpp (120) VLCommand\n"
                             u"26.12.2026 9:07:26 modified\n"
                             u"5.12.2026 17:30:00 compiled\n"
                             u"Compiler: 16.0" +
                             saveRequest));
  EXPECT_EQ(box.caption, u"Assertion Failed !");
  EXPECT_EQ(box.style, MB_OK | MB_ICONERROR | MB_TASKMODAL | MB_SETFOREGROUND);
  EXPECT_EQ(box.owner, mainWindow);
}

TEST_F(ReportTest, AssertReportNamesTheApplicationAndKeepsStampsThatAreNoDates) {
  CWinApp app(u"VARLEK");
  vl::platform::setMainWindow(nullptr);
  assertFailed(u"a.cpp", -1, u"modified yesterday", nullptr, nullptr);
  const auto& box = onlyBox();
  EXPECT_EQ(box.text, u"VARLEK\na.cpp (-1) \nmodified yesterday modified\n compiled\n"
                      u"Compiler: 16.0" + saveRequest);
  EXPECT_EQ(box.owner, nullptr) << "no active window";
}

TEST_F(ReportTest, MacroFillsTheCallingSpot) {
  int line = __LINE__ + 1;
  VL_ASSERT_REPORT(u"caller");
  std::u16string text = onlyBox().text;
  std::u16string spot = u"" __FILE__ + vl::text::fromUtf8(" (" + std::to_string(line) + ") caller\n");
  EXPECT_NE(text.find(u"\n" + spot), std::u16string::npos) << vl::text::toUtf8(text);
  // The compiler's stamps read as dates: neither is shown as it stands.
  EXPECT_EQ(text.find(u"" __TIMESTAMP__), std::u16string::npos);
  EXPECT_EQ(text.find(u"" __DATE__), std::u16string::npos);
}

TEST_F(ReportTest, WaitingQuitMessageIsPostedAgainAfterTheBox) {
  PostQuitMessage(3);
  assertFailed(u"a.cpp", 1, u"", u"", u"f");
  EXPECT_FALSE(onlyBox().quitPending) << "taken out while the box is open";
  MSG msg{};
  ASSERT_TRUE(PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
  EXPECT_EQ(msg.message, WM_QUIT);
  EXPECT_EQ(msg.wParam, 3u);

  headlessUi().clear();
  reportAddCommandError("X");
  EXPECT_FALSE(PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE))
      << "none made up when none waited";
}

TEST_F(ReportTest, AddCommandErrorNamesTheCommand) {
  PostQuitMessage(0);
  std::string command = vl::text::utf8ToCp1250("_ČÁRA");
  EXPECT_EQ(reportAddCommandError(command.c_str()), 0);
  const auto& box = onlyBox();
  EXPECT_EQ(vl::text::toUtf8(box.text),
            vl::text::toUtf8(u"VARLEK\nacaddep (427) util_add_command\nCompiler: 16.0\n"
                             u"Info: _ČÁRA" +
                             saveRequest));
  EXPECT_EQ(box.caption, u"Assertion Failed !");
  EXPECT_EQ(box.style, vl::reportBoxStyle());
  EXPECT_EQ(box.owner, mainWindow);
  EXPECT_FALSE(box.quitPending);
  MSG msg{};
  EXPECT_TRUE(PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE));
}

TEST(StampDateTest, DatesFromYear100To9999AreShownInTheCzechForm) {
  struct Case {
    const char* stamp;
    const char* shown;
  };
  const Case cases[] = {
      {"Sat Dec 26 09:07:26 2026", "26.12.2026 9:07:26"},
      {"Fri Jan  1 00:00:00 2027", "1.1.2027 0:00:00"},
      {"Dec 26 2026 23:59:59", "26.12.2026 23:59:59"},
      {"Feb 29 2024 12:00:00", "29.2.2024 12:00:00"},
      {"Feb 29 2000", "29.2.2000"},
      {"26 December 2026 8:05", "26.12.2026 8:05:00"},
      {"26.12.2026", "26.12.2026"},
      {"Jan  1 100 00:00:00", "1.1.100 0:00:00"},
      {"Dec 31 9999 23:59:59", "31.12.9999 23:59:59"},
      // Not dates, or out of range: shown unchanged.
      {"Dec 31 99 23:59:59", "Dec 31 99 23:59:59"},
      {"Jan  1 10000 00:00:00", "Jan  1 10000 00:00:00"},
      {"Feb 29 2023 12:00:00", "Feb 29 2023 12:00:00"},
      {"Feb 29 1900", "Feb 29 1900"},
      {"Apr 31 2026", "Apr 31 2026"},
      {"Dec 26 2026 24:00:00", "Dec 26 2026 24:00:00"},
      {"Dec 26 2026 10:60", "Dec 26 2026 10:60"},
      {"Sat Dec 26 2026 09:07:26 extra", "Sat Dec 26 2026 09:07:26 extra"},
      {"Dez 26 2026", "Dez 26 2026"},
      {"??? ?? ????", "??? ?? ????"},
      {"", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(vl::stampInSystemForm(std::string_view(c.stamp)), c.shown) << c.stamp;
    EXPECT_EQ(vl::stampInSystemForm(vl::text::fromUtf8(c.stamp)), vl::text::fromUtf8(c.shown));
  }
  EXPECT_EQ(vl::stampInSystemForm(u"Dec 26 2026 čas"), u"Dec 26 2026 čas");
}

}  // namespace
