#include "insulation/pattern_library.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/afx/cfile.h"

namespace insulation {

namespace {

// White space of the C locale.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isLineEnd(char c) { return c == '\0' || c == '\r' || c == '\n'; }

void skipBlanks(const char*& p) {
  while (isBlank(*p)) ++p;
}

// A decimal number at p: [+-] digits [. digits] [(e|E) [+-] digits], with at
// least one digit before the exponent; an exponent without digits is not
// part of the number. Answers the end of the number, or null when none
// starts at p. A number beyond the range of doubles is no number; one too
// small for it reads as zero.
const char* readNumber(const char* p, double& value) {
  const char* q = p;
  bool negative = false;
  if (*q == '+' || *q == '-') negative = *q++ == '-';
  const char* digits = q;
  while (isDigit(*q)) ++q;
  const char* point = q;
  if (*q == '.')
    for (++q; isDigit(*q);) ++q;
  if (q - digits - (*point == '.' ? 1 : 0) <= 0) return nullptr;
  long long exponent = 0;
  if (*q == 'e' || *q == 'E') {
    const char* e = q + 1;
    bool down = false;
    if (*e == '+' || *e == '-') down = *e++ == '-';
    if (isDigit(*e)) {
      for (; isDigit(*e); ++e) exponent = std::min(exponent * 10 + (*e - '0'), 1000000LL);
      if (down) exponent = -exponent;
      q = e;
    }
  }
  // from_chars takes no '+' and never looks at the locale.
  const char* from = *p == '+' ? p + 1 : p;
  auto [end, error] = std::from_chars(from, q, value, std::chars_format::general);
  if (error == std::errc::result_out_of_range) {
    // The decimal order of the first significant digit tells overflow from
    // underflow.
    long long order = 0;
    const char* s = digits;
    while (s < q && (*s == '0' || *s == '.')) ++s;
    if (s < point)
      order = point - s;
    else
      order = -(s - point - 1);
    if (order + exponent > 0) return nullptr;
    value = negative ? -0.0 : 0.0;
    return q;
  }
  if (error != std::errc() || end != q) return nullptr;
  return q;
}

enum class phase { noHeader, headerRead, recordRead };

// A text of at most kPatternTextLimit bytes from [from, to).
std::string limited(const char* from, const char* to) {
  return std::string(from, std::min<std::size_t>(std::size_t(to - from), kPatternTextLimit));
}

}  // namespace

bool parsePatternDefinition(pattern& out, const char* text, const char** next) {
  out.clear();
  const char* p = text ? text : "";
  phase state = phase::noHeader;
  GcGePoint2d current(0, 0);
  double widthA = 0, widthB = 0;
  // Reading stops other than at an element that is no record: complete
  // only at the end of the text after a record.
  auto stopped = [&] {
    if (next) *next = p;
    return *p == '\0' && state == phase::recordRead;
  };
  for (;;) {
    if (*p == '\0') return stopped();
    skipBlanks(p);
    while (*p == '#') {
      while (!isLineEnd(*p)) ++p;
      if (*p == '\r') ++p;
      if (*p == '\n') ++p;
      skipBlanks(p);
    }

    if (state == phase::noHeader) {
      if (*p != '*') return stopped();
      const char* name = ++p;
      while (!isLineEnd(*p) && *p != ',') ++p;
      out.name = limited(name, p);
      if (*p == ',') {
        const char* description = ++p;
        while (!isLineEnd(*p)) ++p;
        out.description = limited(description, p);
      }
      if (*p == '\r') ++p;
      if (*p == '\n') ++p;
      state = phase::headerRead;
      continue;
    }

    char keyword = '\0';
    for (char k : {'T', 'L', 'R', 'A'})
      if (p[0] == k && p[1] == ':') keyword = k;
    if (!keyword) {
      if (next) *next = p;
      return true;
    }
    p += 2;

    double numbers[4] = {};
    int count = 0;
    for (;;) {
      skipBlanks(p);
      double value = 0;
      const char* end = readNumber(p, value);
      if (!end) break;
      p = end;
      numbers[count] = value;
      if (keyword != 'T' && count % 2 == 0) out.period = std::max(out.period, value);
      skipBlanks(p);
      if (*p != ',') {
        ++count;
        break;
      }
      ++p;
      if (++count == 4) break;
    }
    if (count != (keyword == 'A' ? 4 : 2)) return stopped();

    switch (keyword) {
      case 'T':
        widthA = numbers[0];
        widthB = numbers[1];
        break;
      case 'L': {
        GcGePoint2d to(numbers[0], numbers[1]);
        if (widthA == 0 && widthB == 0)
          out.segments.emplace_back(new segmentLine(current, to));
        else
          out.segments.emplace_back(new segmentSolidLine(current, to, widthA, widthB));
        current = to;
        widthA = widthB = 0;
        break;
      }
      case 'R':
        current = GcGePoint2d(numbers[0], numbers[1]);
        break;
      case 'A': {
        GcGePoint2d to(numbers[2], numbers[3]);
        out.segments.emplace_back(new segmentArc(current, GcGePoint2d(numbers[0], numbers[1]), to));
        current = to;
        widthA = widthB = 0;
        break;
      }
    }
    state = phase::recordRead;
  }
}

int appendPatterns(const char* text, patternList& out) {
  int appended = 0;
  pattern read;
  const char* next = text;
  while (parsePatternDefinition(read, next, &next)) {
    out.push_back(std::move(read));
    ++appended;
  }
  return appended;
}

bool loadPatternLibrary(const char* path, patternList& out) {
  if (!path || !*path) return false;
  CFile file;
  if (!file.Open(path, CFile::modeRead | CFile::shareDenyNone | CFile::typeBinary)) return false;
  std::vector<char> text;
  try {
    const auto length = std::size_t(file.GetLength());
    text.resize(length + 1);
    std::size_t read = 0;
    while (read < length) {
      UINT got = file.Read(text.data() + read, UINT(std::min<std::size_t>(length - read, 1u << 30)));
      if (got == 0) break;
      read += got;
    }
    text.resize(read + 1);
  } catch (CException* error) {
    // Opened but unreadable: nothing is loaded.
    error->Delete();
    return false;
  }
  text.back() = '\0';
  appendPatterns(text.data(), out);
  return true;
}

CString patternLibraryPath(const Export2D* table) {
  if (!table || !table->GetLibraryPath) return {};
  char folder[4096] = {};
  table->GetLibraryPath(kInsulationLibraryKind, folder, int(sizeof folder));
  folder[sizeof folder - 1] = '\0';
  CString path(folder);
  if (path.IsEmpty()) return {};
  if (path.Right(1) != "\\" && path.Right(1) != "/") path += "\\";
  return path + kPatternLibraryName;
}

}  // namespace insulation
