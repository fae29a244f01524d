#include "services/linetypes/file_image.h"

#include "platform/files.h"
#include "platform/system.h"

bool readFileImage(const WCHAR* path, DWORD shareMode, std::vector<char>& image) {
  image.clear();
  if (!path) return false;
  HANDLE file = CreateFileW(path, GENERIC_READ, shareMode, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD sizeHigh = 0;
  DWORD size = GetFileSize(file, &sizeHigh);
  // The images are indexed with 32-bit sizes; a file of 4 GB or more is refused.
  bool ok = !(size == INVALID_FILE_SIZE || sizeHigh != 0 || size == 0xFFFFFFFFu);
  if (ok) {
    image.assign(std::size_t(size) + 1, 0);
    DWORD read = 0;
    ok = size == 0 || (ReadFile(file, image.data(), size, &read, nullptr) && read == size);
  }
  CloseHandle(file);
  if (!ok) image.clear();
  return ok;
}
