// The used-bubbles library file on any bytes:
//   - reading never crashes and never reads outside the input; a file that
//     does not read leaves an empty library;
//   - a library read is written again, and that file reads back to the same
//     entries and is written to the same bytes.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "bubble/bubble_data.h"
#include "memory_file.h"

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
  bubbleMaskArray masks;
  CStringArray actions, maskNames;
  if (!bubbleData::libMasksRead(in, masks, actions, maskNames)) {
    check(masks.IsEmpty() && actions.IsEmpty() && maskNames.IsEmpty(), "a failed read left entries");
    return 0;
  }
  memoryFile out;
  check(bubbleData::libMasksWrite(out, masks), "a library read cannot be written");
  out.SeekToBegin();
  bubbleMaskArray again;
  CStringArray againActions, againMasks;
  check(bubbleData::libMasksRead(out, again, againActions, againMasks), "a written library cannot be read");
  check(again.GetSize() == masks.GetSize(), "the entry count changed");
  for (INT_PTR i = 0; i < masks.GetSize(); ++i) {
    const bubbleMaskData &a = *masks[i], &b = *again[i];
    check(a.action == b.action && a.desc == b.desc && a.mask == b.mask && a.schemaId == b.schemaId &&
              a.enableSchema == b.enableSchema && a.enableData == b.enableData &&
              a.schemaScale == b.schemaScale && a.lastUsed == b.lastUsed &&
              a.names.GetSize() == b.names.GetSize(),
          "an entry changed on its way through a file");
  }
  check(bubbleMasksFile::build(again) == out.bytes(), "writing is not stable");
  return 0;
}
