// GcDbObject: identity, open state, erasing, extended data, extension
// dictionary, persistent reactors, filing and cloning.
#include <algorithm>

#include "database_impl.h"
#include "gcdb/GcDbDictionary.h"
#include "gcdb/GcDbDwgFiler.h"
#include "gcdb/GcDbEntities.h"
#include "gcdb/GcDbSymbolTables.h"
#include "gcdb/GcDbTransactionManager.h"
#include "object_extras.h"
#include "rb_convert.h"
#include "rb_util.h"
#include "text_util.h"

using namespace vl::db;

const GcDbObjectId GcDbObjectId::kNull;

bool GcDbObjectId::isValid() const { return m_stub && m_stub->object; }
bool GcDbObjectId::isErased() const { return m_stub && m_stub->erased(); }
bool GcDbObjectId::isEffectivelyErased() const {
  for (Stub* s = m_stub; s; s = s->owner)
    if (s->erased()) return true;
  return false;
}
GcDbDatabase* GcDbObjectId::database() const { return m_stub && m_stub->db ? m_stub->db->self : nullptr; }
GcDbHandle GcDbObjectId::handle() const { return m_stub ? GcDbHandle(m_stub->handle) : GcDbHandle(); }

GCRX_DEFINE_MEMBERS(GcDbObject, GcRxObject, nullptr, nullptr)

GcDbObject::GcDbObject() : m_data(Arena::claim(this)), m_mode(2), m_readers(1), m_state(kNew) {
  m_placed = m_data.items.get_allocator().arena() != nullptr;
}

GcDbObject::~GcDbObject() { delete m_extras; }

void* GcDbObject::operator new(std::size_t size) {
  if (void* p = Arena::placeObject(size)) return p;
  return ::operator new(size);
}

void GcDbObject::operator delete(GcDbObject* object, std::destroying_delete_t) {
  if (!object->m_placed) {
    void* storage = dynamic_cast<void*>(object);
    object->~GcDbObject();
    ::operator delete(storage);
    return;
  }
  // Objects are made in an arena only as their database places them.
  DatabaseImpl* db = object->m_stub ? object->m_stub->db : nullptr;
  object->~GcDbObject();
  if (db) db->arena.objectDestroyed();
}

void GcDbObject::operator delete(void* storage) noexcept {
  if (!Arena::placedHere(storage)) ::operator delete(storage);
}

ObjectExtras& GcDbObject::ensureExtras() {
  if (!m_extras) m_extras = new ObjectExtras;
  return *m_extras;
}

GcDbObjectId GcDbObject::objectId() const { return GcDbObjectId::fromStub(m_stub); }

GcDbObjectId GcDbObject::ownerId() const {
  return GcDbObjectId::fromStub(m_stub ? m_stub->owner : nullptr);
}

Gcad::ErrorStatus GcDbObject::gcSetOwnerId(GcDbObjectId owner) {
  if (!writable()) return Gcad::eNotOpenForWrite;
  if (!m_stub) return Gcad::eNotInDatabase;
  if (owner.stub() && owner.stub()->db != m_stub->db) return Gcad::eWrongDatabase;
  m_stub->owner = owner.stub();
  markModified();
  return Gcad::eOk;
}

GcDbDatabase* GcDbObject::database() const {
  return m_stub && m_stub->db ? m_stub->db->self : nullptr;
}

GcDbHandle GcDbObject::objectHandle() const { return m_stub ? GcDbHandle(m_stub->handle) : GcDbHandle(); }

bool GcDbObject::writable() { return m_mode == 2; }

bool GcDbObject::isReadEnabled() const { return m_mode != 0; }
bool GcDbObject::isWriteEnabled() const { return m_mode == 2; }
bool GcDbObject::isNotifyEnabled() const { return m_mode == 3; }
bool GcDbObject::isNewObject() const { return (m_state & kNew) != 0; }
bool GcDbObject::isModified() const { return (m_state & kModified) != 0; }

Gcad::ErrorStatus GcDbObject::assertReadEnabled() const {
  return m_mode != 0 ? Gcad::eOk : Gcad::eNotOpenForRead;
}

Gcad::ErrorStatus GcDbObject::assertWriteEnabled() {
  return m_mode == 2 ? Gcad::eOk : Gcad::eNotOpenForWrite;
}

namespace {

bool onLockedLayer(const GcDbObject* object) {
  const GcDbEntity* e = GcDbEntity::cast(object);
  if (!e || !e->layerStub() || !e->layerStub()->object) return false;
  auto* layer = GcDbLayerTableRecord::cast(e->layerStub()->object);
  return layer && layer->isLocked();
}

void aboutToModify(GcDbObject* object) {
  if (!object->stub() || !object->stub()->db) return;
  GcDbTransactionManager* tm = object->stub()->db->transactions.get();
  if (tm && tm->numActiveTransactions() > 0) tm->aboutToModify(object);
}

}  // namespace

Gcad::ErrorStatus gcdbOpenObject(GcDbObject*& object, GcDbObjectId id, GcDb::OpenMode mode,
                                 bool openErased) {
  object = nullptr;
  Stub* s = id.stub();
  if (!s) return Gcad::eNullObjectId;
  if (!s->object) return Gcad::eUnknownHandle;
  if (s->erased() && !openErased) return Gcad::eWasErased;
  GcDbObject* o = s->object;
  switch (mode) {
  case GcDb::kForRead:
    if (o->openMode() == 2) return Gcad::eWasOpenForWrite;
    if (o->openMode() == 3) return Gcad::eWasOpenForNotify;
    if (o->openCount() == 255) return Gcad::eAtMaxReaders;
    o->setOpen(1, static_cast<std::uint8_t>(o->openCount() + 1));
    break;
  case GcDb::kForWrite:
    if (o->openMode() == 2) return Gcad::eWasOpenForWrite;
    if (o->openMode() == 1) return Gcad::eWasOpenForRead;
    if (o->openMode() == 3) return Gcad::eWasOpenForNotify;
    if (onLockedLayer(o)) return Gcad::eOnLockedLayer;
    aboutToModify(o);
    o->setOpen(2, 1);
    break;
  case GcDb::kForNotify:
    if (o->openMode() != 0) return o->openMode() == 2 ? Gcad::eWasOpenForWrite : Gcad::eWasOpenForRead;
    o->setOpen(3, 1);
    break;
  }
  object = o;
  return Gcad::eOk;
}

Gcad::ErrorStatus GcDbObject::close() {
  if (!m_stub) return Gcad::eOk;  // not in a database: still the caller's, open for write
  switch (m_mode) {
  case 0:
    return Gcad::eNotOpenForRead;
  case 1:
    if (--m_readers == 0) m_mode = 0;
    return Gcad::eOk;
  case 2: {
    bool changed = (m_state & (kModified | kNew)) != 0;
    bool appended = (m_state & kNew) != 0;
    m_mode = 0;
    m_readers = 0;
    m_state = 0;
    if (changed && m_stub->db && !appended) m_stub->db->notifyModified(this);
    return Gcad::eOk;
  }
  default:
    m_mode = 0;
    m_readers = 0;
    return Gcad::eOk;
  }
}

Gcad::ErrorStatus GcDbObject::upgradeOpen() {
  if (m_mode == 2) return Gcad::eWasOpenForWrite;
  if (m_mode != 1) return Gcad::eNotOpenForRead;
  if (m_readers > 1) return Gcad::eHadMultipleReaders;
  if (onLockedLayer(this)) return Gcad::eOnLockedLayer;
  aboutToModify(this);
  m_mode = 2;
  return Gcad::eOk;
}

Gcad::ErrorStatus GcDbObject::downgradeOpen() {
  if (m_mode == 1) return Gcad::eOk;
  if (m_mode != 2) return Gcad::eNotOpenForWrite;
  if (!m_stub) return Gcad::eNotInDatabase;
  bool changed = (m_state & kModified) != 0;
  m_mode = 1;
  m_readers = 1;
  m_state &= ~kModified;
  if (changed && m_stub->db) m_stub->db->notifyModified(this);
  return Gcad::eOk;
}

namespace {

void setErasedDeep(Stub* s, bool erased) {
  s->setErased(erased);
  GcDbObject* o = s->object;
  if (auto* ref = GcDbBlockReference::cast(o)) {
    for (Stub* sub : ref->subEntities()) sub->setErased(erased);
    if (ref->sequenceEnd()) ref->sequenceEnd()->setErased(erased);
  } else if (auto* pl = GcDb2dPolyline::cast(o)) {
    for (Stub* sub : pl->subEntities()) sub->setErased(erased);
    if (pl->sequenceEnd()) pl->sequenceEnd()->setErased(erased);
  }
}

}  // namespace

Gcad::ErrorStatus GcDbObject::erase(bool erasing) {
  if (!writable()) return Gcad::eNotOpenForWrite;
  if (!m_stub) return Gcad::eNotInDatabase;
  if (erasing == m_stub->erased()) return erasing ? Gcad::eWasErased : Gcad::eWasNotErased;
  if (m_stub->db && (m_stub == m_stub->db->modelSpace || m_stub == m_stub->db->paperSpace ||
                     m_stub == m_stub->db->layerZero || m_stub == m_stub->db->namedDict))
    return Gcad::eCannotBeErasedByCaller;
  setErasedDeep(m_stub, erasing);
  markModified();
  if (m_stub->db) m_stub->db->notifyErased(this, erasing);
  return Gcad::eOk;
}

bool GcDbObject::isErased() const { return m_stub && m_stub->erased(); }

// ---------------------------------------------------------------------------
// Extended data.

gds_resbuf* GcDbObject::xData(const GcChar* appName) const {
  if (!m_extras || m_extras->xdata.empty()) return nullptr;
  std::string app = appName ? toUtf8(appName) : std::string();
  bool all = !appName || app == "*";
  gds_resbuf* head = nullptr;
  gds_resbuf** tail = &head;
  bool taking = false;
  for (const Group& g : m_extras->xdata.items) {
    if (g.code() == 1001) taking = all || sameName(g.asString(), app);
    if (!taking) continue;
    gds_resbuf* rb = vl::rb::toResbuf(g);
    *tail = rb;
    tail = &rb->rbnext;
  }
  return head;
}

Gcad::ErrorStatus GcDbObject::setXData(const gds_resbuf* chain) {
  if (!writable()) return Gcad::eNotOpenForWrite;
  DatabaseImpl* db = m_stub ? m_stub->db : nullptr;
  // Every application of the chain replaces its own data; an application
  // without data removes it.
  const gds_resbuf* rb = chain;
  while (rb && rb->restype == -3) rb = rb->rbnext;
  while (rb) {
    if (rb->restype != 1001) return Gcad::eInvalidInput;
    std::string app = toUtf8(rb->resval.rstring);
    if (db && !db->findRecord(db->regAppTable, app)) return Gcad::eInvalidInput;
    GroupList appData;
    appData.items.push_back(Group::string(1001, app));
    for (rb = rb->rbnext; rb && rb->restype != 1001; rb = rb->rbnext) {
      if (rb->restype < 1000) return Gcad::eInvalidInput;
      Group g;
      if (!vl::rb::fromResbuf(rb, db, g)) return Gcad::eInvalidInput;
      appData.items.push_back(std::move(g));
    }
    GroupList& xd = ensureExtras().xdata;
    // Drop the application's old data.
    int start = -1;
    for (int i = 0; i < xd.size(); ++i)
      if (xd[i].code() == 1001 && sameName(xd[i].asString(), app)) {
        start = i;
        break;
      }
    int end = start;
    if (start >= 0) {
      end = start + 1;
      while (end < xd.size() && xd[end].code() != 1001) ++end;
      xd.items.erase(xd.items.begin() + start, xd.items.begin() + end);
    }
    if (appData.size() > 1) {
      int at = start >= 0 ? start : xd.size();
      xd.items.insert(xd.items.begin() + at, appData.items.begin(), appData.items.end());
    }
  }
  markModified();
  return Gcad::eOk;
}

// ---------------------------------------------------------------------------
// Extension dictionary and reactors.

GcDbObjectId GcDbObject::extensionDictionary() const {
  return GcDbObjectId::fromStub(m_extras ? m_extras->xdictionary : nullptr);
}

Gcad::ErrorStatus GcDbObject::createExtensionDictionary() {
  if (!writable()) return Gcad::eNotOpenForWrite;
  if (!m_stub || !m_stub->db) return Gcad::eNotInDatabase;
  if (m_extras && m_extras->xdictionary && !m_extras->xdictionary->erased())
    return Gcad::eAlreadyInDb;
  auto* dict = new GcDbDictionary;
  dict->groups().set("AcDbDictionary", Group::int16(280, 1));
  Stub* s = m_stub->db->addObject(dict, m_stub);
  dict->ensureExtras().reactors.push_back(m_stub);
  dict->close();
  ensureExtras().xdictionary = s;
  if (GcDbTransactionManager* tm = m_stub->db->transactions.get()) tm->added(s);
  markModified();
  return Gcad::eOk;
}

Gcad::ErrorStatus GcDbObject::releaseExtensionDictionary() {
  if (!writable()) return Gcad::eNotOpenForWrite;
  if (!m_extras || !m_extras->xdictionary) return Gcad::eOk;
  auto* dict = GcDbDictionary::cast(m_extras->xdictionary->object);
  if (dict && dict->numEntries() > 0) return Gcad::eContainerNotEmpty;
  m_extras->xdictionary->setErased(true);
  m_extras->xdictionary = nullptr;
  markModified();
  return Gcad::eOk;
}

void GcDbObject::gcAddPersistentReactor(GcDbObjectId reactor) {
  if (!reactor.stub()) return;
  auto& list = ensureExtras().reactors;
  if (std::find(list.begin(), list.end(), reactor.stub()) == list.end()) {
    list.push_back(reactor.stub());
    markModified();
  }
}

Gcad::ErrorStatus GcDbObject::gcRemovePersistentReactor(GcDbObjectId reactor) {
  if (!m_extras) return Gcad::eKeyNotFound;
  auto& list = m_extras->reactors;
  auto it = std::find(list.begin(), list.end(), reactor.stub());
  if (it == list.end()) return Gcad::eKeyNotFound;
  list.erase(it);
  markModified();
  return Gcad::eOk;
}

bool GcDbObject::hasPersistentReactor(GcDbObjectId reactor) const {
  if (!m_extras) return false;
  return std::find(m_extras->reactors.begin(), m_extras->reactors.end(), reactor.stub()) !=
         m_extras->reactors.end();
}

GcDbObjectIdArray GcDbObject::persistentReactors() const {
  GcDbObjectIdArray ids;
  if (m_extras)
    for (Stub* s : m_extras->reactors) ids.append(GcDbObjectId::fromStub(s));
  return ids;
}

// ---------------------------------------------------------------------------
// Filing: every group of the object, references as ids of their kind.

namespace {

Gcad::ErrorStatus writeGroups(GcDbDwgFiler2* f, const GroupList& groups) {
  f->writeInt32(groups.size());
  for (const Group& g : groups.items) {
    f->writeInt16(static_cast<std::int16_t>(g.code()));
    f->writeUInt8(static_cast<std::uint8_t>(g.type()) | (g.isTwoD() ? 0x80 : 0) |
                  (g.isDegrees() ? 0x40 : 0));
    switch (g.type()) {
    case GroupType::Real:
      f->writeDouble(g.rawReal());
      break;
    case GroupType::Point:
      f->writePoint3d(GcGePoint3d(g.asPoint()[0], g.asPoint()[1], g.asPoint()[2]));
      break;
    case GroupType::String:
      f->writeString(GcString(toWide(g.asString())));
      break;
    case GroupType::Binary: {
      gds_binary chunk;
      chunk.clen = static_cast<short>(g.binaryLength());
      chunk.buf = const_cast<char*>(reinterpret_cast<const char*>(g.binaryData()));
      f->writeBChunk(chunk);
      break;
    }
    case GroupType::Id: {
      GcDbObjectId id = GcDbObjectId::fromStub(g.asId());
      switch (idKindOf(g.code())) {
      case IdKind::SoftPointer: f->writeSoftPointerId(id); break;
      case IdKind::HardPointer: f->writeHardPointerId(id); break;
      case IdKind::SoftOwner: f->writeSoftOwnershipId(id); break;
      case IdKind::HardOwner: f->writeHardOwnershipId(id); break;
      }
      break;
    }
    default:
      f->writeInt64(g.asInt());
      break;
    }
  }
  return Gcad::eOk;
}

Gcad::ErrorStatus readGroups(GcDbDwgFiler2* f, GroupList& groups, DatabaseImpl* db) {
  std::int32_t count = 0;
  f->readInt32(&count);
  if (count < 0 || count > (1 << 24)) return Gcad::eFilerError;
  GroupList read;
  read.items.reserve(count);
  for (int i = 0; i < count; ++i) {
    std::int16_t code = 0;
    std::uint8_t typeByte = 0;
    f->readInt16(&code);
    f->readUInt8(&typeByte);
    auto type = static_cast<GroupType>(typeByte & 0x3F);
    switch (type) {
    case GroupType::Real: {
      double v = 0;
      f->readDouble(&v);
      read.items.push_back((typeByte & 0x40) ? Group::degrees(code, v) : Group::real(code, v));
      break;
    }
    case GroupType::Point: {
      GcGePoint3d p;
      f->readPoint3d(&p);
      read.items.push_back(Group::point(code, p.x, p.y, p.z, (typeByte & 0x80) != 0));
      break;
    }
    case GroupType::String: {
      GcString s;
      f->readString(&s);
      read.items.push_back(Group::string(code, toUtf8(s.str())));
      break;
    }
    case GroupType::Binary: {
      gds_binary chunk{0, nullptr};
      f->readBChunk(&chunk);
      read.items.push_back(Group::binary(code, chunk.buf, chunk.clen > 0 ? chunk.clen : 0));
      std::free(chunk.buf);
      break;
    }
    case GroupType::Id: {
      GcDbObjectId id;
      switch (idKindOf(code)) {
      case IdKind::SoftPointer: f->readSoftPointerId(&id); break;
      case IdKind::HardPointer: f->readHardPointerId(&id); break;
      case IdKind::SoftOwner: f->readSoftOwnershipId(&id); break;
      case IdKind::HardOwner: f->readHardOwnershipId(&id); break;
      }
      Stub* s = id.stub();
      if (s && db && s->db != db) s = nullptr;
      read.items.push_back(Group::id(code, s));
      break;
    }
    case GroupType::Int16:
    case GroupType::Int32:
    case GroupType::Int64:
    case GroupType::Bool: {
      std::int64_t v = 0;
      f->readInt64(&v);
      Group g = type == GroupType::Int16   ? Group::int16(code, static_cast<int>(v))
                : type == GroupType::Int32 ? Group::int32(code, static_cast<std::int32_t>(v))
                : type == GroupType::Bool  ? Group::boolean(code, v != 0)
                                           : Group::int64(code, v);
      read.items.push_back(std::move(g));
      break;
    }
    default:
      return Gcad::eFilerError;
    }
  }
  groups = std::move(read);
  return Gcad::eOk;
}

}  // namespace

Gcad::ErrorStatus GcDbObject::dwgOut(GcDbDwgFiler2* filer) const {
  if (!filer) return Gcad::eNullObjectPointer;
  return dwgOutFields(filer);
}

Gcad::ErrorStatus GcDbObject::dwgIn(GcDbDwgFiler2* filer) {
  if (!filer) return Gcad::eNullObjectPointer;
  if (!writable()) return Gcad::eNotOpenForWrite;
  Gcad::ErrorStatus es = dwgInFields(filer);
  if (es == Gcad::eOk) markModified();
  return es;
}

Gcad::ErrorStatus GcDbObject::dwgOutFields(GcDbDwgFiler2* filer) const {
  const ObjectExtras* x = m_extras;
  filer->writeHardOwnershipId(GcDbObjectId::fromStub(x ? x->xdictionary : nullptr));
  filer->writeInt32(x ? static_cast<std::int32_t>(x->reactors.size()) : 0);
  if (x)
    for (Stub* r : x->reactors) filer->writeSoftPointerId(GcDbObjectId::fromStub(r));
  writeGroups(filer, m_data);
  static const GroupList kEmpty;
  writeGroups(filer, x ? x->xdata : kEmpty);
  return Gcad::eOk;
}

Gcad::ErrorStatus GcDbObject::dwgInFields(GcDbDwgFiler2* filer) {
  DatabaseImpl* db = m_stub ? m_stub->db : nullptr;
  GcDbObjectId xdict;
  filer->readHardOwnershipId(&xdict);
  std::int32_t n = 0;
  filer->readInt32(&n);
  if (n < 0 || n > (1 << 20)) return Gcad::eFilerError;
  std::vector<Stub*> reactors;
  for (int i = 0; i < n; ++i) {
    GcDbObjectId r;
    filer->readSoftPointerId(&r);
    if (r.stub() && (!db || r.stub()->db == db) &&
        std::find(reactors.begin(), reactors.end(), r.stub()) == reactors.end())
      reactors.push_back(r.stub());
  }
  GroupList data, xdata;
  if (Gcad::ErrorStatus es = readGroups(filer, data, db); es != Gcad::eOk) return es;
  if (Gcad::ErrorStatus es = readGroups(filer, xdata, db); es != Gcad::eOk) return es;
  m_data = std::move(data);
  if (xdict.stub() || !reactors.empty() || !xdata.empty() || m_extras) {
    ObjectExtras& x = ensureExtras();
    x.xdictionary = xdict.stub() && (!db || xdict.stub()->db == db) ? xdict.stub() : nullptr;
    x.reactors = std::move(reactors);
    x.xdata = std::move(xdata);
  }
  return Gcad::eOk;
}

// ---------------------------------------------------------------------------
// Cloning.

GcRxObject* GcDbObject::gcClone() const {
  // The nearest class that can make objects (a class of a kept-as-read
  // type makes them through its parent).
  GcRxObject* made = nullptr;
  for (const GcRxClass* c = isA(); c && !made; c = c->myParent()) made = c->create();
  auto* copy = GcDbObject::cast(made);
  if (!copy) {
    delete made;
    return nullptr;
  }
  copyDataTo(copy);
  return copy;
}

void GcDbObject::copyDataTo(GcDbObject* target) const {
  target->m_data = m_data;
  if (m_extras && (!m_extras->xdata.empty() || !m_extras->entityGroups.empty())) {
    ObjectExtras& x = target->ensureExtras();
    x.xdata = m_extras->xdata;
    x.entityGroups = m_extras->entityGroups;
  }
}
