#include "dispatch/setup/gate_selection.h"

#include <cstdlib>
#include <string>

#include "dispatch/dispatcher/command_values.h"
#include "dispatch/modules/module_table.h"
#include "dispatch/setup/drawing_setup.h"
#include "platform/modules.h"
#include "platform/ui.h"
#include "text/text_conversion.h"
#include "wrappers/resource_text.h"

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

void showAllLocked(const char* caption) {
  std::u16string text = util_loadString(kStrAllOnLockedLayers);
  char16_t* wideCaption = narrowToWideDup(caption ? caption : "", false);
  MessageBoxW(cachedMainWindow(), text.c_str(), wideCaption ? wideCaption : u"", MB_ICONINFORMATION);
  std::free(wideCaption);
}

}  // namespace

bool callGate(const char* name, bool append, bool keepLayerNames, bool warnLocked) {
  if (cachedSetupMarker() != kSetupMarker && setupDrawing() == 0) return false;
  const gateSelectionOps& ops = theGateSelectionOps();
  gds_name set = {0, 0};
  if (!ops.makeEmptySet(set)) return false;
  gateFunction gate = findGateFunction(name);
  if (!gate) {
    ops.freeSet(set);
    return false;
  }
  const int code = gate(set);
  if (code == kGateCancel) {
    ops.freeSet(set);
    return false;
  }
  if (code == kGateSelection) {
    const int removed = ops.removeLocked(set);
    if (removed > 0 && selectionLength(set) == 0 && warnLocked) {
      showAllLocked(ops.caption());
      ops.freeSet(set);
      return false;
    }
  }
  ops.loadSelectionBuffer(set, append, keepLayerNames);
  if (code == kGateSelection || code == kGateLastEntity) ops.erase(set, code);
  ops.freeSet(set);
  return true;
}
