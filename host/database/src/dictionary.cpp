// Dictionaries, extended records, layouts and the kept-as-read objects.
#include "database_impl.h"
#include "entity_util.h"
#include "schema.h"
#include "gcdb/GcDbDictionary.h"
#include "gcdb/GcDbTransactionManager.h"
#include "rb_convert.h"
#include "text_util.h"

using namespace vl::db;

namespace {
constexpr const char* kDict = "AcDbDictionary";

bool isEntryId(int code) { return code == 350 || code == 360; }
}  // namespace

GCRX_DEFINE_MEMBERS(GcDbDictionary, GcDbObject, u"DICTIONARY", &make<GcDbDictionary>)

GcDbDictionary::GcDbDictionary() {
  if (bareConstruction()) return;
  m_data.items.push_back(Group::string(100, kDict));
  m_data.items.push_back(Group::int16(281, 1));
}

int GcDbDictionary::entryIndex(std::string_view utf8Key) const {
  for (int i = 0; i + 1 < m_data.size(); ++i)
    if (m_data[i].code() == 3 && isEntryId(m_data[i + 1].code()) && sameName(m_data[i].asString(), utf8Key))
      return i;
  return -1;
}

Stub* GcDbDictionary::entryStub(std::string_view utf8Key) const {
  int i = entryIndex(utf8Key);
  if (i < 0) return nullptr;
  Stub* s = m_data[i + 1].asId();
  return s && !s->erased() ? s : nullptr;
}

void GcDbDictionary::putEntry(std::string_view utf8Key, Stub* entry) {
  int i = entryIndex(utf8Key);
  if (i >= 0) {
    m_data[i + 1].setId(entry);
  } else {
    int end = m_data.sectionEnd(kDict);
    if (end < 0) end = m_data.size();
    int code = isTreatElementsAsHard() ? 360 : 350;
    m_data.items.insert(m_data.items.begin() + end, {Group::string(3, utf8Key), Group::id(code, entry)});
  }
  markModified();
}

Gcad::ErrorStatus GcDbDictionary::getAt(const GcChar* key, GcDbObject*& entry, GcDb::OpenMode mode) const {
  entry = nullptr;
  Stub* s = entryStub(toUtf8(key));
  if (!s) return Gcad::eKeyNotFound;
  return gcdbOpenObject(entry, GcDbObjectId::fromStub(s), mode);
}

Gcad::ErrorStatus GcDbDictionary::getAt(const GcChar* key, GcDbObjectId& id) const {
  Stub* s = entryStub(toUtf8(key));
  id = GcDbObjectId::fromStub(s);
  return s ? Gcad::eOk : Gcad::eKeyNotFound;
}

Gcad::ErrorStatus GcDbDictionary::nameAt(GcDbObjectId id, GcChar*& key) const {
  GcString k;
  Gcad::ErrorStatus es = nameAt(id, k);
  key = es == Gcad::eOk ? vl::db::newWide(toUtf8(k.str())) : nullptr;
  return es;
}

Gcad::ErrorStatus GcDbDictionary::nameAt(GcDbObjectId id, GcString& key) const {
  for (int i = 0; i + 1 < m_data.size(); ++i)
    if (m_data[i].code() == 3 && isEntryId(m_data[i + 1].code()) && m_data[i + 1].asId() == id.stub()) {
      key = GcString(toWide(m_data[i].asString()));
      return Gcad::eOk;
    }
  return Gcad::eKeyNotFound;
}

bool GcDbDictionary::has(const GcChar* key) const { return entryStub(toUtf8(key)) != nullptr; }

bool GcDbDictionary::has(GcDbObjectId id) const {
  GcString k;
  return id.stub() && !id.stub()->erased() && nameAt(id, k) == Gcad::eOk;
}

int GcDbDictionary::numEntries() const {
  int n = 0;
  for (int i = 0; i + 1 < m_data.size(); ++i)
    if (m_data[i].code() == 3 && isEntryId(m_data[i + 1].code())) {
      Stub* s = m_data[i + 1].asId();
      if (s && !s->erased()) ++n;
    }
  return n;
}

Gcad::ErrorStatus GcDbDictionary::setAt(const GcChar* key, GcDbObject* entry, GcDbObjectId& id) {
  id = GcDbObjectId();
  if (!writable()) return Gcad::eNotOpenForWrite;
  if (!entry) return Gcad::eNullObjectPointer;
  std::string k = toUtf8(key);
  if (k.empty()) return Gcad::eInvalidKey;
  if (!m_stub || !m_stub->db) return Gcad::eNotInDatabase;
  DatabaseImpl* db = m_stub->db;
  Stub* s = entry->stub();
  if (!s) {
    s = db->addObject(entry, m_stub);
    db->transactions->added(s);
    db->notifyAppended(entry);
  } else {
    if (s->db != db) return Gcad::eWrongDatabase;
    s->owner = m_stub;
  }
  if (Stub* old = entryStub(k); old && old != s) {
    old->setErased(true);
    if (old->object) db->notifyErased(old->object, true);
  }
  putEntry(k, s);
  id = GcDbObjectId::fromStub(s);
  return Gcad::eOk;
}

Gcad::ErrorStatus GcDbDictionary::remove(const GcChar* key) {
  GcDbObjectId id;
  return remove(key, id);
}

Gcad::ErrorStatus GcDbDictionary::remove(const GcChar* key, GcDbObjectId& id) {
  id = GcDbObjectId();
  if (!writable()) return Gcad::eNotOpenForWrite;
  int i = entryIndex(toUtf8(key));
  if (i < 0) return Gcad::eKeyNotFound;
  Stub* s = m_data[i + 1].asId();
  m_data.items.erase(m_data.items.begin() + i, m_data.items.begin() + i + 2);
  if (s && s->owner == m_stub) s->owner = nullptr;
  id = GcDbObjectId::fromStub(s);
  markModified();
  return Gcad::eOk;
}

Gcad::ErrorStatus GcDbDictionary::remove(GcDbObjectId id) {
  GcString key;
  if (nameAt(id, key) != Gcad::eOk) return Gcad::eKeyNotFound;
  return remove(key.kwszPtr());
}

bool GcDbDictionary::setName(const GcChar* oldKey, const GcChar* newKey) {
  if (!writable()) return false;
  std::string n = toUtf8(newKey);
  if (n.empty() || entryIndex(n) >= 0) return false;
  int i = entryIndex(toUtf8(oldKey));
  if (i < 0) return false;
  m_data[i].setString(n);
  markModified();
  return true;
}

GcDbDictionaryIterator* GcDbDictionary::newIterator() const { return new GcDbDictionaryIterator(this); }

bool GcDbDictionary::isTreatElementsAsHard() const { return intIn(m_data, kDict, 280) != 0; }

void GcDbDictionary::setTreatElementsAsHard(bool hard) {
  if (!writable()) return;
  m_data.set(kDict, Group::int16(280, hard ? 1 : 0));
  for (Group& g : m_data.items)
    if (isEntryId(g.code())) g.setCode(hard ? 360 : 350);
  markModified();
}

GcDb::DuplicateRecordCloning GcDbDictionary::mergeStyle() const {
  return static_cast<GcDb::DuplicateRecordCloning>(intIn(m_data, kDict, 281, 1));
}

void GcDbDictionary::setMergeStyle(GcDb::DuplicateRecordCloning style) {
  if (!writable()) return;
  setInt16In(m_data, kDict, 281, style);
  markModified();
}

GcDbDictionaryIterator::GcDbDictionaryIterator(const GcDbDictionary* dict) : m_dict(dict) { skipGaps(); }

void GcDbDictionaryIterator::skipGaps() {
  const GroupList& g = m_dict->groups();
  while (m_pos + 1 < g.size()) {
    if (g[m_pos].code() == 3 && isEntryId(g[m_pos + 1].code())) {
      Stub* s = g[m_pos + 1].asId();
      if (s && !s->erased()) return;
    }
    ++m_pos;
  }
  m_pos = g.size();
}

bool GcDbDictionaryIterator::done() const { return m_pos + 1 >= m_dict->groups().size(); }

bool GcDbDictionaryIterator::next() {
  if (done()) return false;
  m_pos += 2;
  skipGaps();
  return !done();
}

const GcChar* GcDbDictionaryIterator::name() const {
  if (done()) return nullptr;
  m_name = toWide(m_dict->groups()[m_pos].asString());
  return m_name.c_str();
}

GcDbObjectId GcDbDictionaryIterator::objectId() const {
  if (done()) return GcDbObjectId();
  return GcDbObjectId::fromStub(m_dict->groups()[m_pos + 1].asId());
}

Gcad::ErrorStatus GcDbDictionaryIterator::getObject(GcDbObject*& object, GcDb::OpenMode mode) const {
  object = nullptr;
  if (done()) return Gcad::eInvalidIndex;
  return gcdbOpenObject(object, objectId(), mode);
}

GCRX_DEFINE_MEMBERS(GcDbDictionaryWithDefault, GcDbDictionary, u"ACDBDICTIONARYWDFLT", &make<GcDbDictionaryWithDefault>)

GcDbDictionaryWithDefault::GcDbDictionaryWithDefault() {
  if (bareConstruction()) return;
  m_data.items.push_back(Group::string(100, "AcDbDictionaryWithDefault"));
  m_data.items.push_back(Group::id(340, nullptr));
}

// ---------------------------------------------------------------------------

GCRX_DEFINE_MEMBERS(GcDbXrecord, GcDbObject, u"XRECORD", &make<GcDbXrecord>)

namespace {
constexpr const char* kXrec = "AcDbXrecord";

// Index of the first data group (after the marker and the cloning flag).
int xrecordDataStart(const GroupList& g) {
  int m = g.markerIndex(kXrec);
  int i = m + 1;
  if (i < g.size() && g[i].code() == 280) ++i;
  return i;
}
}  // namespace

GcDbXrecord::GcDbXrecord() {
  if (bareConstruction()) return;
  m_data.items.push_back(Group::string(100, kXrec));
  m_data.items.push_back(Group::int16(280, 1));
}

Gcad::ErrorStatus GcDbXrecord::rbChain(gds_resbuf** chain, GcDbDatabase*) const {
  if (!chain) return Gcad::eNullObjectPointer;
  gds_resbuf* head = nullptr;
  gds_resbuf** tail = &head;
  for (int i = xrecordDataStart(m_data); i < m_data.size(); ++i) {
    gds_resbuf* rb = vl::rb::toResbuf(m_data[i]);
    *tail = rb;
    tail = &rb->rbnext;
  }
  *chain = head;
  return Gcad::eOk;
}

Gcad::ErrorStatus GcDbXrecord::setFromRbChain(const gds_resbuf& chain, GcDbDatabase*) {
  if (!writable()) return Gcad::eNotOpenForWrite;
  DatabaseImpl* db = m_stub ? m_stub->db : nullptr;
  GroupList data;
  for (const gds_resbuf* rb = &chain; rb; rb = rb->rbnext) {
    Group g;
    if (rb->restype < 0 || rb->restype >= 1000 || !vl::rb::fromResbuf(rb, db, g)) return Gcad::eInvalidResBuf;
    data.items.push_back(std::move(g));
  }
  int start = xrecordDataStart(m_data);
  m_data.items.erase(m_data.items.begin() + start, m_data.items.end());
  for (Group& g : data.items) m_data.items.push_back(std::move(g));
  markModified();
  return Gcad::eOk;
}

GcDb::DuplicateRecordCloning GcDbXrecord::mergeStyle() const {
  return static_cast<GcDb::DuplicateRecordCloning>(intIn(m_data, kXrec, 280, 1));
}

void GcDbXrecord::setMergeStyle(GcDb::DuplicateRecordCloning style) {
  if (!writable()) return;
  int i = m_data.markerIndex(kXrec) + 1;
  if (i < m_data.size() && m_data[i].code() == 280) m_data[i].setInt(style);
  else m_data.items.insert(m_data.items.begin() + i, Group::int16(280, style));
  markModified();
}

// ---------------------------------------------------------------------------

GCRX_DEFINE_MEMBERS(GcDbPlotSettings, GcDbObject, u"PLOTSETTINGS", &make<GcDbPlotSettings>)

GcDbPlotSettings::GcDbPlotSettings() {
  if (bareConstruction()) return;
  auto& d = m_data.items;
  d.push_back(Group::string(100, "AcDbPlotSettings"));
  d.push_back(Group::string(1, ""));
  d.push_back(Group::string(2, "none_device"));
  d.push_back(Group::string(4, "ISO_A3_(420.00_x_297.00_MM)"));
  d.push_back(Group::string(6, ""));
  for (int code : {40, 41, 42, 43}) d.push_back(Group::real(code, 7.5));
  d.push_back(Group::real(44, 420));
  d.push_back(Group::real(45, 297));
  for (int code : {46, 47, 48, 49, 140, 141}) d.push_back(Group::real(code, 0));
  d.push_back(Group::real(142, 1));
  d.push_back(Group::real(143, 1));
  d.push_back(Group::int16(70, 688));
  d.push_back(Group::int16(72, 1));
  d.push_back(Group::int16(73, 0));
  d.push_back(Group::int16(74, 5));
  d.push_back(Group::string(7, ""));
  d.push_back(Group::int16(75, 16));
  d.push_back(Group::int16(76, 0));
  d.push_back(Group::int16(77, 2));
  d.push_back(Group::int16(78, 300));
  d.push_back(Group::real(147, 1));
  d.push_back(Group::real(148, 0));
  d.push_back(Group::real(149, 0));
}

GCRX_DEFINE_MEMBERS(GcDbLayout, GcDbPlotSettings, u"LAYOUT", &make<GcDbLayout>)

namespace {
constexpr const char* kLayout = "AcDbLayout";
}

GcDbLayout::GcDbLayout() {
  if (bareConstruction()) return;
  auto& d = m_data.items;
  d.push_back(Group::string(100, kLayout));
  d.push_back(Group::string(1, ""));
  d.push_back(Group::int16(70, 1));
  d.push_back(Group::int16(71, 0));
  d.push_back(Group::point(10, 0, 0, 0, true));
  d.push_back(Group::point(11, 420, 297, 0, true));
  d.push_back(Group::point(12, 0, 0, 0));
  d.push_back(Group::point(14, 1e20, 1e20, 1e20));
  d.push_back(Group::point(15, -1e20, -1e20, -1e20));
  d.push_back(Group::real(146, 0));
  d.push_back(Group::point(13, 0, 0, 0));
  d.push_back(Group::point(16, 1, 0, 0));
  d.push_back(Group::point(17, 0, 1, 0));
  d.push_back(Group::int16(76, 1));
  d.push_back(Group::id(330, nullptr));
}

GcDbObjectId GcDbLayout::getBlockTableRecordId() const {
  int i = m_data.findIn(kLayout, 330);
  return GcDbObjectId::fromStub(i < 0 ? nullptr : m_data[i].asId());
}

Gcad::ErrorStatus GcDbLayout::setBlockTableRecordId(GcDbObjectId block) {
  if (!writable()) return Gcad::eNotOpenForWrite;
  m_data.set(kLayout, Group::id(330, block.stub()));
  markModified();
  return Gcad::eOk;
}

Gcad::ErrorStatus GcDbLayout::getLayoutName(const GcChar*& name) const {
  m_name = toWide(stringIn(m_data, kLayout, 1));
  name = m_name.c_str();
  return Gcad::eOk;
}

Gcad::ErrorStatus GcDbLayout::setLayoutName(const GcChar* name) {
  if (!writable()) return Gcad::eNotOpenForWrite;
  setStringIn(m_data, kLayout, 1, toUtf8(name));
  markModified();
  return Gcad::eOk;
}

int GcDbLayout::getTabOrder() const { return static_cast<int>(intIn(m_data, kLayout, 71)); }

void GcDbLayout::setTabOrder(int order) {
  if (!writable()) return;
  setInt16In(m_data, kLayout, 71, order);
  markModified();
}

// ---------------------------------------------------------------------------

GCRX_DEFINE_MEMBERS(GcDbPlaceHolder, GcDbObject, u"ACDBPLACEHOLDER", &make<GcDbPlaceHolder>)

GcRxClass* GcDbGenericObject::desc() {
  static GcRxClass* cls = gcrxRegisterClass(
      new GcRxClass(u"GcDbGenericObject", GcDbObject::desc(), nullptr, &make<GcDbGenericObject>));
  return cls;
}

GcRxClass* GcDbGenericObject::isA() const { return m_class ? m_class : desc(); }

void GcDbGenericObject::setDxfTypeName(std::string_view type) {
  m_type = type;
  m_class = genericClass(type, desc());
}

void GcDbGenericObject::copyDataTo(GcDbObject* target) const {
  GcDbObject::copyDataTo(target);
  static_cast<GcDbGenericObject*>(target)->setDxfTypeName(m_type);
}
