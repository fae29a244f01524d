// Filling templates: small named line patterns that the ceiling drawing puts
// into every piece of a filling. Segments are given in the square from
// (-1, -1) to (1, 1), which stands for one piece in plan: the origin at its
// centre, X across the piece, Y along its axis from start to end.
//
// The file "ceiling_filling_template.dat" (text, code page 1250):
//   ; a comment
//   *name                  opens a template (the rest of the line is its name)
//   x1, y1 : x2, y2        one segment of the open template
// White space around lines, numbers and separators is ignored, as are empty
// lines; numbers are C-locale decimals. A template ends at the next "*"
// line or at the end of the file. Entry 0 of every list is the built-in
// template, the two diagonals of the piece.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "gcge/GcGePoint2d.h"

// The text of a template file, read line by line with a position that can
// be noted and gone back to (a file opened in text mode: "\r\n" reads as
// "\n", a Ctrl+Z ends the text, a NUL ends its line).
class ceilingTemplateText {
 public:
  explicit ceilingTemplateText(std::string text);

  // The next line without its line break; false at the end of the text.
  bool readLine(std::string& line);
  std::size_t position() const { return position_; }
  void setPosition(std::size_t position) { position_ = position < text_.size() ? position : text_.size(); }
  bool atEnd() const { return position_ >= text_.size(); }

 private:
  std::string text_;
  std::size_t position_ = 0;
};

struct ceilingTemplateSegment {
  GcGePoint2d start;
  GcGePoint2d end;
};

class ceilingFillingTemplate {
 public:
  // Results of parse.
  static constexpr int kRead = 0;
  static constexpr int kEnd = 1;
  static constexpr int kMalformed = -1;

  ceilingFillingTemplate() { segments.reserve(8); }

  // Empties the name and the segments.
  void clear();
  // The built-in template: the name of resource string 594 and the
  // diagonals (-1, -1) to (1, 1) and (-1, 1) to (1, -1).
  void setDefault();
  // The next template from the text's position: kRead with a template of
  // at least one segment (the text is then at the next "*" line, or at its
  // end), kEnd when the text ended without one, kMalformed at a line that
  // is not a comment, a "*" line or a segment of an open template, or at a
  // template without segments followed by another.
  int parse(ceilingTemplateText& file);

  std::string name;
  std::vector<ceilingTemplateSegment> segments;
};

// The template list as the ceiling keeps it: emptied, the built-in template,
// then every template of the file up to the first that does not read (the
// rest of the file is ignored). A missing or unreadable file leaves the
// built-in template alone. The path is code page 1250.
void loadFillingTemplates(std::vector<ceilingFillingTemplate>& list, const std::string& path);
