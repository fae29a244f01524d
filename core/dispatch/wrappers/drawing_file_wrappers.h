// Drawing files: testing that one reads, saving the working drawing,
// writing a selection to files and inserting a drawing's entities.
#pragma once

#include "platform/win_types.h"

// Reads the file into a scratch database (deny write): true when it read.
bool util_canReadDwg(const WCHAR* path);
// Saves the working database to its file: the host's status.
int util_saveDatabase();
// Lets the user select entities and a base point and writes them as a
// drawing: the DXF file first, the DWG file only when that succeeded, then
// asks whether to erase them. 0 when the selection is cancelled; 5100 also
// when the base point is cancelled (nothing written); -5001 when no
// database can be made.
int util_wblockToFile(const WCHAR* dwgPath, const WCHAR* dxfPath);
// The file's model space into the working drawing at the point (x, y):
// scaled from the file's units to the drawing's and turned with the current
// user coordinate system about that point. True when inserted.
bool util_insertDwgEntities(const WCHAR* path, const double* point);
