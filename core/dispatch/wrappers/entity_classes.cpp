#include "dispatch/wrappers/entity_classes.h"

#include <cstdlib>

#include "gcdb/GcDbDictionary.h"
#include "gcdb/GcDbEntities.h"
#include "gcdb/GcDbEntity.h"
#include "gcdb/GcRxObject.h"
#include "gcdb/gcads.h"
#include "dispatch/wrappers/wrapper_report.h"
#include "text/boundary_text.h"
#include "dispatch/wrappers/host_context.h"

namespace {

// The entry of an open dictionary as an open dictionary, or null.
GcDbDictionary* openEntryDictionary(const GcDbDictionary* dict, const GcChar* key) {
  GcDbObject* entry = nullptr;
  if (dict->getAt(key, entry, GcDb::kForRead) != Gcad::eOk || !entry) return nullptr;
  GcDbDictionary* result = GcDbDictionary::cast(entry);
  if (!result) entry->close();
  return result;
}

}  // namespace

gds_resbuf* util_getLayerKeyTag(GcDbObjectId entityId) {
  WideArgument app(kLayerKeysApp);
  gds_resbuf* apps = gcutBuildList(RTSTR, app.get(), 0);
  if (!apps) return nullptr;
  gds_name name;
  gds_resbuf* list = nullptr;
  if (gcdbGetAdsName(name, entityId) == Gcad::eOk) list = gcdbEntGetX(name, apps);
  gcutRelRb(apps);
  for (gds_resbuf* rb = list; rb; rb = rb->rbnext) {
    if (rb->restype != -3) continue;
    gds_resbuf* xdata = rb->rbnext;
    rb->rbnext = nullptr;
    gcutRelRb(list);
    return xdata;
  }
  gcutRelRb(list);
  return nullptr;
}

GcRxClass* util_aecEntityClass() {
  HostCallGuard guard;
  GcRxDictionary* classes = gcrxClassDictionary();
  if (!classes) return nullptr;
  return dynamic_cast<GcRxClass*>(classes->at(u"AecDbEntity"));
}

GcRxClass* util_viewportClass() {
  HostCallGuard guard;
  return GcDbViewport::desc();
}

bool util_entityIsKindOf(const GcRxClass* cls, const gds_name entity) {
  if (!cls) return false;
  HostCallGuard guard;
  GcDbObjectId id;
  if (gcdbGetObjectId(id, entity) != Gcad::eOk) return false;
  GcDbObject* object = nullptr;
  if (gcdbOpenObject(object, id, GcDb::kForRead) != Gcad::eOk || !object) return false;
  bool kind = object->isKindOf(cls);
  object->close();
  return kind;
}

bool util_hasReactorOfClass(const GcDbEntity* entity, const GcRxClass* cls) {
  if (!cls || !entity) return false;
  GcDbObjectIdArray reactors = entity->persistentReactors();
  for (int i = 0; i < reactors.length(); ++i) {
    GcDbObject* reactor = nullptr;
    if (gcdbOpenObject(reactor, reactors[i], GcDb::kForRead) != Gcad::eOk || !reactor) continue;
    bool kind = reactor->isKindOf(cls);
    reactor->close();
    if (kind) return true;
  }
  return false;
}

bool util_entityHasReactorOfClass(const GcRxClass* cls, const gds_name entity) {
  if (!cls) return false;
  GcDbObjectId id;
  if (gcdbGetObjectId(id, entity) != Gcad::eOk) return false;
  GcDbEntity* object = nullptr;
  if (gcdbOpenObject(object, id, GcDb::kForRead) != Gcad::eOk || !object) return false;
  bool has = util_hasReactorOfClass(object, cls);
  object->close();
  return has;
}

bool util_entityIsAnnotative(const GcDbEntity* entity) {
  if (!entity) return false;
  HostCallGuard guard;
  if (gds_resbuf* xdata = entity->xData(u"AcadAnnotative")) {
    gcutRelRb(xdata);
    return true;
  }
  GcDbObjectId extension = entity->extensionDictionary();
  if (extension.isNull()) return false;
  GcDbObject* object = nullptr;
  if (gcdbOpenObject(object, extension, GcDb::kForRead) != Gcad::eOk || !object) return false;
  bool annotative = false;
  if (GcDbDictionary* dict = GcDbDictionary::cast(object)) {
    if (GcDbDictionary* manager = openEntryDictionary(dict, u"GcDbContextDataManager")) {
      annotative = manager->has(u"ACDB_ANNOTATIONSCALES");
      manager->close();
    }
  }
  object->close();
  return annotative;
}

bool util_is_annotative(const gds_name entity) {
  HostCallGuard guard;
  GcDbObjectId id;
  if (gcdbGetObjectId(id, entity) != Gcad::eOk || id.isNull()) return false;
  GcDbEntity* object = nullptr;
  if (gcdbOpenObject(object, id, GcDb::kForRead) != Gcad::eOk || !object) {
    VL_WRAPPER_REPORT(8207, u"util_is_annotative");
    return false;
  }
  bool annotative = util_entityIsAnnotative(object);
  object->close();
  return annotative;
}
