// The home system's file sharing rules over open-file-description locks.
//
// Every open handle holds read locks on marker bytes far past any content:
// one per access it has (read, write, delete) and one per access it does not
// share; a handle without any of the three takes none and is never refused.
// An open is refused when another description holds the "denied" marker of
// an access it asks for, or the "has" marker of an access it does not share.
// Locks are taken first and checked after, so of two racing conflicting
// opens neither can succeed unseen (both may fail).
#pragma once

#include <filesystem>

#include "platform/win_types.h"

namespace vl::platform {

enum ShareAccess : unsigned {
  kAccessRead = 1,
  kAccessWrite = 2,
  kAccessDelete = 4,
};

// Takes the markers of a handle with `access` and `share` (both ShareAccess
// bits) on `fd`, which must be open for reading. False, with the markers
// released, when another open handle conflicts.
bool claimShareMode(int fd, unsigned access, unsigned share);

// Whether a handle that does not share deletion is open on `path` (in any
// process, this one included).
bool deletionDenied(const std::filesystem::path& path);

}  // namespace vl::platform
