// Device contexts: memory, window and screen DCs, their state and device
// capabilities.
#include <mutex>

#include "objects.h"
#include "recording.h"

namespace vl::gdi {

namespace {

constexpr int kScreenWidth = 1920;
constexpr int kScreenHeight = 1080;

DcState defaultState() {
  DcState s;
  s.penHandle = stockHandle(BLACK_PEN);
  s.pen = std::static_pointer_cast<Pen>(stockObject(BLACK_PEN));
  s.brushHandle = stockHandle(WHITE_BRUSH);
  s.brush = std::static_pointer_cast<Brush>(stockObject(WHITE_BRUSH));
  s.fontHandle = stockHandle(SYSTEM_FONT);
  s.font = std::static_pointer_cast<Font>(stockObject(SYSTEM_FONT));
  return s;
}

HDC makeDc(DcKind kind, HWND window, std::shared_ptr<Bitmap> bitmap, HBITMAP bitmapHandle) {
  auto dc = std::make_shared<DcObject>();
  dc->kind = kind;
  dc->window = window;
  dc->bitmap = std::move(bitmap);
  dc->bitmapHandle = bitmapHandle;
  dc->state = defaultState();
  DcObject* raw = dc.get();
  HDC handle = static_cast<HDC>(addObject(std::move(dc)));
  raw->handle = handle;
  return handle;
}

}  // namespace

std::shared_ptr<Bitmap> screenSurface() {
  static std::shared_ptr<Bitmap> screen = makeBitmap(kScreenWidth, kScreenHeight);
  return screen;
}

bool setDeviceCaps(HDC dcHandle, int index, int value) {
  auto dc = findDc(dcHandle);
  if (!dc) return false;
  dc->caps[index] = value;
  return true;
}

}  // namespace vl::gdi

using namespace vl::gdi;

HDC CreateCompatibleDC(HDC) {
  if (shouldFail(Failing::createDC)) return nullptr;
  return makeDc(DcKind::memory, nullptr, stockBitmap(), stockBitmapHandle());
}

BOOL DeleteDC(HDC dcHandle) {
  auto dc = findDc(dcHandle);
  if (!dc) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  removeObject(dcHandle);
  return TRUE;
}

HDC GetDC(HWND window) {
  if (!window) return makeDc(DcKind::screen, nullptr, screenSurface(), nullptr);
  std::shared_ptr<Bitmap> surface;
  if (!windowSurface(window, surface)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  return makeDc(DcKind::window, window, std::move(surface), nullptr);
}

HDC GetWindowDC(HWND window) { return GetDC(window); }

int ReleaseDC(HWND, HDC dcHandle) {
  auto dc = findDc(dcHandle);
  if (!dc || dc->kind == DcKind::memory) return 0;
  removeObject(dcHandle);
  return 1;
}

HWND WindowFromDC(HDC dcHandle) {
  auto dc = findDc(dcHandle);
  return dc ? dc->window : nullptr;
}

int SaveDC(HDC dcHandle) {
  auto dc = findDc(dcHandle);
  if (!dc) return 0;
  dc->saved.push_back(dc->state);
  return int(dc->saved.size());
}

BOOL RestoreDC(HDC dcHandle, int saved) {
  auto dc = findDc(dcHandle);
  if (!dc) return FALSE;
  int depth = int(dc->saved.size());
  int target = saved < 0 ? depth + saved + 1 : saved;
  if (target < 1 || target > depth) return FALSE;
  dc->state = dc->saved[std::size_t(target - 1)];
  dc->saved.resize(std::size_t(target - 1));
  return TRUE;
}

int GetDeviceCaps(HDC dcHandle, int index) {
  auto dc = findDc(dcHandle);
  if (!dc) return 0;
  if (auto changed = dc->caps.find(index); changed != dc->caps.end()) return changed->second;
  int width = 1920, height = 1080;
  switch (index) {
    case TECHNOLOGY: return DT_RASDISPLAY;
    case HORZSIZE: return width * 254 / 960;
    case VERTSIZE: return height * 254 / 960;
    case HORZRES: return width;
    case VERTRES: return height;
    case BITSPIXEL: return 32;
    case PLANES: return 1;
    case NUMBRUSHES: case NUMPENS: case NUMCOLORS: return -1;
    case NUMFONTS: return 0;
    case RASTERCAPS:
      return RC_BITBLT | RC_BITMAP64 | RC_DI_BITMAP | RC_DIBTODEV | RC_STRETCHBLT | RC_STRETCHDIB | RC_FLOODFILL;
    case LOGPIXELSX: case LOGPIXELSY: return 96;
    default: return 0;
  }
}

namespace {

template <typename Value, typename Check>
Value setField(HDC dcHandle, Value DcState::*field, Value value, Value failure, Check valid) {
  auto dc = findDc(dcHandle);
  if (!dc || !valid(value)) return failure;
  Value old = dc->state.*field;
  dc->state.*field = value;
  return old;
}

template <typename Value>
Value getField(HDC dcHandle, Value DcState::*field, Value failure) {
  auto dc = findDc(dcHandle);
  return dc ? dc->state.*field : failure;
}

auto any = [](auto) { return true; };

}  // namespace

COLORREF SetBkColor(HDC dc, COLORREF color) {
  return setField(dc, &DcState::bkColor, COLORREF(color & 0xFFFFFF), CLR_INVALID, any);
}
COLORREF GetBkColor(HDC dc) { return getField(dc, &DcState::bkColor, CLR_INVALID); }
int SetBkMode(HDC dc, int mode) {
  return setField(dc, &DcState::bkMode, mode, 0, [](int m) { return m == TRANSPARENT || m == OPAQUE; });
}
int GetBkMode(HDC dc) { return getField(dc, &DcState::bkMode, 0); }
COLORREF SetTextColor(HDC dc, COLORREF color) {
  return setField(dc, &DcState::textColor, COLORREF(color & 0xFFFFFF), CLR_INVALID, any);
}
COLORREF GetTextColor(HDC dc) { return getField(dc, &DcState::textColor, CLR_INVALID); }
UINT SetTextAlign(HDC dc, UINT align) {
  return setField(dc, &DcState::textAlign, align, GDI_ERROR_ALIGN, any);
}
UINT GetTextAlign(HDC dc) { return getField(dc, &DcState::textAlign, GDI_ERROR_ALIGN); }
int SetPolyFillMode(HDC dc, int mode) {
  return setField(dc, &DcState::polyFillMode, mode, 0, [](int m) { return m == ALTERNATE || m == WINDING; });
}
int GetPolyFillMode(HDC dc) { return getField(dc, &DcState::polyFillMode, 0); }
int SetStretchBltMode(HDC dc, int mode) {
  return setField(dc, &DcState::stretchMode, mode, 0, [](int m) { return m >= BLACKONWHITE && m <= HALFTONE; });
}
int GetStretchBltMode(HDC dc) { return getField(dc, &DcState::stretchMode, 0); }
int SetROP2(HDC dc, int mode) {
  return setField(dc, &DcState::rop2, mode, 0, [](int m) { return m >= R2_BLACK && m <= R2_WHITE; });
}
int GetROP2(HDC dc) { return getField(dc, &DcState::rop2, 0); }

namespace {

BOOL setPoint(HDC dcHandle, POINT DcState::*field, POINT value, POINT* previous, bool relative = false) {
  auto dc = findDc(dcHandle);
  if (!dc) return FALSE;
  POINT& target = dc->state.*field;
  if (previous) *previous = target;
  if (relative) value = POINT{target.x + value.x, target.y + value.y};
  target = value;
  return TRUE;
}

BOOL getPoint(HDC dcHandle, POINT DcState::*field, POINT* out) {
  auto dc = findDc(dcHandle);
  if (!dc || !out) return FALSE;
  *out = dc->state.*field;
  return TRUE;
}

}  // namespace

BOOL SetBrushOrgEx(HDC dc, int x, int y, POINT* previous) {
  return setPoint(dc, &DcState::brushOrigin, POINT{x, y}, previous);
}
BOOL GetBrushOrgEx(HDC dc, POINT* origin) { return getPoint(dc, &DcState::brushOrigin, origin); }
BOOL SetViewportOrgEx(HDC dc, int x, int y, POINT* previous) {
  return setPoint(dc, &DcState::viewportOrigin, POINT{x, y}, previous);
}
BOOL GetViewportOrgEx(HDC dc, POINT* origin) { return getPoint(dc, &DcState::viewportOrigin, origin); }
BOOL OffsetViewportOrgEx(HDC dc, int dx, int dy, POINT* previous) {
  return setPoint(dc, &DcState::viewportOrigin, POINT{dx, dy}, previous, true);
}

BOOL MoveToEx(HDC dcHandle, int x, int y, POINT* previous) {
  auto dc = findDc(dcHandle);
  if (!dc) return FALSE;
  if (previous) *previous = dc->state.position;
  dc->state.position = POINT{x, y};
  dc->state.styleRun = 0;
  return TRUE;
}

BOOL GetCurrentPositionEx(HDC dc, POINT* position) { return getPoint(dc, &DcState::position, position); }

BOOL GdiFlush() { return TRUE; }
