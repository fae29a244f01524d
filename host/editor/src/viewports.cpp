#include "gced/viewports.h"

#include "gcdb/GcDbDatabase.h"
#include "gcdb/GcDbEntities.h"
#include "gcdb/GcDbSymbolTables.h"
#include "gcdb/gcads.h"

namespace {

int intVariable(const char16_t* name, int fallback) {
  gds_resbuf value{};
  if (gcedGetVar(name, &value) != RTNORM) return fallback;
  return value.restype == RTSHORT ? value.resval.rint : fallback;
}

GcDbObjectId activeViewportRecord(GcDbDatabase* db) {
  GcDbViewportTable* table = nullptr;
  GcDbObjectId id;
  if (db->getViewportTable(table, GcDb::kForRead) != Gcad::eOk) return id;
  table->getAt(u"*Active", id);
  table->close();
  return id;
}

GcDbObjectId layoutViewport(GcDbDatabase* db, int number) {
  GcDbObjectId found;
  GcDbBlockTableRecord* space = nullptr;
  if (gcdbOpenObject(space, db->paperSpaceId(), GcDb::kForRead) != Gcad::eOk || !space) return found;
  GcDbBlockTableRecordIterator* it = nullptr;
  if (space->newIterator(it) == Gcad::eOk) {
    for (; !it->done() && found.isNull(); it->step()) {
      GcDbEntity* entity = nullptr;
      if (it->getEntity(entity, GcDb::kForRead) != Gcad::eOk) continue;
      if (auto* viewport = GcDbViewport::cast(entity); viewport && viewport->number() == number)
        found = viewport->objectId();
      entity->close();
    }
    delete it;
  }
  space->close();
  return found;
}

}  // namespace

GcDbObjectId gcedGetCurViewportObjectId() {
  GcDbDatabase* db = gcdbHostApplicationServices()->workingDatabase();
  if (!db) return GcDbObjectId();
  if (intVariable(u"TILEMODE", 1) != 0) return activeViewportRecord(db);
  return layoutViewport(db, intVariable(u"CVPORT", 1));
}
