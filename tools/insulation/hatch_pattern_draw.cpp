#include "insulation/hatch_pattern_draw.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "platform/crt.h"
#include "platform/gdi.h"

namespace insulation {

namespace {

// Longest dash walk of one line (periods); a region crossed by more stops
// there.
constexpr double kMaxPeriods = 1e6;

// The parameter range of the line p + s u inside [0, W] x [0, H]; false
// when it misses the region or only touches it in one point.
bool clipLine(const GcGePoint2d& p, const GcGeVector2d& u, double w, double h, double& from, double& to) {
  from = -HUGE_VAL;
  to = HUGE_VAL;
  const double origin[2] = {p.x, p.y}, dir[2] = {u.x, u.y}, high[2] = {w, h};
  for (int axis = 0; axis < 2; ++axis) {
    if (std::fabs(dir[axis]) < 1e-12) {
      if (origin[axis] < 0 || origin[axis] > high[axis]) return false;
      continue;
    }
    double a = (0 - origin[axis]) / dir[axis], b = (high[axis] - origin[axis]) / dir[axis];
    if (a > b) std::swap(a, b);
    from = std::max(from, a);
    to = std::min(to, b);
  }
  return to - from > 1e-12;
}

std::uint16_t device(double v) { return static_cast<std::uint16_t>(static_cast<long long>(std::trunc(v)) & 0xFFFF); }

void putWord(std::FILE* file, std::uint16_t v) {
  unsigned char b[2] = {static_cast<unsigned char>(v & 0xFF), static_cast<unsigned char>(v >> 8)};
  std::fwrite(b, 1, 2, file);
}

}  // namespace

std::vector<familyPiece> familyPieces(const hatchLine& family, double width, double height) {
  std::vector<familyPiece> pieces;
  if (!(width > 0) || !(height > 0)) return pieces;
  const double a = family.angle * std::numbers::pi / 180;
  const GcGeVector2d u(std::cos(a), std::sin(a)), n(-std::sin(a), std::cos(a));
  const GcGeVector2d o = u * family.offset.x + n * family.offset.y;
  const double across = o.x * n.x + o.y * n.y;
  const GcGePoint2d origin = family.origin;
  long long low = 0, high = 0;
  if (std::fabs(across) > 1e-12) {
    double lo = HUGE_VAL, hi = -HUGE_VAL;
    for (GcGePoint2d c : {GcGePoint2d(0, 0), GcGePoint2d(width, 0), GcGePoint2d(0, height), GcGePoint2d(width, height)}) {
      double d = ((c.x - origin.x) * n.x + (c.y - origin.y) * n.y) / across;
      lo = std::min(lo, d);
      hi = std::max(hi, d);
    }
    low = static_cast<long long>(std::floor(lo));
    high = static_cast<long long>(std::ceil(hi));
  }
  double period = 0;
  for (double d : family.dashes) period += std::fabs(d);
  for (long long i = low; i <= high; ++i) {
    const GcGePoint2d p = origin + o * double(i);
    double from, to;
    if (!clipLine(p, u, width, height, from, to)) continue;
    auto piece = [&](double s, double t) {
      GcGePoint2d a1 = p + u * s, a2 = p + u * t;
      pieces.push_back({a1.x, a1.y, a2.x, a2.y});
    };
    if (period <= precompHatch::kDotLength) {
      piece(from, to);
      continue;
    }
    if ((to - from) / period > kMaxPeriods) continue;
    for (double pos = std::floor(from / period) * period; pos < to;) {
      for (double d : family.dashes) {
        if (d > 0) {
          double s = std::max(pos, from), t = std::min(pos + d, to);
          if (t > s) piece(s, t);
        }
        pos += std::fabs(d);
      }
    }
  }
  return pieces;
}

void drawLine(HDC dc, std::FILE* file, const RECT& rect, double width, double height, const hatchLine& family) {
  if (!dc && !file) return;
  const double sx = (rect.right - rect.left) / width, sy = (rect.bottom - rect.top) / height;
  for (const familyPiece& p : familyPieces(family, width, height)) {
    if (dc) {
      POINT line[2] = {{LONG(device(rect.left + std::trunc(p[0] * sx))), LONG(device(rect.bottom - std::trunc(p[1] * sy)))},
                       {LONG(device(rect.left + std::trunc(p[2] * sx))), LONG(device(rect.bottom - std::trunc(p[3] * sy)))}};
      ::Polyline(dc, line, 2);
    } else {
      putWord(file, device(rect.left + std::trunc(p[0] * sx)));
      putWord(file, device(std::trunc(p[1] * sy)));
      putWord(file, device(rect.left + std::trunc(p[2] * sx)));
      putWord(file, device(std::trunc(p[3] * sy)));
    }
  }
}

void drawPreview(HDC dc, const RECT& rect, const precompHatch& hatch, double width) {
  const double w = width;
  if (!dc || !(w > 0) || !std::isfinite(w) || rect.right <= rect.left) return;
  COLORREF background = SetBkColor(dc, RGB(0, 0, 0));
  ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
  HPEN white = CreatePen(PS_SOLID, 0, RGB(255, 255, 255));
  HGDIOBJ old = SelectObject(dc, white);
  const double h = w * (rect.bottom - rect.top) / (rect.right - rect.left);
  for (const hatchLine& family : hatch.families) drawLine(dc, nullptr, rect, w, h, family);
  SelectObject(dc, old);
  DeleteObject(white);
  SetBkColor(dc, background);
}

bool writeSlide(const precompHatch& hatch, const std::string& path, std::uint16_t highX, std::uint16_t highY,
                int widthFactor) {
  if (highX == 0 || highY == 0) return false;
  // The path is in the home system's form (a drive letter, backslashes).
  std::FILE* file = nullptr;
  if (fopen_s(&file, path.c_str(), "wb") != 0 || !file) return false;
  static const unsigned char signature[17] = {'A', 'u', 't', 'o', 'C', 'A', 'D', ' ', 'S', 'l', 'i', 'd', 'e',
                                              0x0D, 0x0A, 0x1A, 0x00};
  std::fwrite(signature, 1, sizeof signature, file);
  std::fputc('V', file);
  std::fputc(2, file);
  putWord(file, highX);
  putWord(file, highY);
  const double aspect = double(highX) / highY;
  std::uint32_t ratio = static_cast<std::uint32_t>(aspect * 10000000.0);
  for (int i = 0; i < 4; ++i) std::fputc(int((ratio >> (8 * i)) & 0xFF), file);
  putWord(file, 2);
  putWord(file, 0x1234);
  std::fputc(0x07, file);
  std::fputc(0xFF, file);
  const RECT rect{0, 0, highX, highY};
  const double w = widthFactor * hatch.tile().x;
  for (const hatchLine& family : hatch.families) drawLine(nullptr, file, rect, w, w / aspect, family);
  std::fputc(0x00, file);
  std::fputc(0xFC, file);
  bool ok = std::ferror(file) == 0;
  return std::fclose(file) == 0 && ok;
}

}  // namespace insulation
