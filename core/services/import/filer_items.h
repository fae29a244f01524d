// The typed items an in-memory filer records: one per value an object
// writes out, handed back in the same order when the object reads itself in.
#pragma once

#include <cstdint>

#include "gcdb/GcDbHandle.h"
#include "gcdb/GcDbObjectId.h"
#include "gcdb/GcChar.h"

// Item type codes.
enum : int {
  kFilerObjectId = 1,
  kFilerString = 6,
  kFilerBChunk = 7,
  kFilerHandle = 8,
  kFilerIntegral = 9,
  kFilerDouble = 21,
  kFilerCoord = 22,
  kFilerBytes = 28,
  kFilerAddress = 29,
};

// Subtypes of integral items: the kind of value written.
enum : int {
  kIntegralInt32 = 10,
  kIntegralInt16 = 11,
  kIntegralInt8 = 12,
  kIntegralUInt32 = 14,
  kIntegralInt64 = 15,
  kIntegralUInt64 = 16,
  kIntegralUInt16 = 17,
  kIntegralUInt8 = 18,
  kIntegralBoolean = 19,
  kIntegralBool = 20,
};

// Subtypes of coordinate items.
enum : int {
  kCoordPoint2d = 23,
  kCoordPoint3d = 24,
  kCoordVector2d = 25,
  kCoordVector3d = 26,
  kCoordScale3d = 27,
};

// Kinds of object references.
enum : int {
  kIdHardOwnership = 2,
  kIdSoftOwnership = 3,
  kIdHardPointer = 4,
  kIdSoftPointer = 5,
};

struct filerItem {
  explicit filerItem(int typeCode) : type(typeCode) {}
  virtual ~filerItem() = default;
  filerItem(const filerItem&) = delete;
  filerItem& operator=(const filerItem&) = delete;
  int type;
};

struct filerItemObjectId : filerItem {
  filerItemObjectId(int idKind, GcDbObjectId value) : filerItem(kFilerObjectId), kind(idKind), id(value) {}
  int kind;
  GcDbObjectId id;
};

// A private copy of the text, or null when the written string had none.
struct filerItemString : filerItem {
  filerItemString() : filerItem(kFilerString) {}
  ~filerItemString() override { delete[] text; }
  GcChar* text = nullptr;
};

struct filerItemBChunk : filerItem {
  filerItemBChunk() : filerItem(kFilerBChunk) {}
  ~filerItemBChunk() override { delete[] data; }
  std::int16_t length = 0;
  char* data = nullptr;
};

struct filerItemHandle : filerItem {
  explicit filerItemHandle(GcDbHandle value) : filerItem(kFilerHandle), handle(value) {}
  GcDbHandle handle;
};

// The written value widened to 64 bits, kept as its two halves.
struct filerItemIntegral : filerItem {
  filerItemIntegral(int kind, std::uint64_t value)
      : filerItem(kFilerIntegral), subtype(kind), low(static_cast<std::uint32_t>(value)),
        high(static_cast<std::uint32_t>(value >> 32)) {}
  std::uint64_t value() const { return (static_cast<std::uint64_t>(high) << 32) | low; }
  int subtype;
  std::uint32_t low;
  std::uint32_t high;
};

struct filerItemDouble : filerItem {
  explicit filerItemDouble(double v) : filerItem(kFilerDouble), value(v) {}
  double value;
};

// z is 0 for the 2D kinds.
struct filerItemCoord : filerItem {
  filerItemCoord(int kind, double px, double py, double pz)
      : filerItem(kFilerCoord), subtype(kind), x(px), y(py), z(pz) {}
  int subtype;
  double x, y, z;
};

struct filerItemBytes : filerItem {
  filerItemBytes() : filerItem(kFilerBytes) {}
  ~filerItemBytes() override { delete[] data; }
  unsigned char* data = nullptr;
  unsigned int length = 0;
};

struct filerItemAddress : filerItem {
  explicit filerItemAddress(const void* p) : filerItem(kFilerAddress), address(p) {}
  const void* address;
};
