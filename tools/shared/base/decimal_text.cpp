#include "shared/base/decimal_text.h"

#include <cmath>
#include <cstdlib>
#include <string>

bool parseDecimal(const char* text, long long* power, double* value) {
  if (!text)
    return false;
  const char* p = text;
  if (*p == '+' || *p == '-')
    ++p;
  std::string digits(text, std::size_t(p - text));
  int decimals = 0, seen = 0;
  bool separator = false;
  for (; *p; ++p) {
    if (*p >= '0' && *p <= '9') {
      digits += *p;
      ++seen;
      if (separator)
        ++decimals;
    } else if ((*p == '.' || *p == ',') && !separator) {
      separator = true;
      digits += '.';
    } else {
      return false;
    }
  }
  if (seen == 0 || decimals > 18)
    return false;
  long long ten = 1;
  for (int i = 0; i < decimals; ++i)
    ten *= 10;
  if (power)
    *power = ten;
  if (value)
    *value = std::strtod(digits.c_str(), nullptr);
  return true;
}
