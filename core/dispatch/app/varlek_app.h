// The plug-in's application object: loading and unloading the DLL.
#pragma once

#include "platform/mfc.h"

class CVarlekApp : public CWinApp {
 public:
  CVarlekApp();

  // Reads the configuration, makes the event log, loads VARLEK2D.ARX from
  // the plug-in's folder and the resource module VARLEK2D.RES; FALSE, after
  // the report, refuses the load.
  BOOL InitInstance() override;
  // Frees both modules and the event log; copes with a refused load.
  int ExitInstance() override;

  HMODULE companionModule() const { return m_companionModule; }

 private:
  HMODULE m_companionModule = nullptr;  // VARLEK2D.ARX
};

// The plug-in's own module handle (remembered by InitInstance), the loaded
// resource module, or null.
HINSTANCE pluginInstance();
HMODULE pluginResources();

// The text and caption of the box shown when config.ini cannot be read.
inline constexpr char16_t kConfigRefusalCaption[] = u"VARLEK 2D";
