// The dashes and shapes of a linetype as the function table hands them to a
// tool module that draws or previews a complex linetype.
#pragma once

#include "services/linetypes/linetype_library.h"
#include "table/linetype_shapes.h"

// One item per dash and shape element of the linetype `name` (case ignored)
// of `library`, in pattern order; `count` receives their number. Each shape
// file is found in the support folders of all lists and read anew. Null, with
// an event, when the linetype is missing, has no dashes or shapes, or one of
// its shapes cannot be had. The caller releases the array with delete[].
linetypeShapeItem* GetLinetypeShapes(const char* name, linetypeLibrary* library, int* count);
