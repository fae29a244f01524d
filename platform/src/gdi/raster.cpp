#include "raster.h"

#include <algorithm>

namespace vl::gdi {

namespace {

constexpr std::uint32_t kMask = 0xFFFFFF;

// Hatch rows, bit 7 the leftmost pixel of the 8-pixel cell.
constexpr std::uint8_t kHatches[6][8] = {
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xFF},  // HS_HORIZONTAL
    {0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08},  // HS_VERTICAL
    {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01},  // HS_FDIAGONAL: down from left to right
    {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80},  // HS_BDIAGONAL: up from left to right
    {0x08, 0x08, 0x08, 0xFF, 0x08, 0x08, 0x08, 0x08},  // HS_CROSS
    {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81},  // HS_DIAGCROSS
};

inline int wrap(int v, int n) {
  int m = v % n;
  return m < 0 ? m + n : m;
}

}  // namespace

std::uint32_t applyRop2(int code, std::uint32_t p, std::uint32_t d) {
  switch (code) {
    case R2_COPYPEN: return p & kMask;
    case R2_XORPEN: return (p ^ d) & kMask;
    case R2_NOT: return ~d & kMask;
    case R2_NOP: return d & kMask;
    case R2_BLACK: return 0;
    case R2_WHITE: return kMask;
    default: break;
  }
  unsigned table = unsigned(code - 1) & 0xF;  // bit (P << 1 | D)
  std::uint32_t r = 0;
  if (table & 8) r |= p & d;
  if (table & 4) r |= p & ~d;
  if (table & 2) r |= ~p & d;
  if (table & 1) r |= ~p & ~d;
  return r & kMask;
}

std::uint32_t applyRop3(unsigned code, std::uint32_t p, std::uint32_t s, std::uint32_t d) {
  switch (code & 0xFF) {
    case 0xCC: return s & kMask;            // SRCCOPY
    case 0x66: return (s ^ d) & kMask;      // SRCINVERT
    case 0x88: return s & d & kMask;        // SRCAND
    case 0xEE: return (s | d) & kMask;      // SRCPAINT
    case 0xF0: return p & kMask;            // PATCOPY
    case 0x5A: return (p ^ d) & kMask;      // PATINVERT
    case 0x55: return ~d & kMask;           // DSTINVERT
    case 0x00: return 0;                    // BLACKNESS
    case 0xFF: return kMask;                // WHITENESS
    case 0xAA: return d & kMask;
    default: break;
  }
  std::uint32_t r = 0;
  for (unsigned i = 0; i < 8; ++i) {
    if (!((code >> i) & 1)) continue;
    std::uint32_t term = (i & 4) ? p : ~p;
    term &= (i & 2) ? s : ~s;
    term &= (i & 1) ? d : ~d;
    r |= term;
  }
  return r & kMask;
}

const std::uint8_t* hatchPattern(int style) { return kHatches[style >= 0 && style < 6 ? style : 0]; }

bool Paint::idempotent() const {
  switch (rop2) {
    case R2_COPYPEN: case R2_BLACK: case R2_WHITE: case R2_NOP: case R2_MASKPEN: case R2_MERGEPEN:
    case R2_NOTCOPYPEN:
      return true;
    default:
      return false;
  }
}

bool Paint::colorAt(int x, int y, std::uint32_t& out) const {
  switch (kind) {
    case solid:
      out = color;
      return true;
    case hatch: {
      std::uint8_t row = hatchRows[wrap(y - origin.y, 8)];
      if (row & (0x80 >> wrap(x - origin.x, 8))) {
        out = color;
        return true;
      }
      if (!opaqueBackground) return false;
      out = background;
      return true;
    }
    case picture:
      out = picture_[std::size_t(wrap(y - origin.y, pictureHeight)) * std::size_t(pictureWidth) +
                     std::size_t(wrap(x - origin.x, pictureWidth))];
      return true;
  }
  return false;
}

namespace {

void paintRun(const Raster& raster, int y, int x0, int x1, const Paint& paint) {
  if (paint.kind == Paint::solid) {
    std::uint32_t c = paint.color;
    std::uint8_t* p = raster.at(x0, y);
    const int bpp = raster.bytesPerPixel;
    if (paint.rop2 == R2_COPYPEN) {
      std::uint8_t b = std::uint8_t(c), g = std::uint8_t(c >> 8), r = std::uint8_t(c >> 16);
      if (bpp == 4) {
        std::uint32_t word = std::uint32_t(b) | (std::uint32_t(g) << 8) | (std::uint32_t(r) << 16);
        for (int x = x0; x < x1; ++x, p += 4) std::memcpy(p, &word, 4);
      } else {
        for (int x = x0; x < x1; ++x, p += 3) p[0] = b, p[1] = g, p[2] = r;
      }
      return;
    }
    for (int x = x0; x < x1; ++x) raster.set(x, y, applyRop2(paint.rop2, c, raster.get(x, y)));
    return;
  }
  for (int x = x0; x < x1; ++x) {
    std::uint32_t c;
    if (!paint.colorAt(x, y, c)) continue;
    raster.set(x, y, paint.rop2 == R2_COPYPEN ? c : applyRop2(paint.rop2, c, raster.get(x, y)));
  }
}

}  // namespace

void paintSpan(const Raster& raster, const RectList& clip, int y, int x0, int x1, const Paint& paint) {
  for (const RECT& r : clip) {
    if (y < r.top || y >= r.bottom) continue;
    int a = std::max(x0, int(r.left)), b = std::min(x1, int(r.right));
    if (a < b) paintRun(raster, y, a, b, paint);
  }
}

bool insideClip(const RectList& clip, int x, int y) {
  for (const RECT& r : clip)
    if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return true;
  return false;
}

void paintPixel(const Raster& raster, const RectList& clip, int x, int y, std::uint32_t color, int rop2) {
  if (!insideClip(clip, x, y)) return;
  raster.set(x, y, rop2 == R2_COPYPEN ? color : applyRop2(rop2, color, raster.get(x, y)));
}

RECT clipBounds(const RectList& clip) {
  if (clip.empty()) return RECT{0, 0, 0, 0};
  RECT box = clip.front();
  for (const RECT& r : clip) {
    box.left = std::min(box.left, r.left);
    box.top = std::min(box.top, r.top);
    box.right = std::max(box.right, r.right);
    box.bottom = std::max(box.bottom, r.bottom);
  }
  return box;
}

RectList intersect(const RectList& list, const RECT& r) {
  RectList out;
  for (const RECT& item : list) {
    RECT cut = intersect(item, r);
    if (!emptyRect(cut)) out.push_back(cut);
  }
  return out;
}

void SpanSet::paint(const Raster& raster, const RectList& clip, const Paint& paint) {
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    auto& row = rows_[i];
    if (row.empty()) continue;
    std::sort(row.begin(), row.end());
    int y = top_ + int(i);
    int start = row[0].first, end = row[0].second;
    for (std::size_t k = 1; k < row.size(); ++k) {
      if (row[k].first <= end) {
        end = std::max(end, row[k].second);
        continue;
      }
      paintSpan(raster, clip, y, start, end, paint);
      start = row[k].first;
      end = row[k].second;
    }
    paintSpan(raster, clip, y, start, end, paint);
  }
}

}  // namespace vl::gdi
