// The point input file reader on any bytes. The first byte chooses the
// columns: bit 0 the number; bits 1-2, 3-4 and 5-6 the three coordinates
// (none, the axis, the negated axis, a type of no kind); bit 7 the code.
// The rest is the file:
//   - reading never crashes and nothing leaks;
//   - every line gives at most one point or one error, errors in line
//     order, each naming a column of the list at an offset inside its line;
//   - coordinates are finite; numbers and codes are no longer than a line;
//   - the number texts of the insertion and of labels read any text.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "drafting/points/point_file_reader.h"
#include "drafting/points/point_numbers.h"

namespace {

void check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::uint8_t choice = data[0];
  const char* text = reinterpret_cast<const char*>(data + 1);
  const std::size_t length = size - 1;

  pointFileReader reader;
  reader.factor = 1000.0;
  if (choice & 1) reader.columns.append(kPointColumnNumber);
  for (int i = 0; i < 3; ++i) {
    const int axis[4] = {kPointColumnNone, kPointColumnX + 2 * i, kPointColumnMinusX + 2 * i, 9};
    if (int c = axis[(choice >> (1 + 2 * i)) & 3]) reader.columns.append(c);
  }
  if (choice & 0x80) reader.columns.append(kPointColumnCode);

  pointTable points;
  pointImportErrorArray errors;
  reader.readText(text, length, points, errors);

  std::size_t lines = 0;
  for (std::size_t i = 0; i < length; ++i) lines += text[i] == '\n';
  if (length > 0 && text[length - 1] != '\n') ++lines;
  if (reader.columns.length() == 0) {
    check(points.length() == 0 && errors.length() == 1 && errors[0].line == 0, "the argument error alone");
  } else {
    check(std::size_t(points.length() + errors.length()) <= lines, "more records than lines");
    int last = 0;
    for (const pointImportError& e : errors) {
      check(e.line > last && std::size_t(e.line) <= lines, "errors out of line order");
      last = e.line;
      bool listed = false;
      for (int c : reader.columns) listed = listed || c == e.columnType;
      check(listed, "an error names a column not in the list");
      check(e.offset >= 0 && e.offset <= e.text.GetLength(), "an error offset outside its line");
    }
  }
  for (const pointData& p : points) {
    check(std::isfinite(p.position.x) && std::isfinite(p.position.y) && std::isfinite(p.position.z),
          "a coordinate that is no number");
    check(std::size_t(p.number.GetLength()) <= length && std::size_t(p.code.GetLength()) <= length,
          "a text longer than the file");
  }

  const std::string word(text, length);
  CString next = nextPointNumber(word.c_str());
  CString number;
  numberFromLabel(word.c_str(), number);
  check(next.GetLength() <= int(word.size()) + 2, "a next number far longer than its text");
  return 0;
}
