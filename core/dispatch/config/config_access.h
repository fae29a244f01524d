// The process-wide configuration and its accessors.
//
// Nothing reads the configuration while the plug-in's static objects are
// built: the instance is read on first use. Start-up asks for it with
// loadConfig before anything else needs it and refuses the load, showing
// configFailureReport, when it fails. A failed reading leaves no instance,
// so the next call reads config.ini again; a valid instance is kept until
// releaseConfig (at unload) and never reread.
#pragma once

#include <string>

#include "dispatch/config/ini_config.h"
#include "platform/afx/collections.h"

// The instance, read on first call. Null, with `failure` filled when given,
// when config.ini cannot be read.
ini_config* loadConfig(configFailure* failure = nullptr);
// The instance; a reading that fails throws a new CFileException with the
// failure's cause and file name (the catcher releases it with Delete()).
ini_config& requireConfig();
// Frees the instance (unload).
void releaseConfig();

// The plug-in file is found as the loaded module "VLCORE.IRX". Where the
// configuration is read outside the plug-in (tools, tests), this names the
// file instead; an empty name goes back to the module lookup.
void setConfigPluginFile(std::u16string pluginFile);

// Accessors. Each reads the configuration when there is no instance yet and
// throws as requireConfig when that fails. Strings stay valid while the
// instance lives.
const char16_t* getProfileNameToolbar();
int getAcadVersion();
REGSAM getRegHiveAcad();
REGSAM getRegHiveVarlek();
const char16_t* getAcadRegPathUser();

int cfgAcadKind();
int cfgAcadVersion();
DWORD cfgVersion2D();
DWORD cfgVersionKvz();
const char16_t* cfgInstall();
const char16_t* cfgVarlekRegPath();
const char16_t* cfgAcadRegPathUser();
REGSAM cfgRegHiveAcad();
REGSAM cfgRegHiveVarlek();
const char16_t* cfgUserDataPath();
const char16_t* cfgCommonDataPath();
bool cfgUseUserProfiles();
const char16_t* cfgProfileNameToolbar();
const char16_t* cfgAcadSupportPath();
const char16_t* cfgAcadRoamableRoot();
// The host roamable root without trailing '\' and '/', + "\Support".
std::u16string cfgAcadRoamableSupport();
// Empty `rows`, then copy the toolbar rows into it.
void cfgTopRows(CStringArrayW& rows);
void cfgRightRows(CStringArrayW& rows);
void cfgLeftRows(CStringArrayW& rows);

// A profile folder, without a trailing separator: kind 0 is the user data
// root when user profiles are on, else the common data root; any kind whose
// low byte is not 0 is the common data root.
std::u16string cfgProfileFolder(int kind);
