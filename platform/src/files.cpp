// File handles: opening with sharing rules, reading, writing, seeking.
#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "file_object.h"
#include "kernel_object.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "posix_error.h"
#include "share_modes.h"

namespace vl::platform {

FileObject::~FileObject() {
  if (fd >= 0) close(fd);
}

namespace {

unsigned accessBits(DWORD access) {
  unsigned bits = 0;
  if (access & (GENERIC_READ | GENERIC_ALL)) bits |= kAccessRead;
  if (access & (GENERIC_WRITE | GENERIC_ALL)) bits |= kAccessWrite;
  if (access & (DELETE | GENERIC_ALL)) bits |= kAccessDelete;
  return bits;
}

unsigned shareBits(DWORD share) {
  unsigned bits = 0;
  if (share & FILE_SHARE_READ) bits |= kAccessRead;
  if (share & FILE_SHARE_WRITE) bits |= kAccessWrite;
  if (share & FILE_SHARE_DELETE) bits |= kAccessDelete;
  return bits;
}

HANDLE failOpen(DWORD error) {
  SetLastError(error);
  return INVALID_HANDLE_VALUE;
}

// Opens the file as the disposition asks; `existed` tells whether it was
// there before. -1 with errno on failure.
int openForDisposition(const std::filesystem::path& path, int mode, DWORD disposition,
                       bool& existed) {
  for (;;) {
    switch (disposition) {
      case CREATE_NEW:
        existed = false;
        return open(path.c_str(), mode | O_CREAT | O_EXCL, 0666);
      case OPEN_EXISTING:
      case TRUNCATE_EXISTING:
        existed = true;
        return open(path.c_str(), mode);
      default: {  // CREATE_ALWAYS, OPEN_ALWAYS
        int fd = open(path.c_str(), mode);
        if (fd >= 0 || errno != ENOENT) {
          existed = true;
          return fd;
        }
        fd = open(path.c_str(), mode | O_CREAT | O_EXCL, 0666);
        if (fd >= 0 || errno != EEXIST) {
          existed = false;
          return fd;
        }
        break;  // created by someone else meanwhile: open it
      }
    }
  }
}

}  // namespace

std::shared_ptr<FileObject> fileOfHandle(HANDLE handle) {
  return lookupHandleAs<FileObject>(handle);
}

}  // namespace vl::platform

using namespace vl::platform;

HANDLE CreateFileW(LPCWSTR path, DWORD access, DWORD shareMode, LPVOID, DWORD creationDisposition,
                   DWORD, HANDLE) {
  if (!path || !*path) return failOpen(ERROR_PATH_NOT_FOUND);
  if (creationDisposition < CREATE_NEW || creationDisposition > TRUNCATE_EXISTING)
    return failOpen(ERROR_INVALID_PARAMETER);
  unsigned access_ = accessBits(access);
  if (creationDisposition == TRUNCATE_EXISTING && !(access_ & kAccessWrite))
    return failOpen(ERROR_INVALID_PARAMETER);

  std::filesystem::path native = nativePath(path);
  int mode = ((access_ & kAccessWrite) ? O_RDWR : O_RDONLY) | O_CLOEXEC;
  bool existed = false;
  int fd = openForDisposition(native, mode, creationDisposition, existed);
  if (fd < 0) {
    int error = errno;
    if (error == EISDIR) return failOpen(ERROR_ACCESS_DENIED);
    return failOpen(errorFromErrno(error, native));
  }
  auto file = std::make_shared<FileObject>();
  file->fd = fd;
  file->access = access_;
  file->path = native;

  struct stat st;
  if (fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) return failOpen(ERROR_ACCESS_DENIED);
  if (!claimShareMode(fd, access_, shareBits(shareMode))) return failOpen(ERROR_SHARING_VIOLATION);
  bool truncate = creationDisposition == TRUNCATE_EXISTING ||
                  (creationDisposition == CREATE_ALWAYS && existed);
  if (truncate && ftruncate(fd, 0) != 0) return failOpen(errorFromErrno(errno));

  HANDLE handle = registerHandle(std::move(file));
  bool reportExisting = existed && (creationDisposition == CREATE_ALWAYS ||
                                    creationDisposition == OPEN_ALWAYS);
  SetLastError(reportExisting ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
  return handle;
}

HANDLE CreateFileA(LPCSTR path, DWORD access, DWORD shareMode, LPVOID securityAttributes,
                   DWORD creationDisposition, DWORD flagsAndAttributes, HANDLE templateFile) {
  if (!path) return failOpen(ERROR_PATH_NOT_FOUND);
  std::u16string wide = vl::text::widen(path);
  return CreateFileW(wide.c_str(), access, shareMode, securityAttributes, creationDisposition,
                     flagsAndAttributes, templateFile);
}

BOOL ReadFile(HANDLE handle, LPVOID buffer, DWORD toRead, LPDWORD read, LPVOID) {
  if (read) *read = 0;
  std::shared_ptr<FileObject> file = fileOfHandle(handle);
  if (!file) return FALSE;
  if (!(file->access & kAccessRead)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  DWORD total = 0;
  while (total < toRead) {
    ssize_t n = ::read(file->fd, static_cast<char*>(buffer) + total, toRead - total);
    if (n < 0) {
      if (errno == EINTR) continue;
      if (read) *read = total;
      return failWithErrno(errno);
    }
    if (n == 0) break;
    total += DWORD(n);
  }
  if (read) *read = total;
  return TRUE;
}

BOOL WriteFile(HANDLE handle, LPCVOID buffer, DWORD toWrite, LPDWORD written, LPVOID) {
  if (written) *written = 0;
  std::shared_ptr<FileObject> file = fileOfHandle(handle);
  if (!file) return FALSE;
  if (!(file->access & kAccessWrite)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  DWORD total = 0;
  while (total < toWrite) {
    ssize_t n = ::write(file->fd, static_cast<const char*>(buffer) + total, toWrite - total);
    if (n < 0) {
      if (errno == EINTR) continue;
      if (written) *written = total;
      return failWithErrno(errno);
    }
    total += DWORD(n);
  }
  if (written) *written = total;
  return TRUE;
}

DWORD SetFilePointer(HANDLE handle, LONG distance, LONG* distanceHigh, DWORD method) {
  std::shared_ptr<FileObject> file = fileOfHandle(handle);
  if (!file) return INVALID_SET_FILE_POINTER;
  std::int64_t move = distanceHigh
                          ? std::int64_t((std::uint64_t(std::uint32_t(*distanceHigh)) << 32) |
                                         std::uint32_t(distance))
                          : std::int64_t(distance);
  std::int64_t base = 0;
  if (method == FILE_CURRENT) {
    base = lseek(file->fd, 0, SEEK_CUR);
  } else if (method == FILE_END) {
    struct stat st;
    base = fstat(file->fd, &st) == 0 ? st.st_size : -1;
  } else if (method != FILE_BEGIN) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_SET_FILE_POINTER;
  }
  if (base < 0) {
    failWithErrno(errno);
    return INVALID_SET_FILE_POINTER;
  }
  std::int64_t target = base + move;
  if (target < 0) {
    SetLastError(ERROR_NEGATIVE_SEEK);
    return INVALID_SET_FILE_POINTER;
  }
  if (!distanceHigh && target > std::int64_t(0xFFFFFFFEu)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_SET_FILE_POINTER;
  }
  if (lseek(file->fd, off_t(target), SEEK_SET) < 0) {
    failWithErrno(errno);
    return INVALID_SET_FILE_POINTER;
  }
  if (distanceHigh) *distanceHigh = LONG(std::uint64_t(target) >> 32);
  SetLastError(ERROR_SUCCESS);
  return DWORD(std::uint64_t(target) & 0xFFFFFFFFu);
}

DWORD GetFileSize(HANDLE handle, LPDWORD sizeHigh) {
  std::shared_ptr<FileObject> file = fileOfHandle(handle);
  if (!file) return INVALID_FILE_SIZE;
  struct stat st;
  if (fstat(file->fd, &st) != 0) {
    failWithErrno(errno);
    return INVALID_FILE_SIZE;
  }
  std::uint64_t size = std::uint64_t(st.st_size);
  if (sizeHigh) *sizeHigh = DWORD(size >> 32);
  SetLastError(ERROR_SUCCESS);
  return DWORD(size & 0xFFFFFFFFu);
}

BOOL GetFileTime(HANDLE handle, FILETIME* creation, FILETIME* lastAccess, FILETIME* lastWrite) {
  std::shared_ptr<FileObject> file = fileOfHandle(handle);
  if (!file) return FALSE;
  FileTimes times;
  if (!fileTimesOf(file->fd, "", times)) return failWithErrno(errno);
  if (creation) *creation = times.creation;
  if (lastAccess) *lastAccess = times.lastAccess;
  if (lastWrite) *lastWrite = times.lastWrite;
  return TRUE;
}

BOOL FlushFileBuffers(HANDLE handle) {
  std::shared_ptr<FileObject> file = fileOfHandle(handle);
  if (!file) return FALSE;
  if (!(file->access & kAccessWrite)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  if (fsync(file->fd) != 0 && errno != EINVAL) return failWithErrno(errno);
  return TRUE;
}

BOOL SetEndOfFile(HANDLE handle) {
  std::shared_ptr<FileObject> file = fileOfHandle(handle);
  if (!file) return FALSE;
  if (!(file->access & kAccessWrite)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  off_t position = lseek(file->fd, 0, SEEK_CUR);
  if (position < 0) return failWithErrno(errno);
  while (ftruncate(file->fd, position) != 0) {
    if (errno != EINTR) return failWithErrno(errno);
  }
  return TRUE;
}
