// The host profile's registry values that belong to menu-customisation
// files: the registry context (the host's per-user product key path, the
// profile name and the registry view flags) and key access under it.
//
// Keys: HKCU \ <product key> \ "profiles" \ <profile> \ ... for the
// profile's values, HKLM \ <product key> \ ... for the installation's.
// Writes need the whole context (product key and profile); nothing is
// written before it is set.
#pragma once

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
