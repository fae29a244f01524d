#include "gcdb/GcDbEntities.h"
#include "gcdb/GcDbEntity.h"
#include "gcdb/GcRxObject.h"
#include "gcdb/gcads.h"
#include "gced/gced.h"
#include "dispatch/selection/selection_wrappers.h"
#include "dispatch/wrappers/entity_classes.h"
#include "dispatch/wrappers/host_context.h"
#include "dispatch/wrappers/wrapper_report.h"

namespace {

// Goes with the module (a plug-in is unloaded before the process ends).
std::vector<GcDbObjectId>& remembered() {
  static std::vector<GcDbObjectId> ids;
  return ids;
}

GcRxClass* hostClass(const GcChar* name) {
  GcRxDictionary* classes = gcrxClassDictionary();
  return classes ? dynamic_cast<GcRxClass*>(classes->at(name)) : nullptr;
}

// What a selection never erases: annotative entities, architectural
// objects, viewports and their clipping boundaries.
bool keptInPlace(const GcDbEntity* entity, const GcRxClass* aec, const GcRxClass* viewport) {
  if (util_entityIsAnnotative(entity)) return true;
  if (aec && entity->isKindOf(aec)) return true;
  if (viewport && entity->isKindOf(viewport)) return true;
  return util_hasReactorOfClass(entity, viewport);
}

void eraseMembers(const gds_name set) {
  std::int32_t length = 0;
  if (gcedSSLength(set, &length) != RTNORM) {
    if (gcedSSFree(set) != RTNORM) VL_WRAPPER_REPORT(3675, u"eraseSSget");
    return;
  }
  std::vector<GcDbObjectId> ids;
  for (std::int32_t i = 0; i < length; ++i) {
    gds_name entity;
    GcDbObjectId id;
    if (gcedSSName(set, i, entity) == RTNORM && gcdbGetObjectId(id, entity) == Gcad::eOk) ids.push_back(id);
  }
  gcedSSFree(set);
  const GcRxClass* aec = hostClass(u"AecDbEntity");
  const GcRxClass* viewport = util_viewportClass();
  for (GcDbObjectId id : ids) {
    GcDbEntity* entity = nullptr;
    if (gcdbOpenObject(entity, id, GcDb::kForWrite) != Gcad::eOk || !entity) continue;
    if (!keptInPlace(entity, aec, viewport)) entity->erase();
    entity->close();
  }
}

}  // namespace

void eraseSSget(int kind, const gds_name set) {
  HostCallGuard guard;
  if (kind == 1) {
    eraseMembers(set);
  } else if (kind == 2) {
    gds_name last;
    if (gcdbEntLast(last) == RTNORM && gcdbEntDel(last) != RTNORM) VL_WRAPPER_REPORT(3597, u"eraseSSget");
  }
}

void util_ssToIdArray(const gds_name set) {
  HostCallGuard guard;
  std::vector<GcDbObjectId>& ids = remembered();
  ids.clear();
  std::int32_t length = 0;
  if (gcedSSLength(set, &length) != RTNORM) return;
  for (std::int32_t i = 0; i < length; ++i) {
    gds_name entity;
    GcDbObjectId id;
    if (gcedSSName(set, i, entity) == RTNORM && gcdbGetObjectId(id, entity) == Gcad::eOk) ids.push_back(id);
  }
}

void EraseLoadedEntities() {
  HostCallGuard guard;
  for (GcDbObjectId id : remembered()) {
    if (!id.isValid()) continue;
    GcDbEntity* entity = nullptr;
    if (gcdbOpenObject(entity, id, GcDb::kForWrite) != Gcad::eOk || !entity) continue;
    entity->erase();
    entity->close();
  }
}

const std::vector<GcDbObjectId>& rememberedSelectionIds() { return remembered(); }
