// The drawing libraries' services: units conversion, hatch patterns of the
// host, layer states and the dynamic-block test.
#include <map>
#include <numbers>

#include "database_impl.h"
#include "entity_util.h"
#include "gcdb/GcDbDictionary.h"
#include "gcdb/GcDbSymbolTables.h"
#include "gcdb/GcDbTransactionManager.h"
#include "gcdb/OdTeigha.h"
#include "object_extras.h"
#include "text_util.h"

using namespace vl::db;

double oddbGetUnitsConversion(int fromUnits, int toUnits) {
  // Metres per unit of each insertion-units code.
  static const double metres[] = {
      0,                      // unitless
      0.0254,                 // inches
      0.3048,                 // feet
      1609.344,               // miles
      0.001,                  // millimetres
      0.01,                   // centimetres
      1,                      // metres
      1000,                   // kilometres
      2.54e-8,                // microinches
      2.54e-5,                // mils
      0.9144,                 // yards
      1e-10,                  // angstroms
      1e-9,                   // nanometres
      1e-6,                   // microns
      0.1,                    // decimetres
      10,                     // decametres
      100,                    // hectometres
      1e9,                    // gigametres
      1.495978707e11,         // astronomical units
      9.4607304725808e15,     // light years
      3.0856775814913673e16,  // parsecs
      1200.0 / 3937.0,        // US survey feet
      100.0 / 3937.0,         // US survey inches
      3600.0 / 3937.0,        // US survey yards
      6336000.0 / 3937.0,     // US survey miles
  };
  constexpr int count = sizeof(metres) / sizeof(metres[0]);
  if (fromUnits < 0 || toUnits < 0 || fromUnits >= count || toUnits >= count) return 0;
  if (metres[fromUnits] == 0 || metres[toUnits] == 0) return 0;
  if (fromUnits == toUnits) return 1;
  return metres[fromUnits] / metres[toUnits];
}

// ---------------------------------------------------------------------------

namespace {

struct PatternKey {
  int type;
  std::string name;  // folded
  bool operator<(const PatternKey& k) const { return type != k.type ? type < k.type : name < k.name; }
};

std::map<PatternKey, OdHatchPattern>& appended() {
  static auto* map = new std::map<PatternKey, OdHatchPattern>;
  return *map;
}

// The patterns of the host's own pattern files that every drawing can use.
bool builtIn(std::string_view folded, int measurement, OdHatchPattern& pattern) {
  double spacing = measurement ? 3.175 : 0.125;
  pattern.clear();
  if (folded == "SOLID") return true;
  GcDbHatchPatternLine line;
  line.offset = GcGeVector2d(0, spacing);
  if (folded == "ANSI31") {
    line.angle = std::numbers::pi / 4;
  } else if (folded == "LINE") {
    line.angle = 0;
  } else {
    return false;
  }
  pattern.push_back(line);
  return true;
}

}  // namespace

Gcad::ErrorStatus OdHatchPatternManager::retrievePattern(int patternType, const GcChar* name, int measurement,
                                                         OdHatchPattern& pattern) const {
  std::string key = foldName(toUtf8(name));
  auto it = appended().find({patternType, key});
  if (it != appended().end()) {
    pattern = it->second;
    return Gcad::eOk;
  }
  if (patternType == 1 && builtIn(key, measurement, pattern)) return Gcad::eOk;
  return Gcad::eKeyNotFound;
}

Gcad::ErrorStatus OdHatchPatternManager::appendPattern(int patternType, const GcChar* name, int,
                                                       const OdHatchPattern& pattern) {
  std::string key = foldName(toUtf8(name));
  if (key.empty()) return Gcad::eInvalidInput;
  appended()[{patternType, key}] = pattern;
  return Gcad::eOk;
}

void OdHatchPatternManager::clear() { appended().clear(); }

OdHatchPatternManager* OdDbHostAppServices::patternManager() {
  static OdHatchPatternManager manager;
  return &manager;
}

int OdDbHostAppServices::getMEASUREMENT() const { return gcdbHostApplicationServices()->measurement(); }

GcDbDatabase* OdDbHostAppServices::workingDatabase() const {
  return gcdbHostApplicationServices()->workingDatabase();
}

GcDbTransactionManager* OdDbHostAppServices::transactionManager() const {
  GcDbDatabase* db = workingDatabase();
  return db ? db->transactionManager() : nullptr;
}

OdDbHostAppServices* oddbHostAppServices() {
  static OdDbHostAppServices services;
  return &services;
}

// ---------------------------------------------------------------------------
// Layer states: one extended record per state in the dictionary
// ACAD_LAYERSTATES of the layer table's extension dictionary. Per layer:
// (8 name) (90 flags: 1 off, 2 frozen, 4 locked, 8 not plotted) (62 colour)
// (6 linetype) (370 line weight); the mask saved is (91 mask).

namespace {

enum : int { kOn = 1, kFrozen = 2, kLocked = 4, kPlot = 8, kColor = 0x20, kLinetype = 0x40, kLineWeight = 0x80 };

GcDbDictionary* statesDictionary(DatabaseImpl* db, bool create) {
  if (!db || !db->layerTable || !db->layerTable->object) return nullptr;
  GcDbObject* table = db->layerTable->object;
  Stub* xdict = table->extras() ? table->extras()->xdictionary : nullptr;
  if (!xdict || xdict->erased()) {
    if (!create) return nullptr;
    auto* d = new GcDbDictionary;
    d->groups().set("AcDbDictionary", Group::int16(280, 1));
    xdict = db->addObject(d, db->layerTable);
    d->ensureExtras().reactors.push_back(db->layerTable);
    d->settle();
    table->ensureExtras().xdictionary = xdict;
  }
  auto* xd = static_cast<GcDbDictionary*>(xdict->object);
  Stub* states = xd->entryStub("ACAD_LAYERSTATES");
  if (!states) {
    if (!create) return nullptr;
    auto* d = new GcDbDictionary;
    states = db->addObject(d, xdict);
    d->settle();
    xd->putEntry("ACAD_LAYERSTATES", states);
    xd->settle();
  }
  return static_cast<GcDbDictionary*>(states->object);
}

}  // namespace

namespace OdDbLayerState {

bool has(GcDbDatabase* db, const GcChar* name) {
  GcDbDictionary* states = statesDictionary(implOf(db), false);
  return states && name && states->entryStub(toUtf8(name));
}

void save(GcDbDatabase* target, const GcChar* name, int mask, GcDbObjectId viewport) {
  DatabaseImpl* db = implOf(target);
  if (!db || !db->layerTable) throw OdError(Gcad::eNoDatabase);
  if (!name || !name[0]) throw OdError(Gcad::eInvalidInput);
  GcDbDictionary* states = statesDictionary(db, true);
  auto* rec = new GcDbXrecord;
  GroupList& g = rec->groups();
  g.items.push_back(Group::int32(91, mask));
  // A state saved for a viewport names it.
  if (Stub* v = viewport.stub()) g.items.push_back(Group::id(330, v));
  for (Stub* s : db->table(db->layerTable)->records()) {
    if (s->erased() || !s->object) continue;
    auto* layer = static_cast<GcDbLayerTableRecord*>(s->object);
    int flags = (layer->isOff() ? 1 : 0) | (layer->isFrozen() ? 2 : 0) | (layer->isLocked() ? 4 : 0) |
                (layer->isPlottable() ? 0 : 8);
    g.items.push_back(Group::string(8, layer->nameUtf8()));
    g.items.push_back(Group::int32(90, flags));
    g.items.push_back(Group::int16(62, layer->color().colorIndex()));
    g.items.push_back(Group::string(6, layer->groups().string(6)));
    g.items.push_back(Group::int16(370, layer->lineWeight()));
  }
  Stub* s = db->addObject(rec, nullptr);
  rec->settle();
  std::string key = toUtf8(name);
  if (Stub* old = states->entryStub(key)) old->setErased(true);
  s->owner = states->stub();
  states->putEntry(key, s);
  states->settle();
}

// Restore flags: 1 turns off, 2 freezes the layers the state does not hold.
void restore(GcDbDatabase* target, const GcChar* name, int restoreFlags, int mask, GcDbObjectId) {
  DatabaseImpl* db = implOf(target);
  GcDbDictionary* states = statesDictionary(db, false);
  Stub* s = states && name ? states->entryStub(toUtf8(name)) : nullptr;
  if (!s || !s->object) throw OdError(Gcad::eKeyNotFound);
  const GroupList& g = s->object->groups();
  int saved = static_cast<int>(g.integer(91, -1));
  int use = mask & saved;
  for (int i = 0; i < g.size(); ++i) {
    if (g[i].code() != 8 || i + 4 >= g.size()) continue;
    Stub* l = db->findRecord(db->layerTable, g[i].asString());
    if (!l) continue;
    auto* layer = static_cast<GcDbLayerTableRecord*>(l->object);
    int flags = static_cast<int>(g[i + 1].asInt());
    std::uint8_t mode = layer->openMode(), readers = layer->openCount();
    layer->setOpen(2, 1);
    if (use & kOn) layer->setIsOff(flags & 1);
    if (use & kFrozen) layer->setIsFrozen(flags & 2);
    if (use & kLocked) layer->setIsLocked(flags & 4);
    if (use & kPlot) layer->setIsPlottable(!(flags & 8));
    if (use & kColor) layer->setColor(GcCmColor::fromIndex(static_cast<int>(g[i + 2].asInt())));
    if ((use & kLinetype) && !g[i + 3].asString().empty())
      layer->groups().set("AcDbLayerTableRecord", Group::string(6, g[i + 3].asString()));
    if (use & kLineWeight) layer->setLineWeight(static_cast<GcDb::LineWeight>(g[i + 4].asInt()));
    layer->setOpen(mode, readers);
    layer->markModified();
  }
  if (!(restoreFlags & 3)) return;
  for (Stub* l : db->table(db->layerTable)->records()) {
    if (l->erased() || !l->object) continue;
    auto* layer = static_cast<GcDbLayerTableRecord*>(l->object);
    bool held = false;
    for (int i = 0; i < g.size() && !held; ++i) held = g[i].code() == 8 && g[i].asString() == layer->nameUtf8();
    if (held) continue;
    std::uint8_t mode = layer->openMode(), readers = layer->openCount();
    layer->setOpen(2, 1);
    if (restoreFlags & 1) layer->setIsOff(true);
    if (restoreFlags & 2) layer->setIsFrozen(true);
    layer->setOpen(mode, readers);
    layer->markModified();
  }
}

bool remove(GcDbDatabase* target, const GcChar* name) {
  GcDbDictionary* states = statesDictionary(implOf(target), false);
  if (!states || !name) return false;
  std::string key = toUtf8(name);
  Stub* s = states->entryStub(key);
  if (!s) return false;
  int i = states->entryIndex(key);
  states->groups().items.erase(states->groups().items.begin() + i, states->groups().items.begin() + i + 2);
  s->setErased(true);
  return true;
}

}  // namespace OdDbLayerState

// ---------------------------------------------------------------------------

namespace {

GcDbBlockTableRecord* blockOf(GcDbObjectId id) {
  Stub* s = id.stub();
  if (!s || !s->object) return nullptr;
  if (auto* btr = GcDbBlockTableRecord::cast(s->object)) return btr;
  if (auto* ref = GcDbBlockReference::cast(s->object)) {
    Stub* b = ref->blockTableRecord().stub();
    return b && b->object ? GcDbBlockTableRecord::cast(b->object) : nullptr;
  }
  return nullptr;
}

}  // namespace

bool OdDbDynBlockReference::isDynamicBlock() const {
  GcDbBlockTableRecord* btr = blockOf(dynamicBlockTableRecord());
  if (!btr || !btr->extras() || !btr->extras()->xdictionary) return false;
  auto* xd = GcDbDictionary::cast(btr->extras()->xdictionary->object);
  return xd && xd->entryStub("ACAD_ENHANCEDBLOCK");
}

GcDbObjectId OdDbDynBlockReference::dynamicBlockTableRecord() const {
  GcDbBlockTableRecord* btr = blockOf(m_id);
  if (!btr) return GcDbObjectId();
  // An anonymous representation names its dynamic block by handle.
  if (btr->extras()) {
    const GroupList& x = btr->extras()->xdata;
    for (int i = 0; i < x.size(); ++i)
      if (x[i].code() == 1001 && x[i].asString() == "AcDbBlockRepBTag")
        for (int j = i + 1; j < x.size() && x[j].code() != 1001; ++j)
          if (x[j].code() == 1005) {
            GcDbHandle h(std::string(x[j].asString()).c_str());
            Stub* s = btr->stub() && btr->stub()->db ? btr->stub()->db->stubForHandle(h.value(), false) : nullptr;
            if (s && s->object && GcDbBlockTableRecord::cast(s->object)) return GcDbObjectId::fromStub(s);
          }
  }
  return btr->objectId();
}
