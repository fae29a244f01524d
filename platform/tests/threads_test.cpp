#include "platform/threads.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <atomic>
#include <filesystem>
#include <set>
#include <thread>
#include <vector>

#include "platform/files.h"
#include "platform/paths.h"
#include "platform/shell.h"
#include "platform/system.h"
#include "platform/text.h"

namespace fs = std::filesystem;

namespace {

struct Gate {
  HANDLE release = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  std::atomic<int> runs{0};
  std::atomic<DWORD> seenId{0};
  ~Gate() { CloseHandle(release); }
};

DWORD gatedRoutine(LPVOID parameter) {
  auto* gate = static_cast<Gate*>(parameter);
  gate->seenId = GetCurrentThreadId();
  ++gate->runs;
  WaitForSingleObject(gate->release, INFINITE);
  return 77;
}

unsigned crtRoutine(void* parameter) {
  ++static_cast<Gate*>(parameter)->runs;
  return 5;
}

TEST(Threads, TheHandleIsSignalledWhenTheRoutineReturnsAndKeepsItsResult) {
  Gate gate;
  DWORD id = 0;
  HANDLE thread = CreateThread(nullptr, 0, gatedRoutine, &gate, 0, &id);
  ASSERT_NE(thread, nullptr);
  EXPECT_EQ(WaitForSingleObject(thread, 30), WAIT_TIMEOUT);
  DWORD code = 0;
  ASSERT_TRUE(GetExitCodeThread(thread, &code));
  EXPECT_EQ(code, STILL_ACTIVE);
  SetEvent(gate.release);
  EXPECT_EQ(WaitForSingleObject(thread, INFINITE), WAIT_OBJECT_0);
  EXPECT_EQ(gate.seenId.load(), id);
  EXPECT_NE(id, GetCurrentThreadId());
  ASSERT_TRUE(GetExitCodeThread(thread, &code));
  EXPECT_EQ(code, 77u);
  EXPECT_TRUE(CloseHandle(thread));
  EXPECT_EQ(WaitForSingleObject(thread, 0), WAIT_FAILED);
  EXPECT_FALSE(GetExitCodeThread(thread, &code));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
}

TEST(Threads, ASuspendedThreadRunsOnlyAfterResumeAndATerminatedOneNever) {
  Gate gate;
  SetEvent(gate.release);
  HANDLE suspended = CreateThread(nullptr, 0, gatedRoutine, &gate, CREATE_SUSPENDED, nullptr);
  ASSERT_NE(suspended, nullptr);
  EXPECT_EQ(WaitForSingleObject(suspended, 30), WAIT_TIMEOUT);
  EXPECT_EQ(gate.runs.load(), 0);
  EXPECT_EQ(ResumeThread(suspended), 1u);
  EXPECT_EQ(WaitForSingleObject(suspended, INFINITE), WAIT_OBJECT_0);
  EXPECT_EQ(gate.runs.load(), 1);
  EXPECT_EQ(ResumeThread(suspended), 0u);
  CloseHandle(suspended);

  HANDLE never = CreateThread(nullptr, 0, gatedRoutine, &gate, CREATE_SUSPENDED, nullptr);
  ASSERT_TRUE(TerminateThread(never, DWORD(-1)));
  EXPECT_EQ(WaitForSingleObject(never, 0), WAIT_OBJECT_0);
  DWORD code = 0;
  GetExitCodeThread(never, &code);
  EXPECT_EQ(code, DWORD(-1));
  CloseHandle(never);
  Sleep(20);
  EXPECT_EQ(gate.runs.load(), 1);
}

TEST(Threads, TerminatingARunningThreadSignalsAtOnceWithTheGivenCode) {
  static Gate gate;  // the abandoned thread may outlive the test
  HANDLE thread = CreateThread(nullptr, 0, gatedRoutine, &gate, 0, nullptr);
  while (gate.runs.load() == 0) Sleep(1);
  ASSERT_TRUE(TerminateThread(thread, 9));
  EXPECT_EQ(WaitForSingleObject(thread, 0), WAIT_OBJECT_0);
  SetEvent(gate.release);  // the routine returns 77 later: the code stays
  Sleep(20);
  DWORD code = 0;
  GetExitCodeThread(thread, &code);
  EXPECT_EQ(code, 9u);
  CloseHandle(thread);
}

TEST(Threads, TheRuntimeFormGivesTheHandleAsANumber) {
  Gate gate;
  unsigned id = 0;
  std::uintptr_t handle = _beginthreadex(nullptr, 0, crtRoutine, &gate, 0, &id);
  ASSERT_NE(handle, 0u);
  EXPECT_NE(id, 0u);
  HANDLE thread = reinterpret_cast<HANDLE>(handle);
  EXPECT_EQ(WaitForSingleObject(thread, INFINITE), WAIT_OBJECT_0);
  DWORD code = 0;
  GetExitCodeThread(thread, &code);
  EXPECT_EQ(code, 5u);
  CloseHandle(thread);
  EXPECT_EQ(CreateThread(nullptr, 0, nullptr, nullptr, 0, nullptr), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

TEST(SystemInfo, TheProcessorCountIsThatOfTheMachine) {
  SYSTEM_INFO info;
  GetSystemInfo(&info);
  unsigned machine = std::thread::hardware_concurrency();
  EXPECT_GE(info.dwNumberOfProcessors, 1u);
  if (machine) {
    EXPECT_LE(info.dwNumberOfProcessors, machine);
  }
  EXPECT_EQ(info.dwPageSize % 4096, 0u);
  EXPECT_EQ(info.dwAllocationGranularity, 0x10000u);
}

class TestClockTest : public ::testing::Test {
 protected:
  void TearDown() override { vl::platform::setTestClock(nullptr); }
};

TEST_F(TestClockTest, TheMachineCounterRunsAtTenMegahertz) {
  LARGE_INTEGER frequency, first, second;
  ASSERT_TRUE(QueryPerformanceFrequency(&frequency));
  EXPECT_EQ(frequency.QuadPart, 10'000'000);
  ASSERT_TRUE(QueryPerformanceCounter(&first));
  Sleep(20);
  ASSERT_TRUE(QueryPerformanceCounter(&second));
  EXPECT_GE(second.QuadPart - first.QuadPart, 190'000);  // 20 ms at least
}

TEST_F(TestClockTest, CounterAndTickCountReadTheTestClockAndMoveOnlyWithIt) {
  vl::platform::TestClock clock;
  clock.counter = 1000;
  clock.frequency = 3'000'000;
  clock.tickCount = 0xFFFFFFF0u;
  vl::platform::setTestClock(&clock);
  LARGE_INTEGER value;
  QueryPerformanceFrequency(&value);
  EXPECT_EQ(value.QuadPart, 3'000'000);
  Sleep(5);
  QueryPerformanceCounter(&value);
  EXPECT_EQ(value.QuadPart, 1000);
  EXPECT_EQ(GetTickCount(), 0xFFFFFFF0u);
  // 2.5 ms twice: 7500 ticks each; the tick count gains 2 then 3 (wrapping).
  vl::platform::advanceTestClock(2500);
  EXPECT_EQ(GetTickCount(), 0xFFFFFFF2u);
  vl::platform::advanceTestClock(2500);
  QueryPerformanceCounter(&value);
  EXPECT_EQ(value.QuadPart, 1000 + 15000);
  EXPECT_EQ(GetTickCount(), 0xFFFFFFF5u);
  vl::platform::advanceTestClock(16'000);
  EXPECT_EQ(GetTickCount(), 5u);
  // A third of a tick per microsecond at 333'333 Hz: remainders carry.
  clock = {};
  clock.frequency = 333'333;
  vl::platform::setTestClock(&clock);
  for (int i = 0; i < 3; ++i) vl::platform::advanceTestClock(1);
  QueryPerformanceCounter(&value);
  EXPECT_EQ(value.QuadPart, 0);  // 0.999999 ticks
  vl::platform::advanceTestClock(1'000'000);
  QueryPerformanceCounter(&value);
  EXPECT_EQ(value.QuadPart, 333'333);  // 1'000'003 us x 0.333333 = 333'333.99...
}

TEST_F(TestClockTest, ATestClockCanMoveOnWithEveryCounterReading) {
  vl::platform::TestClock clock;
  clock.advancePerRead = 250;  // 2500 ticks at 10 MHz
  vl::platform::setTestClock(&clock);
  LARGE_INTEGER value;
  QueryPerformanceCounter(&value);
  EXPECT_EQ(value.QuadPart, 0);  // the reading comes first
  QueryPerformanceCounter(&value);
  EXPECT_EQ(value.QuadPart, 2500);
  for (int i = 0; i < 6; ++i) QueryPerformanceCounter(&value);
  EXPECT_EQ(value.QuadPart, 7 * 2500);
  EXPECT_EQ(GetTickCount(), 2u);  // 8 readings: 2 ms
}

TEST_F(TestClockTest, ATestClockWithoutFrequencyHasNoCounter) {
  vl::platform::TestClock clock;
  clock.frequency = 0;
  vl::platform::setTestClock(&clock);
  LARGE_INTEGER value;
  EXPECT_FALSE(QueryPerformanceFrequency(&value));
  EXPECT_EQ(value.QuadPart, 0);
  vl::platform::setTestClock(nullptr);
  EXPECT_TRUE(QueryPerformanceFrequency(&value));
}

class TempFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = ::testing::TempDir() + "vl_temp_XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    home_ = vl::platform::homePath(dir_);
    SetEnvironmentVariableW(u"TMP", home_.c_str());
  }
  void TearDown() override {
    SetEnvironmentVariableW(u"TMP", nullptr);
    fs::remove_all(dir_);
  }
  fs::path dir_;
  std::u16string home_;
};

TEST_F(TempFilesTest, TheTempPathComesFromTmpWithATrailingSeparator) {
  WCHAR buffer[MAX_PATH];
  DWORD length = GetTempPathW(MAX_PATH, buffer);
  std::u16string expected = home_ + u"\\";
  EXPECT_EQ(std::u16string(buffer, length), expected);
  EXPECT_EQ(GetTempPathW(3, buffer), DWORD(expected.size() + 1));
  char narrow[MAX_PATH];
  EXPECT_EQ(GetTempPathA(MAX_PATH, narrow), DWORD(expected.size()));
}

TEST_F(TempFilesTest, UniqueNamesAreMadeAsEmptyFilesAndNeverTwice) {
  std::vector<std::string> names(4 * 50);
  std::vector<std::thread> workers;
  std::string folder = vl::text::narrow(home_);
  for (int w = 0; w < 4; ++w)
    workers.emplace_back([&, w] {
      for (int i = 0; i < 50; ++i) {
        char name[MAX_PATH];
        if (GetTempFileNameA(folder.c_str(), "vlpreview", 0, name)) names[std::size_t(w * 50 + i)] = name;
      }
    });
  for (std::thread& t : workers) t.join();
  std::set<std::string> distinct(names.begin(), names.end());
  EXPECT_EQ(distinct.size(), names.size());
  EXPECT_EQ(distinct.count(""), 0u);
  const std::string& one = names.front();
  EXPECT_EQ(one.rfind(folder + "\\vlp", 0), 0u);
  EXPECT_EQ(one.substr(one.size() - 4), ".TMP");
  EXPECT_TRUE(fs::is_regular_file(vl::platform::nativePathA(one)));
  EXPECT_EQ(fs::file_size(vl::platform::nativePathA(one)), 0u);
}

TEST_F(TempFilesTest, AGivenNumberOnlyFormsTheNameAndAMissingFolderFails) {
  WCHAR name[MAX_PATH];
  EXPECT_EQ(GetTempFileNameW(home_.c_str(), u"ab", 0x1BEEF, name), 0x1BEEFu);
  EXPECT_EQ(std::u16string(name), home_ + u"\\abBEEF.TMP");
  EXPECT_FALSE(fs::exists(vl::platform::nativePath(name)));
  std::u16string missing = home_ + u"\\missing";
  EXPECT_EQ(GetTempFileNameW(missing.c_str(), u"x", 0, name), 0u);
  EXPECT_EQ(GetLastError(), 267u);  // ERROR_DIRECTORY
}

TEST(Shell, RequestsAreRecordedAndAnsweredAsTheShellWould) {
  vl::platform::clearShellRequests();
  HINSTANCE web = ShellExecuteW(nullptr, u"open", u"https://www.example.cz/", nullptr, nullptr, SW_SHOW);
  EXPECT_GT(reinterpret_cast<INT_PTR>(web), 32);
  std::string here = ::testing::TempDir() + "vl_shell_doc.txt";
  { FILE* f = fopen(here.c_str(), "w"); fclose(f); }
  std::string document = vl::text::narrow(vl::platform::homePath(here));
  EXPECT_GT(reinterpret_cast<INT_PTR>(ShellExecuteA(nullptr, nullptr, document.c_str(), nullptr, nullptr, 1)), 32);
  EXPECT_EQ(reinterpret_cast<INT_PTR>(ShellExecuteA(nullptr, "open", "C:\\nowhere\\x.pdf", nullptr, nullptr, 1)),
            SE_ERR_FNF);
  EXPECT_EQ(HtmlHelpW(nullptr, u"C:\\nowhere\\help.chm::/a.htm", HH_DISPLAY_TOPIC, 0), nullptr);
  std::vector<vl::platform::ShellRequest> log = vl::platform::shellRequests();
  ASSERT_EQ(log.size(), 4u);
  EXPECT_EQ(vl::platform::describeShellRequest(log[0]), "open https://www.example.cz/");
  EXPECT_EQ(log[0].show, SW_SHOW);
  EXPECT_EQ(log[1].verb, u"open");
  EXPECT_TRUE(log[1].accepted);
  EXPECT_EQ(vl::platform::describeShellRequest(log[2]), "open C:\\nowhere\\x.pdf (refused)");
  EXPECT_EQ(vl::platform::describeShellRequest(log[3]), "htmlhelp 0 C:\\nowhere\\help.chm::/a.htm (refused)");
  fs::remove(here);
  vl::platform::clearShellRequests();
}

}  // namespace
