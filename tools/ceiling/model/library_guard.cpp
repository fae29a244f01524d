#include "ceiling/model/library_guard.h"

#include "ceiling/library/library_files.h"
#include "table/find_export2d.h"

namespace {

// LockLibrary flags and answers.
constexpr int kTakeExclusive = 1;
constexpr int kReleaseShared = 2;
constexpr int kReleaseExclusive = 4;
constexpr int kLocked = 1;
constexpr int kSharedInstead = 2;

int lockLibrary(const Export2D* table, int kind, int flags) {
  return table && table->LockLibrary ? table->LockLibrary(kind, flags) : -1;
}

}  // namespace

ceilingLibraryGuard::ceilingLibraryGuard(int kind, const Export2D* table) : kind(kind) {
  if (kind < 0 || !ceilingLibraryFolder(table, kind, folder)) {
    folder.clear();
    status = kUnusable;
  }
}

ceilingLibraryGuard::~ceilingLibraryGuard() { close(findExport2D()); }

int ceilingLibraryGuard::open(const Export2D* table) {
  close(table);
  // Without a folder there is no library to lock (nor a file to write).
  if (folder.empty()) {
    status = kUnusable;
    return -3;
  }
  int answer = lockLibrary(table, kind, kTakeExclusive);
  if (answer == kLocked) {
    status = kExclusive;
    return 0;
  }
  if (answer == kSharedInstead) {
    status = kShared;
    return 0;
  }
  status = kUnusable;
  return answer - 2;
}

int ceilingLibraryGuard::close(const Export2D* table) {
  if (status != kShared && status != kExclusive)
    return 0;
  int answer = lockLibrary(table, kind, status == kShared ? kReleaseShared : kReleaseExclusive);
  status = kUnlocked;
  return answer;
}
