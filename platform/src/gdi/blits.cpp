// PatBlt, BitBlt, StretchBlt and StretchDIBits.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "objects.h"
#include "recording.h"
#include "strokes.h"

using namespace vl::gdi;

namespace {

// The source pixels that make one destination pixel along an axis: indices
// and weights (weights sum to 1).
struct Taps {
  std::vector<int> start;     // per destination pixel: first entry
  std::vector<int> index;
  std::vector<double> weight;
};

// dst pixels 0..n-1 from source pixels [s0, s0 + sn); mirrored when `flip`.
Taps axisTaps(int n, int s0, int sn, bool flip, int mode, int sourceLimit) {
  Taps taps;
  taps.start.reserve(std::size_t(n) + 1);
  double scale = double(sn) / double(n);
  bool shrinking = sn > n;
  for (int i = 0; i < n; ++i) {
    taps.start.push_back(int(taps.index.size()));
    int k = flip ? n - 1 - i : i;
    double a = k * scale, b = (k + 1) * scale;
    if (!shrinking || mode == COLORONCOLOR) {
      int s = s0 + int(std::floor((a + b) / 2));
      if (s >= 0 && s < sourceLimit) {
        taps.index.push_back(s);
        taps.weight.push_back(1);
      }
      continue;
    }
    int first = int(std::floor(a)), last = int(std::ceil(b));
    double total = 0;
    std::size_t begin = taps.index.size();
    for (int j = first; j < last; ++j) {
      int s = s0 + j;
      if (s < 0 || s >= sourceLimit) continue;
      double w = mode == HALFTONE ? std::min(b, double(j + 1)) - std::max(a, double(j)) : 1.0;
      if (w <= 0) continue;
      taps.index.push_back(s);
      taps.weight.push_back(w);
      total += w;
    }
    for (std::size_t t = begin; t < taps.index.size(); ++t) taps.weight[t] /= total;
  }
  taps.start.push_back(int(taps.index.size()));
  return taps;
}

// The colour a pattern gives at a device pixel (gaps of a hatch in the
// background colour).
std::uint32_t patternAt(const Paint& paint, int x, int y) {
  std::uint32_t c;
  if (paint.colorAt(x, y, c)) return c;
  return paint.background;
}

struct BlitSource {
  const Raster* raster = nullptr;
  // The source rectangle in device pixels; a negative size mirrors.
  int x = 0, y = 0, width = 0, height = 0;
};

// Paints the destination rectangle (device coordinates, may be given with
// negative sizes to mirror) from the source by the raster operation.
bool blit(DcObject& dst, int x, int y, int width, int height, const BlitSource& src, DWORD rop) {
  unsigned code = (rop >> 16) & 0xFF;
  bool usesSource = rop3UsesSource(code), usesPattern = rop3UsesPattern(code);
  if (usesSource && (!src.raster || src.width == 0 || src.height == 0)) return FALSE;
  Paint pattern;
  if (usesPattern && !brushPaint(dst, pattern)) return TRUE;  // a null brush paints nothing
  pattern.opaqueBackground = true;
  // A negative size with a source mirrors: the pixels from x + width + 1
  // to x are covered, as at home. Without one it is a rectangle from
  // x + width to x.
  int mirror = usesSource ? 1 : 0;
  bool flipX = false, flipY = false;
  if (width < 0) x += width + mirror, width = -width, flipX = !flipX;
  if (height < 0) y += height + mirror, height = -height, flipY = !flipY;
  int sx = src.x, sy = src.y, sw = src.width, sh = src.height;
  if (sw < 0) sx += sw + 1, sw = -sw, flipX = !flipX;
  if (sh < 0) sy += sh + 1, sh = -sh, flipY = !flipY;
  if (!usesSource) sw = width, sh = height;
  RectList clip = dst.clipRects();
  RECT target = intersect(RECT{x, y, x + width, y + height}, clipBounds(clip));
  if (emptyRect(target)) return TRUE;
  const Raster& out = dst.raster();
  // A source that is the destination is read from a copy.
  Raster source;
  std::vector<std::uint8_t> copy;
  if (usesSource) {
    source = *src.raster;
    if (source.top == out.top) {
      std::size_t row = std::size_t(source.width) * std::size_t(source.bytesPerPixel);
      copy.resize(row * std::size_t(source.height));
      for (int r = 0; r < source.height; ++r) std::memcpy(copy.data() + row * std::size_t(r), source.at(0, r), row);
      source.top = copy.data();
      source.stride = std::ptrdiff_t(row);
    }
  }
  bool same = !usesSource || (sw == width && sh == height && !flipX && !flipY);
  if (same) {
    bool plainCopy = code == 0xCC && source.bytesPerPixel == out.bytesPerPixel;
    for (int py = target.top; py < target.bottom; ++py) {
      int qy = py - y + sy;
      if (usesSource && (qy < 0 || qy >= source.height)) continue;
      for (const RECT& c : clip) {
        if (py < c.top || py >= c.bottom) continue;
        int from = std::max(target.left, c.left), to = std::min(target.right, c.right);
        if (usesSource) {
          from = std::max(from, x - sx);
          to = std::min(to, x - sx + source.width);
        }
        if (from >= to) continue;
        if (plainCopy && out.bytesPerPixel == 4) {
          std::memcpy(out.at(from, py), source.at(from - x + sx, qy), std::size_t(to - from) * 4);
          continue;
        }
        for (int px = from; px < to; ++px) {
          std::uint32_t s = usesSource ? source.get(px - x + sx, qy) : 0;
          std::uint32_t p = usesPattern ? patternAt(pattern, px, py) : 0;
          out.set(px, py, applyRop3(code, p, s, out.get(px, py)));
        }
      }
    }
    return TRUE;
  }
  int mode = dst.state.stretchMode;
  Taps tx = axisTaps(width, sx, sw, flipX, mode, source.width);
  Taps ty = axisTaps(height, sy, sh, flipY, mode, source.height);
  for (int py = target.top; py < target.bottom; ++py) {
    int j = py - y;
    int yb = ty.start[std::size_t(j)], ye = ty.start[std::size_t(j) + 1];
    if (yb == ye) continue;
    for (int px = target.left; px < target.right; ++px) {
      if (clip.size() > 1 && !insideClip(clip, px, py)) continue;
      int i = px - x;
      int xb = tx.start[std::size_t(i)], xe = tx.start[std::size_t(i) + 1];
      if (xb == xe) continue;
      std::uint32_t s;
      if (mode == HALFTONE && (xe - xb > 1 || ye - yb > 1)) {
        double r = 0, g = 0, b = 0;
        for (int v = yb; v < ye; ++v)
          for (int u = xb; u < xe; ++u) {
            double w = tx.weight[std::size_t(u)] * ty.weight[std::size_t(v)];
            std::uint32_t c = source.get(tx.index[std::size_t(u)], ty.index[std::size_t(v)]);
            b += w * double(c & 0xFF);
            g += w * double((c >> 8) & 0xFF);
            r += w * double((c >> 16) & 0xFF);
          }
        auto channel = [](double v) { return std::uint32_t(std::clamp(std::lround(v), 0L, 255L)); };
        s = channel(b) | (channel(g) << 8) | (channel(r) << 16);
      } else if (mode == BLACKONWHITE || mode == WHITEONBLACK) {
        s = mode == BLACKONWHITE ? 0xFFFFFF : 0;
        for (int v = yb; v < ye; ++v)
          for (int u = xb; u < xe; ++u) {
            std::uint32_t c = source.get(tx.index[std::size_t(u)], ty.index[std::size_t(v)]);
            s = mode == BLACKONWHITE ? (s & c) : (s | c);
          }
      } else {
        s = source.get(tx.index[std::size_t(xb)], ty.index[std::size_t(yb)]);
      }
      std::uint32_t p = usesPattern ? patternAt(pattern, px, py) : 0;
      out.set(px, py, applyRop3(code, p, s, out.get(px, py)));
    }
  }
  return TRUE;
}

}  // namespace

BOOL PatBlt(HDC dcHandle, int x, int y, int width, int height, DWORD rop) {
  auto dc = findDc(dcHandle);
  if (!dc) return FALSE;
  if (rop3UsesSource((rop >> 16) & 0xFF)) return FALSE;
  bool failed = shouldFail(Failing::blit);
  recordShape("PatBlt", dcHandle, 0, 0, !failed);
  if (failed) return FALSE;
  return blit(*dc, int(deviceX(*dc, x)), int(deviceY(*dc, y)), width, height, BlitSource{}, rop);
}

BOOL BitBlt(HDC dcHandle, int x, int y, int width, int height, HDC sourceHandle, int srcX, int srcY, DWORD rop) {
  return StretchBlt(dcHandle, x, y, width, height, sourceHandle, srcX, srcY, width, height, rop);
}

BOOL StretchBlt(HDC dcHandle, int x, int y, int width, int height, HDC sourceHandle, int srcX, int srcY,
                int srcWidth, int srcHeight, DWORD rop) {
  auto dc = findDc(dcHandle);
  if (!dc) return FALSE;
  bool usesSource = rop3UsesSource((rop >> 16) & 0xFF);
  std::shared_ptr<DcObject> source = usesSource ? findDc(sourceHandle) : nullptr;
  if (usesSource && !source) return FALSE;
  bool failed = shouldFail(Failing::blit);
  bool stretched = srcWidth != width || srcHeight != height;
  recordShape(stretched ? "StretchBlt" : "BitBlt", dcHandle, 0, 0, !failed);
  if (failed) return FALSE;
  BlitSource from;
  // A colour picture into a monochrome bitmap: white where the source has
  // its DC's background colour, black elsewhere.
  std::vector<std::uint32_t> converted;
  Raster monochrome;
  if (source && dc->bitmap && dc->bitmap->monochrome && !(source->bitmap && source->bitmap->monochrome)) {
    const Raster& colour = source->raster();
    if (!colour.empty()) {
      std::uint32_t background = toPixel(source->state.bkColor) & 0xFFFFFFu;
      converted.resize(std::size_t(colour.width) * std::size_t(colour.height));
      monochrome = Raster{reinterpret_cast<std::uint8_t*>(converted.data()), std::ptrdiff_t(colour.width) * 4,
                          colour.width, colour.height, 4};
      for (int row = 0; row < colour.height; ++row)
        for (int column = 0; column < colour.width; ++column)
          monochrome.set(column, row, (colour.get(column, row) & 0xFFFFFFu) == background ? 0xFFFFFFu : 0u);
    }
  }
  if (source) {
    from.raster = monochrome.empty() ? &source->raster() : &monochrome;
    from.x = int(deviceX(*source, srcX));
    from.y = int(deviceY(*source, srcY));
    from.width = srcWidth;
    from.height = srcHeight;
    if (from.raster->empty()) return FALSE;
  }
  return blit(*dc, int(deviceX(*dc, x)), int(deviceY(*dc, y)), width, height, from, rop);
}

int StretchDIBits(HDC dcHandle, int x, int y, int width, int height, int srcX, int srcY, int srcWidth, int srcHeight,
                  const void* bits, const BITMAPINFO* info, UINT usage, DWORD rop) {
  auto dc = findDc(dcHandle);
  if (!dc || !bits || !info || usage != DIB_RGB_COLORS) return 0;
  const BITMAPINFOHEADER& h = info->bmiHeader;
  if (h.biCompression != BI_RGB || (h.biBitCount != 24 && h.biBitCount != 32) || h.biWidth <= 0 || h.biHeight == 0 ||
      h.biHeight == INT32_MIN || h.biPlanes != 1)
    return 0;
  bool failed = shouldFail(Failing::blit);
  recordShape("StretchDIBits", dcHandle, 0, 0, !failed);
  if (failed) return 0;
  int rows = h.biHeight < 0 ? -h.biHeight : h.biHeight;
  std::size_t stride = rowBytes(h.biWidth, h.biBitCount, 4);
  auto* base = const_cast<std::uint8_t*>(static_cast<const std::uint8_t*>(bits));
  Raster raster{h.biHeight > 0 ? base + stride * std::size_t(rows - 1) : base,
                h.biHeight > 0 ? -std::ptrdiff_t(stride) : std::ptrdiff_t(stride), h.biWidth, rows, h.biBitCount / 8};
  // Source coordinates count from the picture's bottom for a bottom-up DIB.
  int top = h.biHeight > 0 ? rows - srcY - srcHeight : srcY;
  BlitSource from{&raster, srcX, top, srcWidth, srcHeight};
  if (!blit(*dc, int(deviceX(*dc, x)), int(deviceY(*dc, y)), width, height, from, rop)) return 0;
  return rows;
}
