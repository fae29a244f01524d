// The shape of a library item on any bytes: decoding never crashes or reads
// outside the bytes; the decoded chains that save again make a shape that
// decodes to as many chains; a panel takes any shape and keeps at most as
// many contours as it has chains.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "ceiling/library/panel_items.h"
#include "ceiling/library/shape_block.h"

namespace {

void check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 1 << 20)
    return 0;
  shapeBlock shape;
  check(shape.assign(data, int(size)), "the bytes cannot be held");
  std::vector<T_rb_container> chains;
  int read = shape.chains(chains);
  if (read >= 0) {
    // Saving takes a copy of the chain, which ends before a group code
    // without a value class; a chain that begins with one does not save.
    shapeBlock again = shapeBlock::newEmpty();
    std::size_t saved = 0;
    for (const T_rb_container& chain : chains)
      if (chain.head() && again.appendChain(chain.head()) >= 0)
        ++saved;
    std::vector<T_rb_container> back;
    check(again.chains(back) >= 0, "a saved shape does not decode");
    check(back.size() == saved, "the chains changed on their way through a shape");
  }
  panelsItem panel;
  dbValue value;
  value.setBinary(data, size);
  check(panel.setProperty(9, value), "a panel refused a shape");
  check(panel.contours().length() <= int(chains.size()), "more contours than chains");
  return 0;
}
