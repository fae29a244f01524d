#include "insulation/hatch_pattern_text.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace insulation {

namespace {

// Drops the trailing zeros of the fraction, keeping the point.
std::string trimFraction(std::string text) {
  std::size_t point = text.find('.');
  if (point == std::string::npos) return text + ".";
  std::size_t last = text.find_last_not_of('0');
  text.erase(last < point ? point + 1 : last + 1);
  return text;
}

}  // namespace

std::string formatPatternNumber(double value, int digits) {
  if (digits < 1) digits = 1;
  if (!std::isfinite(value)) value = 0;
  if (value == 0) value = 0;  // no "-0."
  char buffer[128];
  auto sci = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, digits - 1);
  std::string scientific(buffer, sci.ptr);
  std::size_t e = scientific.find('e');
  int exponent = value == 0 ? 0 : std::atoi(scientific.c_str() + e + 1);
  if (exponent < -1 || exponent > digits - 1) {
    std::string mantissa = trimFraction(scientific.substr(0, e));
    int magnitude = std::abs(exponent);
    std::string power = std::to_string(magnitude);
    while (power.size() < 3) power.insert(power.begin(), '0');
    return mantissa + "e" + (exponent < 0 ? "-" : "+") + power;
  }
  int decimals = digits - 1 - exponent;
  auto fixed = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  return trimFraction(std::string(buffer, fixed.ptr));
}

bool formatNumberList(const std::vector<double>& values, std::string& out, std::size_t maxLength,
                      const char* separator) {
  out.clear();
  if (values.empty()) return false;
  const std::string sep = separator ? separator : "";
  for (int digits = 15; digits >= 1; --digits) {
    std::string line;
    for (std::size_t i = 0; i < values.size(); ++i) {
      if (i) line += sep;
      line += formatPatternNumber(values[i], digits);
    }
    if (line.size() <= maxLength) {
      out = line;
      return true;
    }
  }
  return false;
}

bool formatLines(const precompHatch& hatch, std::string& out) {
  out.clear();
  std::string text;
  for (const hatchLine& f : hatch.families) {
    std::vector<double> numbers = {f.angle, f.origin.x, f.origin.y, f.offset.x, f.offset.y};
    numbers.insert(numbers.end(), f.dashes.begin(), f.dashes.end());
    std::string line;
    if (!formatNumberList(numbers, line)) return false;
    text += line + "\r\n";
  }
  out = text;
  return true;
}

}  // namespace insulation
