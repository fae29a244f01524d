// What the dispatcher takes from parts of vlcore that are installed at
// start-up: the drawing set-up, loading a sibling module beside the product,
// the auto-save check, the built-in cases, the host environment values, the
// profile folder, the saved object snap and the part databases. Each member
// that is not set does the default written beside it; start-up (and tests)
// set the others.
#pragma once

#include <functional>
#include <string>

#include "platform/win_types.h"

namespace kvzDatabase {
class Database;
}

struct dispatcherHooks {
  // Prepares a drawing not marked as set up; 1 when it is (now) prepared,
  // 0 when the user cancelled. Default: 1, the drawing is left as it is.
  std::function<int()> setupDrawing;
  // Loads a sibling module by file name; null when it cannot be loaded.
  // Default: LoadLibraryW with the name (the platform's module search).
  std::function<HMODULE(const char16_t* name)> loadCompanionModule;
  // Creates the auto-save object when missing and runs its check. Default:
  // nothing.
  std::function<void()> autoSaveCheck;
  // Runs the built-in case of a command number below 0x10000. Default: no
  // case, nothing happens.
  std::function<void(unsigned number)> runBuiltinCase;
  // The host environment value (the export GetAcadEnvStr), at most size - 1
  // bytes, empty when absent. Default: the host's environment value.
  std::function<std::string(const char* name, std::size_t size)> readHostEnv;
  // Writes a host environment value (the export WriteAcadEnvStr). Default:
  // the host's environment value.
  std::function<void(const char* name, const char* value)> writeHostEnv;
  // The profile folder (kind 0). Default: the configuration's, or "" when
  // the configuration cannot be read.
  std::function<std::u16string()> profileFolder;
  // OSMODE as the command starts (saveOsmode); 0 when it does not read as an
  // integer. Default: OSMODE read from the host.
  std::function<int()> saveOsmode;
  // The part database of a profession letter (E, T, V, Z), opened on first
  // use; null when it cannot be opened. Default: the part-database store.
  std::function<kvzDatabase::Database*(char profession)> partDatabase;
};

// Replaces the hooks; unset members fall back to their defaults.
void setDispatcherHooks(dispatcherHooks hooks);
const dispatcherHooks& theDispatcherHooks();
