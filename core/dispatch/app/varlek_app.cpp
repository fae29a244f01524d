#include "dispatch/app/varlek_app.h"

#include "dispatch/app/companion_module.h"
#include "dispatch/config/config_access.h"
#include "dispatch/log/log_events.h"
#include "dispatch/runner/error_box.h"
#include "dispatch/runner/folders.h"
#include "platform/modules.h"
#include "platform/ui.h"
#include "report/assert_report.h"

namespace {

constexpr std::size_t kModulePathUnits = 1024;

HINSTANCE g_instance = nullptr;
HMODULE g_resources = nullptr;

int reportRefusal(int line) {
  return assertFailed(u"VARLEK2D", line, u"" __TIMESTAMP__, u"" __DATE__ " " __TIME__,
                      u"CVarlekApp::InitInstance");
}

}  // namespace

HINSTANCE pluginInstance() { return g_instance; }
HMODULE pluginResources() { return g_resources; }

CVarlekApp::CVarlekApp() : CWinApp(nullptr) {}

BOOL CVarlekApp::InitInstance() {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  g_instance = AfxGetInstanceHandle();

  // Nothing has read config.ini yet; without it nothing else can start.
  configFailure failure;
  if (!loadConfig(&failure)) {
    MessageBoxW(nullptr, configFailureReport(failure).c_str(), kConfigRefusalCaption,
                MB_OK | MB_ICONERROR);
    return FALSE;
  }
  setupEventLog();

  WCHAR path[kModulePathUnits] = {0};
  if (!getModuleFolder(u"VARLEK2D.ARX", path, kModulePathUnits)) {
    reportRefusal(__LINE__);
    return FALSE;
  }
  m_companionModule = LoadLibraryW(path);
  if (!m_companionModule) {
    reportRefusal(__LINE__);
    return FALSE;
  }
  g_resources = loadCompanionModule(u"VARLEK2D.RES");
  if (!g_resources) {
    reportRefusal(__LINE__);
    return FALSE;
  }
  AfxSetResourceHandle(g_resources);
  setResourceModule(g_resources);

  logEvent(theEventLog(), 3, 3, 2, 1, "InitInstance OK", 0);
  return CWinApp::InitInstance();
}

int CVarlekApp::ExitInstance() {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  if (m_companionModule) {
    FreeLibrary(m_companionModule);
    m_companionModule = nullptr;
  }
  if (g_resources) {
    setResourceModule(nullptr);
    AfxSetResourceHandle(g_instance);
    AfxFreeLibrary(g_resources);
    g_resources = nullptr;
  }
  releaseEventLog();
  return CWinApp::ExitInstance();
}
