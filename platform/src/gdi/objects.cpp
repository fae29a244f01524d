// The handle table, the stock objects, pens and brushes, and the calls that
// select, inspect and delete objects.
#include "objects.h"

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <shared_mutex>
#include <unordered_map>

#include "platform/text.h"
#include "recording.h"

namespace vl::gdi {

namespace {

struct Table {
  std::shared_mutex lock;
  std::unordered_map<ULONG_PTR, std::shared_ptr<Object>> objects;
  ULONG_PTR next = 0x00100000;
};

Table& table() {
  static Table* t = new Table;  // outlives every static object that may still hold handles
  return *t;
}

constexpr int kStockCount = 20;

struct Stock {
  HGDIOBJ handles[kStockCount] = {};
  std::shared_ptr<Object> objects[kStockCount];
  HBITMAP bitmapHandle = nullptr;
  std::shared_ptr<Bitmap> bitmap;
};

HGDIOBJ insert(std::shared_ptr<Object> object) {
  Table& t = table();
  std::unique_lock guard(t.lock);
  ULONG_PTR value = t.next;
  t.next += 4;
  t.objects.emplace(value, std::move(object));
  return reinterpret_cast<HGDIOBJ>(value);
}

std::shared_ptr<Object> stockBrush(COLORREF color, UINT style, bool dc = false) {
  auto brush = std::make_shared<Brush>();
  brush->style = style;
  brush->color = color;
  brush->dcBrush = dc;
  brush->stock = true;
  return brush;
}

std::shared_ptr<Object> stockPen(COLORREF color, int style, bool dc = false) {
  auto pen = std::make_shared<Pen>();
  pen->style = style;
  pen->color = color;
  pen->dcPen = dc;
  pen->stock = true;
  return pen;
}

std::shared_ptr<Object> stockFont(int height, int width, const char16_t* face, BYTE pitch) {
  auto font = std::make_shared<Font>();
  font->logFont.lfHeight = height;
  font->logFont.lfWidth = width;
  font->logFont.lfWeight = FW_NORMAL;
  font->logFont.lfCharSet = DEFAULT_CHARSET;
  font->logFont.lfPitchAndFamily = pitch;
  std::u16string_view name(face);
  std::copy(name.begin(), name.end(), font->logFont.lfFaceName);
  font->stock = true;
  return font;
}

Stock& stock() {
  static Stock* s = [] {
    auto* made = new Stock;
    made->objects[WHITE_BRUSH] = stockBrush(RGB(255, 255, 255), BS_SOLID);
    made->objects[LTGRAY_BRUSH] = stockBrush(RGB(192, 192, 192), BS_SOLID);
    made->objects[GRAY_BRUSH] = stockBrush(RGB(128, 128, 128), BS_SOLID);
    made->objects[DKGRAY_BRUSH] = stockBrush(RGB(64, 64, 64), BS_SOLID);
    made->objects[BLACK_BRUSH] = stockBrush(RGB(0, 0, 0), BS_SOLID);
    made->objects[NULL_BRUSH] = stockBrush(0, BS_NULL);
    made->objects[WHITE_PEN] = stockPen(RGB(255, 255, 255), PS_SOLID);
    made->objects[BLACK_PEN] = stockPen(RGB(0, 0, 0), PS_SOLID);
    made->objects[NULL_PEN] = stockPen(0, PS_NULL);
    made->objects[OEM_FIXED_FONT] = stockFont(12, 8, u"Terminal", FIXED_PITCH | FF_MODERN);
    made->objects[ANSI_FIXED_FONT] = stockFont(12, 8, u"Courier", FIXED_PITCH | FF_MODERN);
    made->objects[ANSI_VAR_FONT] = stockFont(12, 6, u"MS Sans Serif", VARIABLE_PITCH | FF_SWISS);
    made->objects[SYSTEM_FONT] = stockFont(16, 8, u"System", VARIABLE_PITCH | FF_SWISS);
    made->objects[DEVICE_DEFAULT_FONT] = stockFont(16, 8, u"System", VARIABLE_PITCH | FF_SWISS);
    made->objects[SYSTEM_FIXED_FONT] = stockFont(16, 8, u"Fixedsys", FIXED_PITCH | FF_MODERN);
    made->objects[DEFAULT_GUI_FONT] = stockFont(13, 6, u"MS Shell Dlg", VARIABLE_PITCH | FF_SWISS);
    made->objects[DC_BRUSH] = stockBrush(RGB(255, 255, 255), BS_SOLID, true);
    made->objects[DC_PEN] = stockPen(RGB(0, 0, 0), PS_SOLID, true);
    for (int i = 0; i < kStockCount; ++i)
      if (made->objects[i]) made->handles[i] = insert(made->objects[i]);
    made->bitmap = makeBitmap(1, 1);
    made->bitmap->stock = true;
    made->bitmapHandle = static_cast<HBITMAP>(insert(made->bitmap));
    return made;
  }();
  return *s;
}

}  // namespace

HGDIOBJ addObject(std::shared_ptr<Object> object) {
  stock();  // the stock objects take the first handles
  return insert(std::move(object));
}

std::shared_ptr<Object> findObject(HGDIOBJ handle) {
  if (!handle) return nullptr;
  stock();
  Table& t = table();
  std::shared_lock guard(t.lock);
  auto found = t.objects.find(reinterpret_cast<ULONG_PTR>(handle));
  return found == t.objects.end() ? nullptr : found->second;
}

std::shared_ptr<DcObject> findDc(HDC dc) {
  std::shared_ptr<Object> object = findObject(dc);
  if (!object || (object->type != OBJ_DC && object->type != OBJ_MEMDC)) return nullptr;
  return std::static_pointer_cast<DcObject>(object);
}

std::shared_ptr<Object> removeObject(HGDIOBJ handle) {
  Table& t = table();
  std::unique_lock guard(t.lock);
  auto found = t.objects.find(reinterpret_cast<ULONG_PTR>(handle));
  if (found == t.objects.end()) return nullptr;
  std::shared_ptr<Object> object = std::move(found->second);
  t.objects.erase(found);
  return object;
}

HGDIOBJ stockHandle(int index) { return index >= 0 && index < kStockCount ? stock().handles[index] : nullptr; }
std::shared_ptr<Object> stockObject(int index) {
  return index >= 0 && index < kStockCount ? stock().objects[index] : nullptr;
}
HBITMAP stockBitmapHandle() { return stock().bitmapHandle; }
std::shared_ptr<Bitmap> stockBitmap() { return stock().bitmap; }

int liveObjectCount(DWORD objectType) {
  stock();
  Table& t = table();
  std::shared_lock guard(t.lock);
  int count = 0;
  for (const auto& [handle, object] : t.objects)
    if (!object->stock && (objectType == 0 || object->type == objectType ||
                           (objectType == OBJ_DC && object->type == OBJ_MEMDC)))
      ++count;
  return count;
}
int liveObjectCount() { return liveObjectCount(0); }

namespace {

// Bitmaps up to 2^31 bytes.
constexpr long long kMaxBitmapBytes = 1LL << 31;

bool allocate(Bitmap& bitmap, std::size_t bytes) {
  void* p = std::calloc(bytes ? bytes : 1, 1);
  if (!p) return false;
  bitmap.storage.reset(static_cast<std::uint8_t*>(p));
  return true;
}

}  // namespace

Bitmap::~Bitmap() = default;
void FreeStorage::operator()(std::uint8_t* p) const { std::free(p); }

std::shared_ptr<Bitmap> makeBitmap(int width, int height) {
  if (width <= 0 || height <= 0) return nullptr;
  long long stride = (long long)width * 4;
  if (stride * height > kMaxBitmapBytes) return nullptr;
  auto bitmap = std::make_shared<Bitmap>();
  if (!allocate(*bitmap, std::size_t(stride * height))) return nullptr;
  bitmap->raster = Raster{bitmap->storage.get(), std::ptrdiff_t(stride), width, height, 4};
  return bitmap;
}

std::shared_ptr<Bitmap> makeDibSection(const BITMAPINFOHEADER& header) {
  if (header.biSize < sizeof(BITMAPINFOHEADER) || header.biPlanes != 1 || header.biCompression != BI_RGB ||
      (header.biBitCount != 24 && header.biBitCount != 32) || header.biWidth <= 0 || header.biHeight == 0 ||
      header.biHeight == INT32_MIN)
    return nullptr;
  long long width = header.biWidth;
  long long height = header.biHeight < 0 ? -(long long)header.biHeight : header.biHeight;
  std::size_t stride = rowBytes(width, header.biBitCount, 4);
  if ((long long)stride * height > kMaxBitmapBytes) return nullptr;
  auto bitmap = std::make_shared<Bitmap>();
  if (!allocate(*bitmap, stride * std::size_t(height))) return nullptr;
  bitmap->dibSection = true;
  bitmap->header = header;
  bitmap->header.biSize = sizeof(BITMAPINFOHEADER);
  bitmap->header.biSizeImage = DWORD(stride * std::size_t(height));
  std::uint8_t* base = bitmap->storage.get();
  bool bottomUp = header.biHeight > 0;
  bitmap->raster = Raster{bottomUp ? base + stride * std::size_t(height - 1) : base,
                          bottomUp ? -std::ptrdiff_t(stride) : std::ptrdiff_t(stride), int(width), int(height),
                          header.biBitCount / 8};
  return bitmap;
}

COLORREF penColor(const DcObject& dc) {
  const Pen* pen = dc.state.pen.get();
  return pen && pen->dcPen ? dc.state.dcPenColor : pen ? pen->color : 0;
}

COLORREF brushColor(const DcObject& dc) {
  const Brush* brush = dc.state.brush.get();
  return brush && brush->dcBrush ? dc.state.dcBrushColor : brush ? brush->color : 0;
}

Raster& DcObject::emptyRaster() {
  static Raster none;
  return none;
}

DcObject::~DcObject() {
  if (bitmap && kind == DcKind::memory) {
    DcObject* self = this;
    bitmap->selectedInto.compare_exchange_strong(self, nullptr);
  }
}

RectList DcObject::clipRects() {
  RECT bounds = raster().bounds();
  if (raster().empty()) return {};
  if (!state.clipped) return RectList{bounds};
  return intersect(state.clip, bounds);
}

}  // namespace vl::gdi

using namespace vl::gdi;

namespace {

template <typename T>
HGDIOBJ created(std::shared_ptr<T> object) {
  return addObject(std::move(object));
}

}  // namespace

HGDIOBJ GetStockObject(int index) { return stockHandle(index); }

HPEN CreatePen(int style, int width, COLORREF color) {
  if (shouldFail(Failing::createPen)) return nullptr;
  int kind = style & PS_STYLE_MASK;
  if (kind > PS_INSIDEFRAME) return nullptr;
  auto pen = std::make_shared<Pen>();
  pen->fullStyle = DWORD(style);
  pen->style = kind;
  pen->width = width < 0 ? 0 : width;
  pen->color = color & 0xFFFFFF;
  // A pen wider than a pixel is geometric, solid and round.
  if (pen->width > 1) {
    pen->geometric = true;
    if (kind != PS_NULL && kind != PS_INSIDEFRAME) pen->style = PS_SOLID;
  }
  return static_cast<HPEN>(created(pen));
}

HPEN CreatePenIndirect(const LOGPEN* pen) {
  if (!pen) return nullptr;
  return CreatePen(int(pen->lopnStyle), pen->lopnWidth.x, pen->lopnColor);
}

HPEN ExtCreatePen(DWORD style, DWORD width, const LOGBRUSH* brush, DWORD styleCount, const DWORD* styles) {
  if (shouldFail(Failing::createPen)) return nullptr;
  if (!brush) return nullptr;
  bool geometric = (style & PS_TYPE_MASK) == PS_GEOMETRIC;
  int kind = int(style & PS_STYLE_MASK);
  if (kind > PS_ALTERNATE) return nullptr;
  if (!geometric && width != 1) return nullptr;  // cosmetic pens are one pixel wide
  if (kind == PS_USERSTYLE && (styleCount == 0 || styleCount > 16 || !styles)) return nullptr;
  if (kind != PS_USERSTYLE && styleCount != 0) return nullptr;
  if (kind == PS_ALTERNATE && geometric) return nullptr;
  if (brush->lbStyle != BS_SOLID && brush->lbStyle != BS_NULL && brush->lbStyle != BS_HATCHED) return nullptr;
  auto pen = std::make_shared<Pen>();
  pen->fullStyle = style;
  pen->extended = true;
  pen->geometric = geometric;
  pen->style = brush->lbStyle == BS_NULL ? PS_NULL : kind;
  pen->width = geometric ? int(width) : 0;
  pen->color = brush->lbColor & 0xFFFFFF;
  pen->brushStyle = brush->lbStyle;
  pen->endCap = int(style & PS_ENDCAP_MASK);
  pen->join = int(style & PS_JOIN_MASK);
  if (kind == PS_USERSTYLE) pen->userStyle.assign(styles, styles + styleCount);
  return static_cast<HPEN>(created(pen));
}

HBRUSH CreateBrushIndirect(const LOGBRUSH* brush) {
  if (!brush) return nullptr;
  if (shouldFail(Failing::createBrush)) return nullptr;
  auto made = std::make_shared<Brush>();
  made->color = brush->lbColor & 0xFFFFFF;
  switch (brush->lbStyle) {
    case BS_SOLID: break;
    case BS_NULL: made->style = BS_NULL; break;
    case BS_HATCHED:
      if (brush->lbHatch > ULONG_PTR(HS_DIAGCROSS)) return nullptr;
      made->style = BS_HATCHED;
      made->hatch = int(brush->lbHatch);
      break;
    case BS_PATTERN: return CreatePatternBrush(reinterpret_cast<HBITMAP>(brush->lbHatch));
    default: return nullptr;
  }
  return static_cast<HBRUSH>(created(made));
}

HBRUSH CreateSolidBrush(COLORREF color) {
  LOGBRUSH brush{BS_SOLID, color, 0};
  return CreateBrushIndirect(&brush);
}

HBRUSH CreateHatchBrush(int hatch, COLORREF color) {
  if (hatch < 0) return nullptr;
  LOGBRUSH brush{BS_HATCHED, color, ULONG_PTR(hatch)};
  return CreateBrushIndirect(&brush);
}

HBRUSH CreatePatternBrush(HBITMAP bitmap) {
  auto source = find<Bitmap>(bitmap, OBJ_BITMAP);
  if (!source || source->raster.empty()) return nullptr;
  if (shouldFail(Failing::createBrush)) return nullptr;
  auto made = std::make_shared<Brush>();
  made->style = BS_PATTERN;
  const Raster& r = source->raster;
  made->patternWidth = r.width;
  made->patternHeight = r.height;
  made->pattern.resize(std::size_t(r.width) * std::size_t(r.height));
  for (int y = 0; y < r.height; ++y)
    for (int x = 0; x < r.width; ++x) made->pattern[std::size_t(y) * std::size_t(r.width) + std::size_t(x)] = r.get(x, y);
  return static_cast<HBRUSH>(created(made));
}

HGDIOBJ SelectObject(HDC dcHandle, HGDIOBJ handle) {
  auto dc = findDc(dcHandle);
  auto object = findObject(handle);
  if (!dc || !object) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  DcState& s = dc->state;
  switch (object->type) {
    case OBJ_PEN: {
      HGDIOBJ old = s.penHandle;
      s.pen = std::static_pointer_cast<Pen>(object);
      s.penHandle = handle;
      return old;
    }
    case OBJ_BRUSH: {
      HGDIOBJ old = s.brushHandle;
      s.brush = std::static_pointer_cast<Brush>(object);
      s.brushHandle = handle;
      return old;
    }
    case OBJ_FONT: {
      HGDIOBJ old = s.fontHandle;
      s.font = std::static_pointer_cast<Font>(object);
      s.fontHandle = handle;
      return old;
    }
    case OBJ_BITMAP: {
      if (dc->kind != DcKind::memory) return nullptr;
      auto bitmap = std::static_pointer_cast<Bitmap>(object);
      if (bitmap == dc->bitmap) return handle;
      if (!bitmap->stock) {
        DcObject* none = nullptr;
        if (!bitmap->selectedInto.compare_exchange_strong(none, dc.get())) return nullptr;
      }
      if (dc->bitmap && !dc->bitmap->stock) dc->bitmap->selectedInto.store(nullptr);
      HGDIOBJ old = dc->bitmapHandle;
      dc->bitmap = std::move(bitmap);
      dc->bitmapHandle = static_cast<HBITMAP>(handle);
      return old;
    }
    case OBJ_REGION: {
      int complexity = SelectClipRgn(dcHandle, static_cast<HRGN>(handle));
      return reinterpret_cast<HGDIOBJ>(static_cast<LONG_PTR>(complexity));
    }
    default:
      return nullptr;
  }
}

BOOL DeleteObject(HGDIOBJ handle) {
  auto object = findObject(handle);
  if (!object || object->type == OBJ_DC || object->type == OBJ_MEMDC) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (object->stock) return TRUE;
  if (object->type == OBJ_BITMAP && std::static_pointer_cast<Bitmap>(object)->selectedInto.load()) return FALSE;
  removeObject(handle);
  return TRUE;
}

DWORD GetObjectType(HGDIOBJ handle) {
  auto object = findObject(handle);
  if (!object) return 0;
  if (object->type == OBJ_PEN && std::static_pointer_cast<Pen>(object)->extended) return OBJ_EXTPEN;
  if (object->type == OBJ_DC && std::static_pointer_cast<DcObject>(object)->kind == DcKind::memory)
    return OBJ_MEMDC;
  return object->type;
}

HGDIOBJ GetCurrentObject(HDC dcHandle, UINT type) {
  auto dc = findDc(dcHandle);
  if (!dc) return nullptr;
  switch (type) {
    case OBJ_PEN: case OBJ_EXTPEN: return dc->state.penHandle;
    case OBJ_BRUSH: return dc->state.brushHandle;
    case OBJ_FONT: return dc->state.fontHandle;
    case OBJ_BITMAP: return dc->bitmapHandle;
    default: return nullptr;
  }
}

namespace {

template <typename T>
int copyOut(const T& value, int size, void* buffer) {
  if (!buffer) return int(sizeof(T));
  if (size < int(sizeof(T))) return 0;
  std::memcpy(buffer, &value, sizeof(T));
  return int(sizeof(T));
}

int getObject(HGDIOBJ handle, int size, void* buffer, bool wide) {
  auto object = findObject(handle);
  if (!object) return 0;
  switch (object->type) {
    case OBJ_PEN: {
      auto pen = std::static_pointer_cast<Pen>(object);
      if (pen->extended) {
        EXTLOGPEN ext{pen->fullStyle, DWORD(pen->width), pen->brushStyle, pen->color, 0, 0, {0}};
        return copyOut(ext, size, buffer);
      }
      LOGPEN log{UINT(pen->fullStyle), POINT{pen->width, 0}, pen->color};
      return copyOut(log, size, buffer);
    }
    case OBJ_BRUSH: {
      auto brush = std::static_pointer_cast<Brush>(object);
      LOGBRUSH log{brush->style, brush->color, ULONG_PTR(brush->hatch)};
      return copyOut(log, size, buffer);
    }
    case OBJ_FONT: {
      auto font = std::static_pointer_cast<Font>(object);
      if (wide) return copyOut(font->logFont, size, buffer);
      LOGFONTA narrow{};
      std::memcpy(&narrow, &font->logFont, offsetof(LOGFONTA, lfFaceName));
      std::string face = vl::text::narrow(font->logFont.lfFaceName);
      std::strncpy(narrow.lfFaceName, face.c_str(), LF_FACESIZE - 1);
      return copyOut(narrow, size, buffer);
    }
    case OBJ_BITMAP: {
      auto bitmap = std::static_pointer_cast<Bitmap>(object);
      const Raster& r = bitmap->raster;
      BITMAP info{0, r.width, r.height, 0, 1, WORD(r.bytesPerPixel * 8), nullptr};
      if (bitmap->dibSection) {
        info.bmWidthBytes = LONG(rowBytes(r.width, r.bytesPerPixel * 8, 4));
        info.bmBits = bitmap->storage.get();
        if (buffer && size >= int(sizeof(DIBSECTION))) {
          DIBSECTION section{};
          section.dsBm = info;
          section.dsBmih = bitmap->header;
          return copyOut(section, size, buffer);
        }
      } else {
        info.bmWidthBytes = LONG(r.stride);
      }
      return copyOut(info, size, buffer);
    }
    default:
      return 0;
  }
}

}  // namespace

int GetObjectA(HGDIOBJ handle, int size, void* buffer) { return getObject(handle, size, buffer, false); }
int GetObjectW(HGDIOBJ handle, int size, void* buffer) { return getObject(handle, size, buffer, true); }

COLORREF SetDCPenColor(HDC dcHandle, COLORREF color) {
  auto dc = findDc(dcHandle);
  if (!dc) return CLR_INVALID;
  COLORREF old = dc->state.dcPenColor;
  dc->state.dcPenColor = color & 0xFFFFFF;
  return old;
}

COLORREF SetDCBrushColor(HDC dcHandle, COLORREF color) {
  auto dc = findDc(dcHandle);
  if (!dc) return CLR_INVALID;
  COLORREF old = dc->state.dcBrushColor;
  dc->state.dcBrushColor = color & 0xFFFFFF;
  return old;
}

COLORREF GetDCPenColor(HDC dcHandle) {
  auto dc = findDc(dcHandle);
  return dc ? dc->state.dcPenColor : CLR_INVALID;
}

COLORREF GetDCBrushColor(HDC dcHandle) {
  auto dc = findDc(dcHandle);
  return dc ? dc->state.dcBrushColor : CLR_INVALID;
}
