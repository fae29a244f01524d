#include "piping/connect/joint_check.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <optional>

namespace {

constexpr double kValueTolerance = 0.001;

// The text read whole as a finite real number.
std::optional<double> wholeNumber(const char* text) {
  const char* end = text + std::strlen(text);
  if (*text == '+')
    ++text;
  double value = 0.0;
  auto [stop, error] = std::from_chars(text, end, value);
  if (text == end || error != std::errc() || stop != end || !std::isfinite(value))
    return std::nullopt;
  return value;
}

}  // namespace

bool propertyValuesMatch(const char* first, const char* second) {
  if (!first || !second)
    return false;
  std::optional<double> a = wholeNumber(first), b = wholeNumber(second);
  if (a && b)
    return std::fabs(*b - *a) < kValueTolerance;
  return std::strcmp(first, second) == 0;
}

bool jointParametersMatch(const connectionParameterArray& joint, partInsert& first,
                          partInsert& second) {
  for (const connectionParameter& entry : joint) {
    if (!entry.getName())
      continue;
    const partParameter* mine = first.findProperty(entry.getName());
    const partParameter* theirs = second.findProperty(entry.getName());
    if (!mine || !theirs || !propertyValuesMatch(mine->getValue(), theirs->getValue()))
      return false;
  }
  return true;
}

const char* bendFittingItem(int jointParameterCount, const char* itemId) {
  if (!itemId || !*itemId)
    return nullptr;
  if (jointParameterCount == 1 && itemId[0] == 'V' && itemId[1]) {
    switch (itemId[2]) {
      case 'S':
        return "VPS0000-0034";
      case 'K':
        return "VPK0000-0004";
      case 'F':
        return "VPF0000-0043";
      default:
        return nullptr;
    }
  }
  if (jointParameterCount == 1 && itemId[0] == 'T')
    return "TPT0000-0013";
  if (jointParameterCount == 2 && itemId[0] == 'V')
    return "VPH0001-0001";
  return nullptr;
}
