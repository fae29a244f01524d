// The database's record of one object: what an object id points to.
#pragma once

#include <cstdint>

class GcDbObject;

namespace vl::db {

class DatabaseImpl;

struct Stub {
  DatabaseImpl* db = nullptr;
  GcDbObject* object = nullptr;  // owned by the database; null while only referenced
  Stub* owner = nullptr;
  std::uint64_t handle = 0;
  std::uint32_t index = 0;       // slot in the database: the first word of the entity name
  std::uint32_t slot = 0;        // position in its block's entity list
  std::uint8_t flags = 0;

  static constexpr std::uint8_t kErased = 1;

  bool erased() const { return (flags & kErased) != 0; }
  void setErased(bool erased) { flags = erased ? (flags | kErased) : (flags & ~kErased); }
};

}  // namespace vl::db
