#include "services/layers/stored_layer_keys.h"

#include <string>

#include "text/boundary_text.h"
#include "gcdb/GcDbDatabase.h"
#include "gcdb/GcDbEntities.h"
#include "gcdb/GcDbSymbolTables.h"
#include "gcdb/gcads.h"
#include "services/layers/layer_map_host.h"
#include "dispatch/wrappers/entity_classes.h"
#include "dispatch/wrappers/entity_wrappers.h"
#include "dispatch/wrappers/host_context.h"

namespace {

GcDbDatabase* working() { return gcdbHostApplicationServices()->workingDatabase(); }

// One run as the XData of a point: the application, then the items.
gds_resbuf* runXData(const std::vector<layerKeyItem>& sequence, std::size_t from, std::size_t to) {
  WideArgument app(kLayerKeysApp);
  gds_resbuf* head = gcutBuildList(1001, app.get(), 0);
  gds_resbuf* tail = head;
  for (std::size_t i = from; i < to && tail; ++i) {
    const layerKeyItem& item = sequence[i];
    gds_resbuf* next = nullptr;
    if (item.group == kLayerKeyNumber) {
      next = gcutBuildList(1071, static_cast<std::int32_t>(item.number), 0);
    } else {
      WideArgument text(item.text.c_str());
      next = gcutBuildList(1000, text.get() ? text.get() : u"", 0);
    }
    tail->rbnext = next;
    tail = next;
  }
  if (!tail) {
    gcutRelRb(head);
    return nullptr;
  }
  return head;
}

}  // namespace

std::optional<std::vector<layerKeyItem>> readStoredLayerKeys() {
  HostCallGuard guard;
  GcDbDatabase* db = working();
  GcDbBlockTable* table = nullptr;
  if (!db || db->getBlockTable(table, GcDb::kForRead) != Gcad::eOk) return std::nullopt;
  GcDbSymbolTableRecord* record = nullptr;
  Gcad::ErrorStatus es = table->getAt(kLayerKeysBlock, record, GcDb::kForRead);
  table->close();
  if (es != Gcad::eOk || !record) return std::nullopt;
  auto* block = GcDbBlockTableRecord::cast(record);
  std::vector<layerKeyItem> sequence;
  bool anyEntity = false;
  GcDbBlockTableRecordIterator* it = nullptr;
  if (block && block->newIterator(it) == Gcad::eOk) {
    for (; !it->done(); it->step()) {
      GcDbObjectId id;
      if (it->getEntityId(id) != Gcad::eOk) continue;
      anyEntity = true;
      gds_resbuf* xdata = util_getLayerKeyTag(id);
      for (gds_resbuf* r = xdata ? xdata->rbnext : nullptr; r; r = r->rbnext) {
        layerKeyItem item;
        if (r->restype == 1071) {
          item.group = kLayerKeyNumber;
          item.number = int(r->resval.rlong);
        } else if (r->restype == 1000) {
          NarrowResult text(r->resval.rstring ? r->resval.rstring : u"");
          item.text = text.get() ? text.get() : "";
        } else {
          continue;
        }
        sequence.push_back(std::move(item));
      }
      gcutRelRb(xdata);
    }
    delete it;
  }
  record->close();
  if (!anyEntity) return std::nullopt;
  return sequence;
}

bool writeStoredLayerKeys(const std::vector<layerKeyItem>& sequence) {
  HostCallGuard guard;
  GcDbDatabase* db = working();
  if (!db) return false;
  util_regApp(kLayerKeysApp, db);
  GcDbBlockTable* table = nullptr;
  if (db->getBlockTable(table, GcDb::kForWrite) != Gcad::eOk) return false;
  GcDbBlockTableRecord* block = nullptr;
  GcDbSymbolTableRecord* record = nullptr;
  if (table->getAt(kLayerKeysBlock, record, GcDb::kForWrite) == Gcad::eOk && record) {
    block = GcDbBlockTableRecord::cast(record);
    GcDbBlockTableRecordIterator* it = nullptr;
    if (block && block->newIterator(it) == Gcad::eOk) {
      for (; !it->done(); it->step()) {
        GcDbEntity* entity = nullptr;
        if (it->getEntity(entity, GcDb::kForWrite) != Gcad::eOk) continue;
        entity->erase();
        entity->close();
      }
      delete it;
    }
  } else {
    block = new GcDbBlockTableRecord;
    block->setName(kLayerKeysBlock);
    if (table->add(block) != Gcad::eOk) {
      delete block;
      table->close();
      return false;
    }
  }
  table->close();
  bool appended = false;
  for (std::size_t from = 0; from < sequence.size(); from += kLayerKeyRun) {
    std::size_t to = std::min(sequence.size(), from + kLayerKeyRun);
    gds_resbuf* xdata = runXData(sequence, from, to);
    auto* point = new GcDbPoint(GcGePoint3d(0, 0, 0));
    point->setDatabaseDefaults(db);
    appended = xdata && point->setXData(xdata) == Gcad::eOk && block->appendGcDbEntity(point) == Gcad::eOk;
    gcutRelRb(xdata);
    if (!appended) {
      delete point;
      break;
    }
    point->close();
  }
  block->close();
  return appended;
}
