// Lines, polygons, rectangles, ellipses and pixels; the system colours and
// the edges and frame controls painted in them.
#include <algorithm>
#include <cmath>
#include <mutex>

#include "objects.h"
#include "recording.h"
#include "strokes.h"

using namespace vl::gdi;

namespace {

constexpr int kSysColorCount = 31;

const COLORREF kSysColors[kSysColorCount] = {
    RGB(200, 200, 200), RGB(58, 110, 165),  RGB(10, 36, 106),   RGB(128, 128, 128), RGB(212, 208, 200),
    RGB(255, 255, 255), RGB(0, 0, 0),       RGB(0, 0, 0),       RGB(0, 0, 0),       RGB(255, 255, 255),
    RGB(212, 208, 200), RGB(212, 208, 200), RGB(128, 128, 128), RGB(10, 36, 106),   RGB(255, 255, 255),
    RGB(212, 208, 200), RGB(128, 128, 128), RGB(128, 128, 128), RGB(0, 0, 0),       RGB(212, 208, 200),
    RGB(255, 255, 255), RGB(64, 64, 64),    RGB(212, 208, 200), RGB(0, 0, 0),       RGB(255, 255, 225),
    RGB(181, 181, 181), RGB(0, 0, 128),     RGB(166, 202, 240), RGB(192, 192, 192), RGB(49, 106, 197),
    RGB(236, 233, 216),
};

// The brush of a FillRect-style call: a handle, or a system colour index + 1.
std::shared_ptr<Brush> brushArgument(HBRUSH brush) {
  ULONG_PTR value = reinterpret_cast<ULONG_PTR>(brush);
  if (value >= 1 && value <= ULONG_PTR(kSysColorCount))
    return find<Brush>(GetSysColorBrush(int(value - 1)), OBJ_BRUSH);
  return find<Brush>(brush, OBJ_BRUSH);
}

RECT normalized(int left, int top, int right, int bottom) {
  return RECT{std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
}

RECT toDevice(const DcObject& dc, const RECT& r) {
  return RECT{LONG(deviceX(dc, r.left)), LONG(deviceY(dc, r.top)), LONG(deviceX(dc, r.right)),
              LONG(deviceY(dc, r.bottom))};
}

// Fills with a brush as PatBlt does with PATCOPY, whatever the DC's ROP2.
void fillWithBrush(DcObject& dc, const RECT& deviceRect, const Brush& brush) {
  Paint paint;
  if (!brushPaint(dc, &brush, paint)) return;
  paint.rop2 = R2_COPYPEN;
  fillDeviceRect(dc, deviceRect, paint);
}

void fillSolid(DcObject& dc, const RECT& deviceRect, COLORREF color) {
  Paint paint;
  paint.color = toPixel(color);
  fillDeviceRect(dc, deviceRect, paint);
}

// Fills a polygon (logical points) with the DC's brush and outlines it with
// the DC's pen.
void polygonShape(DcObject& dc, const std::vector<DPoint>& fill, const std::vector<int>& ends,
                  const POINT* outline, const int* outlineCounts, int outlines) {
  Paint paint;
  if (brushPaint(dc, paint)) fillRings(dc, fill, ends, dc.state.polyFillMode == WINDING, paint);
  int offset = 0;
  for (int i = 0; i < outlines; ++i) {
    int run = 0;
    strokePolyline(dc, outline + offset, outlineCounts[i], true, run);
    offset += outlineCounts[i];
  }
}

bool penIsNull(const DcObject& dc) { return !dc.state.pen || dc.state.pen->style == PS_NULL; }

}  // namespace

DWORD GetSysColor(int index) { return index >= 0 && index < kSysColorCount ? kSysColors[index] : 0; }

HBRUSH GetSysColorBrush(int index) {
  static std::once_flag once;
  static HGDIOBJ brushes[kSysColorCount];
  std::call_once(once, [] {
    for (int i = 0; i < kSysColorCount; ++i) {
      auto brush = std::make_shared<Brush>();
      brush->color = kSysColors[i];
      brush->stock = true;
      brushes[i] = addObject(brush);
    }
  });
  return index >= 0 && index < kSysColorCount ? static_cast<HBRUSH>(brushes[index]) : nullptr;
}

int GetSystemMetrics(int index) {
  switch (index) {
    case SM_CXSCREEN: return 1920;
    case SM_CYSCREEN: return 1080;
    case SM_CXVSCROLL: case SM_CYHSCROLL: return 17;
    case SM_CYCAPTION: return 19;
    case SM_CXBORDER: case SM_CYBORDER: return 1;
    case SM_CXDLGFRAME: case SM_CYDLGFRAME: return 3;
    case SM_CXICON: case SM_CYICON: case SM_CXCURSOR: case SM_CYCURSOR: return 32;
    case SM_CYMENU: return 19;
    case SM_CXDOUBLECLK: case SM_CYDOUBLECLK: return 4;
    case SM_CXEDGE: case SM_CYEDGE: return 2;
    case SM_CXSMICON: case SM_CYSMICON: return 16;
    case SM_CXDRAG: case SM_CYDRAG: return 4;
    default: return 0;
  }
}

BOOL LineTo(HDC dcHandle, int x, int y) {
  auto dc = findDc(dcHandle);
  if (!dc) return FALSE;
  bool failed = shouldFail(Failing::polyline);
  recordShape("LineTo", dcHandle, 2, 1, !failed);
  if (failed) return FALSE;
  POINT points[2] = {dc->state.position, POINT{x, y}};
  strokePolyline(*dc, points, 2, false, dc->state.styleRun);
  dc->state.position = POINT{x, y};
  return TRUE;
}

BOOL Polyline(HDC dcHandle, const POINT* points, int count) {
  auto dc = findDc(dcHandle);
  if (!dc || !points || count < 2) return FALSE;
  bool failed = shouldFail(Failing::polyline);
  recordShape("Polyline", dcHandle, count, 1, !failed);
  if (failed) return FALSE;
  int run = 0;
  strokePolyline(*dc, points, count, false, run);
  return TRUE;
}

BOOL PolylineTo(HDC dcHandle, const POINT* points, DWORD count) {
  auto dc = findDc(dcHandle);
  if (!dc || !points || count == 0) return FALSE;
  bool failed = shouldFail(Failing::polyline);
  recordShape("PolylineTo", dcHandle, int(count), 1, !failed);
  if (failed) return FALSE;
  std::vector<POINT> all;
  all.reserve(count + 1);
  all.push_back(dc->state.position);
  all.insert(all.end(), points, points + count);
  strokePolyline(*dc, all.data(), int(all.size()), false, dc->state.styleRun);
  dc->state.position = points[count - 1];
  return TRUE;
}

BOOL PolyPolyline(HDC dcHandle, const POINT* points, const DWORD* counts, DWORD polylines) {
  auto dc = findDc(dcHandle);
  if (!dc || !points || !counts || polylines == 0) return FALSE;
  long long total = 0;
  for (DWORD i = 0; i < polylines; ++i) {
    if (counts[i] < 2) return FALSE;
    total += counts[i];
  }
  bool failed = shouldFail(Failing::polyline);
  recordShape("PolyPolyline", dcHandle, int(total), int(polylines), !failed);
  if (failed) return FALSE;
  const POINT* at = points;
  for (DWORD i = 0; i < polylines; ++i) {
    int run = 0;
    strokePolyline(*dc, at, int(counts[i]), false, run);
    at += counts[i];
  }
  return TRUE;
}

BOOL Polygon(HDC dcHandle, const POINT* points, int count) {
  auto dc = findDc(dcHandle);
  if (!dc || !points || count < 2) return FALSE;
  bool failed = shouldFail(Failing::polygon);
  recordShape("Polygon", dcHandle, count, 1, !failed);
  if (failed) return FALSE;
  std::vector<DPoint> fill;
  fill.reserve(std::size_t(count));
  for (int i = 0; i < count; ++i)
    fill.push_back(DPoint{double(deviceX(*dc, points[i].x)), double(deviceY(*dc, points[i].y))});
  std::vector<int> ends{count};
  polygonShape(*dc, fill, ends, points, &count, 1);
  return TRUE;
}

BOOL PolyPolygon(HDC dcHandle, const POINT* points, const INT* counts, int polygons) {
  auto dc = findDc(dcHandle);
  if (!dc || !points || !counts || polygons <= 0) return FALSE;
  long long total = 0;
  for (int i = 0; i < polygons; ++i) {
    if (counts[i] < 2) return FALSE;
    total += counts[i];
  }
  bool failed = shouldFail(Failing::polygon);
  recordShape("PolyPolygon", dcHandle, int(total), polygons, !failed);
  if (failed) return FALSE;
  std::vector<DPoint> fill;
  std::vector<int> ends;
  for (long long i = 0; i < total; ++i)
    fill.push_back(DPoint{double(deviceX(*dc, points[i].x)), double(deviceY(*dc, points[i].y))});
  int end = 0;
  for (int i = 0; i < polygons; ++i) ends.push_back(end += counts[i]);
  polygonShape(*dc, fill, ends, points, counts, polygons);
  return TRUE;
}

BOOL Rectangle(HDC dcHandle, int left, int top, int right, int bottom) {
  auto dc = findDc(dcHandle);
  if (!dc) return FALSE;
  recordShape("Rectangle", dcHandle, 2, 1, true);
  RECT r = toDevice(*dc, normalized(left, top, right, bottom));
  if (r.right - r.left < 2 || r.bottom - r.top < 2) return TRUE;
  Paint paint;
  bool nullPen = penIsNull(*dc);
  if (brushPaint(*dc, paint)) {
    RECT inside = nullPen ? RECT{r.left, r.top, r.right - 1, r.bottom - 1}
                          : RECT{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
    fillDeviceRect(*dc, inside, paint);
  }
  if (!nullPen) {
    std::vector<DPoint> frame{{double(r.left), double(r.top)},
                              {double(r.right - 1), double(r.top)},
                              {double(r.right - 1), double(r.bottom - 1)},
                              {double(r.left), double(r.bottom - 1)}};
    int run = 0;
    strokeDevicePolyline(*dc, frame, true, run);
  }
  return TRUE;
}

BOOL Ellipse(HDC dcHandle, int left, int top, int right, int bottom) {
  auto dc = findDc(dcHandle);
  if (!dc) return FALSE;
  recordShape("Ellipse", dcHandle, 2, 1, true);
  RECT r = toDevice(*dc, normalized(left, top, right, bottom));
  if (r.right - r.left < 2 || r.bottom - r.top < 2) return TRUE;
  bool nullPen = penIsNull(*dc);
  Paint paint;
  RectList clip = dc->clipRects();
  if (brushPaint(*dc, paint) && !clip.empty()) {
    double inset = nullPen ? 0 : 0.5;
    scanEllipse(r.left + inset, r.top + inset, r.right - 1 - inset, r.bottom - 1 - inset, scanWindow(*dc, clip),
                [&](int y, int x0, int x1) { paintSpan(dc->raster(), clip, y, x0, x1, paint); });
  }
  if (!nullPen) {
    double cx = (r.left + r.right - 1) / 2.0, cy = (r.top + r.bottom - 1) / 2.0;
    double rx = (r.right - 1 - r.left) / 2.0, ry = (r.bottom - 1 - r.top) / 2.0;
    int steps = std::clamp(int((rx + ry) * 2), 16, 720);
    std::vector<DPoint> outline;
    for (int i = 0; i < steps; ++i) {
      double a = 2 * M_PI * i / steps;
      outline.push_back(DPoint{std::round(cx + rx * std::cos(a)), std::round(cy - ry * std::sin(a))});
    }
    int run = 0;
    strokeDevicePolyline(*dc, outline, true, run);
  }
  return TRUE;
}

COLORREF SetPixel(HDC dcHandle, int x, int y, COLORREF color) {
  auto dc = findDc(dcHandle);
  if (!dc) return CLR_INVALID;
  long long dx = deviceX(*dc, x), dy = deviceY(*dc, y);
  RectList clip = dc->clipRects();
  if (!insideClip(clip, int(dx), int(dy)) || dx > INT32_MAX || dy > INT32_MAX || dx < INT32_MIN ||
      dy < INT32_MIN)
    return CLR_INVALID;
  dc->raster().set(int(dx), int(dy), toPixel(color));
  return color & 0xFFFFFF;
}

BOOL SetPixelV(HDC dc, int x, int y, COLORREF color) { return SetPixel(dc, x, y, color) != CLR_INVALID; }

COLORREF GetPixel(HDC dcHandle, int x, int y) {
  auto dc = findDc(dcHandle);
  if (!dc) return CLR_INVALID;
  long long dx = deviceX(*dc, x), dy = deviceY(*dc, y);
  if (dx < INT32_MIN || dx > INT32_MAX || dy < INT32_MIN || dy > INT32_MAX) return CLR_INVALID;
  if (!insideClip(dc->clipRects(), int(dx), int(dy))) return CLR_INVALID;
  return toColor(dc->raster().get(int(dx), int(dy)));
}

int FillRect(HDC dcHandle, const RECT* rect, HBRUSH brushHandle) {
  auto dc = findDc(dcHandle);
  auto brush = brushArgument(brushHandle);
  if (!dc || !rect || !brush) return 0;
  fillWithBrush(*dc, toDevice(*dc, *rect), *brush);
  return 1;
}

int FrameRect(HDC dcHandle, const RECT* rect, HBRUSH brushHandle) {
  auto dc = findDc(dcHandle);
  auto brush = brushArgument(brushHandle);
  if (!dc || !rect || !brush) return 0;
  RECT r = toDevice(*dc, *rect);
  if (emptyRect(r)) return 1;
  RECT sides[4] = {{r.left, r.top, r.right, r.top + 1},
                   {r.left, r.bottom - 1, r.right, r.bottom},
                   {r.left, r.top + 1, r.left + 1, r.bottom - 1},
                   {r.right - 1, r.top + 1, r.right, r.bottom - 1}};
  for (const RECT& side : sides) fillWithBrush(*dc, side, *brush);
  return 1;
}

BOOL InvertRect(HDC dcHandle, const RECT* rect) {
  auto dc = findDc(dcHandle);
  if (!dc || !rect) return FALSE;
  Paint paint;
  paint.rop2 = R2_NOT;
  fillDeviceRect(*dc, toDevice(*dc, *rect), paint);
  return TRUE;
}

BOOL DrawFocusRect(HDC dcHandle, const RECT* rect) {
  auto dc = findDc(dcHandle);
  if (!dc || !rect) return FALSE;
  RECT r = toDevice(*dc, *rect);
  if (emptyRect(r)) return TRUE;
  RectList clip = dc->clipRects();
  const Raster& raster = dc->raster();
  // Every other pixel of the frame, inverted (drawing it twice removes it).
  auto dot = [&](int x, int y) {
    if (((x - r.left) + (y - r.top)) % 2 == 0) paintPixel(raster, clip, x, y, 0, R2_NOT);
  };
  for (int x = r.left; x < r.right; ++x) {
    dot(x, r.top);
    if (r.bottom - 1 > r.top) dot(x, r.bottom - 1);
  }
  for (int y = r.top + 1; y < r.bottom - 1; ++y) {
    dot(r.left, y);
    if (r.right - 1 > r.left) dot(r.right - 1, y);
  }
  return TRUE;
}

namespace {

// One ring of an edge: top-left sides in one colour, bottom-right in another.
void edgeRing(DcObject& dc, const RECT& r, UINT flags, COLORREF topLeft, COLORREF bottomRight) {
  if (flags & BF_TOP) fillSolid(dc, RECT{r.left, r.top, r.right, r.top + 1}, topLeft);
  if (flags & BF_LEFT) fillSolid(dc, RECT{r.left, r.top, r.left + 1, r.bottom}, topLeft);
  if (flags & BF_BOTTOM) fillSolid(dc, RECT{r.left, r.bottom - 1, r.right, r.bottom}, bottomRight);
  if (flags & BF_RIGHT) fillSolid(dc, RECT{r.right - 1, r.top, r.right, r.bottom}, bottomRight);
}

RECT shrink(const RECT& r, UINT flags) {
  return RECT{r.left + ((flags & BF_LEFT) ? 1 : 0), r.top + ((flags & BF_TOP) ? 1 : 0),
              r.right - ((flags & BF_RIGHT) ? 1 : 0), r.bottom - ((flags & BF_BOTTOM) ? 1 : 0)};
}

}  // namespace

BOOL DrawEdge(HDC dcHandle, RECT* rect, UINT edge, UINT flags) {
  auto dc = findDc(dcHandle);
  if (!dc || !rect) return FALSE;
  RECT r = toDevice(*dc, *rect);
  COLORREF light = GetSysColor(COLOR_3DLIGHT), dark = GetSysColor(COLOR_3DDKSHADOW);
  COLORREF highlight = GetSysColor(COLOR_BTNHIGHLIGHT), shadow = GetSysColor(COLOR_BTNSHADOW);
  if (flags & (BF_FLAT | BF_MONO)) {
    COLORREF c = (flags & BF_MONO) ? GetSysColor(COLOR_WINDOWFRAME) : shadow;
    if (edge & (BDR_RAISEDOUTER | BDR_SUNKENOUTER)) {
      edgeRing(*dc, r, flags, c, c);
      r = shrink(r, flags);
    }
    if (edge & (BDR_RAISEDINNER | BDR_SUNKENINNER)) {
      COLORREF face = (flags & BF_MONO) ? GetSysColor(COLOR_WINDOW) : GetSysColor(COLOR_BTNFACE);
      edgeRing(*dc, r, flags, face, face);
      r = shrink(r, flags);
    }
  } else {
    if (edge & BDR_RAISEDOUTER) edgeRing(*dc, r, flags, light, dark);
    else if (edge & BDR_SUNKENOUTER) edgeRing(*dc, r, flags, shadow, highlight);
    if (edge & (BDR_RAISEDOUTER | BDR_SUNKENOUTER)) r = shrink(r, flags);
    if (edge & BDR_RAISEDINNER) edgeRing(*dc, r, flags, highlight, shadow);
    else if (edge & BDR_SUNKENINNER) edgeRing(*dc, r, flags, dark, light);
    if (edge & (BDR_RAISEDINNER | BDR_SUNKENINNER)) r = shrink(r, flags);
  }
  if (flags & BF_MIDDLE) fillSolid(*dc, r, GetSysColor(COLOR_BTNFACE));
  if (flags & BF_ADJUST)
    *rect = RECT{LONG(r.left - dc->state.viewportOrigin.x), LONG(r.top - dc->state.viewportOrigin.y),
                 LONG(r.right - dc->state.viewportOrigin.x), LONG(r.bottom - dc->state.viewportOrigin.y)};
  return TRUE;
}

BOOL DrawFrameControl(HDC dcHandle, RECT* rect, UINT type, UINT state) {
  auto dc = findDc(dcHandle);
  if (!dc || !rect || type != DFC_BUTTON) return FALSE;
  RECT r = *rect;
  if (state & DFCS_BUTTONPUSH) {
    DrawEdge(dcHandle, &r, (state & DFCS_PUSHED) ? EDGE_SUNKEN : EDGE_RAISED,
             BF_RECT | BF_MIDDLE | ((state & DFCS_FLAT) ? BF_FLAT : 0));
    return TRUE;
  }
  // Check boxes and radio buttons: a square (or circle) of 13 pixels at most,
  // centred, white inside (face when inactive), with its mark.
  int size = std::min<int>(13, std::min(r.right - r.left, r.bottom - r.top));
  if (size < 3) return TRUE;
  RECT box{r.left + (r.right - r.left - size) / 2, r.top + (r.bottom - r.top - size) / 2, 0, 0};
  box.right = box.left + size;
  box.bottom = box.top + size;
  // A three-state box shows its third state as a grey mark on the face colour.
  bool third = (state & DFCS_BUTTON3STATE) && (state & DFCS_CHECKED);
  COLORREF inside = GetSysColor((state & DFCS_INACTIVE) || third ? COLOR_BTNFACE : COLOR_WINDOW);
  COLORREF mark = GetSysColor((state & DFCS_INACTIVE) || third ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT);
  RECT deviceBox = toDevice(*dc, box);
  bool checked = (state & DFCS_CHECKED) != 0;
  if (state & DFCS_BUTTONRADIO) {
    RectList clip = dc->clipRects();
    if (clip.empty()) return TRUE;
    auto disc = [&](double inset, COLORREF c) {
      Paint p;
      p.color = toPixel(c);
      scanEllipse(deviceBox.left + inset, deviceBox.top + inset, deviceBox.right - inset, deviceBox.bottom - inset,
                  scanWindow(*dc, clip), [&](int y, int x0, int x1) { paintSpan(dc->raster(), clip, y, x0, x1, p); });
    };
    disc(0, GetSysColor(COLOR_BTNSHADOW));
    disc(1, inside);
    if (checked) disc(size / 3.0, mark);
    return TRUE;
  }
  RECT edgeBox = box;
  DrawEdge(dcHandle, &edgeBox, EDGE_SUNKEN, BF_RECT | BF_ADJUST | ((state & DFCS_FLAT) ? BF_FLAT : 0));
  fillSolid(*dc, toDevice(*dc, edgeBox), inside);
  if (checked) {
    // A tick: down to the lower third, then up to the right, 3 pixels thick.
    RECT in = toDevice(*dc, edgeBox);
    int w = in.right - in.left, h = in.bottom - in.top;
    int x0 = in.left + w / 5, xm = in.left + w * 2 / 5, x1 = in.right - w / 6;
    int ym = in.bottom - h / 4 - 1, y0 = ym - (xm - x0), y1 = ym - (x1 - xm);
    auto pen = std::make_shared<Pen>();
    pen->color = mark;
    DcState saved = dc->state;
    dc->state.pen = pen;
    dc->state.rop2 = R2_COPYPEN;
    dc->state.viewportOrigin = POINT{0, 0};
    for (int k = 0; k < 3; ++k) {
      POINT tick[3] = {{x0, y0 + k}, {xm, ym + k}, {x1 + 1, y1 + k - 1}};
      int run = 0;
      strokePolyline(*dc, tick, 3, false, run);
    }
    dc->state = saved;
  }
  return TRUE;
}
