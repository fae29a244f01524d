// A critical section behind a small wrapper, and a scoped lock that enters
// it in its constructor and leaves it in its destructor, so that a lock
// taken is released on every way out, exceptions included. The section is
// recursive: its owner may enter it again.
#pragma once

#include "platform/system.h"

namespace vlMT {

class criticalSection {
public:
  criticalSection() { InitializeCriticalSection(&section_); }
  ~criticalSection() { DeleteCriticalSection(&section_); }
  criticalSection(const criticalSection&) = delete;
  criticalSection& operator=(const criticalSection&) = delete;

  void enter() { EnterCriticalSection(&section_); }
  void leave() { LeaveCriticalSection(&section_); }

private:
  CRITICAL_SECTION section_;
};

class scopedLock {
public:
  explicit scopedLock(criticalSection& section) : section_(section) { section_.enter(); }
  ~scopedLock() { section_.leave(); }
  scopedLock(const scopedLock&) = delete;
  scopedLock& operator=(const scopedLock&) = delete;

private:
  criticalSection& section_;
};

}  // namespace vlMT
