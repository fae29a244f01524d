#include "services/reactors/editor_reactor.h"

#include <algorithm>
#include <string_view>

#include "gcdb/GcDbDatabase.h"
#include "gcdb/GcDbDictionary.h"
#include "gcdb/GcDbSymbolTables.h"
#include "gcdb/gcads.h"
#include "gced/rxclass.h"
#include "platform/profile.h"
#include "services/reactors/purge_protection.h"
#include "services/settings/config_slots.h"
#include "table/export2d.h"

namespace {

Vl2DEditorReactor*& theReactor() {
  static Vl2DEditorReactor* reactor = nullptr;
  return reactor;
}

GcRxClass*& editorReactorClass() {
  static GcRxClass* cls = nullptr;
  return cls;
}

unsigned char& purgeAllowed() {
  static unsigned char allowed = 0;
  return allowed;
}

char16_t upper(char16_t c) { return c >= u'a' && c <= u'z' ? char16_t(c - 32) : c; }

bool sameNoCase(std::u16string_view a, std::u16string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char16_t x, char16_t y) { return upper(x) == upper(y); });
}

bool oneOf(const GcChar* name, std::initializer_list<std::u16string_view> names) {
  if (!name) return false;
  return std::any_of(names.begin(), names.end(), [&](std::u16string_view n) { return sameNoCase(n, name); });
}

// The class registered under a name, or null.
GcRxClass* registeredClass(const GcChar* name) {
  GcRxObject* entry = gcrxClassDictionary()->at(name);
  return entry && entry->isKindOf(GcRxClass::desc()) ? static_cast<GcRxClass*>(entry) : nullptr;
}

GcDbDatabase* working() { return gcdbHostApplicationServices()->workingDatabase(); }

std::u16string purgeListFile() {
  WCHAR root[MAX_PATH] = u"";
  GetProfilePathW(1, root, MAX_PATH);
  return std::u16string(root) + u"\\VlPurge.dat";
}

GcRxObject* createEditorReactor() { return new Vl2DEditorReactor(purgeListFile()); }

}  // namespace

bool isPurgeCommand(const GcChar* name) { return oneOf(name, {u"PURGE", u"_PURGE", u"-PURGE", u"_-PURGE"}); }

bool isDrawingCommand(const GcChar* name) {
  return oneOf(name, {u"_-BOUNDARY", u"TEXT",        u"_TEXT",        u"DTEXT",       u"_DTEXT",
                      u"MTEXT",      u"_MTEXT",      u"LEADER",       u"_LEADER",     u"LINE",
                      u"_LINE",      u"PLINE",       u"_PLINE",       u"RECTANGLE",   u"_RECTANGLE",
                      u"RECTANG",    u"_RECTANG",    u"HATCH",        u"_HATCH",      u"REVCLOUD",
                      u"_REVCLOUD",  u"DIMCONTINUE", u"_DIMCONTINUE", u"DIMLINEAR",   u"_DIMLINEAR",
                      u"DIMALIGNED", u"_DIMALIGNED", u"DIMRADIUS",    u"_DIMRADIUS",  u"DIMDIAMETER",
                      u"_DIMDIAMETER", u"DIMANGULAR", u"_DIMANGULAR", u"DIMCENTER",   u"_DIMCENTER"});
}

// ---------------------------------------------------------------------------

Vl2DDatabaseReactor::~Vl2DDatabaseReactor() {
  if (attached && database) database->removeReactor(this);
}

GcRxClass* Vl2DDatabaseReactor::isA() const {
  // Never registered: the lookup gives the bridge's class.
  static GcRxClass* cls = nullptr;
  if (!cls) cls = registeredClass(u"Vl2DDatabaseReactor");
  return cls ? cls : GcDbDatabaseReactor2::isA();
}

GcRxObject* Vl2DDatabaseReactor::queryX(const GcRxClass* protocolClass) const {
  if (protocolClass && protocolClass == isA()) return const_cast<Vl2DDatabaseReactor*>(this);
  if (GcRxObject* extension = isA()->getX(protocolClass)) return extension;
  return GcDbDatabaseReactor2::queryX(protocolClass);
}

// ---------------------------------------------------------------------------

Vl2DEditorReactor::Vl2DEditorReactor(const std::u16string& purgeListFile) {
  for (int k = 1; k < 1000; ++k) {
    WCHAR value[260];
    std::string digits = std::to_string(k);
    std::u16string key(digits.begin(), digits.end());
    GetPrivateProfileStringW(u"UNPURGEABLE", key.c_str(), u"", value, 260, purgeListFile.c_str());
    if (!value[0]) break;
    protectedNames_.emplace_back(value);
  }
}

Vl2DEditorReactor::~Vl2DEditorReactor() {
  // The database reactors stay with their databases while the plug-in runs;
  // they go with the editor reactor.
  for (Vl2DDatabaseReactor* reactor : databaseReactors_) delete reactor;
}

GcRxClass* Vl2DEditorReactor::isA() const {
  GcRxClass* cls = registeredClass(u"Vl2DEditorReactor");
  return cls ? cls : GcEditorReactor2::isA();
}

GcRxObject* Vl2DEditorReactor::queryX(const GcRxClass* protocolClass) const {
  if (protocolClass && protocolClass == isA()) return const_cast<Vl2DEditorReactor*>(this);
  if (GcRxObject* extension = isA()->getX(protocolClass)) return extension;
  return GcEditorReactor2::queryX(protocolClass);
}

Vl2DDatabaseReactor* Vl2DEditorReactor::databaseReactor(GcDbDatabase* db, bool create) {
  for (Vl2DDatabaseReactor* reactor : databaseReactors_)
    if (reactor->database == db) return reactor;
  if (!create || !db) return nullptr;
  databaseReactors_.push_back(new Vl2DDatabaseReactor(db));
  return databaseReactors_.back();
}

void Vl2DEditorReactor::databaseToBeDestroyed(GcDbDatabase* db) {
  auto it = std::find_if(databaseReactors_.begin(), databaseReactors_.end(),
                         [db](Vl2DDatabaseReactor* r) { return r->database == db; });
  if (it == databaseReactors_.end()) return;
  delete *it;
  databaseReactors_.erase(it);
}

void Vl2DEditorReactor::commandWillStart(const GcChar* name) {
  if (isPurgeCommand(name)) {
    if (purgeAllowed()) removePurgeProtection(working());
    else writePurgeProtection(working(), protectedNames_);
  }
  GcDbDatabase* db = working();
  Vl2DDatabaseReactor* reactor = databaseReactor(db, true);
  if (!reactor) return;
  if (!reactor->attached) {
    db->addReactor(reactor);
    reactor->attached = true;
  }
  if (!armed_) return;
  if (isDrawingCommand(name)) {
    reactor->active = true;
    if (!reactor->targetLayer.isNull() && db->setClayer(reactor->targetLayer) == Gcad::eOk)
      reactor->layerSwitched = true;
    if (!reactor->dimensionStyle.isNull()) reactor->dimensionStylePending = true;
  }
  if (reactor->active) reactor->commandNames.emplace_back(name ? name : u"");
}

void Vl2DEditorReactor::commandFinished(const GcChar* name) {
  attributeEdit_ = false;
  if (isPurgeCommand(name)) removePurgeProtection(working());
  GcDbDatabase* db = working();
  Vl2DDatabaseReactor* reactor = databaseReactor(db, false);
  if (!reactor) return;
  if (!reactor->commandNames.empty()) {
    reactor->commandNames.pop_back();
    if (!reactor->commandNames.empty()) return;
  }
  if (!armed_) return;
  if (reactor->layerSwitched) {
    db->setClayer(reactor->previousLayer);
    reactor->layerSwitched = false;
  }
  if (reactor->dimensionStylePending) {
    db->setDimstyleData(reactor->dimensionStyle);
    reactor->dimensionStylePending = false;
  }
  reactor->active = false;
  armed_ = false;
}

void Vl2DEditorReactor::arm(GcDbObjectId layer, const GcChar* dimensionStyleName) {
  GcDbDatabase* db = working();
  if (!db) return;
  Vl2DDatabaseReactor* reactor = databaseReactor(db, true);
  armed_ = true;
  reactor->targetLayer = layer;
  reactor->previousLayer = db->clayer();
  reactor->dimensionStyle = GcDbObjectId();
  GcDbObjectId style;
  if (dimensionStyleName && GcDbSymbolUtilities::getDimStyleId(style, dimensionStyleName, db) == Gcad::eOk)
    reactor->dimensionStyle = style;
}

// ---------------------------------------------------------------------------

void installEditorReactor() {
  GcRxObject* entry = gcrxClassDictionary()->at(u"Vl2DEditorReactor");
  if (editorReactorClass() && entry) {
    if (entry != editorReactorClass()) gcrx_abort(u"Class mismatch");
  } else {
    editorReactorClass() = newGcRxClass(u"Vl2DEditorReactor", u"IcEditorReactor", 0, createEditorReactor);
  }
  gcrxBuildClassHierarchy();
  if (theReactor()) return;
  theReactor() = new Vl2DEditorReactor(purgeListFile());
  getGcEditor()->addReactor(theReactor());
}

void removeEditorReactor() {
  if (!theReactor() || !getGcEditor()) return;
  getGcEditor()->removeReactor(theReactor());
  delete theReactor();
  theReactor() = nullptr;
  deleteGcRxClass(editorReactorClass());
  editorReactorClass() = nullptr;
}

Vl2DEditorReactor* editorReactor() { return theReactor(); }

int SetPurgeAllowed(int on) {
  purgeAllowed() = static_cast<unsigned char>(on & 0xFF);
  return RTNORM;
}

void armNextCommandLayer(GcDbObjectId layer, const WCHAR* dimensionStyle) {
  if (theReactor()) theReactor()->arm(layer, dimensionStyle);
}

void fillReactorSlots(Export2D& t) { t.SetPurgeAllowed = SetPurgeAllowed; }
