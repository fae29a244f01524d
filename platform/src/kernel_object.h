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

}  // namespace vl::platform
