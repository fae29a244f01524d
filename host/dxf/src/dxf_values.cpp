#include "dxf_values.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "platform/text.h"

namespace vl::dxf {

namespace {

std::string_view trim(std::string_view t) {
  while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
  while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.remove_suffix(1);
  return t;
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

namespace {

// Powers of ten that doubles hold exactly.
constexpr double kExactPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                   1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// A plain decimal ("-12.375") of at most 15 digits: its digits and the
// power of ten are exact doubles, so one division rounds correctly.
bool plainDecimal(std::string_view text, double& out) {
  const char* p = text.data();
  const char* const end = p + text.size();
  bool negative = false;
  if (p != end && *p == '-') {
    negative = true;
    ++p;
  }
  std::uint64_t digits = 0;
  int count = 0, fraction = 0;
  for (; p != end && *p >= '0' && *p <= '9'; ++p, ++count) digits = digits * 10 + (*p - '0');
  if (p != end && *p == '.') {
    ++p;
    for (; p != end && *p >= '0' && *p <= '9'; ++p, ++count, ++fraction) digits = digits * 10 + (*p - '0');
  }
  if (p != end || count == 0 || count > 15) return false;
  double v = static_cast<double>(digits) / kExactPowers[fraction];
  out = negative ? -v : v;
  return true;
}

}  // namespace

bool parseReal(std::string_view text, double& out) {
  if (plainDecimal(text, out)) return true;
  text = trim(text);
  if (text.empty()) return false;
  if (text.front() == '+') text.remove_prefix(1);
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && ptr == text.data() + text.size() && std::isfinite(out);
}

bool parseInt(std::string_view text, std::int64_t& out) {
  // Short plain numbers first.
  if (!text.empty() && text.size() <= 18) {
    std::size_t i = text[0] == '-' ? 1 : 0;
    std::int64_t v = 0;
    std::size_t first = i;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) v = v * 10 + (text[i] - '0');
    if (i == text.size() && i > first) {
      out = first ? -v : v;
      return true;
    }
  }
  text = trim(text);
  if (text.empty()) return false;
  if (text.front() == '+') text.remove_prefix(1);
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  if (ec == std::errc() && ptr == text.data() + text.size()) return true;
  // Some writers give integers as reals ("1.0").
  double d;
  if (parseReal(text, d) && d == std::floor(d) && std::abs(d) < 9.2e18) {
    out = static_cast<std::int64_t>(d);
    return true;
  }
  return false;
}

bool parseHex(std::string_view text, std::uint64_t& out) {
  if (!text.empty() && text.size() <= 16) {
    std::uint64_t v = 0;
    std::size_t i = 0;
    for (int d; i < text.size() && (d = hexDigit(text[i])) >= 0; ++i) v = v << 4 | static_cast<unsigned>(d);
    if (i == text.size()) {
      out = v;
      return true;
    }
  }
  text = trim(text);
  if (text.empty()) return false;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out, 16);
  return ec == std::errc() && ptr == text.data() + text.size();
}

bool parseBinary(std::string_view text, std::string& out) {
  text = trim(text);
  if (text.size() % 2) return false;
  out.resize(text.size() / 2);
  for (std::size_t i = 0; i < out.size(); ++i) {
    int hi = hexDigit(text[2 * i]), lo = hexDigit(text[2 * i + 1]);
    if (hi < 0 || lo < 0) return false;
    out[i] = static_cast<char>(hi * 16 + lo);
  }
  return true;
}

void appendReal(std::string& out, double v, int precision) {
  char buf[64];
  if (v == 0) v = 0;  // no negative zero
  char* end;
  if (precision >= 16 || precision < 0) {
    end = std::to_chars(buf, buf + sizeof buf, v).ptr;
  } else {
    end = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, precision).ptr;
    // Trailing zeros of the fraction say nothing.
    char* dot = std::find(buf, end, '.');
    if (dot != end) {
      while (end > dot + 2 && end[-1] == '0') --end;
    }
  }
  // Reals keep a decimal point so that every reader sees a real.
  bool hasPoint = false;
  for (char* c = buf; c != end; ++c)
    if (*c == '.' || *c == 'e' || *c == 'E' || *c == 'n' || *c == 'i') hasPoint = true;
  out.append(buf, end);
  if (!hasPoint) out.append(".0");
}

void appendInt(std::string& out, std::int64_t v) {
  char buf[24];
  out.append(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
}

void appendHex(std::string& out, std::uint64_t v) {
  char buf[20];
  char* end = std::to_chars(buf, buf + sizeof buf, v, 16).ptr;
  for (char* c = buf; c != end; ++c)
    if (*c >= 'a') *c = static_cast<char>(*c - 32);
  out.append(buf, end);
}

void appendBinary(std::string& out, const unsigned char* bytes, std::size_t length) {
  static const char digits[] = "0123456789ABCDEF";
  for (std::size_t i = 0; i < length; ++i) {
    out.push_back(digits[bytes[i] >> 4]);
    out.push_back(digits[bytes[i] & 15]);
  }
}

void appendText(std::string& out, std::string_view utf8) {
  for (char c : utf8) {
    unsigned char u = static_cast<unsigned char>(c);
    if (u < 32) {
      out.push_back('^');
      out.push_back(static_cast<char>(u + 64));
    } else if (c == '^') {
      out.append("^ ");
    } else {
      out.push_back(c);
    }
  }
}

std::string decodeCarets(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '^' && i + 1 < text.size()) {
      char n = text[i + 1];
      if (n == ' ') {
        out.push_back('^');
        ++i;
        continue;
      }
      if (n >= '@' && n <= '_') {
        out.push_back(static_cast<char>(n - 64));
        ++i;
        continue;
      }
    }
    out.push_back(c);
  }
  return out;
}

namespace {

// The UTF-8 form of every byte of a legacy file's code page (code page 1250,
// or Latin-1 for the other code pages), made once by the platform's own
// conversion so that both ways agree.
struct ByteForms {
  char bytes[256][4];
  unsigned char length[256];
};

ByteForms makeByteForms(bool cp1250) {
  ByteForms f{};
  for (int b = 0; b < 256; ++b) {
    char c = static_cast<char>(b);
    std::u16string wide = cp1250 ? vl::text::widen(std::string_view(&c, 1)) : std::u16string(1, static_cast<char16_t>(b));
    std::string utf8 = vl::text::toUtf8(wide);
    f.length[b] = static_cast<unsigned char>(utf8.size());
    std::copy(utf8.begin(), utf8.end(), f.bytes[b]);
  }
  return f;
}

const ByteForms& byteForms(bool cp1250) {
  static const ByteForms forms[2] = {makeByteForms(false), makeByteForms(true)};
  return forms[cp1250 ? 1 : 0];
}

void appendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

// The unit of a \U+XXXX escape at text[i], or -1.
int escapeAt(std::string_view text, std::size_t i) {
  if (i + 7 > text.size() || text[i] != '\\' || (text[i + 1] != 'U' && text[i + 1] != 'u') || text[i + 2] != '+')
    return -1;
  int v = 0;
  for (int k = 3; k < 7; ++k) {
    int d = hexDigit(text[i + k]);
    if (d < 0) return -1;
    v = v * 16 + d;
  }
  return v;
}

}  // namespace

std::string legacyToUtf8(std::string_view text, bool cp1250) {
  // Plain ASCII without a backslash is the same in UTF-8.
  std::size_t first = 0;
  while (first < text.size() && static_cast<unsigned char>(text[first]) < 0x80 && text[first] != '\\') ++first;
  if (first == text.size()) return std::string(text);
  const ByteForms& forms = byteForms(cp1250);
  std::string out;
  out.reserve(text.size() + text.size() / 2);
  out.append(text.data(), first);
  for (std::size_t i = first; i < text.size(); ++i) {
    // \U+XXXX stands for a UTF-16 unit the code page lacks; a pair of
    // escapes for a character outside the basic plane.
    int unit = text[i] == '\\' ? escapeAt(text, i) : -1;
    if (unit < 0) {
      unsigned char b = static_cast<unsigned char>(text[i]);
      out.append(forms.bytes[b], forms.length[b]);
      continue;
    }
    i += 6;
    if (unit >= 0xD800 && unit <= 0xDBFF) {
      int low = escapeAt(text, i + 1);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        appendUtf8(out, 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (static_cast<char32_t>(low) - 0xDC00));
        i += 7;
        continue;
      }
    }
    // A lone surrogate becomes the replacement character, as the platform's
    // conversion makes it.
    appendUtf8(out, unit >= 0xD800 && unit <= 0xDFFF ? 0xFFFD : static_cast<char32_t>(unit));
  }
  return out;
}

bool angleInDegrees(std::string_view type, int code) {
  if (code < 50 || code > 58) return false;
  // MTEXT's rotation is in degrees in the file, as the host writes it, though
  // the format's reference names radians; the entity data keeps radians.
  if (type == "MULTILEADER" || type == "ACAD_TABLE" || type == "MLEADERSTYLE") return false;
  return true;
}

}  // namespace vl::dxf
