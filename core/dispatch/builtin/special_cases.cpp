#include "dispatch/builtin/special_cases.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "dispatch/builtin/case_calls.h"
#include "dispatch/dispatcher/command_values.h"
#include "dispatch/dispatcher/dispatcher_hooks.h"
#include "dispatch/roots/env_values.h"
#include "platform/modules.h"
#include "services/exports/host_environment.h"
#include "services/insert/insert_exports.h"
#include "help/html_help.h"
#include "text/text_conversion.h"
#include "dispatch/wrappers/block_reference_wrappers.h"
#include "dispatch/wrappers/command_wrappers.h"

namespace {

constexpr std::size_t kLibraryBytes = 1024;

// A host environment value as GetAcadEnvStr reads it.
std::string hostEnv(const char* name) {
  char value[kAcadEnvExportSize] = {};
  GetAcadEnvStr(name, value);
  return value;
}

std::string lastInsert() {
  char value[kAcadEnvExportSize] = {};
  util_getLastInsert(value);
  return value;
}

}  // namespace

void insertLibraryBlock() {
  std::string factor = hostEnv("XFACTOR");
  std::string block = hostEnv("BLNAME");
  std::string layer = hostEnv("LAYERNAME");
  std::string scale = std::to_string(std::atoi(factor.c_str()) * cachedDrawingUnits());
  std::string path(kLibraryBytes, '\0');
  getEnvValue("A_LIBRARY", path.data(), path.size());
  path.resize(std::strlen(path.c_str()));
  path += block;
  for (char& ch : path)
    if (ch == '\\') ch = '/';
  if (!setupCheckPasses()) return;
  InsertBlock(path.c_str(), scale.c_str(), scale.c_str(), layer.c_str());
}

void placeParts(const builtinCase& c, unsigned number) {
  bExplode = number == 10018 ? 1 : 0;
  const int last = std::atoi(lastInsert().c_str());
  if (last == 0) {
    MakeAndDragInsert();
    util_setEnv("LAST_INSERT", "1");
    return;
  }
  FARPROC insertItem = caseExport(c, "insertItem", true);
  if (!insertItem) return;
  if (last == 2 && !MakeAndDragInsert()) return;
  reinterpret_cast<int (*)()>(reinterpret_cast<void*>(insertItem))();
}

void openLegacyHelp() {
  char root[kLibraryBytes] = {};
  getEnvValue("VLROOT", root, sizeof root);
  if (!root[0]) return;
  std::string path = std::string(root) + "\\" + "VARLEKLT.HLP";
  WCHAR* wide = narrowToWideDup(path.c_str(), false);
  if (!wide) return;
  callHtmlHelp(cachedMainWindow(), wide, 1, 1);
  std::free(wide);
}

void runCompanionEachRun(const builtinCase& c, unsigned number) {
  std::u16string name(c.module, c.module + std::strlen(c.module));
  HMODULE module = theDispatcherHooks().loadCompanionModule(name.c_str());
  FARPROC function = module ? GetProcAddress(module, c.exportName) : nullptr;
  if (!function) return;
  int result = 0;
  callExport(function, evaluateArguments(c.args, number), result);
}
