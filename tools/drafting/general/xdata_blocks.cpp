#include "drafting/general/xdata_blocks.h"

#include <strings.h>

#include "shared/rb/rb_chain.h"

bool isXDataApplication(const resbuf_16* rb, const char* application) {
  return rb && rb->restype == 1001 && rb->resval.rstring && strcasecmp(rb->resval.rstring, application) == 0;
}

resbuf_16* findXDataBlock(resbuf_16* data, const char* application) {
  for (resbuf_16* rb = data ? data->rbnext : nullptr; rb; rb = rb->rbnext)
    if (isXDataApplication(rb, application)) return rb;
  return nullptr;
}

resbuf_16* removeXDataBlock(resbuf_16* data, const char* application) {
  if (!data) return data;
  resbuf_16* previous = data;
  while (resbuf_16* rb = previous->rbnext) {
    if (!isXDataApplication(rb, application)) {
      previous = rb;
      continue;
    }
    // Unlink the block: the 1001 group up to the next 1001 of another
    // application (a second block of the same one goes too).
    resbuf_16* last = rb;
    while (last->rbnext && !(last->rbnext->restype == 1001 && !isXDataApplication(last->rbnext, application)))
      last = last->rbnext;
    previous->rbnext = last->rbnext;
    last->rbnext = nullptr;
    rbFree(rb);
  }
  return data;
}

