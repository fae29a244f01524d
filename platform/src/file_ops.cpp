// Operations on files by name: attributes, deletion, copying, moving,
// folders and the current folder.
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "file_object.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/system.h"
#include "platform/text.h"
#include "posix_error.h"
#include "share_modes.h"

namespace fs = std::filesystem;
using namespace vl::platform;

namespace {

DWORD attributesOf(const struct stat& st) {
  if (S_ISDIR(st.st_mode)) return FILE_ATTRIBUTE_DIRECTORY;
  if (!(st.st_mode & S_IWUSR)) return FILE_ATTRIBUTE_READONLY;
  return FILE_ATTRIBUTE_NORMAL;
}

DWORD failAttributes(int error, const fs::path& path) {
  SetLastError(errorFromErrno(error, path));
  return INVALID_FILE_ATTRIBUTES;
}

// The target of a rename or copy: the parent resolved without case, the last
// name as spelled, so that a change of case can be asked for.
fs::path targetPath(LPCWSTR path) {
  fs::path native = nativePath(path);
  if (!native.has_filename()) return native;
  std::u16string_view text(path);
  std::size_t cut = text.find_last_of(u"\\/");
  std::u16string_view name = cut == std::u16string_view::npos ? text : text.substr(cut + 1);
  if (name.size() >= 2 && name[1] == u':' && cut == std::u16string_view::npos) name.remove_prefix(2);
  return native.parent_path() / vl::text::toUtf8(name);
}

bool sameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Copies the content of `from` into `to` under the sharing rules, keeping
// the permissions and the last-write time.
BOOL copyContent(LPCWSTR from, LPCWSTR to, DWORD disposition) {
  HANDLE source = CreateFileW(from, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, 0, nullptr);
  if (source == INVALID_HANDLE_VALUE) return FALSE;
  std::shared_ptr<FileObject> in = fileOfHandle(source);
  HANDLE target = CreateFileW(to, GENERIC_WRITE, FILE_SHARE_WRITE, nullptr, disposition, 0, nullptr);
  if (target == INVALID_HANDLE_VALUE) {
    DWORD error = GetLastError();
    CloseHandle(source);
    SetLastError(error);
    return FALSE;
  }
  std::shared_ptr<FileObject> out = fileOfHandle(target);
  BOOL ok = TRUE;
  char buffer[64 * 1024];
  for (;;) {
    ssize_t n = read(in->fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ok = failWithErrno(errno);
      break;
    }
    if (n == 0) break;
    for (ssize_t done = 0; done < n;) {
      ssize_t w = write(out->fd, buffer + done, std::size_t(n - done));
      if (w < 0 && errno == EINTR) continue;
      if (w < 0) {
        ok = failWithErrno(errno);
        break;
      }
      done += w;
    }
    if (!ok) break;
  }
  struct stat st;
  if (ok && fstat(in->fd, &st) == 0) {
    fchmod(out->fd, st.st_mode & 07777);
    timespec times[2] = {st.st_atim, st.st_mtim};
    futimens(out->fd, times);
  }
  CloseHandle(target);
  CloseHandle(source);
  if (ok) SetLastError(ERROR_SUCCESS);
  return ok;
}

}  // namespace

DWORD GetFileAttributesW(LPCWSTR path) {
  if (!path || !*path) return failAttributes(ENOENT, {});
  fs::path native = nativePath(path);
  struct stat st;
  if (stat(native.c_str(), &st) != 0) return failAttributes(errno, native);
  return attributesOf(st);
}

DWORD GetFileAttributesA(LPCSTR path) {
  if (!path) return failAttributes(ENOENT, {});
  std::u16string wide = vl::text::widen(path);
  return GetFileAttributesW(wide.c_str());
}

BOOL GetFileAttributesExW(LPCWSTR path, GET_FILEEX_INFO_LEVELS level, LPVOID info) {
  if (level != GetFileExInfoStandard || !info) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (!path || !*path) return failWithErrno(ENOENT);
  fs::path native = nativePath(path);
  struct stat st;
  FileTimes times;
  if (stat(native.c_str(), &st) != 0 || !fileTimesOf(-1, native, times))
    return failWithErrno(errno, native);
  auto* data = static_cast<WIN32_FILE_ATTRIBUTE_DATA*>(info);
  data->dwFileAttributes = attributesOf(st);
  data->ftCreationTime = times.creation;
  data->ftLastAccessTime = times.lastAccess;
  data->ftLastWriteTime = times.lastWrite;
  std::uint64_t size = S_ISDIR(st.st_mode) ? 0 : std::uint64_t(st.st_size);
  data->nFileSizeHigh = DWORD(size >> 32);
  data->nFileSizeLow = DWORD(size & 0xFFFFFFFFu);
  return TRUE;
}

BOOL DeleteFileW(LPCWSTR path) {
  if (!path || !*path) return failWithErrno(ENOENT);
  fs::path native = nativePath(path);
  struct stat st;
  if (lstat(native.c_str(), &st) != 0) return failWithErrno(errno, native);
  if (S_ISDIR(st.st_mode)) return failWithErrno(EISDIR);
  if (S_ISREG(st.st_mode)) {
    if (!(st.st_mode & S_IWUSR)) return failWithErrno(EACCES);
    if (deletionDenied(native)) {
      SetLastError(ERROR_SHARING_VIOLATION);
      return FALSE;
    }
  }
  if (unlink(native.c_str()) != 0) return failWithErrno(errno, native);
  return TRUE;
}

BOOL CopyFileW(LPCWSTR from, LPCWSTR to, BOOL failIfExists) {
  if (!from || !to || !*from || !*to) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return FALSE;
  }
  struct stat source, target;
  fs::path nativeFrom = nativePath(from);
  if (stat(nativeFrom.c_str(), &source) != 0) return failWithErrno(errno, nativeFrom);
  if (S_ISDIR(source.st_mode)) return failWithErrno(EACCES);
  // Copying a file onto itself fails in copyContent: the source is open
  // without shared writing when the target is opened.
  fs::path nativeTo = nativePath(to);
  if (failIfExists && stat(nativeTo.c_str(), &target) == 0) {
    SetLastError(ERROR_FILE_EXISTS);
    return FALSE;
  }
  return copyContent(from, to, failIfExists ? CREATE_NEW : CREATE_ALWAYS);
}

BOOL MoveFileW(LPCWSTR from, LPCWSTR to) {
  if (!from || !to || !*from || !*to) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return FALSE;
  }
  fs::path source = nativePath(from);
  struct stat st;
  if (lstat(source.c_str(), &st) != 0) return failWithErrno(errno, source);
  if (S_ISREG(st.st_mode) && deletionDenied(source)) {
    SetLastError(ERROR_SHARING_VIOLATION);
    return FALSE;
  }
  fs::path target = nativePath(to);
  struct stat existing;
  if (lstat(target.c_str(), &existing) == 0) {
    if (!sameFile(st, existing)) {
      SetLastError(ERROR_ALREADY_EXISTS);
      return FALSE;
    }
    target = targetPath(to);  // the same file under another case: rename to the new spelling
    if (target == source) return TRUE;
  }
  if (renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0)
    return TRUE;
  int error = errno;
  if (error == EINVAL && !fs::exists(target)) {  // file system without RENAME_NOREPLACE
    if (rename(source.c_str(), target.c_str()) == 0) return TRUE;
    error = errno;
  }
  if (error == EEXIST) {
    SetLastError(ERROR_ALREADY_EXISTS);
    return FALSE;
  }
  if (error == EXDEV && S_ISREG(st.st_mode)) {
    if (!copyContent(from, to, CREATE_NEW)) return FALSE;
    if (unlink(source.c_str()) != 0) return failWithErrno(errno, source);
    return TRUE;
  }
  return failWithErrno(error, target);
}

BOOL MoveFileExW(LPCWSTR from, LPCWSTR to, DWORD flags) {
  if (!(flags & MOVEFILE_REPLACE_EXISTING)) return MoveFileW(from, to);
  if (!from || !to || !*from || !*to) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return FALSE;
  }
  fs::path source = nativePath(from);
  struct stat st;
  if (lstat(source.c_str(), &st) != 0) return failWithErrno(errno, source);
  if (S_ISREG(st.st_mode) && deletionDenied(source)) {
    SetLastError(ERROR_SHARING_VIOLATION);
    return FALSE;
  }
  fs::path target = nativePath(to);
  struct stat existing;
  if (lstat(target.c_str(), &existing) != 0) return MoveFileW(from, to);
  if (sameFile(st, existing)) return MoveFileW(from, to);
  if (S_ISDIR(existing.st_mode) || !(existing.st_mode & S_IWUSR)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  if (S_ISREG(existing.st_mode) && deletionDenied(target)) {
    SetLastError(ERROR_SHARING_VIOLATION);
    return FALSE;
  }
  if (rename(source.c_str(), target.c_str()) == 0) return TRUE;
  int error = errno;
  if (error == EXDEV) {
    if (!(flags & MOVEFILE_COPY_ALLOWED)) {
      SetLastError(ERROR_NOT_SAME_DEVICE);
      return FALSE;
    }
    if (!copyContent(from, to, CREATE_ALWAYS)) return FALSE;
    if (unlink(source.c_str()) != 0) return failWithErrno(errno, source);
    return TRUE;
  }
  return failWithErrno(error, target);
}

BOOL CreateDirectoryW(LPCWSTR path, LPVOID) {
  if (!path || !*path) return failWithErrno(ENOENT);
  fs::path native = nativePath(path);
  if (mkdir(native.c_str(), 0777) != 0) {
    int error = errno;
    if (error == EEXIST) {
      SetLastError(ERROR_ALREADY_EXISTS);
      return FALSE;
    }
    if (error == ENOENT) {
      SetLastError(ERROR_PATH_NOT_FOUND);
      return FALSE;
    }
    return failWithErrno(error, native);
  }
  return TRUE;
}

DWORD GetCurrentDirectoryW(DWORD size, LPWSTR buffer) {
  std::error_code ec;
  fs::path current = fs::current_path(ec);
  if (ec) {
    SetLastError(errorFromErrno(ec.value()));
    return 0;
  }
  std::u16string home = homePath(current);
  if (!buffer || size <= home.size()) return DWORD(home.size() + 1);
  std::memcpy(buffer, home.data(), home.size() * sizeof(char16_t));
  buffer[home.size()] = 0;
  return DWORD(home.size());
}
