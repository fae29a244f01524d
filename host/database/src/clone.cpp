// Copying objects within a database and between databases: deep clone,
// wblock, and inserting one drawing into another. Copies get new handles;
// the id mapping pairs every source with its copy, and references among
// the copied objects are re-pointed to the copies. Between databases,
// symbol table records (and the blocks, styles and layers that entities
// name) are found by name in the target, or copied there when missing.
#include <algorithm>
#include <functional>

#include "database_impl.h"
#include "entity_util.h"
#include "group_kinds.h"
#include "gcdb/GcDbDictionary.h"
#include "gcdb/GcDbEntities.h"
#include "gcdb/GcDbIdMapping.h"
#include "gcdb/GcDbSymbolTables.h"
#include "gcdb/GcDbTransactionManager.h"
#include "object_extras.h"
#include "text_util.h"

using namespace vl::db;

namespace vl::db {

namespace {

class Copier {
public:
  Copier(DatabaseImpl& src, DatabaseImpl& dst, GcDbIdMapping& mapping) : m_src(src), m_dst(dst), m_map(mapping) {
    m_map.setOrigDb(src.self);
    m_map.setDestDb(dst.self);
  }

  // Copies an object (with everything it owns) under the new owner.
  Stub* clone(Stub* s, Stub* owner, bool primary);
  // Copies an entity into a block of the target (attached to its list).
  Stub* cloneEntity(Stub* s, Stub* block, bool primary);
  // The target's record of a source record: by name, copied when missing.
  Stub* record(Stub* sourceRecord, GcDb::DuplicateRecordCloning drc = GcDb::kDrcIgnore);
  // The target's block of a name of the source (copied when missing).
  void ensureBlock(std::string_view name);
  // Re-points the references of every copy.
  void translate();

private:
  Stub* mapped(Stub* s) const {
    GcDbIdPair pair;
    pair.setKey(GcDbObjectId::fromStub(s));
    if (m_map.compute(pair) && pair.isCloned()) return pair.value().stub();
    return nullptr;
  }
  Stub* translateId(Stub* target, bool ownerKind);
  void translateGroups(GroupList& groups, bool names);
  void ensureNames(const GcDbObject* o);
  bool foreign() const { return &m_src != &m_dst; }
  Stub* tableFor(Stub* sourceTable) const;

  DatabaseImpl& m_src;
  DatabaseImpl& m_dst;
  GcDbIdMapping& m_map;
  std::vector<Stub*> m_copies;
};

Stub* Copier::tableFor(Stub* sourceTable) const {
  if (sourceTable == m_src.blockTable) return m_dst.blockTable;
  if (sourceTable == m_src.layerTable) return m_dst.layerTable;
  if (sourceTable == m_src.linetypeTable) return m_dst.linetypeTable;
  if (sourceTable == m_src.textStyleTable) return m_dst.textStyleTable;
  if (sourceTable == m_src.dimStyleTable) return m_dst.dimStyleTable;
  if (sourceTable == m_src.regAppTable) return m_dst.regAppTable;
  if (sourceTable == m_src.ucsTable) return m_dst.ucsTable;
  if (sourceTable == m_src.viewTable) return m_dst.viewTable;
  if (sourceTable == m_src.viewportTable) return m_dst.viewportTable;
  return nullptr;
}

Stub* Copier::clone(Stub* s, Stub* owner, bool primary) {
  if (!s || !s->object) return nullptr;
  if (Stub* done = mapped(s)) return done;
  GcDbObject* source = s->object;
  auto* copy = GcDbObject::cast(source->gcClone());
  if (!copy) return nullptr;
  Stub* c = m_dst.addObject(copy, owner);
  copy->settle();
  m_dst.transactions->added(c);
  m_map.assign(GcDbIdPair(GcDbObjectId::fromStub(s), GcDbObjectId::fromStub(c), true, primary, true));
  m_copies.push_back(c);
  if (const ObjectExtras* x = source->extras()) {
    if (!x->reactors.empty()) copy->ensureExtras().reactors = x->reactors;
    if (x->xdictionary && !x->xdictionary->erased())
      copy->ensureExtras().xdictionary = clone(x->xdictionary, c, false);
  }
  // What the object owns comes along.
  if (auto* ref = GcDbBlockReference::cast(source)) {
    auto* target = static_cast<GcDbBlockReference*>(copy);
    for (Stub* sub : ref->subEntities())
      if (!sub->erased()) target->subEntities().push_back(clone(sub, c, false));
    if (ref->sequenceEnd()) target->setSequenceEnd(clone(ref->sequenceEnd(), c, false));
  } else if (auto* pl = GcDb2dPolyline::cast(source)) {
    auto* target = static_cast<GcDb2dPolyline*>(copy);
    for (Stub* sub : pl->subEntities())
      if (!sub->erased()) target->subEntities().push_back(clone(sub, c, false));
    if (pl->sequenceEnd()) target->setSequenceEnd(clone(pl->sequenceEnd(), c, false));
  } else if (auto* dict = GcDbDictionary::cast(source)) {
    // Entries the dictionary owns are copied; others keep their reference.
    const GroupList& g = dict->groups();
    for (int i = 0; i + 1 < g.size(); ++i)
      if (g[i].code() == 3 && (g[i + 1].code() == 350 || g[i + 1].code() == 360)) {
        Stub* entry = g[i + 1].asId();
        if (entry && entry->owner == s && !entry->erased()) clone(entry, c, false);
      }
  }
  if (foreign()) ensureNames(source);
  return c;
}

Stub* Copier::cloneEntity(Stub* s, Stub* block, bool primary) {
  Stub* c = clone(s, block, primary);
  if (c && block && block->object) static_cast<GcDbBlockTableRecord*>(block->object)->attachEntity(c);
  return c;
}

Stub* Copier::record(Stub* sourceRecord, GcDb::DuplicateRecordCloning drc) {
  if (!sourceRecord || !sourceRecord->object) return nullptr;
  if (!foreign()) return sourceRecord;
  if (Stub* done = mapped(sourceRecord)) return done;
  auto* rec = GcDbSymbolTableRecord::cast(sourceRecord->object);
  if (!rec) return nullptr;
  // The layout blocks of one drawing are those of the other.
  if (sourceRecord == m_src.modelSpace) return m_dst.modelSpace;
  if (sourceRecord == m_src.paperSpace) return m_dst.paperSpace;
  Stub* table = tableFor(sourceRecord->owner);
  if (!table) return nullptr;
  std::string name(rec->nameUtf8());
  Stub* existing = m_dst.findRecord(table, name);
  if (existing && drc != GcDb::kDrcReplace) {
    m_map.assign(GcDbIdPair(GcDbObjectId::fromStub(sourceRecord), GcDbObjectId::fromStub(existing), false, false, true));
    return existing;
  }
  if (existing && !GcDbBlockTableRecord::cast(rec)) {
    // Replacing: the target's record takes the source's values.
    existing->object->groups() = rec->groups();
    m_map.assign(GcDbIdPair(GcDbObjectId::fromStub(sourceRecord), GcDbObjectId::fromStub(existing), false, false, true));
    return existing;
  }
  auto* copy = GcDbSymbolTableRecord::cast(rec->gcClone());
  Stub* c = m_dst.addObject(copy, table);
  m_dst.table(table)->insertRecord(c);
  copy->settle();
  m_dst.transactions->added(c);
  m_map.assign(GcDbIdPair(GcDbObjectId::fromStub(sourceRecord), GcDbObjectId::fromStub(c), true, false, true));
  m_copies.push_back(c);
  if (auto* btr = GcDbBlockTableRecord::cast(rec)) {
    auto* target = static_cast<GcDbBlockTableRecord*>(copy);
    frameBlock(m_dst, c);
    if (GcDbEntity* begin = target->beginEntity()) {
      if (GcDbEntity* sourceBegin = btr->beginEntity()) {
        begin->groups() = sourceBegin->groups();
        begin->groups().set("AcDbBlockBegin", Group::string(2, name));
      }
    }
    target->groups().set("AcDbBlockTableRecord", Group::id(340, nullptr));
    for (Stub* e : btr->entities())
      if (!e->erased()) cloneEntity(e, c, false);
  } else if (auto* layer = GcDbLayerTableRecord::cast(rec)) {
    std::string_view lt = layer->groups().string(6);
    if (!lt.empty() && !m_dst.findRecord(m_dst.linetypeTable, lt))
      record(m_src.findRecord(m_src.linetypeTable, lt));
  }
  return c;
}

void Copier::ensureBlock(std::string_view name) {
  if (name.empty() || m_dst.findRecord(m_dst.blockTable, name)) return;
  record(m_src.findRecord(m_src.blockTable, name));
}

// Entities name records by name: those names must exist in the target.
void Copier::ensureNames(const GcDbObject* o) {
  const GroupList& g = o->groups();
  auto ensure = [&](Stub* srcTable, std::string_view name) {
    if (name.empty()) return;
    Stub* table = tableFor(srcTable);
    if (table && !m_dst.findRecord(table, name)) record(m_src.findRecord(srcTable, name));
  };
  if (GcDbBlockReference::cast(o)) ensureBlock(g.string(2));
  if (GcDbDimension::cast(o)) {
    ensureBlock(g.string(2));
    ensure(m_src.dimStyleTable, g.string(3));
  }
  if (GcDbLeader::cast(o)) ensure(m_src.dimStyleTable, g.string(3));
  if (GcDbText::cast(o) || GcDbMText::cast(o)) ensure(m_src.textStyleTable, g.string(7));
  if (const ObjectExtras* x = o->extras())
    for (const Group& xg : x->xdata.items) {
      if (xg.code() == 1001 && !m_dst.findRecord(m_dst.regAppTable, xg.asString())) m_dst.regAppFor(xg.asString());
      if (xg.code() == 1003) ensure(m_src.layerTable, xg.asString());
    }
}

Stub* Copier::translateId(Stub* target, bool ownerKind) {
  if (!target) return nullptr;
  if (Stub* c = mapped(target)) return c;
  if (!foreign()) return target;
  if (target->db != &m_src) return target->db == &m_dst ? target : nullptr;
  if (target->object && GcDbSymbolTableRecord::cast(target->object)) return record(target);
  // A hard reference to something not copied yet is copied with it.
  if (!ownerKind && target->object && !GcDbEntity::cast(target->object)) return clone(target, nullptr, false);
  return nullptr;
}

void Copier::translateGroups(GroupList& groups, bool) {
  for (Group& g : groups.items)
    if (g.type() == GroupType::Id) {
      IdKind k = idKindOf(g.code());
      g.setId(translateId(g.asId(), k == IdKind::SoftOwner || k == IdKind::HardOwner));
    }
}

void Copier::translate() {
  // Copies made while translating are translated too.
  for (std::size_t i = 0; i < m_copies.size(); ++i) {
    Stub* c = m_copies[i];
    GcDbObject* o = c->object;
    translateGroups(o->groups(), true);
    if (ObjectExtras* x = o->extras()) {
      translateGroups(x->xdata, false);
      translateGroups(x->entityGroups, false);
      std::vector<Stub*> reactors;
      for (Stub* r : x->reactors)
        if (Stub* t = translateId(r, false)) reactors.push_back(t);
      x->reactors = std::move(reactors);
    }
    if (auto* e = GcDbEntity::cast(o)) {
      if (e->layerStub() && e->layerStub()->db != &m_dst) {
        Stub* l = record(e->layerStub());
        e->setLayerStub(l ? l : m_dst.layerZero);
      }
      if (e->linetypeStub() && e->linetypeStub()->db != &m_dst) e->setLinetypeStub(record(e->linetypeStub()));
    }
    // The owner of a copy made for a reference follows its source's owner.
    if (!c->owner) {
      for (const auto& [key, value] : m_map.pairs())
        if (value.value().stub() == c && key.stub() && key.stub()->owner) {
          c->owner = translateId(key.stub()->owner, true);
          break;
        }
    }
  }
}

}  // namespace

}  // namespace vl::db

Gcad::ErrorStatus GcDbDatabase::deepCloneObjects(const GcDbObjectIdArray& ids, GcDbObjectId owner,
                                                 GcDbIdMapping& mapping, bool) {
  Stub* target = owner.stub();
  if (!target || target->db != m_impl) return Gcad::eWrongDatabase;
  for (const GcDbObjectId& id : ids)
    if (!id.stub() || id.stub()->db != m_impl) return Gcad::eWrongDatabase;
  Copier copier(*m_impl, *m_impl, mapping);
  mapping.setDeepCloneContext(GcDb::kDcCopy);
  bool intoBlock = target->object && GcDbBlockTableRecord::cast(target->object);
  for (const GcDbObjectId& id : ids) {
    Stub* s = id.stub();
    if (intoBlock && s->object && GcDbEntity::cast(s->object)) copier.cloneEntity(s, target, true);
    else copier.clone(s, target, true);
  }
  copier.translate();
  return Gcad::eOk;
}

Gcad::ErrorStatus GcDbDatabase::wblockCloneObjects(const GcDbObjectIdArray& ids, GcDbObjectId owner,
                                                   GcDbIdMapping& mapping,
                                                   GcDb::DuplicateRecordCloning drc, bool) {
  Stub* target = owner.stub();
  if (!target || !target->db) return Gcad::eNullObjectId;
  DatabaseImpl& dst = *target->db;
  Copier copier(*m_impl, dst, mapping);
  mapping.setDeepCloneContext(GcDb::kDcWblock);
  mapping.setDuplicateRecordCloning(drc);
  bool intoBlock = target->object && GcDbBlockTableRecord::cast(target->object);
  for (const GcDbObjectId& id : ids) {
    Stub* s = id.stub();
    if (!s || s->db != m_impl || !s->object) return Gcad::eWrongDatabase;
    if (GcDbSymbolTableRecord::cast(s->object)) copier.record(s, drc);
    else if (intoBlock && GcDbEntity::cast(s->object)) copier.cloneEntity(s, target, true);
    else copier.clone(s, target, true);
  }
  copier.translate();
  return Gcad::eOk;
}

namespace {

// Moves every copied entity of the mapping that is a main entity of the
// block by the transform.
void transformCopies(const GcDbIdMapping& mapping, Stub* block, const GcGeMatrix3d& xform) {
  if (xform.isEqualTo(GcGeMatrix3d::kIdentity)) return;
  for (const auto& [key, pair] : mapping.pairs()) {
    Stub* c = pair.value().stub();
    if (!pair.isCloned() || !c || c->owner != block || !c->object) continue;
    auto* e = GcDbEntity::cast(c->object);
    if (!e) continue;
    e->setOpen(2, 1);
    e->transformBy(xform);
    e->settle();
  }
}

GcDbObjectIdArray liveEntities(Stub* block) {
  GcDbObjectIdArray ids;
  if (!block || !block->object) return ids;
  for (Stub* e : static_cast<GcDbBlockTableRecord*>(block->object)->entities())
    if (!e->erased() && e->object) ids.append(GcDbObjectId::fromStub(e));
  return ids;
}

}  // namespace

Gcad::ErrorStatus GcDbDatabase::wblock(GcDbDatabase*& output, const GcDbObjectIdArray& ids,
                                       const GcGePoint3d& base) {
  bool made = false;
  if (!output) {
    output = new GcDbDatabase;
    made = true;
  }
  Gcad::ErrorStatus es = wblock(output, ids, base, GcDb::kDrcIgnore);
  if (es != Gcad::eOk && made) {
    delete output;
    output = nullptr;
  }
  return es;
}

Gcad::ErrorStatus GcDbDatabase::wblock(GcDbDatabase* output, const GcDbObjectIdArray& ids,
                                       const GcGePoint3d& base, GcDb::DuplicateRecordCloning drc) {
  if (!output || output == this) return Gcad::eInvalidInput;
  GcDbIdMapping mapping;
  Stub* ms = output->impl()->modelSpace;
  if (!ms) return Gcad::eNotInDatabase;
  Gcad::ErrorStatus es = wblockCloneObjects(ids, GcDbObjectId::fromStub(ms), mapping, drc);
  if (es != Gcad::eOk) return es;
  transformCopies(mapping, ms, GcGeMatrix3d::translation(GcGePoint3d::kOrigin - base));
  // The new drawing's units are those of this one.
  output->setInsunits(insunits());
  return Gcad::eOk;
}

namespace {

// Everything of the source's tables and dictionary the target lacks.
void mergeDefinitions(DatabaseImpl& src, DatabaseImpl& dst, GcDbIdMapping& mapping) {
  Copier copier(src, dst, mapping);
  for (Stub* table : {src.linetypeTable, src.layerTable, src.textStyleTable, src.dimStyleTable,
                      src.regAppTable, src.ucsTable, src.viewTable, src.blockTable}) {
    auto* t = src.table(table);
    if (!t) continue;
    for (Stub* r : t->records()) {
      if (r->erased() || r == src.modelSpace || r == src.paperSpace) continue;
      auto* btr = GcDbBlockTableRecord::cast(r->object);
      if (btr && btr->isLayout()) continue;
      copier.record(r);
    }
  }
  // Top-level entries of the named-objects dictionary that the target lacks.
  auto* srcNod = src.namedDict ? GcDbDictionary::cast(src.namedDict->object) : nullptr;
  auto* dstNod = dst.namedDict ? GcDbDictionary::cast(dst.namedDict->object) : nullptr;
  if (srcNod && dstNod) {
    const GroupList& g = srcNod->groups();
    for (int i = 0; i + 1 < g.size(); ++i) {
      if (g[i].code() != 3 || (g[i + 1].code() != 350 && g[i + 1].code() != 360)) continue;
      std::string key(g[i].asString());
      Stub* entry = g[i + 1].asId();
      if (!entry || entry->erased() || dstNod->entryStub(key) || key == "ACAD_LAYOUT") continue;
      if (Stub* c = copier.clone(entry, dst.namedDict, false)) dstNod->putEntry(key, c);
    }
  }
  copier.translate();
}

}  // namespace

Gcad::ErrorStatus GcDbDatabase::insert(const GcGeMatrix3d& xform, GcDbDatabase* source, bool) {
  if (!source || source == this) return Gcad::eInvalidInput;
  DatabaseImpl& src = *source->impl();
  if (!src.modelSpace || !m_impl->modelSpace) return Gcad::eNotInDatabase;
  GcDbIdMapping mapping;
  mergeDefinitions(src, *m_impl, mapping);
  GcDbIdMapping entities;
  Copier copier(src, *m_impl, entities);
  for (const GcDbObjectId& id : liveEntities(src.modelSpace)) copier.cloneEntity(id.stub(), m_impl->modelSpace, true);
  copier.translate();
  transformCopies(entities, m_impl->modelSpace, xform);
  for (const auto& [key, pair] : entities.pairs())
    if (pair.isCloned() && pair.value().stub() && pair.value().stub()->object)
      m_impl->notifyAppended(pair.value().stub()->object);
  return Gcad::eOk;
}

Gcad::ErrorStatus GcDbDatabase::insert(GcDbObjectId& blockId, const GcChar* blockName, GcDbDatabase* source, bool) {
  blockId = GcDbObjectId();
  if (!source || source == this || !blockName || !blockName[0]) return Gcad::eInvalidInput;
  DatabaseImpl& src = *source->impl();
  std::string name = toUtf8(blockName);
  if (m_impl->findRecord(m_impl->blockTable, name)) return Gcad::eDuplicateRecordName;
  GcDbIdMapping mapping;
  mergeDefinitions(src, *m_impl, mapping);
  auto* btr = new GcDbBlockTableRecord;
  btr->groups().set("AcDbBlockTableRecord", Group::string(2, name));
  Stub* b = m_impl->addObject(btr, m_impl->blockTable);
  m_impl->table(m_impl->blockTable)->insertRecord(b);
  frameBlock(*m_impl, b);
  btr->setOrigin(source->insbase());
  btr->setBlockInsertUnits(source->insunits());
  btr->settle();
  m_impl->transactions->added(b);
  GcDbIdMapping entities;
  Copier copier(src, *m_impl, entities);
  for (const GcDbObjectId& id : liveEntities(src.modelSpace)) copier.cloneEntity(id.stub(), b, true);
  copier.translate();
  blockId = GcDbObjectId::fromStub(b);
  return Gcad::eOk;
}
