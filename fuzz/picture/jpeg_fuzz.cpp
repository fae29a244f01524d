// JPEG files the user picks for library items: libjpeg reads them, the
// loader turns what it decodes into a DIB section and frees everything on
// every error.
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "platform/gdi.h"
#include "shared/picture/picture_loader.h"

namespace {

// The picture size of the first frame header (SOF0 to SOF15 but the DHT,
// JPG and DAC markers), or 0 when none is found. Headers claiming
// billions of pixels decode correctly but slowly (libjpeg pads a cut scan
// to the full size): the target leaves them out to keep runs short.
std::uint64_t claimedPixels(const uint8_t* data, size_t size) {
  for (size_t i = 2; i + 9 < size;) {
    if (data[i] != 0xFF) return 0;
    uint8_t marker = data[i + 1];
    size_t length = size_t(data[i + 2]) << 8 | data[i + 3];
    if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
      std::uint64_t height = std::uint64_t(data[i + 5]) << 8 | data[i + 6];
      std::uint64_t width = std::uint64_t(data[i + 7]) << 8 | data[i + 8];
      return width * height;
    }
    i += 2 + length;
  }
  return 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0 || claimedPixels(data, size) > 16'000'000) return 0;
  std::FILE* file = fmemopen(const_cast<uint8_t*>(data), size, "rb");
  if (!file) return 0;
  // The tiling library's test box: pictures are decoded at most 1/8 down.
  RECT box{0, 0, 100, 100};
  if (HBITMAP bitmap = loadJpegAsDib(file, &box)) DeleteObject(bitmap);
  std::fclose(file);
  return 0;
}
