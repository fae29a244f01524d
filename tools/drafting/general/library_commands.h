// Host commands over the product's libraries: the block definitions of
// the block-library drawing brought into the drawing (VlPurge) and the
// design centre opened at a library sub-folder (DCNavigate).
#pragma once

#include "table/export2d.h"

// Inserts <vlroot_all>/DWG/vl_bloky.dwg at the view centre, then erases
// the reference and purges its block, leaving its definitions; nothing
// without the data root of all users. Always 1.
int purgeByBlockLibrary(const Export2D* table);

// Opens the design centre at <library folder 9>/<first argument>/ and
// "bloky" (DCTMAIN "csy") or "blocks"; a non-empty second argument makes
// that layer current. Nothing without arguments. Always 0.
int navigateDesignCenter(const Export2D* table, int argc, const char* const* argv);
