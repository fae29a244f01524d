#include "shared/controls/wildcard_match.h"

#include <cstddef>

#include "platform/afx/cstring.h"

int wildcardMatch(const char* pattern, const char* text) {
  if (!pattern || !text) return 1;
  CStringA p(pattern), t(text);
  p.MakeUpper();
  t.MakeUpper();
  // Greedy match with one backtrack point (the last '*'), linear enough.
  std::size_t pi = 0, ti = 0, star = std::string::npos, resume = 0;
  const std::string& ps = p.str();
  const std::string& ts = t.str();
  while (ti < ts.size()) {
    if (pi < ps.size() && (ps[pi] == '?' || ps[pi] == ts[ti])) {
      ++pi, ++ti;
    } else if (pi < ps.size() && ps[pi] == '*') {
      star = pi++;
      resume = ti;
    } else if (star != std::string::npos) {
      pi = star + 1;
      ti = ++resume;
    } else {
      return 1;
    }
  }
  while (pi < ps.size() && ps[pi] == '*') ++pi;
  return pi == ps.size() ? 0 : 1;
}
