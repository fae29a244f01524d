// Whole-file reads for the command table and its key.
#pragma once

#include <vector>

#include "platform/win_types.h"

// Reads the whole existing file (shared for reading and writing) in one
// read that must return exactly its size.
bool readWholeFile(const WCHAR* path, std::vector<BYTE>& bytes);
