// The locks of the library kinds.
#include <array>
#include <cstdlib>
#include <memory>
#include <string>

#include "dispatch/runner/error_box.h"
#include "text/text_conversion.h"
#include "gced/gced.h"
#include "platform/ui.h"
#include "services/libraries/library_slots.h"
#include "services/libraries/lock_file.h"
#include "table/export2d.h"

namespace {

constexpr int kFolderSize = 4096;

using lockArray = std::array<lockFile, kLibraryKindCount>;
// Made on the first lock request; its destructor releases what is held.
std::unique_ptr<lockArray> locks;

std::u16string lockPath(const char* folder, const char* key) {
  std::string path = folder;
  while (!path.empty() && (path.back() == '\\' || path.back() == '/'))
    path.pop_back();
  path += '/';
  path += key;
  path += ".share";
  WCHAR* wide = narrowToWideDup(path.c_str(), false);
  std::u16string result = wide ? wide : u"";
  std::free(wide);
  return result;
}

// The refusal, over the main window (enabled for the box when it was not).
void tellRefusal() {
  HWND main = gdsw_cadMainWnd();
  bool wasDisabled = main && !IsWindowEnabled(main);
  if (wasDisabled)
    EnableWindow(main, TRUE);
  WCHAR* text = loadResString(kLibraryBusyText);
  MessageBoxW(main, text ? text : u"", u"VARLEK", MB_OK | MB_ICONINFORMATION);
  std::free(text);
  if (wasDisabled)
    EnableWindow(main, FALSE);
}

}  // namespace

int LockLibrary(int kind, int flags) {
  const char* key = libraryKey(kind);
  if (!key)
    return kLockFailed;
  char folder[kFolderSize];
  if (!GetLibraryPath(kind, folder, kFolderSize))
    return kLockFailed;
  std::u16string path = lockPath(folder, key);
  if (!locks)
    locks = std::make_unique<lockArray>();
  lockFile& lock = (*locks)[std::size_t(kind)];

  if ((flags & kUnlockAll) == kUnlockAll) {
    lock.close();
    return kLockDone;
  }
  if (flags & kUnlockShared) {
    lock.unlockShared();
    return kLockDone;
  }
  if (flags & kUnlockExclusive) {
    lock.unlockExclusive();
    return kLockDone;
  }
  if (flags & kLockExclusive) {
    if (lock.lockExclusive(path))
      return kLockDone;
    if (flags & kLockTellRefusal)
      tellRefusal();
    return lock.lockShared(path) ? kLockSharedInstead : kLockFailed;
  }
  return lock.lockShared(path) ? kLockDone : kLockFailed;
}

void releaseLibraryLocks() { locks.reset(); }

void fillLibrarySlots(Export2D& t) {
  t.GetLibraryPath = GetLibraryPath;
  t.LockLibrary = LockLibrary;
}
