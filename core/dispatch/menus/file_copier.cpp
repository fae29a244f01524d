#include "dispatch/menus/file_copier.h"

#include "platform/files.h"
#include "platform/final_path.h"

namespace {

bool isDots(const WCHAR* name) {
  return (name[0] == u'.' && name[1] == 0) || (name[0] == u'.' && name[1] == u'.' && name[2] == 0);
}

}  // namespace

bool makeFolderTree(const std::u16string& folder) {
  std::u16string path = folder;
  while (!path.empty() && (path.back() == u'\\' || path.back() == u'/')) path.pop_back();
  if (path.empty()) return false;
  DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES) return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  std::size_t cut = path.find_last_of(u"\\/");
  if (cut != std::u16string::npos && cut > 0 && path[cut - 1] != u':' && !makeFolderTree(path.substr(0, cut)))
    return false;
  return CreateDirectoryW(path.c_str(), nullptr) ||
         (GetFileAttributesW(path.c_str()) & FILE_ATTRIBUTE_DIRECTORY);
}

int qmcpyfiles::copy(const std::u16string& source, const std::u16string& destination,
                     const std::u16string& pattern, bool overwrite) {
  root_ = vl::platform::finalPath(source);
  visited_.clear();
  if (root_.empty()) return 0;
  return copyFolder(source, destination, pattern, overwrite);
}

bool qmcpyfiles::inside(const std::u16string& path) {
  std::u16string resolved = vl::platform::finalPath(path);
  return !resolved.empty() && vl::platform::isWithinFolder(resolved, root_);
}

int qmcpyfiles::copyFolder(const std::u16string& source, const std::u16string& destination,
                           const std::u16string& pattern, bool overwrite) {
  std::u16string resolved = vl::platform::finalPath(source);
  if (resolved.empty() || !visited_.insert(resolved).second) return 0;
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW((source + pattern).c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return 0;
  int count = 0;
  bool madeDestination = false;
  do {
    if (isDots(found.cFileName)) continue;
    std::u16string path = source + found.cFileName;
    if (!inside(path)) continue;
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
      count += copyFolder(path + u"\\", destination + found.cFileName + u"/", u"*.*", overwrite);
      continue;
    }
    if (!madeDestination) {
      if (!makeFolderTree(destination)) {
        FindClose(search);
        return 0;
      }
      madeDestination = true;
    }
    if (CopyFileW(path.c_str(), (destination + found.cFileName).c_str(), overwrite ? FALSE : TRUE)) ++count;
  } while (FindNextFileW(search, &found));
  FindClose(search);
  return count;
}
