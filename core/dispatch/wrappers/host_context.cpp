#include "dispatch/wrappers/host_context.h"

#include "platform/system.h"

namespace {

AFX_MODULE_STATE* g_moduleState = nullptr;
LCID g_locale = 0;
bool g_captured = false;

}  // namespace

void captureHostContext() {
  if (g_captured) return;
  g_moduleState = AfxGetModuleState();
  g_locale = GetThreadLocale();
  g_captured = true;
}

AFX_MODULE_STATE* capturedModuleState() { return g_moduleState; }
LCID capturedLocale() { return g_locale; }

HostCallGuard::HostCallGuard()
    : state_(g_captured ? g_moduleState : AfxGetModuleState()), savedLocale_(GetThreadLocale()) {
  if (g_captured) SetThreadLocale(g_locale);
}

HostCallGuard::~HostCallGuard() { SetThreadLocale(savedLocale_); }
