// The drawing's user coordinate system as the function table reports it:
// the system variables UCSXDIR, UCSYDIR and UCSORG read through GetVarRb
// (by vlcore's transforms and the tools' UCS matrices alike).
#pragma once

#include "gcge/GcGePoint3d.h"
#include "gcge/GcGeVector3d.h"

struct Export2D;

// False when the table or its GetVarRb slot is missing or a variable cannot
// be read; the outputs are then unspecified.
bool readUserSystemFrom(const Export2D* table, GcGeVector3d& xDir, GcGeVector3d& yDir,
                        GcGePoint3d& origin);

// The same over the table of the loaded companion module; the reader every
// transform state of vlcore starts with.
bool readUserSystemFromTable(GcGeVector3d& xDir, GcGeVector3d& yDir, GcGePoint3d& origin);
