#include "services/variables/slot_host.h"

#include <cstring>
#include <string>

#include "gcdb/gcads.h"
#include "platform/system.h"
#include "services/layerkeys/layer_keys.h"
#include "dispatch/wrappers/command_wrappers.h"

namespace {

void processEnvValue(const char* name, char* buffer, std::size_t size) {
  if (!buffer || size == 0)
    return;
  buffer[0] = 0;
  if (!name)
    return;
  DWORD needed = GetEnvironmentVariableA(name, nullptr, 0);
  if (needed == 0)
    return;
  std::string value(needed, '\0');
  DWORD length = GetEnvironmentVariableA(name, value.data(), needed);
  if (length >= needed)
    return;
  std::size_t copied = value.copy(buffer, std::min<std::size_t>(length, size - 1));
  buffer[copied] = 0;
}

void putProcessEnv(const char* name, const char* value) {
  if (name)
    SetEnvironmentVariableA(name, value && *value ? value : nullptr);
}

int hostEnv(const char* name, char* buffer, std::size_t size) {
  return util_acedGetEnv(name, buffer, size);
}

int setHostEnv(const char* name, const char* value) { return util_acedSetEnv(name, value); }

void createKeyLayers(layerMap* map, const std::vector<std::string>& keys) {
  bool added = false;
  for (const std::string& key : keys) dwgDBase::create_layer(&added, map, nullptr, key.c_str(), nullptr);
  if (added) gcApplyCurDwgLayerTableChanges();
}

variableSlotHost withDefaults(variableSlotHost host) {
  if (!host.getEnvValue)
    host.getEnvValue = processEnvValue;
  if (!host.putEnvValue)
    host.putEnvValue = putProcessEnv;
  if (!host.getHostEnv)
    host.getHostEnv = hostEnv;
  if (!host.setHostEnv)
    host.setHostEnv = setHostEnv;
  if (!host.createKeyLayers)
    host.createKeyLayers = createKeyLayers;
  return host;
}

variableSlotHost installed = withDefaults({});

}  // namespace

void setVariableSlotHost(const variableSlotHost& host) { installed = withDefaults(host); }

const variableSlotHost& currentVariableSlotHost() { return installed; }
