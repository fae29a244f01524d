// The hand-over to the external manager on the simulated desktop: the two
// searches, starting the manager program, the windows that may receive
// the chain, and the command's questions and messages.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "dispatch/manager/manager_hooks.h"
#include "dispatch/manager/server_window.h"
#include "dispatch/manager/start_manager.h"
#include "kvzdbase/kvz_database.h"
#include "platform/modules.h"
#include "platform/paths.h"
#include "platform/system.h"
#include "platform/text.h"
#include "platform/ui.h"

namespace fs = std::filesystem;

namespace {

class fakeDatabase : public kvzDatabase::Database {
 public:
  explicit fakeDatabase(std::string path) : path_(std::move(path)), wide_(vl::text::widen(path_)) {}
  ~fakeDatabase() override = default;
  eCode Open() override { return eOk; }
  void Close() override {}
  bool EnableExceptionMessaging(bool) override { return false; }
  const char* GetPathName() const override { return path_.c_str(); }
  const char16_t* pathName() const override { return wide_.c_str(); }

 private:
  std::string path_;
  std::u16string wide_;
};

std::u16string runDir() { return vl::text::fromUtf8(VL_RUN_DIR); }

std::vector<std::string> lines(const fs::path& file) {
  std::ifstream in(file);
  std::vector<std::string> out;
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

void setEnv(const char16_t* name, const char16_t* value) { SetEnvironmentVariableW(name, value); }

class Manager : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = fs::path(::testing::TempDir()) / ("manager-" + std::to_string(GetTickCount()) + "-" +
                                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(folder);
    log = folder / "manager.log";
    setEnv(u"VL_KVZMGR_LOG", vl::text::fromUtf8(log.string()).c_str());
    setEnv(u"VL_KVZMGR_REFUSE", nullptr);
    setEnv(u"VL_KVZMGR_NO_WINDOW", nullptr);
    setEnv(u"VL_TEST_ITEMS", u"0A0B0C");
    setEnv(u"VL_TEST_RESULT", nullptr);
    ASSERT_TRUE(LoadLibraryW((runDir() + u"/kvzDBase.dll").c_str()));
    plumbingCut = LoadLibraryW(vl::text::fromUtf8(PLUMBING_CUT_MODULE).c_str());
    ASSERT_TRUE(plumbingCut);
    vl::platform::headlessUi().clear();

    managerHooks h;
    h.partDatabase = [this] { return database; };
    h.drawingUnits = [this] { return units; };
    h.selectEntities = [this](gds_name set) {
      ++selections;
      set[0] = 1;
      return selectionResult;
    };
    h.loadSelection = [this](const gds_name) { ++loads; };
    h.plumbingCutModule = [this] { return plumbingCut; };
    h.loadString = [](UINT id) { return u"text " + vl::text::widen(std::to_string(id)); };
    h.caption = [] { return std::u16string(u"VARLEK 2D"); };
    h.managerFolder = [this] { return managerFolder; };
    h.startTimeout = 2000;
    setManagerHooks(h);
  }
  void TearDown() override {
    for (HWND w; (w = FindWindowW(u"KvzManagerFrame", nullptr));) {
      SendMessageW(w, WM_CLOSE, 0, 0);
      for (int i = 0; i < 200 && FindWindowW(u"KvzManagerFrame", nullptr) == w; ++i) Sleep(5);
    }
    for (HWND w : foreign) vl::platform::destroyDesktopWindow(w);
    setManagerHooks({});
  }

  // A running manager, its window open.
  void startRunningManager() {
    vl::platform::StartedProgram started;
    ASSERT_TRUE(vl::platform::startProgram({runDir() + u"/KVZMGR.EXE"}, started));
    CloseHandle(started.process);
    for (int i = 0; i < 400 && !FindWindowW(u"KvzManagerFrame", nullptr); ++i) Sleep(5);
    ASSERT_TRUE(FindWindowW(u"KvzManagerFrame", nullptr));
  }

  // A window of this process that answers as a server and takes anything.
  HWND foreignServer(HWND parent = nullptr) {
    HWND w = vl::platform::createDesktopWindow(
        parent, u"Impostor", u"", GetCurrentProcessId(),
        [this](HWND self, UINT message, WPARAM, LPARAM lParam) -> LRESULT {
          if (message == RM_IS_SERVER_WINDOW) return reinterpret_cast<LRESULT>(self);
          if (message == WM_COPYDATA) {
            foreignRecords.push_back(reinterpret_cast<COPYDATASTRUCT*>(lParam)->dwData);
            return 1;
          }
          return 0;
        });
    foreign.push_back(w);
    return w;
  }

  std::vector<std::string> received() { return lines(log); }

  fs::path folder, log;
  fakeDatabase z{"C:\\Data\\Z.sqlite"};
  kvzDatabase::Database* database = &z;
  int units = 1000;
  int selections = 0, loads = 0;
  int selectionResult = RTNORM;
  HMODULE plumbingCut = nullptr;
  std::u16string managerFolder;
  std::vector<HWND> foreign;
  std::vector<ULONG_PTR> foreignRecords;
};

TEST_F(Manager, RunningManagerAnsweringOnlyTheSecondSearchGetsTheChainOnce) {
  setEnv(u"VL_KVZMGR_REFUSE", u"7E3C5001");
  startRunningManager();
  managerFolder = u"/nonexistent";  // nothing may be started
  EXPECT_EQ(startManager(), 1);
  EXPECT_EQ(received(), (std::vector<std::string>{"start ", "refused 7E3C5001",
                                                  "data 7E3C5002 17 C:\\Data\\Z.sqlite",
                                                  "data 7E3C5010 3 0A0B0C", "data 7E3C5030 0 "}));
  HWND manager = FindWindowW(u"KvzManagerFrame", nullptr);
  EXPECT_EQ(GetForegroundWindow(), manager);
  EXPECT_EQ(GetFocus(), manager);
}

TEST_F(Manager, AnsweringWindowsOfOtherProgramsGetNothing) {
  HWND outer = vl::platform::createDesktopWindow(nullptr, u"Host", u"", GetCurrentProcessId(),
                                                 [](HWND, UINT, WPARAM, LPARAM) -> LRESULT { return 0; });
  foreign.push_back(outer);
  foreignServer(outer);
  foreignServer();
  startRunningManager();
  EXPECT_EQ(startManager(), 1);
  EXPECT_TRUE(foreignRecords.empty());
  EXPECT_EQ(received().size(), 4u);  // start and the three records

  // Without the filter the first answering window, a child, takes it.
  managerChain chain("x", nullptr, 0);
  managerExchange exchange{chain.first()};
  EXPECT_EQ(findServerWindow(exchange, [](HWND) { return true; }), 1);
  EXPECT_EQ(foreignRecords, (std::vector<ULONG_PTR>{kRecordDatabasePath, kRecordItems, kRecordEnd}));
}

TEST_F(Manager, NoRunningManagerStartsItWithTheDatabasePathAsOneArgument) {
  fakeDatabase odd{"C:\\Data dir\\Z \"new\" & more.sqlite"};
  database = &odd;
  managerFolder = runDir();
  EXPECT_EQ(startManager(), 1);
  EXPECT_EQ(received(), (std::vector<std::string>{"start C:\\Data dir\\Z \"new\" & more.sqlite",
                                                  "data 7E3C5001 34 C:\\Data dir\\Z \"new\" & more.sqlite",
                                                  "data 7E3C5010 3 0A0B0C", "data 7E3C5030 0 "}));
}

TEST_F(Manager, ManagerWithoutWindowOrProgramGetsNothing) {
  setEnv(u"VL_KVZMGR_NO_WINDOW", u"1");
  managerFolder = runDir();
  managerHooks h = theManagerHooks();
  h.startTimeout = 150;
  setManagerHooks(h);
  EXPECT_EQ(startManager(), 0);
  EXPECT_EQ(received(), (std::vector<std::string>{"start C:\\Data\\Z.sqlite"}));

  managerFolder = (folder / "empty").u16string();  // no program there
  EXPECT_EQ(startManager(), 0);
  managerFolder.clear();
  EXPECT_EQ(startManager(), 0);
  EXPECT_EQ(received().size(), 1u);
}

TEST_F(Manager, NoItemsOrAFailedCutShowsTheMessageAndSendsNothing) {
  startRunningManager();
  for (auto [items, result] : {std::pair{u"", u"0"}, {u"0102", u"3"}}) {
    vl::platform::headlessUi().clear();
    setEnv(u"VL_TEST_ITEMS", items);
    setEnv(u"VL_TEST_RESULT", result);
    EXPECT_EQ(startManager(), 0);
    ASSERT_EQ(vl::platform::headlessUi().boxes().size(), 1u);
    EXPECT_EQ(vl::platform::headlessUi().boxes()[0].text, u"text 32005");
    EXPECT_EQ(vl::platform::headlessUi().boxes()[0].caption, u"VARLEK 2D");
    EXPECT_EQ(vl::platform::headlessUi().boxes()[0].style, MB_ICONINFORMATION);
  }
  EXPECT_EQ(received(), (std::vector<std::string>{"start "}));
}

TEST_F(Manager, WithoutTheExportTheChainGoesWithoutItems) {
  startRunningManager();
  plumbingCut = LoadLibraryW((runDir() + u"/KVZMGR.EXE").c_str());  // a module without Kvz2Manager
  EXPECT_EQ(startManager(), 1);
  EXPECT_EQ(received()[2], "data 7E3C5010 0 ");
  ASSERT_EQ(vl::platform::headlessUi().boxes().size(), 1u);
  EXPECT_EQ(vl::platform::headlessUi().boxes()[0].text, u"Cannot load VMX function");
}

TEST_F(Manager, WithoutTheModuleTheChainGoesWithoutItems) {
  startRunningManager();
  plumbingCut = nullptr;  // the module could not be loaded
  EXPECT_EQ(startManager(), 1);
  EXPECT_EQ(received(), (std::vector<std::string>{"start ", "data 7E3C5001 17 C:\\Data\\Z.sqlite",
                                                  "data 7E3C5010 0 ", "data 7E3C5030 0 "}));
  ASSERT_EQ(vl::platform::headlessUi().boxes().size(), 1u);
  EXPECT_EQ(vl::platform::headlessUi().boxes()[0].text, u"Cannot load VMX function");
}

TEST_F(Manager, CommandAsksAndSelectsBeforeHandingOver) {
  startRunningManager();
  database = nullptr;
  cmdPlumbingCut();
  ASSERT_EQ(vl::platform::headlessUi().boxes().size(), 1u);
  EXPECT_EQ(vl::platform::headlessUi().boxes()[0].text, u"text 32000");
  EXPECT_EQ(selections, 0);

  database = &z;
  units = 1;
  vl::platform::headlessUi().queueAnswer(IDNO);
  cmdPlumbingCut();
  EXPECT_EQ(vl::platform::headlessUi().boxes().back().text, u"text 32008");
  EXPECT_EQ(vl::platform::headlessUi().boxes().back().style, MB_YESNO | MB_ICONINFORMATION);
  EXPECT_EQ(selections, 0);

  selectionResult = RTCAN;
  cmdPlumbingCut();  // the default answer Yes
  EXPECT_EQ(selections, 1);
  EXPECT_EQ(loads, 0);
  EXPECT_EQ(received().size(), 1u);

  selectionResult = RTNORM;
  cmdPlumbingCut();
  EXPECT_EQ(loads, 1);
  EXPECT_EQ(received().size(), 4u);
}

TEST(ManagerChain, EmptyChainFindsNothing) {
  managerExchange exchange;
  EXPECT_EQ(findServerWindow(exchange, [](HWND) { return true; }), 0);
}

}  // namespace
