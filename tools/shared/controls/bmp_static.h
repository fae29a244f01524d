// A static control that shows a bitmap: the bitmap given (the caller's), or
// one of the resource module's bitmaps by id (the control's own, freed
// with it). The picture is drawn centred on the background its parent
// gives (WM_CTLCOLORSTATIC), shrunk to fit when it is larger than the
// control; a change asks for a repaint.
#pragma once

#include "platform/afx/afx.h"

class CBmpStatic : public CStatic {
 public:
  ~CBmpStatic() override;
  void setBitmap(HBITMAP bitmap);
  // The bitmap resource of the current resource module (none when the
  // module has no such bitmap).
  void setBitmapResource(UINT id);
  HBITMAP bitmap() const { return bitmap_; }
  UINT bitmapResource() const { return resourceId_; }

 protected:
  void OnPaint();
  DECLARE_MESSAGE_MAP()

 private:
  void release();
  HBITMAP bitmap_ = nullptr;
  bool owned_ = false;
  UINT resourceId_ = 0;
};
