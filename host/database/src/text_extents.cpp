#include <cstdlib>

#include "database_impl.h"
#include "gcdb/GcDbSymbolTables.h"
#include "gcdb/GcGiTextStyle.h"
#include "text_util.h"

namespace {

// Width of a character in text heights, for the host's line fonts.
double advance(char16_t c) {
  switch (c) {
  case u' ': return 0.5;
  case u'i': case u'l': case u'j': case u'!': case u'.': case u',': case u':': case u';':
  case u'\'': case u'|': case u'I': return 0.3;
  case u'f': case u't': case u'r': case u'(': case u')': case u'[': case u']': case u'-': return 0.45;
  case u'm': case u'w': case u'M': case u'W': return 0.9;
  default: return (c >= u'A' && c <= u'Z') ? 0.75 : 0.65;
  }
}

}  // namespace

GcGePoint2d GcGiTextStyle::extents(const GcChar* text, bool, int len, bool) const {
  if (!text) return {0, 0};
  double width = 0;
  for (int i = 0; text[i] && (len < 0 || i < len); ++i) width += advance(text[i]);
  return {width * m_size * m_xScale, m_size};
}

Gcad::ErrorStatus fromGcDbTextStyle(GcGiTextStyle& style, GcDbObjectId textStyle) {
  vl::db::Stub* s = textStyle.stub();
  auto* rec = s && s->object ? GcDbTextStyleTableRecord::cast(s->object) : nullptr;
  if (!rec) return Gcad::eWrongObjectType;
  GcChar* file = nullptr;
  rec->fileName(file);
  style.setFileName(file);
  std::free(file);
  GcChar* big = nullptr;
  rec->bigFontFileName(big);
  style.setBigFontFileName(big);
  std::free(big);
  style.setTextSize(rec->textSize());
  style.setXScale(rec->xScale());
  style.setObliquingAngle(rec->obliquingAngle());
  return Gcad::eOk;
}
