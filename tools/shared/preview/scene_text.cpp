// Texts are drawn into the DC at once, with a font made for each line.
#include <cmath>
#include <cstring>

#include "shared/preview/preview_scene.h"

namespace {

int truncated(double v) {
  constexpr double kLimit = 1e9;
  if (!(v > -kLimit)) return int(-kLimit);
  if (v > kLimit) return int(kLimit);
  return int(v);
}

}  // namespace

void previewScene::drawText(const GcGePoint2d& point, const GcGeVector2d& direction, const char* text,
                            const double* height, const double* width, COLORREF colour, int verticalAlign,
                            int horizontalAlign, std::uint8_t, std::uint8_t italic, std::uint8_t underline,
                            std::uint8_t strikeOut) {
  (void)width;  // fonts are made with their own width
  if (!dc_ || !(drawFlags & kDrawEnabled) || !text) return;
  // 1. Device point, direction and pixel height.
  GcGePoint2d at = worldToDevice * point;
  GcGeVector2d along = worldToDevice * direction;
  double pixels = (worldToDevice * GcGeVector2d(0, height ? *height : 1.0)).length();
  if (!(pixels >= 1)) pixels = 1;
  // 2. Escapement in tenths of a degree, counter-clockwise on the screen.
  const double pi = 3.14159265358979323846;
  double e = std::atan2(along.y, along.x) * 1800 / pi;
  while (e < 0) e += 3600;
  int escapement = int(std::lround(3600 - e));
  // 3. Alignment.
  UINT align = TA_TOP;
  if (verticalAlign == 0) {
    align = TA_BASELINE;
  } else if (verticalAlign == 1) {
    align = TA_BOTTOM;
  } else if (verticalAlign == 2) {
    GcGeVector2d unit = along;
    double length = unit.length();
    if (length > 0) {
      unit /= length;
      at -= GcGeVector2d(-unit.y, unit.x) * (pixels / 2);
    }
  }
  if (horizontalAlign == 1 || horizontalAlign == 4) align |= TA_CENTER;
  else if (horizontalAlign == 2) align |= TA_RIGHT;
  // 4. The font.
  HFONT font = CreateFontA(truncated(pixels), 0, escapement, escapement, FW_DONTCARE, italic != 0, underline != 0,
                           strikeOut != 0, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                           FF_SWISS, "Verdana");
  if (!font) return;
  // 5. Drawn, and the DC as it was.
  COLORREF oldColour = SetTextColor(dc_, colour);
  int oldMode = SetBkMode(dc_, TRANSPARENT);
  UINT oldAlign = SetTextAlign(dc_, align);
  HGDIOBJ oldFont = SelectObject(dc_, font);
  TextOutA(dc_, truncated(at.x), truncated(at.y), text, int(std::strlen(text)));
  SelectObject(dc_, oldFont);
  if (oldColour != colour) SetTextColor(dc_, oldColour);
  if (oldMode != TRANSPARENT) SetBkMode(dc_, oldMode);
  if (oldAlign != align) SetTextAlign(dc_, oldAlign);
  DeleteObject(font);
}
