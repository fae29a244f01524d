// The process-wide handle table and CloseHandle.
#include <mutex>
#include <unordered_map>

#include "kernel_object.h"
#include "platform/system.h"

namespace vl::platform {

namespace {

std::mutex g_handlesMutex;
std::unordered_map<UINT_PTR, std::shared_ptr<KernelObject>> g_handles;
UINT_PTR g_nextHandle = 0x100;

}  // namespace

DWORD KernelObject::wait(DWORD) {
  SetLastError(ERROR_INVALID_HANDLE);
  return WAIT_FAILED;
}

HANDLE registerHandle(std::shared_ptr<KernelObject> object) {
  std::lock_guard lock(g_handlesMutex);
  UINT_PTR value = g_nextHandle;
  g_nextHandle += 4;  // handle values are multiples of four, as at home
  g_handles.emplace(value, std::move(object));
  return reinterpret_cast<HANDLE>(value);
}

std::shared_ptr<KernelObject> lookupHandle(HANDLE handle) {
  std::lock_guard lock(g_handlesMutex);
  auto it = g_handles.find(reinterpret_cast<UINT_PTR>(handle));
  if (it == g_handles.end()) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  return it->second;
}

bool releaseHandle(HANDLE handle) {
  std::shared_ptr<KernelObject> object;  // destroyed outside the lock
  std::lock_guard lock(g_handlesMutex);
  auto it = g_handles.find(reinterpret_cast<UINT_PTR>(handle));
  if (it == g_handles.end()) return false;
  object = std::move(it->second);
  g_handles.erase(it);
  return true;
}

}  // namespace vl::platform

BOOL CloseHandle(HANDLE handle) {
  if (!vl::platform::releaseHandle(handle)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return TRUE;
}
