// A whole file read into memory with one zero byte after its content, the
// form the linetype, shape and pattern readers parse in place.
#pragma once

#include <vector>

#include "platform/win_types.h"

// Reads the file at `path` (opened for reading with `shareMode`) whole into
// `image`, followed by one zero byte. False, and `image` empty, when the file
// cannot be opened or read in full.
bool readFileImage(const WCHAR* path, DWORD shareMode, std::vector<char>& image);
