// The reader of Windows bitmap files (BMP) behind LoadImage and
// LoadBitmap.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vl::gdi {

struct Picture {
  int width = 0;
  int height = 0;
  int bitsPerPixel = 0;                // as stored in the file
  std::vector<std::uint32_t> pixels;   // 0x00RRGGBB, rows top down
};

// Reads a whole BMP file: the file header, a core (12-byte) or info header
// of 40, 52, 56, 108 or 124 bytes, the colour table and the rows, 1, 4, 8,
// 16, 24 or 32 bits a pixel, uncompressed or with bit-field masks (16 and
// 32 bits), bottom-up or top-down. Every size and offset is checked against
// the bytes there are; false with the reason when the file is not such a
// picture.
bool readBmp(const std::uint8_t* data, std::size_t size, Picture& out, std::string* why = nullptr);

}  // namespace vl::gdi
