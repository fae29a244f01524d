// The numbered text descriptions command: the user draws a fence across
// lines and polylines; every crossing gets a running number in a gap cut
// into the crossed entity.
//
// Settings (under the profile's data root):
//   DAT\QTRN.ini [NUM]  START, STEP, DIRECTION, SPACE (gap, paper mm), NUM
//                       (digits), read and written back; the dialog's boxes
//                       keep their histories there too
//   DAT\KVZ.INI [DESC]  HEIGHT (paper mm), SCFACTOR, READLAYFROMENT, LAYER,
//                       TEXT_BEHIND_COLOR; [TEXT_BEHIND] HISTORY0 (the suffix
//                       of a layer derived from an entity); only read
#pragma once

#include "table/export2d.h"

// 0 when the texts were written or the dialog was cancelled (the crossed
// entities are then put back unchanged), -1 when the point input or the
// selection failed or was cancelled, or without a table.
int numberedTextDescriptions(const Export2D* table);
