#include "dispatch/log/log_file.h"

#include <vector>

#include "platform/files.h"
#include "platform/system.h"

namespace {

bool seekTo(HANDLE file, std::uint64_t offset) {
  if (offset > 0x7FFFFFFF)
    return false;
  return SetFilePointer(file, LONG(offset), nullptr, FILE_BEGIN) != INVALID_SET_FILE_POINTER;
}

}  // namespace

bool readAt(HANDLE file, std::uint64_t offset, void* buffer, DWORD size, DWORD* got) {
  *got = 0;
  return seekTo(file, offset) && ReadFile(file, buffer, size, got, nullptr);
}

bool writeAt(HANDLE file, std::uint64_t offset, const void* buffer, DWORD size) {
  DWORD written = 0;
  return seekTo(file, offset) && WriteFile(file, buffer, size, &written, nullptr) &&
         written == size;
}

bool fileLength(HANDLE file, std::uint64_t* length) {
  DWORD high = 0;
  SetLastError(0);
  DWORD low = GetFileSize(file, &high);
  if (low == INVALID_FILE_SIZE && GetLastError() != 0)
    return false;
  *length = std::uint64_t(high) << 32 | low;
  return true;
}

bool cutFile(HANDLE file, const char* path, DWORD length) {
  std::uint64_t current = 0;
  if (!fileLength(file, &current))
    return false;
  if (current <= length)
    return true;
  std::vector<BYTE> kept(length);
  DWORD got = 0;
  if (length && (!readAt(file, 0, kept.data(), length, &got) || got != length))
    return false;
  HANDLE again = CreateFileA(path, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                             TRUNCATE_EXISTING, 0, nullptr);
  if (again == INVALID_HANDLE_VALUE)
    return false;
  bool written = length == 0 || writeAt(again, 0, kept.data(), length);
  CloseHandle(again);
  return written;
}
