#include "services/layerslots/layer_slots.h"

#include <memory>
#include <vector>

#include "dispatch/remap/remap_keys.h"
#include "text/boundary_text.h"
#include "text/text_conversion.h"
#include "gcdb/GcDbDatabase.h"
#include "gcdb/GcDbSymbolTables.h"
#include "gcdb/gcads.h"
#include "resbuf/chain.h"
#include "resbuf/chain_walk.h"
#include "resbuf/host_chain.h"
#include "resbuf/id_text.h"
#include "services/layerkeys/layer_key_mapping.h"
#include "services/layerkeys/layer_keys.h"
#include "services/layers/layer_map.h"
#include "services/layers/layer_map_services.h"
#include "services/reactors/editor_reactor.h"
#include "table/export2d.h"
#include "dispatch/wrappers/variable_wrappers.h"
#include "table/result_codes.h"

namespace {


GcDbDatabase* working() { return gcdbHostApplicationServices()->workingDatabase(); }

// The layer record of a name, opened for `mode`; null when missing.
GcDbLayerTableRecord* openLayer(GcDbLayerTable* table, const std::u16string& name, GcDb::OpenMode mode) {
  GcDbSymbolTableRecord* record = nullptr;
  if (table->getAt(name.c_str(), record, mode) != Gcad::eOk) return nullptr;
  auto* layer = GcDbLayerTableRecord::cast(record);
  if (!layer) record->close();
  return layer;
}

int layerWeight(const std::u16string& name) {
  GcDbDatabase* db = working();
  GcDbLayerTable* table = nullptr;
  if (!db || db->getLayerTable(table, GcDb::kForRead) != Gcad::eOk) return -1;
  int weight = -1;
  if (GcDbLayerTableRecord* layer = openLayer(table, name, GcDb::kForRead)) {
    weight = int(layer->lineWeight());
    layer->close();
  }
  table->close();
  return weight;
}

resbuf_16*& kept() {
  static resbuf_16* record = nullptr;
  return record;
}

}  // namespace

std::string mapLayerKey(const char* keyOrName, bool create, bool* created) {
  if (!keyOrName) return std::string();
  if (!layerKeyMapping()) return keyOrName;
  layerMap* map = resolutionLayerMap();
  layerInfo record;
  if (!map || !map->find(keyOrName, &record)) return keyOrName;
  if (create) {
    bool added = false;
    dwgDBase::create_layer(&added, map, nullptr, keyOrName, nullptr);
    if (added && created) *created = true;
  }
  return record.name;
}

std::u16string mapLayerKeyW(const WCHAR* keyOrName, bool create, bool* created) {
  if (!keyOrName) return std::u16string();
  if (!layerKeyMapping()) return keyOrName;
  return threadCodePageToWide(mapLayerKey(wideToThreadCodePage(keyOrName).c_str(), create, created).c_str());
}

void keepLayerRecord(resbuf_16* record) {
  if (kept() && kept() != record) freeResbufA(kept(), false);
  kept() = record;
}

resbuf_16* keptLayerRecord() { return kept(); }

resbuf_16* alt_layerfind(const char* keyOrName) {
  if (!keyOrName) return nullptr;
  keepLayerRecord(nullptr);
  std::string name = keyOrName;
  if (layerMap* map = resolutionLayerMap()) {
    layerInfo record;
    if (map->find(keyOrName, &record)) name = record.name;
  }
  resbuf_16* record = util_acdbTblSearch("LAYER", name.c_str());
  if (!record) return nullptr;
  if (!convertIdGroups(record, IdGroupsTo::Text)) {
    freeResbufA(record, true);
    return nullptr;
  }
  resbuf_16* last = record;
  bool hasWeight = false;
  for (resbuf_16* r = record; r; r = r->rbnext) {
    hasWeight |= r->restype == 370;
    last = r;
  }
  if (!hasWeight) {
    WideArgument wideName(name.c_str());
    last->rbnext = buildResbufA(0, 370, layerWeight(wideName.get() ? wideName.get() : u""), -9);
  }
  for (resbuf_16* r = record; r; r = r->rbnext)
    if (r->restype == 2) {
      util_setString(&r->resval.rstring, keyOrName);
      break;
    }
  keepLayerRecord(record);
  return record;
}

gds_resbuf* alt_layerfindW(const WCHAR* keyOrName) {
  if (!keyOrName) return nullptr;
  NarrowResult narrow(keyOrName);
  resbuf_16* record = alt_layerfind(narrow.get());
  return record ? rbNarrowToHost(record) : nullptr;
}

int SetCurrentLayerW(const WCHAR* keyOrName) {
  if (!keyOrName) return RTERROR;
  bool created = false;
  std::u16string name = mapLayerKeyW(keyOrName, true, &created);
  GcDbDatabase* db = working();
  GcDbLayerTable* table = nullptr;
  if (!db || db->getLayerTable(table, GcDb::kForRead) != Gcad::eOk) return RTERROR;
  GcDbObjectId id;
  Gcad::ErrorStatus es = table->getAt(name.c_str(), id);
  table->close();
  if (es != Gcad::eOk || db->setClayer(id) != Gcad::eOk) return RTERROR;
  if (created) gcApplyCurDwgLayerTableChanges();
  return RTNORM;
}

int SetCurrentLayer(const char* keyOrName) {
  WideArgument wide(keyOrName);  // null stays null
  return SetCurrentLayerW(wide.get());
}

int SetLayerStatesW(const WCHAR** keysOrNames, int count, unsigned flags) {
  GcDbDatabase* db = working();
  GcDbLayerTable* table = nullptr;
  if (!keysOrNames || !db || db->getLayerTable(table, GcDb::kForRead) != Gcad::eOk) return 0;
  bool changed = false;
  for (int i = 0; i < count; ++i) {
    if (!keysOrNames[i]) continue;
    bool created = false;
    std::u16string name = mapLayerKeyW(keysOrNames[i], false, nullptr);
    if (!table->has(name.c_str())) {
      if (!(flags & kLayerRetryMapped)) continue;
      // Creating the layer writes the table: the reading stops meanwhile.
      table->close();
      name = mapLayerKeyW(keysOrNames[i], true, &created);
      if (db->getLayerTable(table, GcDb::kForRead) != Gcad::eOk) {
        table = nullptr;
        break;
      }
      changed |= created;
      if (!table->has(name.c_str())) continue;
    }
    GcDbLayerTableRecord* layer = openLayer(table, name, GcDb::kForWrite);
    if (!layer) continue;
    if (unsigned v = flags & kLayerVisibility) {
      layer->setIsOff(v == 3);
      changed = true;
    }
    if (unsigned f = flags & kLayerFreezing) {
      layer->setIsFrozen(f == 12);
      changed = true;
    }
    if (unsigned l = flags & kLayerLocking) {
      layer->setIsLocked(l == 48);
      changed = true;
    }
    layer->close();
  }
  if (table) table->close();
  if ((flags & kLayerApplyChanges) && changed) gcApplyCurDwgLayerTableChanges();
  return 0;
}

int SetLayerStates(const char** keysOrNames, int count, unsigned flags) {
  if (!keysOrNames || count <= 0) return SetLayerStatesW(nullptr, 0, flags);
  std::vector<std::unique_ptr<WideArgument>> texts;
  std::vector<const WCHAR*> wide;
  for (int i = 0; i < count; ++i) {
    texts.push_back(std::make_unique<WideArgument>(keysOrNames[i]));
    wide.push_back(texts.back()->get());
  }
  return SetLayerStatesW(wide.data(), count, flags);
}

int SetLayerStateW(const WCHAR* keyOrName, unsigned flags) {
  const WCHAR* one[] = {keyOrName};
  return SetLayerStatesW(one, 1, flags);
}

int SetLayerState(const char* keyOrName, unsigned flags) {
  const char* one[] = {keyOrName};
  return SetLayerStates(one, 1, flags);
}

int SetNextCommandLayerW(const WCHAR* layerKey, const WCHAR* dimensionStyle) {
  if (!layerKey) return RTERROR;
  std::string key = wideToThreadCodePage(layerKey);
  applyRemapKeys(key);
  std::u16string name = mapLayerKeyW(threadCodePageToWide(key.c_str()).c_str(), true, nullptr);
  GcDbDatabase* db = working();
  GcDbLayerTable* table = nullptr;
  if (!db || db->getLayerTable(table, GcDb::kForRead) != Gcad::eOk) return RTERROR;
  GcDbObjectId id;
  Gcad::ErrorStatus es = table->getAt(name.c_str(), id);
  table->close();
  if (es != Gcad::eOk) return RTERROR;
  armNextCommandLayer(id, dimensionStyle);
  return RTNORM;
}

int SetNextCommandLayer(const char* layerKey, const char* dimensionStyle) {
  WideArgument key(layerKey), style(dimensionStyle);  // null stays null
  return SetNextCommandLayerW(key.get(), style.get());
}

void fillLayerSlots(Export2D& t) {
  t.alt_layerfind = alt_layerfind;
  t.alt_layerfindW = alt_layerfindW;
  t.SetCurrentLayer = SetCurrentLayer;
  t.SetCurrentLayerW = SetCurrentLayerW;
  t.SetLayerState = SetLayerState;
  t.SetLayerStateW = SetLayerStateW;
  t.SetLayerStates = SetLayerStates;
  t.SetLayerStatesW = SetLayerStatesW;
  t.SetNextCommandLayer = SetNextCommandLayer;
  t.SetNextCommandLayerW = SetNextCommandLayerW;
}
