// The module's two 2D matrices between the user coordinate system and the
// world: the commands refresh them at their start and bring points and
// curves between the systems with them.
#pragma once

#include "gcge/GcGeMatrix2d.h"
#include "table/export2d.h"

// Reads UCSXDIR, UCSYDIR and UCSORG through the table's GetVarRb and sets
// both matrices. Both are the identity when the user z axis is not the
// world z axis (working tolerance), the user origin lies more than 1e-12
// off the world XY plane, or a value cannot be read (no table or slot).
void updateUcsMatrices(const Export2D* table);

// User to world, and its inverse.
const GcGeMatrix2d& ucsToWcsMatrix();
const GcGeMatrix2d& wcsToUcsMatrix();
