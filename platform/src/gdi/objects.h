// The objects behind the graphics handles and the table that maps handles
// to them.
#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/gdi.h"
#include "raster.h"

namespace vl::gdi {

struct Object {
  explicit Object(DWORD objectType) : type(objectType) {}
  virtual ~Object() = default;
  DWORD type;
  bool stock = false;
};

struct Pen : Object {
  Pen() : Object(OBJ_PEN) {}
  int style = PS_SOLID;  // PS_SOLID ... PS_ALTERNATE
  int width = 0;         // 0 for a cosmetic pen
  COLORREF color = 0;
  bool geometric = false;
  bool extended = false;  // made by ExtCreatePen
  bool dcPen = false;     // the stock DC pen: the DC's pen colour
  int endCap = PS_ENDCAP_ROUND;
  int join = PS_JOIN_ROUND;
  UINT brushStyle = BS_SOLID;
  std::vector<DWORD> userStyle;  // dash and gap lengths of PS_USERSTYLE
  DWORD fullStyle = 0;           // as given
};

struct Brush : Object {
  Brush() : Object(OBJ_BRUSH) {}
  UINT style = BS_SOLID;  // BS_SOLID, BS_NULL, BS_HATCHED, BS_PATTERN
  COLORREF color = 0;
  int hatch = 0;
  bool dcBrush = false;  // the stock DC brush: the DC's brush colour
  // BS_PATTERN: the picture repeated from the brush origin (0x00RRGGBB).
  int patternWidth = 0, patternHeight = 0;
  std::vector<std::uint32_t> pattern;
};

// The box font's measures.
struct FontMetrics {
  int height = 16;  // cell height
  int ascent = 13;
  int descent = 3;
  int averageWidth = 8;
};

struct Font : Object {
  Font() : Object(OBJ_FONT) {}
  LOGFONTW logFont{};
  FontMetrics metrics() const;
};

struct DcObject;

struct FreeStorage {
  void operator()(std::uint8_t* p) const;
};

struct Bitmap : Object {
  Bitmap() : Object(OBJ_BITMAP) {}
  ~Bitmap() override;
  Raster raster;
  std::unique_ptr<std::uint8_t, FreeStorage> storage;  // the raster's bytes (zeroed pages from calloc)
  bool dibSection = false;
  // One bit a pixel at home: kept as white and black pixels; a colour
  // picture blitted into it turns white where it has the source DC's
  // background colour and black elsewhere.
  bool monochrome = false;
  BITMAPINFOHEADER header{};  // DIB sections: as made
  std::atomic<DcObject*> selectedInto{nullptr};
};

struct Region : Object {
  Region() : Object(OBJ_REGION) {}
  RectList rects;
};

// What SaveDC keeps and RestoreDC brings back.
struct DcState {
  std::shared_ptr<Pen> pen;
  std::shared_ptr<Brush> brush;
  std::shared_ptr<Font> font;
  HGDIOBJ penHandle = nullptr, brushHandle = nullptr, fontHandle = nullptr;
  COLORREF bkColor = RGB(255, 255, 255);
  COLORREF textColor = RGB(0, 0, 0);
  COLORREF dcPenColor = RGB(0, 0, 0);
  COLORREF dcBrushColor = RGB(255, 255, 255);
  int bkMode = OPAQUE;
  int polyFillMode = ALTERNATE;
  int stretchMode = BLACKONWHITE;
  int rop2 = R2_COPYPEN;
  UINT textAlign = TA_TOP | TA_LEFT;
  POINT position{0, 0};
  POINT brushOrigin{0, 0};
  POINT viewportOrigin{0, 0};
  bool clipped = false;
  RectList clip;  // device coordinates, when clipped
  int styleRun = 0;  // where a styled cosmetic pen is in its pattern
};

enum class DcKind { memory, window, screen };

struct DcObject : Object {
  DcObject() : Object(OBJ_DC) {}
  ~DcObject() override;
  DcKind kind = DcKind::memory;
  HWND window = nullptr;
  HDC handle = nullptr;
  // A memory DC's selected bitmap, a window DC's surface.
  std::shared_ptr<Bitmap> bitmap;
  HBITMAP bitmapHandle = nullptr;
  DcState state;
  std::vector<DcState> saved;
  std::map<int, int> caps;  // answers changed by tests

  // The raster drawn on (empty when none).
  Raster& raster() { return bitmap ? bitmap->raster : emptyRaster(); }
  static Raster& emptyRaster();
  // The effective clip: the raster's bounds, cut by the clip region.
  RectList clipRects();
};

// Logical to device coordinates.
inline long long deviceX(const DcObject& dc, long long x) { return x + dc.state.viewportOrigin.x; }
inline long long deviceY(const DcObject& dc, long long y) { return y + dc.state.viewportOrigin.y; }

// The table of handles.
HGDIOBJ addObject(std::shared_ptr<Object> object);
std::shared_ptr<Object> findObject(HGDIOBJ handle);
template <typename T>
std::shared_ptr<T> find(HGDIOBJ handle, DWORD type) {
  std::shared_ptr<Object> object = findObject(handle);
  if (!object || object->type != type) return nullptr;
  return std::static_pointer_cast<T>(object);
}
std::shared_ptr<DcObject> findDc(HDC dc);
// Removes a handle; answers the object (null when it was none).
std::shared_ptr<Object> removeObject(HGDIOBJ handle);
// The handle of a stock object (GetStockObject's index) and its object.
HGDIOBJ stockHandle(int index);
std::shared_ptr<Object> stockObject(int index);
// The stock 1 x 1 bitmap of new memory DCs.
HBITMAP stockBitmapHandle();
std::shared_ptr<Bitmap> stockBitmap();

// A new bitmap of the size, 32 bits a pixel, cleared; null when the size is
// not positive or too large.
std::shared_ptr<Bitmap> makeBitmap(int width, int height);
// A new DIB section of 24 or 32 bits; null for other formats or sizes.
std::shared_ptr<Bitmap> makeDibSection(const BITMAPINFOHEADER& header);

// The pen and brush a DC paints with (the stock DC objects take the DC's
// colours).
COLORREF penColor(const DcObject& dc);
COLORREF brushColor(const DcObject& dc);

// Window surfaces (paint.cpp of the framework): the client surface of a
// window, made or remade for its client size (null for a window without
// a client area); false for a handle that is no window.
bool windowSurface(HWND window, std::shared_ptr<Bitmap>& surface);
// The screen's bitmap.
std::shared_ptr<Bitmap> screenSurface();

}  // namespace vl::gdi
