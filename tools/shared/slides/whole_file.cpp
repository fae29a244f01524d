#include "shared/slides/whole_file.h"

#include "platform/files.h"
#include "platform/system.h"

namespace vlAdeskSLD {

ByteBuffer readWholeFile(const char* path, std::uint32_t shortest, std::uint32_t& size) {
  size = 0;
  if (!path) return nullptr;
  HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return nullptr;
  ByteBuffer bytes;
  DWORD high = 0;
  DWORD length = GetFileSize(file, &high);
  // Sizes are 32-bit in both formats; a larger file is no slide.
  if (length != INVALID_FILE_SIZE && high == 0 && length > shortest) {
    bytes.reset(static_cast<unsigned char*>(std::malloc(length)));
    DWORD read = 0;
    if (bytes && ReadFile(file, bytes.get(), length, &read, nullptr) && read == length)
      size = length;
    else
      bytes.reset();
  }
  CloseHandle(file);
  return bytes;
}

}  // namespace vlAdeskSLD
