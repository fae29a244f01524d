#include "services/layerkeys/layer_keys.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "dispatch/remap/remap_keys.h"
#include "text/boundary_text.h"
#include "gcdb/GcDbDatabase.h"
#include "gcdb/GcDbSymbolTables.h"
#include "gcdb/gcads.h"
#include "gced/gced.h"
#include "services/layers/layer_map.h"
#include "services/layers/layer_map_services.h"
#include "services/linetypes/linetype_host.h"
#include "table/export2d.h"
#include "report/assert_report.h"
#include "dispatch/wrappers/host_context.h"

namespace {

void (*g_prepareDrawing)() = nullptr;

std::vector<std::string>& usedKeys() {
  static std::vector<std::string> keys;
  return keys;
}

bool sameNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

void copyOut(const std::string& text, char* buffer, int size) {
  if (!buffer || size <= 0) return;
  std::size_t length = std::min(text.size(), std::size_t(size - 1));
  text.copy(buffer, length);
  buffer[length] = 0;
}

GcDbDatabase* orWorking(GcDbDatabase* db) {
  return db ? db : gcdbHostApplicationServices()->workingDatabase();
}

bool linetypeIdOf(GcDbDatabase* db, const WCHAR* name, GcDbObjectId& id) {
  GcDbLinetypeTable* table = nullptr;
  if (db->getLinetypeTable(table, GcDb::kForRead) != Gcad::eOk) return false;
  bool found = table->getAt(name, id) == Gcad::eOk;
  table->close();
  return found;
}

std::string nameOfKey(const char* key) {
  std::string name = key;
  if (layerMap* map = resolutionLayerMap()) {
    layerInfo record;
    if (map->find(key, &record)) name = record.name;
  }
  return name;
}

// One call's string arguments, in order.
std::vector<std::string> stringArguments() {
  std::vector<std::string> strings;
  for (const gds_resbuf* r = gcedGetArgs(); r; r = r->rbnext)
    if (r->restype == RTSTR && r->resval.rstring) strings.emplace_back(NarrowResult(r->resval.rstring).get());
  return strings;
}

int returnText(const std::string& text) {
  WideArgument wide(text.c_str());
  gcedRetStr(wide.get() ? wide.get() : u"");
  return RTNORM;
}

}  // namespace

namespace dwgDBase {

void create_ltype(GcDbDatabase* db, const char* linetypeName, GcDbObjectId* id) {
  HostCallGuard guard;
  db = orWorking(db);
  GcDbObjectId found;
  if (db && linetypeName) {
    WideArgument name(linetypeName);
    if (name.get() && !linetypeIdOf(db, name, found)) {
      try {
        const linetypeHost& host = currentLinetypeHost();
        std::u16string file = host.findStdLinetypeFile ? host.findStdLinetypeFile() : std::u16string();
        if (db->loadLineTypeFile(name, file.c_str()) == Gcad::eOk) linetypeIdOf(db, name, found);
      } catch (...) {
        assertFailed(u"acaddep", 6204, u"", u"", u"dwgDBase::create_ltype");
      }
      if (found.isNull()) {
        GcDbLinetypeTable* table = nullptr;
        if (db->getLinetypeTable(table, GcDb::kForWrite) == Gcad::eOk) {
          auto* record = new GcDbLinetypeTableRecord;
          record->setName(name);
          if (table->add(found, record) == Gcad::eOk) record->close();
          else delete record;
          table->close();
        }
      }
    }
  }
  if (id) *id = found;
}

void create_layer(bool* added, layerMap* map, GcDbDatabase* db, const char* key,
                  std::string* layerName) {
  HostCallGuard guard;
  db = orWorking(db);
  if (!key) return;
  if (layerName) *layerName = key;
  if (!db) return;
  layerInfo record;
  record.name = key;
  if (map && map->find(key, &record)) {
    if (layerName) *layerName = record.name;
  } else {
    record = layerInfo();
    record.name = key;
  }
  WideArgument name(record.name.c_str());
  if (!name.get()) return;
  GcDbLayerTable* table = nullptr;
  if (db->getLayerTable(table, GcDb::kForWrite) != Gcad::eOk) return;
  if (table->has(name)) {
    table->close();
    return;
  }
  auto* layer = new GcDbLayerTableRecord;
  layer->setName(name);
  layer->setColor(GcCmColor::fromIndex(std::abs(record.colour)));
  layer->setIsFrozen((record.flags & 4) != 0);
  layer->setIsLocked((record.flags & 1) != 0);
  layer->setIsOff(record.colour < 0);
  layer->setIsPlottable((record.plot & 1) != 0);
  layer->setLineWeight(static_cast<GcDb::LineWeight>(record.lineWeight));
  GcDbObjectId linetype;
  create_ltype(db, record.linetype.c_str(), &linetype);
  if (!linetype.isNull()) layer->setLinetypeObjectId(linetype);
  layer->setVPDFLT(false);
  bool owned = true;
  try {
    if (table->add(layer) == Gcad::eOk) owned = false;
  } catch (...) {
    assertFailed(u"acaddep", 6299, u"", u"", u"dwgDBase::create_layer");
  }
  if (owned) delete layer;  // the table refused it
  else layer->close();
  if (added) *added = true;
  table->close();
}

}  // namespace dwgDBase

bool GetLayerName(const char* key, char* name, int nameSize, int remember) {
  if (!key) return false;
  copyOut(nameOfKey(key), name, nameSize);
  if (remember) {
    auto& keys = usedKeys();
    if (std::none_of(keys.begin(), keys.end(), [&](const std::string& k) { return sameNoCase(k, key); }))
      keys.emplace_back(key);
  }
  return true;
}

bool GetLayerKey(const char* layerName, char* key, int keySize) {
  if (!layerName) return false;
  std::string found = layerName;
  if (layerMap* map = resolutionLayerMap()) map->findKey(layerName, &found);
  copyOut(found, key, keySize);
  return true;
}

bool CreateUsedLayers(int create) {
  if (create) {
    bool added = false;
    for (const std::string& key : usedKeys())
      dwgDBase::create_layer(&added, resolutionLayerMap(), nullptr, key.c_str(), nullptr);
    if (added) gcApplyCurDwgLayerTableChanges();
  }
  usedKeys().clear();
  return true;
}

bool CreateLayersByKeys(unsigned count, const char** keys) {
  bool added = false;
  for (unsigned i = 0; keys && i < count; ++i)
    dwgDBase::create_layer(&added, resolutionLayerMap(), nullptr, keys[i], nullptr);
  if (added) gcApplyCurDwgLayerTableChanges();
  return true;
}

void setLayerKeyDrawingPreparation(void (*prepare)()) { g_prepareDrawing = prepare; }

int VL_KEY() {
  std::vector<std::string> strings = stringArguments();
  if (g_prepareDrawing) g_prepareDrawing();  // the drawing prepared, the layer maps reloaded
  if (strings.empty()) return returnText("");
  std::string key = strings.back().substr(0, kLispKeySize - 1);
  applyRemapKeys(key);
  const char* keys[] = {key.c_str()};
  CreateLayersByKeys(1, keys);
  char name[kLispKeySize];
  GetLayerName(key.c_str(), name, sizeof name, 0);
  return returnText(name);
}

std::string layerNamesOfKeyLists(std::vector<std::string> texts) {
  std::string result;
  for (std::string& text : texts) {
    applyRemapKeys(text);
    std::size_t start = 0;
    while (start < text.size()) {
      std::size_t comma = text.find(',', start);
      std::string piece = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
      if (!result.empty()) result += ',';
      char name[kLispKeySize];
      GetLayerName(piece.c_str(), name, sizeof name, 0);
      result += name;
      if (comma == std::string::npos) break;
      start = comma + 1;
    }
  }
  if (result.size() > kLispNamesSize - 1) result.resize(kLispNamesSize - 1);
  return result;
}

int VL_KEY_NC() {
  std::vector<std::string> strings = stringArguments();
  if (g_prepareDrawing) g_prepareDrawing();
  return returnText(layerNamesOfKeyLists(std::move(strings)));
}

void fillLayerKeySlots(Export2D& t) {
  t.GetLayerName = GetLayerName;
  t.GetLayerKey = GetLayerKey;
  t.CreateUsedLayers = CreateUsedLayers;
  t.CreateLayersByKeys = CreateLayersByKeys;
}
