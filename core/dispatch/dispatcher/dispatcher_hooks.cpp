#include "dispatch/dispatcher/dispatcher_hooks.h"

#include <vector>

#include "dispatch/config/config_access.h"
#include "dispatch/partdb/db_pointer_store.h"
#include "platform/modules.h"
#include "resbuf/resbuf16.h"
#include "dispatch/wrappers/command_wrappers.h"
#include "dispatch/wrappers/variable_wrappers.h"

namespace {

std::string hostEnvValue(const char* name, std::size_t size) {
  if (size == 0) return {};
  std::vector<char> answer(size, 0);
  util_acedGetEnv(name, answer.data(), size);
  return answer.data();
}

void setHostEnvValue(const char* name, const char* value) { util_acedSetEnv(name, value); }

std::u16string configuredProfileFolder() {
  return loadConfig() ? cfgProfileFolder(0) : std::u16string();
}

int objectSnapOfDrawing() {
  resbuf_16 value{};
  if (util_acedGetVar("OSMODE", &value) != RTNORM) return 0;
  if (value.restype == RTSHORT) return value.resval.rint;
  if (value.restype == RTLONG) return value.resval.rlong;
  return 0;
}

kvzDatabase::Database* storeDatabase(char profession) { return GetDatabase(profession); }

dispatcherHooks withDefaults(dispatcherHooks h) {
  if (!h.setupDrawing) h.setupDrawing = [] { return 1; };
  if (!h.loadCompanionModule) h.loadCompanionModule = [](const char16_t* name) {
    return name ? LoadLibraryW(name) : nullptr;
  };
  if (!h.autoSaveCheck) h.autoSaveCheck = [] {};
  if (!h.runBuiltinCase) h.runBuiltinCase = [](unsigned) {};
  if (!h.readHostEnv) h.readHostEnv = hostEnvValue;
  if (!h.writeHostEnv) h.writeHostEnv = setHostEnvValue;
  if (!h.profileFolder) h.profileFolder = configuredProfileFolder;
  if (!h.saveOsmode) h.saveOsmode = objectSnapOfDrawing;
  if (!h.partDatabase) h.partDatabase = storeDatabase;
  return h;
}

dispatcherHooks& hooks() {
  static dispatcherHooks h = withDefaults({});
  return h;
}

}  // namespace

void setDispatcherHooks(dispatcherHooks h) { hooks() = withDefaults(std::move(h)); }
const dispatcherHooks& theDispatcherHooks() { return hooks(); }
