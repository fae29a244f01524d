#include "shared/stores/length_string.h"

#include <cstdint>
#include <cstring>
#include <string>

bool readLengthString(CFile& file, CStringA& out) {
  try {
    unsigned char header[4];
    if (file.Read(header, 4) != 4)
      return false;
    std::uint32_t length = std::uint32_t(header[0]) | std::uint32_t(header[1]) << 8 |
                           std::uint32_t(header[2]) << 16 | std::uint32_t(header[3]) << 24;
    ULONGLONG left = file.GetLength() - file.GetPosition();
    if (length > left || length > 0x7FFFFFFFu)
      return false;
    std::string text(length, '\0');
    if (length && file.Read(text.data(), length) != length)
      return false;
    out = CStringA(text.data(), static_cast<int>(length));
    return true;
  } catch (CException* error) {
    error->Delete();
    return false;
  }
}

bool writeLengthString(CFile& file, const char* text) {
  std::size_t size = text ? std::strlen(text) : 0;
  if (size > 0x7FFFFFFFu)
    return false;
  auto length = static_cast<std::uint32_t>(size);
  unsigned char header[4] = {std::uint8_t(length), std::uint8_t(length >> 8),
                             std::uint8_t(length >> 16), std::uint8_t(length >> 24)};
  try {
    file.Write(header, 4);
    if (length)
      file.Write(text, length);
    return true;
  } catch (CException* error) {
    error->Delete();
    return false;
  }
}
