// The pixels of windows: each window's client area is a bitmap of its
// client size, what its window DCs draw on.
#include "../gdi/objects.h"
#include "platform/gdi_testing.h"
#include "platform/paths.h"
#include "window_record.h"

namespace vl::gdi {

bool windowSurface(HWND window, std::shared_ptr<Bitmap>& surface) {
  vl::afx::WindowRecord* record = vl::afx::findOrAdoptWindow(window);
  if (!record) return false;
  int width = record->rect.right - record->rect.left, height = record->rect.bottom - record->rect.top;
  if (width <= 0 || height <= 0) {
    surface = nullptr;
    return true;
  }
  if (!record->surface || record->surface->raster.width != width || record->surface->raster.height != height) {
    record->surface = makeBitmap(width, height);
    if (record->surface) {
      // A new surface shows the window face until the window paints it.
      std::uint32_t face = toPixel(GetSysColor(COLOR_BTNFACE));
      const Raster& r = record->surface->raster;
      for (int y = 0; y < r.height; ++y)
        for (int x = 0; x < r.width; ++x) r.set(x, y, face);
    }
  }
  surface = record->surface;
  return true;
}

namespace {

void compose(const Raster& target, int originX, int originY, HWND window) {
  vl::afx::WindowRecord* record = vl::afx::findWindow(window);
  if (!record) return;
  std::vector<HWND> children = record->children;
  for (HWND child : children) {
    vl::afx::WindowRecord* c = vl::afx::findWindow(child);
    if (!c || !c->visible) continue;
    std::shared_ptr<Bitmap> surface;
    if (!windowSurface(child, surface) || !surface) continue;
    int left = originX + c->rect.left, top = originY + c->rect.top;
    const Raster& r = surface->raster;
    for (int y = 0; y < r.height; ++y) {
      int ty = top + y;
      if (ty < 0 || ty >= target.height) continue;
      for (int x = 0; x < r.width; ++x) {
        int tx = left + x;
        if (tx >= 0 && tx < target.width) target.set(tx, ty, r.get(x, y));
      }
    }
    compose(target, left, top, child);
  }
}

}  // namespace

Image snapshotWindow(HWND window) {
  std::shared_ptr<Bitmap> surface;
  if (!windowSurface(window, surface) || !surface) return Image{};
  auto copy = makeBitmap(surface->raster.width, surface->raster.height);
  if (!copy) return Image{};
  const Raster& from = surface->raster;
  for (int y = 0; y < from.height; ++y)
    for (int x = 0; x < from.width; ++x) copy->raster.set(x, y, from.get(x, y));
  compose(copy->raster, 0, 0, window);
  HBITMAP handle = static_cast<HBITMAP>(addObject(copy));
  Image image = snapshot(handle);
  DeleteObject(handle);
  return image;
}

}  // namespace vl::gdi

bool vl::afx::writeWindowPicture(HWND window, std::u16string_view path) {
  vl::gdi::Image image = vl::gdi::snapshotWindow(window);
  return !image.empty() && vl::gdi::writePng(image, vl::platform::nativePath(path).string());
}
