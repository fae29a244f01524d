// The map of a copy operation from source objects to their copies.
#pragma once

#include <unordered_map>

#include "gcdb/GcDbObject.h"

class GcDbIdPair {
public:
  GcDbIdPair() = default;
  GcDbIdPair(GcDbObjectId key, GcDbObjectId value, bool isCloned, bool isPrimary = false,
             bool isOwnerXlated = true)
      : m_key(key), m_value(value), m_cloned(isCloned), m_primary(isPrimary),
        m_ownerXlated(isOwnerXlated) {}

  GcDbObjectId key() const { return m_key; }
  GcDbObjectId value() const { return m_value; }
  bool isCloned() const { return m_cloned; }
  bool isPrimary() const { return m_primary; }
  bool isOwnerXlated() const { return m_ownerXlated; }
  void setKey(GcDbObjectId id) { m_key = id; }
  void setValue(GcDbObjectId id) { m_value = id; }
  void setIsCloned(bool on) { m_cloned = on; }
  void setIsPrimary(bool on) { m_primary = on; }
  void setIsOwnerXlated(bool on) { m_ownerXlated = on; }

private:
  GcDbObjectId m_key;
  GcDbObjectId m_value;
  bool m_cloned = false;
  bool m_primary = false;
  bool m_ownerXlated = true;
};

class GcDbIdMapping : public GcRxObject {
public:
  GCRX_DECLARE_MEMBERS(GcDbIdMapping);
  GcDbIdMapping() = default;

  // Adds or replaces the pair of the key.
  Gcad::ErrorStatus assign(const GcDbIdPair& pair);
  // Fills the pair of pair.key(); false when the key has none.
  bool compute(GcDbIdPair& pair) const;
  bool change(const GcDbIdPair& pair);
  bool del(GcDbObjectId key);
  int numPairs() const { return static_cast<int>(m_pairs.size()); }

  GcDbDatabase* destDb() const { return m_dest; }
  Gcad::ErrorStatus setDestDb(GcDbDatabase* db) { m_dest = db; return Gcad::eOk; }
  GcDbDatabase* origDb() const { return m_orig; }
  void setOrigDb(GcDbDatabase* db) { m_orig = db; }
  GcDb::DuplicateRecordCloning duplicateRecordCloning() const { return m_drc; }
  void setDuplicateRecordCloning(GcDb::DuplicateRecordCloning drc) { m_drc = drc; }
  GcDb::DeepCloneType deepCloneContext() const { return m_context; }
  void setDeepCloneContext(GcDb::DeepCloneType type) { m_context = type; }

  const std::unordered_map<GcDbObjectId, GcDbIdPair>& pairs() const { return m_pairs; }

private:
  std::unordered_map<GcDbObjectId, GcDbIdPair> m_pairs;
  GcDbDatabase* m_dest = nullptr;
  GcDbDatabase* m_orig = nullptr;
  GcDb::DuplicateRecordCloning m_drc = GcDb::kDrcIgnore;
  GcDb::DeepCloneType m_context = GcDb::kDcCopy;
};
