#include "posix_error.h"

#include <cerrno>
#include <system_error>

#include "platform/files.h"

namespace vl::platform {

DWORD errorFromErrno(int error, const std::filesystem::path& path) {
  switch (error) {
    case 0:
      return ERROR_SUCCESS;
    case ENOENT: {
      std::error_code ec;
      std::filesystem::path folder = path.parent_path();
      if (!path.empty() && !folder.empty() && !std::filesystem::is_directory(folder, ec))
        return ERROR_PATH_NOT_FOUND;
      return ERROR_FILE_NOT_FOUND;
    }
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
      return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY:
      return ERROR_ACCESS_DENIED;
    case EEXIST:
      return ERROR_FILE_EXISTS;
    case ENOTEMPTY:
      return ERROR_DIR_NOT_EMPTY;
    case ENOSPC:
    case EDQUOT:
      return ERROR_DISK_FULL;
    case ENOMEM:
      return ERROR_NOT_ENOUGH_MEMORY;
    case EBADF:
      return ERROR_INVALID_HANDLE;
    case EINVAL:
      return ERROR_INVALID_PARAMETER;
    case EXDEV:
      return ERROR_NOT_SAME_DEVICE;
    default:
      return ERROR_GEN_FAILURE;
  }
}

BOOL failWithErrno(int error, const std::filesystem::path& path) {
  SetLastError(errorFromErrno(error, path));
  return FALSE;
}

}  // namespace vl::platform
