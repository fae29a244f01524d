// The host context the plug-in enters for every host call: its MFC module
// state and the host thread's locale, captured once when the host first
// initialises the plug-in and kept for the life of the process.
#pragma once

#include "platform/mfc.h"
#include "platform/win_types.h"

// Captures the current module state and thread locale unless they were
// captured already (a second call keeps the first ones).
void captureHostContext();
AFX_MODULE_STATE* capturedModuleState();  // null before the capture
LCID capturedLocale();                    // 0 before the capture

// The guard of a host wrapper: the captured module state and locale for its
// scope; the previous ones come back on every way out. Before the capture
// the module state stays and the locale is left alone.
class HostCallGuard {
 public:
  HostCallGuard();
  ~HostCallGuard();
  HostCallGuard(const HostCallGuard&) = delete;
  HostCallGuard& operator=(const HostCallGuard&) = delete;

 private:
  AFX_MAINTAIN_STATE2 state_;
  LCID savedLocale_;
};
