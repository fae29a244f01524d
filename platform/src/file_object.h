// The object behind a file handle, and file times in FILETIME form.
#pragma once

#include <ctime>
#include <filesystem>
#include <memory>

#include "kernel_object.h"
#include "platform/files.h"

namespace vl::platform {

class FileObject : public KernelObject {
 public:
  ~FileObject() override;
  int fd = -1;
  unsigned access = 0;  // ShareAccess bits (share_modes.h)
  std::filesystem::path path;
};

// The file of a handle, or null with ERROR_INVALID_HANDLE.
std::shared_ptr<FileObject> fileOfHandle(HANDLE handle);

struct FileTimes {
  FILETIME creation;
  FILETIME lastAccess;
  FILETIME lastWrite;
};
// Times of an open file (fd >= 0) or of a path (fd < 0, links followed);
// false with errno set on failure. Creation is the birth time where kept,
// else the last-write time.
bool fileTimesOf(int fd, const std::filesystem::path& path, FileTimes& times);

FILETIME fileTimeFromUnix(std::int64_t seconds, long nanoseconds);
// Seconds and nanoseconds since 1970 for a FILETIME.
timespec unixFromFileTime(const FILETIME& time);

}  // namespace vl::platform
