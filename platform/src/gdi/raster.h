// Pixels in memory and the painting of horizontal runs of them.
//
// Colours inside the raster code are 0x00RRGGBB words (the byte order of a
// pixel in memory is blue, green, red); COLORREF values (0x00BBGGRR) are
// turned into them at the edge.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/gdi.h"

namespace vl::gdi {

using RectList = std::vector<RECT>;

inline std::uint32_t toPixel(COLORREF c) { return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF); }
inline COLORREF toColor(std::uint32_t p) { return ((p & 0xFF) << 16) | (p & 0xFF00) | ((p >> 16) & 0xFF); }

// A view of pixels: rows of 3 or 4 bytes a pixel; `top` is the top row and
// `stride` the distance to the row below (negative for bottom-up storage).
struct Raster {
  std::uint8_t* top = nullptr;
  std::ptrdiff_t stride = 0;
  int width = 0;
  int height = 0;
  int bytesPerPixel = 4;

  bool empty() const { return !top || width <= 0 || height <= 0; }
  std::uint8_t* at(int x, int y) const { return top + std::ptrdiff_t(y) * stride + std::ptrdiff_t(x) * bytesPerPixel; }
  std::uint32_t get(int x, int y) const {
    const std::uint8_t* p = at(x, y);
    return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16);
  }
  void set(int x, int y, std::uint32_t v) const {
    std::uint8_t* p = at(x, y);
    p[0] = std::uint8_t(v);
    p[1] = std::uint8_t(v >> 8);
    p[2] = std::uint8_t(v >> 16);
    if (bytesPerPixel == 4) p[3] = 0;
  }
  RECT bounds() const { return RECT{0, 0, width, height}; }
};

// The bytes of a row of `width` pixels of `bits` bits, rounded up to whole
// words of `alignment` bytes.
inline std::size_t rowBytes(long long width, int bits, int alignment) {
  long long bytes = (width * bits + 7) / 8;
  return std::size_t((bytes + alignment - 1) / alignment * alignment);
}

// ROP2 codes (R2_BLACK ... R2_WHITE) on pen P and destination D, and the
// ternary codes (the high byte of a ROP3 number) on pattern, source and
// destination, bitwise.
std::uint32_t applyRop2(int code, std::uint32_t p, std::uint32_t d);
std::uint32_t applyRop3(unsigned code, std::uint32_t p, std::uint32_t s, std::uint32_t d);
inline bool rop3UsesSource(unsigned code) { return (((code >> 2) ^ code) & 0x33) != 0; }
inline bool rop3UsesPattern(unsigned code) { return (((code >> 4) ^ code) & 0x0F) != 0; }

// What a run of pixels is painted with: a colour, an 8 x 8 hatch in a
// colour over the background (or over nothing, transparent), or a
// repeated picture; the pattern is anchored at the brush origin (device
// coordinates).
struct Paint {
  enum Kind { solid, hatch, picture } kind = solid;
  std::uint32_t color = 0;
  std::uint32_t background = 0xFFFFFF;
  bool opaqueBackground = true;
  const std::uint8_t* hatchRows = nullptr;  // 8 rows, bit 7 the leftmost pixel
  const std::uint32_t* picture_ = nullptr;
  int pictureWidth = 0, pictureHeight = 0;
  POINT origin{0, 0};
  int rop2 = R2_COPYPEN;
  // Whether painting the same pixel twice gives what painting it once does.
  bool idempotent() const;
  // The pattern's colour at a device pixel; false for a transparent gap.
  bool colorAt(int x, int y, std::uint32_t& out) const;
};

// The 8 x 8 rows of a hatch style (HS_HORIZONTAL ... HS_DIAGCROSS).
const std::uint8_t* hatchPattern(int style);

// Paints the pixels x0 <= x < x1 of row y, cut to every rectangle of the
// clip list (the rectangles do not overlap).
void paintSpan(const Raster& raster, const RectList& clip, int y, int x0, int x1, const Paint& paint);
// Paints one pixel inside the clip list.
void paintPixel(const Raster& raster, const RectList& clip, int x, int y, std::uint32_t color, int rop2);
bool insideClip(const RectList& clip, int x, int y);
// The bounding box of the clip list (empty when the list is).
RECT clipBounds(const RectList& clip);

// Collects runs of pixels row by row and merges the ones that overlap, so
// that a shape made of several pieces (a wide line's segments and joins)
// paints every pixel once.
class SpanSet {
 public:
  SpanSet(int top, int bottom) : top_(top), rows_(bottom > top ? std::size_t(bottom - top) : 0) {}
  void add(int y, int x0, int x1) {
    if (x1 <= x0 || y < top_ || y >= top_ + int(rows_.size())) return;
    rows_[std::size_t(y - top_)].push_back({x0, x1});
  }
  // Paints the union of the runs.
  void paint(const Raster& raster, const RectList& clip, const Paint& paint);
  int top() const { return top_; }
  int bottom() const { return top_ + int(rows_.size()); }

 private:
  int top_;
  std::vector<std::vector<std::pair<int, int>>> rows_;
};

// Rectangle helpers.
inline bool emptyRect(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }
inline RECT intersect(const RECT& a, const RECT& b) {
  RECT r{a.left > b.left ? a.left : b.left, a.top > b.top ? a.top : b.top, a.right < b.right ? a.right : b.right,
         a.bottom < b.bottom ? a.bottom : b.bottom};
  if (emptyRect(r)) r = RECT{0, 0, 0, 0};
  return r;
}
// The rectangles of `list` cut to `r`, empty pieces dropped.
RectList intersect(const RectList& list, const RECT& r);

}  // namespace vl::gdi
