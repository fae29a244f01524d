#include "resbuf/host_chain.h"

#include "resbuf/chain_walk.h"
#include "text/text_conversion.h"

using namespace vl::resbuf;

namespace {

void* narrowToWideCopy(const void* text) {
  return narrowToWideDup(static_cast<const char*>(text), false);
}
void* narrowToWideCutCopy(const void* text) {
  return narrowToWideDup(static_cast<const char*>(text), true);
}
void* wideToNarrowCopy(const void* text) {
  return wideToNarrowDup(static_cast<const WCHAR*>(text));
}
void* wideCopy(const void* text) { return dupStringW(static_cast<const WCHAR*>(text)); }

}  // namespace

gds_resbuf* rbNarrowToHost(const resbuf_16* chain) {
  return asHostChain(copyChain(chain, true, false, narrowToWideCopy));
}

resbuf_16* rbHostToNarrow(const gds_resbuf* chain) {
  return copyChain(asNarrowChain(chain), true, false, wideToNarrowCopy);
}

gds_resbuf* rbDupHost(const gds_resbuf* chain) {
  return asHostChain(copyChain(asNarrowChain(chain), true, false, wideCopy));
}

resbuf_16* rbNarrowStrings(gds_resbuf* chain) {
  resbuf_16* narrow = asNarrowChain(chain);
  return replaceStrings(narrow, wideToNarrowCopy) ? narrow : nullptr;
}

gds_resbuf* widenChainStrings(resbuf_16* chain, bool cut) {
  return replaceStrings(chain, cut ? narrowToWideCutCopy : narrowToWideCopy) ? asHostChain(chain)
                                                                              : nullptr;
}

resbuf_16* rbFromHost(gds_resbuf* hostChain) {
  resbuf_16* narrow = rbHostToNarrow(hostChain);
  gcutRelRb(hostChain);
  return narrow;
}
