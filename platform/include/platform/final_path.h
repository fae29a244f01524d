// The final path of a file or folder: every symbolic link of the path
// resolved, as the home system's GetFinalPathNameByHandle gives it for an
// open handle. Copiers use it to stay inside the folders they copy.
#pragma once

#include <string>
#include <string_view>

namespace vl::platform {

// The path with its links resolved, in the home form ("\" separators);
// empty when the path does not exist.
std::u16string finalPath(std::u16string_view path);
// Whether `path` is `folder` or lies below it (both final paths, compared
// as file names are).
bool isWithinFolder(std::u16string_view path, std::u16string_view folder);

}  // namespace vl::platform
