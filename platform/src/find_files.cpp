// FindFirstFileW / FindNextFileW / FindClose: folder listings matched against
// the home system's wildcards.
#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "case_fold.h"
#include "file_object.h"
#include "kernel_object.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "posix_error.h"

namespace fs = std::filesystem;

namespace vl::platform {

namespace {

class FindObject : public KernelObject {
 public:
  std::vector<WIN32_FIND_DATAW> entries;
  std::size_t next = 0;
};

// "*" any run, "?" one unit; both sides already upper-cased.
bool wildcardMatch(std::u16string_view pattern, std::u16string_view name) {
  std::size_t p = 0, n = 0;
  std::size_t starP = std::u16string_view::npos, starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == u'?' || pattern[p] == name[n])) {
      ++p;
      ++n;
    } else if (p < pattern.size() && pattern[p] == u'*') {
      starP = p++;
      starN = n;
    } else if (starP != std::u16string_view::npos) {
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == u'*') ++p;
  return p == pattern.size();
}

DWORD attributesOf(const struct stat& st) {
  if (S_ISDIR(st.st_mode)) return FILE_ATTRIBUTE_DIRECTORY;
  if (!(st.st_mode & S_IWUSR)) return FILE_ATTRIBUTE_READONLY;
  return FILE_ATTRIBUTE_NORMAL;
}

// The entry for `name` in `folder`; false when it cannot be described.
bool describe(const fs::path& folder, const std::u16string& name, const std::string& nativeName,
              WIN32_FIND_DATAW& entry) {
  if (name.size() >= MAX_PATH) return false;
  fs::path full = folder / nativeName;
  struct stat st;
  if (stat(full.c_str(), &st) != 0 && lstat(full.c_str(), &st) != 0) return false;
  FileTimes times;
  if (!fileTimesOf(-1, full, times)) {
    times.lastWrite = fileTimeFromUnix(st.st_mtim.tv_sec, st.st_mtim.tv_nsec);
    times.lastAccess = fileTimeFromUnix(st.st_atim.tv_sec, st.st_atim.tv_nsec);
    times.creation = times.lastWrite;
  }
  entry = {};
  entry.dwFileAttributes = attributesOf(st);
  entry.ftCreationTime = times.creation;
  entry.ftLastAccessTime = times.lastAccess;
  entry.ftLastWriteTime = times.lastWrite;
  std::uint64_t size = S_ISDIR(st.st_mode) ? 0 : std::uint64_t(st.st_size);
  entry.nFileSizeHigh = DWORD(size >> 32);
  entry.nFileSizeLow = DWORD(size & 0xFFFFFFFFu);
  std::copy(name.begin(), name.end(), entry.cFileName);
  return true;
}

bool isDriveRoot(const fs::path& folder) {
  std::u16string home = homePath(folder);
  if (home.size() >= 2 && home[1] == u':') return home.size() <= 3;
  std::error_code ec;
  fs::path absolute = fs::absolute(folder, ec).lexically_normal();
  return absolute == absolute.root_path();
}

HANDLE failFind(DWORD error) {
  SetLastError(error);
  return INVALID_HANDLE_VALUE;
}

}  // namespace

}  // namespace vl::platform

using namespace vl::platform;

HANDLE FindFirstFileW(LPCWSTR pattern, WIN32_FIND_DATAW* found) {
  if (!pattern || !found) return failFind(ERROR_INVALID_PARAMETER);
  std::u16string_view whole(pattern);
  std::size_t cut = whole.find_last_of(u"\\/");
  std::u16string_view folderPart = cut == whole.npos ? std::u16string_view() : whole.substr(0, cut + 1);
  std::u16string_view namePart = cut == whole.npos ? whole : whole.substr(cut + 1);
  if (folderPart.empty() && namePart.size() >= 2 && namePart[1] == u':') {
    folderPart = namePart.substr(0, 2);  // "X:name": the drive's root
    namePart.remove_prefix(2);
  }
  if (namePart.empty()) return failFind(ERROR_FILE_NOT_FOUND);

  fs::path folder = folderPart.empty() ? fs::path(".") : nativePath(folderPart);
  if (folderPart.size() == 2 && folderPart[1] == u':') folder = nativePath(std::u16string(folderPart) + u"\\");
  struct stat st;
  if (stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
    return failFind(ERROR_PATH_NOT_FOUND);

  std::u16string wanted = foldCase(namePart);
  if (wanted == u"*.*") wanted = u"*";

  DIR* dir = opendir(folder.c_str());
  if (!dir) return failFind(errorFromErrno(errno, folder));
  struct Named {
    std::u16string folded;
    WIN32_FIND_DATAW data;
  };
  std::vector<Named> listed;
  bool dots = !isDriveRoot(folder);
  while (dirent* item = readdir(dir)) {
    std::string nativeName = item->d_name;
    bool dot = nativeName == "." || nativeName == "..";
    if (dot && !dots) continue;
    std::u16string name = vl::text::fromUtf8(nativeName);
    std::u16string folded = foldCase(name);
    if (!wildcardMatch(wanted, folded)) continue;
    Named named{folded, {}};
    if (!describe(folder, name, nativeName, named.data)) continue;
    listed.push_back(std::move(named));
  }
  closedir(dir);
  if (listed.empty()) return failFind(ERROR_FILE_NOT_FOUND);

  // "." and ".." sort first on their own: no file name starts below ".".
  std::sort(listed.begin(), listed.end(), [](const Named& a, const Named& b) {
    bool aDot = a.folded == u"." || a.folded == u"..";
    bool bDot = b.folded == u"." || b.folded == u"..";
    if (aDot != bDot) return aDot;
    return a.folded < b.folded;
  });
  auto search = std::make_shared<FindObject>();
  for (Named& named : listed) search->entries.push_back(named.data);
  *found = search->entries[0];
  search->next = 1;
  HANDLE handle = registerHandle(std::move(search));
  SetLastError(ERROR_SUCCESS);
  return handle;
}

BOOL FindNextFileW(HANDLE handle, WIN32_FIND_DATAW* found) {
  std::shared_ptr<FindObject> search = lookupHandleAs<FindObject>(handle);
  if (!search) return FALSE;
  if (!found) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (search->next >= search->entries.size()) {
    SetLastError(ERROR_NO_MORE_FILES);
    return FALSE;
  }
  *found = search->entries[search->next++];
  return TRUE;
}

BOOL FindClose(HANDLE handle) {
  if (!lookupHandleAs<FindObject>(handle)) return FALSE;
  releaseHandle(handle);
  return TRUE;
}
