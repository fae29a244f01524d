// Numbers in the settings' text form: decimal integers and reals with a
// decimal point, written in the shortest form that reads back exactly.
#pragma once

#include <string>
#include <string_view>

namespace vl {

// How a text read as a number.
enum class number_read {
  ok,             // the whole text is the number
  trailing_text,  // a number followed by other text (the number is stored)
  empty,          // no text at all
  bad,            // not a number, or out of range
};

// An optional sign and decimal digits.
number_read readInt(std::string_view text, int* out);
// An optional sign, digits with an optional decimal point and exponent
// ("inf" and "nan" as written by realText).
number_read readReal(std::string_view text, double* out);

std::string intText(int value);
std::string realText(double value);

}  // namespace vl
