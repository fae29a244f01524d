// Reading the point input file.
#include "drafting/points/point_file_reader.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// White space as the C locale's conversions skip it.
bool isSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A decimal number at `at` as the C locale's string-to-double conversion
// reads it, with ',' standing for the decimal point and without the
// infinities, not-a-numbers and hexadecimal forms. The end of the converted
// characters (leading white space included), or null when nothing converts
// or the value lies outside the range of a double.
const char* scanNumber(const char* at, double& value) {
  const char* p = at;
  while (isSpace(*p)) ++p;
  bool negative = false;
  if (*p == '+' || *p == '-') negative = *p++ == '-';
  std::string digits;  // the mantissa and exponent in the form from_chars takes
  int intDigits = 0, leadingFractionZeros = 0;
  bool nonZero = false, point = false;
  int mantissaDigits = 0;
  for (;; ++p) {
    if (isDigit(*p)) {
      ++mantissaDigits;
      if (*p != '0') nonZero = true;
      if (!point && nonZero) ++intDigits;
      if (point && !nonZero) ++leadingFractionZeros;
      digits += *p;
    } else if ((*p == '.' || *p == ',') && !point) {
      point = true;
      digits += '.';
    } else {
      break;
    }
  }
  if (mantissaDigits == 0) return nullptr;
  long exponent = 0;
  if (*p == 'e' || *p == 'E') {
    const char* e = p + 1;
    bool negativeExponent = false;
    if (*e == '+' || *e == '-') negativeExponent = *e++ == '-';
    if (isDigit(*e)) {
      for (; isDigit(*e); ++e)
        if (exponent < 100000) exponent = exponent * 10 + (*e - '0');
      if (negativeExponent) exponent = -exponent;
      digits += 'e';
      digits += std::to_string(exponent);
      p = e;
    }
  }
  double magnitude = 0.0;
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), magnitude);
  if (error == std::errc::result_out_of_range) {
    if (!nonZero) {
      magnitude = 0.0;
    } else {
      // The power of ten of the leading digit tells overflow from underflow.
      long power = (intDigits > 0 ? intDigits - 1 : -leadingFractionZeros - 1) + exponent;
      if (power >= 0) return nullptr;
      magnitude = 0.0;
    }
  } else if (error != std::errc() || end != digits.data() + digits.size()) {
    return nullptr;
  }
  value = negative ? -magnitude : magnitude;
  return p;
}

}  // namespace

void pointFileReader::readFile(const char* path, pointTable& points, pointImportErrorArray& errors) const {
  if (columns.length() == 0) {
    readText("", 0, points, errors);
    return;
  }
  CFile file;
  CFileException failure;
  if (!file.Open(path ? path : "", CFile::modeRead | CFile::shareDenyWrite | CFile::typeText, &failure)) {
    failure.ReportError();
    return;
  }
  std::vector<char> bytes;
  try {
    char chunk[65536];
    for (UINT read; (read = file.Read(chunk, sizeof chunk)) > 0;) bytes.insert(bytes.end(), chunk, chunk + read);
  } catch (CFileException* e) {
    e->ReportError();
    e->Delete();
    return;
  }
  readText(bytes.data(), bytes.size(), points, errors);
}

void pointFileReader::readText(const char* text, std::size_t size, pointTable& points,
                               pointImportErrorArray& errors) const {
  if (columns.length() == 0) {
    pointImportError error;
    error.text = kPointInvalidArguments;
    errors.append(error);
    return;
  }
  const char* end = text + size;
  int lineNumber = 0;
  for (const char* line = text; line < end;) {
    const char* stop = static_cast<const char*>(std::memchr(line, '\n', std::size_t(end - line)));
    const char* next = stop ? stop + 1 : end;
    if (!stop) stop = end;
    if (stop > line && stop[-1] == '\r' && stop < end) --stop;  // text mode: CR LF is one line end
    ++lineNumber;
    readLine(line, stop, lineNumber, points, errors);
    line = next;
  }
}

void pointFileReader::readLine(const char* begin, const char* end, int lineNumber, pointTable& points,
                               pointImportErrorArray& errors) const {
  if (const void* nul = std::memchr(begin, 0, std::size_t(end - begin))) end = static_cast<const char*>(nul);
  while (begin < end && isBlank(*begin)) ++begin;
  while (end > begin && isBlank(end[-1])) --end;
  if (begin == end || *begin == '*') return;
  const std::string trimmed(begin, end);
  pointData point;
  const char* at = trimmed.c_str();
  for (int i = 0; i < columns.length(); ++i) {
    int next = i + 1 < columns.length() ? columns[i + 1] : kPointColumnNone;
    const char* after = parseField(at, columns[i], next, point);
    if (!after) {
      pointImportError error;
      error.line = lineNumber;
      error.columnType = columns[i];
      error.text = trimmed.c_str();
      error.offset = int(at - trimmed.c_str());
      errors.append(error);
      return;
    }
    at = after;
  }
  points.append(point);
}

const char* pointFileReader::parseField(const char* at, int columnType, int nextColumnType,
                                        pointData& point) const {
  int kind = pointColumnKind(columnType);
  if (kind == kPointKindNone || !at) return nullptr;
  while (isBlank(*at)) ++at;
  if (kind == kPointKindText) {
    CString& target = columnType == kPointColumnNumber ? point.number : point.code;
    int nextKind = pointColumnKind(nextColumnType);
    if (nextKind == kPointKindText) return nullptr;
    if (nextKind == kPointKindNone) {
      target = at;
      return at + std::strlen(at);
    }
    // The text runs word by word up to where the next column parses.
    const char* stop = at;
    pointData scratch;
    for (;;) {
      while (*stop && !isBlank(*stop)) ++stop;
      while (isBlank(*stop)) ++stop;
      if (!*stop || parseField(stop, nextColumnType, kPointColumnNone, scratch)) break;
    }
    const char* textEnd = stop;
    while (textEnd > at && isBlank(textEnd[-1])) --textEnd;
    target = CString(at, int(textEnd - at));
    return stop;
  }
  double value = 0.0;
  const char* after = scanNumber(at, value);
  if (!after) return nullptr;
  value *= factor;
  if (!std::isfinite(value)) return nullptr;
  switch (columnType) {
    case kPointColumnX: point.position.x = value; break;
    case kPointColumnMinusX: point.position.x = -value; break;
    case kPointColumnY: point.position.y = value; break;
    case kPointColumnMinusY: point.position.y = -value; break;
    case kPointColumnZ: point.position.z = value; break;
    default: point.position.z = -value; break;
  }
  return *after ? after + 1 : after;
}
