// The texts library file on any bytes:
//   - reading never crashes, never reads outside the input and never sizes
//     memory from a count; damage keeps the items before it;
//   - the items read are written again, and that file reads back to the
//     same items (texts as far as their first NUL: the writer takes the
//     framework string's C text).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "bubble/bubble_data.h"
#include "memory_file.h"
#include "platform/ui.h"

namespace {

void check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  memoryFile in(data, size);
  bubbleData store;
  store.libTextsLoad(in);
  // Damage is reported in a box; the record of boxes is not kept.
  vl::platform::headlessUi().clear();
  memoryFile out;
  check(store.libTextsSave(out), "the items read cannot be written");
  out.SeekToBegin();
  bubbleData again;
  check(again.libTextsLoad(out), "a written library cannot be read");
  check(again.texts.GetSize() == store.texts.GetSize(), "the item count changed");
  for (INT_PTR i = 0; i < store.texts.GetSize(); ++i) {
    const bubbleData::item &a = *store.texts[i], &b = *again.texts[i];
    auto same = [](const CString& x, const CString& y) { return std::strcmp(x, y) == 0; };
    check(same(a.name, b.name) && a.texts.GetSize() == b.texts.GetSize(), "an item changed");
    for (INT_PTR t = 0; t < a.texts.GetSize(); ++t) check(same(a.texts[t], b.texts[t]), "a text changed");
  }
  return 0;
}
