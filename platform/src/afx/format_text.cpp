// The printf-style formatter of CString::Format for both character types.
//
// Numbers go through the C library's snprintf with the directive rebuilt in
// narrow form; texts and characters are handled here, so that either form of
// text argument can go into either form of result.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/afx/cstring.h"

namespace vl::afx {

namespace {

enum class Length { none, hh, h, l, ll, L, z, j, t, wide };

template <typename Char>
struct Formatter {
  using String = std::basic_string<Char>;

  Formatter(const Char* format, va_list& arguments) : p(format), args(arguments) {}

  const Char* p;
  va_list& args;
  String out;

  // One directive's parts.
  std::string flags;
  int width = -1;
  int precision = -1;
  Length length = Length::none;

  void appendNarrow(std::string_view ascii) {
    for (char c : ascii) out += Char(static_cast<unsigned char>(c));
  }

  // A directive for snprintf from the parsed parts and the conversion.
  std::string spec(const char* lengthText, char conversion) const {
    std::string s = "%" + flags;
    if (width >= 0) s += std::to_string(width);
    if (precision >= 0) {
      s += '.';
      s += std::to_string(precision);
    }
    return s + lengthText + conversion;
  }

  template <typename T>
  void number(const std::string& directive, T value) {
    int needed = std::snprintf(nullptr, 0, directive.c_str(), value);
    if (needed <= 0) return;
    std::vector<char> buffer(std::size_t(needed) + 1);
    std::snprintf(buffer.data(), buffer.size(), directive.c_str(), value);
    appendNarrow(std::string_view(buffer.data(), std::size_t(needed)));
  }

  void integer(char conversion) {
    bool isSigned = conversion == 'd' || conversion == 'i';
    switch (length) {
      case Length::ll:
        if (isSigned) number(spec("ll", conversion), va_arg(args, long long));
        else number(spec("ll", conversion), va_arg(args, unsigned long long));
        break;
      case Length::l:
        if (isSigned) number(spec("l", conversion), va_arg(args, long));
        else number(spec("l", conversion), va_arg(args, unsigned long));
        break;
      case Length::z:
      case Length::t:
      case Length::j:
        if (isSigned) number(spec("ll", conversion), static_cast<long long>(va_arg(args, std::intptr_t)));
        else number(spec("ll", conversion), static_cast<unsigned long long>(va_arg(args, std::uintptr_t)));
        break;
      case Length::h:
        if (isSigned) number(spec("", conversion), int(short(va_arg(args, int))));
        else number(spec("", conversion), unsigned(static_cast<unsigned short>(va_arg(args, unsigned))));
        break;
      case Length::hh:
        if (isSigned) number(spec("", conversion), int(static_cast<signed char>(va_arg(args, int))));
        else number(spec("", conversion), unsigned(static_cast<unsigned char>(va_arg(args, unsigned))));
        break;
      default:
        if (isSigned) number(spec("", conversion), va_arg(args, int));
        else number(spec("", conversion), va_arg(args, unsigned));
        break;
    }
  }

  void real(char conversion) {
    if (length == Length::L) number(spec("L", conversion), va_arg(args, long double));
    else number(spec("", conversion), va_arg(args, double));
  }

  // Pads a converted text to the width (left-justified with "-").
  void padded(const String& text) {
    std::size_t size = text.size();
    std::size_t fill = width > 0 && std::size_t(width) > size ? std::size_t(width) - size : 0;
    bool left = flags.find('-') != std::string::npos;
    if (!left) out.append(fill, Char(' '));
    out += text;
    if (left) out.append(fill, Char(' '));
  }

  static String fromNarrow(std::string_view s) {
    if constexpr (std::is_same_v<Char, char>) return String(s);
    else return toWide(s);
  }
  static String fromWide(std::u16string_view s) {
    if constexpr (std::is_same_v<Char, char>) return toNarrow(s);
    else return String(s);
  }

  // Whether a %s or %c argument is wide text: the modifiers decide, else
  // the conversion's case relative to the build's character type.
  bool wideArgument(bool upperConversion) const {
    if (length == Length::h || length == Length::hh) return false;
    if (length == Length::l || length == Length::wide) return true;
    bool own = !upperConversion;
    return std::is_same_v<Char, char16_t> ? own : !own;
  }

  void text(bool upperConversion) {
    String converted;
    if (wideArgument(upperConversion)) {
      auto s = va_arg(args, const char16_t*);
      std::u16string_view view = s ? std::u16string_view(s) : std::u16string_view(u"(null)");
      if (precision >= 0 && std::size_t(precision) < view.size()) view = view.substr(0, std::size_t(precision));
      converted = fromWide(view);
    } else {
      auto s = va_arg(args, const char*);
      std::string_view view = s ? std::string_view(s) : std::string_view("(null)");
      if (precision >= 0 && std::size_t(precision) < view.size()) view = view.substr(0, std::size_t(precision));
      converted = fromNarrow(view);
    }
    padded(converted);
  }

  void character(bool upperConversion) {
    int value = va_arg(args, int);
    if (wideArgument(upperConversion)) {
      char16_t unit = char16_t(value);
      padded(fromWide(std::u16string_view(&unit, 1)));
    } else {
      char byte = char(value);
      padded(fromNarrow(std::string_view(&byte, 1)));
    }
  }

  int numberArgument() { return va_arg(args, int); }

  int digits() {
    int value = 0;
    while (*p >= '0' && *p <= '9') value = value * 10 + (*p++ - '0');
    return value;
  }

  void directive() {
    const Char* start = p - 1;  // at the '%'
    flags.clear();
    width = -1;
    precision = -1;
    length = Length::none;
    while (*p == '-' || *p == '+' || *p == ' ' || *p == '#' || *p == '0') flags += char(*p++);
    if (*p == '*') {
      ++p;
      width = numberArgument();
      if (width < 0) {
        flags += '-';
        width = -width;
      }
    } else if (*p >= '0' && *p <= '9') {
      width = digits();
    }
    if (*p == '.') {
      ++p;
      if (*p == '*') {
        ++p;
        precision = numberArgument();
      } else {
        precision = digits();
      }
    }
    if (p[0] == 'h' && p[1] == 'h') length = Length::hh, p += 2;
    else if (p[0] == 'h') length = Length::h, ++p;
    else if (p[0] == 'l' && p[1] == 'l') length = Length::ll, p += 2;
    else if (p[0] == 'l') length = Length::l, ++p;
    else if (p[0] == 'L') length = Length::L, ++p;
    else if (p[0] == 'z') length = Length::z, ++p;
    else if (p[0] == 'j') length = Length::j, ++p;
    else if (p[0] == 't') length = Length::t, ++p;
    else if (p[0] == 'w') length = Length::wide, ++p;
    else if (p[0] == 'I' && p[1] == '6' && p[2] == '4') length = Length::ll, p += 3;
    else if (p[0] == 'I' && p[1] == '3' && p[2] == '2') length = Length::none, p += 3;
    else if (p[0] == 'I') length = Length::z, ++p;

    Char conversion = *p;
    if (conversion == 0) {
      out.append(start, p);
      return;
    }
    ++p;
    switch (conversion) {
      case 'd': case 'i': case 'u': case 'o': case 'x': case 'X':
        // %ld is 32 bits at home; long keeps its width here.
        integer(char(conversion));
        break;
      case 'e': case 'E': case 'f': case 'F': case 'g': case 'G': case 'a': case 'A':
        real(char(conversion));
        break;
      case 'p': {
        flags.clear();
        precision = -1;
        number(spec("", 'p'), va_arg(args, void*));
        break;
      }
      case 's': text(false); break;
      case 'S': text(true); break;
      case 'c': character(false); break;
      case 'C': character(true); break;
      case 'n': (void)va_arg(args, void*); break;
      case '%': out += Char('%'); break;
      default: out.append(start, p); break;
    }
  }

  String run() {
    while (*p) {
      Char c = *p++;
      if (c != '%') {
        out += c;
        continue;
      }
      directive();
    }
    return std::move(out);
  }
};

template <typename Char>
std::basic_string<Char> formatWith(const Char* format, va_list args) {
  if (!format) return {};
  va_list copy;
  va_copy(copy, args);
  Formatter<Char> formatter(format, copy);
  std::basic_string<Char> result = formatter.run();
  va_end(copy);
  return result;
}

}  // namespace

std::string formatText(const char* format, va_list args) { return formatWith(format, args); }
std::u16string formatText(const char16_t* format, va_list args) { return formatWith(format, args); }

}  // namespace vl::afx
