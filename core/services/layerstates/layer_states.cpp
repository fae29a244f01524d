#include "services/layerstates/layer_states.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "text/boundary_text.h"
#include "gcdb/GcDbDatabase.h"
#include "gcdb/GcDbSymbolTables.h"
#include "gcdb/OdTeigha.h"
#include "gcdb/gcads.h"
#include "gced/gced.h"
#include "gced/viewports.h"
#include "services/layerslots/layer_slots.h"
#include "table/export2d.h"
#include "table/find_export2d.h"
#include "table/result_codes.h"

namespace {


GcDbDatabase* working() { return gcdbHostApplicationServices()->workingDatabase(); }

// The viewport a state is saved for or restored in: the current one, none
// in model space.
GcDbObjectId defaultViewport() {
  gds_resbuf tilemode{};
  if (gcedGetVar(u"TILEMODE", &tilemode) == RTNORM && tilemode.restype == RTSHORT &&
      tilemode.resval.rint != 0)
    return GcDbObjectId();
  return gcedGetCurViewportObjectId();
}

bool save(const WCHAR* name, int mask, GcDbObjectId viewport) {
  try {
    OdDbLayerState::save(working(), name, mask, viewport);
    return true;
  } catch (...) {
    return false;
  }
}

bool restore(const WCHAR* name, int flags, int mask, GcDbObjectId viewport) {
  try {
    OdDbLayerState::restore(working(), name, flags, mask, viewport);
    return true;
  } catch (...) {
    return false;
  }
}

int lispBool(bool value) {
  if (value) gcedRetT();
  else gcedRetNil();
  return RTNORM;
}

// An optional integer argument: absent or nil gives the default; a short or
// long its value; anything else fails.
bool optionalInteger(const gds_resbuf* arg, int fallback, int& value) {
  value = fallback;
  if (!arg || arg->restype == RTNIL) return true;
  if (arg->restype == RTSHORT) value = arg->resval.rint;
  else if (arg->restype == RTLONG) value = int(arg->resval.rlong);
  else return false;
  return true;
}

// An optional viewport argument: absent or nil gives the null id; an entity
// name its object id, which must be had.
bool optionalViewport(const gds_resbuf* arg, GcDbObjectId& id) {
  id = GcDbObjectId();
  if (!arg || arg->restype == RTNIL) return true;
  if (arg->restype != RTENAME) return false;
  return gcdbGetObjectId(id, arg->resval.rlname) == Gcad::eOk && !id.isNull();
}

const gds_resbuf* nth(const gds_resbuf* args, int n) {
  for (; args && n > 0; --n) args = args->rbnext;
  return args;
}

bool sameNoCase(const std::string& a, const char* b) {
  std::string x = a, y = b;
  for (char& c : x) c = char(std::toupper(static_cast<unsigned char>(c)));
  for (char& c : y) c = char(std::toupper(static_cast<unsigned char>(c)));
  return x == y;
}

unsigned actionCode(const std::string& keyword) {
  static const struct {
    const char* word;
    unsigned code;
  } kActions[] = {{"_ON", 1},   {"_OFF", 3}, {"_TH", 4},    {"_FR", 12},
                  {"_UN", 16},  {"_LO", 48}, {"_M", 4096}};
  for (const auto& a : kActions)
    if (sameNoCase(keyword, a.word)) return a.code;
  return 1;
}

void applyToEveryLayer(unsigned code) {
  GcDbDatabase* db = working();
  GcDbLayerTable* table = nullptr;
  if (code == 4096 || !db || db->getLayerTable(table, GcDb::kForRead) != Gcad::eOk) return;
  GcDbSymbolTableIterator* it = nullptr;
  if (table->newIterator(it) == Gcad::eOk) {
    for (; !it->done(); it->step()) {
      GcDbSymbolTableRecord* record = nullptr;
      if (it->getRecord(record, GcDb::kForWrite) != Gcad::eOk) continue;
      if (auto* layer = GcDbLayerTableRecord::cast(record)) {
        switch (code) {
          case 1: layer->setIsOff(false); break;
          case 3: layer->setIsOff(true); break;
          case 4: layer->setIsFrozen(false); break;
          case 12: layer->setIsFrozen(true); break;
          case 16: layer->setIsLocked(false); break;
          case 48: layer->setIsLocked(true); break;
        }
      }
      record->close();
    }
    delete it;
  }
  table->close();
}

std::vector<std::string> stringItems(const gds_resbuf* from) {
  std::vector<std::string> items;
  for (; from && from->restype == RTSTR; from = from->rbnext)
    items.emplace_back(NarrowResult(from->resval.rstring ? from->resval.rstring : u"").get());
  return items;
}

// The layer of a name (a key resolved without creating layers) counts as
// off when the drawing has it switched off.
bool isOff(GcDbLayerTable* table, const std::u16string& name) {
  GcDbSymbolTableRecord* record = nullptr;
  if (table->getAt(name.c_str(), record, GcDb::kForRead) != Gcad::eOk) return false;
  auto* layer = GcDbLayerTableRecord::cast(record);
  bool off = layer && layer->isOff();
  record->close();
  return off;
}

}  // namespace

int deleteLayerState(const WCHAR* name) {
  if (!name) return kStateFailed;
  try {
    if (!OdDbLayerState::has(working(), name)) return kStateFailed;
    return OdDbLayerState::remove(working(), name) ? kStateDone : kStateFailed;
  } catch (...) {
    return kStateFailed;
  }
}

int saveLayerState(const WCHAR* name) { return save(name, -1, defaultViewport()) ? kStateDone : kStateFailed; }

int restoreLayerState(const WCHAR* name) {
  return restore(name, -1, -1, defaultViewport()) ? kStateDone : kStateFailed;
}

int VL_STATE_SAVE() { return saveLayerState(u"VL_STATE"); }
int VL_STATE_RESTORE() { return restoreLayerState(u"VL_STATE"); }
int VL_STATE_DELETE() { return deleteLayerState(u"VL_STATE"); }
int VLE_ISOLATESTATE_SAVE() { return saveLayerState(u"VLE_ISOLATE_STATE"); }
int VLE_ISOLATESTATE_RESTORE() { return restoreLayerState(u"VLE_ISOLATE_STATE"); }
int VLE_ISOLATESTATE_DELETE() { return deleteLayerState(u"VLE_ISOLATE_STATE"); }

int VL_LAYER_RESTORE(const char* layer1, const char* layer2) {
  WideArgument wide1(layer1), wide2(layer2);
  std::u16string names[2] = {mapLayerKeyW(wide1.get(), false, nullptr),
                             mapLayerKeyW(wide2.get(), false, nullptr)};
  GcDbDatabase* db = working();
  GcDbLayerTable* table = nullptr;
  if (!db || db->getLayerTable(table, GcDb::kForRead) != Gcad::eOk) return 0;
  bool off[2] = {isOff(table, names[0]), isOff(table, names[1])};
  if (off[0] == off[1]) {
    table->close();
    return off[0] ? 0 : 1;
  }
  GcDbSymbolTableRecord* record = nullptr;
  if (table->getAt(names[off[0] ? 0 : 1].c_str(), record, GcDb::kForWrite) == Gcad::eOk) {
    if (auto* layer = GcDbLayerTableRecord::cast(record)) layer->setIsOff(false);
    record->close();
  }
  table->close();
  gcApplyCurDwgLayerTableChanges();
  return 1;
}

void applyLayerActions(const Export2D& table, const std::vector<std::string>& items) {
  if (items.empty()) return;
  unsigned code = actionCode(items[0]);
  if (items.size() > 1 && items[1] == "*") {
    applyToEveryLayer(code);
    return;
  }
  std::vector<const char*> names;
  for (std::size_t i = 1; i < items.size(); ++i) names.push_back(items[i].c_str());
  if (table.SetLayerStates && !names.empty())
    table.SetLayerStates(names.data(), int(names.size()), code | 0x2000);
}

int lispLayerStateSave() {
  const gds_resbuf* args = gcedGetArgs();
  if (!args || args->restype != RTSTR || !args->resval.rstring) return lispBool(false);
  int mask = -1;
  GcDbObjectId viewport;
  if (!optionalInteger(nth(args, 1), -1, mask) || !optionalViewport(nth(args, 2), viewport))
    return lispBool(false);
  return lispBool(save(args->resval.rstring, mask, viewport));
}

int lispLayerStateRestore() {
  const gds_resbuf* args = gcedGetArgs();
  if (!args || args->restype != RTSTR || !args->resval.rstring) return lispBool(false);
  int flags = 0;
  GcDbObjectId viewport;
  if (!optionalViewport(nth(args, 1), viewport) || !optionalInteger(nth(args, 2), 0, flags))
    return lispBool(false);
  return lispBool(restore(args->resval.rstring, flags, -1, viewport));
}

int lispLayerStateDelete() {
  const gds_resbuf* args = gcedGetArgs();
  const WCHAR* name = args && args->restype == RTSTR ? args->resval.rstring : nullptr;
  return lispBool(deleteLayerState(name) == kStateDone);
}

int lispLayerStateControl() {
  Export2D* table = findExport2D();
  const gds_resbuf* args = gcedGetArgs();
  if (!table || !args || args->restype != RTSTR || !args->resval.rstring) return RTERROR;
  deleteLayerState(args->resval.rstring);
  saveLayerState(args->resval.rstring);
  applyLayerActions(*table, {"_OFF", "*"});
  applyLayerActions(*table, stringItems(args->rbnext));
  gcedRetNil();
  return RTNORM;
}

int lispTestFunction() {
  gcedRetStr(u"TEST");
  return RTNORM;
}
