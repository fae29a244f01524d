// Application framework state in the roles of MFC's application object and
// module state.
//
// Each module has one module state (its instance handle, its resource handle,
// its application object and name). The state of the module whose code runs
// is the thread's current state; a module's exported entry makes its own
// state current for the length of the call with AFX_MANAGE_STATE, and the
// previous state comes back on every way out, exceptions included.
//
// A module that links vl_module_main gets the home system's library entry:
// when it is loaded, its CWinApp's InitInstance runs under its state (FALSE
// refuses the load), and ExitInstance runs when it is freed.
#pragma once

#include <string>

#include "platform/win_types.h"

class CWinApp;

struct AFX_MODULE_STATE {
  HINSTANCE m_hCurrentInstanceHandle = nullptr;
  HINSTANCE m_hCurrentResourceHandle = nullptr;
  LPCWSTR m_lpszCurrentAppName = nullptr;
  CWinApp* m_pCurrentWinApp = nullptr;
};

// The thread's current module state (the main program's own when no module
// entered its state).
AFX_MODULE_STATE* AfxGetModuleState();
// This module's own state. Each module has its own copy of this function
// (it comes from vl_module_main, or from the platform library for the main
// program).
AFX_MODULE_STATE* AfxGetStaticModuleState();

// Makes a module state current for its scope; the previous state comes back
// when the scope is left, also by an exception.
class AFX_MAINTAIN_STATE2 {
 public:
  explicit AFX_MAINTAIN_STATE2(AFX_MODULE_STATE* state);
  ~AFX_MAINTAIN_STATE2();
  AFX_MAINTAIN_STATE2(const AFX_MAINTAIN_STATE2&) = delete;
  AFX_MAINTAIN_STATE2& operator=(const AFX_MAINTAIN_STATE2&) = delete;

 private:
  AFX_MODULE_STATE* previous_;
};
#define AFX_MANAGE_STATE(state) AFX_MAINTAIN_STATE2 afxManageState_(state)

// The current module state's handles and application.
HINSTANCE AfxGetInstanceHandle();
HINSTANCE AfxGetResourceHandle();
void AfxSetResourceHandle(HINSTANCE resources);
CWinApp* AfxGetApp();
LPCWSTR AfxGetAppName();

// The library loader of the framework: LoadLibrary/FreeLibrary while the
// loader lock of the framework is held (so that a module's InitInstance
// runs under the state of the module being loaded).
HINSTANCE AfxLoadLibrary(LPCWSTR fileName);
BOOL AfxFreeLibrary(HINSTANCE module);

// The application object of a module. Constructing it registers it with the
// module's own state; the application name is the given one, else the
// module's file name without its extension.
class CWinApp {
 public:
  explicit CWinApp(LPCWSTR appName = nullptr);
  virtual ~CWinApp();
  CWinApp(const CWinApp&) = delete;
  CWinApp& operator=(const CWinApp&) = delete;

  virtual BOOL InitInstance();
  virtual int ExitInstance();

  LPCWSTR m_pszAppName = nullptr;
  HINSTANCE m_hInstance = nullptr;

 private:
  std::u16string appName_;
  friend BOOL vlRunModuleEntry(AFX_MODULE_STATE*, HINSTANCE, DWORD);
};

// Called by a module's library entry (vl_module_main): binds the instance to
// the module's state and runs InitInstance (attach) or ExitInstance (detach)
// under it.
BOOL vlRunModuleEntry(AFX_MODULE_STATE* state, HINSTANCE instance, DWORD reason);
