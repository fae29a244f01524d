// Shape files built by hand for the tests, in the compiled shape-file form:
// the text header ending in Ctrl-Z, lowest number, highest number and count
// (16-bit little-endian), the index of (number, size) and the definitions
// (name, zero, codes).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct testShape {
  std::uint16_t number;
  std::string name;
  std::vector<unsigned char> codes;  // the definition's codes with their final 0
};

inline void putWord(std::string& out, unsigned value) {
  out += char(value & 0xFF);
  out += char((value >> 8) & 0xFF);
}

// `highest` defaults to the number of the last shape.
inline std::string buildShapeFile(const std::vector<testShape>& shapes, int highest = -1,
                                  const std::string& header = "AutoCAD-86 shapes 1.0\r\n") {
  std::string out = header;
  out += char(26);
  unsigned lowest = shapes.empty() ? 0 : shapes.front().number;
  if (highest < 0) highest = shapes.empty() ? 0 : shapes.back().number;
  putWord(out, lowest);
  putWord(out, unsigned(highest));
  putWord(out, unsigned(shapes.size()));
  for (const testShape& shape : shapes) {
    putWord(out, shape.number);
    putWord(out, unsigned(shape.name.size() + 1 + shape.codes.size()));
  }
  for (const testShape& shape : shapes) {
    out += shape.name;
    out += '\0';
    out.append(shape.codes.begin(), shape.codes.end());
  }
  return out;
}
