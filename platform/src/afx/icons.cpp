// Icons of resource modules: handles that stand for them.
#include <map>
#include <mutex>
#include <utility>

#include "platform/afx/image_list.h"
#include "platform/afx/templates.h"
#include "platform/resources.h"

namespace {

// One handle per module and icon, kept while the process runs.
HICON iconHandle(HINSTANCE module, WORD id) {
  static std::mutex lock;
  static std::map<std::pair<HINSTANCE, WORD>, ULONG_PTR> handles;
  static ULONG_PTR next = 0x30000;
  std::lock_guard guard(lock);
  auto [where, added] = handles.emplace(std::make_pair(module, id), next);
  if (added) ++next;
  return reinterpret_cast<HICON>(where->second);
}

}  // namespace

HICON LoadIconW(HINSTANCE module, LPCWSTR name) {
  if (!IS_INTRESOURCE(name)) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
  }
  WORD id = WORD(reinterpret_cast<ULONG_PTR>(name));
  if (!module) {
    if (id < IDI_APPLICATION || id > IDI_ASTERISK) {
      SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
      return nullptr;
    }
    return iconHandle(nullptr, id);
  }
  if (!vl::platform::hasIconResource(module, id)) return nullptr;
  return iconHandle(module, id);
}

HICON LoadIconA(HINSTANCE module, LPCSTR name) { return LoadIconW(module, reinterpret_cast<LPCWSTR>(name)); }

BOOL DestroyIcon(HICON icon) { return icon ? TRUE : FALSE; }
