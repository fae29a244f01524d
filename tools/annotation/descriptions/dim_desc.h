// Dimension descriptions: a group of pipe routes labelled along one
// description line drawn across them through a picked point, with a tick
// at every crossing and the routes' texts as labels on shelves (mode 0) or
// as one text along the line (mode 1).
#pragma once

#include "annotation/descriptions/dim_desc_items.h"

// One run: 0 after drawing, -1 when there is nothing to describe, -2 when
// the user cancelled a prompt or the dialog. Modes other than 0 and 1 draw
// nothing; mode 2 asks for nothing, the others at least for the selection.
int dimDescRun(int mode, int letter);

// The command: runs until a run is cancelled (-2, its answer). A mode that
// asks for nothing runs once.
int dimDescCommand(int mode, int letter);

// The row formatter of KVZ_INFO.VMX, bound on first use and kept for the
// life of the process; null while the module or its entry is missing.
kvzinfo::FormatItemDescProc kvzInfoRowFormatter();
