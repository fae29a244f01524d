#include "shared/xml/cui_registry.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "shared/xml/xml_text.h"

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

// The Czech names are code page 1250 bytes.
const char* const dockingWindowNames[8][2] = {
    {"Command Line", "P\xF8""\xED""kazov\xE1"" \xF8""\xE1""dka"},  // Příkazová řádka
    {"Design Center", "Design Center"},
    {"Tool Palette", "Paleta n\xE1""stroj\xF9"""},  // Paleta nástrojů
    {"Quick Calc", "Rychl\xFD"" kalkul\xE1""tor"},  // Rychlý kalkulátor
    {"Info Palette", "Info paleta"},  // Info paleta
    {"Markup Set Manager", "Spr\xE1""vce sady p\xF8""ipom\xED""nek"},  // Správce sady připomínek
    {"Properties", "Vlastnosti"},  // Vlastnosti
    {"Ribbon", "Ribbon"},
};

char* cuiReadString(HKEY key, const char* name) {
  if (!key) return nullptr;
  DWORD type = 0;
  DWORD size = 2048;
  std::string buffer(size, '\0');
  LSTATUS rc = RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer.data()), &size);
  if (rc == ERROR_MORE_DATA) {
    buffer.assign(std::size_t(size) + 1, '\0');
    size = DWORD(buffer.size());
    rc = RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer.data()), &size);
  }
  if (rc != ERROR_SUCCESS) return nullptr;
  std::size_t length = strnlen(buffer.data(), std::min<std::size_t>(size, buffer.size()));
  char* copy = static_cast<char*>(std::malloc(length + 1));
  if (!copy) return nullptr;
  std::memcpy(copy, buffer.data(), length);
  copy[length] = 0;
  return copy;
}

bool cuiWriteDword(HKEY key, const char* name, DWORD value) {
  if (!key) return false;
  return RegSetValueExA(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value) ==
         ERROR_SUCCESS;
}

bool cuiSetMenuBar(bool on) {
  if (!cuiHasProductKey() || !cuiHasProfile()) return false;
  HKEY key = cuiOpenKey(true, false, true, cuiViewFlags(), cuiProductKey(), "profiles", cuiProfile(),
                        "Editor Configuration", static_cast<const char*>(nullptr));
  bool written = cuiWriteDword(key, "MenuBar", on ? 1 : 0);
  cuiCloseKey(key);
  return written;
}

bool cuiReadDockingTool(int kind, dockingToolRecord& record) {
  if (kind < 0 || kind > 7 || !cuiHasProductKey()) return false;
  HKEY tools = cuiOpenKey(false, true, false, cuiViewFlags(), cuiProductKey(), "DockingTools",
                          static_cast<const char*>(nullptr));
  if (!tools) return false;
  bool found = false;
  for (DWORD index = 0; !found; ++index) {
    char subkey[1024] = {};
    DWORD length = sizeof subkey;
    if (RegEnumKeyExA(tools, index, subkey, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
    HKEY tool = cuiOpenKey(false, true, false, cuiViewFlags(), cuiProductKey(), "DockingTools", subkey,
                           static_cast<const char*>(nullptr));
    if (!tool) continue;
    char* name = cuiReadString(tool, "Name");
    if (name && (xmlNameEquals(name, dockingWindowNames[kind][0]) ||
                 xmlNameEquals(name, dockingWindowNames[kind][1]))) {
      char* command = cuiReadString(tool, "Command");
      char* closeCommand = cuiReadString(tool, "CommandClose");
      record.name = name;
      record.keyName = subkey;
      record.command = command ? command : "";
      record.closeCommand = closeCommand ? closeCommand : "";
      std::free(command);
      std::free(closeCommand);
      found = true;
    }
    std::free(name);
    cuiCloseKey(tool);
  }
  cuiCloseKey(tools);
  return found;
}

bool cuiWriteToolbarRecord(const char* menuGroup, const char* alias, int orientation, int display, int xval,
                           int yval, int rows, int dockrow, int dockcolumn) {
  if (!menuGroup || !alias || !cuiHasProductKey() || !cuiHasProfile()) return false;
  static const char* const orientations[] = {"floating", "left", "right", "top", "ignore"};
  const char* visibility = display == 0 ? "hide" : "show";
  char text[128];
  if (orientation == 0)
    std::snprintf(text, sizeof text, "%s %s %i %i %i", visibility, "floating", xval, yval, rows);
  else
    std::snprintf(text, sizeof text, "%s %s %i %i", visibility,
                  orientations[orientation > 0 && orientation < 4 ? orientation : 4], dockcolumn, dockrow);
  std::string value = std::string(menuGroup) + "." + alias;
  HKEY key = cuiOpenKey(true, false, true, cuiViewFlags(), cuiProductKey(), "profiles", cuiProfile(),
                        "toolbars", static_cast<const char*>(nullptr));
  bool written = cuiWriteString(key, value.c_str(), text);
  cuiCloseKey(key);
  return written;
}
