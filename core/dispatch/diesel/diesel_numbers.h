// Numbers in DIESEL arguments and results.
//
// Reading follows the C runtime's decimal conversions: leading blanks are
// skipped, then an optional sign and the digits; text after the number is
// ignored, except that a space or tab anywhere after it makes the argument
// invalid. An argument without digits reads as 0 and its whole text counts
// as "after the number". Nothing else (hexadecimal, "inf", "nan") is read.
//
// Formatting is that of printf's "%.*f" in the C locale, whatever locale the
// process runs in.
#pragma once

#include <string>
#include <string_view>

// The argument as a decimal integer, clamped to the 32-bit range.
bool dieselReadInteger(std::u16string_view argument, int& value);

// The argument as a decimal real; a number too large for a double reads as
// an infinity of its sign, one too small as 0.
bool dieselReadReal(std::u16string_view argument, double& value);

// "%.*f" of a finite value. Precisions above 1100 give the same digits as
// 1100 followed by zeros; they are cut there, which changes nothing once the
// evaluator cuts the text to its 1023 units.
std::string dieselFixed(double value, int precision);

// Removes trailing "0" characters and then one trailing ".".
void dieselTrimZeros(std::string& text);

// "%.8f" of a finite value, trimmed: the form of the arithmetic results.
std::string dieselFormatReal(double value);

// ASCII text as UTF-16.
std::u16string dieselWiden(std::string_view ascii);
