// The purge protection of a drawing: while PURGE runs, the xrecord
// VL_PURGE_SUPPRESS of the named objects dictionary points (group 340) at
// the protected block definitions, so PURGE finds them referenced.
#pragma once

#include <vector>

#include "gcdb/GcString.h"

class GcDbDatabase;

// Writes the xrecord for the names that have a block definition in db; none
// is written when no name has one.
void writePurgeProtection(GcDbDatabase* db, const std::vector<GcString>& names);
// Removes (and erases) the xrecord when db has it.
void removePurgeProtection(GcDbDatabase* db);
