#include "dispatch/commands/file_bytes.h"

#include "platform/files.h"
#include "platform/system.h"

bool readWholeFile(const WCHAR* path, std::vector<BYTE>& bytes) {
  bytes.clear();
  if (!path) return false;
  HANDLE file = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD high = 0;
  DWORD size = GetFileSize(file, &high);
  // A file of 4 GiB or more is not one of ours.
  bool ok = high == 0 && size != INVALID_FILE_SIZE;
  if (ok) {
    bytes.resize(size);
    DWORD read = 0;
    ok = size == 0 || (ReadFile(file, bytes.data(), size, &read, nullptr) && read == size);
  }
  CloseHandle(file);
  if (!ok) bytes.clear();
  return ok;
}
