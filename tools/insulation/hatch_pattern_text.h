// The pattern file text of generated hatch families: one line per family,
// "angle,origin-x,origin-y,offset-x,offset-y[,dash...]" and CR LF, every
// number of a line with the same count of significant digits, the largest
// from 15 down to 1 that keeps the line within 78 characters. Numbers are
// written without regard to the locale ("90.", "0.5", "5.e-002").
#pragma once

#include <string>
#include <vector>

#include "insulation/precomp_hatch.h"

namespace insulation {

inline constexpr std::size_t kPatternLineLimit = 78;

// One number with `digits` significant digits: the fixed form with
// digits - 1 - e decimals, or, when the leading digit's exponent e is below
// -1 or above digits - 1, the exponent form with at least three exponent
// digits; trailing zeros of the fraction go, the point stays.
std::string formatPatternNumber(double value, int digits);

// The list joined by the separator at the largest common digit count that
// fits within maxLength. False for an empty list; false with an empty
// output when it does not fit even at one digit.
bool formatNumberList(const std::vector<double>& values, std::string& out, std::size_t maxLength = kPatternLineLimit,
                      const char* separator = ",");

// The pattern text of all families. False, with an empty text, when a
// family cannot be written within a line: a pattern is written whole or
// not at all.
bool formatLines(const precompHatch& hatch, std::string& out);

}  // namespace insulation
