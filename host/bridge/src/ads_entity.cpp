// The ADS-style entity functions: walking, reading, making, changing and
// erasing entities by entity name.
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstring>

#include "database_impl.h"
#include "entity_lists.h"
#include "gcdb/GcDbDictionary.h"
#include "gcdb/GcDbEntities.h"
#include "gcdb/GcDbSymbolTables.h"
#include "gcdb/GcDbTransactionManager.h"
#include "gcdb/HostSession.h"
#include "gcdb/gcads.h"
#include "object_extras.h"
#include "rb_convert.h"
#include "schema.h"
#include "text_util.h"

using namespace vl::db;
using vl::ads::CommonProperties;
using vl::ads::ParsedList;

namespace {

DatabaseImpl* working() { return implOf(nullptr); }

// The sub-entities of an entity (attributes or vertices, then the SEQEND).
std::vector<Stub*> subEntitiesOf(GcDbObject* o) {
  std::vector<Stub*> out;
  if (auto* ref = GcDbBlockReference::cast(o)) {
    out = ref->subEntities();
    if (ref->sequenceEnd()) out.push_back(ref->sequenceEnd());
  } else if (auto* pl = GcDb2dPolyline::cast(o)) {
    out = pl->subEntities();
    if (pl->sequenceEnd()) out.push_back(pl->sequenceEnd());
  }
  return out;
}

Stub* firstLiveSub(GcDbObject* o, std::size_t from = 0) {
  std::vector<Stub*> subs = subEntitiesOf(o);
  for (std::size_t i = from; i < subs.size(); ++i)
    if (!subs[i]->erased()) return subs[i];
  return nullptr;
}

// The first entity of a block's list at or after a position (not erased).
Stub* liveFrom(const Stub* block, std::size_t pos) {
  if (!block || !block->object) return nullptr;
  const auto& list = static_cast<GcDbBlockTableRecord*>(block->object)->entities();
  for (; pos < list.size(); ++pos)
    if (!list[pos]->erased() && list[pos]->object) return list[pos];
  return nullptr;
}

// The drawing's first main entity: model space, then paper space.
Stub* firstMain(DatabaseImpl* db) {
  if (Stub* s = liveFrom(db->modelSpace, 0)) return s;
  return liveFrom(db->paperSpace, 0);
}

// The entity after a main entity (in a layout or a block definition).
Stub* nextAfterMain(DatabaseImpl* db, Stub* s) {
  Stub* block = s->owner;
  if (!block || !block->object || !GcDbBlockTableRecord::cast(block->object)) return nullptr;
  if (Stub* next = liveFrom(block, s->slot + 1)) return next;
  if (block == db->modelSpace) return liveFrom(db->paperSpace, 0);
  return nullptr;
}

int setName(Stub* s, gds_name result) {
  if (!s) return RTERROR;
  vl::rb::nameOf(s, result);
  return RTNORM;
}

}  // namespace

Gcad::ErrorStatus gcdbGetObjectId(GcDbObjectId& id, const gds_name name) {
  id = GcDbObjectId();
  Stub* s = vl::rb::stubOfName(name);
  if (!s || !s->object) return Gcad::eInvalidAdsName;
  id = GcDbObjectId::fromStub(s);
  return Gcad::eOk;
}

Gcad::ErrorStatus gcdbGetAdsName(gds_name& name, GcDbObjectId id) {
  if (!id.stub() || !id.stub()->db) {
    name[0] = name[1] = 0;
    return Gcad::eNullObjectId;
  }
  vl::rb::nameOf(id.stub(), name);
  return Gcad::eOk;
}

int gcdbEntNext(const gds_name entity, gds_name result) {
  DatabaseImpl* db = working();
  if (!db) return RTERROR;
  if (!entity || gds_name_nil(entity)) return setName(firstMain(db), result);
  Stub* s = vl::rb::stubOfName(entity);
  if (!s || !s->object || !GcDbEntity::cast(s->object)) return RTERROR;
  // A main entity goes on with its sub-entities.
  if (Stub* sub = firstLiveSub(s->object)) return setName(sub, result);
  // A sub-entity goes on with the next one, then after its owner.
  if (s->owner && s->owner->object &&
      (GcDbBlockReference::cast(s->owner->object) || GcDb2dPolyline::cast(s->owner->object))) {
    std::vector<Stub*> subs = subEntitiesOf(s->owner->object);
    auto it = std::find(subs.begin(), subs.end(), s);
    if (it != subs.end()) {
      if (Stub* next = firstLiveSub(s->owner->object, (it - subs.begin()) + 1)) return setName(next, result);
      return setName(nextAfterMain(s->db, s->owner), result);
    }
  }
  return setName(nextAfterMain(s->db, s), result);
}

int gcdbEntLast(gds_name result) {
  DatabaseImpl* db = working();
  if (!db) return RTERROR;
  // The newest of the last entities of model space and paper space.
  auto lastOf = [](const Stub* block) -> Stub* {
    if (!block || !block->object) return nullptr;
    const auto& list = static_cast<GcDbBlockTableRecord*>(block->object)->entities();
    for (std::size_t i = list.size(); i-- > 0;)
      if (!list[i]->erased() && list[i]->object) return list[i];
    return nullptr;
  };
  Stub* m = lastOf(db->modelSpace);
  Stub* p = lastOf(db->paperSpace);
  Stub* last = !p || (m && m->handle > p->handle) ? m : p;
  return last ? setName(last, result) : RTERROR;
}

int gcdbHandEnt(const GcChar* handle, gds_name result) {
  DatabaseImpl* db = working();
  if (!db || !handle) return RTERROR;
  GcDbHandle h(handle);
  Stub* s = db->stubForHandle(h.value(), false);
  if (!s || !s->object) return RTERROR;
  return setName(s, result);
}

gds_resbuf* gcdbEntGet(const gds_name entity) { return gcdbEntGetX(entity, nullptr); }

gds_resbuf* gcdbEntGetX(const gds_name entity, const gds_resbuf* apps) {
  Stub* s = vl::rb::stubOfName(entity);
  if (!s || !s->object) return nullptr;
  vl::ads::AppFilter filter;
  bool any = false;
  for (const gds_resbuf* rb = apps; rb; rb = rb->rbnext) {
    if (rb->restype != RTSTR && rb->restype != 1001) continue;
    std::string name = toUtf8(rb->resval.rstring);
    if (name == "*") filter.all = true;
    else filter.names.push_back(name);
    any = true;
  }
  return vl::ads::buildEntityList(s, any ? &filter : nullptr);
}

// ---------------------------------------------------------------------------
// Making.

namespace {

bool registeredApps(DatabaseImpl* db, const GroupList& xdata) {
  for (const Group& g : xdata.items)
    if (g.code() == 1001 && !db->findRecord(db->regAppTable, g.asString())) return false;
  return true;
}

void takeXdata(GcDbObject* o, GroupList&& xdata) {
  if (!xdata.empty()) o->ensureExtras().xdata = std::move(xdata);
}

// Anonymous block names: "*" and a letter (U unless the list names another),
// then the next free number.
bool anonymousName(std::string_view name, int flags) {
  if (flags & 1) return true;
  if (name.size() < 1 || name[0] != '*') return false;
  if (sameName(name.substr(0, std::min<std::size_t>(name.size(), 6)), "*Model") ||
      sameName(name.substr(0, std::min<std::size_t>(name.size(), 6)), "*Paper"))
    return false;
  return true;
}

std::string nextAnonymous(DatabaseImpl* db, std::string_view requested) {
  char letter = 'U';
  if (requested.size() >= 2 && requested[0] == '*' && std::isalpha(static_cast<unsigned char>(requested[1])))
    letter = static_cast<char>(std::toupper(static_cast<unsigned char>(requested[1])));
  for (;;) {
    std::string name = std::string("*") + letter + std::to_string(++db->make.anonymousCounter);
    auto* table = static_cast<GcDbSymbolTable*>(db->blockTable->object);
    if (!table->find(name, true)) return name;
  }
}

Stub* addOwnerless(DatabaseImpl* db, GcDbObject* o) {
  Stub* s = db->addObject(o, nullptr);
  o->settle();
  db->transactions->added(s);
  return s;
}

void closeComplex(DatabaseImpl* db) {
  Stub* c = db->make.complex;
  db->make.complex = nullptr;
  if (!c || !c->object) return;
  // A complex entity closed without its SEQEND gets one.
  auto ensure = [&](Stub*& seqend, GcDbEntity* owner) {
    if (seqend) return;
    auto* end = new GcDbSequenceEnd;
    end->setLayerStub(owner->layerStub());
    end->setPropertiesSet(GcDbEntity::kAllSet);
    seqend = db->addObject(end, c);
    end->settle();
  };
  if (auto* ref = GcDbBlockReference::cast(c->object)) {
    Stub* end = ref->sequenceEnd();
    ensure(end, ref);
    ref->setSequenceEnd(end);
  } else if (auto* pl = GcDb2dPolyline::cast(c->object)) {
    Stub* end = pl->sequenceEnd();
    ensure(end, pl);
    pl->setSequenceEnd(end);
  }
}

void cancelBlock(DatabaseImpl* db) {
  MakeState& m = db->make;
  if (m.begin) m.begin->setErased(true);
  for (Stub* s : m.blockEntities) s->setErased(true);
  bool keepCounter = true;
  std::uint32_t counter = m.anonymousCounter;
  m = MakeState();
  if (keepCounter) m.anonymousCounter = counter;
}

GcDbBlockTableRecord* newBlockRecord(DatabaseImpl* db, std::string_view name, Stub*& stub) {
  auto* btr = new GcDbBlockTableRecord;
  btr->groups().set("AcDbBlockTableRecord", Group::string(2, name));
  stub = db->addObject(btr, db->blockTable);
  static_cast<GcDbSymbolTable*>(db->blockTable->object)->insertRecord(stub);
  btr->settle();
  db->transactions->added(stub);
  return btr;
}

int finishBlock(DatabaseImpl* db, const ParsedList& p, gds_name result) {
  MakeState& m = db->make;
  if (m.complex) closeComplex(db);
  auto* endEntity = new GcDbBlockEnd;
  if (!p.data.empty()) endEntity->groups() = p.data;
  vl::ads::applyCommon(db, p.common, endEntity, false);
  auto* begin = static_cast<GcDbEntity*>(m.begin->object);
  Stub* blockStub = nullptr;
  std::string name = m.name;
  if (m.anonymous) name = nextAnonymous(db, m.name);
  else blockStub = db->findRecord(db->blockTable, name);
  int flags = static_cast<int>(begin->groups().integer(70));
  if (m.anonymous) flags |= 1;
  begin->groups().set("AcDbBlockBegin", Group::int16(70, flags));
  begin->groups().set("AcDbBlockBegin", Group::string(2, name));
  begin->groups().set("AcDbBlockBegin", Group::string(3, name));
  GcDbBlockTableRecord* btr;
  if (blockStub) {
    // A definition of a name the drawing has replaces its content.
    btr = static_cast<GcDbBlockTableRecord*>(blockStub->object);
    for (Stub* old : btr->entities()) old->setErased(true);
    btr->entities().clear();
    if (Stub* oldBegin = btr->blockBegin()) {
      if (oldBegin->object) {
        GroupList& d = oldBegin->object->groups();
        for (int code : {70, 10, 4, 1}) {
          const Group* g = begin->groups().get(code);
          if (g) d.set("AcDbBlockBegin", *g);
        }
      }
      m.begin->setErased(true);
    } else {
      m.begin->owner = blockStub;
      btr->setFrame(m.begin, btr->blockEnd());
    }
    delete endEntity;
    endEntity = nullptr;
  } else {
    btr = newBlockRecord(db, name, blockStub);
    m.begin->owner = blockStub;
    Stub* e = db->addObject(endEntity, blockStub);
    endEntity->settle();
    btr->setFrame(m.begin, e);
  }
  for (Stub* s : m.blockEntities) {
    if (s->erased()) continue;
    s->owner = blockStub;
    btr->attachEntity(s);
  }
  bool anonymous = m.anonymous;
  std::uint32_t counter = m.anonymousCounter;
  m = MakeState();
  m.anonymousCounter = counter;
  vl::rb::nameOf(blockStub, result);
  if (anonymous) {
    vl::host::setInputText(toWide(name));
    return RTKWORD;
  }
  return RTNORM;
}

// The owner block of a new entity of the list.
Stub* targetBlock(DatabaseImpl* db, const ParsedList& p) {
  if (p.common.hasLayout) {
    auto* nod = db->namedDict ? GcDbDictionary::cast(db->namedDict->object) : nullptr;
    Stub* dict = nod ? nod->entryStub("ACAD_LAYOUT") : nullptr;
    auto* layouts = dict && dict->object ? GcDbDictionary::cast(dict->object) : nullptr;
    Stub* l = layouts ? layouts->entryStub(p.common.layout) : nullptr;
    if (l && l->object)
      if (auto* layout = GcDbLayout::cast(l->object))
        if (Stub* b = layout->getBlockTableRecordId().stub()) return b;
  }
  return p.common.paperSpace && db->paperSpace ? db->paperSpace : db->modelSpace;
}

int makeObject(DatabaseImpl* db, ParsedList& p, gds_name result) {
  GcRxClass* cls = objectClass(p.type);
  if (!cls) return RTREJ;
  auto* o = GcDbObject::cast(cls->create());
  if (!o) return RTREJ;
  bool hasMarker = std::any_of(p.data.items.begin(), p.data.items.end(),
                               [](const Group& g) { return g.code() == 100; });
  if (hasMarker) {
    o->groups() = std::move(p.data);
  } else {
    GroupList data;
    for (const Group& g : o->groups().items)
      if (g.code() == 100) data.items.push_back(g);
    for (Group& g : p.data.items) data.items.push_back(std::move(g));
    o->groups() = std::move(data);
  }
  takeXdata(o, std::move(p.xdata));
  Stub* s = db->addObject(o, p.owner);
  o->settle();
  db->transactions->added(s);
  db->notifyAppended(o);
  vl::rb::nameOf(s, result);
  return RTNORM;
}

int makeEntity(DatabaseImpl* db, ParsedList& p, gds_name result) {
  MakeState& m = db->make;
  const std::string& type = p.type;
  if (type == "BLOCK") {
    if (m.blockOpen) return RTREJ;
    if (m.complex) closeComplex(db);
    auto* begin = new GcDbBlockBegin;
    begin->groups() = std::move(p.data);
    std::string name(begin->groups().string(2));
    int flags = static_cast<int>(begin->groups().integer(70));
    bool anonymous = anonymousName(name, flags);
    if (name.empty() && !anonymous) {
      delete begin;
      return RTREJ;
    }
    if (!anonymous && (sameName(name, "*Model_Space") || sameName(name, "*Paper_Space"))) {
      delete begin;
      return RTREJ;
    }
    if (!begin->groups().has(10)) begin->groups().set("AcDbBlockBegin", Group::point(10, 0, 0, 0));
    vl::ads::applyCommon(db, p.common, begin, false);
    takeXdata(begin, std::move(p.xdata));
    m.blockOpen = true;
    m.name = name;
    m.anonymous = anonymous;
    m.begin = addOwnerless(db, begin);
    vl::rb::nameOf(m.begin, result);
    return RTNORM;
  }
  if (type == "ENDBLK") {
    if (!m.blockOpen) return RTREJ;
    return finishBlock(db, p, result);
  }
  GcRxClass* cls = entityClass(type);
  if (!cls) return RTREJ;
  if (type == "ATTRIB" || type == "VERTEX" || type == "SEQEND") {
    Stub* c = m.complex;
    if (!c || !c->object) return RTREJ;
    auto* owner = static_cast<GcDbEntity*>(c->object);
    bool forInsert = GcDbBlockReference::cast(owner) != nullptr;
    if ((type == "ATTRIB" && !forInsert) || (type == "VERTEX" && forInsert)) return RTREJ;
    if (type == "SEQEND") {
      closeComplex(db);
      Stub* end = forInsert ? static_cast<GcDbBlockReference*>(owner)->sequenceEnd()
                            : static_cast<GcDb2dPolyline*>(owner)->sequenceEnd();
      auto* e = static_cast<GcDbEntity*>(end->object);
      CommonProperties common = p.common;
      if (!common.hasLayer) e->setLayerStub(owner->layerStub());
      vl::ads::applyCommon(db, common, e, false);
      // An application may mark the end of a complex entity too.
      takeXdata(e, std::move(p.xdata));
      vl::rb::nameOf(end, result);
      return RTNORM;
    }
    auto* part = static_cast<GcDbEntity*>(cls->create());
    part->groups() = std::move(p.data);
    if (!p.common.hasLayer) part->setLayerStub(owner->layerStub());
    if (int rc = vl::ads::applyCommon(db, p.common, part, true); rc != RTNORM) {
      delete part;
      return rc;
    }
    takeXdata(part, std::move(p.xdata));
    GcDbObjectId id;
    std::uint8_t mode = owner->openMode(), readers = owner->openCount();
    owner->setOpen(2, 1);
    if (forInsert) static_cast<GcDbBlockReference*>(owner)->appendAttribute(id, static_cast<GcDbAttribute*>(part));
    else static_cast<GcDb2dPolyline*>(owner)->appendVertex(id, static_cast<GcDb2dVertex*>(part));
    owner->setOpen(mode, readers);
    part->settle();
    vl::rb::nameOf(id.stub(), result);
    return RTNORM;
  }
  if (m.complex) closeComplex(db);
  auto* e = GcDbEntity::cast(cls->create());
  if (!e) return RTREJ;
  e->groups() = std::move(p.data);
  if (int rc = vl::ads::applyCommon(db, p.common, e, true); rc != RTNORM) {
    delete e;
    return rc;
  }
  takeXdata(e, std::move(p.xdata));
  if (auto* ref = GcDbBlockReference::cast(e); ref && !GcDbTable::cast(e)) {
    if (!db->findRecord(db->blockTable, e->groups().string(2))) {
      delete e;
      return RTREJ;
    }
  }
  if (auto* dim = GcDbDimension::cast(e)) {
    // A dimension without its block gets an empty one of its own.
    std::string_view block = dim->groups().string(2);
    if (block.empty() || !db->findRecord(db->blockTable, block)) {
      Stub* bs = nullptr;
      newBlockRecord(db, nextAnonymous(db, "*D"), bs);
      auto* btr = static_cast<GcDbBlockTableRecord*>(bs->object);
      btr->setBlockFlags(1);
      frameBlock(*db, bs);
      dim->groups().set("AcDbDimension", Group::string(2, btr->nameUtf8()));
    }
  }
  Stub* s;
  if (m.blockOpen) {
    s = addOwnerless(db, e);
    m.blockEntities.push_back(s);
  } else {
    s = appendEntity(db, targetBlock(db, p), e);
    e->settle();
  }
  bool startsComplex = GcDb2dPolyline::cast(e) ||
                       (GcDbBlockReference::cast(e) && !GcDbTable::cast(e) && e->groups().integer(66) == 1);
  if (startsComplex) m.complex = s;
  vl::rb::nameOf(s, result);
  return RTNORM;
}

}  // namespace

int gcdbEntMakeX(const gds_resbuf* list, gds_name result) {
  gds_name ignored;
  if (!result) result = ignored;
  result[0] = result[1] = 0;
  DatabaseImpl* db = working();
  if (!db) return RTERROR;
  if (!list) {
    cancelBlock(db);
    db->make.complex = nullptr;
    return RTNORM;
  }
  ParsedList p;
  if (int rc = vl::ads::parseList(list, db, p); rc != RTNORM) return rc;
  if (!registeredApps(db, p.xdata)) return RTREJ;
  if (!p.entity) return makeObject(db, p, result);
  return makeEntity(db, p, result);
}

int gcdbEntMake(const gds_resbuf* list) {
  gds_name ignored;
  return gcdbEntMakeX(list, ignored);
}

int sds_entmakex(const gds_resbuf* list, gds_name result) { return gcdbEntMakeX(list, result); }

// ---------------------------------------------------------------------------
// Changing and erasing.

namespace {

std::string typeOf(const GcDbObject* o) {
  if (auto* g = GcDbGenericEntity::cast(o)) return std::string(g->dxfTypeName());
  if (auto* g = GcDbGenericObject::cast(o)) return std::string(g->dxfTypeName());
  return toUtf8(o->isA()->dxfName());
}

bool onLockedLayer(const GcDbObject* o) {
  auto* e = GcDbEntity::cast(o);
  auto* layer = e && e->layerStub() && e->layerStub()->object
                    ? GcDbLayerTableRecord::cast(e->layerStub()->object)
                    : nullptr;
  return layer && layer->isLocked();
}

void mergeXdata(GcDbObject* o, const GroupList& xdata) {
  if (xdata.empty()) return;
  GroupList& old = o->ensureExtras().xdata;
  GroupList merged;
  // Applications the list names replace theirs; the others stay.
  std::vector<std::string> named;
  for (const Group& g : xdata.items)
    if (g.code() == 1001) named.emplace_back(g.asString());
  bool keep = true;
  for (const Group& g : old.items) {
    if (g.code() == 1001)
      keep = std::none_of(named.begin(), named.end(), [&](const std::string& n) { return sameName(n, g.asString()); });
    if (keep) merged.items.push_back(g);
  }
  for (const Group& g : xdata.items) merged.items.push_back(g);
  old = std::move(merged);
}

}  // namespace

int gcdbEntMod(const gds_resbuf* list) {
  DatabaseImpl* db = working();
  if (!db || !list) return RTERROR;
  ParsedList p;
  if (int rc = vl::ads::parseList(list, db, p); rc != RTNORM) return rc;
  Stub* s = p.self;
  if (!s || !s->object || s->erased() || s->db != db) return RTERROR;
  GcDbObject* o = s->object;
  if (o->openMode() == 2) return RTERROR;
  if (!sameName(typeOf(o), p.type)) return RTREJ;
  if (onLockedLayer(o)) return RTERROR;
  if (!registeredApps(db, p.xdata)) return RTREJ;
  db->transactions->aboutToModify(o);
  if (auto* e = GcDbEntity::cast(o)) {
    // The new values are checked before anything changes.
    GcDbEntity* probe = static_cast<GcDbEntity*>(e->gcClone());
    int rc = vl::ads::applyCommon(db, p.common, probe, true);
    delete probe;
    if (rc != RTNORM) return rc;
    vl::ads::applyCommon(db, p.common, e, true);
    if (!GcDbBlockBegin::cast(o)) e->groups() = std::move(p.data);
    else
      for (int code : {70, 10, 4, 1})
        if (const Group* g = p.data.get(code)) e->groups().set("AcDbBlockBegin", *g);
  } else if (auto* rec = GcDbSymbolTableRecord::cast(o)) {
    std::string old(rec->nameUtf8());
    std::string_view name = p.data.string(2);
    if (name.empty()) return RTREJ;
    auto* table = s->owner && s->owner->object ? GcDbSymbolTable::cast(s->owner->object) : nullptr;
    if (table && !sameName(old, name)) {
      if (table->find(name)) return RTREJ;
    }
    GroupList data;
    // The short and the full form both come here: markers are kept.
    bool hasMarkers = std::any_of(p.data.items.begin(), p.data.items.end(), [](const Group& g) { return g.code() == 100; });
    if (!hasMarkers) {
      data.items.push_back(Group::string(100, "AcDbSymbolTableRecord"));
      data.items.push_back(Group::string(100, rec->recordMarker()));
    }
    for (Group& g : p.data.items) data.items.push_back(std::move(g));
    rec->groups() = std::move(data);
    if (table) table->renameRecord(s, old);
  } else {
    o->groups() = std::move(p.data);
  }
  mergeXdata(o, p.xdata);
  o->markModified();
  db->notifyModified(o);
  return RTNORM;
}

int gcdbEntDel(const gds_name entity) {
  Stub* s = vl::rb::stubOfName(entity);
  if (!s || !s->object || !GcDbEntity::cast(s->object)) return RTERROR;
  GcDbObject* o = s->object;
  if (s->owner && s->owner->object &&
      (GcDbBlockReference::cast(s->owner->object) || GcDb2dPolyline::cast(s->owner->object)))
    return RTERROR;  // attributes and vertices go with their entity
  if (o->openMode() == 2) return RTERROR;
  if (onLockedLayer(o)) return RTERROR;
  s->db->transactions->aboutToModify(o);
  std::uint8_t mode = o->openMode(), readers = o->openCount();
  o->setOpen(2, 1);
  Gcad::ErrorStatus es = o->erase(!s->erased());
  o->setOpen(mode, readers);
  return es == Gcad::eOk ? RTNORM : RTERROR;
}

int gcdbEntUpd(const gds_name entity) {
  Stub* s = vl::rb::stubOfName(entity);
  return s && s->object ? RTNORM : RTERROR;
}
