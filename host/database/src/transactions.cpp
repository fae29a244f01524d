// Transactions: objects changed inside one are saved on their first open
// for write and put back when it is aborted; objects added inside one are
// erased then.
#include <algorithm>

#include "database_impl.h"
#include "gcdb/GcDbEntities.h"
#include "gcdb/GcDbIdMapping.h"
#include "gcdb/GcDbTransactionManager.h"
#include "object_extras.h"

using namespace vl::db;

GCRX_DEFINE_MEMBERS(GcTransaction, GcRxObject, nullptr, nullptr)
GCRX_DEFINE_MEMBERS(GcDbTransactionManager, GcRxObject, nullptr, nullptr)

struct GcTransaction::Saved {
  Stub* stub;
  GcDbObject* copy;  // a clone holding the state before the change
  bool erased;
  Stub* owner;
  std::vector<Stub*> reactors;
  Stub* xdictionary;
  ~Saved() { delete copy; }
};

GcTransaction::~GcTransaction() = default;

Gcad::ErrorStatus GcTransaction::getObject(GcDbObject*& object, GcDbObjectId id, GcDb::OpenMode mode,
                                           bool openErased) {
  object = nullptr;
  // An object already opened by this transaction is handed out again.
  for (GcDbObject* o : m_opened)
    if (o->stub() == id.stub()) {
      if (mode == GcDb::kForWrite && !o->isWriteEnabled()) {
        Gcad::ErrorStatus es = o->upgradeOpen();
        if (es != Gcad::eOk) return es;
      }
      object = o;
      return Gcad::eOk;
    }
  Gcad::ErrorStatus es = gcdbOpenObject(object, id, mode, openErased);
  if (es == Gcad::eOk) m_opened.push_back(object);
  return es;
}

GcDbTransactionManager::~GcDbTransactionManager() {
  while (!m_stack.empty()) abortTransaction();
}

GcTransaction* GcDbTransactionManager::startTransaction() {
  auto* t = new GcTransaction;
  m_stack.push_back(t);
  return t;
}

Gcad::ErrorStatus GcDbTransactionManager::endTransaction() {
  if (m_stack.empty()) return Gcad::eNoActiveTransactions;
  GcTransaction* t = m_stack.back();
  m_stack.pop_back();
  for (GcDbObject* o : t->m_opened)
    while (o->isReadEnabled()) o->close();
  // What this one saved belongs to the enclosing transaction now.
  if (!m_stack.empty()) {
    GcTransaction* outer = m_stack.back();
    for (auto& saved : t->m_saved) {
      bool known = std::any_of(outer->m_saved.begin(), outer->m_saved.end(),
                               [&](const auto& s) { return s->stub == saved->stub; });
      if (!known) outer->m_saved.push_back(std::move(saved));
    }
    outer->m_added.insert(outer->m_added.end(), t->m_added.begin(), t->m_added.end());
  }
  delete t;
  return Gcad::eOk;
}

Gcad::ErrorStatus GcDbTransactionManager::abortTransaction() {
  if (m_stack.empty()) return Gcad::eNoActiveTransactions;
  GcTransaction* t = m_stack.back();
  m_stack.pop_back();
  for (GcDbObject* o : t->m_opened)
    while (o->isReadEnabled()) o->close();
  for (auto it = t->m_saved.rbegin(); it != t->m_saved.rend(); ++it) {
    GcTransaction::Saved& s = **it;
    GcDbObject* o = s.stub->object;
    if (!o || !s.copy) continue;
    // The state goes back through the filer-free path: data and extras.
    o->groups() = s.copy->groups();
    if (auto* e = GcDbEntity::cast(o)) {
      auto* c = static_cast<GcDbEntity*>(s.copy);
      e->setLayerStub(c->layerStub());
      e->setLinetypeStub(c->linetypeStub());
      e->setRawColor(c->colorIndex());
      e->setRawLineWeight(c->lineWeight());
      e->setRawLinetypeScale(c->linetypeScale());
      e->setRawInvisible(c->visibility() == GcDb::kInvisible);
    }
    ObjectExtras& x = o->ensureExtras();
    x.xdata = s.copy->extras() ? s.copy->extras()->xdata : GroupList();
    x.reactors = s.reactors;
    x.xdictionary = s.xdictionary;
    s.stub->owner = s.owner;
    s.stub->setErased(s.erased);
  }
  for (Stub* s : t->m_added) s->setErased(true);
  delete t;
  return Gcad::eOk;
}

Gcad::ErrorStatus GcDbTransactionManager::getObject(GcDbObject*& object, GcDbObjectId id,
                                                    GcDb::OpenMode mode, bool openErased) {
  object = nullptr;
  if (m_stack.empty()) return Gcad::eNoActiveTransactions;
  return m_stack.back()->getObject(object, id, mode, openErased);
}

void GcDbTransactionManager::aboutToModify(GcDbObject* object) {
  if (m_stack.empty() || !object->stub()) return;
  GcTransaction* t = m_stack.back();
  for (const auto& s : t->m_saved)
    if (s->stub == object->stub()) return;
  for (Stub* s : t->m_added)
    if (s == object->stub()) return;
  auto saved = std::make_unique<GcTransaction::Saved>();
  saved->stub = object->stub();
  saved->copy = GcDbObject::cast(object->gcClone());
  saved->erased = object->stub()->erased();
  saved->owner = object->stub()->owner;
  if (object->extras()) {
    saved->reactors = object->extras()->reactors;
    saved->xdictionary = object->extras()->xdictionary;
  } else {
    saved->xdictionary = nullptr;
  }
  t->m_saved.push_back(std::move(saved));
}

void GcDbTransactionManager::added(Stub* stub) {
  if (!m_stack.empty() && stub) m_stack.back()->m_added.push_back(stub);
}

GcDbTransactionManager* gcdbTransactionManager() {
  GcDbDatabase* db = gcdbHostApplicationServices()->workingDatabase();
  return db ? db->transactionManager() : nullptr;
}

// ---------------------------------------------------------------------------

GCRX_DEFINE_MEMBERS(GcDbIdMapping, GcRxObject, nullptr, nullptr)

Gcad::ErrorStatus GcDbIdMapping::assign(const GcDbIdPair& pair) {
  m_pairs[pair.key()] = pair;
  return Gcad::eOk;
}

bool GcDbIdMapping::compute(GcDbIdPair& pair) const {
  auto it = m_pairs.find(pair.key());
  if (it == m_pairs.end()) return false;
  pair = it->second;
  return true;
}

bool GcDbIdMapping::change(const GcDbIdPair& pair) {
  auto it = m_pairs.find(pair.key());
  if (it == m_pairs.end()) return false;
  it->second = pair;
  return true;
}

bool GcDbIdMapping::del(GcDbObjectId key) { return m_pairs.erase(key) > 0; }
