// vlcore's module function table (table/export2d.h): one block in
// static storage, built on the first call and never written again, so a
// module may keep its address for the life of the process.
//
// The export "GetExport2D" (get_export2d.cpp) hands it out; vlcore.irx links
// vlcore_table whole so that the export stays in the module. The companion
// module VARLEK2D.ARX, where the tool modules look for the table, has no
// table of its own: its "GetExport2D" forwards to that export of the loaded
// vlcore.irx (companion_module.cpp), looked up by name on every call.
#pragma once

#include "table/export2d.h"

// The table, built on the first call. Slots whose operations vlcore does not
// have yet are null.
Export2D* vlcoreExport2D();

// The services that fill their own slots, in the order the table is filled;
// no two of them fill the same slot.
#include <vector>
using export2dSlotFiller = void (*)(Export2D& t);
const std::vector<export2dSlotFiller>& export2dSlotFillers();
