// An object id: the session-long identity of one object of one database.
// Ids stay valid (and compare equal) while the database lives, also after
// the object was erased.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "gcdb/GcDbHandle.h"
#include "gcge/GcArray.h"

class GcDbDatabase;
namespace vl::db {
struct Stub;
}

class GcDbObjectId {
public:
  constexpr GcDbObjectId() = default;
  static const GcDbObjectId kNull;

  bool isNull() const { return m_stub == nullptr; }
  // Names an object that exists (erased or not).
  bool isValid() const;
  bool isErased() const;
  // Erased itself or through an owner that is erased.
  bool isEffectivelyErased() const;
  GcDbDatabase* database() const;
  GcDbHandle handle() const;

  std::intptr_t asOldId() const { return reinterpret_cast<std::intptr_t>(m_stub); }
  GcDbObjectId& setFromOldId(std::intptr_t oldId) {
    m_stub = reinterpret_cast<vl::db::Stub*>(oldId);
    return *this;
  }

  bool operator==(const GcDbObjectId& id) const { return m_stub == id.m_stub; }
  bool operator!=(const GcDbObjectId& id) const { return m_stub != id.m_stub; }
  bool operator<(const GcDbObjectId& id) const { return std::less<>()(m_stub, id.m_stub); }
  explicit operator bool() const { return m_stub != nullptr; }

  // The database's record behind the id (inside the bridge).
  vl::db::Stub* stub() const { return m_stub; }
  static GcDbObjectId fromStub(vl::db::Stub* stub) {
    GcDbObjectId id;
    id.m_stub = stub;
    return id;
  }

private:
  vl::db::Stub* m_stub = nullptr;
};

using GcDbObjectIdArray = GcArray<GcDbObjectId>;

template <>
struct std::hash<GcDbObjectId> {
  std::size_t operator()(const GcDbObjectId& id) const noexcept {
    return std::hash<const void*>()(id.stub());
  }
};
