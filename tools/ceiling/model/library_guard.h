// The lock on the folder of one ceiling library kind, taken through the
// function table's LockLibrary. A library is written back only while its
// guard holds the exclusive lock.
#pragma once

#include <string>

#include "table/export2d.h"

class ceilingLibraryGuard {
 public:
  // status values.
  static constexpr int kUnlocked = 0;
  static constexpr int kShared = 1;     // read-only
  static constexpr int kExclusive = 2;  // the library may be written
  static constexpr int kUnusable = 3;   // folder unknown or lock failed

  // kind -1: the holder does not use the kind. Otherwise the folder comes
  // from GetLibraryPath; without a table, slot or folder the status is 3.
  ceilingLibraryGuard(int kind, const Export2D* table);
  // Releases a lock still held (table from findExport2D).
  ~ceilingLibraryGuard();
  ceilingLibraryGuard(const ceilingLibraryGuard&) = delete;
  ceilingLibraryGuard& operator=(const ceilingLibraryGuard&) = delete;

  // close, then (with a folder; -3 and status 3 without one) an exclusive lock: 0 with status 2, or 0 with status 1 when
  // only a shared lock was had; otherwise status 3 and the slot's answer
  // minus 2 (-3 without the table or slot).
  int open(const Export2D* table);
  // Releases the lock held (the slot's answer), status 0; with status 0 or
  // 3 nothing is called and 0 is answered.
  int close(const Export2D* table);

  bool isWritable() const { return status == kExclusive; }

  int kind;
  int status = kUnlocked;
  std::string folder;
};
