#include "dispatch/partdb/partdb_hooks.h"

#include <string>

#include "dispatch/config/config_access.h"
#include "kvzdbase/kvz_database.h"
#include "platform/modules.h"
#include "platform/system.h"
#include "platform/text.h"

namespace {

std::u16string configuredProfileFolder() {
  return loadConfig() ? cfgProfileFolder(0) : std::u16string();
}

HMODULE loadBesidePlugin() {
  HMODULE module = LoadLibraryW(kvzDatabase::exports::moduleName);
  if (module)
    return module;
  HMODULE plugin = GetModuleHandleW(u"VLCORE.IRX");
  if (!plugin)
    return nullptr;
  std::u16string file(4096, u'\0');
  DWORD length = GetModuleFileNameW(plugin, file.data(), DWORD(file.size()));
  if (length == 0 || length >= file.size())
    return nullptr;
  file.resize(length);
  std::size_t slash = file.find_last_of(u"\\/");
  file.resize(slash == std::u16string::npos ? 0 : slash + 1);
  return LoadLibraryW((file + kvzDatabase::exports::moduleName).c_str());
}

void traceError(int stringId, const std::string& path) {
  std::string line = "part database: error string " + std::to_string(stringId);
  if (!path.empty())
    line += " for " + path;
  OutputDebugStringW(vl::text::widen(line + "\n").c_str());
}

partDbHooks& hooks() {
  static partDbHooks current;
  return current;
}

void fillDefaults(partDbHooks& h) {
  if (!h.profileFolder)
    h.profileFolder = configuredProfileFolder;
  if (!h.loadLibrary)
    h.loadLibrary = loadBesidePlugin;
  if (!h.errMessage)
    h.errMessage = [](int stringId) { traceError(stringId, {}); };
  if (!h.pathErrorBox)
    h.pathErrorBox = traceError;
}

}  // namespace

void setPartDbHooks(partDbHooks replacement) {
  fillDefaults(replacement);
  hooks() = std::move(replacement);
}

const partDbHooks& thePartDbHooks() {
  partDbHooks& h = hooks();
  if (!h.profileFolder)
    fillDefaults(h);
  return h;
}
