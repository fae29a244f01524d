#include "dispatch/dispatcher/command_values.h"

#include <cstring>

#include "dispatch/dispatcher/dispatcher_hooks.h"
#include "dispatch/modules/module_table.h"
#include "gced/gced.h"
#include "dispatch/wrappers/database_variables.h"

namespace {

struct commandValues {
  HWND mainWindow = nullptr;
  int units = 0;
  double scale = 0;
  double marker = 0;
  int objectSnap = 0;
  char layer[kCachedLayerBytes] = {};
  int colour = 0;
  kvzDatabase::Database* partDatabase = nullptr;
  bool busy = false;
  int gatePosition = -1;
};

constinit commandValues values;

}  // namespace

HWND cachedMainWindow() { return values.mainWindow; }
int cachedDrawingUnits() { return values.units; }
double cachedDrawingScale() { return values.scale; }
double cachedSetupMarker() { return values.marker; }
int cachedObjectSnap() { return values.objectSnap; }
const char* cachedLayerName() { return values.layer; }
int cachedColour() { return values.colour; }

void cacheCommandValues() {
  values.mainWindow = gdsw_cadMainWnd();
  moduleTable::setOwnerWindow(values.mainWindow);
  values.units = static_cast<int>(util_getUserR5());
  values.scale = static_cast<double>(util_getUserI1());
  values.marker = util_getUserR1();
  values.objectSnap = theDispatcherHooks().saveOsmode();
  if (util_getClayer()) {
    std::strncpy(values.layer, util_currentLayerName(), kCachedLayerBytes - 1);
    values.layer[kCachedLayerBytes - 1] = 0;
  }
  values.colour = util_getCurrentColorIndex();
}

void refreshSetupMarker() { values.marker = util_getUserR1(); }

int* cachedDrawingUnitsPointer() { return &values.units; }
double* cachedDrawingScalePointer() { return &values.scale; }

kvzDatabase::Database* currentPartDatabase() { return values.partDatabase; }
void setCurrentPartDatabase(kvzDatabase::Database* database) { values.partDatabase = database; }

bool commandBusy() { return values.busy; }
void setCommandBusy(bool busy) { values.busy = busy; }

int gateModulePosition() { return values.gatePosition; }
void setGateModulePosition(int position) { values.gatePosition = position; }
