// The preview control of the tool dialogs: a dialog button that owns a
// preview scene and paints it (progressively: a paint that does not finish
// asks for the next). Attached to its window (DDX_Control, SubclassDlgItem)
// it takes its client rectangle as the scene's viewport at one world unit
// a pixel until the owner zooms.
//
// The owner fills `scene` and zooms with zoomBy, zoomAt or the scene's own
// zoomWindow; redraw asks for a repaint.
#pragma once

#include <cstdint>

#include "gcge/GcGePoint2d.h"
#include "platform/afx/afx.h"
#include "shared/preview/cursor_set.h"
#include "shared/preview/preview_scene.h"

class previewBtn : public CButton {
 public:
  previewBtn() = default;
  ~previewBtn() override = default;

  // Widens (positive factor) or narrows the scene's requested window by
  // the factor times its diagonal on each side, shows it and repaints.
  void zoomBy(double factor);
  // zoomBy, keeping the world point under the device point in place.
  void zoomAt(double factor, const GcGePoint2d& devicePoint);
  // The client rectangle becomes the viewport (zoomWindow with the current
  // window), the line pattern "DASH" (10, -10, 0, -10) joins the scene's
  // line types and the cursor tracker is bound to the window.
  void attachWindow();
  // Invalidates the control (with erasing) when its window exists and is
  // visible.
  void redraw();

  // The bit of `modeWord` set at the end of a complete paint and cleared
  // at the start of every paint.
  static constexpr std::uint32_t kPainted = 0x100;

  previewScene scene;
  previewCursorSet cursor;
  std::uint32_t modeWord = 0;

 protected:
  void PreSubclassWindow() override;
  void OnPaint();
  BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  DECLARE_MESSAGE_MAP()
};
