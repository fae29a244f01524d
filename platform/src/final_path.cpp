#include "platform/final_path.h"

#include <filesystem>
#include <system_error>

#include "platform/paths.h"

namespace vl::platform {

std::u16string finalPath(std::u16string_view path) {
  std::error_code error;
  std::filesystem::path resolved = std::filesystem::canonical(nativePath(path), error);
  if (error) return {};
  return homePath(resolved);
}

bool isWithinFolder(std::u16string_view path, std::u16string_view folder) {
  if (folder.empty() || path.size() < folder.size()) return false;
  while (!folder.empty() && (folder.back() == u'\\' || folder.back() == u'/')) folder.remove_suffix(1);
  if (!sameFileName(path.substr(0, folder.size()), folder)) return false;
  return path.size() == folder.size() || path[folder.size()] == u'\\' || path[folder.size()] == u'/';
}

}  // namespace vl::platform
