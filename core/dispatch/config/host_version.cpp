#include "dispatch/config/host_version.h"

#include <cmath>
#include <cstdint>

#include "platform/registry.h"

DWORD packVersion(double version) {
  if (!(version > -2147483648.0 && version < 2147483648.0))
    return 0;
  double whole = std::floor(version);
  double fraction = version - whole;
  auto thousandths = static_cast<std::int32_t>(fraction * 1000 + 0.5);
  std::int32_t minor = thousandths / 10;
  auto major = static_cast<std::uint32_t>(static_cast<std::int32_t>(whole));
  return (major << 16) + static_cast<std::uint32_t>(minor);
}

REGSAM registryView(int configured) {
  if (configured == 0)
    return KEY_WOW64_32KEY;
  if (configured == 1)
    return KEY_WOW64_64KEY;
  return 0;
}

namespace {

char16_t upperAscii(char16_t c) { return c >= u'a' && c <= u'z' ? char16_t(c - 32) : c; }

// The first `prefix.size()` characters of `text` equal `prefix` without case.
bool startsWithNoCase(const std::u16string& text, std::u16string_view prefix) {
  if (text.size() < prefix.size())
    return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (upperAscii(text[i]) != upperAscii(prefix[i]))
      return false;
  return true;
}

}  // namespace

int hostKindOfProduct(const std::u16string& productName) {
  static constexpr std::u16string_view verticals[] = {
      u"Autodesk Architectural Desktop", u"AutoCAD Architecture", u"Autodesk MAP",
      u"Autodesk AutoCAD MAP",           u"Autodesk Civil 3D",    u"Autodesk AutoCAD Civil 3D",
      u"Autodesk Mechanical Desktop",    u"AutoCAD MEP"};
  for (auto name : verticals)
    if (startsWithNoCase(productName, name))
      return HOST_ACAD_VERTICAL;
  if (startsWithNoCase(productName, u"AutoCAD LT"))
    return HOST_ACAD_LT;
  return HOST_ACAD;
}

namespace {

int readNumber(const std::u16string& text, std::size_t& at) {
  int value = 0;
  while (at < text.size() && text[at] >= u'0' && text[at] <= u'9') {
    if (value < 100000000)
      value = value * 10 + (text[at] - u'0');
    ++at;
  }
  return value;
}

}  // namespace

void hostVersionOfPath(const std::u16string& regPath, int* major, int* minor) {
  std::u16string rest = regPath;
  auto last = rest.rfind(u'\\');
  rest = last == std::u16string::npos ? std::u16string() : rest.substr(0, last);
  auto previous = rest.rfind(u'\\');
  std::u16string component = previous == std::u16string::npos ? rest : rest.substr(previous + 1);
  std::size_t at = 0;
  if (at < component.size() && component[at] == u'R')
    ++at;
  *major = readNumber(component, at);
  *minor = 0;
  if (at < component.size() && component[at] == u'.') {
    ++at;
    *minor = readNumber(component, at);
  }
}

int hostVersionYear(int kind, int major, int minor) {
  if (kind == HOST_ACAD_LT) {
    switch (major) {
      case 7: return 2000;
      case 8: return 2002;
      case 9: return 2004;
      case 10: return 2005;
      case 11: return 2006;
      case 12: return 2007;
      case 13: return 2008;
      case 14: return 2009;
      case 15: return 2010;
      case 16: return 2011;
      case 17: return 2012;
      case 18: return 2013;
      case 19: return 2014;
      case 20: return 2014;
      case 2000: return 2000;
      default: return 2012;
    }
  }
  if (kind == HOST_ACAD || kind == HOST_ACAD_VERTICAL) {
    if (major == 15)
      return 2000;
    static constexpr int years[][3] = {
        {2004, 2005, 2006},  // 16
        {2007, 2008, 2009},  // 17
        {2010, 2011, 2012},  // 18
        {2013, 2014, 0},     // 19
        {2015, 0, 0},        // 20
    };
    if (major >= 16 && major <= 20 && minor >= 0 && minor <= 2) {
      int year = years[major - 16][minor];
      if (year)
        return year;
    }
  }
  return 2012;
}
