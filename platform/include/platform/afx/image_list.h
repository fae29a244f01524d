// CImageList: a counted list of pictures. Nothing is drawn; the list keeps
// how many images it holds and which icons or bitmaps were added.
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

// Image list flags the product passes (kept, not used).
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

class CImageList {
 public:
  CImageList() = default;
  ~CImageList() { DeleteImageList(); }
  CImageList(const CImageList&) = delete;
  CImageList& operator=(const CImageList&) = delete;

  BOOL Create(int width, int height, UINT flags, int initial, int grow);
  // A list of `count` pictures cut from a bitmap resource.
  BOOL Create(UINT bitmapId, int width, int grow, DWORD maskColour);
  BOOL DeleteImageList();
  // Answer the new image's index, -1 when the list was not created.
  int Add(HICON icon);
  int Add(CBitmap* bitmap, CBitmap* mask);
  int Add(CBitmap* bitmap, DWORD maskColour);
  BOOL Remove(int index);
  int GetImageCount() const { return int(images_.size()); }
  SIZE imageSize() const { return SIZE{width_, height_}; }

  HIMAGELIST m_hImageList = nullptr;
  HIMAGELIST GetSafeHandle() const { return m_hImageList; }
  operator HIMAGELIST() const { return m_hImageList; }

 private:
  std::vector<const void*> images_;
  LONG width_ = 0, height_ = 0;
};
