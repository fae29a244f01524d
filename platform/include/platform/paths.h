// File names in the home system's form on a Linux file system.
//
// Paths arrive with "\" or "/" separators and often with a drive letter.
// A drive-letter path "X:\dir\file" maps to "<root of X>/dir/file", where the
// root of each drive is a setting: VL_DRIVE_<X> in the environment, else
// setDriveRoot, else <VL_DRIVE_ROOT>/<x> (lower-case letter), else
// $HOME/.varlek/drives/<x>. Paths without a drive are used as they stand,
// relative ones against the current folder.
//
// Each component of an existing path is matched case-insensitively against
// the folder's entries (an exact match wins), so "MEASURES.VMX" finds
// "Measures.VMX"; when several entries match without case and none exactly,
// the first in name order is taken. Components that do not exist yet keep
// their spelling. "." components are dropped, ".." kept, a trailing
// separator kept.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/win_types.h"

namespace vl::platform {

// The Linux path for a path in the home system's form.
std::filesystem::path nativePath(std::u16string_view path);
std::filesystem::path nativePathA(std::string_view cp1250Path);

// The home system's form of a Linux path: a path under a drive root becomes
// "X:\..." again, any other keeps its folders; "\" separates.
std::u16string homePath(const std::filesystem::path& path);

void setDriveRoot(char16_t drive, const std::filesystem::path& root);
std::filesystem::path driveRoot(char16_t drive);

// Case-insensitive comparison of two file-name texts the way the home
// system's file system compares them (simple upper-casing of each unit).
bool sameFileName(std::u16string_view a, std::u16string_view b);

}  // namespace vl::platform

// %NAME% references replaced from the environment (names compare without
// case; values are not expanded again). An unknown name is left as it stands
// with both signs and the text after it is scanned on; a lone "%" stays.
// Returns the characters needed including the terminator; the result is
// written when it fits in `size`, else `destination` gets an empty string
// (when size > 0). The narrow form works in code page 1250.
DWORD ExpandEnvironmentStringsW(LPCWSTR source, LPWSTR destination, DWORD size);
DWORD ExpandEnvironmentStringsA(LPCSTR source, LPSTR destination, DWORD size);
