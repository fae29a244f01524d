// Entity data for the lightweight entity tests.
#pragma once

#include <memory>

#include "gcge/GcGePoint2d.h"
#include "shared/rb/rb_chain.h"

struct chainFree {
  void operator()(resbuf_16* chain) const { rbFree(chain); }
};
using ownedChain = std::unique_ptr<resbuf_16, chainFree>;

// A point value for rbList (valid for the next few calls).
inline const double* pt(double x, double y) { return rbPoint2d(GcGePoint2d(x, y)); }

// The first entry of the code, which the test requires to exist.
inline const resbuf_16* group(const resbuf_16* chain, int code) { return rbFind(chain, code); }
