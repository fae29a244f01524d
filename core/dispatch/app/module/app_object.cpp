// The plug-in's application object and what goes with the module's static
// objects.
#include "dispatch/app/companion_module.h"
#include "dispatch/app/varlek_app.h"
#include "dispatch/modules/module_table.h"

CVarlekApp theApp;

namespace {

// The tool modules loaded on demand stay loaded until the plug-in's static
// objects go, after the host has unloaded it. When nothing was loaded on
// demand the list is empty, and asking for it would only make it now.
struct toolModulesAtExit {
  ~toolModulesAtExit() {
    if (companionModulesLoadedOnDemand()) moduleTable::freeAll();
  }
} freeToolModules;

}  // namespace
