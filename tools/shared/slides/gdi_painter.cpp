#include "shared/slides/gdi_painter.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <utility>

#include "app/sibling_module.h"
#include "platform/modules.h"
#include "setupkit/setupkit_entries.h"
#include "table/export_cast.h"

namespace {

// The colour procedure of SETUPKIT.VMX, bound once for the module's life:
// the module is kept loaded (never freed), and asked again (once per replay)
// only while it cannot be found.
std::atomic<setupkit::ExtensionColorProc> g_colorProc{nullptr};
std::mutex g_colorProcBinding;

setupkit::ExtensionColorProc bindColorProc() {
  if (setupkit::ExtensionColorProc bound = g_colorProc.load(std::memory_order_acquire)) return bound;
  std::lock_guard lock(g_colorProcBinding);
  if (setupkit::ExtensionColorProc bound = g_colorProc.load(std::memory_order_acquire)) return bound;
  HMODULE module = loadSiblingModule(setupkit::kModuleName);
  if (!module) return nullptr;
  auto proc = vl::exportAs<setupkit::ExtensionColorProc>(GetProcAddress(module, setupkit::kExtensionColorProc));
  if (!proc) {
    FreeLibrary(module);
    return nullptr;
  }
  g_colorProc.store(proc, std::memory_order_release);
  return proc;
}

}  // namespace

vlAdeskSLD_GR_GDI::~vlAdeskSLD_GR_GDI() {
  reset();
  deleteLarge();
  if (pen_) DeleteObject(pen_);
}

void vlAdeskSLD_GR_GDI::reset() {
  if (dc_) DeleteDC(dc_);
  if (bitmap_) DeleteObject(bitmap_);
  dc_ = nullptr;
  bitmap_ = nullptr;
  left_ = top_ = width_ = height_ = 0;
  ready_.store(false, std::memory_order_release);
  cancel_ = &ownCancel_;
}

void vlAdeskSLD_GR_GDI::deleteLarge() {
  if (largeDc_) DeleteDC(largeDc_);
  if (largeBitmap_) DeleteObject(largeBitmap_);
  largeDc_ = nullptr;
  largeBitmap_ = nullptr;
}

bool vlAdeskSLD_GR_GDI::prepare(int width, int height) {
  reset();
  HDC screen = GetDC(nullptr);
  if (width <= 0 || height <= 0) {
    reset();
    ReleaseDC(nullptr, screen);
    return false;
  }
  left_ = top_ = 0;
  width_ = width;
  height_ = height;
  dc_ = CreateCompatibleDC(screen);
  bitmap_ = CreateCompatibleBitmap(screen, width, height);
  ReleaseDC(nullptr, screen);
  if (!dc_ || !bitmap_) {
    reset();
    return false;
  }
  if (HGDIOBJ previous = SelectObject(dc_, bitmap_)) DeleteObject(previous);
  return true;
}

void vlAdeskSLD_GR_GDI::blit(HDC target, POINT position, DWORD rop) const {
  if (!bitmap_) return;
  BitBlt(target, position.x, position.y, width_, height_, dc_, left_, top_, rop);
}

bool vlAdeskSLD_GR_GDI::begin(double highX, double highY, double) {
  colorProcAsked_ = false;
  if (supersampling_ < 2 || !(GetDeviceCaps(dc_, RASTERCAPS) & RC_STRETCHBLT)) supersampling_ = 1;
  int f = supersampling_;
  if (f > 1) {
    deleteLarge();
    savedLeft_ = savedTop_ = 0;
    HDC screen = GetDC(nullptr);
    largeDc_ = CreateCompatibleDC(screen);
    largeBitmap_ = CreateCompatibleBitmap(screen, f * width_, f * height_);
    if (!largeDc_ || !largeBitmap_) {
      supersampling_ = f = 1;
      deleteLarge();
    } else {
      SelectObject(largeDc_, largeBitmap_);
      width_ *= f;
      height_ *= f;
      penWidth_ *= f;
      // From here all drawing goes to the large bitmap, its area at (0, 0).
      std::swap(dc_, largeDc_);
      std::swap(bitmap_, largeBitmap_);
      std::swap(left_, savedLeft_);
      std::swap(top_, savedTop_);
    }
    ReleaseDC(nullptr, screen);
  }

  // One scale for both axes, the margins in single precision (so that a
  // slide of 1000 x 500 fills 100 x 50 exactly at the scale 0.1). A damaged
  // header with both highs 0 would give an infinite scale: everything then
  // lands on the centre.
  float s = float(std::min(double(width_) / highX, double(height_) / highY));
  if (!std::isfinite(s)) s = 0;
  scaleX_ = scaleY_ = s;
  offsetX_ = left_ + int(std::trunc((float(width_) - float(highX) * s) / 2));
  offsetY_ = top_ + height_ - int(std::trunc((float(height_) - float(highY) * s) / 2));

  brush_ = static_cast<HBRUSH>(GetStockObject(DC_BRUSH));
  oldBrush_ = SelectObject(dc_, brush_);
  savedBrushColor_ = SetDCBrushColor(dc_, background_);
  HGDIOBJ pen = GetStockObject(DC_PEN);
  if (penWidth_ > 1) {
    pen_ = CreatePen(PS_SOLID, penWidth_, foreground_);
    if (pen_) pen = pen_;
  }
  savedPenColor_ = SetDCPenColor(dc_, foreground_);
  oldPen_ = SelectObject(dc_, pen);

  RECT area{left_, top_, left_ + width_, top_ + height_};
  FillRect(dc_, &area, brush_);
  // Solids fill in the foreground, also before the first colour record.
  SetDCBrushColor(dc_, foreground_);
  MoveToEx(dc_, 0, 0, nullptr);
  return true;
}

POINT vlAdeskSLD_GR_GDI::map(const vlAdeskSLD::Point& point) const {
  long double s = scaleX_;
  return POINT{LONG(std::trunc(point.x * s + 0.5L)) + offsetX_, offsetY_ - LONG(std::trunc(point.y * s + 0.5L))};
}

bool vlAdeskSLD_GR_GDI::setColor(int color) {
  int number = static_cast<signed char>(color & 0xFF);
  setupkit::ExtensionColorProc proc = g_colorProc.load(std::memory_order_acquire);
  if (!proc && !colorProcAsked_) {
    colorProcAsked_ = true;
    proc = bindColorProc();
  }
  if (proc) {
    DWORD value = foreground_;
    proc(nullptr, nullptr, &number, &value, nullptr, nullptr);
    foreground_ = value;
    if (penWidth_ < 2) {
      SetDCPenColor(dc_, foreground_);
    } else if (HPEN pen = CreatePen(PS_SOLID, penWidth_, foreground_)) {
      SelectObject(dc_, pen);
      if (pen_) DeleteObject(pen_);
      pen_ = pen;
    }
    SetDCBrushColor(dc_, foreground_);
  }
  return !cancelled();
}

bool vlAdeskSLD_GR_GDI::drawVector(const vlAdeskSLD::Point& from, const vlAdeskSLD::Point& to) {
  POINT a = map(from), b = map(to);
  MoveToEx(dc_, a.x, a.y, nullptr);
  LineTo(dc_, b.x, b.y);
  return !cancelled();
}

bool vlAdeskSLD_GR_GDI::fillSolid(const vlAdeskSLD::Point* points, int count) {
  // Never more than the 20 vertices a slide's polygon keeps.
  POINT mapped[vlAdeskSLD::kMaxFillVertices];
  int n = std::clamp(count, 0, vlAdeskSLD::kMaxFillVertices);
  for (int i = 0; i < n; ++i) mapped[i] = map(points[i]);
  if (n > 0) {
    HGDIOBJ pen = SelectObject(dc_, GetStockObject(NULL_PEN));
    Polygon(dc_, mapped, n);
    SelectObject(dc_, pen);
  }
  return !cancelled();
}

bool vlAdeskSLD_GR_GDI::end() {
  SelectObject(dc_, oldBrush_);
  SelectObject(dc_, oldPen_);
  if (pen_) DeleteObject(pen_);
  pen_ = nullptr;
  brush_ = nullptr;  // a stock object: nothing to delete
  SetDCBrushColor(dc_, savedBrushColor_);
  SetDCPenColor(dc_, savedPenColor_);

  int f = supersampling_;
  if (f > 1 && largeDc_) {
    width_ /= f;
    height_ /= f;
    penWidth_ /= f;
    std::swap(dc_, largeDc_);
    std::swap(bitmap_, largeBitmap_);
    std::swap(left_, savedLeft_);
    std::swap(top_, savedTop_);
    int previousMode = SetStretchBltMode(dc_, HALFTONE);
    StretchBlt(dc_, left_, top_, width_, height_, largeDc_, 0, 0, f * width_, f * height_, SRCCOPY);
    deleteLarge();
    SetStretchBltMode(dc_, previousMode);
  }
  ready_.store(!cancelled(), std::memory_order_release);
  return true;
}
