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

bool parseReal(std::string_view text, double& out) {
  text = trim(text);
  if (text.empty()) return false;
  if (text.front() == '+') text.remove_prefix(1);
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && ptr == text.data() + text.size() && std::isfinite(out);
}

bool parseInt(std::string_view text, std::int64_t& out) {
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

std::string legacyToUtf8(std::string_view text, bool cp1250) {
  std::u16string wide;
  if (cp1250) {
    wide = vl::text::widen(text);
  } else {
    for (char c : text) wide.push_back(static_cast<unsigned char>(c));
  }
  // \U+XXXX stands for a character the code page lacks.
  std::u16string decoded;
  decoded.reserve(wide.size());
  for (std::size_t i = 0; i < wide.size(); ++i) {
    if (wide[i] == u'\\' && i + 7 <= wide.size() && (wide[i + 1] == u'U' || wide[i + 1] == u'u') &&
        wide[i + 2] == u'+') {
      int v = 0;
      bool ok = true;
      for (int k = 0; ok && k < 4; ++k) {
        char16_t h = wide[i + 3 + k];
        int d = h < 128 ? hexDigit(static_cast<char>(h)) : -1;
        if (d < 0) ok = false;
        else v = v * 16 + d;
      }
      if (ok) {
        decoded.push_back(static_cast<char16_t>(v));
        i += 6;
        continue;
      }
    }
    decoded.push_back(wide[i]);
  }
  return vl::text::toUtf8(decoded);
}

bool angleInDegrees(std::string_view type, int code) {
  if (code < 50 || code > 58) return false;
  if (type == "MTEXT" || type == "MULTILEADER" || type == "ACAD_TABLE" || type == "MLEADERSTYLE")
    return false;
  return true;
}

}  // namespace vl::dxf
