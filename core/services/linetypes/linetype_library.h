// A linetype definition file (.LIN) read into memory.
//
// File form: "*NAME,description ;remark" header lines, each followed by its
// pattern line(s) of comma-separated items: "A" (alignment), a number (dash
// > 0, gap < 0, dot 0), or a bracketed text element ["text",STYLE,S=..,R=..,
// X=..,Y=..] or shape element [SHAPE,file.shx,...]. ";" lines are comments.
// A pattern goes on over the following lines until a line that starts with
// "*" or ";", so a pattern broken after a comma is one pattern.
//
// The strings of the records point into the library's file image (the file
// parsed in place, its strings ended with zero bytes), so they live as long
// as the library. Loading is all or nothing: one malformed linetype leaves
// the library empty.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/win_types.h"

enum linetypeElementKind : std::int32_t {
  kLinetypeAlign = 1,   // "A"
  kLinetypeDash = 2,    // dash, gap or dot
  kLinetypeText = 3,    // ["text",style,...]
  kLinetypeShape = 4,   // [shape,file,...]
};

struct linetypeElement {
  std::int32_t kind = 0;
  const char* text = nullptr;    // text: the text; shape: the shape name
  const char* source = nullptr;  // text: the text style; shape: the shape file
  double value = 0.0;            // dash: its length; text and shape: S= (1.0 when absent)
  double rotation = 0.0;         // R= or A=
  double xOffset = 0.0;          // X=
  double yOffset = 0.0;          // Y=
  std::uint8_t absolute = 0;     // 1 when the rotation came with A=
};

struct linetypeRecord {
  const char* name = nullptr;
  const char* description = nullptr;  // after the header's comma, up to ";"; null without a comma
  const char* remark = nullptr;       // after that ";"; null without one
  std::vector<linetypeElement> elements;
};

class linetypeLibrary {
 public:
  // Reads and parses the file; on any failure the library is left empty.
  bool load(const WCHAR* path);
  // Parses `text` as the content of a file (copied into the image).
  bool loadText(const char* text, std::size_t length);
  void clear();

  const std::vector<linetypeRecord>& records() const { return records_; }
  // The first record whose name equals `name` without regard to case, or null.
  const linetypeRecord* find(const char* name) const;

 private:
  bool parse();

  std::vector<linetypeRecord> records_;
  std::vector<char> image_;  // the file's bytes and one zero byte
};
