// The linetype libraries as the function table offers them to the tool
// modules, and the one library of the standard ISO linetype file that vlcore
// keeps for itself.
#pragma once

#include "platform/win_types.h"
#include "services/linetypes/linetype_library.h"

// A library of the file `name`. A name without "\" and "/" is looked up in
// the support folders of "SLB", then of all lists, and used as it stands
// when not found there. Null when the file cannot be loaded; the caller
// releases the library with FreeLinetypeFile.
linetypeLibrary* openLinetypeLibrary(const WCHAR* name);

// Makes the process's standard library once, from the standard ISO linetype
// file; a missing or faulty file leaves it empty for the rest of the process.
bool loadLinetypeLibrary();
// The standard library (made by loadLinetypeLibrary), or null.
const linetypeLibrary* standardLinetypeLibrary();
// Destroys the standard library and the kept pattern of GetStdLinetypePattern
// (at module exit).
void releaseLinetypeLibrary();

// Function-table operations. Narrow strings are code page 1250.

// The name and description of the standard library's linetype at `index`,
// each copied with at most size - 1 characters and a terminator (a buffer
// that is null or has no room is left alone); false for an index outside
// the library.
bool GetStdLinetypeAt(int index, char* name, int nameSize, char* description,
                      int descriptionSize);
// The dash lengths of the standard linetype `name` (case ignored), in
// pattern order; the array is vlcore's until the next call. False, null and
// 0 for a missing linetype or one without dashes.
bool GetStdLinetypePattern(const char* name, double** pattern, unsigned* count);
// The name of the linetype at `index` of `library`, or null; `description`
// and `remark` (each may be null) receive its other two strings. All point
// into the library.
const char* GetLinetypeAt(linetypeLibrary* library, unsigned index, const char** description,
                          const char** remark);
// Destroys a library of openLinetypeLibrary; null is ignored.
void FreeLinetypeFile(linetypeLibrary* library);
