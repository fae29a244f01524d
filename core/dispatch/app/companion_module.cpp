#include "dispatch/app/companion_module.h"

#include "dispatch/app/lifecycle_state.h"

#include <string>

#include "platform/mfc.h"
#include "platform/modules.h"

namespace {

constexpr DWORD kModulePathUnits = 1024;

bool g_loadedOnDemand = false;

bool hasSeparator(const WCHAR* name) {
  for (const WCHAR* p = name; *p; ++p)
    if (*p == u'\\' || *p == u'/') return true;
  return false;
}

// The folder (with its last separator) of the first loaded companion host
// module; empty when none is loaded or its path has no separator.
std::u16string companionFolder() {
  HMODULE host = GetModuleHandleW(u"VARLEKLT.EXE");
  if (!host) host = GetModuleHandleW(u"VARLEK2D.ARX");
  if (!host) return {};
  WCHAR path[kModulePathUnits + 1] = {0};
  DWORD length = GetModuleFileNameW(host, path, kModulePathUnits);
  if (length == 0 || length >= kModulePathUnits) return {};
  std::u16string folder(path, length);
  std::size_t cut = folder.find_last_of(u"\\/");
  if (cut == std::u16string::npos) return {};
  folder.resize(cut + 1);
  return folder;
}

}  // namespace

bool companionModulesLoadedOnDemand() { return g_loadedOnDemand; }

HMODULE loadCompanionModule(const WCHAR* name) {
  if (!name) return nullptr;
  if (appState().initialised) g_loadedOnDemand = true;
  std::u16string file = name;
  if (!hasSeparator(name)) file = companionFolder() + file;
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  return AfxLoadLibrary(file.c_str());
}
