// The reader of the point input file: a plain text file, one point a line,
// in columns the user chooses (number, code, coordinates in metres).
//
// A line is trimmed of blanks and tabs; an empty line or one starting with
// '*' is skipped (but counted). The columns are read in order, each by
// parseField; a line whose field fails becomes an error entry, any other a
// point. Text after the last column is ignored.
//
// A coordinate is, in the C locale, an optional sign, digits with one
// decimal separator ('.' or ','), and an optional exponent; "inf", "nan"
// and hexadecimal forms are no numbers, nor is a value that does not fit a
// double once scaled. Exactly one character after it is taken as its
// separator, whatever it is.
#pragma once

#include <cstddef>

#include "drafting/points/point_records.h"
#include "gcge/GcArray.h"

// The text of the argument error (no column selected).
inline constexpr char kPointInvalidArguments[] = "**** invalid arguments ****";

class pointFileReader {
 public:
  // Column types in column order.
  GcArray<int> columns;
  // Drawing units per unit of the file (the file's coordinates are metres).
  double factor = 1.0;

  // Appends a point per accepted line and an error per rejected line. No
  // columns: the argument error alone, the file not opened. A file that
  // cannot be opened: the framework's file-error box, nothing added.
  void readFile(const char* path, pointTable& points, pointImportErrorArray& errors) const;
  // The same over the file's bytes: lines end at LF, a CR before it is
  // dropped, a line ends at its first NUL.
  void readText(const char* text, std::size_t size, pointTable& points,
                pointImportErrorArray& errors) const;

  // Parses one field of the column type at `at` into the point; the type of
  // the column after it (0 after the last) decides where a text ends.
  // Returns where the next field begins, null when the field cannot be
  // parsed (or the type has no kind, or `at` is null).
  const char* parseField(const char* at, int columnType, int nextColumnType, pointData& point) const;

 private:
  void readLine(const char* begin, const char* end, int lineNumber, pointTable& points,
                pointImportErrorArray& errors) const;
};
