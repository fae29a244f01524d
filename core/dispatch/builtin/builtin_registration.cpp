#include <string>

#include "dispatch/builtin/builtin_commands.h"
#include "dispatch/builtin/builtin_help.h"
#include "dispatch/builtin/builtin_hooks.h"
#include "gcdb/GcDbTransactionManager.h"
#include "gcdb/OdTeigha.h"
#include "services/exports/host_environment.h"
#include "dispatch/wrappers/command_wrappers.h"
#include "dispatch/wrappers/resource_text.h"

namespace {

void testLoadCui() { theBuiltinHooks().testLoadCui(); }
void toolbarPos() { theBuiltinHooks().toolbarPos(); }
void transAbort() { cmdTransAbort(); }

const fixedCommand kFixed[] = {
    {"_SETENV", "SETENV", 1, setEnvCommand},
    {"_VL_TESTLOADCUI", "VL_TESTLOADCUI", 0, testLoadCui},
    {"_VL_TOOLBARPOS", "VL_TOOLBARPOS", 0, toolbarPos},
    {"_VL_TRANS_ABORT", "VL_TRANS_ABORT", 0, transAbort},
    {"_VL_TESTVARLEK", "VL_TESTVARLEK", 2, cmdTestVarlek},
    {"_ONWEB_HELP", "ONWEB_HELP", 0, openMakerHelpdesk},
    {"_ONWEB_PORTLEN", "ONWEB_PORTLEN", 0, openResellerSite},
    {"_ONWEB_VARLEK", "ONWEB_VARLEK", 0, openMakerGroupSite},
};

}  // namespace

const fixedCommand* fixedCommands(unsigned& count) {
  count = sizeof kFixed / sizeof kFixed[0];
  return kFixed;
}

void registerBuiltinCommands() {
  for (const fixedCommand& f : kFixed)
    util_add_command(f.globalName, f.handler, kBuiltinGroup, f.localName, f.flags);
  unsigned count = 0;
  const builtinEntry* entries = builtinEntries(count);
  for (unsigned i = 0; i < count; ++i) {
    std::string names = util_loadStringNarrow(entries[i].id);
    if (names.empty()) continue;
    std::size_t comma = names.find(',');
    std::string global = comma == std::string::npos ? names : names.substr(0, comma);
    std::string local = comma == std::string::npos ? names : names.substr(comma + 1);
    util_add_command(global.c_str(), builtinHandler(entries[i].id), kBuiltinGroup, local.c_str(),
                     0);
  }
}

int cmdTransAbort() {
  OdDbHostAppServices* services = oddbHostAppServices();
  GcDbTransactionManager* transactions = services ? services->transactionManager() : nullptr;
  if (!transactions) return 0;
  while (transactions->numActiveTransactions() > 0)
    if (transactions->abortTransaction() != Gcad::eOk) break;
  return transactions->numActiveTransactions();
}

void cmdTestVarlek() {
  OdGeMatrix2d toTilted, toShifted;
  toTilted.setToAlignCoordSys(OdGePoint2d(0, 0), OdGeVector2d(1, 0), OdGeVector2d(0, 1),
                              OdGePoint2d(10, 5), OdGeVector2d(0, 1), OdGeVector2d(-1, 0));
  toShifted.setToAlignCoordSys(OdGePoint2d(1, 1), OdGeVector2d(1, 1), OdGeVector2d(-1, 1),
                               OdGePoint2d(0, 0), OdGeVector2d(1, 0), OdGeVector2d(0, 1));
  OdGePoint2d points[] = {OdGePoint2d(0, 0), OdGePoint2d(1, 0), OdGePoint2d(0, 1),
                          OdGePoint2d(2.5, -3)};
  for (OdGePoint2d& p : points) {
    p.transformBy(toTilted);
    p.transformBy(toShifted);
  }
}
