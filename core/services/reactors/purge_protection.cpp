#include "services/reactors/purge_protection.h"

#include "gcdb/GcDbDatabase.h"
#include "gcdb/GcDbDictionary.h"
#include "gcdb/GcDbSymbolTables.h"
#include "gcdb/gcads.h"
#include "services/reactors/editor_reactor.h"

void writePurgeProtection(GcDbDatabase* db, const std::vector<GcString>& names) {
  if (!db) return;
  std::vector<GcDbObjectId> blocks;
  GcDbBlockTable* table = nullptr;
  if (db->getBlockTable(table, GcDb::kForRead) != Gcad::eOk) return;
  for (const GcString& name : names) {
    GcDbObjectId id;
    if (table->getAt(name, id) == Gcad::eOk) blocks.push_back(id);
  }
  table->close();
  if (blocks.empty()) return;

  gds_resbuf* chain = nullptr;
  gds_resbuf** tail = &chain;
  for (GcDbObjectId id : blocks) {
    gds_name name;
    if (gcdbGetAdsName(name, id) != Gcad::eOk) continue;
    *tail = gcutBuildList(340, name, 0);
    if (*tail) tail = &(*tail)->rbnext;
  }
  auto* record = new GcDbXrecord;
  if (chain) record->setFromRbChain(*chain, db);
  gcutRelRb(chain);

  GcDbDictionary* named = nullptr;
  if (db->getNamedObjectsDictionary(named, GcDb::kForWrite) != Gcad::eOk) {
    delete record;
    return;
  }
  GcDbObjectId old;
  if (named->remove(kPurgeSuppressKey, old) == Gcad::eOk) {
    GcDbObject* stale = nullptr;
    if (gcdbOpenObject(stale, old, GcDb::kForWrite) == Gcad::eOk) {
      stale->erase();
      stale->close();
    }
  }
  GcDbObjectId added;
  if (named->setAt(kPurgeSuppressKey, record, added) == Gcad::eOk) record->close();
  else delete record;
  named->close();
}

void removePurgeProtection(GcDbDatabase* db) {
  GcDbDictionary* named = nullptr;
  if (!db || db->getNamedObjectsDictionary(named, GcDb::kForRead) != Gcad::eOk) return;
  if (named->has(kPurgeSuppressKey)) {
    Gcad::ErrorStatus es = named->upgradeOpen();
    if (es == Gcad::eOk || int(es) == 83) {
      GcDbObjectId removed;
      // The record is ours alone: erased with its entry, so that no
      // ownerless object is left in the drawing.
      if (named->remove(kPurgeSuppressKey, removed) == Gcad::eOk) {
        GcDbObject* record = nullptr;
        if (gcdbOpenObject(record, removed, GcDb::kForWrite) == Gcad::eOk) {
          record->erase();
          record->close();
        }
      }
    }
  }
  named->close();
}
