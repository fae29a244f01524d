// Auto-save over a function table of the test's own: the settings read at
// every check, the clock per drawing, the question and the two ways of
// saving.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "dispatch/autosave/auto_save.h"
#include "platform/ui.h"
#include "table/export2d.h"
#include "dispatch/wrappers/tests/wrapper_fixture.h"

namespace {

struct fakeHost {
  std::string profile;
  std::string prefix = "C:\\plany\\";
  std::string name = "dum.dwg";
  short titled = 1;
  std::string commands;
  std::int64_t clock = 1000;
  resbuf_16 titledValue{};
};
fakeHost host;

char* profilePath(int, char* buffer, int size) {
  std::snprintf(buffer, static_cast<std::size_t>(size), "%s", host.profile.c_str());
  return buffer;
}
const char* varString(const char* name) {
  return std::string(name) == "DWGPREFIX" ? host.prefix.c_str() : host.name.c_str();
}
resbuf_16* varRb(const char*, int) {
  host.titledValue.restype = RTSHORT;
  host.titledValue.resval.rint = host.titled;
  return &host.titledValue;
}
int execCommand(const char* command) {
  host.commands += command;
  return RTNORM;
}
const char* caption() { return "VARLEK"; }

Export2D table{};
Export2D* testTable() { return &table; }
std::int64_t testClock() { return host.clock; }

class AutoSaveTest : public WrapperTest {
 protected:
  void SetUp() override {
    WrapperTest::SetUp();
    folder = std::filesystem::path(::testing::TempDir()) /
             ("autosave_" + std::to_string(::getpid()) + "_" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder / "DAT");
    host = fakeHost();
    host.profile = folder.string() + "/";
    table = Export2D{};
    table.GetProfilePath = profilePath;
    table.GetVarString = varString;
    table.GetVarRb = varRb;
    table.ExecCommand = execCommand;
    table.GetCaption = caption;
    setAutoSaveTableSource(testTable);
    setAutoSaveClock(testClock);
  }
  void TearDown() override {
    setAutoSaveTableSource(nullptr);
    setAutoSaveClock(nullptr);
    WrapperTest::TearDown();
    std::filesystem::remove_all(folder);
  }
  void settings(const std::string& lines) {
    std::ofstream(folder / "DAT" / "VARLEKLT.DAT") << "[AutoSave]\n" << lines;
  }
  std::filesystem::path folder;
};

TEST_F(AutoSaveTest, IntervalZeroSavesEveryCommandAndOffStopsAtTheNext) {
  settings("Enabled=1\nAskSave=0\nTime=0\n");
  autoSaveDwg saver;
  saver.check();
  saver.check();
  EXPECT_EQ(host.commands, "_.QSAVE\n_.QSAVE\n");
  settings("Enabled=0\n");
  saver.check();
  EXPECT_EQ(host.commands, "_.QSAVE\n_.QSAVE\n");
}

TEST_F(AutoSaveTest, FirstCommandStartsTheClockAndNoPostponesAWholeInterval) {
  settings("Enabled=1\n");
  autoSaveDwg saver;
  EXPECT_EQ(saver.interval(), 1800);
  EXPECT_TRUE(saver.asks());
  saver.check();
  EXPECT_EQ(vl::platform::headlessUi().boxes().size(), 0u);
  host.clock += 1800;
  vl::platform::headlessUi().queueAnswer(IDNO);
  saver.check();
  ASSERT_EQ(vl::platform::headlessUi().boxes().size(), 1u);
  EXPECT_EQ(vl::platform::headlessUi().boxes()[0].caption, u"VARLEK");
  EXPECT_EQ(host.commands, "");
  host.clock += 1799;
  saver.check();
  EXPECT_EQ(vl::platform::headlessUi().boxes().size(), 1u);
  host.clock += 1;
  vl::platform::headlessUi().queueAnswer(IDYES);
  saver.check();
  EXPECT_EQ(host.commands, "_.QSAVE\n");
}

TEST_F(AutoSaveTest, SameNameInAnotherFolderIsAnotherDrawing) {
  settings("Enabled=1\nAskSave=0\n");
  autoSaveDwg saver;
  saver.check();
  host.clock += 1000;
  host.prefix = "C:\\jine\\";
  saver.check();
  host.clock += 900;
  saver.check();  // the second drawing's clock started 900 s ago
  EXPECT_EQ(host.commands, "");
  host.prefix = "C:\\plany\\";
  saver.check();  // the first one's ran 1900 s
  EXPECT_EQ(host.commands, "_.QSAVE\n");
  ASSERT_EQ(saver.drawings().size(), 2u);
  EXPECT_EQ(saver.drawings()[1].path, u"C:\\jine\\dum.dwg");
}

TEST_F(AutoSaveTest, DrawingWithoutTitleIsSavedAsADatabase) {
  settings("Enabled=1\nAskSave=0\nTime=0\n");
  std::string path = (folder / "ulozeny.dwg").string();
  ASSERT_EQ(db->saveAs(std::u16string(path.begin(), path.end()).c_str()), Gcad::eOk);
  std::filesystem::remove(path);
  host.titled = 0;
  autoSaveDwg saver;
  saver.check();
  EXPECT_EQ(host.commands, "");
  EXPECT_TRUE(std::filesystem::exists(path));
}

TEST_F(AutoSaveTest, WithoutTableOrProfileItStaysOff) {
  table.GetProfilePath = nullptr;
  autoSaveDwg saver;
  EXPECT_TRUE(saver.disabled());
  saver.check();
  EXPECT_EQ(host.commands, "");
}

}  // namespace
