#include "strokes.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace vl::gdi {

namespace {

// Cosmetic styles as runs of pixels, on and off in turn.
const std::vector<int>& cosmeticPattern(int style) {
  static const std::vector<int> dash{18, 6}, dot{3, 3}, dashDot{9, 6, 3, 6}, dashDotDot{9, 3, 3, 3, 3, 3},
      alternate{1, 1}, none{};
  switch (style) {
    case PS_DASH: return dash;
    case PS_DOT: return dot;
    case PS_DASHDOT: return dashDot;
    case PS_DASHDOTDOT: return dashDotDot;
    case PS_ALTERNATE: return alternate;
    default: return none;
  }
}

// Which pixels of a styled line are on, over one period.
struct LineStyle {
  std::vector<bool> on;  // empty: solid
  bool isOn(long long run) const { return on.empty() || on[std::size_t(run % (long long)on.size())]; }
};

LineStyle styleOf(const Pen& pen) {
  LineStyle style;
  std::vector<int> runs;
  if (pen.style == PS_USERSTYLE)
    for (DWORD v : pen.userStyle) runs.push_back(int(std::min<DWORD>(v, 1024)));
  else
    runs = cosmeticPattern(pen.style);
  for (std::size_t i = 0; i < runs.size(); ++i)
    for (int k = 0; k < runs[i]; ++k) style.on.push_back(i % 2 == 0);
  if (!style.on.empty() && std::find(style.on.begin(), style.on.end(), true) == style.on.end()) style.on = {false};
  return style;
}

struct CosmeticPaint {
  std::uint32_t color;
  std::uint32_t background;
  bool opaqueGaps;
  int rop2;
};

// One cosmetic segment in device pixels, its last pixel left out. Only the
// steps whose pixels can lie inside the clip box are walked, so a segment of
// any length costs its visible part.
void cosmeticSegment(const Raster& raster, const RectList& clip, const RECT& box, long long x0, long long y0,
                     long long x1, long long y1, const LineStyle& style, const CosmeticPaint& paint,
                     long long& run) {
  long long dx = x1 - x0, dy = y1 - y0;
  long long adx = std::llabs(dx), ady = std::llabs(dy);
  long long n = std::max(adx, ady);
  if (n == 0) return;
  bool xMajor = adx >= ady;
  long long major0 = xMajor ? x0 : y0, minor0 = xMajor ? y0 : x0;
  long long sMajor = (xMajor ? dx : dy) < 0 ? -1 : 1;
  long long dMinor = xMajor ? dy : dx;
  long long sMinor = dMinor < 0 ? -1 : dMinor > 0 ? 1 : 0;
  long long dMaj = n, dMin = xMajor ? ady : adx;
  // Steps inside the clip box along the major axis.
  long long majLo = xMajor ? box.left : box.top, majHi = (xMajor ? box.right : box.bottom) - 1;
  long long minLo = xMajor ? box.top : box.left, minHi = (xMajor ? box.bottom : box.right) - 1;
  long long i0, i1;
  if (sMajor > 0) i0 = majLo - major0, i1 = majHi - major0;
  else i0 = major0 - majHi, i1 = major0 - majLo;
  // Steps whose minor coordinate is inside: m(i) = floor((2 dMin i + dMaj) / (2 dMaj)).
  if (sMinor == 0) {
    if (minor0 < minLo || minor0 > minHi) i1 = -1;
  } else {
    long long mLo = sMinor > 0 ? minLo - minor0 : minor0 - minHi;
    long long mHi = sMinor > 0 ? minHi - minor0 : minor0 - minLo;
    double scale = double(dMaj) / double(dMin);
    auto bounded = [](double v) { return (long long)std::clamp(v, -1e15, 1e15); };
    i0 = std::max(i0, bounded(std::floor((double(mLo) - 0.5) * scale)) - 2);
    i1 = std::min(i1, bounded(std::ceil((double(mHi) + 0.5) * scale)) + 2);
  }
  i0 = std::max(i0, 0LL);
  i1 = std::min(i1, n - 1);
  if (i0 <= i1) {
    __int128 num = __int128(2) * dMin * i0 + dMaj;
    long long den = 2 * dMaj;
    long long q = (long long)(num / den), rem = (long long)(num % den);
    // One clip rectangle (the box) needs no further test; a solid copy
    // writes the pixel straight.
    bool single = clip.size() == 1, plain = single && style.on.empty() && paint.rop2 == R2_COPYPEN;
    for (long long i = i0; i <= i1; ++i) {
      long long major = major0 + sMajor * i, minor = minor0 + sMinor * q;
      long long x = xMajor ? major : minor, y = xMajor ? minor : major;
      if (x >= box.left && x < box.right && y >= box.top && y < box.bottom) {
        if (plain) {
          raster.set(int(x), int(y), paint.color);
        } else {
          bool on = style.isOn(run + i);
          if (on || paint.opaqueGaps) {
            std::uint32_t c = on ? paint.color : paint.background;
            if (single) raster.set(int(x), int(y), paint.rop2 == R2_COPYPEN ? c : applyRop2(paint.rop2, c, raster.get(int(x), int(y))));
            else paintPixel(raster, clip, int(x), int(y), c, paint.rop2);
          }
        }
      }
      rem += 2 * dMin;
      if (rem >= den) rem -= den, ++q;
    }
  }
  run += n;
}

// Geometric pens: each segment a rectangle, caps and joins by the pen's
// style, all painted once as one shape.
void geometricStroke(DcObject& dc, const RectList& clip, const std::vector<DPoint>& points, bool closed,
                     const Pen& pen, const Paint& paint) {
  double h = pen.width / 2.0;
  RECT box = clipBounds(clip);
  ScanWindow window{int(box.left), int(box.top), int(box.right), int(box.bottom)};
  // The rows the stroke can reach.
  double top = 1e300, bottom = -1e300;
  for (const DPoint& p : points) top = std::min(top, p.y), bottom = std::max(bottom, p.y);
  window.top = int(std::max<double>(window.top, std::floor(top - h - 1)));
  window.bottom = int(std::min<double>(window.bottom, std::ceil(bottom + h + 1)));
  if (window.bottom <= window.top) return;
  SpanSet spans(window.top, window.bottom);
  auto emit = [&spans](int y, int x0, int x1) { spans.add(y, x0, x1); };
  std::vector<DPoint> pts;
  for (const DPoint& p : points)
    if (pts.empty() || p.x != pts.back().x || p.y != pts.back().y) pts.push_back(p);
  if (closed && pts.size() > 1 && pts.front().x == pts.back().x && pts.front().y == pts.back().y) pts.pop_back();
  auto quad = [&](DPoint a, DPoint b, DPoint c, DPoint d) {
    DPoint q[4] = {a, b, c, d};
    scanConvex(q, 4, window, emit);
  };
  std::size_t n = pts.size();
  if (n == 1) {
    if (pen.endCap == PS_ENDCAP_ROUND) scanDisc(pts[0].x, pts[0].y, h, window, emit);
    else if (pen.endCap == PS_ENDCAP_SQUARE)
      quad({pts[0].x - h, pts[0].y - h}, {pts[0].x + h, pts[0].y - h}, {pts[0].x + h, pts[0].y + h},
           {pts[0].x - h, pts[0].y + h});
    spans.paint(dc.raster(), clip, paint);
    return;
  }
  std::size_t segments = closed ? n : n - 1;
  auto direction = [&](std::size_t i) {
    DPoint a = pts[i], b = pts[(i + 1) % n];
    double len = std::hypot(b.x - a.x, b.y - a.y);
    return DPoint{(b.x - a.x) / len, (b.y - a.y) / len};
  };
  for (std::size_t i = 0; i < segments; ++i) {
    DPoint a = pts[i], b = pts[(i + 1) % n];
    DPoint u = direction(i);
    DPoint nrm{-u.y * h, u.x * h};
    if (!closed && pen.endCap == PS_ENDCAP_SQUARE) {
      if (i == 0) a = DPoint{a.x - u.x * h, a.y - u.y * h};
      if (i + 1 == segments) b = DPoint{b.x + u.x * h, b.y + u.y * h};
    }
    quad({a.x + nrm.x, a.y + nrm.y}, {b.x + nrm.x, b.y + nrm.y}, {b.x - nrm.x, b.y - nrm.y},
         {a.x - nrm.x, a.y - nrm.y});
  }
  // Joins at the inner vertices (all of them when closed).
  for (std::size_t v = closed ? 0 : 1; v < (closed ? n : n - 1); ++v) {
    DPoint p = pts[v];
    if (pen.join == PS_JOIN_ROUND) {
      scanDisc(p.x, p.y, h, window, emit);
      continue;
    }
    DPoint u0 = direction((v + n - 1) % n), u1 = direction(v);
    double cross = u0.x * u1.y - u0.y * u1.x;
    if (std::fabs(cross) < 1e-12) continue;
    double side = cross > 0 ? -1 : 1;  // the outer side of the turn
    DPoint a{p.x - u0.y * h * side, p.y + u0.x * h * side};
    DPoint b{p.x - u1.y * h * side, p.y + u1.x * h * side};
    if (pen.join == PS_JOIN_MITER) {
      // The miter point, where the two outer edges meet, within 10 half widths.
      double denom = u0.x * u1.y - u0.y * u1.x;
      double t = ((b.x - a.x) * u1.y - (b.y - a.y) * u1.x) / denom;
      DPoint m{a.x + u0.x * t, a.y + u0.y * t};
      if (std::hypot(m.x - p.x, m.y - p.y) <= 10 * h) {
        quad(p, a, m, b);
        continue;
      }
    }
    DPoint tri[3] = {p, a, b};
    scanConvex(tri, 3, window, emit);
  }
  if (!closed && pen.endCap == PS_ENDCAP_ROUND) {
    scanDisc(pts.front().x, pts.front().y, h, window, emit);
    scanDisc(pts.back().x, pts.back().y, h, window, emit);
  }
  spans.paint(dc.raster(), clip, paint);
}

// A geometric styled pen: dashes in units of the pen's width.
std::vector<std::vector<DPoint>> dashPieces(const std::vector<DPoint>& points, bool closed, const Pen& pen) {
  std::vector<double> runs;
  if (pen.style == PS_USERSTYLE)
    for (DWORD v : pen.userStyle) runs.push_back(double(v));
  else
    for (int v : cosmeticPattern(pen.style)) runs.push_back(v * std::max(1, pen.width) / 3.0);
  double period = 0;
  for (double r : runs) period += r;
  std::vector<std::vector<DPoint>> pieces;
  if (runs.empty() || period <= 0) {
    pieces.push_back(points);
    if (closed && !points.empty()) pieces.back().push_back(points.front());
    return pieces;
  }
  std::vector<DPoint> path = points;
  if (closed && !points.empty()) path.push_back(points.front());
  std::size_t k = 0;
  double left = runs[0];
  bool on = true;
  std::vector<DPoint> current;
  if (!path.empty()) current.push_back(path[0]);
  for (std::size_t i = 0; i + 1 < path.size(); ++i) {
    DPoint a = path[i], b = path[i + 1];
    double len = std::hypot(b.x - a.x, b.y - a.y), at = 0;
    while (len - at > left) {
      at += left;
      DPoint p{a.x + (b.x - a.x) * at / len, a.y + (b.y - a.y) * at / len};
      if (on) {
        current.push_back(p);
        pieces.push_back(current);
        current.clear();
      } else {
        current = {p};
      }
      on = !on;
      k = (k + 1) % runs.size();
      left = runs[k];
      if (left <= 0 && on) left = 1e-9;
    }
    left -= len - at;
    if (on) current.push_back(b);
    else current = {b};
  }
  if (on && current.size() > 1) pieces.push_back(current);
  return pieces;
}

}  // namespace

ScanWindow scanWindow(DcObject&, const RectList& clip) {
  RECT box = clipBounds(clip);
  return ScanWindow{int(box.left), int(box.top), int(box.right), int(box.bottom)};
}

bool brushPaint(const DcObject& dc, const Brush* brush, Paint& paint) {
  if (!brush || brush->style == BS_NULL) return false;
  paint = Paint{};
  paint.rop2 = dc.state.rop2;
  paint.origin = dc.state.brushOrigin;
  paint.background = toPixel(dc.state.bkColor);
  paint.opaqueBackground = dc.state.bkMode == OPAQUE;
  switch (brush->style) {
    case BS_HATCHED:
      paint.kind = Paint::hatch;
      paint.color = toPixel(brush->color);
      paint.hatchRows = hatchPattern(brush->hatch);
      break;
    case BS_PATTERN:
      paint.kind = Paint::picture;
      paint.picture_ = brush->pattern.data();
      paint.pictureWidth = brush->patternWidth;
      paint.pictureHeight = brush->patternHeight;
      break;
    default:
      paint.kind = Paint::solid;
      paint.color = toPixel(brush->dcBrush ? dc.state.dcBrushColor : brush->color);
      break;
  }
  return true;
}

bool brushPaint(const DcObject& dc, Paint& paint) { return brushPaint(dc, dc.state.brush.get(), paint); }

void strokeDevicePolyline(DcObject& dc, const std::vector<DPoint>& points, bool closed, int& styleRun) {
  const Pen* pen = dc.state.pen.get();
  if (!pen || pen->style == PS_NULL || points.empty() || dc.raster().empty()) return;
  RectList clip = dc.clipRects();
  if (clip.empty()) return;
  std::uint32_t color = toPixel(pen->dcPen ? dc.state.dcPenColor : pen->color);
  if (!pen->geometric) {
    RECT box = clipBounds(clip);
    LineStyle style = styleOf(*pen);
    CosmeticPaint paint{color, toPixel(dc.state.bkColor), dc.state.bkMode == OPAQUE && !style.on.empty(),
                        dc.state.rop2};
    long long run = styleRun;
    auto whole = [](double v) { return (long long)std::floor(std::clamp(v, -1e12, 1e12)); };
    std::size_t n = points.size();
    std::size_t segments = closed ? n : n - 1;
    for (std::size_t i = 0; i < segments; ++i) {
      const DPoint& a = points[i];
      const DPoint& b = points[(i + 1) % n];
      cosmeticSegment(dc.raster(), clip, box, whole(a.x), whole(a.y), whole(b.x), whole(b.y), style, paint, run);
    }
    styleRun = int(style.on.empty() ? 0 : run % (long long)style.on.size());
    return;
  }
  Paint paint;
  paint.color = color;
  paint.rop2 = dc.state.rop2;
  // The stroke's centre line runs through the pixels' centres.
  std::vector<DPoint> centred;
  centred.reserve(points.size());
  for (const DPoint& p : points) centred.push_back(DPoint{p.x + 0.5, p.y + 0.5});
  if (pen->style == PS_SOLID || pen->style == PS_INSIDEFRAME) {
    geometricStroke(dc, clip, centred, closed, *pen, paint);
    return;
  }
  for (const auto& piece : dashPieces(centred, closed, *pen)) geometricStroke(dc, clip, piece, false, *pen, paint);
}

void strokePolyline(DcObject& dc, const POINT* points, int count, bool closed, int& styleRun) {
  std::vector<DPoint> device;
  device.reserve(std::size_t(count));
  for (int i = 0; i < count; ++i)
    device.push_back(DPoint{double(deviceX(dc, points[i].x)), double(deviceY(dc, points[i].y))});
  strokeDevicePolyline(dc, device, closed, styleRun);
}

void fillRings(DcObject& dc, const std::vector<DPoint>& points, const std::vector<int>& ringEnds, bool winding,
               const Paint& paint) {
  RectList clip = dc.clipRects();
  if (clip.empty()) return;
  ScanWindow window = scanWindow(dc, clip);
  const Raster& raster = dc.raster();
  if (clip.size() == 1 || paint.idempotent()) {
    scanPolygon(points, ringEnds, winding, window,
                [&](int y, int x0, int x1) { paintSpan(raster, clip, y, x0, x1, paint); });
    return;
  }
  SpanSet spans(window.top, window.bottom);
  scanPolygon(points, ringEnds, winding, window, [&](int y, int x0, int x1) { spans.add(y, x0, x1); });
  spans.paint(raster, clip, paint);
}

void fillDeviceRect(DcObject& dc, const RECT& rect, const Paint& paint) {
  RectList clip = dc.clipRects();
  RECT box = intersect(rect, clipBounds(clip));
  if (emptyRect(box)) return;
  for (int y = box.top; y < box.bottom; ++y) paintSpan(dc.raster(), clip, y, box.left, box.right, paint);
}

}  // namespace vl::gdi
