// What the part databases take from the rest of vlcore: the profile folder,
// the loading of the database library and the two error reports. Each hook
// that is not set does the default written beside it; start-up (and tests)
// set the others.
#pragma once

#include <functional>
#include <string>

#include "platform/win_types.h"

// Resource strings of the reports.
constexpr int partDbLibraryMissingString = 32006;
constexpr int partDbCannotCreateString = 32002;

struct partDbHooks {
  // The profile folder (kind 0). Default: the configuration's, or "" when
  // the configuration cannot be read.
  std::function<std::u16string()> profileFolder;
  // Loads kvzDBase.dll; null when it cannot be loaded. Default: by bare
  // name (the host program's folder and the module path), then from the
  // folder of the plug-in VLCORE.IRX.
  std::function<HMODULE()> loadLibrary;
  // The product's error box (err_message) with a resource string. Default:
  // a line in the debug trace.
  std::function<void(int stringId)> errMessage;
  // An error box owned by the host's main window: the resource string used
  // as a format with the path as its argument, captioned with the product
  // caption (or "ERROR"). Default: a line in the debug trace.
  std::function<void(int stringId, const std::string& path)> pathErrorBox;
};

// Replaces the hooks; unset members fall back to their defaults.
void setPartDbHooks(partDbHooks hooks);
const partDbHooks& thePartDbHooks();
