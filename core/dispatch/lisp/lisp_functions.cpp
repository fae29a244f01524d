#include "dispatch/lisp/lisp_functions.h"

#include <string>

#include "gced/gced.h"
#include "resbuf/resbuf16.h"
#include "services/insert/insert_exports.h"
#include "services/layerkeys/layer_keys.h"
#include "services/layerstates/layer_states.h"
#include "dispatch/wrappers/host_context.h"

namespace {

const lispFunction kFunctions[] = {
    {"GETVL2DPATH", 102},
    {"VL_KEY", 103},
    {"VL_KEY_NC", 104},
    {"VL_TOOLBAR", 105},
    {"VL_INSERT", 106},
    {"layerstate-save", 107},
    {"layerstate-restore", 108},
    {"layerstate-delete", 109},
    {"VL_LAYERSTATECONTROL", 110},
    {"VL_TF", 120},
};

lispHandlerHooks& handlerHooks() {
  static lispHandlerHooks hooks;
  return hooks;
}

int hooked(const std::function<int()>& handler) { return handler ? handler() : RTNORM; }

}  // namespace

const lispFunction* lispFunctions(int& count) {
  count = sizeof kFunctions / sizeof kFunctions[0];
  return kFunctions;
}

void setLispHandlerHooks(lispHandlerHooks hooks) { handlerHooks() = std::move(hooks); }

int registerLispFunctions() {
  HostCallGuard guard;
  for (const lispFunction& f : kFunctions) {
    std::u16string name(f.name, f.name + std::char_traits<char>::length(f.name));
    gcedDefun(name.c_str(), f.code);
  }
  return RTNORM;
}

int dispatchLispFunction() {
  const int code = gcedGetFunCode();
  if (code < 0) {
    gcedRetVoid();
    return RTERROR;
  }
  switch (code) {
    case 102:
      return hooked(handlerHooks().getVl2DPath);
    case 103:
      return VL_KEY();
    case 104:
      return VL_KEY_NC();
    case 105:
      return hooked(handlerHooks().toolbar);
    case 106:
      return lispVlInsert();
    case 107:
      return lispLayerStateSave();
    case 108:
      return lispLayerStateRestore();
    case 109:
      return lispLayerStateDelete();
    case 110:
      return lispLayerStateControl();
    case 120:
      return lispTestFunction();
    default:
      return RTNORM;
  }
}
