// The group-code type table: how the value of each DXF group code or ADS
// type code is stored in a result buffer.
//
// The type word of a code holds the element size in bits 0-7 (8 for reals,
// each point coordinate, entity names and 64-bit integers; 4 and 2 for the
// integer kinds; 0 for strings and chunks), the value class in bits 8-15 and
// the flags below. Codes outside -5 to 5023 have the word 0 (no class).
#pragma once

#include <cstdint>

enum GroupCodeClass : int {
  kClassNone = 0,
  kClassString = 1,
  kClassInt32 = 2,
  kClassInt16 = 3,
  kClassInt16Weight = 4,  // 270-289, 370-389
  kClassBinary = 5,
  kClassPoint = 6,        // also every code without a defined value kind
  kClassReal = 7,
  kClassFlag16 = 8,       // 290-299
  kClassEntityName = 9,
  kClassInt64 = 10,
};

inline constexpr std::uint32_t kGroupSizeMask = 0xFF;
inline constexpr std::uint32_t kGroupHandle = 1u << 16;    // string holds a hexadecimal handle
inline constexpr std::uint32_t kGroupAngle = 1u << 17;     // real is an angle
inline constexpr std::uint32_t kGroupObjectId = 1u << 18;  // value is an object reference
inline constexpr std::uint32_t kGroupUnknown = 1u << 19;   // carried as an opaque 24-byte value

inline constexpr int kFirstTableCode = -5;
inline constexpr int kLastTableCode = 5023;

// The type word of a code; 0 outside the table.
std::uint32_t util_groupCodeType(int code);

inline int groupCodeClass(int code) { return (util_groupCodeType(code) >> 8) & 0xFF; }
inline int groupCodeSize(int code) { return util_groupCodeType(code) & kGroupSizeMask; }
inline bool groupCodeIsObjectId(int code) { return util_groupCodeType(code) & kGroupObjectId; }
