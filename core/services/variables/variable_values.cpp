// System variables, environment values and the command-time state.
#include <cstdlib>
#include <cstring>

#include "dispatch/dispatcher/command_values.h"
#include "resbuf/chain.h"
#include "services/variables/slot_host.h"
#include "services/variables/variable_slots.h"
#include "dispatch/wrappers/database_variables.h"
#include "services/layerkeys/layer_key_mapping.h"
#include "dispatch/wrappers/entity_wrappers.h"
#include "dispatch/wrappers/variable_wrappers.h"

namespace {

// The value the last GetVarRb handed out; it lives until the next call, and
// the last one until shut-down frees it.
struct keptChain {
  resbuf_16* node = nullptr;
} kept;

constexpr int kCommandActiveTransparentBit = 16;

}  // namespace

resbuf_16* GetVarRb(const char* name, int type) {
  freeResbufA(kept.node, false);
  kept.node = nullptr;
  if (!name)
    return nullptr;
  resbuf_16* node = newResbufA();
  if (!node)
    return nullptr;
  node->restype = short(type);
  if (util_acedGetVar(name, node) != RTNORM) {
    node->resval.rstring = nullptr;
    freeResbufA(node, false);
    return nullptr;
  }
  kept.node = node;
  return node;
}

void freeKeptVariable() {
  freeResbufA(kept.node, false);
  kept.node = nullptr;
}

const char* GetVarString(const char* name) {
  resbuf_16* value = GetVarRb(name, RTSTR);
  return value && value->restype == RTSTR ? value->resval.rstring : nullptr;
}

int SetVarRb(const char* name, const resbuf_16* value) {
  if (!name || !value)
    return RTERROR;
  return util_acedSetVar(name, value);
}

double GetDrawingScale() { return cachedDrawingScale(); }

int GetDrawingUnits() { return cachedDrawingUnits(); }

int GetCurrentColor() { return util_getCecolor(); }

int IsCommandActive() {
  if (commandBusy())
    return 2;
  resbuf_16 value{};
  if (util_acedGetVar("CMDACTIVE", &value) != RTNORM)
    return -1;
  int active = value.restype == RTLONG ? value.resval.rlong : value.resval.rint;
  return (active & ~kCommandActiveTransparentBit) ? 1 : 0;
}

bool HasNoDrawing() { return !hasWorkingDatabase(); }

char* GetEnvString(const char* name) {
  char* buffer = new char[kEnvStringSize];
  buffer[0] = 0;
  if (!name)
    return buffer;
  const variableSlotHost& host = currentVariableSlotHost();
  host.getEnvValue(name, buffer, kEnvStringSize);
  if (!buffer[0])
    host.getHostEnv(name, buffer, kEnvStringSize);
  buffer[kEnvStringSize - 1] = 0;
  return buffer;
}

int WriteEnvString(const char* name, const char* value) {
  if (!name)
    return RTERROR;
  const variableSlotHost& host = currentVariableSlotHost();
  host.putEnvValue(name, value ? value : "");
  return host.setHostEnv(name, value ? value : "");
}

bool SetLayerKeyMapping(int on) { return setLayerKeyMappingSwitch((on & 0xFF) != 0); }
