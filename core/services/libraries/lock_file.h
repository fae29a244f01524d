// The lock of one library kind within this process: nesting counts of its
// shared and exclusive locks and the open lock file that holds them against
// other processes.
//
// Shared: the file opened for reading, others may read and write, so it
// never fails because of another process's lock. Exclusive: opened for
// writing, others may only read, so a second writer (another exclusive
// lock) is refused. The file's content is never read or written. The last
// release deletes the file; while another process still holds it the delete
// fails and that process deletes it when it lets go.
#pragma once

#include <string>

#include "platform/afx/cfile.h"

class lockFile {
 public:
  lockFile() = default;
  ~lockFile() { close(); }
  lockFile(const lockFile&) = delete;
  lockFile& operator=(const lockFile&) = delete;

  bool lockShared(const std::u16string& path);
  void unlockShared();
  bool lockExclusive(const std::u16string& path);
  void unlockExclusive();
  // Drops every lock (deleting the file when any was held) and closes it.
  void close();

  int sharedCount() const { return shared_; }
  int exclusiveCount() const { return exclusive_; }
  bool isOpen() const { return file_.isOpen(); }

 private:
  bool openShared();
  bool openExclusive();
  void closeFile();
  void closeAndDelete();

  CFile file_;
  int shared_ = 0;
  int exclusive_ = 0;
  std::u16string path_;  // of the file last opened
};
