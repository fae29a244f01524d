#include "services/builders/list_preparation.h"

#include "text/boundary_text.h"
#include "text/text_conversion.h"
#include "gcdb/GcDbDatabase.h"
#include "gcdb/GcDbSymbolTables.h"
#include "gcdb/gcads.h"
#include "resbuf/chain.h"
#include "services/builders/builders.h"
#include "services/builders/dxf_builder.h"
#include "services/builders/list_records.h"
#include "services/layerkeys/layer_key_mapping.h"
#include "services/layerkeys/layer_keys.h"
#include "services/layers/layer_map_services.h"
#include "dispatch/wrappers/entity_wrappers.h"
#include "dispatch/wrappers/host_context.h"
#include "dispatch/wrappers/variable_wrappers.h"

using builders::equalsNoCase;

namespace {

constexpr short kApplication = 1001;
constexpr short kXDataString = 1000;
constexpr short kXDataLayer = 1003;
constexpr short kLayer = 8;
constexpr short kLinetypeScale = 48;
constexpr char kKeyApplication[] = "VL_KEY";

bool holdsText(const resbuf_16* rb) { return rb && rb->resval.rstring; }

void addUnique(std::vector<std::string>& names, const char* text) {
  for (const std::string& name : names)
    if (equalsNoCase(name.c_str(), text)) return;
  names.emplace_back(text);
}

// The first (1001 "VL_KEY") record and the record before it.
resbuf_16* findKeyPair(resbuf_16* list, resbuf_16** before, bool* marker, resbuf_16** last) {
  resbuf_16* previous = nullptr;
  for (resbuf_16* rb = list; rb; previous = rb, rb = rb->rbnext) {
    if (rb->restype == -3 && marker) *marker = true;
    if (rb->restype == kApplication && holdsText(rb) && equalsNoCase(rb->resval.rstring, kKeyApplication)) {
      if (before) *before = previous;
      return rb;
    }
    if (last) *last = rb;
  }
  return nullptr;
}

}  // namespace

void layerKeysToNames(const layerMap* map, resbuf_16* list, std::vector<layerInfo>& used,
                      std::vector<std::string>& unknown) {
  if (!list) return;
  resbuf_16* before = nullptr;
  resbuf_16* last = nullptr;
  bool marker = false;
  resbuf_16* pair = findKeyPair(list, &before, &marker, &last);
  if (!pair)
    for (last = list; last->rbnext; last = last->rbnext) {
    }
  for (resbuf_16* rb = list; rb; rb = rb->rbnext) {
    if ((rb->restype != kLayer && rb->restype != kXDataLayer) || !holdsText(rb)) continue;
    std::string key = rb->resval.rstring;
    layerInfo record;
    bool found = map && map->find(key, &record);
    if (found) {
      if (rb->restype == kLayer) {
        if (pair && pair->rbnext) {
          resbuf_16* value = pair->rbnext;
          if (value->restype == kXDataString || value->restype == kXDataLayer) {
            builders::setRecordText(value, key.c_str());
          } else if (resbuf_16* text = builders::newStringRecord(kXDataString, key.c_str())) {
            text->rbnext = value->rbnext;
            value->rbnext = nullptr;
            freeResbufA(value, false);
            pair->rbnext = text;
          }
        } else if (!pair) {
          resbuf_16* tail = list;
          while (tail->rbnext) tail = tail->rbnext;
          if (!marker) {
            if (resbuf_16* dash = newResbufA()) {
              dash->restype = -3;
              tail->rbnext = dash;
              tail = dash;
              marker = true;
            }
          }
          resbuf_16* app = builders::newStringRecord(kApplication, kKeyApplication);
          resbuf_16* text = builders::newStringRecord(kXDataString, key.c_str());
          if (app && text) {
            tail->rbnext = app;
            app->rbnext = text;
            pair = app;
            before = tail;
          } else {
            freeResbufA(app, false);
            freeResbufA(text, false);
          }
        }
      }
      builders::setRecordText(rb, record.name.c_str());
      bool listed = false;
      for (const layerInfo& u : used) listed = listed || equalsNoCase(u.name.c_str(), record.name.c_str());
      if (!listed) used.push_back(record);
    } else {
      if (rb->restype == kLayer && pair && before) {
        resbuf_16* value = pair->rbnext;
        before->rbnext = value ? value->rbnext : nullptr;
        if (value) value->rbnext = nullptr;
        pair->rbnext = value;
        freeResbufA(pair, false);
        pair = nullptr;
      }
      addUnique(unknown, key.c_str());
    }
  }
}

void layerNamesToKeys(const layerMap* map, resbuf_16* list) {
  if (!map || !list) return;
  resbuf_16* pair = findKeyPair(list, nullptr, nullptr, nullptr);
  const resbuf_16* keyRecord = pair ? pair->rbnext : nullptr;
  for (resbuf_16* rb = list; rb; rb = rb->rbnext) {
    if ((rb->restype != kLayer && rb->restype != kXDataLayer) || !holdsText(rb)) continue;
    std::string replacement;
    layerInfo record;
    if (holdsText(keyRecord) && map->find(keyRecord->resval.rstring, &record) &&
        equalsNoCase(record.name.c_str(), rb->resval.rstring)) {
      replacement = keyRecord->resval.rstring;
    } else if (!map->findKey(rb->resval.rstring, &replacement)) {
      continue;
    }
    builders::setRecordText(rb, replacement.c_str());
  }
}

namespace dxfBuilderPreparation {

void applyLayerKeys(selectionBuffer& builder, layerMap* map) {
  std::vector<layerInfo> used;
  std::vector<std::string> unknown;
  std::vector<std::string> linetypes;
  for (ListKind kind : {ListKind::Block, ListKind::Entity})
    for (resbuf_16* list : builder.lists(kind)) {
      const resbuf_16* linetype = builders::findCode(list, 6);
      if (holdsText(linetype)) addUnique(linetypes, linetype->resval.rstring);
      layerKeysToNames(map, list, used, unknown);
    }
  for (const layerInfo& record : used) addUnique(linetypes, record.linetype.c_str());
  for (const std::string& linetype : linetypes) dwgDBase::create_ltype(nullptr, linetype.c_str(), nullptr);
  bool added = false;
  for (const layerInfo& record : used) {
    std::string key;
    if (map) map->findKey(record.name, &key);
    dwgDBase::create_layer(&added, map, nullptr, key.c_str(), nullptr);
  }
  for (const std::string& name : unknown)
    if (!name.empty()) dwgDBase::create_layer(&added, map, nullptr, name.c_str(), nullptr);
  if (added) gcApplyCurDwgLayerTableChanges();
}

void registerApplications(selectionBuffer& builder) {
  std::vector<std::string> applications;
  for (ListKind kind : {ListKind::Block, ListKind::Entity})
    for (resbuf_16* list : builder.lists(kind))
      for (const resbuf_16* rb = list; rb; rb = rb->rbnext)
        if (rb->restype == kApplication && holdsText(rb)) addUnique(applications, rb->resval.rstring);
  GcDbDatabase* db = gcdbHostApplicationServices()->workingDatabase();
  for (const std::string& name : applications) util_regApp(name.c_str(), db);
}

void createTextStyles(selectionBuffer& builder) {
  std::vector<std::string> styles;
  for (ListKind kind : {ListKind::Entity, ListKind::Block})
    for (resbuf_16* list : builder.lists(kind)) {
      const resbuf_16* type = builders::findCode(list, 0);
      if (!holdsText(type)) continue;
      std::string_view name = type->resval.rstring;
      if (name != "MTEXT" && name != "TEXT" && name != "ATTRIB" && name != "ATTDEF") continue;
      const resbuf_16* style = builders::findCode(type->rbnext, 7);
      if (holdsText(style)) addUnique(styles, style->resval.rstring);
    }
  std::vector<const char*> names;
  for (const std::string& style : styles) names.push_back(style.c_str());
  createMissingTextStyles(int(names.size()), names.data());
}

}  // namespace dxfBuilderPreparation

void applyKeyMappingToBuffer(const layerMap* map) {
  selectionBuffer* buffer = currentSelectionBuffer();
  if (!layerKeyMapping() || !buffer) return;
  for (ListKind kind : {ListKind::Block, ListKind::Entity})
    for (resbuf_16* list : buffer->lists(kind)) layerNamesToKeys(map, list);
}

int createMissingTextStyles(int count, const char* const* names) {
  HostCallGuard guard;
  GcDbDatabase* db = gcdbHostApplicationServices()->workingDatabase();
  GcDbTextStyleTable* table = nullptr;
  if (!db || !names || db->getTextStyleTable(table, GcDb::kForWrite) != Gcad::eOk) return 0;
  for (int i = 0; i < count; ++i) {
    WideArgument name(names[i]);
    if (!name.get() || table->has(name.get())) continue;
    auto* style = new GcDbTextStyleTableRecord;
    style->setName(name.get());
    style->setFileName(u"IC-SIMPLEX.SHX");
    style->setTextSize(0.0);
    style->setXScale(0.8);
    style->setObliquingAngle(0.0);
    if (table->add(style) == Gcad::eOk) style->close();
    else delete style;
  }
  table->close();
  return 0;
}

void applyLinetypeScale(selectionBuffer& lists, double factor) {
  for (ListKind kind : {ListKind::Entity, ListKind::Block})
    for (resbuf_16* list : lists.lists(kind)) {
      if (resbuf_16* scale = builders::findCode(list, kLinetypeScale)) {
        scale->resval.rreal *= factor;
        continue;
      }
      resbuf_16* at = builders::findCode(list, 100);
      if (!at) continue;
      while (at->rbnext && (at->rbnext->restype == 67 || at->rbnext->restype == 410 ||
                            at->rbnext->restype == kLayer || at->rbnext->restype == 370))
        at = at->rbnext;
      if (resbuf_16* scale = builders::newRealRecord(kLinetypeScale, factor)) builders::insertAfter(at, scale);
    }
}

void prepareBuiltLists(dxfBuilder& builder) {
  dxfBuilderPreparation::applyLayerKeys(builder, resolutionLayerMap());
  dxfBuilderPreparation::registerApplications(builder);
  dxfBuilderPreparation::createTextStyles(builder);
  resbuf_16 celtscale{};
  double factor = 1.0;
  if (util_acedGetVar("CELTSCALE", &celtscale) == RTNORM && celtscale.restype == RTREAL)
    factor = celtscale.resval.rreal;
  applyLinetypeScale(builder, factor);
}
