// The type word of group codes: class, element size and flags.
#include <gtest/gtest.h>

#include "resbuf/group_codes.h"

namespace {

struct TypeCase {
  int code;
  std::uint32_t word;
};

// Worked out by hand: size | class << 8 | flags (handle 0x10000, angle
// 0x20000, object id 0x40000, unknown 0x80000).
const TypeCase kCases[] = {
    {5, 0x10100},      // handle string
    {330, 0x50100},    // handle and object id
    {390, 0x40100},    // object id only
    {320, 0x10100},    // handle without object id
    {105, 0x00100},    // a string without flags
    {50, 0x20708},     // angle
    {58, 0x20708},
    {59, 0x00708},     // a real but no angle
    {5004, 0x20708},   // RTANG
    {5024, 0},         // outside the table
    {-6, 0},
    {-5, 0x00100},
    {-3, 0x00908},     // entity name
    {-1, 0x00908},
    {10, 0x00608},     // point
    {19, 0x00608},
    {70, 0x00302},     // 16-bit
    {280, 0x00402},    // 16-bit of the second kind
    {290, 0x00802},    // 16-bit flag
    {90, 0x00204},     // 32-bit
    {1071, 0x00204},
    {160, 0x00A08},    // 64-bit
    {310, 0x00500},    // binary chunk
    {1004, 0x00500},
    {5005, 0x00100},   // RTSTR
    {5006, 0x00908},   // RTENAME
    {5003, 0x00302},   // RTSHORT
    {5010, 0x00204},   // RTLONG
    {5000, 0x80608},   // codes without a value kind: opaque 24 bytes
    {89, 0x80608},
    {1006, 0x80608},
    {5023, 0x80608},
};

TEST(GroupCodeType, WordsOfTheTable) {
  for (const TypeCase& c : kCases)
    EXPECT_EQ(util_groupCodeType(c.code), c.word) << "code " << c.code;
}

TEST(GroupCodeType, EveryCodeInRangeHasAClassAndNoneOutside) {
  for (int code = -5; code <= 5023; ++code) EXPECT_NE(groupCodeClass(code), 0) << code;
  for (int code : {-32768, -9, -8, -7, -6, 5024, 5031, 32767}) EXPECT_EQ(util_groupCodeType(code), 0u);
}

}  // namespace
