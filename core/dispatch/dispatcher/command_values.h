// The values the dispatcher caches at the start of every command, read by
// the built-in cases, the drawing set-up and the function-table slots, and
// the state it keeps between commands: the current part database, the busy
// flag and the GATE module's place in the module list.
#pragma once

#include "platform/win_types.h"

namespace kvzDatabase {
class Database;
}

// The set-up marker (USERR1) of a drawing prepared by this version.
inline constexpr double kSetupMarker = 1511.2002;
// Room for the cached current layer name: 32 bytes and a terminator.
inline constexpr int kCachedLayerBytes = 33;

HWND cachedMainWindow();
int cachedDrawingUnits();       // USERR5 truncated
double cachedDrawingScale();    // USERI1
double cachedSetupMarker();     // USERR1
int cachedObjectSnap();         // OSMODE
const char* cachedLayerName();  // code page 1250, "" before the first command
int cachedColour();

// Reads all of them again, in the order above.
void cacheCommandValues();
// Reads USERR1 again into the cached marker.
void refreshSetupMarker();

// The set-up may change the cached units and scale (the LAUNCH dialog gets
// pointers to them).
int* cachedDrawingUnitsPointer();
double* cachedDrawingScalePointer();

// Kept between commands; null until a profession selects one.
kvzDatabase::Database* currentPartDatabase();
void setCurrentPartDatabase(kvzDatabase::Database* database);

// True while a command runs (IsCommandActive answers 2 then).
bool commandBusy();
void setCommandBusy(bool busy);

// The GATE module's position in the module list, -1 until it is loaded.
int gateModulePosition();
void setGateModulePosition(int position);
