#include "services/exports/host_environment.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "dispatch/config/config_access.h"
#include "dispatch/config/host_version.h"
#include "platform/registry.h"
#include "text/boundary_text.h"
#include "text/text_conversion.h"
#include "dispatch/wrappers/command_wrappers.h"
#include "dispatch/wrappers/host_context.h"
#include "dispatch/wrappers/input_wrappers.h"

namespace {

// The registry value a fallback takes: a REG_SZ of at most this many bytes.
constexpr DWORD kRegistryValueBytes = 1000;
// The key path, built once, at most this many bytes (terminator included).
constexpr std::size_t kKeyPathBytes = 500;

struct envRegistryKey {
  bool built = false;
  std::u16string path;
  REGSAM view = 0;
};

envRegistryKey& registryKey() {
  static envRegistryKey key;
  return key;
}

void buildKeyPath(envRegistryKey& key) {
  key.built = true;
  key.path.clear();
  ini_config* config = loadConfig();
  if (!config) return;
  key.view = config->regHiveAcad;
  if (config->acadKind == HOST_TORVANE) return;
  std::u16string path = config->acadRegPathUser + u"\\FixedProfile\\General";
  if (path.size() * 2 >= kKeyPathBytes) path.resize(kKeyPathBytes / 2 - 1);
  key.path = path;
}

// The registry's text of `name`, or an empty one.
void readRegistryValue(const char* name, char* buffer, std::size_t size) {
  envRegistryKey& key = registryKey();
  if (!key.built) buildKeyPath(key);
  HKEY opened = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, key.path.c_str(), 0, KEY_READ | key.view, &opened) !=
      ERROR_SUCCESS)
    return;
  WideArgument wideName(name);
  WCHAR value[kRegistryValueBytes / 2 + 1] = {};
  DWORD type = 0;
  DWORD bytes = kRegistryValueBytes;
  if (wideName.get() &&
      RegQueryValueExW(opened, wideName, nullptr, &type, reinterpret_cast<LPBYTE>(value), &bytes) ==
          ERROR_SUCCESS &&
      type == REG_SZ) {
    value[bytes / 2 < kRegistryValueBytes / 2 ? bytes / 2 : kRegistryValueBytes / 2] = 0;
    NarrowResult narrow(value);
    if (narrow.get()) {
      std::size_t n = std::strlen(narrow.get());
      if (n > size - 1) n = size - 1;
      std::memcpy(buffer, narrow.get(), n);
      buffer[n] = 0;
    }
  }
  RegCloseKey(opened);
}

}  // namespace

int getAcadEnvStr(const char* name, char* buffer, std::size_t size) {
  if (!buffer || size == 0) return RTERROR;
  if (util_acedGetEnv(name, buffer, size) == RTNORM && buffer[0])
    return static_cast<int>(std::strlen(buffer));
  buffer[0] = 0;
  readRegistryValue(name, buffer, size);
  return WriteAcadEnvStr(name, buffer);
}

void resetEnvRegistryPath() { registryKey() = envRegistryKey(); }

int GetAcadEnvStr(const char* name, char* buffer) {
  return getAcadEnvStr(name, buffer, kAcadEnvExportSize);
}

int WriteAcadEnvStr(const char* name, const char* value) { return util_acedSetEnv(name, value); }

int WriteAcadEnvInt(const char* name, int value) {
  char text[16];
  std::snprintf(text, sizeof text, "%i", value);
  return WriteAcadEnvStr(name, text);
}

int util_setEnv(const char* name, const char* value) {
  WriteAcadEnvStr(name, value);
  return RTNORM;
}

int util_getLastInsert(char* buffer) {
  GetAcadEnvStr("LAST_INSERT", buffer);
  return RTNORM;
}

void setEnvCommand() {
  char name[50];
  char value[500];
  if (util_acedGetStringCr(name, sizeof name, 0) != RTNORM) return;
  if (util_acedGetStringCr(value, sizeof value, 1) != RTNORM) return;
  WriteAcadEnvStr(name, value);
}
