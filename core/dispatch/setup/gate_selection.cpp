#include "dispatch/setup/gate_selection.h"

#include <cstdint>
#include <cstdlib>
#include <string>

#include "dispatch/dispatcher/command_values.h"
#include "dispatch/modules/module_table.h"
#include "dispatch/remap/table_calls.h"
#include "dispatch/setup/drawing_setup.h"
#include "gcdb/gds.h"
#include "platform/modules.h"
#include "platform/ui.h"
#include "dispatch/selection/selection_wrappers.h"
#include "services/selection/buffer_load.h"
#include "text/text_conversion.h"
#include "dispatch/wrappers/resource_text.h"

namespace {

using gateFunction = int (*)(gds_namep set);

constexpr int kGateCancel = -1;
constexpr int kGateSelection = 1;
constexpr int kGateLastEntity = 2;

gateFunction findGateFunction(const char* name) {
  HMODULE gate = moduleTable::get(gateModulePosition());
  if (!gate || !name) return nullptr;
  return reinterpret_cast<gateFunction>(reinterpret_cast<void*>(GetProcAddress(gate, name)));
}

int setLength(const gds_name set) {
  std::int32_t length = 0;
  return util_acedSSLength(set, &length) == RTNORM ? length : 0;
}

void showAllLocked() {
  std::u16string text = util_loadString(kStrAllOnLockedLayers);
  char16_t* caption = narrowToWideDup(getAppCaption(), false);
  MessageBoxW(cachedMainWindow(), text.c_str(), caption ? caption : u"", MB_ICONINFORMATION);
  std::free(caption);
}

}  // namespace

bool callGate(const char* name, bool append, bool keepLayerNames, bool warnLocked) {
  if (cachedSetupMarker() != kSetupMarker) {
    if (setupDrawing() == 0) return false;
    refreshSetupMarker();
  }
  gds_name set = {0, 0};
  if (util_acedSSAdd(nullptr, nullptr, set) != RTNORM) return false;
  gateFunction gate = findGateFunction(name);
  const int code = gate ? gate(set) : kGateCancel;
  if (code == kGateCancel) {
    util_acedSSFree(set);
    return false;
  }
  if (code == kGateSelection) {
    const int before = setLength(set);
    util_ssRemoveLocked(set);
    const int after = setLength(set);
    if (after < before && after == 0 && warnLocked) {
      showAllLocked();
      util_acedSSFree(set);
      return false;
    }
  }
  loadSelectionBuffer(set, append, keepLayerNames);
  if (code == kGateSelection || code == kGateLastEntity) eraseSSget(code, set);
  // Erasing the set's entities releases the set.
  if (code != kGateSelection) util_acedSSFree(set);
  return true;
}
