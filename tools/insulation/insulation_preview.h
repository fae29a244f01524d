// The insulation dialog's preview: a vertical strip as wide as the band on
// a black ground, with the band's curves (one pattern unit or one line-type
// period) repeated down it in red, between two white edge lines.
//
// The point lists of a paint pass are worked out apart from the device
// context (previewFrame, previewShapes), so they can be checked on their
// own; OnPaint only hands them to the device context.
#pragma once

#include <vector>

#include "gcge/GcArray.h"
#include "gcge/GcGeCurve2d.h"
#include "platform/afx/afx.h"

namespace insulation {

// The scale and offsets of one paint: `scale` pixels per model unit,
// `passes` copies, the first at `offset` (model units), each next one
// `length` further down.
struct previewFrameInfo {
  double scale = 0;
  double copies = 0;
  int passes = 0;
  double offsetX = 0, offsetY = 0;
  int leftEdge = 0, rightEdge = 0;
  bool empty = true;  // a zero width or length paints only the ground
};
previewFrameInfo previewFrame(int clientWidth, int clientHeight, double width, double length);

// One shape to paint: an open polyline, or a filled polygon (composites
// and other curves made of pieces).
struct previewShape {
  std::vector<POINT> points;
  bool filled = false;
};
// The shapes of one pass of the curves at the offset (model units) and
// scale: each point P becomes the pixel trunc((P + offset) * scale), y
// growing downwards. A list of exactly two points on one pixel gets its
// second point one pixel lower, so a dot stays visible.
std::vector<previewShape> previewShapes(const GcGeCurve2dPtrArray& curves, double offsetX, double offsetY,
                                        double scale);

}  // namespace insulation

class insulationPreview : public CStatic {
 public:
  insulationPreview() = default;
  ~insulationPreview() override;

  // Takes every curve of source (which is left empty) in place of the
  // curves held, with the repeat length and strip width; unless
  // keepOrientation, the curves are turned a quarter turn about the
  // origin. The caller repaints.
  void setContent(GcGeCurve2dPtrArray& source, double length, double width, bool keepOrientation);

  const GcGeCurve2dPtrArray& curves() const { return curves_; }
  double length() const { return length_; }
  double width() const { return width_; }

 protected:
  void OnPaint();
  DECLARE_MESSAGE_MAP()

 private:
  GcGeCurve2dPtrArray curves_;
  double length_ = 0;
  double width_ = 0;
};
