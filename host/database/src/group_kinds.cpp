#include "group_kinds.h"

#include "gcdb/gds.h"

namespace vl::db {

ValueKind groupKind(int code) {
  if (code >= 5000) {
    switch (code) {
    case RTREAL: case RTANG: return ValueKind::Real;
    case RTPOINT: case RT3DPOINT: case RTORINT: return ValueKind::Point;
    case RTSHORT: return ValueKind::Int16;
    case RTLONG: return ValueKind::Int32;
    case RTINT64: return ValueKind::Int64;
    case RTSTR: case RTDXF0: return ValueKind::String;
    case RTENAME: case RTPICKS: return ValueKind::Name;
    default: return ValueKind::None;
    }
  }
  if (code < 0) {
    if (code == -1 || code == -2) return ValueKind::Name;
    if (code == -4 || code == -5) return ValueKind::String;
    return ValueKind::None;
  }
  if (code == 5 || code == 105) return ValueKind::Handle;
  if (code <= 9) return ValueKind::String;
  if (code <= 18) return ValueKind::Point;
  if (code <= 59) return ValueKind::Real;
  if (code <= 79) return ValueKind::Int16;
  if (code <= 89) return ValueKind::None;
  if (code <= 99) return ValueKind::Int32;
  if (code <= 102) return ValueKind::String;
  if (code <= 109) return ValueKind::None;
  if (code <= 112) return ValueKind::Point;
  if (code <= 149) return ValueKind::Real;
  if (code <= 159) return ValueKind::None;
  if (code <= 169) return ValueKind::Int64;
  if (code <= 179) return ValueKind::Int16;
  if (code <= 209) return ValueKind::None;
  if (code == 210) return ValueKind::Point;
  if (code <= 239) return ValueKind::Real;
  if (code <= 269) return ValueKind::None;
  if (code <= 289) return ValueKind::Int16;
  if (code <= 299) return ValueKind::Bool;
  if (code <= 309) return ValueKind::String;
  if (code <= 319) return ValueKind::Binary;
  if (code <= 329) return ValueKind::Handle;
  if (code <= 369) return ValueKind::Id;
  if (code <= 389) return ValueKind::Int16;
  if (code <= 399) return ValueKind::Id;
  if (code <= 409) return ValueKind::Int16;
  if (code <= 419) return ValueKind::String;
  if (code <= 429) return ValueKind::Int32;
  if (code <= 439) return ValueKind::String;
  if (code <= 459) return ValueKind::Int32;
  if (code <= 469) return ValueKind::Real;
  if (code <= 479) return ValueKind::String;
  if (code <= 481) return ValueKind::Id;
  if (code == 999) return ValueKind::String;
  if (code < 1000) return ValueKind::None;
  if (code == 1004) return ValueKind::Binary;
  if (code == 1005) return ValueKind::Handle;
  if (code <= 1009) return ValueKind::String;
  if (code <= 1013) return ValueKind::Point;
  if (code <= 1059) return ValueKind::Real;
  if (code <= 1070) return ValueKind::Int16;
  if (code == 1071) return ValueKind::Int32;
  return ValueKind::None;
}

IdKind idKindOf(int code) {
  if (code >= 330 && code <= 339) return IdKind::SoftPointer;
  if (code >= 350 && code <= 359) return IdKind::SoftOwner;
  if (code >= 360 && code <= 369) return IdKind::HardOwner;
  return IdKind::HardPointer;  // 340-349, 390-399, 480-481
}

}  // namespace vl::db
