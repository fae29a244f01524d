// An export found by GetProcAddress, as the function type it really has.
#pragma once

#include "platform/win_types.h"

namespace vl {

template <class Proc>
Proc exportAs(FARPROC proc) {
  // Through the generic function type, which converts to any other.
  return reinterpret_cast<Proc>(reinterpret_cast<void (*)()>(proc));
}

}  // namespace vl
