// The points of the stored-settings block in the working drawing.
#include <cstdlib>
#include <cstring>
#include <vector>

#include "dispatch/drawing_settings/stored_settings.h"
#include "gcdb/GcDbDatabase.h"
#include "gcdb/GcDbEntities.h"
#include "gcdb/GcDbSymbolTables.h"
#include "gcdb/gcads.h"
#include "resbuf/chain.h"
#include "resbuf/host_chain.h"
#include "text/boundary_text.h"
#include "dispatch/wrappers/entity_wrappers.h"
#include "dispatch/wrappers/host_context.h"

namespace {

// The entity names of the block's entities, in order.
std::vector<GcDbObjectId> blockEntities(GcDbDatabase* db) {
  std::vector<GcDbObjectId> ids;
  GcDbBlockTable* table = nullptr;
  if (db->getBlockTable(table, GcDb::kForRead) != Gcad::eOk || !table)
    return ids;
  WideArgument name(kStoredSettingsBlock);
  GcDbSymbolTableRecord* found = nullptr;
  if (table->getAt(name, found, GcDb::kForRead) == Gcad::eOk && found) {
    if (auto* block = GcDbBlockTableRecord::cast(found)) {
      GcDbBlockTableRecordIterator* it = nullptr;
      block->newIterator(it);
      for (; it && !it->done(); it->step()) {
        GcDbObjectId id;
        if (it->getEntityId(id) == Gcad::eOk)
          ids.push_back(id);
      }
      delete it;
    }
    found->close();
  }
  table->close();
  return ids;
}

// Opens the block for write, made when missing, emptied when present.
GcDbBlockTableRecord* emptiedBlock(GcDbBlockTable* table) {
  WideArgument name(kStoredSettingsBlock);
  GcDbSymbolTableRecord* found = nullptr;
  if (table->getAt(name, found, GcDb::kForWrite) == Gcad::eOk && found) {
    auto* block = GcDbBlockTableRecord::cast(found);
    if (!block) {
      found->close();
      return nullptr;
    }
    GcDbBlockTableRecordIterator* it = nullptr;
    block->newIterator(it);
    for (; it && !it->done(); it->step()) {
      GcDbEntity* entity = nullptr;
      if (it->getEntity(entity, GcDb::kForWrite) == Gcad::eOk && entity) {
        entity->erase();
        entity->close();
      }
    }
    delete it;
    return block;
  }
  auto* block = new GcDbBlockTableRecord;
  block->setName(name);
  if (table->add(block) != Gcad::eOk) {
    delete block;
    return nullptr;
  }
  return block;
}

// A point at the origin with the chain's XData from its 1001 group on.
bool appendPoint(GcDbBlockTableRecord* block, const resbuf_16* chain) {
  const resbuf_16* xdata = chain;
  while (xdata && xdata->restype != 1001)
    xdata = xdata->rbnext;
  auto* point = new GcDbPoint(GcGePoint3d(0, 0, 0));
  if (xdata) {
    gds_resbuf* wide = rbNarrowToHost(xdata);
    if (!wide) {
      delete point;
      return false;
    }
    point->setXData(wide);
    freeResbufA(wide, true);
  }
  if (block->appendGcDbEntity(point) != Gcad::eOk) {
    delete point;
    return false;
  }
  point->close();
  return true;
}

}  // namespace

resbuf_16** readStoredChains(int* count) {
  *count = 0;
  GcDbDatabase* db = util_workingDatabase();
  if (!db)
    return nullptr;
  HostCallGuard guard;
  std::vector<GcDbObjectId> ids = blockEntities(db);
  if (ids.empty())
    return nullptr;
  resbuf_16* all = buildResbufA(1, RTSTR, "*", 0);
  auto** chains = static_cast<resbuf_16**>(std::malloc(ids.size() * sizeof(resbuf_16*)));
  if (!chains || !all) {
    std::free(chains);
    freeResbufA(all, true);
    return nullptr;
  }
  for (GcDbObjectId id : ids) {
    gds_name name;
    if (gcdbGetAdsName(name, id) != Gcad::eOk)
      continue;
    if (resbuf_16* chain = util_acdbEntGetX(name, all))
      chains[(*count)++] = chain;
  }
  freeResbufA(all, true);
  if (*count == 0) {
    std::free(chains);
    return nullptr;
  }
  return chains;
}

bool writeStoredChains(resbuf_16* const* chains, int count) {
  GcDbDatabase* db = util_workingDatabase();
  if (!db)
    return false;
  HostCallGuard guard;
  GcDbBlockTable* table = nullptr;
  if (db->getBlockTable(table, GcDb::kForWrite) != Gcad::eOk || !table)
    return false;
  util_regApp(kStoredSettingsApp, db);
  GcDbBlockTableRecord* block = emptiedBlock(table);
  bool lastAdded = false;
  if (block) {
    for (int i = 0; i < count; ++i)
      lastAdded = appendPoint(block, chains[i]);
    block->close();
  }
  table->close();
  return lastAdded;
}
