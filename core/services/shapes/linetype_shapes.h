// The dashes and shapes of a linetype as the function table hands them to a
// tool module that draws or previews a complex linetype.
#pragma once

#include <cstdint>

#include "services/linetypes/linetype_library.h"

// A shape element of a linetype: its placement and the shape's expanded
// definition (ending in a 0 byte).
struct linetypeShape {
  double scale = 1.0;
  double rotation = 0.0;
  double xOffset = 0.0;
  double yOffset = 0.0;
  unsigned char* bytes = nullptr;  // new[]; released with the shape
  std::uint16_t byteCount = 0;     // the final 0 included
  std::uint8_t absolute = 0;       // 1 when the rotation is absolute (A=)

  linetypeShape() = default;
  linetypeShape(const linetypeShape&) = delete;
  linetypeShape& operator=(const linetypeShape&) = delete;
  ~linetypeShape() { delete[] bytes; }
};

// One dash (its length, no shape) or one shape element (length 0).
struct linetypeShapeItem {
  double length = 0.0;
  linetypeShape* shape = nullptr;  // released with the item

  linetypeShapeItem() = default;
  linetypeShapeItem(const linetypeShapeItem&) = delete;
  linetypeShapeItem& operator=(const linetypeShapeItem&) = delete;
  ~linetypeShapeItem() { delete shape; }
};

// One item per dash and shape element of the linetype `name` (case ignored)
// of `library`, in pattern order; `count` receives their number. Each shape
// file is found in the support folders of all lists and read anew. Null, with
// an event, when the linetype is missing, has no dashes or shapes, or one of
// its shapes cannot be had. The caller releases the array with delete[].
linetypeShapeItem* GetLinetypeShapes(const char* name, linetypeLibrary* library, int* count);
