// How the value of a DXF group code (or an ADS type code) is held.
#pragma once

#include <cstdint>

namespace vl::db {

enum class ValueKind : std::uint8_t {
  None,     // no value (-3, list markers) or a code without a defined kind
  String,
  Real,
  Point,    // three coordinates (10-18, 110-112, 210, 1010-1013, RTPOINT ...)
  Int16,
  Int32,
  Int64,
  Bool,     // 290-299: a 16-bit flag in result buffers, 0 or 1 in files
  Binary,   // 310-319, 1004: hexadecimal in files
  Handle,   // 5, 105, 320-329, 1005: a string holding a hexadecimal handle
  Id,       // 330-369, 390-399, 480-481: an object reference
  Name,     // -1, -2: an entity name
};

ValueKind groupKind(int code);

// Object references by the kind of pointer a group code stands for.
enum class IdKind : std::uint8_t { SoftPointer, HardPointer, SoftOwner, HardOwner };
IdKind idKindOf(int code);

}  // namespace vl::db
