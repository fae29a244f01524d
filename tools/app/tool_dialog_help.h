// The help of the tool dialogs: a numbered topic of the product's help
// opened through the help library vlhelp.dll.
//
// Every tool dialog that has a help button or answers WM_HELP calls this one
// function with its topic number. The call is the library's "vlHtmlHelp"
// with the host's main window, the module's help file (shared/controls'
// helpFile(): the resource module's path with the extension ".chm"), the
// command 1 and the topic. The library is taken from the host module's
// folder only (siblingHtmlHelp), never from the current folder; a missing
// library or export does nothing.
#pragma once

#include "table/export2d.h"
#include "table/find_export2d.h"

// Answers the library's result, 0 when it or its export is missing. A null
// table (or one without the main-window slot) gives no owner window.
int toolDialogHelp(unsigned topic, const Export2D* table = findExport2D());
