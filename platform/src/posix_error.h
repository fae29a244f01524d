// The home system's error code for a failed Linux call.
#pragma once

#include <filesystem>

#include "platform/win_types.h"

namespace vl::platform {

// ENOENT becomes ERROR_PATH_NOT_FOUND when the folder of `path` is missing,
// else ERROR_FILE_NOT_FOUND.
DWORD errorFromErrno(int error, const std::filesystem::path& path = {});
// Sets the last error from `error` (see above) and returns FALSE.
BOOL failWithErrno(int error, const std::filesystem::path& path = {});

}  // namespace vl::platform
