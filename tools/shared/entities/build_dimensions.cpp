// Linear dimensions and their style overrides.
#include <cmath>

#include "shared/entities/build_common.h"
#include "shared/entities/ent_builders.h"

using namespace vl::entities;

namespace {

void beginOverrides(chainWriter& w) {
  w.str(1001, "ACAD");
  w.str(1000, "DSTYLE");
  w.str(1002, "{");
}

void realOverride(chainWriter& w, int variable, double value) {
  w.integer(1070, variable);
  w.real(1040, value);
}

void intOverride(chainWriter& w, int variable, int value) {
  w.integer(1070, variable);
  w.integer(1070, value);
}

}  // namespace

namespace entBuilder2D {

resbuf_16* dimension(const entProps& props, const GcGePoint2d& first, const GcGePoint2d& second,
                     const GcGePoint2d& linePoint, const char* style, double rotation,
                     double extensionLength, const char* text, bool ucsHorizontal, double dimScale,
                     const GcGeMatrix2d& ucsToWcs) {
  if (first.isEqualTo(second)) return nullptr;
  GcGePoint2d p1 = first, p2 = second;
  double offset = 0.0;
  bool extension = extensionLength > 0.0;
  if (extension) {
    // Distances along the extension lines from the dimension line.
    GcGeVector2d across(-std::sin(rotation), std::cos(rotation));
    double s1 = (p1 - linePoint).dotProduct(across), s2 = (p2 - linePoint).dotProduct(across);
    if (std::fabs(s1) > std::fabs(s2)) p1 -= across * (s1 - s2);
    else p2 -= across * (s2 - s1);
    double nearer = std::min(std::fabs(s1), std::fabs(s2));
    if (dimScale <= 0.0) dimScale = 1.0;
    offset = std::max(0.0, nearer - extensionLength) / dimScale;
  }
  return build("DIMENSION", props, [&](chainWriter& w) {
    w.str(100, "AcDbDimension");
    w.point(10, linePoint);
    w.integer(70, 32);
    w.str(1, text ? text : "<>");
    if (style) w.str(3, style);
    if (ucsHorizontal) {
      GcGeVector2d x = GcGeVector2d::kXAxis;
      x.transformBy(ucsToWcs);
      w.real(51, -std::atan2(x.y, x.x));
    }
    w.str(100, "AcDbAlignedDimension");
    w.point(13, p1);
    w.point(14, p2);
    w.real(50, rotation);
    w.str(100, "AcDbRotatedDimension");
    if (extension) {
      beginOverrides(w);
      realOverride(w, 40, dimScale);
      realOverride(w, 42, offset);
      w.str(1002, "}");
    }
  });
}

resbuf_16* dimOverrides(double dimScale, int showFirst, int showSecond, double arrowSize, double textHeight,
                        int textAbove, int textInsideHorizontal, const char* arrowBlock1,
                        const char* arrowBlock2, int textColor, int textInside) {
  resbuf_16* head = nullptr;
  chainWriter w(&head);
  beginOverrides(w);
  if (dimScale > 0.0) realOverride(w, 40, dimScale);
  if (showFirst != -1) intOverride(w, 75, showFirst == 0 ? 1 : 0);
  if (showSecond != -1) intOverride(w, 76, showSecond == 0 ? 1 : 0);
  if (arrowSize > 0.0) realOverride(w, 41, arrowSize);
  if (textHeight > 0.0) realOverride(w, 140, textHeight);
  if (textAbove != -1) intOverride(w, 77, textAbove);
  if (textInsideHorizontal != -1) intOverride(w, 73, textInsideHorizontal);
  if (arrowBlock1 && *arrowBlock1) {
    w.integer(1070, 343);
    w.str(1005, arrowBlock1);
  }
  if (arrowBlock2 && *arrowBlock2) {
    w.integer(1070, 344);
    w.str(1005, arrowBlock2);
  }
  if (textColor != -1) intOverride(w, 178, textColor);
  if (textInside != -1) intOverride(w, 174, textInside);
  w.str(1002, "}");
  return w.finish(head);
}

}  // namespace entBuilder2D
