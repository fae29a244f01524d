// The plug-in's life cycle inside the host: the host's callbacks and the
// start-up and exit routines they run.
//
//   loaded (InitInstance) -> initialised (onModuleInit, initApp)
//   -> drawings come and go (onLoadDrawing) -> unloaded (onModuleUnload,
//   exitApp) -> detached (ExitInstance)
#pragma once

#include <string>

#include "platform/win_types.h"

class cmdStack;

// The host's initialise message: captures the host context once, writes the
// start event and, unless the plug-in is initialised already, runs initApp,
// installs the editor reactor and registers the LISP functions.
void onModuleInit();
// The host's unload message: exitApp, the editor reactor removed, the unload
// event.
void onModuleUnload();
// Every drawing the host opens or creates: the menus and the first-run
// profile set-up on the first one, the per-drawing set-up on each.
void onLoadDrawing();
// The host's LISP invoke callback.
int onInvokeLisp();

// Start-up: data roots, built-in commands, path store, linetypes, layer map,
// the command table, the building-services offset, the running-instance
// event and LtExecDir.
void initApp();
// The counterpart: every object of start-up released, each only when it
// exists.
void exitApp();

// What start-up made, or null.
cmdStack* commandTable();
HANDLE runningInstanceEvent();

// The building-services offset: key KVZ_OFFSET of section ENVVAR of the
// profile's DAT\KVZ.INI (default "100.0") handed to the host's environment
// value KVZ_OFFSET as it stands.
void setBuildingServicesOffset();

// The name of the running-instance event for the packed versions.
std::u16string runningInstanceEventName(DWORD version2D, DWORD versionKvz);
