// PURGE: removes block definitions and layers nothing refers to. A
// reference is a block reference (or an entity on the layer) in any block,
// or a hard pointer or hard owner (group codes 340-349, 360-369) of an
// object reached from the named objects dictionary.
#include <set>

#include "editor_internal.h"
#include "gcdb/GcDbDatabase.h"
#include "gcdb/GcDbEntities.h"
#include "gcdb/GcDbSymbolTables.h"
#include "gcdb/gcads.h"
#include "gced/gced.h"
#include "host_commands.h"

namespace vl::editor {
namespace {

using IdSet = std::set<GcDbObjectId>;

void hardReferencesOf(const gds_name object, IdSet& out, int depth) {
  if (depth > 32) return;
  gds_resbuf* l = gcdbEntGet(object);
  bool dictionary = false;
  for (gds_resbuf* r = l; r; r = r->rbnext) {
    if (r->restype == 0 && r->resval.rstring && std::u16string(r->resval.rstring) == u"DICTIONARY") dictionary = true;
    if ((r->restype >= 340 && r->restype <= 349) || (r->restype >= 360 && r->restype <= 369)) {
      GcDbObjectId id;
      if (gcdbGetObjectId(id, r->resval.rlname) == Gcad::eOk) out.insert(id);
    }
  }
  gcutRelRb(l);
  if (!dictionary) return;
  for (gds_resbuf* e = gcdbDictNext(object, 1); e; e = gcdbDictNext(object, 0)) {
    for (gds_resbuf* r = e; r; r = r->rbnext)
      if (r->restype == -1) {
        gds_name child = {r->resval.rlname[0], r->resval.rlname[1]};
        gcutRelRb(e);
        e = nullptr;
        hardReferencesOf(child, out, depth + 1);
        break;
      }
    gcutRelRb(e);
  }
}

// Blocks and layers in use.
void referenced(GcDbDatabase* db, IdSet& blocks, IdSet& layers) {
  GcDbBlockTable* table = nullptr;
  if (db->getBlockTable(table, GcDb::kForRead) != Gcad::eOk) return;
  GcDbSymbolTableIterator* it = nullptr;
  table->newIterator(it);
  for (; it && !it->done(); it->step()) {
    GcDbBlockTableRecord* rec = nullptr;
    if (it->getRecord(rec, GcDb::kForRead) != Gcad::eOk) continue;
    GcDbBlockTableRecordIterator* ents = nullptr;
    rec->newIterator(ents);
    for (; ents && !ents->done(); ents->step()) {
      GcDbEntity* e = nullptr;
      if (ents->getEntity(e, GcDb::kForRead) != Gcad::eOk) continue;
      layers.insert(e->layerId());
      if (auto* ref = GcDbBlockReference::cast(e)) blocks.insert(ref->blockTableRecord());
      e->close();
    }
    delete ents;
    rec->close();
  }
  delete it;
  table->close();
  gds_name nod;
  IdSet hard;
  if (gcdbNamedObjDict(nod) == RTNORM) hardReferencesOf(nod, hard, 0);
  blocks.insert(hard.begin(), hard.end());
  layers.insert(hard.begin(), hard.end());
  layers.insert(db->clayer());
  layers.insert(db->layerZero());
}

// Erases the unused records of a table whose names match; their names.
// With verify, the user confirms each name.
bool confirmed(bool verify, const char16_t* what, const std::u16string& name) {
  if (!verify) return true;
  gcedInitGet(0, u"Yes No");
  GcChar answer[134];
  std::u16string prompt = u"Purge " + std::u16string(what) + u" \"" + name + u"\"? [Yes/No] <N>:";
  return gcedGetKword(prompt.c_str(), answer) == RTNORM && std::u16string(answer) == u"Yes";
}

template <class Table, class Keep>
std::vector<std::u16string> purgeTable(Table* table, const std::u16string& pattern, const IdSet& used, Keep keep,
                                       bool verify, const char16_t* what, std::set<std::u16string>& declined) {
  std::vector<std::u16string> purged;
  GcDbSymbolTableIterator* it = nullptr;
  table->newIterator(it);
  for (; it && !it->done(); it->step()) {
    GcDbObjectId id;
    it->getRecordId(id);
    if (used.count(id)) continue;
    GcDbSymbolTableRecord* rec = nullptr;
    if (it->getRecord(rec, GcDb::kForWrite) != Gcad::eOk) continue;
    std::u16string name = rec->getName();
    if (!keep(rec) && wildMatch(pattern, name) && !declined.count(name)) {
      if (!confirmed(verify, what, name)) declined.insert(name);
      else if (rec->erase() == Gcad::eOk) purged.push_back(name);
    }
    rec->close();
  }
  delete it;
  return purged;
}

int purgeCommand() {
  gcedInitGet(0, u"Blocks LAyers All");
  GcChar kind[134];
  int rc = gcedGetKword(u"Enter type of unused objects to purge [Blocks/LAyers/All]:", kind);
  if (rc != RTNORM) return rc == RTNONE ? RTNORM : rc;
  GcChar names[512];
  rc = gcedGetString(0, u"Enter name(s) to purge <*>:", names, 512);
  if (rc != RTNORM) return rc;
  std::u16string pattern = names[0] ? names : u"*";
  gcedInitGet(0, u"Yes No");
  GcChar verifyAnswer[134];
  rc = gcedGetKword(u"Verify each name to be purged? [Yes/No] <Y>:", verifyAnswer);
  if (rc == RTCAN) return rc;
  // Enter takes the default: verify.
  bool verify = rc == RTNONE || std::u16string(verifyAnswer) == u"Yes";
  GcDbDatabase* db = gcdbHostApplicationServices()->workingDatabase();
  if (!db) return RTERROR;
  std::u16string k = kind;
  // A block that was in use only by a purged block is purged on the next
  // round; a name the user kept is not asked about again.
  std::set<std::u16string> declined;
  for (bool again = true; again;) {
    again = false;
    IdSet blocks, layers;
    referenced(db, blocks, layers);
    if (k == u"Blocks" || k == u"All") {
      GcDbBlockTable* table = nullptr;
      if (db->getBlockTable(table, GcDb::kForRead) == Gcad::eOk) {
        for (const auto& n : purgeTable(table, pattern, blocks, [](GcDbSymbolTableRecord* r) {
               auto* b = static_cast<GcDbBlockTableRecord*>(r);
               return b->isLayout() || b->isFromExternalReference();
             }, verify, u"block", declined)) {
          session().log(LogEntry::Note, u"Deleting block \"" + n + u"\".");
          again = true;
        }
        table->close();
      }
    }
    if (k == u"LAyers" || k == u"All") {
      GcDbLayerTable* table = nullptr;
      if (db->getLayerTable(table, GcDb::kForRead) == Gcad::eOk) {
        for (const auto& n : purgeTable(table, pattern, layers, [](GcDbSymbolTableRecord* r) {
               return upper(r->getName()) == u"DEFPOINTS";
             }, verify, u"layer", declined))
          session().log(LogEntry::Note, u"Deleting layer \"" + n + u"\".");
        table->close();
      }
    }
  }
  return RTNORM;
}

}  // namespace

HostCommand purgeHostCommand() { return purgeCommand; }

}  // namespace vl::editor
