#include "database_impl.h"

#include <algorithm>

#include "gcdb/GcDbDatabaseReactor.h"
#include "gcdb/GcDbDictionary.h"
#include "gcdb/GcDbEntities.h"
#include "gcdb/GcDbSymbolTables.h"
#include "gcdb/GcDbTransactionManager.h"

namespace vl::db {

namespace {

std::vector<DatabaseImpl*>& registry() {
  static std::vector<DatabaseImpl*>* list = new std::vector<DatabaseImpl*>{nullptr};
  return *list;
}

std::vector<VarValue>& sessionVars() {
  static std::vector<VarValue>* vars = [] {
    auto* v = new std::vector<VarValue>;
    for (int i = 0; i < varCount(); ++i) v->push_back(defaultValue(varAt(i)));
    return v;
  }();
  return *vars;
}

}  // namespace

DatabaseImpl* databaseBySerial(std::uint32_t serial) {
  auto& list = registry();
  return serial < list.size() ? list[serial] : nullptr;
}

VarValue& sessionVar(int index) { return sessionVars()[index]; }

DatabaseImpl* implOf(GcDbDatabase* db) {
  if (!db) db = gcdbHostApplicationServices()->workingDatabase();
  return db ? db->impl() : nullptr;
}

DatabaseImpl::DatabaseImpl(GcDbDatabase* owner) : self(owner) {
  auto& list = registry();
  serial = static_cast<std::uint32_t>(list.size());
  list.push_back(this);
  stubs.emplace_back();  // slot 0
  for (int i = 0; i < varCount(); ++i) vars.push_back(defaultValue(varAt(i)));
  transactions = std::make_unique<GcDbTransactionManager>(self);
}

DatabaseImpl::~DatabaseImpl() {
  clear();
  registry()[serial] = nullptr;
}

void DatabaseImpl::clear() {
  make = MakeState();
  for (Stub& s : stubs) {
    delete s.object;
    s.object = nullptr;
  }
  stubs.clear();
  stubs.emplace_back();
  byHandle.clear();
  handseed = 1;
  blockTable = layerTable = linetypeTable = textStyleTable = dimStyleTable = nullptr;
  regAppTable = ucsTable = viewTable = viewportTable = namedDict = nullptr;
  modelSpace = paperSpace = layerZero = byLayer = byBlock = continuous = nullptr;
  clayer = celtype = textstyle = dimstyle = nullptr;
  extraHeader.clear();
  classes.clear();
  extraSections.clear();
}

Stub* DatabaseImpl::newStub(std::uint64_t handle) {
  if (handle == 0) {
    while (byHandle.find(handseed)) ++handseed;
    handle = handseed++;
  } else if (handle >= handseed) {
    handseed = handle + 1;
  }
  Stub& s = stubs.emplace_back();
  s.db = this;
  s.handle = handle;
  s.index = static_cast<std::uint32_t>(stubs.size() - 1);
  byHandle.put(handle, &s);
  return &s;
}

Stub* DatabaseImpl::stubForHandle(std::uint64_t handle, bool create) {
  if (handle == 0) return nullptr;
  if (Stub* s = byHandle.find(handle)) return s;
  return create ? newStub(handle) : nullptr;
}

Stub* DatabaseImpl::addObject(GcDbObject* object, Stub* owner, std::uint64_t handle) {
  Stub* s = nullptr;
  if (handle) {
    s = stubForHandle(handle, true);
    if (s->object) s = newStub();  // the handle is taken: a new one
  } else {
    s = newStub();
  }
  s->object = object;
  s->owner = owner;
  object->attach(s);
  return s;
}

GcDbSymbolTable* DatabaseImpl::table(Stub* tableStub) const {
  return tableStub ? static_cast<GcDbSymbolTable*>(tableStub->object) : nullptr;
}

Stub* DatabaseImpl::findRecord(Stub* tableStub, std::string_view utf8Name) const {
  GcDbSymbolTable* t = table(tableStub);
  return t ? t->find(utf8Name) : nullptr;
}

Stub* DatabaseImpl::layerFor(std::string_view utf8Name) {
  if (utf8Name.empty()) return layerZero;
  if (Stub* s = findRecord(layerTable, utf8Name)) return s;
  GcDbSymbolTable* t = table(layerTable);
  if (!t) return layerZero;
  auto* rec = new GcDbLayerTableRecord;
  rec->groups().set("AcDbLayerTableRecord", Group::string(2, utf8Name));
  Stub* s = addObject(rec, layerTable);
  t->insertRecord(s);
  return s;
}

Stub* DatabaseImpl::regAppFor(std::string_view utf8Name) {
  if (Stub* s = findRecord(regAppTable, utf8Name)) return s;
  GcDbSymbolTable* t = table(regAppTable);
  if (!t) return nullptr;
  auto* rec = new GcDbRegAppTableRecord;
  rec->groups().set("AcDbRegAppTableRecord", Group::string(2, utf8Name));
  Stub* s = addObject(rec, regAppTable);
  t->insertRecord(s);
  return s;
}

VarValue& DatabaseImpl::var(const char* name) { return vars[varIndex(findVar(name))]; }
const VarValue& DatabaseImpl::var(const char* name) const {
  return vars[varIndex(findVar(name))];
}

void DatabaseImpl::bindStructure() {
  // The tables are the objects the database itself owns; the records and
  // blocks every drawing has are looked up by name.
  blockTable = layerTable = linetypeTable = textStyleTable = dimStyleTable = nullptr;
  regAppTable = ucsTable = viewTable = viewportTable = nullptr;
  for (Stub& s : stubs) {
    if (!s.object || s.owner) continue;  // tables belong to the database itself
    if (GcDbSymbolTable* t = GcDbSymbolTable::cast(s.object)) {
      std::string_view n = t->tableName();
      Stub*& slot = n == "BLOCK_RECORD" ? blockTable
                    : n == "LAYER"      ? layerTable
                    : n == "LTYPE"      ? linetypeTable
                    : n == "STYLE"      ? textStyleTable
                    : n == "DIMSTYLE"   ? dimStyleTable
                    : n == "APPID"      ? regAppTable
                    : n == "UCS"        ? ucsTable
                    : n == "VIEW"       ? viewTable
                                        : viewportTable;
      if (!slot) slot = &s;
    }
  }
  modelSpace = findRecord(blockTable, "*Model_Space");
  paperSpace = findRecord(blockTable, "*Paper_Space");
  layerZero = findRecord(layerTable, "0");
  byLayer = findRecord(linetypeTable, "ByLayer");
  byBlock = findRecord(linetypeTable, "ByBlock");
  continuous = findRecord(linetypeTable, "Continuous");
}

void DatabaseImpl::notifyAppended(GcDbObject* object) {
  for (GcDbDatabaseReactor* r : std::vector<GcDbDatabaseReactor*>(reactors))
    r->objectAppended(self, object);
}

void DatabaseImpl::notifyModified(GcDbObject* object) {
  for (GcDbDatabaseReactor* r : std::vector<GcDbDatabaseReactor*>(reactors))
    r->objectModified(self, object);
}

void DatabaseImpl::notifyErased(GcDbObject* object, bool erased) {
  for (GcDbDatabaseReactor* r : std::vector<GcDbDatabaseReactor*>(reactors))
    r->objectErased(self, object, erased);
}

}  // namespace vl::db
