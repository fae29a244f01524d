// The ADS-style functions of symbol tables and dictionaries.
#include <map>

#include "database_impl.h"
#include "entity_lists.h"
#include "gcdb/GcDbDictionary.h"
#include "gcdb/GcDbSymbolTables.h"
#include "gcdb/gcads.h"
#include "rb_convert.h"
#include "text_util.h"

using namespace vl::db;

namespace {

Stub* tableNamed(DatabaseImpl* db, std::string_view name) {
  if (sameName(name, "LAYER")) return db->layerTable;
  if (sameName(name, "LTYPE")) return db->linetypeTable;
  if (sameName(name, "STYLE")) return db->textStyleTable;
  if (sameName(name, "BLOCK")) return db->blockTable;
  if (sameName(name, "DIMSTYLE")) return db->dimStyleTable;
  if (sameName(name, "APPID")) return db->regAppTable;
  if (sameName(name, "UCS")) return db->ucsTable;
  if (sameName(name, "VIEW")) return db->viewTable;
  if (sameName(name, "VPORT")) return db->viewportTable;
  return nullptr;
}

// The walk positions of tblnext and dictnext, per table or dictionary.
std::map<const Stub*, int>& cursors() {
  static std::map<const Stub*, int>* map = new std::map<const Stub*, int>;
  return *map;
}

GcDbSymbolTable* tableOf(Stub* s) { return s && s->object ? GcDbSymbolTable::cast(s->object) : nullptr; }

}  // namespace

gds_resbuf* gcdbTblSearch(const GcChar* table, const GcChar* name, int setNext) {
  DatabaseImpl* db = implOf(nullptr);
  if (!db || !table || !name) return nullptr;
  Stub* ts = tableNamed(db, toUtf8(table));
  GcDbSymbolTable* t = tableOf(ts);
  if (!t) return nullptr;
  Stub* rec = t->find(toUtf8(name));
  if (!rec) return nullptr;
  if (setNext) {
    const auto& records = t->records();
    for (std::size_t i = 0; i < records.size(); ++i)
      if (records[i] == rec) cursors()[ts] = static_cast<int>(i) + 1;
  }
  return vl::ads::buildRecordList(rec);
}

gds_resbuf* gcdbTblNext(const GcChar* table, int rewind) {
  DatabaseImpl* db = implOf(nullptr);
  if (!db || !table) return nullptr;
  Stub* ts = tableNamed(db, toUtf8(table));
  GcDbSymbolTable* t = tableOf(ts);
  if (!t) return nullptr;
  int& pos = cursors()[ts];
  if (rewind) pos = 0;
  const auto& records = t->records();
  while (pos < static_cast<int>(records.size())) {
    Stub* rec = records[pos++];
    if (rec->erased() || !rec->object) continue;
    // The two layout blocks are not shown as blocks.
    if (ts == db->blockTable) {
      auto* btr = GcDbBlockTableRecord::cast(rec->object);
      if (btr && btr->isLayout()) continue;
    }
    return vl::ads::buildRecordList(rec);
  }
  return nullptr;
}

int gcdbTblObjName(const GcChar* table, const GcChar* name, gds_name result) {
  DatabaseImpl* db = implOf(nullptr);
  if (!db || !table || !name) return RTERROR;
  Stub* ts = tableNamed(db, toUtf8(table));
  GcDbSymbolTable* t = tableOf(ts);
  Stub* rec = t ? t->find(toUtf8(name)) : nullptr;
  if (!rec) return RTERROR;
  if (auto* btr = GcDbBlockTableRecord::cast(rec->object))
    if (btr->blockBegin()) rec = btr->blockBegin();
  vl::rb::nameOf(rec, result);
  return RTNORM;
}

// ---------------------------------------------------------------------------

int gcdbNamedObjDict(gds_name result) {
  DatabaseImpl* db = implOf(nullptr);
  if (!db || !db->namedDict) return RTERROR;
  vl::rb::nameOf(db->namedDict, result);
  return RTNORM;
}

namespace {

GcDbDictionary* dictOf(const gds_name name, Stub** stub = nullptr) {
  Stub* s = vl::rb::stubOfName(name);
  if (stub) *stub = s;
  return s && s->object && !s->erased() ? GcDbDictionary::cast(s->object) : nullptr;
}

}  // namespace

gds_resbuf* gcdbDictSearch(const gds_name dict, const GcChar* key, int setNext) {
  Stub* ds = nullptr;
  GcDbDictionary* d = dictOf(dict, &ds);
  if (!d || !key) return nullptr;
  std::string k = toUtf8(key);
  int i = d->entryIndex(k);
  if (i < 0) return nullptr;
  Stub* entry = d->groups()[i + 1].asId();
  if (!entry || entry->erased()) return nullptr;
  if (setNext) cursors()[ds] = i + 2;
  return vl::ads::buildEntityList(entry, nullptr);
}

gds_resbuf* gcdbDictNext(const gds_name dict, int rewind) {
  Stub* ds = nullptr;
  GcDbDictionary* d = dictOf(dict, &ds);
  if (!d) return nullptr;
  int& pos = cursors()[ds];
  if (rewind) pos = 0;
  const GroupList& g = d->groups();
  while (pos + 1 < g.size()) {
    int i = pos++;
    if (g[i].code() != 3 || (g[i + 1].code() != 350 && g[i + 1].code() != 360)) continue;
    ++pos;
    Stub* entry = g[i + 1].asId();
    if (!entry || entry->erased() || !entry->object) continue;
    return vl::ads::buildEntityList(entry, nullptr);
  }
  return nullptr;
}

int gcdbDictAdd(const gds_name dict, const GcChar* key, const gds_name object) {
  Stub* ds = nullptr;
  GcDbDictionary* d = dictOf(dict, &ds);
  Stub* o = vl::rb::stubOfName(object);
  if (!d || !key || !o || !o->object || o->db != ds->db) return RTERROR;
  std::string k = toUtf8(key);
  if (k.empty() || d->entryStub(k)) return RTERROR;
  o->owner = ds;
  d->putEntry(k, o);
  return RTNORM;
}

int gcdbDictRemove(const gds_name dict, const GcChar* key) {
  GcDbDictionary* d = dictOf(dict);
  if (!d || !key) return RTERROR;
  std::uint8_t mode = d->openMode(), readers = d->openCount();
  d->setOpen(2, 1);
  Gcad::ErrorStatus es = d->remove(key);
  d->setOpen(mode, readers);
  return es == Gcad::eOk ? RTNORM : RTERROR;
}

int gcdbDictRename(const gds_name dict, const GcChar* oldKey, const GcChar* newKey) {
  GcDbDictionary* d = dictOf(dict);
  if (!d || !oldKey || !newKey) return RTERROR;
  std::uint8_t mode = d->openMode(), readers = d->openCount();
  d->setOpen(2, 1);
  bool ok = d->setName(oldKey, newKey);
  d->setOpen(mode, readers);
  return ok ? RTNORM : RTERROR;
}

int gcdbRegApp(const GcChar* appName) {
  DatabaseImpl* db = implOf(nullptr);
  if (!db || !appName || !appName[0]) return RTERROR;
  std::string name = toUtf8(appName);
  if (db->findRecord(db->regAppTable, name)) return RTERROR;
  db->regAppFor(name);
  return RTNORM;
}

int gcApplyCurDwgLayerTableChanges() { return RTNORM; }
