// Merging delivered library content into the user's libraries: the one
// entry (mergeLibraryFiles) through which an installer or update program
// hands a library kind, a source and a target to the merge step of that
// library's family, and the two steps kept here, the layer files and the
// insulation patterns.
#pragma once

#include "platform/win_types.h"
#include "table/export2d.h"

namespace insulation {

// Library kinds of the two steps kept here (folder identifiers of the
// table's GetLibraryPath).
inline constexpr int kLayerFolderKind = 11;

// Hands the request to the merge steps in turn, the ceiling libraries
// (16 to 20), the layer files (11), the bubble libraries (24 to 27) and the
// tile library (7); the first that answers something other than 1 ends
// the merge with that answer. Kind 12 then merges the insulation patterns;
// any other kind answers 1. An empty or null target is the user's library
// of the kind. Texts are code page 1250.
int mergeLibraryFiles(HWND parent, const char* source, const char* target, int kind,
                      const Export2D* table);

// The layer files "*.LKM" of the source folder copied into the target
// folder (the layer folder when none is given); a target file that exists
// is first moved aside to its title followed by string 463, and a failed
// copy is shown (464, caption 465) without stopping the others. 1 for
// another kind; 0 done; -1 no source or no layer file in it; -2 no table
// or no layer folder.
int mergeLayerFolderFiles(HWND parent, const char* source, const char* target, int kind,
                          const Export2D* table);

// Appends to the target pattern library every pattern of the source whose
// name and description (both without regard to case) no pattern of the
// target has, its lines trimmed, each new pattern after an empty line. The
// user's library (target empty) is locked exclusively for the merge.
// 0 done; -1 no source or it cannot be opened; -2 no table or folder, the
// lock refused, or the target cannot be written; -4 the target cannot be
// read.
int mergeInsulationPatterns(const char* source, const char* target, const Export2D* table);

}  // namespace insulation
