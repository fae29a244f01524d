// Entity-data chains written as text for the tests: nodes separated by
// " | ", each a group code and its value ("1000 E@2x3", "1010 1,2,0",
// "1070 3", "50 1.5707963"); "1000" alone is a text node without text.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

#include "shared/rb/rb_chain.h"

namespace chaintext {

inline resbuf_16* make(const std::string& text) {
  resbuf_16* head = nullptr;
  resbuf_16** tail = &head;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find(" | ", at);
    std::string node = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
    at = end == std::string::npos ? text.size() : end + 3;
    std::size_t space = node.find(' ');
    int code = std::atoi(node.substr(0, space).c_str());
    bool hasValue = space != std::string::npos;
    std::string value = hasValue ? node.substr(space + 1) : "";
    resbuf_16* made = nullptr;
    switch (rbValueClass(code)) {
      case 1:
        made = rbList(nullptr, code, value.c_str(), kRbEnd);
        if (!hasValue) {
          std::free(made->resval.rstring);
          made->resval.rstring = nullptr;
        }
        break;
      case 6: {
        double p[3] = {0, 0, 0};
        std::sscanf(value.c_str(), "%lf,%lf,%lf", &p[0], &p[1], &p[2]);
        made = rbList(nullptr, code, p, kRbEnd);
        break;
      }
      case 7:
        made = rbList(nullptr, code, std::atof(value.c_str()), kRbEnd);
        break;
      default:
        made = rbList(nullptr, code, std::atoi(value.c_str()), kRbEnd);
    }
    *tail = made;
    tail = rbTail(tail);
  }
  return head;
}

// The chain in the same form (points with %g).
inline std::string show(const resbuf_16* chain) {
  std::string out;
  for (const resbuf_16* node = chain; node; node = node->rbnext) {
    if (!out.empty())
      out += " | ";
    char text[128];
    switch (rbValueClass(node->restype)) {
      case 1:
        out += std::to_string(node->restype);
        if (node->resval.rstring)
          out += std::string(" ") + node->resval.rstring;
        continue;
      case 6:
        std::snprintf(text, sizeof text, "%d %g,%g,%g", node->restype, node->resval.rpoint[0],
                      node->resval.rpoint[1], node->resval.rpoint[2]);
        break;
      case 7:
        std::snprintf(text, sizeof text, "%d %g", node->restype, node->resval.rreal);
        break;
      default:
        std::snprintf(text, sizeof text, "%d %d", node->restype, int(node->resval.rint));
    }
    out += text;
  }
  return out;
}

// Frees the chain at the end of the scope.
struct owned {
  explicit owned(const std::string& text) : chain(make(text)) {}
  ~owned() { rbFree(chain); }
  owned(const owned&) = delete;
  owned& operator=(const owned&) = delete;
  operator resbuf_16*() const { return chain; }
  resbuf_16* chain;
};

}  // namespace chaintext
