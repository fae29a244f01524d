// The process-wide list of loaded modules, shared by the loader, the
// resource functions and the application framework.
#pragma once

#include <filesystem>
#include <memory>
#include <mutex>

#include "platform/modules.h"
#include "resource_table.h"

class CWinApp;

namespace vl::platform {

struct ModuleRecord {
  std::filesystem::path path;     // absolute, as found on disk
  void* library = nullptr;        // dlopen handle; null for a resource module
  const void* linkMap = nullptr;  // the dynamic linker's entry, to tell whose symbol is whose
  DllMainProc entry = nullptr;
  int references = 1;
  bool mainProgram = false;
  bool unloading = false;  // its DLL_PROCESS_DETACH is running
  std::unique_ptr<ResourceTable> resources;  // null when the module has none
  CWinApp* constructedApp = nullptr;         // built during the load, not yet bound
};

// The loader lock: held for every load and free (across the module's
// constructors and DllMain, so it is recursive) and every lookup.
std::recursive_mutex& loaderLock();

// The record behind a handle, or null when the handle is not a loaded
// module. Null stands for the main program. Needs the loader lock.
ModuleRecord* findModule(HMODULE module);

HMODULE handleOf(ModuleRecord* record);

// The module whose constructors run on this thread right now, if any.
ModuleRecord* moduleBeingLoaded();

}  // namespace vl::platform
