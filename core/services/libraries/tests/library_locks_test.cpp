// Library locks within one process and between two processes (the lock
// peer program), through the lock files' sharing modes.
#include <gtest/gtest.h>

#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "dispatch/runner/error_box.h"
#include "library_fixture.h"
#include "platform/modules.h"
#include "platform/ui.h"
#include "services/libraries/library_slots.h"
#include "table/export2d.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

// The other process, driven line by line.
class Peer {
 public:
  explicit Peer(const fs::path& root) {
    int toPeer[2], fromPeer[2];
    EXPECT_EQ(pipe(toPeer), 0);
    EXPECT_EQ(pipe(fromPeer), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toPeer[0], 0);
    posix_spawn_file_actions_adddup2(&actions, fromPeer[1], 1);
    posix_spawn_file_actions_addclose(&actions, toPeer[1]);
    posix_spawn_file_actions_addclose(&actions, fromPeer[0]);
    std::string program = LOCK_PEER;
    std::string rootText = root.string();
    char* argv[] = {program.data(), rootText.data(), nullptr};
    EXPECT_EQ(posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv, environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    close(toPeer[0]);
    close(fromPeer[1]);
    in_ = fdopen(toPeer[1], "w");
    out_ = fdopen(fromPeer[0], "r");
  }
  ~Peer() { finish(false); }

  int lock(int kind, int flags) {
    std::fprintf(in_, "%d %d\n", kind, flags);
    std::fflush(in_);
    int result = -1;
    if (std::fscanf(out_, "%d", &result) != 1)
      return -1;
    return result;
  }
  // Ends the peer, with "exit" (explicit release) or by closing its input.
  int finish(bool release) {
    if (!in_)
      return status_;
    if (release)
      std::fputs("exit\n", in_);
    std::fclose(in_);
    std::fclose(out_);
    in_ = out_ = nullptr;
    waitpid(pid_, &status_, 0);
    return status_;
  }

 private:
  pid_t pid_ = 0;
  FILE* in_ = nullptr;
  FILE* out_ = nullptr;
  int status_ = 0;
};

class LibraryLocks : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::path(::testing::TempDir()) / "vllocks-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root = pattern;
    useProfileRoot(root);
    writeConfig(root);
    fs::create_directories(root / "c" / "lib" / "okna");
    fs::create_directories(root / "c" / "lib" / "dvere");
    writeLibraryIni(root,
                    "WINDOW_LIBRARY=C:\\lib\\okna\\\r\n"
                    "DOOR_LIBRARY=C:/lib/dvere\r\n"
                    "STRUCT_LIBRARY=C:\\lib\\missing\r\n");
    vl::platform::headlessUi().clear();
  }
  void TearDown() override {
    releaseLibraryLocks();
    setResourceModule(nullptr);
    forgetProfile();
    fs::remove_all(root);
  }

  bool windowLockFile() const {
    return fs::exists(root / "c" / "lib" / "okna" / "WINDOW_LIBRARY.share");
  }
  fs::path root;
};

TEST_F(LibraryLocks, NestedLocksKeepTheFileUntilTheLastRelease) {
  EXPECT_EQ(LockLibrary(0, 0), kLockDone);
  EXPECT_EQ(LockLibrary(0, 0), kLockDone);
  EXPECT_TRUE(windowLockFile());
  EXPECT_EQ(LockLibrary(0, kUnlockShared), kLockDone);
  EXPECT_TRUE(windowLockFile());
  EXPECT_EQ(LockLibrary(0, kUnlockShared), kLockDone);
  EXPECT_FALSE(windowLockFile());
  EXPECT_EQ(LockLibrary(0, kUnlockShared), kLockDone);  // nothing held: nothing happens

  // Exclusive over shared, then every lock at once.
  EXPECT_EQ(LockLibrary(0, 0), kLockDone);
  EXPECT_EQ(LockLibrary(0, kLockExclusive), kLockDone);
  EXPECT_EQ(LockLibrary(0, kLockExclusive), kLockDone);
  EXPECT_EQ(LockLibrary(0, 0), kLockDone);
  EXPECT_EQ(LockLibrary(0, kUnlockExclusive), kLockDone);
  EXPECT_TRUE(windowLockFile());
  EXPECT_EQ(LockLibrary(0, kUnlockAll), kLockDone);
  EXPECT_FALSE(windowLockFile());

  // The last exclusive release keeps a shared lock that is still counted.
  EXPECT_EQ(LockLibrary(1, 0), kLockDone);
  EXPECT_EQ(LockLibrary(1, kLockExclusive), kLockDone);
  EXPECT_EQ(LockLibrary(1, kUnlockExclusive), kLockDone);
  EXPECT_TRUE(fs::exists(root / "c" / "lib" / "dvere" / "DOOR_LIBRARY.share"));
  EXPECT_EQ(LockLibrary(1, kUnlockShared), kLockDone);
  EXPECT_FALSE(fs::exists(root / "c" / "lib" / "dvere" / "DOOR_LIBRARY.share"));
}

TEST_F(LibraryLocks, UnknownOrUnconfiguredKindsFailForEveryFlag) {
  for (int kind : {33, -1, 2, 6 /* configured, folder missing */}) {
    for (int flags : {0, 1, 2, 4, 6, 9}) {
      if (kind == 6 && (flags & kUnlockAll))
        continue;  // a release touches no file
      EXPECT_EQ(LockLibrary(kind, flags), kLockFailed) << kind << " " << flags;
    }
  }
  EXPECT_FALSE(fs::exists(root / "c" / "Data" / "VL" / "DAT" / "STRUCT_LINTEL_LIBRARY.share"));
}

TEST_F(LibraryLocks, TwoProcessesExcludeEachOther) {
  Peer peer(root);
  EXPECT_EQ(peer.lock(0, kLockExclusive), kLockDone);
  // The second writer is refused and gets a shared lock; shared locks never
  // fail because of the other process.
  EXPECT_EQ(LockLibrary(0, kLockExclusive), kLockSharedInstead);
  EXPECT_EQ(LockLibrary(0, 0), kLockDone);
  EXPECT_TRUE(vl::platform::headlessUi().boxes().empty());

  // Refused again while our shared locks are held: the shared handle is
  // opened again, so the peer's release cannot delete the file.
  EXPECT_EQ(LockLibrary(0, kLockExclusive), kLockSharedInstead);
  EXPECT_EQ(peer.lock(0, kUnlockExclusive), kLockDone);
  EXPECT_TRUE(windowLockFile());
  EXPECT_EQ(LockLibrary(0, kUnlockAll), kLockDone);
  EXPECT_FALSE(windowLockFile());

  // Releasing here leaves the file to the peer, which deletes it last.
  EXPECT_EQ(peer.lock(0, kLockExclusive), kLockDone);
  EXPECT_EQ(LockLibrary(0, 0), kLockDone);
  EXPECT_EQ(LockLibrary(0, kUnlockShared), kLockDone);
  EXPECT_TRUE(windowLockFile());
  EXPECT_EQ(peer.lock(0, kUnlockExclusive), kLockDone);
  EXPECT_FALSE(windowLockFile());

  // Now the other way round, and the peer ends holding its lock.
  EXPECT_EQ(LockLibrary(0, kLockExclusive), kLockDone);
  EXPECT_EQ(peer.lock(0, kLockExclusive), kLockSharedInstead);
  EXPECT_EQ(peer.lock(0, 0), kLockDone);
  EXPECT_EQ(LockLibrary(0, kUnlockExclusive), kLockDone);
  EXPECT_TRUE(windowLockFile());
  // With the writer gone the peer may write.
  EXPECT_EQ(peer.lock(0, kLockExclusive), kLockDone);
  EXPECT_EQ(LockLibrary(0, kLockExclusive), kLockSharedInstead);
  EXPECT_EQ(peer.finish(false), 0);  // its clean-up releases, but we still hold
  EXPECT_TRUE(windowLockFile());
  EXPECT_EQ(LockLibrary(0, kUnlockShared), kLockDone);
  EXPECT_FALSE(windowLockFile());
}

TEST_F(LibraryLocks, ARefusalIsToldWhenAsked) {
  std::FILE* res = std::fopen((root / "VARLEK2D.RES").c_str(), "w");
  std::fputs("STRING 10006 \"Knihovnu právě upravuje jiný uživatel.\"\n", res);
  std::fclose(res);
  HMODULE resources = LoadLibraryW((root / "VARLEK2D.RES").u16string().c_str());
  ASSERT_NE(resources, nullptr);
  setResourceModule(resources);

  Peer peer(root);
  EXPECT_EQ(peer.lock(0, kLockExclusive), kLockDone);
  EXPECT_EQ(LockLibrary(0, kLockExclusive | kLockTellRefusal), kLockSharedInstead);
  const auto& boxes = vl::platform::headlessUi().boxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, u"Knihovnu právě upravuje jiný uživatel.");
  EXPECT_EQ(boxes[0].caption, u"VARLEK");
  EXPECT_EQ(boxes[0].style, MB_OK | MB_ICONINFORMATION);
  EXPECT_EQ(peer.finish(true), 0);
  EXPECT_EQ(LockLibrary(0, kUnlockShared), kLockDone);
  EXPECT_FALSE(windowLockFile());
  setResourceModule(nullptr);
  FreeLibrary(resources);
}

TEST_F(LibraryLocks, FillPutsBothSlots) {
  Export2D t;
  std::memset(&t, 0, sizeof t);
  fillLibrarySlots(t);
  EXPECT_EQ(t.GetLibraryPath, &GetLibraryPath);
  EXPECT_EQ(t.LockLibrary, &LockLibrary);
  EXPECT_EQ(t.GetLayerRecordAt, nullptr);
  EXPECT_EQ(t.IsCommandActive, nullptr);
}

}  // namespace
