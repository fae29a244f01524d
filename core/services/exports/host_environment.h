// The host's environment values (named texts of the host's session) with
// the registry fallback of the host's fixed profile.
#pragma once

#include <cstddef>

#include "platform/win_types.h"

// The most the export GetAcadEnvStr writes: 1000 bytes and the terminator.
inline constexpr std::size_t kAcadEnvExportSize = 1001;

// The value of `name` into `buffer` (size bytes, terminator included). When
// the host has a non-empty value: its length. Otherwise the value is looked
// for in the registry (HKEY_CURRENT_USER, under the host's per-user path and
// "FixedProfile\General", directly under the root for a host of kind 3); a
// REG_SZ of at most 1000 bytes is taken, anything else gives an empty text.
// That text is written back as the host's value and the write's result is
// returned.
int getAcadEnvStr(const char* name, char* buffer, std::size_t size);

// Exports. GetAcadEnvStr's caller has no size: at most kAcadEnvExportSize
// bytes are written.
VL_EXPORT int GetAcadEnvStr(const char* name, char* buffer);
VL_EXPORT int WriteAcadEnvStr(const char* name, const char* value);
VL_EXPORT int WriteAcadEnvInt(const char* name, int value);

// The environment wrappers of the built-in cases: util_setEnv writes the
// value (WriteAcadEnvStr), util_getLastInsert reads "LAST_INSERT" as
// GetAcadEnvStr does (at most kAcadEnvExportSize bytes into `buffer`). Both
// give 5100.
int util_setEnv(const char* name, const char* value);
int util_getLastInsert(char* buffer);

// The built-in command SETENV: a name (no spaces, at most 49 characters)
// and a value (spaces allowed, at most 499 characters) asked on the command
// line without prompts, then written.
void setEnvCommand();

// For tests: the registry key path is built again on the next fallback.
void resetEnvRegistryPath();
