#include "gcdb/GcDbDatabase.h"
#include "gcdb/GcDbDictionary.h"
#include "gcdb/GcDbEntities.h"
#include "gcdb/GcDbSymbolTables.h"
#include "gcdb/gcads.h"
#include "gced/gced.h"
#include "dispatch/selection/selection_wrappers.h"
#include "dispatch/wrappers/entity_wrappers.h"

namespace {

bool referencesExternalDrawing(const GcDbEntity* entity) {
  const GcDbBlockReference* reference = GcDbBlockReference::cast(entity);
  if (!reference) return false;
  GcDbBlockTableRecord* block = nullptr;
  if (gcdbOpenObject(block, reference->blockTableRecord(), GcDb::kForRead) != Gcad::eOk || !block)
    return false;
  bool external = block->isFromExternalReference();
  block->close();
  return external;
}

}  // namespace

int util_ssAddBlockEntities(GcDbObjectId blockId, const gds_name set) {
  GcDbBlockTableRecord* block = nullptr;
  if (gcdbOpenObject(block, blockId, GcDb::kForRead) != Gcad::eOk || !block) return 0;
  GcDbBlockTableRecordIterator* it = nullptr;
  if (block->newIterator(it, true, true) == Gcad::eOk && it) {
    for (; !it->done(); it->step(true, true)) {
      GcDbEntity* entity = nullptr;
      if (it->getEntity(entity, GcDb::kForWrite) != Gcad::eOk || !entity) continue;
      gds_name name;
      if (!referencesExternalDrawing(entity) && gcdbGetAdsName(name, entity->objectId()) == Gcad::eOk)
        gcedSSAdd(name, set, const_cast<std::int32_t*>(set));
      entity->close();
    }
    delete it;
  }
  block->close();
  return RTNORM;
}

int util_ssAddLayoutEntities(const gds_name set) {
  GcDbDatabase* db = util_workingDatabase();
  GcDbDictionary* named = nullptr;
  if (!db || db->getNamedObjectsDictionary(named, GcDb::kForRead) != Gcad::eOk || !named) return 0;
  GcDbObject* entry = nullptr;
  Gcad::ErrorStatus es = named->getAt(u"ACAD_LAYOUT", entry, GcDb::kForRead);
  named->close();
  if (es != Gcad::eOk || !entry) return 0;
  GcDbDictionary* layouts = GcDbDictionary::cast(entry);
  if (!layouts) {
    entry->close();
    return 0;
  }
  std::vector<GcDbObjectId> blocks;
  if (GcDbDictionaryIterator* it = layouts->newIterator()) {
    for (; !it->done(); it->next()) {
      GcDbObject* object = nullptr;
      if (it->getObject(object, GcDb::kForRead) != Gcad::eOk || !object) continue;
      if (const GcDbLayout* layout = GcDbLayout::cast(object)) blocks.push_back(layout->getBlockTableRecordId());
      object->close();
    }
    delete it;
  }
  layouts->close();
  for (GcDbObjectId block : blocks) util_ssAddBlockEntities(block, set);
  return RTNORM;
}
