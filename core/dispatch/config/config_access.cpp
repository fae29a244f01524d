#include "dispatch/config/config_access.h"

#include <memory>

#include "platform/afx/cfile.h"
#include "platform/modules.h"

namespace {

std::unique_ptr<ini_config> instance;
std::u16string pluginFileOverride;

// The full path of the plug-in file, or empty when it is unknown.
std::u16string pluginFile() {
  if (!pluginFileOverride.empty())
    return pluginFileOverride;
  HMODULE module = GetModuleHandleW(u"VLCORE.IRX");
  if (!module)
    return {};
  std::u16string path(1024, u'\0');
  for (;;) {
    DWORD length = GetModuleFileNameW(module, path.data(), DWORD(path.size()));
    if (length == 0)
      return {};
    if (length < path.size()) {
      path.resize(length);
      return path;
    }
    path.resize(path.size() * 2);
  }
}

void copyRows(const std::vector<std::u16string>& from, CStringArrayW& rows) {
  rows.RemoveAll();
  for (const auto& row : from)
    rows.Add(CStringW(row.c_str()));
}

}  // namespace

ini_config* loadConfig(configFailure* failure) {
  if (instance)
    return instance.get();
  auto reading = std::make_unique<ini_config>(pluginFile());
  if (!reading->valid()) {
    if (failure)
      *failure = reading->failure();
    return nullptr;
  }
  instance = std::move(reading);
  return instance.get();
}

ini_config& requireConfig() {
  configFailure failure;
  if (ini_config* config = loadConfig(&failure))
    return *config;
  throw new CFileException(failure.cause, -1, failure.file);
}

void releaseConfig() { instance.reset(); }

void setConfigPluginFile(std::u16string file) { pluginFileOverride = std::move(file); }

const char16_t* getProfileNameToolbar() { return requireConfig().profileNameToolbar.c_str(); }
int getAcadVersion() { return requireConfig().acadVersion; }
REGSAM getRegHiveAcad() { return requireConfig().regHiveAcad; }
REGSAM getRegHiveVarlek() { return requireConfig().regHiveVarlek; }
const char16_t* getAcadRegPathUser() { return requireConfig().acadRegPathUser.c_str(); }

int cfgAcadKind() { return requireConfig().acadKind; }
int cfgAcadVersion() { return requireConfig().acadVersion; }
DWORD cfgVersion2D() { return requireConfig().version2D; }
DWORD cfgVersionKvz() { return requireConfig().versionKvz; }
const char16_t* cfgInstall() { return requireConfig().install.c_str(); }
const char16_t* cfgVarlekRegPath() { return requireConfig().varlekRegPath.c_str(); }
const char16_t* cfgAcadRegPathUser() { return requireConfig().acadRegPathUser.c_str(); }
REGSAM cfgRegHiveAcad() { return requireConfig().regHiveAcad; }
REGSAM cfgRegHiveVarlek() { return requireConfig().regHiveVarlek; }
const char16_t* cfgUserDataPath() { return requireConfig().userDataPath.c_str(); }
const char16_t* cfgCommonDataPath() { return requireConfig().commonDataPath.c_str(); }
bool cfgUseUserProfiles() { return requireConfig().useUserProfiles; }
const char16_t* cfgProfileNameToolbar() { return requireConfig().profileNameToolbar.c_str(); }
const char16_t* cfgAcadSupportPath() { return requireConfig().acadSupportPath.c_str(); }
const char16_t* cfgAcadRoamableRoot() { return requireConfig().acadRoamableRoot.c_str(); }

std::u16string cfgAcadRoamableSupport() {
  std::u16string root = requireConfig().acadRoamableRoot;
  while (!root.empty() && (root.back() == u'\\' || root.back() == u'/'))
    root.pop_back();
  return root + u"\\Support";
}

void cfgTopRows(CStringArrayW& rows) { copyRows(requireConfig().topRows, rows); }
void cfgRightRows(CStringArrayW& rows) { copyRows(requireConfig().rightRows, rows); }
void cfgLeftRows(CStringArrayW& rows) { copyRows(requireConfig().leftRows, rows); }

std::u16string cfgProfileFolder(int kind) {
  const ini_config& config = requireConfig();
  if ((kind & 0xFF) == 0 && config.useUserProfiles)
    return config.userDataPath;
  return config.commonDataPath;
}
