#include "shared/xml/cui_registry.h"

#include <cstdarg>
#include <cstring>
#include <string>

namespace {

struct registryContext {
  std::string productKey;
  std::string profile;
  REGSAM view = 0;
};

registryContext& context() {
  static registryContext held;
  return held;
}

}  // namespace

void cuiSetRegistryContext(const char* productKey, const char* profile, REGSAM viewFlags) {
  context().productKey = productKey ? productKey : "";
  context().profile = profile ? profile : "";
  context().view = viewFlags;
}

bool cuiHasProductKey() { return !context().productKey.empty(); }
bool cuiHasProfile() { return !context().profile.empty(); }
const char* cuiProductKey() { return context().productKey.c_str(); }
const char* cuiProfile() { return context().profile.c_str(); }
REGSAM cuiViewFlags() { return context().view; }

HKEY cuiOpenKey(bool currentUser, bool readOnly, bool create, REGSAM viewFlags, ...) {
  std::string path;
  va_list parts;
  va_start(parts, viewFlags);
  while (const char* part = va_arg(parts, const char*)) {
    if (*part == '\\' || *part == '/') ++part;
    if (!path.empty() && (path.back() == '\\' || path.back() == '/')) path.pop_back();
    if (!path.empty()) path += '\\';
    path += part;
  }
  va_end(parts);
  HKEY root = currentUser ? HKEY_CURRENT_USER : HKEY_LOCAL_MACHINE;
  REGSAM access = (readOnly ? KEY_READ : KEY_ALL_ACCESS) | viewFlags;
  HKEY key = nullptr;
  LSTATUS rc = create ? RegCreateKeyExA(root, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, access,
                                        nullptr, &key, nullptr)
                      : RegOpenKeyExA(root, path.c_str(), 0, access, &key);
  return rc == ERROR_SUCCESS ? key : nullptr;
}

void cuiCloseKey(HKEY key) {
  if (key) RegCloseKey(key);
}

bool cuiWriteString(HKEY key, const char* name, const char* text) {
  if (!key || !text) return false;
  return RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text),
                        DWORD(std::strlen(text) + 1)) == ERROR_SUCCESS;
}

bool cuiRegisterMenuFile(const char* path) {
  if (!path || !cuiHasProductKey() || !cuiHasProfile()) return false;
  HKEY key = cuiOpenKey(true, false, true, cuiViewFlags(), cuiProductKey(), "profiles", cuiProfile(),
                        "General Configuration", static_cast<const char*>(nullptr));
  bool written = cuiWriteString(key, "MenuFile", path);
  cuiCloseKey(key);
  return written;
}
