// Conversions between narrow chains and the bridge's wide chains.
//
// Handing a narrow chain to the host:
//   resbuf_16* copy = copyResbufA(list, true, firstOnly);
//   gds_resbuf* wide = widenChainStrings(copy, cut);   // null: copy unchanged
//   ... host call with wide ...
//   freeResbufA(wide ? wide : asHostChain(copy), true);
// Taking one from the host: rbFromHost(hostChain), released later with
// freeResbufA(chain, true).
//
// The copies walk their source like copyResbufA with keep ids: object-id
// groups pass as entity names, strings are converted (code page 1250 with
// escapes <-> UTF-16), chunks are duplicated, and the copy ends at the first
// code without a class. They give null when the heap is exhausted. The
// in-place conversions change every string record that is not an object-id
// group, handles included; when the heap is exhausted they give null and
// leave the chain as it was.
#pragma once

#include "resbuf/resbuf16.h"

// A new wide chain owned by the plug-in.
gds_resbuf* rbNarrowToHost(const resbuf_16* chain);
// A new narrow chain; the wide chain is untouched.
resbuf_16* rbHostToNarrow(const gds_resbuf* chain);
// A new wide chain with copied strings and chunks.
gds_resbuf* rbDupHost(const gds_resbuf* chain);
// The same chain with its wide strings made narrow.
resbuf_16* rbNarrowStrings(gds_resbuf* chain);
// The same chain with its narrow strings made wide, as a host chain; with
// cut, every converted string keeps at most 255 units.
gds_resbuf* widenChainStrings(resbuf_16* chain, bool cut);
// A narrow copy of a chain the host allocated; the host chain is released
// with gcutRelRb whatever the outcome.
resbuf_16* rbFromHost(gds_resbuf* hostChain);
