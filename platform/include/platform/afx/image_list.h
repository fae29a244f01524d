// Image lists: pictures of one size side by side in a strip bitmap with a
// mask (white where the picture is transparent), drawn onto DCs, and the
// drag image that follows the mouse over a window while something is
// dragged. CImageList is the framework's class over an image list handle.
//
// Icons carry no picture here, so an icon adds a wholly transparent image.
// A bitmap adds as many images as its width holds (at least one; a narrower
// bitmap fills the image from its left, the rest transparent).
#pragma once

#include <vector>

#include "platform/afx/gdi_classes.h"
#include "platform/afx/messages.h"
#include "platform/resources.h"

// Icons of resource modules (ICON lines, templates.h). The handle stands
// for the module's icon; a null module gives the system's icons
// (IDI_APPLICATION ...). Null and ERROR_RESOURCE_NAME_NOT_FOUND when the
// module has no such icon. Names are numbers (MAKEINTRESOURCE).
constexpr WORD IDI_APPLICATION = 32512;
constexpr WORD IDI_HAND = 32513;
constexpr WORD IDI_QUESTION = 32514;
constexpr WORD IDI_EXCLAMATION = 32515;
constexpr WORD IDI_ASTERISK = 32516;
HICON LoadIconW(HINSTANCE module, LPCWSTR name);
HICON LoadIconA(HINSTANCE module, LPCSTR name);
BOOL DestroyIcon(HICON icon);

// Image list flags (ILC_MASK gives every image a mask; the colour depth is
// always 32 bits).
constexpr UINT ILC_MASK = 0x0001;
constexpr UINT ILC_COLOR = 0x0000;
constexpr UINT ILC_COLOR4 = 0x0004;
constexpr UINT ILC_COLOR8 = 0x0008;
constexpr UINT ILC_COLOR24 = 0x0018;
constexpr UINT ILC_COLOR32 = 0x0020;
constexpr int LVSIL_NORMAL = 0;
constexpr int LVSIL_SMALL = 1;
constexpr int LVSIL_STATE = 2;
constexpr int TVSIL_NORMAL = 0;
constexpr int TVSIL_STATE = 2;

// Drawing styles.
constexpr UINT ILD_NORMAL = 0x0000;
constexpr UINT ILD_TRANSPARENT = 0x0001;
constexpr UINT ILD_BLEND25 = 0x0002;
constexpr UINT ILD_FOCUS = ILD_BLEND25;
constexpr UINT ILD_BLEND50 = 0x0004;
constexpr UINT ILD_SELECTED = ILD_BLEND50;
constexpr UINT ILD_BLEND = ILD_BLEND50;
constexpr UINT ILD_MASK = 0x0010;
constexpr COLORREF CLR_NONE = 0xFFFFFFFF;
constexpr COLORREF CLR_DEFAULT = 0xFF000000;

struct IMAGEINFO {
  HBITMAP hbmImage;  // the list's strip bitmaps (the list's own)
  HBITMAP hbmMask;
  int Unused1;
  int Unused2;
  RECT rcImage;  // the image's place in the strips
};

HIMAGELIST ImageList_Create(int width, int height, UINT flags, int initial, int grow);
BOOL ImageList_Destroy(HIMAGELIST list);
int ImageList_GetImageCount(HIMAGELIST list);
BOOL ImageList_GetIconSize(HIMAGELIST list, int* width, int* height);
// The index of the first image added; -1 on failure.
int ImageList_Add(HIMAGELIST list, HBITMAP image, HBITMAP mask);
// The pixels of the colour are transparent (and black in the image).
int ImageList_AddMasked(HIMAGELIST list, HBITMAP image, COLORREF mask);
// Index -1 appends.
int ImageList_ReplaceIcon(HIMAGELIST list, int index, HICON icon);
inline int ImageList_AddIcon(HIMAGELIST list, HICON icon) { return ImageList_ReplaceIcon(list, -1, icon); }
BOOL ImageList_Replace(HIMAGELIST list, int index, HBITMAP image, HBITMAP mask);
// Index -1 removes all.
BOOL ImageList_Remove(HIMAGELIST list, int index);
// ILD_NORMAL fills the transparent part with the list's background colour
// (transparent when it is CLR_NONE), ILD_TRANSPARENT leaves it, ILD_MASK
// draws the mask, ILD_BLEND50 and ILD_BLEND25 mix the highlight colour in.
BOOL ImageList_Draw(HIMAGELIST list, int index, HDC dc, int x, int y, UINT style);
BOOL ImageList_GetImageInfo(HIMAGELIST list, int index, IMAGEINFO* info);
COLORREF ImageList_SetBkColor(HIMAGELIST list, COLORREF color);
COLORREF ImageList_GetBkColor(HIMAGELIST list);

// Dragging: one drag image for the process. BeginDrag takes a copy of the
// image with its hot spot; DragEnter shows it over the window with the hot
// spot at (x, y) of the window, DragMove moves it, DragLeave takes it off
// again, leaving the window as it was; EndDrag ends the drag.
BOOL ImageList_BeginDrag(HIMAGELIST list, int index, int hotX, int hotY);
BOOL ImageList_DragEnter(HWND window, int x, int y);
BOOL ImageList_DragMove(int x, int y);
BOOL ImageList_DragShowNolock(BOOL show);
BOOL ImageList_DragLeave(HWND window);
void ImageList_EndDrag();

class CDC;
class CWnd;

class CImageList {
 public:
  CImageList() = default;
  virtual ~CImageList() { DeleteImageList(); }
  CImageList(const CImageList&) = delete;
  CImageList& operator=(const CImageList&) = delete;

  BOOL Create(int width, int height, UINT flags, int initial, int grow);
  // The images of a BITMAP resource of the current resource module, cut
  // `width` pixels wide; the mask colour is transparent.
  BOOL Create(UINT bitmapId, int width, int grow, COLORREF maskColour);
  BOOL DeleteImageList();
  BOOL Attach(HIMAGELIST list);
  HIMAGELIST Detach();
  // Answer the new image's index, -1 when the list was not created.
  int Add(HICON icon);
  int Add(CBitmap* bitmap, CBitmap* mask);
  int Add(CBitmap* bitmap, COLORREF maskColour);
  BOOL Replace(int index, CBitmap* bitmap, CBitmap* mask);
  int Replace(int index, HICON icon);
  BOOL Remove(int index);
  int GetImageCount() const { return ImageList_GetImageCount(m_hImageList); }
  SIZE imageSize() const;
  BOOL Draw(CDC* dc, int index, POINT at, UINT style);
  BOOL GetImageInfo(int index, IMAGEINFO* info) const { return ImageList_GetImageInfo(m_hImageList, index, info); }
  COLORREF SetBkColor(COLORREF color) { return ImageList_SetBkColor(m_hImageList, color); }
  COLORREF GetBkColor() const { return ImageList_GetBkColor(m_hImageList); }

  BOOL BeginDrag(int index, CPoint hotSpot) { return ImageList_BeginDrag(m_hImageList, index, hotSpot.x, hotSpot.y); }
  static BOOL DragEnter(CWnd* lock, CPoint at);
  static BOOL DragMove(CPoint at) { return ImageList_DragMove(at.x, at.y); }
  static BOOL DragLeave(CWnd* lock);
  static void EndDrag() { ImageList_EndDrag(); }
  static BOOL DragShowNolock(BOOL show) { return ImageList_DragShowNolock(show); }

  HIMAGELIST m_hImageList = nullptr;
  HIMAGELIST GetSafeHandle() const { return m_hImageList; }
  operator HIMAGELIST() const { return m_hImageList; }
};
