// Whole-file replacement that readers never see half done.
#pragma once

#include <filesystem>
#include <string_view>

namespace vl::platform {

// Writes `bytes` to a temporary file beside `file` and renames it over the
// file (through a symbolic link to the file it names). An existing file keeps
// its permission bits; a file we may not write is refused. Returns 0 or the
// system error number; on failure the file is as it was.
int replaceFile(const std::filesystem::path& file, std::string_view bytes);

}  // namespace vl::platform
