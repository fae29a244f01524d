// The module function table, looked up in the companion module that serves
// it: the stand-alone host program "VARLEKLT.EXE" when it is loaded, else
// "VARLEK2D.ARX". Only modules already loaded are considered; nothing is
// loaded here.
#pragma once

#include "table/export2d.h"

// The table, or null when neither module is loaded or it lacks the export.
Export2D* findExport2D();
