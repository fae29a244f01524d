// The GDI slide painter: a slide replayed into a bitmap of a menu cell's
// size on a memory DC, off the screen and on a worker thread, then copied to
// the cell whenever it paints.
//
// It draws at `supersampling` times the size (pen widths too) into a large
// bitmap that exists only during one replay and reduces it with halftone
// stretching at the end, for smooth pictures; a DC that cannot stretch
// bitmaps, or a large bitmap that cannot be made, draws at the real size
// with a 1-pixel pen. The slide keeps its proportions, centred, y upwards.
// Colour numbers become colours through SETUPKIT.VMX's extensionColorProc.
//
// Every operation answers false while the cancel flag it is linked to is
// set, so a replay stops within one record; `end` still restores the DC and
// reduces what was drawn, and the picture is ready only after a replay that
// was not cancelled.
//
// Threads: prepared, asked and copied on the dialog's thread, drawn on one
// worker at a time; the dialog's thread reads the picture only once `isReady`
// answers true, which `end` sets after its last drawing call.
#pragma once

#include <atomic>

#include "platform/gdi.h"
#include "shared/base/no_copy.h"
#include "shared/jobs/job.h"
#include "shared/slides/slide.h"

class vlAdeskSLD_GR_GDI final : public vlAdeskSLD::GR, vlNoCopy {
 public:
  vlAdeskSLD_GR_GDI() = default;
  ~vlAdeskSLD_GR_GDI();

  // A fresh picture of the size (nothing drawn, not ready); false (and an
  // empty painter) for a size that is not positive or when the bitmap or
  // the DC cannot be made.
  bool prepare(int width, int height);
  // Deletes the picture: no bitmap, no DC, a size of 0, not ready, linked to
  // the painter's own cancel flag (never set).
  void reset();
  void setBackground(COLORREF color) { background_ = color; }
  // Taken only when n > 0.
  void setSupersampling(int n) {
    if (n > 0) supersampling_ = n;
  }
  void setCancelFlag(const vlMT::cancelFlag* flag) { cancel_ = flag ? flag : &ownCancel_; }
  bool isReady() const { return ready_.load(std::memory_order_acquire); }
  // Copies the picture (width x height from its origin) to `position` of the
  // target DC with the raster operation; nothing without a picture.
  void blit(HDC target, POINT position, DWORD rop) const;

  int supersampling() const { return supersampling_; }
  // The DC the picture is drawn on, null when there is none.
  HDC deviceContext() const { return dc_; }

  bool begin(double highX, double highY, double aspectRatio) override;
  bool setColor(int color) override;
  bool drawVector(const vlAdeskSLD::Point& from, const vlAdeskSLD::Point& to) override;
  bool fillSolid(const vlAdeskSLD::Point* points, int count) override;
  bool end() override;

 private:
  bool cancelled() const { return cancel_->load(std::memory_order_relaxed); }
  POINT map(const vlAdeskSLD::Point& point) const;
  void deleteLarge();

  HBITMAP bitmap_ = nullptr;
  HDC dc_ = nullptr;
  int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  COLORREF background_ = 0;
  COLORREF foreground_ = 0xFFFFFF;
  int supersampling_ = 1;
  int penWidth_ = 1;
  std::atomic<bool> ready_{false};
  float scaleX_ = 0, scaleY_ = 0;
  int offsetX_ = 0, offsetY_ = 0;
  vlMT::cancelFlag ownCancel_{false};
  const vlMT::cancelFlag* cancel_ = &ownCancel_;
  COLORREF savedBrushColor_ = 0, savedPenColor_ = 0;
  HGDIOBJ oldBrush_ = nullptr, oldPen_ = nullptr;
  HPEN pen_ = nullptr;      // a pen made here (pen width above 1)
  HBRUSH brush_ = nullptr;  // the stock DC brush while drawing
  HBITMAP largeBitmap_ = nullptr;
  HDC largeDc_ = nullptr;
  int savedLeft_ = 0, savedTop_ = 0;
  // The colour procedure, asked once per replay until it is bound.
  bool colorProcAsked_ = false;
};
