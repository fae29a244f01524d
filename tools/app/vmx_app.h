// vltools' module application. Its one object lives in the module (built
// during the load); the module's library entry binds it to vltools' own
// module state and runs InitInstance there: the resource module (the
// module's file name with the extension .vlr, from the module's own folder)
// becomes the state's resource handle, and the module's fixed tolerance is
// set. A module without its resource module refuses to load.
#pragma once

#include "gcge/GcGeTol.h"
#include "platform/afx/afx.h"
#include "table/find_export2d.h"

class CVMXApp : public CWinApp {
 public:
  BOOL InitInstance() override;
  int ExitInstance() override;

  // The path of a file under the user's data root: the table's
  // GetProfilePath (0) without trailing "\" or "/", a "\" and the relative
  // name (for example "DAT\VLTOOLS.INI"). Empty when the table, the slot or
  // the root is missing, or the name is null.
  static CString getUserFile(const char* relativeName, const Export2D* table = findExport2D());

  // The module's fixed tolerance: equal point 1e-5, equal vector 1e-7, set
  // at start-up. Code that works in fixed units makes it the working
  // tolerance for a while with geTolScope.
  static const GcGeTol& fixedTol() { return s_fixedTol; }

 private:
  HINSTANCE resources_ = nullptr;
  static GcGeTol s_fixedTol;
};
