#include <string_view>

#include "gcdb/GcDbEntity.h"
#include "gcdb/GcDbSymbolTables.h"
#include "gcdb/GcRxObject.h"
#include "gcdb/gcads.h"
#include "gced/gced.h"
#include "dispatch/selection/selection_wrappers.h"
#include "dispatch/wrappers/host_context.h"

namespace {

// Tables and multileaders: the product never edits them.
bool isUneditableType(const GcDbObject* object) {
  const GcRxClass* cls = object->isA();
  if (!cls) return false;
  std::u16string_view name = cls->dxfName();
  return name == u"ACAD_TABLE" || name == u"MLEADER" || name == u"MULTILEADER";
}

bool layerIsLocked(const GcDbEntity* entity) {
  GcDbLayerTableRecord* layer = nullptr;
  if (gcdbOpenObject(layer, entity->layerId(), GcDb::kForRead) != Gcad::eOk || !layer) return false;
  bool locked = layer->isLocked();
  layer->close();
  return locked;
}

// Whether a member goes: marked as uneditable, or (with
// dropLocked) refused for write because of its layer or on a locked layer.
bool dropMember(const gds_name entity, bool dropLocked) {
  GcDbObjectId id;
  if (gcdbGetObjectId(id, entity) != Gcad::eOk) return false;
  bool marked = false;
  GcDbObject* object = nullptr;
  if (gcdbOpenObject(object, id, GcDb::kForRead) == Gcad::eOk && object) {
    marked = isUneditableType(object);
    object->close();
  }
  if (marked || !dropLocked) return marked;
  GcDbEntity* writable = nullptr;
  Gcad::ErrorStatus es = gcdbOpenObject(writable, id, GcDb::kForWrite);
  if (es == Gcad::eOnLockedLayer) return true;
  if (es != Gcad::eOk || !writable) return false;
  marked = layerIsLocked(writable);
  writable->close();
  return marked;
}

// Walks the members, removing those `drop` names; the same position is
// examined again after a removal.
template <class Drop>
int removeMembers(const gds_name set, Drop drop) {
  std::int32_t length = 0;
  if (int rc = gcedSSLength(set, &length); rc != RTNORM) return rc;
  for (std::int32_t i = 0; i < length;) {
    gds_name entity;
    if (gcedSSName(set, i, entity) == RTNORM && drop(entity) && gcedSSDel(entity, set) == RTNORM) {
      --length;
      continue;
    }
    ++i;
  }
  return RTNORM;
}

}  // namespace

int util_ssRemoveLocked(const gds_name set) {
  HostCallGuard guard;
  return removeMembers(set, [](const gds_name entity) {
    GcDbObjectId id;
    if (gcdbGetObjectId(id, entity) != Gcad::eOk) return false;
    GcDbObject* object = nullptr;
    Gcad::ErrorStatus es = gcdbOpenObject(object, id, GcDb::kForWrite);
    if (es == Gcad::eOk && object) object->close();
    return es == Gcad::eOnLockedLayer;
  });
}

int util_ssDropUneditable(const gds_name set, bool dropLocked) {
  HostCallGuard guard;
  return removeMembers(set, [dropLocked](const gds_name entity) { return dropMember(entity, dropLocked); });
}
