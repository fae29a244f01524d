#include "dispatch/modules/module_table.h"

#include <new>

#include "platform/modules.h"
#include "platform/ui.h"

namespace {
HWND g_owner = nullptr;
}

std::vector<HMODULE>& moduleTable::modules() {
  // Never destroyed: modules are freed by freeAll, whenever the process
  // calls it, not by the order of static destruction. The list lives in the
  // module's static storage, so that nothing of it is left on the heap once
  // freeAll has emptied it, also when the module itself is unloaded.
  alignas(std::vector<HMODULE>) static unsigned char storage[sizeof(std::vector<HMODULE>)];
  static auto* list = new (storage) std::vector<HMODULE>();
  return *list;
}

void moduleTable::setOwnerWindow(HWND owner) { g_owner = owner; }

void moduleTable::freeModule(HMODULE handle) {
  if (!FreeLibrary(handle))
    MessageBoxW(g_owner, u"Cannot unload VMX aplication", u"VARLEK 2D", MB_OK | MB_ICONINFORMATION);
}

int moduleTable::append(HMODULE handle) {
  if (!handle)
    return -1;
  auto& list = modules();
  try {
    list.push_back(handle);
  } catch (const std::bad_alloc&) {
    return -1;
  }
  return static_cast<int>(list.size()) - 1;
}

HMODULE moduleTable::get(int position) {
  const auto& list = modules();
  if (position < 0 || static_cast<std::size_t>(position) >= list.size())
    return nullptr;
  return list[static_cast<std::size_t>(position)];
}

int moduleTable::remove(int position) {
  auto& list = modules();
  if (position < 0 || static_cast<std::size_t>(position) >= list.size())
    return 0;
  HMODULE handle = list[static_cast<std::size_t>(position)];
  list.erase(list.begin() + position);
  freeModule(handle);
  return position > 0 ? 1 : 0;
}

int moduleTable::freeAll() {
  auto& list = modules();
  std::vector<HMODULE> all;
  all.swap(list);
  for (HMODULE handle : all)
    freeModule(handle);
  return 0;
}
