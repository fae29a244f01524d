// Merging a ceiling library file delivered from outside (an installation or
// update) into a library file of the user.
#pragma once

#include "platform/win_types.h"
#include "table/export2d.h"

// Results of mergeCeilingLibrary.
inline constexpr int kMergeDone = 0;
inline constexpr int kMergeNotCeiling = 1;         // the kind is not 16 to 20
inline constexpr int kMergeNoSource = -1;          // no source path, or it cannot be opened
inline constexpr int kMergeNoFolder = -2;          // no destination and no library folder
inline constexpr int kMergeSourceUnreadable = -3;  // not a tree of the kind
inline constexpr int kMergeDestinationUnreadable = -4;
inline constexpr int kMergeFailed = -5;            // the merge or the write failed

// Merges the library file `source` of the kind into `destination`: items
// of the source replace the items with the same key among their siblings
// (the name; the mark for the panels of panel actions, kind 20), keeping
// the replaced item's children, which are merged in turn; items only in
// the destination stay; new source items join where the sibling rules of
// the library let them. A path that ends with "\" or "/" names a folder and
// gets the kind's file name; an empty destination is the user's library of
// the kind (GetLibraryPath of the table); a missing destination file starts
// empty. The destination is written only after both files were read and
// merged, and is left as it was on any failure. `parent` is not used.
int mergeCeilingLibrary(HWND parent, const char* source, const char* destination, int kind,
                        const Export2D* table);
