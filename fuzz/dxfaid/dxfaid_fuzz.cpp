// Fuzzing the entity reader of DXFAID.DLL. Whatever the input, it ends with
// chains or a refusal; refused input leaves no chains, and every chain it
// gives begins with a group 0 and holds only codes of the group table.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "dxf_entities.h"
#include "resbuf/group_codes.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<resbuf_16*> chains;
  std::string error;
  bool ok = dxfaid::readEntities(reinterpret_cast<const char*>(data), size, chains, error);
  if (!ok && (!chains.empty() || error.empty())) __builtin_trap();
  for (const resbuf_16* chain : chains) {
    if (!chain || chain->restype != 0 || !chain->resval.rstring) __builtin_trap();
    for (const resbuf_16* rb = chain; rb; rb = rb->rbnext)
      if (util_groupCodeType(rb->restype) == 0) __builtin_trap();
  }
  dxfaid::freeChains(chains);
  return 0;
}
