// The dashes and shapes of a linetype as the function table hands them to a
// tool module that draws or previews a complex linetype (GetLinetypeShapes).
//
// The array and its shapes come from new; the caller releases the array
// with delete[], which releases the shapes and their bytes.
#pragma once

#include <cstdint>

// A shape element of a linetype: its placement and the shape's expanded
// definition (ending in a 0 byte).
struct linetypeShape {
  double scale = 1.0;
  double rotation = 0.0;  // degrees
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

// One dash (its length, negative for a gap, no shape) or one shape element
// (length 0).
struct linetypeShapeItem {
  double length = 0.0;
  linetypeShape* shape = nullptr;  // released with the item

  linetypeShapeItem() = default;
  linetypeShapeItem(const linetypeShapeItem&) = delete;
  linetypeShapeItem& operator=(const linetypeShapeItem&) = delete;
  ~linetypeShapeItem() { delete shape; }
};
