// Image lists: strips of images with their masks, drawing them, and the
// drag image.
#include <algorithm>
#include <map>
#include <memory>
#include <mutex>

#include "../gdi/objects.h"
#include "platform/afx/image_list.h"
#include "platform/afx/wnd.h"
#include "platform/mfc.h"
#include "window_record.h"

namespace {

using vl::gdi::Bitmap;
using vl::gdi::Raster;

constexpr std::uint32_t kOpaque = 0x000000;       // mask: the picture shows
constexpr std::uint32_t kTransparent = 0xFFFFFF;  // mask: the background shows

struct ImageListData {
  int width = 0, height = 0;
  UINT flags = 0;
  int count = 0;
  int capacity = 0;
  int grow = 4;
  COLORREF background = CLR_NONE;
  HBITMAP image = nullptr, mask = nullptr;  // the strips, capacity images wide

  Raster& imageRaster() const { return vl::gdi::find<Bitmap>(image, OBJ_BITMAP)->raster; }
  Raster& maskRaster() const { return vl::gdi::find<Bitmap>(mask, OBJ_BITMAP)->raster; }
};

struct Lists {
  std::recursive_mutex lock;
  std::map<HIMAGELIST, std::unique_ptr<ImageListData>> lists;
  ULONG_PTR next = 0x60000;
};

Lists& lists() {
  static Lists* l = new Lists;
  return *l;
}

ImageListData* find(HIMAGELIST handle) {
  auto found = lists().lists.find(handle);
  return found == lists().lists.end() ? nullptr : found->second.get();
}

HBITMAP strip(int width, int height, std::uint32_t fill) {
  HDC screen = GetDC(nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
  ReleaseDC(nullptr, screen);
  if (!bitmap) return nullptr;
  const Raster& r = vl::gdi::find<Bitmap>(bitmap, OBJ_BITMAP)->raster;
  for (int y = 0; y < r.height; ++y)
    for (int x = 0; x < r.width; ++x) r.set(x, y, fill);
  return bitmap;
}

// Room for `needed` images.
bool reserve(ImageListData& list, int needed) {
  if (needed <= list.capacity) return true;
  int capacity = std::max(needed, list.capacity + std::max(1, list.grow));
  HBITMAP image = strip(capacity * list.width, list.height, 0);
  HBITMAP mask = strip(capacity * list.width, list.height, kTransparent);
  if (!image || !mask) {
    if (image) DeleteObject(image);
    if (mask) DeleteObject(mask);
    return false;
  }
  if (list.image) {
    const Raster &from = list.imageRaster(), &fromMask = list.maskRaster();
    const Raster &to = vl::gdi::find<Bitmap>(image, OBJ_BITMAP)->raster, &toMask = vl::gdi::find<Bitmap>(mask, OBJ_BITMAP)->raster;
    for (int y = 0; y < list.height; ++y)
      for (int x = 0; x < list.count * list.width; ++x) {
        to.set(x, y, from.get(x, y));
        toMask.set(x, y, fromMask.get(x, y));
      }
    DeleteObject(list.image);
    DeleteObject(list.mask);
  }
  list.image = image;
  list.mask = mask;
  list.capacity = capacity;
  return true;
}

// Writes image `index` from the picture at (sx, 0), through its mask:
// either a mask bitmap (white transparent), a transparent colour, or none.
void writeImage(ImageListData& list, int index, const Raster* picture, int sx, const Raster* mask, COLORREF maskColor,
                bool useColor) {
  const Raster &image = list.imageRaster(), &masks = list.maskRaster();
  std::uint32_t key = vl::gdi::toPixel(maskColor);
  for (int y = 0; y < list.height; ++y)
    for (int x = 0; x < list.width; ++x) {
      int px = sx + x, dx = index * list.width + x;
      bool inside = picture && px < picture->width && y < picture->height;
      std::uint32_t c = inside ? picture->get(px, y) : 0;
      bool transparent = !inside;
      if (inside && mask && px < mask->width && y < mask->height) transparent = mask->get(px, y) != 0;
      if (inside && useColor) transparent = c == key;
      // The image is black where it is transparent, so that it can be
      // ORed over a background the mask has cleared.
      image.set(dx, y, transparent ? 0 : c);
      masks.set(dx, y, transparent ? kTransparent : kOpaque);
    }
}

int addImages(HIMAGELIST handle, HBITMAP picture, HBITMAP mask, COLORREF maskColor, bool useColor) {
  std::lock_guard guard(lists().lock);
  ImageListData* list = find(handle);
  auto bitmap = vl::gdi::find<Bitmap>(picture, OBJ_BITMAP);
  if (!list || !bitmap) return -1;
  auto maskBitmap = vl::gdi::find<Bitmap>(mask, OBJ_BITMAP);
  const Raster& r = bitmap->raster;
  int n = std::max(1, r.width / list->width);
  if (!reserve(*list, list->count + n)) return -1;
  int first = list->count;
  for (int i = 0; i < n; ++i)
    writeImage(*list, first + i, &r, i * list->width, maskBitmap ? &maskBitmap->raster : nullptr, maskColor, useColor);
  list->count += n;
  return first;
}

// What is drawn for a pixel of an image.
void drawImage(const ImageListData& list, int index, HDC dcHandle, int x, int y, UINT style) {
  auto dc = vl::gdi::findDc(dcHandle);
  if (!dc) return;
  const Raster &image = list.imageRaster(), &mask = list.maskRaster(), &out = dc->raster();
  vl::gdi::RectList clip = dc->clipRects();
  std::uint32_t highlight = vl::gdi::toPixel(GetSysColor(COLOR_HIGHLIGHT));
  int blend = (style & ILD_BLEND50) ? 2 : (style & ILD_BLEND25) ? 4 : 0;  // every 2nd / 4th pixel dithered
  bool transparent = (style & ILD_TRANSPARENT) || list.background == CLR_NONE;
  std::uint32_t background = vl::gdi::toPixel(list.background == CLR_NONE ? 0 : list.background);
  for (int j = 0; j < list.height; ++j)
    for (int i = 0; i < list.width; ++i) {
      int dx = int(vl::gdi::deviceX(*dc, x + i)), dy = int(vl::gdi::deviceY(*dc, y + j));
      if (!vl::gdi::insideClip(clip, dx, dy)) continue;
      int sx = index * list.width + i;
      bool clear = mask.get(sx, j) != 0;
      std::uint32_t c;
      if (style & ILD_MASK) {
        c = clear ? 0xFFFFFF : 0;
      } else if (clear) {
        if (transparent) continue;
        c = background;
      } else {
        c = image.get(sx, j);
        if (blend && (i + j) % blend == 0) c = highlight;
      }
      out.set(dx, dy, c);
    }
}

// The drag image: a list of one image, where it shows and what it covers.
struct Drag {
  HIMAGELIST list = nullptr;
  POINT hot{0, 0};
  HWND window = nullptr;
  POINT at{0, 0};
  bool entered = false, shown = false;
  HBITMAP saved = nullptr;  // what the image covers
  POINT savedAt{0, 0};
};

Drag& drag() {
  static Drag d;
  return d;
}

void hideDrag() {
  Drag& d = drag();
  if (!d.shown) return;
  HDC dc = GetDC(d.window);
  HDC source = CreateCompatibleDC(dc);
  HGDIOBJ old = SelectObject(source, d.saved);
  BITMAP info{};
  GetObjectW(d.saved, sizeof info, &info);
  BitBlt(dc, d.savedAt.x, d.savedAt.y, info.bmWidth, info.bmHeight, source, 0, 0, SRCCOPY);
  SelectObject(source, old);
  DeleteDC(source);
  ReleaseDC(d.window, dc);
  d.shown = false;
}

void showDrag() {
  Drag& d = drag();
  if (d.shown || !d.entered) return;
  ImageListData* list = find(d.list);
  if (!list) return;
  HDC dc = GetDC(d.window);
  if (!d.saved) {
    d.saved = CreateCompatibleBitmap(dc, list->width, list->height);
    if (!d.saved) {
      ReleaseDC(d.window, dc);
      return;
    }
  }
  d.savedAt = POINT{d.at.x - d.hot.x, d.at.y - d.hot.y};
  HDC target = CreateCompatibleDC(dc);
  HGDIOBJ old = SelectObject(target, d.saved);
  BitBlt(target, 0, 0, list->width, list->height, dc, d.savedAt.x, d.savedAt.y, SRCCOPY);
  SelectObject(target, old);
  DeleteDC(target);
  drawImage(*list, 0, dc, d.savedAt.x, d.savedAt.y, ILD_TRANSPARENT);
  ReleaseDC(d.window, dc);
  d.shown = true;
}

}  // namespace

HIMAGELIST ImageList_Create(int width, int height, UINT flags, int initial, int grow) {
  if (width <= 0 || height <= 0) return nullptr;
  std::lock_guard guard(lists().lock);
  auto list = std::make_unique<ImageListData>();
  list->width = width;
  list->height = height;
  list->flags = flags;
  list->grow = std::max(1, grow);
  if (!reserve(*list, std::max(1, initial))) return nullptr;
  HIMAGELIST handle = reinterpret_cast<HIMAGELIST>(lists().next++);
  lists().lists.emplace(handle, std::move(list));
  return handle;
}

BOOL ImageList_Destroy(HIMAGELIST handle) {
  std::lock_guard guard(lists().lock);
  ImageListData* list = find(handle);
  if (!list) return FALSE;
  DeleteObject(list->image);
  DeleteObject(list->mask);
  lists().lists.erase(handle);
  return TRUE;
}

int ImageList_GetImageCount(HIMAGELIST handle) {
  std::lock_guard guard(lists().lock);
  ImageListData* list = find(handle);
  return list ? list->count : 0;
}

BOOL ImageList_GetIconSize(HIMAGELIST handle, int* width, int* height) {
  std::lock_guard guard(lists().lock);
  ImageListData* list = find(handle);
  if (!list || !width || !height) return FALSE;
  *width = list->width;
  *height = list->height;
  return TRUE;
}

int ImageList_Add(HIMAGELIST list, HBITMAP image, HBITMAP mask) { return addImages(list, image, mask, 0, false); }

int ImageList_AddMasked(HIMAGELIST list, HBITMAP image, COLORREF mask) {
  return addImages(list, image, nullptr, mask, true);
}

int ImageList_ReplaceIcon(HIMAGELIST handle, int index, HICON icon) {
  std::lock_guard guard(lists().lock);
  ImageListData* list = find(handle);
  if (!list || !icon || index < -1 || index >= list->count) return -1;
  if (index == -1) {
    if (!reserve(*list, list->count + 1)) return -1;
    index = list->count++;
  }
  writeImage(*list, index, nullptr, 0, nullptr, 0, false);
  return index;
}

BOOL ImageList_Replace(HIMAGELIST handle, int index, HBITMAP image, HBITMAP mask) {
  std::lock_guard guard(lists().lock);
  ImageListData* list = find(handle);
  auto bitmap = vl::gdi::find<Bitmap>(image, OBJ_BITMAP);
  if (!list || !bitmap || index < 0 || index >= list->count) return FALSE;
  auto maskBitmap = vl::gdi::find<Bitmap>(mask, OBJ_BITMAP);
  writeImage(*list, index, &bitmap->raster, 0, maskBitmap ? &maskBitmap->raster : nullptr, 0, false);
  return TRUE;
}

BOOL ImageList_Remove(HIMAGELIST handle, int index) {
  std::lock_guard guard(lists().lock);
  ImageListData* list = find(handle);
  if (!list || index < -1 || index >= list->count) return FALSE;
  if (index == -1) {
    list->count = 0;
    return TRUE;
  }
  const Raster &image = list->imageRaster(), &mask = list->maskRaster();
  for (int y = 0; y < list->height; ++y)
    for (int x = index * list->width; x < (list->count - 1) * list->width; ++x) {
      image.set(x, y, image.get(x + list->width, y));
      mask.set(x, y, mask.get(x + list->width, y));
    }
  --list->count;
  return TRUE;
}

BOOL ImageList_Draw(HIMAGELIST handle, int index, HDC dc, int x, int y, UINT style) {
  std::lock_guard guard(lists().lock);
  ImageListData* list = find(handle);
  if (!list || index < 0 || index >= list->count || !vl::gdi::findDc(dc)) return FALSE;
  drawImage(*list, index, dc, x, y, style);
  return TRUE;
}

BOOL ImageList_GetImageInfo(HIMAGELIST handle, int index, IMAGEINFO* info) {
  std::lock_guard guard(lists().lock);
  ImageListData* list = find(handle);
  if (!list || !info || index < 0 || index >= list->count) return FALSE;
  *info = IMAGEINFO{list->image, list->mask, 0, 0,
                    RECT{index * list->width, 0, (index + 1) * list->width, list->height}};
  return TRUE;
}

COLORREF ImageList_SetBkColor(HIMAGELIST handle, COLORREF color) {
  std::lock_guard guard(lists().lock);
  ImageListData* list = find(handle);
  if (!list) return CLR_NONE;
  COLORREF old = list->background;
  list->background = color;
  return old;
}

COLORREF ImageList_GetBkColor(HIMAGELIST handle) {
  std::lock_guard guard(lists().lock);
  ImageListData* list = find(handle);
  return list ? list->background : CLR_NONE;
}

BOOL ImageList_BeginDrag(HIMAGELIST handle, int index, int hotX, int hotY) {
  std::lock_guard guard(lists().lock);
  ImageListData* list = find(handle);
  if (!list || index < 0 || index >= list->count) return FALSE;
  ImageList_EndDrag();
  HIMAGELIST copy = ImageList_Create(list->width, list->height, list->flags, 1, 1);
  if (!copy) return FALSE;
  ImageListData* one = find(copy);
  const Raster &from = list->imageRaster(), &fromMask = list->maskRaster();
  const Raster &to = one->imageRaster(), &toMask = one->maskRaster();
  for (int y = 0; y < list->height; ++y)
    for (int x = 0; x < list->width; ++x) {
      to.set(x, y, from.get(index * list->width + x, y));
      toMask.set(x, y, fromMask.get(index * list->width + x, y));
    }
  one->count = 1;
  Drag& d = drag();
  d.list = copy;
  d.hot = POINT{hotX, hotY};
  return TRUE;
}

BOOL ImageList_DragEnter(HWND window, int x, int y) {
  std::lock_guard guard(lists().lock);
  Drag& d = drag();
  if (!d.list) return FALSE;
  hideDrag();
  d.window = window;
  d.at = POINT{x, y};
  d.entered = true;
  showDrag();
  return TRUE;
}

BOOL ImageList_DragMove(int x, int y) {
  std::lock_guard guard(lists().lock);
  Drag& d = drag();
  if (!d.list) return FALSE;
  bool shown = d.shown;
  hideDrag();
  d.at = POINT{x, y};
  if (shown) showDrag();
  return TRUE;
}

BOOL ImageList_DragShowNolock(BOOL show) {
  std::lock_guard guard(lists().lock);
  Drag& d = drag();
  if (!d.list) return FALSE;
  if (show) showDrag();
  else hideDrag();
  return TRUE;
}

BOOL ImageList_DragLeave(HWND) {
  std::lock_guard guard(lists().lock);
  Drag& d = drag();
  hideDrag();
  d.entered = false;
  return TRUE;
}

void ImageList_EndDrag() {
  std::lock_guard guard(lists().lock);
  Drag& d = drag();
  hideDrag();
  if (d.list) ImageList_Destroy(d.list);
  if (d.saved) DeleteObject(d.saved);
  d = Drag{};
}

// The framework's class.

BOOL CImageList::Create(int width, int height, UINT flags, int initial, int grow) {
  DeleteImageList();
  m_hImageList = ImageList_Create(width, height, flags, initial, grow);
  return m_hImageList ? TRUE : FALSE;
}

BOOL CImageList::Create(UINT bitmapId, int width, int grow, COLORREF maskColour) {
  CBitmap picture;
  if (!picture.LoadBitmap(bitmapId)) return FALSE;
  CSize size = picture.size();
  if (!Create(width, size.cy, ILC_COLOR32 | ILC_MASK, std::max(1, size.cx / std::max(1, width)), grow)) return FALSE;
  if (Add(&picture, maskColour) < 0) {
    DeleteImageList();
    return FALSE;
  }
  return TRUE;
}

BOOL CImageList::DeleteImageList() {
  if (!m_hImageList) return FALSE;
  ImageList_Destroy(Detach());
  return TRUE;
}

BOOL CImageList::Attach(HIMAGELIST list) {
  if (!list) return FALSE;
  m_hImageList = list;
  return TRUE;
}

HIMAGELIST CImageList::Detach() {
  HIMAGELIST list = m_hImageList;
  m_hImageList = nullptr;
  return list;
}

int CImageList::Add(HICON icon) { return ImageList_ReplaceIcon(m_hImageList, -1, icon); }
int CImageList::Add(CBitmap* bitmap, CBitmap* mask) {
  return bitmap ? ImageList_Add(m_hImageList, *bitmap, mask ? HBITMAP(*mask) : nullptr) : -1;
}
int CImageList::Add(CBitmap* bitmap, COLORREF maskColour) {
  return bitmap ? ImageList_AddMasked(m_hImageList, *bitmap, maskColour) : -1;
}
BOOL CImageList::Replace(int index, CBitmap* bitmap, CBitmap* mask) {
  return bitmap ? ImageList_Replace(m_hImageList, index, *bitmap, mask ? HBITMAP(*mask) : nullptr) : FALSE;
}
int CImageList::Replace(int index, HICON icon) { return ImageList_ReplaceIcon(m_hImageList, index, icon); }
BOOL CImageList::Remove(int index) { return ImageList_Remove(m_hImageList, index); }

SIZE CImageList::imageSize() const {
  int width = 0, height = 0;
  ImageList_GetIconSize(m_hImageList, &width, &height);
  return SIZE{width, height};
}

BOOL CImageList::Draw(CDC* dc, int index, POINT at, UINT style) {
  return dc ? ImageList_Draw(m_hImageList, index, dc->m_hDC, at.x, at.y, style) : FALSE;
}

BOOL CImageList::DragEnter(CWnd* lock, CPoint at) { return ImageList_DragEnter(lock ? lock->m_hWnd : nullptr, at.x, at.y); }
BOOL CImageList::DragLeave(CWnd* lock) { return ImageList_DragLeave(lock ? lock->m_hWnd : nullptr); }

CImageList* vl::afx::dragPicture(const std::u16string& text, HIMAGELIST images, int image, SIZE size) {
  if (size.cx <= 0 || size.cy <= 0) return nullptr;
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP picture = CreateCompatibleBitmap(screen, size.cx, size.cy);
  ReleaseDC(nullptr, screen);
  if (!dc || !picture) {
    if (dc) DeleteDC(dc);
    if (picture) DeleteObject(picture);
    return nullptr;
  }
  HGDIOBJ old = SelectObject(dc, picture);
  RECT all{0, 0, size.cx, size.cy};
  FillRect(dc, &all, GetSysColorBrush(COLOR_WINDOW));
  int left = 0;
  int width = 0, height = 0;
  if (images && image >= 0 && image < ImageList_GetImageCount(images) && ImageList_GetIconSize(images, &width, &height)) {
    ImageList_Draw(images, image, dc, 0, (size.cy - height) / 2, ILD_TRANSPARENT);
    left = width + 2;
  }
  SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
  RECT label{left + 2, 0, size.cx, size.cy};
  DrawTextW(dc, text.c_str(), int(text.size()), &label, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  SelectObject(dc, old);
  DeleteDC(dc);
  auto* list = new CImageList;
  if (!list->Create(size.cx, size.cy, ILC_COLOR32 | ILC_MASK, 1, 1) || ImageList_Add(*list, picture, nullptr) < 0) {
    delete list;
    list = nullptr;
  }
  DeleteObject(picture);
  return list;
}
