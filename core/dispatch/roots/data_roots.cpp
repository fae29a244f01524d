#include "dispatch/roots/data_roots.h"

#include <cstdlib>
#include <vector>

#include "dispatch/config/config_access.h"
#include "dispatch/roots/env_values.h"
#include "text/text_conversion.h"
#include "platform/modules.h"
#include "platform/profile.h"
#include "platform/registry.h"
#include "table/find_export2d.h"

namespace {

constexpr int kLibraryFolderBytes = 1024;
constexpr int kLibraryKindA = 9;   // A_LIBRARY
constexpr int kLibraryKindS = 10;  // S_LIBRARY
constexpr DWORD kOtvoryChars = 1000;

bool libraryFolderFromTable(int kind, char* buffer, int size) {
  Export2D* table = findExport2D();
  if (!table || !table->GetLibraryPath) return false;
  return table->GetLibraryPath(kind, buffer, size);
}

libraryFolderSource g_librarySource = libraryFolderFromTable;


// A profile folder of the configuration (kind 0 or 1), empty without one.
std::string profileFolder(int kind) {
  if (!loadConfig()) return {};
  return narrowText(cfgProfileFolder(kind));
}

std::string libraryFolder(int kind) {
  std::vector<char> buffer(kLibraryFolderBytes, 0);
  if (g_librarySource) g_librarySource(kind, buffer.data(), kLibraryFolderBytes);
  buffer.back() = 0;
  return buffer.data();
}

std::string slashesForward(std::string text) {
  for (char& c : text)
    if (c == '\\') c = '/';
  return text;
}

// The folder of the plug-in's own module (the one this code is linked
// into), with "\" separators, without a trailing one.
std::string ownFolder() {
  HMODULE self = vl::platform::moduleFromAddress(reinterpret_cast<const void*>(&setupDataRoots));
  std::vector<char> path(1024, 0);
  for (;;) {
    DWORD length = GetModuleFileNameA(self, path.data(), DWORD(path.size()));
    if (length == 0) return {};
    if (length < path.size()) break;
    path.assign(path.size() * 2, 0);
  }
  std::string folder = path.data();
  std::size_t cut = folder.find_last_of("\\/");
  return cut == std::string::npos ? folder : folder.substr(0, cut);
}

void writePluginFolderValue(const std::string& folder) {
  HKEY key = nullptr;
  if (RegCreateKeyExA(HKEY_CURRENT_USER, kVarlekRegistryKey, 0, nullptr, REG_OPTION_NON_VOLATILE,
                      KEY_ALL_ACCESS, nullptr, &key, nullptr) != ERROR_SUCCESS)
    return;
  RegSetValueExA(key, kPluginFolderValue, 0, REG_SZ, reinterpret_cast<const BYTE*>(folder.c_str()),
                 DWORD(folder.size() + 1));
  RegCloseKey(key);
}

std::string otvoryLibrary(const std::string& settingsFile) {
  if (GetPrivateProfileIntA("STARTUP", "NETLIB_OTVORY", 0, settingsFile.c_str()) != 1) return {};
  std::vector<char> value(kOtvoryChars, 0);
  GetPrivateProfileStringA("STARTUP", "OTVORY_LIBRARY", "", value.data(), kOtvoryChars,
                           settingsFile.c_str());
  return value.data();
}

}  // namespace

void setLibraryFolderSource(libraryFolderSource source) {
  g_librarySource = source ? source : libraryFolderFromTable;
}

std::string shortPathForm(const std::string& path) { return path; }

std::string publishedFolder(std::string folder) {
  if (!folder.empty() && (folder.back() == '\\' || folder.back() == '/')) folder.pop_back();
  return slashesForward(std::move(folder));
}

void setupDataRoots() {
  std::string profile = publishedFolder(shortPathForm(profileFolder(0)));
  std::string common = publishedFolder(shortPathForm(profileFolder(1)));

  std::string plugin = ownFolder();
  writePluginFolderValue(plugin);
  plugin = slashesForward(plugin);

  std::string settingsFile = profile + "\\DAT\\VARLEKLT.DAT";

  publishEnvValue("VLROOT", plugin.c_str());
  publishEnvValue("VLROOT_USER", profile.c_str());
  publishEnvValue("VLROOT_ALL", common.c_str());
  publishEnvValue("A_LIBRARY", slashesForward(libraryFolder(kLibraryKindA)).c_str());
  publishEnvValue("S_LIBRARY", slashesForward(shortPathForm(libraryFolder(kLibraryKindS))).c_str());
  publishEnvValue("DIO_LIBRARY", slashesForward(libraryFolder(kLibraryKindS)).c_str());
  putEnvValue("OTVORY_LIBRARY", otvoryLibrary(settingsFile).c_str());
}
