#include "share_modes.h"

#include <fcntl.h>
#include <unistd.h>

namespace vl::platform {

namespace {

// Marker bytes: "has read/write/delete" then "denies read/write/delete".
constexpr off_t kMarkerBase = off_t(1) << 62;
constexpr int kKinds = 3;

off_t hasMarker(int kind) { return kMarkerBase + kind; }
off_t deniesMarker(int kind) { return kMarkerBase + kKinds + kind; }

bool lockByte(int fd, short type, off_t offset) {
  struct flock lock = {};
  lock.l_type = type;
  lock.l_whence = SEEK_SET;
  lock.l_start = offset;
  lock.l_len = 1;
  return fcntl(fd, F_OFD_SETLK, &lock) == 0;
}

// Whether another open file description holds a lock on the byte. A file
// system without these locks answers no.
bool heldByOther(int fd, off_t offset) {
  struct flock lock = {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  lock.l_start = offset;
  lock.l_len = 1;
  if (fcntl(fd, F_OFD_GETLK, &lock) != 0) return false;
  return lock.l_type != F_UNLCK;
}

void releaseMarkers(int fd) {
  struct flock lock = {};
  lock.l_type = F_UNLCK;
  lock.l_whence = SEEK_SET;
  lock.l_start = kMarkerBase;
  lock.l_len = 2 * kKinds;
  fcntl(fd, F_OFD_SETLK, &lock);
}

}  // namespace

bool claimShareMode(int fd, unsigned access, unsigned share) {
  // A handle without data access neither checks nor is checked.
  if (access == 0) return true;
  for (int kind = 0; kind < kKinds; ++kind) {
    unsigned bit = 1u << kind;
    // A failure here means a file system without locks: nothing to enforce.
    if (access & bit) lockByte(fd, F_RDLCK, hasMarker(kind));
    if (!(share & bit)) lockByte(fd, F_RDLCK, deniesMarker(kind));
  }
  for (int kind = 0; kind < kKinds; ++kind) {
    unsigned bit = 1u << kind;
    if (((access & bit) && heldByOther(fd, deniesMarker(kind))) ||
        (!(share & bit) && heldByOther(fd, hasMarker(kind)))) {
      releaseMarkers(fd);
      return false;
    }
  }
  return true;
}

bool deletionDenied(const std::filesystem::path& path) {
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0) return false;
  bool denied = heldByOther(fd, deniesMarker(2));
  close(fd);
  return denied;
}

}  // namespace vl::platform
