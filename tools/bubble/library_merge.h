// Merging a bubble library of another place (an older version, another
// workstation) into the library of the same type here: the step of the
// library merge for the four bubble library types.
#pragma once

#include "platform/win_types.h"

// source: a file, or a folder ending with "\" or "/" (the type's file name
// is appended, or the older files are looked for in it). destination: a
// file, a folder ending with a separator (the file name appended), or
// empty / null for the type's library folder. Types 24 (schemas, through
// the import dialog; a library in the older database format is converted
// first by DBCONVERT.EXE of the program folder's Dao2SQLite folder),
// 25 (used bubbles, or the older vlaction.lib), 26 (templates), 27 (texts,
// or the older bub_annotation.lib and bub_item.lib).
// Answers 1 for any other type (nothing touched), 0 when merged, -1 when
// it failed, -2 when no destination was given and the type's library
// folder is not known.
int mergeBubbleLibraryFiles(HWND parent, const char* source, const char* destination, unsigned type);
