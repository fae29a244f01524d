// The bubble dialog as the manager uses it: mode 2 chooses a schema of the
// library (preset to the given id; on IDOK the id is the chosen one), mode
// 3 edits the store's current parameters. Both answer the dialog's result.
#pragma once

#include "platform/afx/afx.h"

class bubbleData;

int managerChooseSchema(CWnd* parent, bubbleData& store, CString& schemaId);
int managerEditParameters(CWnd* parent, bubbleData& store);
