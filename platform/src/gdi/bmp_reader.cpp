#include "bmp_reader.h"

#include <bit>

namespace vl::gdi {

namespace {

std::uint32_t u16(const std::uint8_t* p) { return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8); }
std::uint32_t u32(const std::uint8_t* p) { return u16(p) | (u16(p + 2) << 16); }
std::int32_t s32(const std::uint8_t* p) { return std::int32_t(u32(p)); }

bool fail(std::string* why, const char* reason) {
  if (why) *why = reason;
  return false;
}

// A channel by its mask, scaled to 8 bits.
struct Channel {
  std::uint32_t mask = 0;
  int shift = 0;
  int bits = 0;
  explicit Channel(std::uint32_t m) : mask(m) {
    if (!m) return;
    shift = std::countr_zero(m);
    bits = std::popcount(m);
  }
  std::uint32_t get(std::uint32_t v) const {
    if (!mask) return 0;
    std::uint32_t raw = (v & mask) >> shift;
    if (bits >= 8) return raw >> (bits - 8);
    std::uint32_t max = (1u << bits) - 1;
    return (raw * 255 + max / 2) / max;
  }
};

constexpr long long kMaxPixels = 1LL << 28;

}  // namespace

bool readBmp(const std::uint8_t* data, std::size_t size, Picture& out, std::string* why) {
  out = Picture{};
  if (!data || size < 14 + 12) return fail(why, "too short for the headers");
  if (data[0] != 'B' || data[1] != 'M') return fail(why, "not a bitmap file");
  std::uint32_t fileSize = u32(data + 2);
  std::uint32_t offset = u32(data + 10);
  if (fileSize != 0 && fileSize > size) return fail(why, "the file is shorter than its header says");
  std::uint32_t headerSize = u32(data + 14);
  bool core = headerSize == 12;
  if (!core && headerSize != 40 && headerSize != 52 && headerSize != 56 && headerSize != 108 && headerSize != 124)
    return fail(why, "unknown header size");
  if (14 + std::size_t(headerSize) > size) return fail(why, "the header runs past the end");
  const std::uint8_t* h = data + 14;
  long long width, height;
  std::uint32_t planes, bits, compression = 0, sizeImage = 0, colorsUsed = 0;
  if (core) {
    width = u16(h + 4);
    height = u16(h + 6);
    planes = u16(h + 8);
    bits = u16(h + 10);
  } else {
    width = s32(h + 4);
    height = s32(h + 8);
    planes = u16(h + 12);
    bits = u16(h + 14);
    compression = u32(h + 16);
    sizeImage = u32(h + 20);
    colorsUsed = u32(h + 32);
  }
  if (planes != 1) return fail(why, "planes must be 1");
  if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
    return fail(why, "unsupported bits per pixel");
  if (width <= 0 || height == 0) return fail(why, "empty picture");
  bool topDown = height < 0;
  if (topDown) height = -height;
  if (width * height > kMaxPixels) return fail(why, "picture too large");
  // Colour masks: BI_RGB uses 5-5-5 for 16 bits and 8-8-8 for 32.
  std::uint32_t masks[3] = {0, 0, 0};
  std::size_t tableAt = 14 + headerSize;
  if (compression == 3) {  // BI_BITFIELDS
    if (bits != 16 && bits != 32) return fail(why, "bit fields need 16 or 32 bits");
    if (headerSize == 40) {
      if (tableAt + 12 > size) return fail(why, "the masks run past the end");
      for (int i = 0; i < 3; ++i) masks[i] = u32(data + tableAt + 4 * std::size_t(i));
      tableAt += 12;
    } else {
      for (int i = 0; i < 3; ++i) masks[i] = u32(h + 40 + 4 * i);
    }
    if (!masks[0] && !masks[1] && !masks[2]) return fail(why, "empty masks");
    if ((masks[0] & masks[1]) || (masks[0] & masks[2]) || (masks[1] & masks[2])) return fail(why, "masks overlap");
  } else if (compression != 0) {
    return fail(why, "compressed bitmaps are not read");
  } else if (bits == 16) {
    masks[0] = 0x7C00, masks[1] = 0x03E0, masks[2] = 0x001F;
  } else if (bits == 32 || bits == 24) {
    masks[0] = 0xFF0000, masks[1] = 0x00FF00, masks[2] = 0x0000FF;
  }
  // The colour table.
  std::vector<std::uint32_t> palette;
  std::size_t entry = core ? 3 : 4;
  std::size_t entries = 0;
  if (bits <= 8) {
    std::size_t most = std::size_t(1) << bits;
    if (colorsUsed > most) return fail(why, "more colours than the depth holds");
    entries = colorsUsed ? colorsUsed : most;
  } else {
    if (colorsUsed > 256) return fail(why, "colour table too large");
    entries = colorsUsed;  // a table a true-colour picture may carry, unused
  }
  if (tableAt + entries * entry > size) return fail(why, "the colour table runs past the end");
  if (offset < tableAt + entries * entry) return fail(why, "the pixels overlap the headers");
  if (bits <= 8)
    for (std::size_t i = 0; i < entries; ++i) {
      const std::uint8_t* c = data + tableAt + i * entry;
      palette.push_back(std::uint32_t(c[0]) | (std::uint32_t(c[1]) << 8) | (std::uint32_t(c[2]) << 16));
    }
  std::size_t stride = std::size_t((width * bits + 31) / 32 * 4);
  std::size_t needed = stride * std::size_t(height);
  if (sizeImage != 0 && sizeImage < needed) return fail(why, "the image size is too small for the picture");
  if (offset > size || size - offset < needed) return fail(why, "the pixels run past the end");
  out.width = int(width);
  out.height = int(height);
  out.bitsPerPixel = int(bits);
  out.pixels.resize(std::size_t(width) * std::size_t(height));
  Channel red(masks[0]), green(masks[1]), blue(masks[2]);
  for (long long row = 0; row < height; ++row) {
    const std::uint8_t* src = data + offset + stride * std::size_t(topDown ? row : height - 1 - row);
    std::uint32_t* dst = out.pixels.data() + std::size_t(row) * std::size_t(width);
    for (long long x = 0; x < width; ++x) {
      std::uint32_t c = 0;
      if (bits <= 8) {
        std::size_t bit = std::size_t(x) * bits;
        std::uint32_t index = (src[bit / 8] >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
        c = index < palette.size() ? palette[index] : 0;
      } else if (bits == 24) {
        const std::uint8_t* p = src + x * 3;
        c = std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16);
      } else {
        std::uint32_t v = bits == 16 ? u16(src + x * 2) : u32(src + x * 4);
        c = blue.get(v) | (green.get(v) << 8) | (red.get(v) << 16);
      }
      dst[x] = c;
    }
  }
  return true;
}

}  // namespace vl::gdi
