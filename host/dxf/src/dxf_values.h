// Values of DXF groups: numbers, handles, binary chunks, text encodings and
// the angles that files write in degrees.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class GcDbObject;

namespace vl::dxf {

// Numbers with blanks around them; false when the text is not one.
bool parseReal(std::string_view text, double& out);
bool parseInt(std::string_view text, std::int64_t& out);
bool parseHex(std::string_view text, std::uint64_t& out);
// Hexadecimal bytes; false for an odd count or a bad digit.
bool parseBinary(std::string_view text, std::string& out);

// Appends a real: the shortest text that reads back as the same number, or
// with precision decimal places when precision is below 16.
void appendReal(std::string& out, double v, int precision);
void appendInt(std::string& out, std::int64_t v);
void appendHex(std::string& out, std::uint64_t v);
void appendBinary(std::string& out, const unsigned char* bytes, std::size_t length);
// A string value: control characters written as ^ and a letter (^J for a
// line feed), a caret as "^ ".
void appendText(std::string& out, std::string_view utf8);
// The reverse of appendText's escapes.
std::string decodeCarets(std::string_view text);
// Text of files before release 2007: code page bytes with \U+XXXX escapes,
// into UTF-8.
std::string legacyToUtf8(std::string_view text, bool cp1250);

// Whether files hold the group of the object's type in degrees (the angle
// groups 50-58 of most types; not those of MTEXT or of types kept as read).
bool angleInDegrees(std::string_view type, int code);

}  // namespace vl::dxf
