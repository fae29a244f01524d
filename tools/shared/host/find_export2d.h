// The module function table, looked up in the companion module that serves
// it: the stand-alone host program "VARLEKLT.EXE" when it is loaded, else
// "VARLEK2D.ARX". Only modules already loaded are considered; nothing is
// loaded here.
#pragma once

// The function table itself is declared with the table's slots.
struct Export2DTable;

// The signature of the companion's "GetExport2D" export.
using GetExport2DProc = Export2DTable* (*)();

// The table, or null when neither module is loaded or it lacks the export.
Export2DTable* findExport2D();
