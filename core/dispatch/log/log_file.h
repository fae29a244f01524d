// Positioned reads and writes on a file handle, and cutting a file short.
#pragma once

#include <cstdint>

#include "platform/win_types.h"

// Reads up to `size` bytes at `offset`; `*got` is what was read (fewer at
// the end of the file). False when the seek or the read fails.
bool readAt(HANDLE file, std::uint64_t offset, void* buffer, DWORD size, DWORD* got);
// Writes all `size` bytes at `offset`.
bool writeAt(HANDLE file, std::uint64_t offset, const void* buffer, DWORD size);
// The file's length, or false.
bool fileLength(HANDLE file, std::uint64_t* length);

// Cuts the open file `file` (named `path`, code page 1250) to `length`
// bytes. The file layer has no call that sets a file's end, so the kept
// part is read, the file is opened again truncating it, and the kept part
// is written back; `file` stays open and valid.
bool cutFile(HANDLE file, const char* path, DWORD length);
