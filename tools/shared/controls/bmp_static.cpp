#include "shared/controls/bmp_static.h"

void CBmpStatic::setBitmap(HBITMAP bitmap) {
  bitmap_ = bitmap;
  resourceId_ = 0;
  if (m_hWnd) {
    SetBitmap(bitmap);
    Invalidate();
  }
}

void CBmpStatic::setBitmapResource(UINT id) {
  setBitmap(reinterpret_cast<HBITMAP>(static_cast<ULONG_PTR>(id)));
  resourceId_ = id;
}
