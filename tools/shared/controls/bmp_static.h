// A static control that shows a bitmap: the bitmap given, or one of the
// resource module's bitmaps by id. Headless the picture is kept, not drawn;
// a change asks for a repaint.
#pragma once

#include "platform/afx/afx.h"

class CBmpStatic : public CStatic {
 public:
  void setBitmap(HBITMAP bitmap);
  // The bitmap resource of the current resource module (a handle made from
  // the id, as the headless resources carry no pictures).
  void setBitmapResource(UINT id);
  HBITMAP bitmap() const { return bitmap_; }
  UINT bitmapResource() const { return resourceId_; }

 private:
  HBITMAP bitmap_ = nullptr;
  UINT resourceId_ = 0;
};
