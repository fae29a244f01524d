// Folder routines of start-up and the command runner.
#pragma once

#include <cstddef>

#include "platform/win_types.h"

// The folder of the plug-in's own file, without a trailing separator, with
// `relativeName` (one leading "\" or "/" dropped) appended after "\" when
// given. False when the name cannot be had or the result does not fit.
bool getModuleFolder(const WCHAR* relativeName, WCHAR* buffer, std::size_t size);

// Adds "\" to a text that is empty or does not end with "\" or "/". The
// buffer must have room for one more unit.
void appendSlash(WCHAR* text);

// Ends the path at its last "\" or "/"; a path without either stays.
void cutAtLastSeparator(WCHAR* path);
