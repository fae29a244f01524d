// What the menu loading, the first-run set-up and the toolbar placement
// take from the rest of vlcore and from the host. Each member left unset
// does the default written beside it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "gcdb/gds.h"

struct menuHooks {
  // A data root without a trailing separator: kind 0 the profile folder,
  // any other the common folder. Default: the configuration's, "" when it
  // cannot be read.
  std::function<std::u16string(int kind)> dataFolder;
  // The toolbar profile name of the configuration. Default: the
  // configuration's, "" when it cannot be read.
  std::function<std::u16string()> toolbarProfile;
  // Host variables; true on RTNORM. A string read is a new string the
  // caller frees. Defaults: gcedGetVar, gcedSetVar.
  std::function<bool(const char16_t* name, gds_resbuf* value)> getVar;
  std::function<bool(const char16_t* name, const gds_resbuf* value)> setVar;
  // Runs a host command with its arguments. Default: gcedCommandS.
  std::function<void(const std::vector<std::u16string>& words)> runCommand;
};

void setMenuHooks(menuHooks hooks);
const menuHooks& theMenuHooks();

// A string host variable, or false (not a string, or no such variable).
bool readStringVar(const char16_t* name, std::u16string& value);
// Whether the current host profile is the toolbar profile: CPROFILE
// compared without case over the length of the toolbar profile name (an
// empty name matches every profile). False when CPROFILE is no string.
bool isToolbarProfile();
