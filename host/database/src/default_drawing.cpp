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

void ensureStructure(DatabaseImpl& db) {
  db.bindStructure();
  if (!db.viewportTable) db.viewportTable = addTable<GcDbViewportTable>(db);
  if (!db.linetypeTable) db.linetypeTable = addTable<GcDbLinetypeTable>(db);
  if (!db.layerTable) db.layerTable = addTable<GcDbLayerTable>(db);
  if (!db.textStyleTable) db.textStyleTable = addTable<GcDbTextStyleTable>(db);
  if (!db.viewTable) db.viewTable = addTable<GcDbViewTable>(db);
  if (!db.ucsTable) db.ucsTable = addTable<GcDbUCSTable>(db);
  if (!db.regAppTable) db.regAppTable = addTable<GcDbRegAppTable>(db);
  if (!db.dimStyleTable) db.dimStyleTable = addTable<GcDbDimStyleTable>(db);
  if (!db.blockTable) db.blockTable = addTable<GcDbBlockTable>(db);

  auto need = [&](Stub* table, std::string_view name, auto made) {
    Stub* s = db.findRecord(table, name);
    return s ? s : addRecord(db, table, made(), name);
  };
  need(db.viewportTable, "*Active", [] { return new GcDbViewportTableRecord; });
  db.byBlock = need(db.linetypeTable, "ByBlock", [] { return new GcDbLinetypeTableRecord; });
  db.byLayer = need(db.linetypeTable, "ByLayer", [] { return new GcDbLinetypeTableRecord; });
  db.continuous = need(db.linetypeTable, "Continuous", [] {
    auto* r = new GcDbLinetypeTableRecord;
    r->groups().set("AcDbLinetypeTableRecord", Group::string(3, "Solid line"));
    return r;
  });
  db.layerZero = need(db.layerTable, "0", [] { return new GcDbLayerTableRecord; });
  Stub* standard = need(db.textStyleTable, "Standard", [] { return new GcDbTextStyleTableRecord; });
  need(db.regAppTable, "ACAD", [] { return new GcDbRegAppTableRecord; });
  Stub* dimStandard = need(db.dimStyleTable, "Standard", [] { return new GcDbDimStyleTableRecord; });
  db.modelSpace = need(db.blockTable, "*Model_Space", [] { return new GcDbBlockTableRecord; });
  db.paperSpace = need(db.blockTable, "*Paper_Space", [] { return new GcDbBlockTableRecord; });
  for (Stub* s : static_cast<GcDbSymbolTable*>(db.blockTable->object)->records()) {
    auto* btr = static_cast<GcDbBlockTableRecord*>(s->object);
    if (!btr->blockBegin()) frameBlock(db, s);
  }
  if (!db.clayer) db.clayer = db.layerZero;
  if (!db.textstyle) db.textstyle = standard;
  if (!db.dimstyle) db.dimstyle = dimStandard;

  if (!db.namedDict) db.namedDict = addDictionary(db, nullptr, "");
  auto* nod = static_cast<GcDbDictionary*>(db.namedDict->object);
  if (!nod->entryStub("ACAD_GROUP")) addDictionary(db, db.namedDict, "ACAD_GROUP");
  Stub* layouts = nod->entryStub("ACAD_LAYOUT");
  if (!layouts || !GcDbDictionary::cast(layouts->object)) layouts = addDictionary(db, db.namedDict, "ACAD_LAYOUT");
  auto* layoutDict = static_cast<GcDbDictionary*>(layouts->object);
  auto ensureLayout = [&](Stub* block, std::string_view name, int tab) {
    auto* btr = static_cast<GcDbBlockTableRecord*>(block->object);
    Stub* l = btr->getLayoutId().stub();
    if (l && l->object && GcDbLayout::cast(l->object)) return;
    std::string unique(name);
    for (int n = 2; layoutDict->entryStub(unique); ++n) unique = std::string(name) + std::to_string(n);
    addLayout(db, layouts, block, unique, tab);
    block->object->settle();
  };
  ensureLayout(db.modelSpace, "Model", 0);
  ensureLayout(db.paperSpace, "Layout1", 1);
}

void buildDefaultDrawing(DatabaseImpl& db) { ensureStructure(db); }

}  // namespace vl::db
