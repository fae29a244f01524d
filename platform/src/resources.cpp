// String tables and binary resources of loaded modules.
#include "platform/resources.h"

#include <algorithm>

#include "module_registry.h"
#include "platform/text.h"

using namespace vl::platform;

namespace {

// The module's table, or null (last error set). Needs the loader lock.
const ResourceTable* tableOf(HMODULE module) {
  ModuleRecord* record = findModule(module);
  if (!record) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  if (!record->resources) {
    SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
    return nullptr;
  }
  return record->resources.get();
}

const std::u16string* findString(HINSTANCE instance, UINT id) {
  const ResourceTable* table = tableOf(instance);
  if (!table) return nullptr;
  auto it = table->strings.find(id);
  if (it == table->strings.end()) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
  }
  return &it->second;
}

// The resource behind a handle FindResource gave for this module, or null.
const BinaryResource* resourceOf(HMODULE module, HRSRC handle) {
  const ResourceTable* table = handle ? tableOf(module) : nullptr;
  if (table) {
    auto found = reinterpret_cast<const BinaryResource*>(handle);
    for (const BinaryResource& resource : table->binaries)
      if (&resource == found) return found;
  }
  SetLastError(ERROR_INVALID_HANDLE);
  return nullptr;
}

// Names arrive as MAKEINTRESOURCE numbers or texts; narrow texts are code
// page 1250.
std::u16string widenName(LPCSTR name) { return vl::text::widen(name); }

}  // namespace

int LoadStringW(HINSTANCE instance, UINT id, LPWSTR buffer, int size) {
  if (!buffer || size < 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::lock_guard lock(loaderLock());
  const std::u16string* text = findString(instance, id);
  if (!text) {
    if (size > 0) buffer[0] = 0;
    return 0;
  }
  if (size == 0) {
    *reinterpret_cast<LPCWSTR*>(buffer) = text->c_str();
    return int(text->size());
  }
  std::size_t length = std::min<std::size_t>(text->size(), std::size_t(size - 1));
  std::copy_n(text->begin(), length, buffer);
  buffer[length] = 0;
  return int(length);
}

int LoadStringA(HINSTANCE instance, UINT id, LPSTR buffer, int size) {
  if (!buffer || size <= 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::string narrow;
  {
    std::lock_guard lock(loaderLock());
    const std::u16string* text = findString(instance, id);
    if (!text) {
      buffer[0] = 0;
      return 0;
    }
    narrow = vl::text::narrow(*text);
  }
  std::size_t length = std::min<std::size_t>(narrow.size(), std::size_t(size - 1));
  std::copy_n(narrow.begin(), length, buffer);
  buffer[length] = 0;
  return int(length);
}

HRSRC FindResourceW(HMODULE module, LPCWSTR name, LPCWSTR type) {
  if (!name || !type) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  std::lock_guard lock(loaderLock());
  const ResourceTable* table = tableOf(module);
  if (!table) return nullptr;
  bool typeFound = false;
  for (const BinaryResource& resource : table->binaries) {
    if (!resource.type.matches(type)) continue;
    typeFound = true;
    if (resource.name.matches(name))
      return reinterpret_cast<HRSRC>(const_cast<BinaryResource*>(&resource));
  }
  SetLastError(typeFound ? ERROR_RESOURCE_NAME_NOT_FOUND : ERROR_RESOURCE_TYPE_NOT_FOUND);
  return nullptr;
}

HRSRC FindResourceA(HMODULE module, LPCSTR name, LPCSTR type) {
  std::u16string wideName, wideType;
  LPCWSTR nameArg = reinterpret_cast<LPCWSTR>(name);
  LPCWSTR typeArg = reinterpret_cast<LPCWSTR>(type);
  if (name && !IS_INTRESOURCE(name)) nameArg = (wideName = widenName(name)).c_str();
  if (type && !IS_INTRESOURCE(type)) typeArg = (wideType = widenName(type)).c_str();
  return FindResourceW(module, nameArg, typeArg);
}

HGLOBAL LoadResource(HMODULE module, HRSRC resource) {
  static BYTE empty = 0;  // what an empty resource locks to
  std::lock_guard lock(loaderLock());
  const BinaryResource* found = resourceOf(module, resource);
  if (!found) return nullptr;
  if (found->data.empty()) return &empty;
  return const_cast<BYTE*>(found->data.data());
}

LPVOID LockResource(HGLOBAL data) { return data; }

DWORD SizeofResource(HMODULE module, HRSRC resource) {
  std::lock_guard lock(loaderLock());
  const BinaryResource* found = resourceOf(module, resource);
  return found ? DWORD(found->data.size()) : 0;
}

BOOL FreeResource(HGLOBAL) { return FALSE; }
