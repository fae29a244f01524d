// A text style for measuring texts: the font files and sizes of a text
// style record, and the extents of a text written in it.
//
// This host draws nothing, so extents come from the average proportions of
// the host's line fonts: a character is about 0.6 to 0.9 of the text height
// wide (narrow letters less, wide ones more), times the width factor; the
// height is the text height.
#pragma once

#include <string>

#include "gcdb/GcDbObjectId.h"
#include "gcdb/GcErrorStatus.h"
#include "gcge/GcGePoint2d.h"

class GcGiTextStyle {
public:
  double textSize() const { return m_size; }
  void setTextSize(double size) { m_size = size; }
  double xScale() const { return m_xScale; }
  void setXScale(double factor) { m_xScale = factor; }
  double obliquingAngle() const { return m_oblique; }
  void setObliquingAngle(double angle) { m_oblique = angle; }
  const GcChar* fileName() const { return m_file.c_str(); }
  void setFileName(const GcChar* name) { m_file = name ? name : u""; }
  const GcChar* bigFontFileName() const { return m_bigFont.c_str(); }
  void setBigFontFileName(const GcChar* name) { m_bigFont = name ? name : u""; }
  int loadStyleRec() const { return 0; }

  // The width (x) and height (y) of the text; len -1 for all of it.
  GcGePoint2d extents(const GcChar* text, bool penups = true, int len = -1, bool raw = false) const;

private:
  double m_size = 0.0;
  double m_xScale = 1.0;
  double m_oblique = 0.0;
  std::u16string m_file;
  std::u16string m_bigFont;
};

// Fills the style from a text style record.
Gcad::ErrorStatus fromGcDbTextStyle(GcGiTextStyle& style, GcDbObjectId textStyle);
