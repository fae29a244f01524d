// Windows bitmap files: the reader behind LoadImage checks every header
// field and size against the bytes there are.
#include <cstddef>
#include <cstdint>

#include "gdi/bmp_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vl::gdi::Picture picture;
  if (vl::gdi::readBmp(data, size, picture)) {
    // Every pixel of a picture that reads is there.
    volatile std::uint32_t sum = 0;
    for (std::uint32_t p : picture.pixels) sum = sum + p;
    if (picture.pixels.size() != std::size_t(picture.width) * std::size_t(picture.height)) __builtin_trap();
  }
  return 0;
}
