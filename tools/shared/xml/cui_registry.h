// The host profile's registry values that belong to menu-customisation
// files: the registry context (the host's per-user product key path, the
// profile name and the registry view flags) and key access under it.
//
// Keys: HKCU \ <product key> \ "profiles" \ <profile> \ ... for the
// profile's values, HKLM \ <product key> \ ... for the installation's.
// Writes need the whole context (product key and profile); nothing is
// written before it is set.
#pragma once

#include <string>

#include "platform/registry.h"

// Sets all three parts of the context (copies; a null text clears its part).
void cuiSetRegistryContext(const char* productKey, const char* profile, REGSAM viewFlags);
bool cuiHasProductKey();
bool cuiHasProfile();
// The product key path and the profile name ("" when not set).
const char* cuiProductKey();
const char* cuiProfile();
REGSAM cuiViewFlags();

// Opens (or with `create` creates) the key named by the parts under HKCU
// (currentUser) or HKLM, read-only or with full access, plus the view
// flags. The parts end at a null pointer and are joined with single '\': a
// part's one leading '\' or '/' is dropped, and so is one trailing '\' or
// '/' of the path built so far. Null when the key cannot be opened.
HKEY cuiOpenKey(bool currentUser, bool readOnly, bool create, REGSAM viewFlags, ...);
void cuiCloseKey(HKEY key);
// Writes a string value (its length + 1 bytes); false on failure.
bool cuiWriteString(HKEY key, const char* name, const char* text);

// Stores `path` as the string "MenuFile" under the profile's "General
// Configuration" key, which is created when missing; false when the context
// is incomplete or the write fails.
bool cuiRegisterMenuFile(const char* path);

// A copy of the string value (malloc; the caller frees it), or null. Values
// longer than 2048 bytes are read again at the size the registry reports.
char* cuiReadString(HKEY key, const char* name);
bool cuiWriteDword(HKEY key, const char* name, DWORD value);

// Writes the profile's "Editor Configuration" "MenuBar" as 1 or 0; false
// when the context is incomplete or the write fails.
bool cuiSetMenuBar(bool on);

// The host's dockable windows, by kind 0-7.
enum cuiDockingWindow {
  cuiCommandLine = 0,
  cuiDesignCenter,
  cuiToolPalette,
  cuiQuickCalc,
  cuiInfoPalette,
  cuiMarkupSetManager,
  cuiProperties,
  cuiRibbon,
};
// The English name and the Czech one (code page 1250) of each kind.
extern const char* const dockingWindowNames[8][2];

// A docking-tool entry of the installation: its "Name", its key's name,
// its "Command" and "CommandClose" (owned texts).
struct dockingToolRecord {
  std::string name;
  std::string keyName;
  std::string command;
  std::string closeCommand;
};
// Finds under HKLM \ product key \ "DockingTools" the tool whose "Name" is
// the kind's English or Czech name (without case); false when there is
// none, the kind is above 7 or the product key is not set.
bool cuiReadDockingTool(int kind, dockingToolRecord& record);

// Writes the toolbar's position as the profile's "toolbars" value
// "<menu group>.<alias>": "show"/"hide", then "floating x y rows" for
// orientation 0 or "<orientation> <dockcolumn> <dockrow>" for a docked one.
// Needs the whole context.
bool cuiWriteToolbarRecord(const char* menuGroup, const char* alias, int orientation, int display, int xval,
                           int yval, int rows, int dockrow, int dockcolumn);
