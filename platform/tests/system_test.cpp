#include "platform/system.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <thread>
#include <vector>

#include "platform/text.h"

namespace fs = std::filesystem;

namespace {

TEST(Environment, GetAndSetFollowHomeSystemRules) {
  ASSERT_TRUE(SetEnvironmentVariableW(u"VL_ENV_TEST", u"Plzeň"));
  EXPECT_STREQ(getenv("VL_ENV_TEST"), "Plzeň");  // the process environment holds UTF-8

  char16_t buffer[16];
  EXPECT_EQ(GetEnvironmentVariableW(u"VL_ENV_TEST", buffer, 16), 5u);
  EXPECT_EQ(std::u16string(buffer), u"Plzeň");
  char16_t small[5] = u"zzzz";
  EXPECT_EQ(GetEnvironmentVariableW(u"VL_ENV_TEST", small, 5), 6u);  // size with terminator
  EXPECT_EQ(small[0], u'z');
  EXPECT_EQ(GetEnvironmentVariableW(u"VL_ENV_TEST", nullptr, 0), 6u);

  char narrow[16];
  EXPECT_EQ(GetEnvironmentVariableA("VL_ENV_TEST", narrow, 16), 5u);
  EXPECT_EQ(vl::text::cp1250ToUtf8(narrow), "Plzeň");
  std::string value = vl::text::utf8ToCp1250("Žižkov");
  EXPECT_TRUE(SetEnvironmentVariableA("VL_ENV_TEST", value.c_str()));
  EXPECT_STREQ(getenv("VL_ENV_TEST"), "Žižkov");

  // Names compare without case; setting under another spelling replaces.
  EXPECT_EQ(GetEnvironmentVariableW(u"vl_env_test", buffer, 16), 6u);
  EXPECT_TRUE(SetEnvironmentVariableW(u"Vl_Env_Test", u"x"));
  EXPECT_EQ(getenv("VL_ENV_TEST"), nullptr);
  EXPECT_STREQ(getenv("Vl_Env_Test"), "x");

  EXPECT_TRUE(SetEnvironmentVariableW(u"VL_ENV_TEST", nullptr));
  EXPECT_EQ(getenv("Vl_Env_Test"), nullptr);
  EXPECT_EQ(GetEnvironmentVariableW(u"VL_ENV_TEST", buffer, 16), 0u);
  EXPECT_EQ(GetLastError(), ERROR_ENVVAR_NOT_FOUND);

  EXPECT_TRUE(SetEnvironmentVariableW(u"VL_ENV_EMPTY", u""));
  EXPECT_EQ(GetEnvironmentVariableW(u"VL_ENV_EMPTY", buffer, 16), 0u);
  EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
  SetEnvironmentVariableW(u"VL_ENV_EMPTY", nullptr);

  EXPECT_FALSE(SetEnvironmentVariableW(u"A=B", u"x"));
  EXPECT_FALSE(SetEnvironmentVariableW(u"", u"x"));
}

TEST(ProcessServices, TimeAndIdentity) {
  DWORD start = GetTickCount();
  Sleep(20);
  EXPECT_GE(GetTickCount() - start, 20u);
  Sleep(0);

  EXPECT_EQ(GetCurrentProcessId(), DWORD(getpid()));
  DWORD mainThread = GetCurrentThreadId();
  DWORD otherThread = 0;
  std::thread([&] { otherThread = GetCurrentThreadId(); }).join();
  EXPECT_NE(mainThread, otherThread);
  EXPECT_EQ(GetCurrentThreadId(), mainThread);
}

TEST(DebugTrace, GoesToTheSinkOrStderr) {
  std::vector<std::u16string> seen;
  vl::platform::setTraceSink([&](std::u16string_view text) { seen.emplace_back(text); });
  OutputDebugStringW(u"wide ř");
  OutputDebugStringA(vl::text::utf8ToCp1250("narrow ř").c_str());
  OutputDebugStringW(nullptr);
  vl::platform::setTraceSink({});
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0], u"wide ř");
  EXPECT_EQ(seen[1], u"narrow ř");
  EXPECT_EQ(seen[2], u"");

  setenv("VL_TRACE", "1", 1);
  testing::internal::CaptureStderr();
  OutputDebugStringW(u"to stderr ů\n");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "to stderr ů\n");
  unsetenv("VL_TRACE");
  testing::internal::CaptureStderr();
  OutputDebugStringW(u"dropped\n");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST(ThreadLocale, IsPerThreadWithCzechDefault) {
  EXPECT_EQ(GetThreadLocale(), LOCALE_CZECH);
  ASSERT_TRUE(SetThreadLocale(0x0409));
  LCID inOther = 0;
  std::thread([&] { inOther = GetThreadLocale(); }).join();
  EXPECT_EQ(inOther, LOCALE_CZECH);
  EXPECT_EQ(GetThreadLocale(), 0x0409u);
  EXPECT_FALSE(SetThreadLocale(0));
  EXPECT_EQ(GetThreadLocale(), 0x0409u);
  SetThreadLocale(LOCALE_CZECH);
}

TEST(Events, ManualAndAutoReset) {
  HANDLE manual = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  ASSERT_NE(manual, nullptr);
  EXPECT_EQ(WaitForSingleObject(manual, 0), WAIT_TIMEOUT);
  EXPECT_TRUE(SetEvent(manual));
  EXPECT_EQ(WaitForSingleObject(manual, 0), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForSingleObject(manual, 0), WAIT_OBJECT_0);
  EXPECT_TRUE(ResetEvent(manual));
  EXPECT_EQ(WaitForSingleObject(manual, 10), WAIT_TIMEOUT);

  HANDLE automatic = CreateEventW(nullptr, FALSE, TRUE, nullptr);
  EXPECT_EQ(WaitForSingleObject(automatic, 0), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForSingleObject(automatic, 0), WAIT_TIMEOUT);

  // A waiting thread wakes when the event is set.
  std::atomic<DWORD> result{WAIT_FAILED};
  std::thread waiter([&] { result = WaitForSingleObject(automatic, INFINITE); });
  Sleep(10);
  SetEvent(automatic);
  waiter.join();
  EXPECT_EQ(result.load(), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForSingleObject(automatic, 0), WAIT_TIMEOUT);

  CloseHandle(manual);
  CloseHandle(automatic);
  EXPECT_EQ(WaitForSingleObject(manual, 0), WAIT_FAILED);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  EXPECT_FALSE(SetEvent(manual));
}

// Named events with the runtime folder in a fresh temporary folder.
class NamedEventsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = ::testing::TempDir() + "vl_events_XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    const char* old = getenv("XDG_RUNTIME_DIR");
    saved_ = old ? old : "";
    setenv("XDG_RUNTIME_DIR", dir_.c_str(), 1);
  }
  void TearDown() override {
    if (saved_.empty())
      unsetenv("XDG_RUNTIME_DIR");
    else
      setenv("XDG_RUNTIME_DIR", saved_.c_str(), 1);
    fs::remove_all(dir_);
  }
  std::size_t markerFiles() {
    std::error_code ec;
    std::size_t n = 0;
    for (auto it = fs::directory_iterator(dir_ / "varlek" / "events", ec);
         !ec && it != fs::directory_iterator(); ++it)
      ++n;
    return n;
  }
  fs::path dir_;
  std::string saved_;
};

const char16_t kName[] = u"DORORUZA_QMHOUSE_VARLEK_2D_1_KVZ_2";

TEST_F(NamedEventsTest, SameNameSameEventWithinTheProcess) {
  HANDLE first = CreateEventW(nullptr, TRUE, FALSE, kName);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
  HANDLE second = CreateEventW(nullptr, FALSE, TRUE, kName);  // settings of the first stay
  EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
  HANDLE opened = OpenEventW(EVENT_ALL_ACCESS, FALSE, kName);
  ASSERT_NE(opened, nullptr);
  EXPECT_EQ(WaitForSingleObject(opened, 0), WAIT_TIMEOUT);
  SetEvent(second);
  EXPECT_EQ(WaitForSingleObject(first, 0), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForSingleObject(opened, 0), WAIT_OBJECT_0);  // manual reset
  CloseHandle(first);
  CloseHandle(second);
  EXPECT_EQ(markerFiles(), 1u);
  CloseHandle(opened);
  EXPECT_EQ(markerFiles(), 0u);  // the last handle removes the marker
  EXPECT_EQ(OpenEventW(SYNCHRONIZE, FALSE, kName), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
}

TEST_F(NamedEventsTest, NameIsVisibleToOtherProcessesWhileHeld) {
  HANDLE mine = CreateEventW(nullptr, TRUE, FALSE, kName);
  ASSERT_NE(mine, nullptr);
  auto inChild = [](auto body) {
    pid_t pid = fork();
    if (pid == 0) _exit(body());
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  };
  EXPECT_EQ(inChild([] {
              HANDLE opened = OpenEventW(SYNCHRONIZE, FALSE, kName);
              HANDLE created = CreateEventW(nullptr, TRUE, FALSE, kName);
              bool exists = created && GetLastError() == ERROR_ALREADY_EXISTS;
              HANDLE other = OpenEventW(SYNCHRONIZE, FALSE, u"VL_NOT_THERE");
              return (opened == nullptr) | !exists << 1 | (other != nullptr) << 2;
            }),
            0);
  CloseHandle(mine);
  EXPECT_EQ(inChild([] { return OpenEventW(SYNCHRONIZE, FALSE, kName) == nullptr ? 0 : 1; }), 0);
}

TEST_F(NamedEventsTest, NameDisappearsWhenItsProcessEnds) {
  int ready[2], done[2];
  ASSERT_EQ(pipe(ready), 0);
  ASSERT_EQ(pipe(done), 0);
  pid_t pid = fork();
  if (pid == 0) {
    CreateEventW(nullptr, TRUE, FALSE, kName);  // never closed: the process just ends
    char c = 1;
    (void)!write(ready[1], &c, 1);
    (void)!read(done[0], &c, 1);
    _exit(0);
  }
  char c;
  ASSERT_EQ(read(ready[0], &c, 1), 1);
  HANDLE whileRunning = CreateEventW(nullptr, TRUE, FALSE, kName);
  EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
  CloseHandle(whileRunning);
  HANDLE held = OpenEventW(SYNCHRONIZE, FALSE, kName);
  EXPECT_NE(held, nullptr);
  c = 1;
  (void)!write(done[1], &c, 1);
  waitpid(pid, nullptr, 0);
  // Our own handle still holds the name after the other process ended.
  HANDLE again = CreateEventW(nullptr, TRUE, FALSE, kName);
  EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
  CloseHandle(again);
  CloseHandle(held);
  EXPECT_EQ(OpenEventW(SYNCHRONIZE, FALSE, kName), nullptr);
  for (int fd : {ready[0], ready[1], done[0], done[1]}) close(fd);
}

TEST_F(NamedEventsTest, DeadHolderLeavesNoName) {
  pid_t pid = fork();
  if (pid == 0) {
    CreateEventW(nullptr, TRUE, FALSE, u"VL_DEAD_HOLDER");
    _exit(0);
  }
  waitpid(pid, nullptr, 0);
  EXPECT_EQ(OpenEventW(SYNCHRONIZE, FALSE, u"VL_DEAD_HOLDER"), nullptr);
  HANDLE fresh = CreateEventW(nullptr, TRUE, FALSE, u"VL_DEAD_HOLDER");
  EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
  CloseHandle(fresh);
  EXPECT_EQ(markerFiles(), 0u);
}

TEST(CriticalSection, IsRecursiveAndOwnedByOneThread) {
  CRITICAL_SECTION section;
  InitializeCriticalSection(&section);
  EnterCriticalSection(&section);
  EXPECT_TRUE(TryEnterCriticalSection(&section));  // again by the owner
  bool otherGot = true;
  std::thread([&] { otherGot = TryEnterCriticalSection(&section); }).join();
  EXPECT_FALSE(otherGot);
  LeaveCriticalSection(&section);
  LeaveCriticalSection(&section);
  std::thread([&] {
    otherGot = TryEnterCriticalSection(&section);
    if (otherGot) LeaveCriticalSection(&section);
  }).join();
  EXPECT_TRUE(otherGot);

  // Two threads adding under the section lose no update.
  int counter = 0;
  auto add = [&] {
    for (int i = 0; i < 10000; ++i) {
      EnterCriticalSection(&section);
      ++counter;
      LeaveCriticalSection(&section);
    }
  };
  std::thread a(add), b(add);
  a.join();
  b.join();
  EXPECT_EQ(counter, 20000);
  DeleteCriticalSection(&section);
}

}  // namespace
