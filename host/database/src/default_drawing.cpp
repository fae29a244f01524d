// The content of a new drawing: the symbol tables with their standard
// records, model space and paper space with their layouts, and the
// named-objects dictionary.
#include <type_traits>

#include "database_impl.h"
#include "gcdb/GcDbDictionary.h"
#include "gcdb/GcDbEntities.h"
#include "gcdb/GcDbSymbolTables.h"

namespace vl::db {

namespace {

template <class Table>
Stub* addTable(DatabaseImpl& db) {
  auto* t = new Table;
  t->groups().items.push_back(Group::string(100, "AcDbSymbolTable"));
  t->groups().items.push_back(Group::int16(70, 0));
  if constexpr (std::is_same_v<Table, GcDbDimStyleTable>) {
    t->groups().items.push_back(Group::string(100, "AcDbDimStyleTable"));
    t->groups().items.push_back(Group::int16(71, 0));
  }
  Stub* s = db.addObject(t, nullptr);
  t->settle();
  return s;
}

Stub* addRecord(DatabaseImpl& db, Stub* table, GcDbSymbolTableRecord* record, std::string_view name) {
  record->groups().set(record->recordMarker(), Group::string(2, name));
  Stub* s = db.addObject(record, table);
  static_cast<GcDbSymbolTable*>(table->object)->insertRecord(s);
  if (GcDbBlockTableRecord::cast(record)) frameBlock(db, s);
  record->settle();
  return s;
}

Stub* addDictionary(DatabaseImpl& db, Stub* owner, std::string_view key) {
  auto* d = new GcDbDictionary;
  Stub* s = db.addObject(d, owner);
  d->settle();
  if (owner) static_cast<GcDbDictionary*>(owner->object)->putEntry(key, s);
  if (owner) owner->object->settle();
  return s;
}

Stub* addLayout(DatabaseImpl& db, Stub* dict, Stub* block, std::string_view name, int tab) {
  auto* layout = new GcDbLayout;
  layout->groups().set("AcDbLayout", Group::string(1, name));
  layout->groups().set("AcDbLayout", Group::int16(71, tab));
  if (tab == 0) layout->groups().set("AcDbPlotSettings", Group::int16(70, 1712));
  layout->groups().set("AcDbLayout", Group::id(330, block));
  Stub* s = db.addObject(layout, dict);
  layout->settle();
  static_cast<GcDbDictionary*>(dict->object)->putEntry(name, s);
  dict->object->settle();
  auto* btr = static_cast<GcDbBlockTableRecord*>(block->object);
  btr->groups().set("AcDbBlockTableRecord", Group::id(340, s));
  return s;
}

}  // namespace

void frameBlock(DatabaseImpl& db, Stub* btrStub) {
  auto* btr = static_cast<GcDbBlockTableRecord*>(btrStub->object);
  GcDbEntity* begin = btr->beginEntity();
  std::string name(btr->nameUtf8());
  begin->groups().set("AcDbBlockBegin", Group::string(2, name));
  begin->groups().set("AcDbBlockBegin", Group::string(3, name));
  begin->setLayerStub(db.layerZero);
  begin->setPropertiesSet(GcDbEntity::kAllSet);
  Stub* b = db.addObject(begin, btrStub);
  begin->settle();
  auto* end = new GcDbBlockEnd;
  end->setLayerStub(db.layerZero);
  end->setPropertiesSet(GcDbEntity::kAllSet);
  Stub* e = db.addObject(end, btrStub);
  end->settle();
  btr->setFrame(b, e);
}

void buildDefaultDrawing(DatabaseImpl& db) {
  db.viewportTable = addTable<GcDbViewportTable>(db);
  db.linetypeTable = addTable<GcDbLinetypeTable>(db);
  db.layerTable = addTable<GcDbLayerTable>(db);
  db.textStyleTable = addTable<GcDbTextStyleTable>(db);
  db.viewTable = addTable<GcDbViewTable>(db);
  db.ucsTable = addTable<GcDbUCSTable>(db);
  db.regAppTable = addTable<GcDbRegAppTable>(db);
  db.dimStyleTable = addTable<GcDbDimStyleTable>(db);
  db.blockTable = addTable<GcDbBlockTable>(db);

  addRecord(db, db.viewportTable, new GcDbViewportTableRecord, "*Active");
  db.byBlock = addRecord(db, db.linetypeTable, new GcDbLinetypeTableRecord, "ByBlock");
  db.byLayer = addRecord(db, db.linetypeTable, new GcDbLinetypeTableRecord, "ByLayer");
  auto* continuous = new GcDbLinetypeTableRecord;
  continuous->groups().set("AcDbLinetypeTableRecord", Group::string(3, "Solid line"));
  db.continuous = addRecord(db, db.linetypeTable, continuous, "Continuous");
  db.layerZero = addRecord(db, db.layerTable, new GcDbLayerTableRecord, "0");
  db.textstyle = addRecord(db, db.textStyleTable, new GcDbTextStyleTableRecord, "Standard");
  addRecord(db, db.regAppTable, new GcDbRegAppTableRecord, "ACAD");
  db.dimstyle = addRecord(db, db.dimStyleTable, new GcDbDimStyleTableRecord, "Standard");
  db.modelSpace = addRecord(db, db.blockTable, new GcDbBlockTableRecord, "*Model_Space");
  db.paperSpace = addRecord(db, db.blockTable, new GcDbBlockTableRecord, "*Paper_Space");
  db.clayer = db.layerZero;

  db.namedDict = addDictionary(db, nullptr, "");
  addDictionary(db, db.namedDict, "ACAD_GROUP");
  Stub* layouts = addDictionary(db, db.namedDict, "ACAD_LAYOUT");
  addLayout(db, layouts, db.modelSpace, "Model", 0);
  addLayout(db, layouts, db.paperSpace, "Layout1", 1);
  db.modelSpace->object->settle();
  db.paperSpace->object->settle();
}

}  // namespace vl::db
