// Helpers of the transform tests: owned lists, record lookup and comparing
// lists within a tolerance.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "resbuf/chain.h"

struct ListFree {
  void operator()(resbuf_16* rb) const { freeResbufA(rb, false); }
};
using List = std::unique_ptr<resbuf_16, ListFree>;

inline List copyOf(const resbuf_16* rb) { return List(copyResbufA(rb, false, false)); }

std::vector<int> codesOf(const resbuf_16* rb);
// The n-th record (from 0) with the code, or null.
resbuf_16* find(resbuf_16* rb, int code, int n = 0);

// Empty when `actual` holds the values of `expected` within `tolerance`,
// angles (50 to 58) compared as turns. Records `actual` has and `expected`
// lacks are accepted when they hold the value a missing group stands for
// (41 to 43 and 40: 1, 50: 0, 210: the Z axis). Otherwise a description of
// the first difference.
std::string differences(const resbuf_16* expected, const resbuf_16* actual, double tolerance);
