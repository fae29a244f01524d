// Objects behind the HANDLE values of this layer (files, events, ...).
//
// A handle is a small number registered in one process-wide table, so that
// CloseHandle and WaitForSingleObject work on every kind and a stale or
// foreign value fails with ERROR_INVALID_HANDLE instead of touching memory.
#pragma once

#include <memory>

#include "platform/win_types.h"

namespace vl::platform {

class KernelObject {
 public:
  virtual ~KernelObject() = default;
  // WAIT_OBJECT_0, WAIT_TIMEOUT or WAIT_FAILED (with the last error set).
  virtual DWORD wait(DWORD milliseconds);
};

// Registers the object and returns its new handle (never null, never
// INVALID_HANDLE_VALUE).
HANDLE registerHandle(std::shared_ptr<KernelObject> object);
// The object of a handle, or null (the last error is then
// ERROR_INVALID_HANDLE).
std::shared_ptr<KernelObject> lookupHandle(HANDLE handle);
// The object of a handle when it is of type T, else null with
// ERROR_INVALID_HANDLE.
template <typename T>
std::shared_ptr<T> lookupHandleAs(HANDLE handle) {
  std::shared_ptr<T> object = std::dynamic_pointer_cast<T>(lookupHandle(handle));
  if (!object) SetLastError(ERROR_INVALID_HANDLE);
  return object;
}
// Removes the handle; false when it was not registered.
bool releaseHandle(HANDLE handle);

// The waiters of one waitable object that count as idle background work
// (backgroundIdle, threads.h): threads started by this layer that wait for
// it without a time limit. Every call is made under the object's own lock.
// A waiter that the object's signal will wake counts as busy again from the
// signal on, before it runs, so that the background never looks idle while
// a signalled thread has yet to wake.
class IdleWaiters {
 public:
  // Before the calling thread blocks without a time limit; true when it is
  // a started thread and now counts as idle (leave must follow its wake).
  bool enter();
  // After the thread woke (whatever woke it).
  void leave();
  // The object became signalled: up to `count` idle waiters count as busy.
  void wake(int count);

 private:
  int idle_ = 0;      // waiters counted idle
  int credited_ = 0;  // waiters a signal counted busy that have not woken yet
};

}  // namespace vl::platform
