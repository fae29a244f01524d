// Application framework state in the roles of MFC's application object and
// module state.
//
// Each module has one module state (its instance handle, its resource handle,
// its application object and name). The state of the module whose code runs
// is the thread's current state; a module's exported entry makes its own
// state current for the length of the call with AFX_MANAGE_STATE, and the
// previous state comes back on every way out, exceptions included. The
// current state is per thread: every thread starts in the main program's
// state.
//
// A module that links vl_module_main gets the home system's library entry:
// its own AFX_MODULE_STATE, its own AfxGetStaticModuleState and an exported
// DllMain. vl_module_main must be linked whole (its DllMain is referenced by
// nobody), and before the platform library, so that the module's calls bind
// to its own AfxGetStaticModuleState.
//
// How a module's application object reaches its state: the object is built
// by the module's static initialisation, inside the load and before DllMain;
// its constructor notes it with the module being loaded on this thread. The
// module's DllMain (vlRunModuleEntry) then binds it to the module's state,
// names it and runs InitInstance under that state; FALSE or an exception
// refuses the load, after which the detach runs ExitInstance as for any
// unload (so ExitInstance must cope with a partial InitInstance). On the last
// FreeLibrary ExitInstance runs under the module's state, then the module's
// static objects are destroyed; destroying the application object unbinds it.
// An application object built outside a load (in the main program) binds to
// the current state at once and gets no InitInstance from here.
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
// program, whose state holds the main program's handle as instance and
// resource handle).
AFX_MODULE_STATE* AfxGetStaticModuleState();

// Makes a module state current for its scope; the previous state comes back
// when the scope is left, also by an exception. A null state stands for the
// main program's.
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

// The current module state's handles and application. AfxGetApp and
// AfxGetAppName are null while the state has no application object.
HINSTANCE AfxGetInstanceHandle();
HINSTANCE AfxGetResourceHandle();
void AfxSetResourceHandle(HINSTANCE resources);
CWinApp* AfxGetApp();
LPCWSTR AfxGetAppName();

// The library loader of the framework: LoadLibraryW/FreeLibrary. The loader
// lock is held across the load, and the module's entry enters the module's
// own state for its InitInstance; the caller's current state is unchanged
// afterwards.
HINSTANCE AfxLoadLibrary(LPCWSTR fileName);
BOOL AfxFreeLibrary(HINSTANCE module);

// The application object of a module (see above for how it is bound). The
// application name is the given one, else the module's file name without its
// extension ("VARLEK2D.ARX" gives "VARLEK2D"). InitInstance answers TRUE and
// ExitInstance 0 unless overridden.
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
  void bindTo(AFX_MODULE_STATE* state, HINSTANCE instance);

  std::u16string appName_;
  AFX_MODULE_STATE* moduleState_ = nullptr;
  friend BOOL vlRunModuleEntry(AFX_MODULE_STATE*, HINSTANCE, DWORD);
};

// Called by a module's library entry (vl_module_main): on attach, makes the
// instance the state's instance handle (and its resource handle while none is
// set), binds the application object built during the load and runs its
// InitInstance under the state, answering its result (TRUE without an
// application); on detach runs ExitInstance under the state. Other reasons
// answer TRUE.
BOOL vlRunModuleEntry(AFX_MODULE_STATE* state, HINSTANCE instance, DWORD reason);
