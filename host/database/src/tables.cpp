// Symbol tables and the common part of their records.
#include <algorithm>
#include <unordered_map>

#include "database_impl.h"
#include "entity_util.h"
#include "gcdb/GcDbDatabaseReactor.h"
#include "gcdb/GcDbSymbolTables.h"
#include "gcdb/GcDbTransactionManager.h"
#include "object_extras.h"
#include "text_util.h"

using namespace vl::db;

struct GcDbSymbolTable::NameIndex {
  std::unordered_multimap<std::string, Stub*> byName;
};

GCRX_DEFINE_MEMBERS(GcDbSymbolTable, GcDbObject, nullptr, nullptr)

GcDbSymbolTable::~GcDbSymbolTable() { delete m_index; }

namespace {

std::string_view recordNameOf(const Stub* s) {
  auto* rec = s && s->object ? GcDbSymbolTableRecord::cast(s->object) : nullptr;
  return rec ? rec->nameUtf8() : std::string_view();
}

// Names of records: not empty, no characters the file format reserves.
bool validName(std::string_view name) {
  if (name.empty()) return false;
  for (char c : name)
    if (c == '<' || c == '>' || c == '/' || c == '\\' || c == '"' || c == ':' || c == ';' ||
        c == '?' || c == ',' || c == '=' || c == '`' || static_cast<unsigned char>(c) < 32)
      return false;
  return true;
}

}  // namespace

void GcDbSymbolTable::insertRecord(Stub* record) {
  m_records.push_back(record);
  if (!m_index) m_index = new NameIndex;
  m_index->byName.emplace(foldName(recordNameOf(record)), record);
}

void GcDbSymbolTable::renameRecord(Stub* record, std::string_view oldName) {
  if (!m_index) m_index = new NameIndex;
  auto range = m_index->byName.equal_range(foldName(oldName));
  for (auto it = range.first; it != range.second; ++it)
    if (it->second == record) {
      m_index->byName.erase(it);
      break;
    }
  m_index->byName.emplace(foldName(recordNameOf(record)), record);
}

Stub* GcDbSymbolTable::find(std::string_view utf8Name, bool erasedToo) const {
  if (!m_index || utf8Name.empty()) return nullptr;
  auto range = m_index->byName.equal_range(foldName(utf8Name));
  Stub* erased = nullptr;
  for (auto it = range.first; it != range.second; ++it) {
    if (!it->second->erased()) return it->second;
    if (!erased) erased = it->second;
  }
  return erasedToo ? erased : nullptr;
}

Gcad::ErrorStatus GcDbSymbolTable::getAt(const GcChar* name, GcDbSymbolTableRecord*& record,
                                         GcDb::OpenMode mode, bool openErased) const {
  record = nullptr;
  Stub* s = find(toUtf8(name), openErased);
  if (!s) return Gcad::eKeyNotFound;
  return gcdbOpenObject(record, GcDbObjectId::fromStub(s), mode, openErased);
}

Gcad::ErrorStatus GcDbSymbolTable::getAt(const GcChar* name, GcDbObjectId& id, bool getErased) const {
  Stub* s = find(toUtf8(name), getErased);
  id = GcDbObjectId::fromStub(s);
  return s ? Gcad::eOk : Gcad::eKeyNotFound;
}

bool GcDbSymbolTable::has(const GcChar* name) const { return find(toUtf8(name)) != nullptr; }

bool GcDbSymbolTable::has(GcDbObjectId id) const {
  return id.stub() && !id.stub()->erased() &&
         std::find(m_records.begin(), m_records.end(), id.stub()) != m_records.end();
}

Gcad::ErrorStatus GcDbSymbolTable::add(GcDbSymbolTableRecord* record) {
  GcDbObjectId id;
  return add(id, record);
}

Gcad::ErrorStatus GcDbSymbolTable::add(GcDbObjectId& id, GcDbSymbolTableRecord* record) {
  id = GcDbObjectId();
  if (!writable()) return Gcad::eNotOpenForWrite;
  if (!record) return Gcad::eNullObjectPointer;
  if (record->stub()) return Gcad::eAlreadyInDb;
  if (!record->isKindOf(recordClass())) return Gcad::eWrongObjectType;
  if (!m_stub || !m_stub->db) return Gcad::eNotInDatabase;
  std::string name(record->nameUtf8());
  if (!validName(name) && !(name[0] == '*' && name.size() > 1)) return Gcad::eInvalidSymbolTableName;
  if (find(name)) return Gcad::eDuplicateRecordName;
  DatabaseImpl* db = m_stub->db;
  Stub* s = db->addObject(record, m_stub);
  if (GcDbBlockTableRecord::cast(record)) frameBlock(*db, s);
  insertRecord(s);
  db->transactions->added(s);
  db->notifyAppended(record);
  markModified();
  id = GcDbObjectId::fromStub(s);
  return Gcad::eOk;
}

Gcad::ErrorStatus GcDbSymbolTable::newIterator(GcDbSymbolTableIterator*& iterator, bool atBeginning,
                                               bool skipDeleted) const {
  iterator = new GcDbSymbolTableIterator;
  iterator->m_table = this;
  iterator->start(atBeginning, skipDeleted);
  return Gcad::eOk;
}

void GcDbSymbolTableIterator::start(bool atBeginning, bool skipDeleted) {
  m_skipDeleted = skipDeleted;
  m_pos = atBeginning ? 0 : static_cast<int>(m_table->records().size()) - 1;
  skip(atBeginning);
}

bool GcDbSymbolTableIterator::done() const {
  return m_pos < 0 || m_pos >= static_cast<int>(m_table->records().size());
}

void GcDbSymbolTableIterator::step(bool forward, bool skipDeleted) {
  m_skipDeleted = skipDeleted;
  m_pos += forward ? 1 : -1;
  skip(forward);
}

void GcDbSymbolTableIterator::skip(bool forward) {
  const auto& r = m_table->records();
  while (m_pos >= 0 && m_pos < static_cast<int>(r.size()) && m_skipDeleted && r[m_pos]->erased())
    m_pos += forward ? 1 : -1;
}

Gcad::ErrorStatus GcDbSymbolTableIterator::getRecordId(GcDbObjectId& id) const {
  if (done()) return Gcad::eInvalidIndex;
  id = GcDbObjectId::fromStub(m_table->records()[m_pos]);
  return Gcad::eOk;
}

Gcad::ErrorStatus GcDbSymbolTableIterator::getRecord(GcDbSymbolTableRecord*& record,
                                                     GcDb::OpenMode mode, bool openErased) const {
  record = nullptr;
  if (done()) return Gcad::eInvalidIndex;
  return gcdbOpenObject(record, GcDbObjectId::fromStub(m_table->records()[m_pos]), mode, openErased);
}

// ---------------------------------------------------------------------------

GCRX_DEFINE_MEMBERS(GcDbSymbolTableRecord, GcDbObject, nullptr, nullptr)

GcDbSymbolTableRecord::GcDbSymbolTableRecord() = default;

std::string_view GcDbSymbolTableRecord::nameUtf8() const {
  return stringIn(m_data, recordMarker(), 2);
}

int GcDbSymbolTableRecord::flags() const { return static_cast<int>(intIn(m_data, recordMarker(), 70)); }

void GcDbSymbolTableRecord::setFlags(int flags) {
  setInt16In(m_data, recordMarker(), 70, flags);
  markModified();
}

Gcad::ErrorStatus GcDbSymbolTableRecord::getName(GcChar*& name) const {
  name = newWide(nameUtf8());
  return Gcad::eOk;
}

Gcad::ErrorStatus GcDbSymbolTableRecord::getName(GcString& name) const {
  name = GcString(toWide(nameUtf8()));
  return Gcad::eOk;
}

const GcChar* GcDbSymbolTableRecord::getName() const {
  m_wideName = toWide(nameUtf8());
  return m_wideName.c_str();
}

Gcad::ErrorStatus GcDbSymbolTableRecord::setName(const GcChar* name) {
  if (!writable()) return Gcad::eNotOpenForWrite;
  std::string n = toUtf8(name);
  if (!validName(n) && !(n.size() > 1 && n[0] == '*')) return Gcad::eInvalidSymbolTableName;
  std::string old(nameUtf8());
  GcDbSymbolTable* table = nullptr;
  if (m_stub && m_stub->owner && m_stub->owner->object)
    table = GcDbSymbolTable::cast(m_stub->owner->object);
  if (table) {
    Stub* other = table->find(n);
    if (other && other != m_stub) return Gcad::eDuplicateRecordName;
  }
  setStringIn(m_data, recordMarker(), 2, n);
  if (auto* btr = GcDbBlockTableRecord::cast(this))
    if (GcDbEntity* begin = btr->beginEntity()) {
      begin->groups().set("AcDbBlockBegin", Group::string(2, n));
      begin->groups().set("AcDbBlockBegin", Group::string(3, n));
    }
  if (table) table->renameRecord(m_stub, old);
  markModified();
  return Gcad::eOk;
}

bool GcDbSymbolTableRecord::isDependent() const {
  return (flags() & 16) != 0 || nameUtf8().find('|') != std::string_view::npos;
}

bool GcDbSymbolTableRecord::isResolved() const { return (flags() & 32) != 0; }

// ---------------------------------------------------------------------------
// Look-ups by name.

namespace {

Gcad::ErrorStatus lookup(GcDbObjectId& id, const GcChar* name, GcDbDatabase* db, Stub* DatabaseImpl::*table) {
  id = GcDbObjectId();
  DatabaseImpl* impl = implOf(db);
  if (!impl) return Gcad::eNoDatabase;
  Stub* s = impl->findRecord(impl->*table, toUtf8(name));
  if (!s) return Gcad::eKeyNotFound;
  id = GcDbObjectId::fromStub(s);
  return Gcad::eOk;
}

}  // namespace

namespace GcDbSymbolUtilities {
Gcad::ErrorStatus getBlockId(GcDbObjectId& id, const GcChar* name, GcDbDatabase* db) {
  return lookup(id, name, db, &DatabaseImpl::blockTable);
}
Gcad::ErrorStatus getLayerId(GcDbObjectId& id, const GcChar* name, GcDbDatabase* db) {
  return lookup(id, name, db, &DatabaseImpl::layerTable);
}
Gcad::ErrorStatus getLinetypeId(GcDbObjectId& id, const GcChar* name, GcDbDatabase* db) {
  return lookup(id, name, db, &DatabaseImpl::linetypeTable);
}
Gcad::ErrorStatus getTextStyleId(GcDbObjectId& id, const GcChar* name, GcDbDatabase* db) {
  return lookup(id, name, db, &DatabaseImpl::textStyleTable);
}
Gcad::ErrorStatus getDimStyleId(GcDbObjectId& id, const GcChar* name, GcDbDatabase* db) {
  return lookup(id, name, db, &DatabaseImpl::dimStyleTable);
}
Gcad::ErrorStatus getRegAppId(GcDbObjectId& id, const GcChar* name, GcDbDatabase* db) {
  return lookup(id, name, db, &DatabaseImpl::regAppTable);
}
}  // namespace GcDbSymbolUtilities
