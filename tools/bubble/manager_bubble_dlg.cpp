// The manager's calls into the bubble dialog (see manager_bubble_dlg.h).
// Until the bubble dialog's library-only and parameters-only modes are
// built, both calls answer as a cancelled dialog and change nothing.
#include "bubble/manager_bubble_dlg.h"

#include "bubble/bubble_data.h"

int managerChooseSchema(CWnd*, bubbleData&, CString&) { return IDCANCEL; }

int managerEditParameters(CWnd*, bubbleData&) { return IDCANCEL; }
