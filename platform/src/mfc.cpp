// Module states, the thread's current state and the application object.
#include "platform/mfc.h"

#include <vector>

#include "framework_state.h"
#include "module_registry.h"
#include "platform/modules.h"

using namespace vl::platform;

namespace {

thread_local AFX_MODULE_STATE* t_currentState = nullptr;

AFX_MODULE_STATE& mainProgramState() {
  static AFX_MODULE_STATE state = [] {
    AFX_MODULE_STATE s;
    s.m_hCurrentInstanceHandle = GetModuleHandleW(nullptr);
    s.m_hCurrentResourceHandle = s.m_hCurrentInstanceHandle;
    return s;
  }();
  return state;
}

// The file name of a module without folder and extension.
std::u16string fileTitle(HINSTANCE instance) {
  std::vector<char16_t> buffer(1024);
  DWORD length;
  while ((length = GetModuleFileNameW(instance, buffer.data(), DWORD(buffer.size()))) == buffer.size())
    buffer.resize(buffer.size() * 2);
  std::u16string path(buffer.data(), length);
  std::size_t slash = path.find_last_of(u"\\/");
  std::u16string name = slash == std::u16string::npos ? path : path.substr(slash + 1);
  std::size_t dot = name.rfind(u'.');
  if (dot != std::u16string::npos && dot > 0) name.resize(dot);
  return name;
}

}  // namespace

AFX_MODULE_STATE* vl::platform::exchangeCurrentModuleState(AFX_MODULE_STATE* state) {
  AFX_MODULE_STATE* previous = t_currentState;
  t_currentState = state;
  return previous;
}

AFX_MODULE_STATE* AfxGetModuleState() {
  return t_currentState ? t_currentState : &mainProgramState();
}

AFX_MODULE_STATE* AfxGetStaticModuleState() { return &mainProgramState(); }

AFX_MAINTAIN_STATE2::AFX_MAINTAIN_STATE2(AFX_MODULE_STATE* state) : previous_(t_currentState) {
  t_currentState = state;
}

AFX_MAINTAIN_STATE2::~AFX_MAINTAIN_STATE2() { t_currentState = previous_; }

HINSTANCE AfxGetInstanceHandle() { return AfxGetModuleState()->m_hCurrentInstanceHandle; }
HINSTANCE AfxGetResourceHandle() { return AfxGetModuleState()->m_hCurrentResourceHandle; }
void AfxSetResourceHandle(HINSTANCE resources) {
  AfxGetModuleState()->m_hCurrentResourceHandle = resources;
}
CWinApp* AfxGetApp() { return AfxGetModuleState()->m_pCurrentWinApp; }
LPCWSTR AfxGetAppName() { return AfxGetModuleState()->m_lpszCurrentAppName; }

HINSTANCE AfxLoadLibrary(LPCWSTR fileName) { return LoadLibraryW(fileName); }
BOOL AfxFreeLibrary(HINSTANCE module) { return FreeLibrary(module); }

CWinApp::CWinApp(LPCWSTR appName) {
  if (appName) {
    appName_ = appName;
    m_pszAppName = appName_.c_str();
  }
  // Built by a module's static initialisation: its entry binds it. The
  // loader lock is held by this thread throughout.
  if (ModuleRecord* loading = moduleBeingLoaded()) {
    loading->constructedApp = this;
    return;
  }
  AFX_MODULE_STATE* state = AfxGetModuleState();
  bindTo(state, state->m_hCurrentInstanceHandle);
}

CWinApp::~CWinApp() {
  if (ModuleRecord* loading = moduleBeingLoaded(); loading && loading->constructedApp == this)
    loading->constructedApp = nullptr;
  if (moduleState_ && moduleState_->m_pCurrentWinApp == this) {
    moduleState_->m_pCurrentWinApp = nullptr;
    moduleState_->m_lpszCurrentAppName = nullptr;
  }
}

BOOL CWinApp::InitInstance() { return TRUE; }
int CWinApp::ExitInstance() { return 0; }

void CWinApp::bindTo(AFX_MODULE_STATE* state, HINSTANCE instance) {
  moduleState_ = state;
  m_hInstance = instance;
  if (!m_pszAppName) {
    appName_ = fileTitle(instance);
    m_pszAppName = appName_.c_str();
  }
  state->m_pCurrentWinApp = this;
  state->m_lpszCurrentAppName = m_pszAppName;
}

BOOL vlRunModuleEntry(AFX_MODULE_STATE* state, HINSTANCE instance, DWORD reason) {
  if (!state) return FALSE;
  if (reason == DLL_PROCESS_ATTACH) {
    state->m_hCurrentInstanceHandle = instance;
    if (!state->m_hCurrentResourceHandle) state->m_hCurrentResourceHandle = instance;
    CWinApp* app = nullptr;
    {
      std::lock_guard lock(loaderLock());
      ModuleRecord* record = instance ? findModule(instance) : nullptr;
      if (record) {
        app = record->constructedApp;
        record->constructedApp = nullptr;
      }
    }
    if (!app) return TRUE;
    app->bindTo(state, instance);
    AFX_MANAGE_STATE(state);
    return app->InitInstance();
  }
  if (reason == DLL_PROCESS_DETACH) {
    CWinApp* app = state->m_pCurrentWinApp;
    if (!app) return TRUE;
    AFX_MANAGE_STATE(state);
    app->ExitInstance();
  }
  return TRUE;
}
