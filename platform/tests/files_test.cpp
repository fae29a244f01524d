#include "platform/files.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <optional>
#include <sstream>

#include "platform/paths.h"
#include "platform/system.h"
#include "platform/text.h"

namespace fs = std::filesystem;

namespace {

// A fresh folder per test; drive C: is rooted in it.
class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = ::testing::TempDir() + "vl_files_XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    fs::create_directories(dir_ / "c");
    setenv("VL_DRIVE_C", (dir_ / "c").c_str(), 1);
  }
  void TearDown() override {
    unsetenv("VL_DRIVE_C");
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(dir_);
  }
  // The home-form path of a file in the test folder.
  std::u16string home(const std::string& name) { return u"C:\\" + vl::text::fromUtf8(name); }
  fs::path native(const std::string& name) { return dir_ / "c" / name; }
  void write(const std::string& name, const std::string& content) {
    std::ofstream(native(name), std::ios::binary) << content;
  }
  std::string read(const std::string& name) {
    std::ifstream in(native(name), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  HANDLE open(const std::string& name, DWORD access, DWORD share, DWORD disposition = OPEN_ALWAYS) {
    return CreateFileW(home(name).c_str(), access, share, nullptr, disposition, 0, nullptr);
  }
  fs::path dir_;
};

// The lock modes of the library lock files: shared locks and exclusive locks.
constexpr DWORD kSharedAccess = GENERIC_READ;
constexpr DWORD kSharedShare = FILE_SHARE_READ | FILE_SHARE_WRITE;
constexpr DWORD kExclusiveAccess = GENERIC_WRITE;
constexpr DWORD kExclusiveShare = FILE_SHARE_READ;

TEST_F(FilesTest, SecondOpenFollowsSharingRules) {
  const DWORD R = GENERIC_READ, W = GENERIC_WRITE, SR = FILE_SHARE_READ, SW = FILE_SHARE_WRITE,
              SD = FILE_SHARE_DELETE;
  struct Case {
    DWORD access1, share1, access2, share2;
    bool opens;
  } cases[] = {
      {kExclusiveAccess, kExclusiveShare, kExclusiveAccess, kExclusiveShare, false},
      {kExclusiveAccess, kExclusiveShare, kSharedAccess, kSharedShare, true},
      {kSharedAccess, kSharedShare, kExclusiveAccess, kExclusiveShare, true},
      {kSharedAccess, kSharedShare, kSharedAccess, kSharedShare, true},
      {R, 0, R, SR | SW | SD, false},
      {R, SR, W, SR | SW, false},          // write not shared by the first
      {W, SR | SW, R, SR, false},          // the first's write not shared by the second
      {R | W, SR | SW, R | W, SR | SW, true},
      {R, SR | SW | SD, DELETE, SR | SW | SD, true},
      {R, SR | SW, DELETE, SR | SW | SD, false},
      {0, 0, R | W, 0, true},              // no data access: not checked
      {R | W, 0, 0, 0, true},
  };
  int index = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(index++);
    HANDLE first = open("f.txt", c.access1, c.share1);
    ASSERT_NE(first, INVALID_HANDLE_VALUE);
    HANDLE second = open("f.txt", c.access2, c.share2);
    if (c.opens) {
      EXPECT_NE(second, INVALID_HANDLE_VALUE);
      CloseHandle(second);
    } else {
      EXPECT_EQ(second, INVALID_HANDLE_VALUE);
      EXPECT_EQ(GetLastError(), ERROR_SHARING_VIOLATION);
    }
    CloseHandle(first);
    // Closing releases everything: the same open now succeeds.
    HANDLE again = open("f.txt", c.access2, 0);
    EXPECT_NE(again, INVALID_HANDLE_VALUE);
    CloseHandle(again);
  }
}

// Runs `child` in a forked process and returns its exit code.
template <typename F>
int inChild(F child) {
  pid_t pid = fork();
  if (pid == 0) _exit(child());
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(FilesTest, LocksOfTwoProcessesFollowTheLockProtocol) {
  HANDLE exclusive = open("LIB.share", kExclusiveAccess, kExclusiveShare);
  ASSERT_NE(exclusive, INVALID_HANDLE_VALUE);
  int result = inChild([&] {
    int code = 0;
    HANDLE second = open("LIB.share", kExclusiveAccess, kExclusiveShare);
    if (second != INVALID_HANDLE_VALUE || GetLastError() != ERROR_SHARING_VIOLATION) code |= 1;
    HANDLE shared = open("LIB.share", kSharedAccess, kSharedShare);
    if (shared == INVALID_HANDLE_VALUE) code |= 2;
    CloseHandle(shared);
    // The other process still holds the file open: deleting fails.
    if (DeleteFileW(home("LIB.share").c_str()) || GetLastError() != ERROR_SHARING_VIOLATION)
      code |= 4;
    return code;
  });
  EXPECT_EQ(result, 0);
  EXPECT_TRUE(fs::exists(native("LIB.share")));
  CloseHandle(exclusive);

  // Released by the first process: the second takes the exclusive lock and,
  // as the last holder, deletes the file.
  result = inChild([&] {
    HANDLE lock = open("LIB.share", kExclusiveAccess, kExclusiveShare);
    if (lock == INVALID_HANDLE_VALUE) return 1;
    CloseHandle(lock);
    return DeleteFileW(home("LIB.share").c_str()) ? 0 : 2;
  });
  EXPECT_EQ(result, 0);
  EXPECT_FALSE(fs::exists(native("LIB.share")));
}

TEST_F(FilesTest, SharedLocksNeverFailBecauseOfAnotherProcess) {
  HANDLE shared = open("LIB.share", kSharedAccess, kSharedShare);
  ASSERT_NE(shared, INVALID_HANDLE_VALUE);
  int result = inChild([&] {
    // Shared, exclusive, then shared again while holding the exclusive one.
    HANDLE mine = open("LIB.share", kSharedAccess, kSharedShare);
    HANDLE excl = open("LIB.share", kExclusiveAccess, kExclusiveShare);
    HANDLE again = open("LIB.share", kSharedAccess, kSharedShare);
    return (mine == INVALID_HANDLE_VALUE) | (excl == INVALID_HANDLE_VALUE) << 1 |
           (again == INVALID_HANDLE_VALUE) << 2;
  });
  EXPECT_EQ(result, 0);
  CloseHandle(shared);
}

TEST_F(FilesTest, DeleteFileRespectsOpenHandles) {
  write("a.txt", "x");
  HANDLE noDelete = open("a.txt", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE);
  EXPECT_FALSE(DeleteFileW(home("A.TXT").c_str()));
  EXPECT_EQ(GetLastError(), ERROR_SHARING_VIOLATION);
  CloseHandle(noDelete);

  HANDLE sharesDelete = open("a.txt", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE);
  EXPECT_TRUE(DeleteFileW(home("a.txt").c_str()));
  EXPECT_FALSE(fs::exists(native("a.txt")));
  CloseHandle(sharesDelete);

  EXPECT_FALSE(DeleteFileW(home("a.txt").c_str()));
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  EXPECT_FALSE(DeleteFileW(home("nowhere\\a.txt").c_str()));
  EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);

  write("ro.txt", "x");
  fs::permissions(native("ro.txt"), fs::perms::owner_read);
  EXPECT_FALSE(DeleteFileW(home("ro.txt").c_str()));
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);

  fs::create_directory(native("dir"));
  EXPECT_FALSE(DeleteFileW(home("dir").c_str()));
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
}

TEST_F(FilesTest, CreationDispositions) {
  struct Case {
    DWORD disposition;
    bool exists;
    bool opens;
    DWORD lastError;
    const char* contentAfter;  // null: no file
  } cases[] = {
      {CREATE_NEW, false, true, ERROR_SUCCESS, ""},
      {CREATE_NEW, true, false, ERROR_FILE_EXISTS, "old"},
      {CREATE_ALWAYS, false, true, ERROR_SUCCESS, ""},
      {CREATE_ALWAYS, true, true, ERROR_ALREADY_EXISTS, ""},
      {OPEN_EXISTING, false, false, ERROR_FILE_NOT_FOUND, nullptr},
      {OPEN_EXISTING, true, true, ERROR_SUCCESS, "old"},
      {OPEN_ALWAYS, false, true, ERROR_SUCCESS, ""},
      {OPEN_ALWAYS, true, true, ERROR_ALREADY_EXISTS, "old"},
      {TRUNCATE_EXISTING, false, false, ERROR_FILE_NOT_FOUND, nullptr},
      {TRUNCATE_EXISTING, true, true, ERROR_SUCCESS, ""},
  };
  int index = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(index++);
    fs::remove(native("d.txt"));
    if (c.exists) write("d.txt", "old");
    HANDLE h = open("D.TXT", GENERIC_READ | GENERIC_WRITE, 0, c.disposition);
    EXPECT_EQ(h != INVALID_HANDLE_VALUE, c.opens);
    EXPECT_EQ(GetLastError(), c.lastError);
    CloseHandle(h);
    if (c.contentAfter) {
      // An existing file is found in any case; a new one keeps the spelling asked for.
      fs::path file = c.exists ? native("d.txt") : native("D.TXT");
      EXPECT_TRUE(fs::exists(file));
      std::ifstream in(file);
      std::string content((std::istreambuf_iterator<char>(in)), {});
      EXPECT_EQ(content, c.contentAfter);
      fs::remove(file);
    } else {
      EXPECT_FALSE(fs::exists(native("D.TXT")));
    }
  }
  EXPECT_EQ(open("x", GENERIC_READ, 0, 0), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  fs::create_directory(native("folder"));
  EXPECT_EQ(open("folder", GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  EXPECT_EQ(open("missing\\f.txt", GENERIC_READ, 0, OPEN_ALWAYS), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
}

TEST_F(FilesTest, ReadWriteAndSeek) {
  HANDLE h = open("rw.bin", GENERIC_READ | GENERIC_WRITE, 0, CREATE_ALWAYS);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  DWORD done = 0;
  EXPECT_TRUE(WriteFile(h, "hello world", 11, &done, nullptr));
  EXPECT_EQ(done, 11u);
  EXPECT_EQ(SetFilePointer(h, 6, nullptr, FILE_BEGIN), 6u);
  char buffer[16] = {};
  EXPECT_TRUE(ReadFile(h, buffer, sizeof buffer, &done, nullptr));
  EXPECT_EQ(std::string(buffer, done), "world");
  EXPECT_TRUE(ReadFile(h, buffer, sizeof buffer, &done, nullptr));  // at the end
  EXPECT_EQ(done, 0u);
  EXPECT_EQ(SetFilePointer(h, -5, nullptr, FILE_END), 6u);
  EXPECT_EQ(SetFilePointer(h, -2, nullptr, FILE_CURRENT), 4u);
  EXPECT_EQ(SetFilePointer(h, -5, nullptr, FILE_CURRENT), INVALID_SET_FILE_POINTER);
  EXPECT_EQ(GetLastError(), ERROR_NEGATIVE_SEEK);
  EXPECT_EQ(SetFilePointer(h, 0, nullptr, FILE_CURRENT), 4u);  // unmoved by the failure
  EXPECT_TRUE(FlushFileBuffers(h));

  // Beyond 4 GiB with the high part (a sparse file).
  LONG high = 1;
  EXPECT_EQ(SetFilePointer(h, 10, &high, FILE_BEGIN), 10u);
  EXPECT_EQ(high, 1);
  EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
  EXPECT_TRUE(WriteFile(h, "!", 1, &done, nullptr));
  DWORD sizeHigh = 0;
  EXPECT_EQ(GetFileSize(h, &sizeHigh), 11u);
  EXPECT_EQ(sizeHigh, 1u);
  EXPECT_EQ(SetFilePointer(h, 0, nullptr, FILE_END), INVALID_SET_FILE_POINTER);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  CloseHandle(h);

  HANDLE readOnly = open("rw.bin", GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING);
  EXPECT_FALSE(WriteFile(readOnly, "x", 1, &done, nullptr));
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  EXPECT_EQ(done, 0u);
  CloseHandle(readOnly);
  HANDLE writeOnly = open("rw.bin", GENERIC_WRITE, 0, OPEN_EXISTING);
  EXPECT_FALSE(ReadFile(writeOnly, buffer, 1, &done, nullptr));
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  CloseHandle(writeOnly);
}

TEST_F(FilesTest, HandlesAreCheckedAndClosedOnce) {
  HANDLE h = open("h.txt", GENERIC_READ, 0);
  EXPECT_TRUE(CloseHandle(h));
  EXPECT_FALSE(CloseHandle(h));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  DWORD done;
  char c;
  EXPECT_FALSE(ReadFile(h, &c, 1, &done, nullptr));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  EXPECT_FALSE(CloseHandle(INVALID_HANDLE_VALUE));
  EXPECT_FALSE(CloseHandle(nullptr));
  // An event handle is not a file.
  HANDLE event = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  EXPECT_EQ(GetFileSize(event, nullptr), INVALID_FILE_SIZE);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  EXPECT_TRUE(CloseHandle(event));
}

TEST_F(FilesTest, TimesAttributesAndSize) {
  write("t.txt", "12345");
  // 14 November 2023 22:13:20 UTC = 1700000000 s after 1970.
  timespec times[2] = {{1700000000, 0}, {1700000000, 500}};
  ASSERT_EQ(utimensat(AT_FDCWD, native("t.txt").c_str(), times, 0), 0);
  const std::uint64_t expected = 133444736000000000ull;

  WIN32_FILE_ATTRIBUTE_DATA data;
  ASSERT_TRUE(GetFileAttributesExW(home("T.txt").c_str(), GetFileExInfoStandard, &data));
  EXPECT_EQ(data.dwFileAttributes, FILE_ATTRIBUTE_NORMAL);
  EXPECT_EQ(data.nFileSizeLow, 5u);
  EXPECT_EQ(data.nFileSizeHigh, 0u);
  auto ticks = [](FILETIME t) { return (std::uint64_t(t.dwHighDateTime) << 32) | t.dwLowDateTime; };
  EXPECT_EQ(ticks(data.ftLastWriteTime), expected + 5);
  EXPECT_EQ(ticks(data.ftLastAccessTime), expected);

  HANDLE h = open("t.txt", GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING);
  FILETIME creation, access, lastWrite;
  ASSERT_TRUE(GetFileTime(h, &creation, &access, &lastWrite));
  EXPECT_EQ(ticks(lastWrite), expected + 5);
  EXPECT_GT(ticks(creation), 0u);
  CloseHandle(h);

  EXPECT_EQ(GetFileAttributesW(home("missing").c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  fs::create_directory(native("Složka"));
  std::string folder = vl::text::utf8ToCp1250("C:\\SLOŽKA");
  EXPECT_EQ(GetFileAttributesA(folder.c_str()), FILE_ATTRIBUTE_DIRECTORY);
  fs::permissions(native("t.txt"), fs::perms::owner_read);
  EXPECT_EQ(GetFileAttributesW(home("t.txt").c_str()), FILE_ATTRIBUTE_READONLY);
}

TEST_F(FilesTest, CopyFileKeepsContentAndTime) {
  write("src.txt", "content");
  timespec times[2] = {{1700000000, 0}, {1700000000, 0}};
  utimensat(AT_FDCWD, native("src.txt").c_str(), times, 0);
  ASSERT_TRUE(CopyFileW(home("SRC.TXT").c_str(), home("dst.txt").c_str(), TRUE));
  EXPECT_EQ(read("dst.txt"), "content");
  struct stat st;
  stat(native("dst.txt").c_str(), &st);
  EXPECT_EQ(st.st_mtim.tv_sec, 1700000000);

  write("src.txt", "new");
  EXPECT_FALSE(CopyFileW(home("src.txt").c_str(), home("dst.txt").c_str(), TRUE));
  EXPECT_EQ(GetLastError(), ERROR_FILE_EXISTS);
  EXPECT_EQ(read("dst.txt"), "content");
  EXPECT_TRUE(CopyFileW(home("src.txt").c_str(), home("DST.txt").c_str(), FALSE));
  EXPECT_EQ(read("dst.txt"), "new");
  // Copying a file onto itself must not empty it.
  EXPECT_FALSE(CopyFileW(home("src.txt").c_str(), home("SRC.txt").c_str(), FALSE));
  EXPECT_EQ(GetLastError(), ERROR_SHARING_VIOLATION);
  EXPECT_EQ(read("src.txt"), "new");
  EXPECT_FALSE(CopyFileW(home("none.txt").c_str(), home("x.txt").c_str(), FALSE));
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  // A target held without shared writing cannot be written.
  HANDLE held = open("dst.txt", GENERIC_READ, FILE_SHARE_READ);
  EXPECT_FALSE(CopyFileW(home("src.txt").c_str(), home("dst.txt").c_str(), FALSE));
  EXPECT_EQ(GetLastError(), ERROR_SHARING_VIOLATION);
  CloseHandle(held);
}

TEST_F(FilesTest, MoveFileRenames) {
  write("a.txt", "a");
  write("b.txt", "b");
  EXPECT_FALSE(MoveFileW(home("a.txt").c_str(), home("B.TXT").c_str()));
  EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
  EXPECT_TRUE(MoveFileW(home("A.txt").c_str(), home("c.txt").c_str()));
  EXPECT_EQ(read("c.txt"), "a");
  EXPECT_FALSE(fs::exists(native("a.txt")));
  // A change of case only.
  EXPECT_TRUE(MoveFileW(home("c.txt").c_str(), home("C.TXT").c_str()));
  EXPECT_TRUE(fs::exists(native("C.TXT")));
  EXPECT_FALSE(fs::exists(native("c.txt")));
  // Folders move too.
  fs::create_directory(native("dir"));
  EXPECT_TRUE(MoveFileW(home("DIR").c_str(), home("dir2").c_str()));
  EXPECT_TRUE(fs::is_directory(native("dir2")));
  // An open handle that does not share deletion holds the name.
  HANDLE h = open("b.txt", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE);
  EXPECT_FALSE(MoveFileW(home("b.txt").c_str(), home("d.txt").c_str()));
  EXPECT_EQ(GetLastError(), ERROR_SHARING_VIOLATION);
  CloseHandle(h);
  EXPECT_FALSE(MoveFileW(home("none").c_str(), home("e").c_str()));
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
}

// Replacing a file in one step; what may not be replaced stays as it was.
TEST_F(FilesTest, MoveFileExReplacesInOneStep) {
  write("new.txt", "new");
  write("old.txt", "old");
  EXPECT_FALSE(MoveFileExW(home("new.txt").c_str(), home("old.txt").c_str(), 0));
  EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
  EXPECT_TRUE(MoveFileExW(home("new.txt").c_str(), home("OLD.TXT").c_str(), MOVEFILE_REPLACE_EXISTING));
  EXPECT_EQ(read("old.txt"), "new");
  EXPECT_FALSE(fs::exists(native("new.txt")));
  // A missing target is a plain move.
  EXPECT_TRUE(MoveFileExW(home("old.txt").c_str(), home("moved.txt").c_str(), MOVEFILE_REPLACE_EXISTING));
  // Read-only files, folders and files held without deletion sharing.
  write("a.txt", "a");
  write("ro.txt", "ro");
  fs::permissions(native("ro.txt"), fs::perms::owner_write, fs::perm_options::remove);
  EXPECT_FALSE(MoveFileExW(home("a.txt").c_str(), home("ro.txt").c_str(), MOVEFILE_REPLACE_EXISTING));
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  fs::create_directory(native("dir"));
  EXPECT_FALSE(MoveFileExW(home("a.txt").c_str(), home("dir").c_str(), MOVEFILE_REPLACE_EXISTING));
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  HANDLE h = open("moved.txt", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE);
  EXPECT_FALSE(MoveFileExW(home("a.txt").c_str(), home("moved.txt").c_str(), MOVEFILE_REPLACE_EXISTING));
  EXPECT_EQ(GetLastError(), ERROR_SHARING_VIOLATION);
  CloseHandle(h);
  EXPECT_EQ(read("ro.txt"), "ro");
  EXPECT_EQ(read("moved.txt"), "new");
  EXPECT_EQ(read("a.txt"), "a");
}

TEST_F(FilesTest, FoldersAndCurrentFolder) {
  EXPECT_TRUE(CreateDirectoryW(home("Nová").c_str(), nullptr));
  EXPECT_TRUE(fs::is_directory(native("Nová")));
  EXPECT_FALSE(CreateDirectoryW(home("NOVÁ").c_str(), nullptr));
  EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
  EXPECT_FALSE(CreateDirectoryW(home("a\\b").c_str(), nullptr));
  EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);

  fs::path saved = fs::current_path();
  fs::current_path(native("Nová"));
  std::u16string expected = u"C:\\Nová";
  EXPECT_EQ(GetCurrentDirectoryW(0, nullptr), expected.size() + 1);
  char16_t small[4];
  EXPECT_EQ(GetCurrentDirectoryW(4, small), expected.size() + 1);
  char16_t buffer[64];
  EXPECT_EQ(GetCurrentDirectoryW(64, buffer), expected.size());
  EXPECT_EQ(std::u16string(buffer), expected);
  fs::current_path(saved);
}

std::uint64_t ticksOf(const FILETIME& t) {
  return (std::uint64_t(t.dwHighDateTime) << 32) | t.dwLowDateTime;
}
FILETIME fileTime(std::uint64_t ticks) { return {DWORD(ticks), DWORD(ticks >> 32)}; }

TEST(FileTimeConversion, MatchesWorkedDates) {
  struct Case {
    std::uint64_t ticks;
    SYSTEMTIME time;  // year, month, day of week, day, h, m, s, ms
  } cases[] = {
      {0, {1601, 1, 1, 1, 0, 0, 0, 0}},
      {116444736000000000ull, {1970, 1, 4, 1, 0, 0, 0, 0}},
      {125963424000000000ull, {2000, 3, 3, 1, 0, 0, 0, 0}},
      {133536836967890000ull, {2024, 2, 4, 29, 12, 34, 56, 789}},
      {2650467743990000000ull, {9999, 12, 5, 31, 23, 59, 59, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ticks);
    FILETIME ft = fileTime(c.ticks);
    SYSTEMTIME st;
    ASSERT_TRUE(FileTimeToSystemTime(&ft, &st));
    EXPECT_EQ(st.wYear, c.time.wYear);
    EXPECT_EQ(st.wMonth, c.time.wMonth);
    EXPECT_EQ(st.wDay, c.time.wDay);
    EXPECT_EQ(st.wDayOfWeek, c.time.wDayOfWeek);
    EXPECT_EQ(st.wHour, c.time.wHour);
    EXPECT_EQ(st.wMinute, c.time.wMinute);
    EXPECT_EQ(st.wSecond, c.time.wSecond);
    EXPECT_EQ(st.wMilliseconds, c.time.wMilliseconds);
    FILETIME back;
    ASSERT_TRUE(SystemTimeToFileTime(&c.time, &back));
    EXPECT_EQ(ticksOf(back), c.ticks);
  }
  // Sub-millisecond ticks are dropped on the way to SYSTEMTIME.
  FILETIME odd = fileTime(116444736000000000ull + 12345);
  SYSTEMTIME st;
  FileTimeToSystemTime(&odd, &st);
  EXPECT_EQ(st.wMilliseconds, 1);
  FILETIME tooLarge = fileTime(0x8000000000000000ull);
  EXPECT_FALSE(FileTimeToSystemTime(&tooLarge, &st));
}

TEST(FileTimeConversion, RejectsInvalidFields) {
  SYSTEMTIME bad[] = {
      {2023, 2, 0, 29, 0, 0, 0, 0},  // not a leap year
      {1900, 2, 0, 29, 0, 0, 0, 0},
      {2024, 13, 0, 1, 0, 0, 0, 0},
      {2024, 0, 0, 1, 0, 0, 0, 0},
      {2024, 4, 0, 31, 0, 0, 0, 0},
      {1600, 12, 0, 31, 0, 0, 0, 0},
      {2024, 1, 0, 1, 24, 0, 0, 0},
      {2024, 1, 0, 1, 0, 60, 0, 0},
      {2024, 1, 0, 1, 0, 0, 60, 0},
      {2024, 1, 0, 1, 0, 0, 0, 1000},
  };
  for (const SYSTEMTIME& st : bad) {
    FILETIME ft;
    SetLastError(0);
    EXPECT_FALSE(SystemTimeToFileTime(&st, &ft));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  }
  SYSTEMTIME leap = {2000, 2, 0, 29, 0, 0, 0, 0};
  FILETIME ft;
  EXPECT_TRUE(SystemTimeToFileTime(&leap, &ft));
}

// Runs with the local time zone set to `zone`, restoring it after.
class TimeZoneTest : public ::testing::Test {
 protected:
  void useZone(const char* zone) {
    const char* old = getenv("TZ");
    saved_ = old ? std::optional<std::string>(old) : std::nullopt;
    setenv("TZ", zone, 1);
    tzset();
  }
  void TearDown() override {
    if (saved_)
      setenv("TZ", saved_->c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
  }
  std::optional<std::string> saved_;
};

TEST_F(TimeZoneTest, LocalTimesUseTheZoneOffset) {
  useZone("CET-1");  // one hour east of UTC, no daylight saving
  FILETIME utc = fileTime(116444736000000000ull), local;
  ASSERT_TRUE(FileTimeToLocalFileTime(&utc, &local));
  EXPECT_EQ(ticksOf(local), 116444736000000000ull + 36000000000ull);

  FILETIME now;
  GetSystemTimeAsFileTime(&now);
  std::uint64_t expectedNow = (std::uint64_t(time(nullptr)) + 11644473600ull) * 10000000ull;
  EXPECT_NEAR(double(ticksOf(now)), double(expectedNow), 2e7);

  SYSTEMTIME localNow;
  GetLocalTime(&localNow);
  FILETIME localTicks;
  ASSERT_TRUE(SystemTimeToFileTime(&localNow, &localTicks));
  EXPECT_NEAR(double(ticksOf(localTicks)), double(ticksOf(now) + 36000000000ull), 2e7);
}

}  // namespace
