#include <cstdarg>

#include "resbuf/chain.h"
#include "shared/rb/rb_chain.h"

// The module interface's list builder in DXF mode; the holder takes the
// result.
resbuf_16* rbList(rbPtr* holder, ...) {
  va_list args;
  va_start(args, holder);
  resbuf_16* head = buildResbufAV(0, args);
  va_end(args);
  if (holder) holder->assign(head);
  return head;
}
