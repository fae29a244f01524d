#include "resbuf/group_codes.h"

#include <array>
#include <initializer_list>

#include "gcdb/gds.h"

namespace {

struct Range {
  int first, last;
};

bool inAny(int code, std::initializer_list<Range> ranges) {
  for (const Range& r : ranges)
    if (code >= r.first && code <= r.last) return true;
  return false;
}

std::uint32_t word(int cls, int size, std::uint32_t flags = 0) {
  return static_cast<std::uint32_t>(size) | (static_cast<std::uint32_t>(cls) << 8) | flags;
}

// The first rule that matches decides.
std::uint32_t classify(int code) {
  if (code >= -3 && code <= -1) return word(kClassEntityName, 8);
  if (inAny(code, {{-5, -4}, {0, 9}, {100, 102}, {105, 105}, {300, 309}, {320, 369},
                   {390, 399}, {410, 419}, {430, 439}, {470, 479}, {999, 1003},
                   {1005, 1005}})) {
    std::uint32_t flags = 0;
    if (code == 5 || (code >= 320 && code <= 369)) flags |= kGroupHandle;
    if ((code >= 330 && code <= 369) || (code >= 390 && code <= 399)) flags |= kGroupObjectId;
    return word(kClassString, 0, flags);
  }
  if (inAny(code, {{310, 319}, {1004, 1004}})) return word(kClassBinary, 0);
  if (inAny(code, {{270, 289}, {370, 389}})) return word(kClassInt16Weight, 2);
  if (inAny(code, {{290, 299}})) return word(kClassFlag16, 2);
  if (inAny(code, {{60, 79}, {170, 179}, {400, 409}, {1060, 1070}})) return word(kClassInt16, 2);
  if (inAny(code, {{90, 99}, {420, 429}, {440, 459}, {1071, 1071}})) return word(kClassInt32, 4);
  if (inAny(code, {{10, 19}, {110, 119}, {210, 219}, {1010, 1019}})) return word(kClassPoint, 8);
  if (inAny(code, {{160, 169}})) return word(kClassInt64, 8);
  if (inAny(code, {{20, 59}, {120, 149}, {220, 239}, {460, 469}, {1020, 1059}}))
    return word(kClassReal, 8, code >= 50 && code <= 58 ? kGroupAngle : 0);
  switch (code) {
  case RTREAL: return word(kClassReal, 8);
  case RTANG: return word(kClassReal, 8, kGroupAngle);
  case RTPOINT:
  case RT3DPOINT: return word(kClassPoint, 8);
  case RTSHORT: return word(kClassInt16, 2);
  case RTSTR: return word(kClassString, 0);
  case RTENAME: return word(kClassEntityName, 8);
  case RTLONG: return word(kClassInt32, 4);
  default: return word(kClassPoint, 8, kGroupUnknown);
  }
}

using Table = std::array<std::uint32_t, kLastTableCode - kFirstTableCode + 1>;

const Table& table() {
  static const Table built = [] {
    Table t{};
    for (int code = kFirstTableCode; code <= kLastTableCode; ++code)
      t[code - kFirstTableCode] = classify(code);
    return t;
  }();
  return built;
}

}  // namespace

std::uint32_t util_groupCodeType(int code) {
  if (code < kFirstTableCode || code > kLastTableCode) return 0;
  return table()[code - kFirstTableCode];
}
