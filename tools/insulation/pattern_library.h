// The pattern text and the pattern library file Varlek.ISL.
//
// A library is narrow text (code page 1250) holding pattern definitions one
// after another. Each element is preceded by any blanks (line ends
// included); a line whose first non-blank character is '#' is a comment.
//
//   *name[,description]   starts a pattern (the description may hold commas)
//   T:a,b                 the width pair of the next line record
//   R:x,y                 moves the current point
//   L:x,y                 a line from the current point (solid when a width
//                         pair other than 0,0 was set since the last line)
//   A:x1,y1,x2,y2         an arc from the current point through (x1, y1)
//                         to (x2, y2)
//
// Numbers are plain decimals: an optional sign, digits with an optional
// decimal point, an optional exponent; read the same whatever the locale
// ("inf", "nan" and hexadecimal forms are no numbers). A pattern ends at the
// end of the text or at an element that is none of the four records.
#pragma once

#include "insulation/pattern.h"
#include "platform/afx/cstring.h"
#include "table/export2d.h"

namespace insulation {

// The library kind of the insulation pattern folder (INSUL_LIBRARY) and the
// library's file name (matched without regard to case).
inline constexpr int kInsulationLibraryKind = 12;
inline constexpr char kPatternLibraryName[] = "Varlek.ISL";

// Clears the pattern and reads one definition from the zero-terminated
// text; *next (when given) receives where reading stopped: the '*' of the
// next header when one follows. True when the definition is complete: it
// ended at an element that is no record, or at the end of the text after
// at least one record.
bool parsePatternDefinition(pattern& out, const char* text, const char** next);

// Appends the patterns of a library text to `out`, up to the first
// definition that does not read; answers how many were appended.
int appendPatterns(const char* text, patternList& out);

// Appends every readable pattern of the library file to `out` (shared
// reading). False, the list unchanged, when the file cannot be opened or
// read; true otherwise, even when no pattern could be read.
bool loadPatternLibrary(const char* path, patternList& out);

// The library file in the insulation pattern folder that the function
// table names; empty without a table, a slot or a folder.
CString patternLibraryPath(const Export2D* table);

}  // namespace insulation
