#include "services/libraries/lock_file.h"

#include "platform/files.h"

namespace {

constexpr UINT kSharedMode = CFile::modeCreate | CFile::modeNoTruncate | CFile::modeRead |
                             CFile::shareDenyNone;  // 0x3040
constexpr UINT kExclusiveMode = CFile::modeCreate | CFile::modeNoTruncate | CFile::modeWrite |
                                CFile::shareDenyWrite;  // 0x3021

}  // namespace

bool lockFile::openShared() { return file_.Open(path_.c_str(), kSharedMode) != FALSE; }

bool lockFile::openExclusive() { return file_.Open(path_.c_str(), kExclusiveMode) != FALSE; }

void lockFile::closeFile() {
  if (file_.isOpen())
    file_.Abort();
}

void lockFile::closeAndDelete() {
  closeFile();
  if (!path_.empty())
    DeleteFileW(path_.c_str());  // fails while another process holds it
}

bool lockFile::lockShared(const std::u16string& path) {
  if (shared_ > 0 || exclusive_ > 0) {
    ++shared_;
    return true;
  }
  closeFile();
  path_ = path;
  if (!openShared())
    return false;
  shared_ = 1;
  return true;
}

bool lockFile::lockExclusive(const std::u16string& path) {
  if (exclusive_ > 0) {
    ++exclusive_;
    return true;
  }
  closeFile();
  path_ = path;
  if (!openExclusive()) {
    if (shared_ > 0)
      openShared();
    return false;
  }
  ++exclusive_;
  return true;
}

void lockFile::unlockShared() {
  if (shared_ <= 0)
    return;
  if (--shared_ == 0 && exclusive_ == 0)
    closeAndDelete();
}

void lockFile::unlockExclusive() {
  if (exclusive_ <= 0)
    return;
  if (--exclusive_ == 0) {
    closeAndDelete();
    if (shared_ > 0)
      openShared();
  }
}

void lockFile::close() {
  if (shared_ > 0 || exclusive_ > 0) {
    shared_ = 0;
    exclusive_ = 0;
    closeAndDelete();
  }
  closeFile();
}
