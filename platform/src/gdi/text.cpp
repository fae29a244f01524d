// Fonts and text with the box font: every character a cell of the font's
// average width, a visible character a block inside its cell.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "objects.h"
#include "platform/text.h"
#include "recording.h"
#include "strokes.h"

namespace vl::gdi {

FontMetrics Font::metrics() const {
  FontMetrics m;
  long long h = logFont.lfHeight == 0 ? 16 : std::llabs((long long)logFont.lfHeight);
  m.height = int(std::clamp<long long>(h, 1, 100000));
  m.ascent = std::max(1, int(std::lround(m.height * 0.8)));
  if (m.ascent > m.height) m.ascent = m.height;
  m.descent = m.height - m.ascent;
  m.averageWidth = logFont.lfWidth > 0 ? int(std::min<LONG>(logFont.lfWidth, 100000)) : std::max(1, (m.height + 1) / 2);
  return m;
}

}  // namespace vl::gdi

using namespace vl::gdi;

namespace {

template <typename Char>
HFONT createFont(const LOGFONTT<Char>* in) {
  if (!in) return nullptr;
  if (shouldFail(Failing::createFont)) return nullptr;
  auto font = std::make_shared<Font>();
  std::memcpy(&font->logFont, in, offsetof(LOGFONTW, lfFaceName));
  std::u16string face;
  if constexpr (std::is_same_v<Char, char>) {
    std::size_t n = strnlen(in->lfFaceName, LF_FACESIZE);
    face = vl::text::widen(std::string_view(in->lfFaceName, n));
  } else {
    std::size_t n = 0;
    while (n < LF_FACESIZE && in->lfFaceName[n]) ++n;
    face.assign(in->lfFaceName, n);
  }
  face.resize(std::min<std::size_t>(face.size(), LF_FACESIZE - 1));
  std::copy(face.begin(), face.end(), font->logFont.lfFaceName);
  return static_cast<HFONT>(addObject(font));
}

template <typename Char>
LOGFONTT<Char> logFont(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                       DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision,
                       DWORD quality, DWORD pitchAndFamily, const Char* face) {
  LOGFONTT<Char> f{};
  f.lfHeight = height;
  f.lfWidth = width;
  f.lfEscapement = escapement;
  f.lfOrientation = orientation;
  f.lfWeight = weight;
  f.lfItalic = BYTE(italic ? 1 : 0);
  f.lfUnderline = BYTE(underline ? 1 : 0);
  f.lfStrikeOut = BYTE(strikeOut ? 1 : 0);
  f.lfCharSet = BYTE(charSet);
  f.lfOutPrecision = BYTE(outPrecision);
  f.lfClipPrecision = BYTE(clipPrecision);
  f.lfQuality = BYTE(quality);
  f.lfPitchAndFamily = BYTE(pitchAndFamily);
  for (int i = 0; face && face[i] && i < LF_FACESIZE - 1; ++i) f.lfFaceName[i] = face[i];
  return f;
}

const Font& fontOf(const DcObject& dc) {
  static Font fallback;
  return dc.state.font ? *dc.state.font : fallback;
}

bool visibleCharacter(char16_t c) { return c > 0x20 && c != 0xA0 && c != 0x7F && !(c >= 0x80 && c < 0xA0); }

// Draws a line of text at a device point with the DC's font, alignment and
// colours; answers its advance (device pixels along the baseline).
int drawLine(DcObject& dc, double x, double y, std::u16string_view text, const INT* dx, const RECT* clipTo) {
  const Font& font = fontOf(dc);
  FontMetrics m = font.metrics();
  std::vector<int> advances(text.size(), m.averageWidth);
  if (dx)
    for (std::size_t i = 0; i < text.size(); ++i) advances[i] = dx[i];
  int width = 0;
  for (int a : advances) width += a;
  UINT align = dc.state.textAlign;
  double u0 = 0, v0 = 0;  // the text's top-left cell corner in text coordinates (u along, v down)
  switch (align & (TA_LEFT | TA_RIGHT | TA_CENTER)) {
    case TA_RIGHT: u0 = -width; break;
    case TA_CENTER: u0 = -width / 2; break;
    default: break;
  }
  switch (align & (TA_TOP | TA_BOTTOM | TA_BASELINE)) {
    case TA_BASELINE: v0 = -m.ascent; break;
    case TA_BOTTOM: v0 = -m.height; break;
    default: break;
  }
  double angle = font.logFont.lfEscapement / 1800.0 * M_PI;
  double c = std::cos(angle), s = std::sin(angle);
  if (font.logFont.lfEscapement % 900 == 0) {
    int quarter = int(((font.logFont.lfEscapement / 900) % 4 + 4) % 4);
    c = quarter == 0 ? 1 : quarter == 2 ? -1 : 0;
    s = quarter == 1 ? 1 : quarter == 3 ? -1 : 0;
  }
  auto toDevice = [&](double u, double v) { return DPoint{x + u * c + v * s, y - u * s + v * c}; };
  RectList clip = dc.clipRects();
  if (clipTo) clip = intersect(clip, *clipTo);
  if (clip.empty()) return width;
  ScanWindow window = scanWindow(dc, clip);
  Paint ink;
  ink.color = toPixel(dc.state.textColor);
  auto box = [&](double ua, double va, double ub, double vb, const Paint& paint) {
    DPoint q[4] = {toDevice(ua, va), toDevice(ub, va), toDevice(ub, vb), toDevice(ua, vb)};
    scanConvex(q, 4, window, [&](int row, int a, int b) { paintSpan(dc.raster(), clip, row, a, b, paint); });
  };
  if (dc.state.bkMode == OPAQUE && width > 0) {
    Paint back;
    back.color = toPixel(dc.state.bkColor);
    box(u0, v0, u0 + width, v0 + m.height, back);
  }
  // A block from the top of the ascent's lowest three quarters to the
  // baseline, a sixth of the cell in from each side.
  double top = v0 + m.ascent - std::max(1.0, std::round(m.ascent * 0.75)), base = v0 + m.ascent;
  double u = u0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    int a = advances[i];
    if (visibleCharacter(text[i]) && a > 0) {
      double inset = a >= 3 ? std::max(1, a / 6) : 0;
      box(u + inset, top, u + a - inset, base, ink);
    }
    u += a;
  }
  double line = std::max(1.0, std::round(m.height / 16.0));
  if (font.logFont.lfUnderline) box(u0, base + 1, u0 + width, base + 1 + line, ink);
  if (font.logFont.lfStrikeOut) {
    double mid = std::round(v0 + m.ascent * 0.6);
    box(u0, mid, u0 + width, mid + line, ink);
  }
  return width;
}

void recordText(const char* name, HDC dcHandle, const DcObject& dc, int x, int y, std::u16string text, UINT options) {
  if (!recording()) return;
  CallRecord r;
  r.name = name;
  r.dc = dcHandle;
  r.points = 1;
  r.text = std::move(text);
  r.at = POINT{x, y};
  const Font& font = fontOf(dc);
  r.height = font.logFont.lfHeight;
  r.escapement = font.logFont.lfEscapement;
  r.align = dc.state.textAlign;
  r.color = dc.state.textColor;
  r.options = options;
  std::size_t n = 0;
  while (n < LF_FACESIZE && font.logFont.lfFaceName[n]) ++n;
  r.face.assign(font.logFont.lfFaceName, n);
  record(std::move(r));
}

BOOL textOut(const char* name, HDC dcHandle, int x, int y, UINT options, const RECT* rect, std::u16string text,
             const INT* dx) {
  auto dc = findDc(dcHandle);
  if (!dc) return FALSE;
  recordText(name, dcHandle, *dc, x, y, text, options);
  bool updateCp = (dc->state.textAlign & TA_UPDATECP) != 0;
  if (updateCp) x = dc->state.position.x, y = dc->state.position.y;
  RECT deviceRect{};
  if (rect)
    deviceRect = RECT{LONG(deviceX(*dc, rect->left)), LONG(deviceY(*dc, rect->top)), LONG(deviceX(*dc, rect->right)),
                      LONG(deviceY(*dc, rect->bottom))};
  if ((options & ETO_OPAQUE) && rect) {
    Paint back;
    back.color = toPixel(dc->state.bkColor);
    fillDeviceRect(*dc, deviceRect, back);
  }
  int advance = drawLine(*dc, double(deviceX(*dc, x)), double(deviceY(*dc, y)), text, dx,
                         (options & ETO_CLIPPED) && rect ? &deviceRect : nullptr);
  if (updateCp) dc->state.position.x += advance;
  return TRUE;
}

template <typename Char>
std::u16string wideText(const Char* text, long long count) {
  if (!text || count <= 0) return {};
  if constexpr (std::is_same_v<Char, char>) return vl::text::widen(std::string_view(text, std::size_t(count)));
  else return std::u16string(text, std::size_t(count));
}

template <typename Char>
long long lengthOf(const Char* text, int count) {
  if (!text) return 0;
  if (count >= 0) return count;
  long long n = 0;
  while (text[n]) ++n;
  return n;
}

BOOL textExtent(HDC dcHandle, long long count, SIZE* size) {
  auto dc = findDc(dcHandle);
  if (!dc || !size) return FALSE;
  FontMetrics m = fontOf(*dc).metrics();
  size->cx = LONG(std::min<long long>(count * m.averageWidth, INT32_MAX));
  size->cy = m.height;
  return TRUE;
}

template <typename Char>
BOOL textMetrics(HDC dcHandle, TEXTMETRICT<Char>* out) {
  auto dc = findDc(dcHandle);
  if (!dc || !out) return FALSE;
  const Font& font = fontOf(*dc);
  FontMetrics m = font.metrics();
  *out = TEXTMETRICT<Char>{};
  out->tmHeight = m.height;
  out->tmAscent = m.ascent;
  out->tmDescent = m.descent;
  out->tmAveCharWidth = m.averageWidth;
  out->tmMaxCharWidth = m.averageWidth;
  out->tmWeight = font.logFont.lfWeight ? font.logFont.lfWeight : FW_NORMAL;
  out->tmDigitizedAspectX = out->tmDigitizedAspectY = 96;
  out->tmFirstChar = Char(0x20);
  out->tmLastChar = Char(0xFF);
  out->tmDefaultChar = Char('?');
  out->tmBreakChar = Char(' ');
  out->tmItalic = font.logFont.lfItalic;
  out->tmUnderlined = font.logFont.lfUnderline;
  out->tmStruckOut = font.logFont.lfStrikeOut;
  out->tmPitchAndFamily = font.logFont.lfPitchAndFamily;
  out->tmCharSet = font.logFont.lfCharSet;
  return TRUE;
}

// DrawText: lines broken at "\n" (and at spaces with DT_WORDBREAK), "&"
// prefixes taken out, each line placed in the rectangle.
int drawText(const char* name, HDC dcHandle, std::u16string text, RECT* rect, UINT format) {
  auto dc = findDc(dcHandle);
  if (!dc || !rect) return 0;
  FontMetrics m = fontOf(*dc).metrics();
  if (!(format & DT_NOPREFIX)) {
    std::u16string plain;
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (text[i] == u'&' && i + 1 < text.size()) ++i;
      else if (text[i] == u'&') continue;
      plain.push_back(text[i]);
    }
    text = std::move(plain);
  }
  std::vector<std::u16string> lines;
  if (format & DT_SINGLELINE) {
    std::u16string one;
    for (char16_t ch : text)
      if (ch != u'\n' && ch != u'\r') one.push_back(ch);
    lines.push_back(one);
  } else {
    std::u16string current;
    for (char16_t ch : text) {
      if (ch == u'\r') continue;
      if (ch == u'\n') {
        lines.push_back(current);
        current.clear();
      } else {
        current.push_back(ch);
      }
    }
    lines.push_back(current);
    if (format & DT_WORDBREAK) {
      long long most = std::max<long long>(1, (rect->right - rect->left) / std::max(1, m.averageWidth));
      std::vector<std::u16string> wrapped;
      for (const std::u16string& line : lines) {
        std::u16string rest = line;
        while ((long long)rest.size() > most) {
          std::size_t cut = rest.rfind(u' ', std::size_t(most));
          if (cut == std::u16string::npos || cut == 0) cut = std::size_t(most);
          wrapped.push_back(rest.substr(0, cut));
          rest = rest.substr(cut < rest.size() && rest[cut] == u' ' ? cut + 1 : cut);
        }
        wrapped.push_back(rest);
      }
      lines = std::move(wrapped);
    }
  }
  int height = int(lines.size()) * m.height;
  long long widest = 0;
  for (const auto& line : lines) widest = std::max<long long>(widest, (long long)line.size() * m.averageWidth);
  if (format & DT_CALCRECT) {
    rect->right = LONG(rect->left + std::min<long long>(widest, INT32_MAX / 2));
    rect->bottom = rect->top + height;
    return height;
  }
  if (recording()) recordText(name, dcHandle, *dc, rect->left, rect->top, text, format);
  int y = rect->top;
  if (format & DT_SINGLELINE) {
    if (format & DT_VCENTER) y = rect->top + (rect->bottom - rect->top - m.height) / 2;
    else if (format & DT_BOTTOM) y = rect->bottom - m.height;
  }
  UINT savedAlign = dc->state.textAlign;
  dc->state.textAlign = TA_LEFT | TA_TOP;
  RECT deviceRect{LONG(deviceX(*dc, rect->left)), LONG(deviceY(*dc, rect->top)), LONG(deviceX(*dc, rect->right)),
                  LONG(deviceY(*dc, rect->bottom))};
  for (const auto& line : lines) {
    long long w = (long long)line.size() * m.averageWidth;
    long long x = rect->left;
    if (format & DT_CENTER) x = rect->left + (rect->right - rect->left - w) / 2;
    else if (format & DT_RIGHT) x = rect->right - w;
    drawLine(*dc, double(deviceX(*dc, x)), double(deviceY(*dc, y)), line, nullptr,
             (format & DT_NOCLIP) ? nullptr : &deviceRect);
    y += m.height;
  }
  dc->state.textAlign = savedAlign;
  return height;
}

}  // namespace

HFONT CreateFontIndirectA(const LOGFONTA* font) { return createFont(font); }
HFONT CreateFontIndirectW(const LOGFONTW* font) { return createFont(font); }

HFONT CreateFontA(int height, int width, int escapement, int orientation, int weight, DWORD italic, DWORD underline,
                  DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision, DWORD quality,
                  DWORD pitchAndFamily, LPCSTR face) {
  LOGFONTA f = logFont(height, width, escapement, orientation, weight, italic, underline, strikeOut, charSet,
                       outPrecision, clipPrecision, quality, pitchAndFamily, face);
  return createFont(&f);
}

HFONT CreateFontW(int height, int width, int escapement, int orientation, int weight, DWORD italic, DWORD underline,
                  DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision, DWORD quality,
                  DWORD pitchAndFamily, LPCWSTR face) {
  LOGFONTW f = logFont(height, width, escapement, orientation, weight, italic, underline, strikeOut, charSet,
                       outPrecision, clipPrecision, quality, pitchAndFamily, face);
  return createFont(&f);
}

BOOL TextOutA(HDC dc, int x, int y, LPCSTR text, int count) {
  if (count < 0) return FALSE;
  return textOut("TextOutA", dc, x, y, 0, nullptr, wideText(text, count), nullptr);
}

BOOL TextOutW(HDC dc, int x, int y, LPCWSTR text, int count) {
  if (count < 0) return FALSE;
  return textOut("TextOutW", dc, x, y, 0, nullptr, wideText(text, count), nullptr);
}

BOOL ExtTextOutA(HDC dc, int x, int y, UINT options, const RECT* rect, LPCSTR text, UINT count, const INT* dx) {
  return textOut("ExtTextOutA", dc, x, y, options, rect, wideText(text, count), dx);
}

BOOL ExtTextOutW(HDC dc, int x, int y, UINT options, const RECT* rect, LPCWSTR text, UINT count, const INT* dx) {
  return textOut("ExtTextOutW", dc, x, y, options, rect, wideText(text, count), dx);
}

BOOL GetTextExtentPoint32A(HDC dc, LPCSTR text, int count, SIZE* size) {
  if (count < 0 || (!text && count > 0)) return FALSE;
  return textExtent(dc, count, size);
}

BOOL GetTextExtentPoint32W(HDC dc, LPCWSTR text, int count, SIZE* size) {
  if (count < 0 || (!text && count > 0)) return FALSE;
  return textExtent(dc, count, size);
}

BOOL GetTextMetricsA(HDC dc, TEXTMETRICA* metrics) { return textMetrics(dc, metrics); }
BOOL GetTextMetricsW(HDC dc, TEXTMETRICW* metrics) { return textMetrics(dc, metrics); }

int DrawTextA(HDC dc, LPCSTR text, int count, RECT* rect, UINT format) {
  return drawText("DrawTextA", dc, wideText(text, lengthOf(text, count)), rect, format);
}

int DrawTextW(HDC dc, LPCWSTR text, int count, RECT* rect, UINT format) {
  return drawText("DrawTextW", dc, wideText(text, lengthOf(text, count)), rect, format);
}
