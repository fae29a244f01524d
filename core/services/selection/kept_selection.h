// The state behind the selection slots, shared by their source files.
#pragma once

#include "gcdb/gds.h"
#include "resbuf/resbuf16.h"

namespace selection {

struct State {
  gds_name kept = {0, 0};
  bool haveKept = false;
  resbuf_16* filter = nullptr;
  resbuf_16* points = nullptr;
};

State& state();

// Calls f(entity) for every member of the set in order.
template <class F>
void forEachMember(const gds_name set, F f);

// The polygon selection of modes 5 and 8 into `result` (made on success):
// picked points, or the points of `chain`. The selection's result.
int polygonSelection(const char* prompt, const resbuf_16* chain, bool pick, gds_name result);

}  // namespace selection

#include "dispatch/selection/selection_wrappers.h"

template <class F>
void selection::forEachMember(const gds_name set, F f) {
  std::int32_t length = 0;
  if (util_acedSSLength(set, &length) != RTNORM) return;
  for (std::int32_t i = 0; i < length; ++i) {
    gds_name entity;
    if (util_acedSSName(set, i, entity) == RTNORM) f(entity);
  }
}
