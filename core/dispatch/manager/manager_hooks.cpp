#include "dispatch/manager/manager_hooks.h"

#include "dispatch/config/config_access.h"
#include "dispatch/dispatcher/command_values.h"
#include "dispatch/dispatcher/dispatcher_hooks.h"
#include "dispatch/dispatcher/dispatcher_messages.h"
#include "dispatch/modules/module_table.h"
#include "dispatch/remap/table_calls.h"
#include "text/boundary_text.h"
#include "dispatch/wrappers/resource_text.h"
#include "gced/gced.h"
#include "platform/afx/cfile.h"
#include "platform/registry.h"
#include "table/export2d.h"
#include "table/find_export2d.h"

namespace {

managerHooks& hooks() {
  static managerHooks h;
  return h;
}

HMODULE loadPlumbingCutOnce() {
  static int position = -1;
  if (HMODULE loaded = moduleTable::get(position)) return loaded;
  const auto& load = theDispatcherHooks().loadCompanionModule;
  HMODULE module = load ? load(u"KvzPlumbingCut.VMX") : nullptr;
  if (!module) {
    showDispatcherMessage(kCannotLoadModuleText);
    return nullptr;
  }
  position = moduleTable::append(module);
  return module;
}

std::u16string tableCaption() {
  WideArgument wide(getAppCaption());
  return wide.get() ? std::u16string(wide.get()) : std::u16string(u"ERROR");
}

// The product's registry view; the default view when the configuration
// cannot be read.
REGSAM getRegHiveVarlekSafe() {
  try {
    return getRegHiveVarlek();
  } catch (CFileException* e) {
    e->Delete();
    return 0;
  }
}

// VL2DDir, at most 260 bytes; read access is all it needs.
std::u16string registryFolder() {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, u"SOFTWARE\\QM House\\VARLEK LT", 0,
                    KEY_READ | getRegHiveVarlekSafe(), &key) != ERROR_SUCCESS)
    return {};
  WCHAR buffer[131] = {};
  DWORD type = 0, size = 260;
  LSTATUS status = RegQueryValueExW(key, u"VL2DDir", nullptr, &type,
                                    reinterpret_cast<LPBYTE>(buffer), &size);
  RegCloseKey(key);
  if (status != ERROR_SUCCESS || type != REG_SZ) return {};
  return std::u16string(buffer, std::char_traits<char16_t>::length(buffer));
}

}  // namespace

void setManagerHooks(managerHooks h) {
  if (!h.partDatabase) h.partDatabase = [] { return currentPartDatabase(); };
  if (!h.drawingUnits) h.drawingUnits = [] { return cachedDrawingUnits(); };
  if (!h.selectEntities)
    h.selectEntities = [](gds_name set) { return gcedSSGet(nullptr, nullptr, nullptr, nullptr, set); };
  if (!h.loadSelection) h.loadSelection = [](const gds_name) {};
  if (!h.plumbingCutModule) h.plumbingCutModule = loadPlumbingCutOnce;
  if (!h.loadString) h.loadString = [](UINT id) { return util_loadString(id); };
  if (!h.caption) h.caption = tableCaption;
  if (!h.managerFolder) h.managerFolder = registryFolder;
  hooks() = std::move(h);
}

const managerHooks& theManagerHooks() {
  if (!hooks().partDatabase) setManagerHooks({});
  return hooks();
}
