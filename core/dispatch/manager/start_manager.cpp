#include "dispatch/manager/start_manager.h"

#include <vector>

#include "dispatch/dispatcher/dispatcher_messages.h"
#include "dispatch/manager/manager_hooks.h"
#include "dispatch/manager/server_window.h"
#include "dispatch/partdb/library_bytes.h"
#include "gced/gced.h"
#include "kvzdbase/kvz_database.h"
#include "platform/modules.h"
#include "platform/ui.h"

namespace {

void showBox(const managerHooks& h, UINT textId, const std::u16string& caption, UINT style) {
  MessageBoxW(nullptr, h.loadString(textId).c_str(), caption.c_str(), style);
}

}  // namespace

int startManager() {
  const managerHooks& h = theManagerHooks();
  std::u16string caption = h.caption();
  kvzDatabase::Database* database = h.partDatabase();
  if (!database) return 0;

  // A module that cannot be loaded leaves the export null as a missing
  // export does: its message, then the chain without items.
  HMODULE module = h.plumbingCutModule();
  auto kvz2Manager = module ? reinterpret_cast<kvz2ManagerProc>(
                                  reinterpret_cast<void*>(GetProcAddress(module, "Kvz2Manager")))
                            : nullptr;
  plumbingItems items;
  libraryBytes owned;
  if (!kvz2Manager) showDispatcherMessage(kCannotLoadFunctionText);
  if (kvz2Manager) {
    int result = kvz2Manager(database, &items);
    owned = libraryBytes(items.data, items.count);
    if (result != 0 || !items.data || items.count == 0) {
      showBox(h, kStrNoItems, caption, MB_ICONINFORMATION);
      return 0;
    }
  }

  const char* path = database->GetPathName();
  managerChain chain(path ? path : "", items.data, items.count);
  managerExchange exchange{chain.first()};
  if (findServerWindow(exchange)) return 1;
  chain.pathRecord().copy.dwData = kRecordDatabasePath2;
  if (findServerWindow(exchange)) return 1;

  std::u16string folder = h.managerFolder();
  chain.pathRecord().copy.dwData = kRecordDatabasePath;
  if (folder.empty()) return 0;
  const char16_t* widePath = database->pathName();
  std::vector<std::u16string> arguments{folder + u"\\KVZMGR.EXE", widePath ? widePath : u""};
  HWND window = startServerProcess(exchange, arguments, h.startTimeout);
  return window ? deliverToStartedServer(window, exchange) : 0;
}

void cmdPlumbingCut() {
  const managerHooks& h = theManagerHooks();
  std::u16string caption = h.caption();
  if (!h.partDatabase()) {
    showBox(h, kStrNoPartDatabase, caption, MB_ICONINFORMATION);
    return;
  }
  if (h.drawingUnits() != 1000 &&
      MessageBoxW(nullptr, h.loadString(kStrUnitsQuestion).c_str(), caption.c_str(),
                  MB_YESNO | MB_ICONINFORMATION) != IDYES)
    return;
  gds_name set = {0, 0};
  if (h.selectEntities(set) != RTNORM) return;
  h.loadSelection(set);
  gcedSSFree(set);
  if (h.partDatabase()) startManager();
}
