// GcDbDatabase: tables, current values, variables and files.
#include <cmath>

#include "database_impl.h"
#include "dxf_io.h"
#include "entity_util.h"
#include "gcdb/GcDbDatabaseReactor.h"
#include "gcdb/GcDbDictionary.h"
#include "gcdb/GcDbEntities.h"
#include "gcdb/GcDbSymbolTables.h"
#include "gcdb/GcDbTransactionManager.h"
#include "text_util.h"

using namespace vl::db;

GCRX_DEFINE_MEMBERS(GcDbDatabase, GcRxObject, nullptr, nullptr)

GcDbHostApplicationServices* gcdbHostApplicationServices() {
  static GcDbHostApplicationServices* services = new GcDbHostApplicationServices;
  return services;
}

GcDbDatabase::GcDbDatabase(bool buildDefaultDrawing, bool) : m_impl(new DatabaseImpl(this)) {
  if (buildDefaultDrawing) vl::db::buildDefaultDrawing(*m_impl);
}

GcDbDatabase::~GcDbDatabase() {
  for (GcDbDatabaseReactor* r : std::vector<GcDbDatabaseReactor*>(m_impl->reactors)) r->goodbye(this);
  if (gcdbHostApplicationServices()->workingDatabase() == this)
    gcdbHostApplicationServices()->setWorkingDatabase(nullptr);
  delete m_impl;
}

// ---------------------------------------------------------------------------
// Files.

Gcad::ErrorStatus GcDbDatabase::readDwgFile(const GcChar* fileName, int shareMode, bool,
                                            const GcChar*) {
  auto* fresh = new DatabaseImpl(this);
  GcString error;
  Gcad::ErrorStatus es = vl::dxf::readFile(*fresh, fileName ? fileName : u"", shareMode, error);
  if (es != Gcad::eOk) {
    delete fresh;
    m_impl->errorText = error;
    return es;
  }
  fresh->reactors = m_impl->reactors;
  fresh->fileName = fileName;
  delete m_impl;
  m_impl = fresh;
  return Gcad::eOk;
}

Gcad::ErrorStatus GcDbDatabase::readText(std::string_view text, GcString& error) {
  auto* fresh = new DatabaseImpl(this);
  Gcad::ErrorStatus es = vl::dxf::readText(*fresh, text, error);
  if (es != Gcad::eOk) {
    delete fresh;
    m_impl->errorText = error;
    return es;
  }
  fresh->reactors = m_impl->reactors;
  delete m_impl;
  m_impl = fresh;
  return Gcad::eOk;
}

Gcad::ErrorStatus GcDbDatabase::dxfIn(const GcChar* fileName, const GcChar*) {
  return readDwgFile(fileName, _SH_DENYWR);
}

Gcad::ErrorStatus GcDbDatabase::saveAs(const GcChar* fileName, GcDb::DwgVersion) {
  GcString error;
  Gcad::ErrorStatus es = vl::dxf::writeFile(*m_impl, fileName ? fileName : u"", 16, error);
  m_impl->errorText = error;
  if (es == Gcad::eOk) m_impl->fileName = fileName;
  return es;
}

Gcad::ErrorStatus GcDbDatabase::save() {
  if (m_impl->fileName.empty()) return Gcad::eFileNotFound;
  std::u16string name = m_impl->fileName;
  return saveAs(name.c_str());
}

Gcad::ErrorStatus GcDbDatabase::dxfOut(const GcChar* fileName, int precision, GcDb::DwgVersion, bool) {
  GcString error;
  Gcad::ErrorStatus es = vl::dxf::writeFile(*m_impl, fileName ? fileName : u"", precision, error);
  m_impl->errorText = error;
  return es;
}

Gcad::ErrorStatus GcDbDatabase::getFilename(const GcChar*& fileName) const {
  fileName = m_impl->fileName.c_str();
  return Gcad::eOk;
}

const GcString& GcDbDatabase::fileErrorText() const { return m_impl->errorText; }

// ---------------------------------------------------------------------------
// Tables.

namespace {

template <class T>
Gcad::ErrorStatus openTable(Stub* s, T*& table, GcDb::OpenMode mode) {
  table = nullptr;
  if (!s) return Gcad::eMissingSymbolTable;
  return gcdbOpenObject(table, GcDbObjectId::fromStub(s), mode);
}

}  // namespace

Gcad::ErrorStatus GcDbDatabase::getBlockTable(GcDbBlockTable*& t, GcDb::OpenMode m) { return openTable(m_impl->blockTable, t, m); }
Gcad::ErrorStatus GcDbDatabase::getLayerTable(GcDbLayerTable*& t, GcDb::OpenMode m) { return openTable(m_impl->layerTable, t, m); }
Gcad::ErrorStatus GcDbDatabase::getLinetypeTable(GcDbLinetypeTable*& t, GcDb::OpenMode m) { return openTable(m_impl->linetypeTable, t, m); }
Gcad::ErrorStatus GcDbDatabase::getTextStyleTable(GcDbTextStyleTable*& t, GcDb::OpenMode m) { return openTable(m_impl->textStyleTable, t, m); }
Gcad::ErrorStatus GcDbDatabase::getDimStyleTable(GcDbDimStyleTable*& t, GcDb::OpenMode m) { return openTable(m_impl->dimStyleTable, t, m); }
Gcad::ErrorStatus GcDbDatabase::getRegAppTable(GcDbRegAppTable*& t, GcDb::OpenMode m) { return openTable(m_impl->regAppTable, t, m); }
Gcad::ErrorStatus GcDbDatabase::getUCSTable(GcDbUCSTable*& t, GcDb::OpenMode m) { return openTable(m_impl->ucsTable, t, m); }
Gcad::ErrorStatus GcDbDatabase::getViewTable(GcDbViewTable*& t, GcDb::OpenMode m) { return openTable(m_impl->viewTable, t, m); }
Gcad::ErrorStatus GcDbDatabase::getViewportTable(GcDbViewportTable*& t, GcDb::OpenMode m) { return openTable(m_impl->viewportTable, t, m); }

Gcad::ErrorStatus GcDbDatabase::getNamedObjectsDictionary(GcDbDictionary*& dict, GcDb::OpenMode mode) {
  dict = nullptr;
  if (!m_impl->namedDict) return Gcad::eKeyNotFound;
  return gcdbOpenObject(dict, GcDbObjectId::fromStub(m_impl->namedDict), mode);
}

GcDbObjectId GcDbDatabase::blockTableId() const { return GcDbObjectId::fromStub(m_impl->blockTable); }
GcDbObjectId GcDbDatabase::layerTableId() const { return GcDbObjectId::fromStub(m_impl->layerTable); }
GcDbObjectId GcDbDatabase::linetypeTableId() const { return GcDbObjectId::fromStub(m_impl->linetypeTable); }
GcDbObjectId GcDbDatabase::textStyleTableId() const { return GcDbObjectId::fromStub(m_impl->textStyleTable); }
GcDbObjectId GcDbDatabase::dimStyleTableId() const { return GcDbObjectId::fromStub(m_impl->dimStyleTable); }
GcDbObjectId GcDbDatabase::regAppTableId() const { return GcDbObjectId::fromStub(m_impl->regAppTable); }
GcDbObjectId GcDbDatabase::UCSTableId() const { return GcDbObjectId::fromStub(m_impl->ucsTable); }
GcDbObjectId GcDbDatabase::viewTableId() const { return GcDbObjectId::fromStub(m_impl->viewTable); }
GcDbObjectId GcDbDatabase::viewportTableId() const { return GcDbObjectId::fromStub(m_impl->viewportTable); }
GcDbObjectId GcDbDatabase::namedObjectsDictionaryId() const { return GcDbObjectId::fromStub(m_impl->namedDict); }
GcDbObjectId GcDbDatabase::byLayerLinetype() const { return GcDbObjectId::fromStub(m_impl->byLayer); }
GcDbObjectId GcDbDatabase::byBlockLinetype() const { return GcDbObjectId::fromStub(m_impl->byBlock); }
GcDbObjectId GcDbDatabase::continuousLinetype() const { return GcDbObjectId::fromStub(m_impl->continuous); }
GcDbObjectId GcDbDatabase::layerZero() const { return GcDbObjectId::fromStub(m_impl->layerZero); }
GcDbObjectId GcDbDatabase::modelSpaceId() const { return GcDbObjectId::fromStub(m_impl->modelSpace); }
GcDbObjectId GcDbDatabase::paperSpaceId() const { return GcDbObjectId::fromStub(m_impl->paperSpace); }

GcDbObjectId GcDbDatabase::layoutDictionaryId() const {
  auto* nod = m_impl->namedDict ? GcDbDictionary::cast(m_impl->namedDict->object) : nullptr;
  return GcDbObjectId::fromStub(nod ? nod->entryStub("ACAD_LAYOUT") : nullptr);
}

GcDbObjectId GcDbDatabase::currentSpaceId() const {
  return tilemode() || !m_impl->paperSpace ? modelSpaceId() : paperSpaceId();
}

// ---------------------------------------------------------------------------
// Objects.

Gcad::ErrorStatus GcDbDatabase::getGcDbObjectId(GcDbObjectId& id, bool createIfNotFound,
                                                const GcDbHandle& handle, std::uint32_t) {
  id = GcDbObjectId();
  if (handle.isNull()) return Gcad::eNullHandle;
  Stub* s = m_impl->stubForHandle(handle.value(), createIfNotFound);
  if (!s) return Gcad::eUnknownHandle;
  id = GcDbObjectId::fromStub(s);
  return Gcad::eOk;
}

Gcad::ErrorStatus GcDbDatabase::addGcDbObject(GcDbObjectId& id, GcDbObject* object) {
  id = GcDbObjectId();
  if (!object) return Gcad::eNullObjectPointer;
  if (object->stub()) return Gcad::eAlreadyInDb;
  if (GcDbEntity::cast(object)) return Gcad::eIsAnEntity;
  Stub* s = m_impl->addObject(object, nullptr);
  m_impl->transactions->added(s);
  m_impl->notifyAppended(object);
  id = GcDbObjectId::fromStub(s);
  return Gcad::eOk;
}

GcDbHandle GcDbDatabase::handseed() const { return GcDbHandle(m_impl->handseed); }

namespace vl::db {

Stub* appendEntity(DatabaseImpl* db, Stub* block, GcDbEntity* entity) {
  auto give = [&](GcDbEntity* e, GcDbEntity* parent) {
    std::uint8_t set = e->propertiesSet();
    if (!(set & GcDbEntity::kLayerSet))
      e->setLayerStub(parent ? parent->layerStub() : (db->clayer ? db->clayer : db->layerZero));
    if (!(set & GcDbEntity::kColorSet)) e->setRawColor(parent ? parent->colorIndex() : db->cecolor);
    if (!(set & GcDbEntity::kLinetypeSet)) e->setLinetypeStub(parent ? parent->linetypeStub() : db->celtype);
    if (!(set & GcDbEntity::kScaleSet))
      e->setRawLinetypeScale(parent ? parent->linetypeScale() : db->var("CELTSCALE").pt[0]);
    if (!(set & GcDbEntity::kWeightSet))
      e->setRawLineWeight(parent ? parent->lineWeight() : static_cast<int>(db->var("CELWEIGHT").integer));
    e->setPropertiesSet(GcDbEntity::kAllSet);
    // Properties that name records of another database are looked up by name.
    if (e->layerStub() && e->layerStub()->db != db) {
      auto* rec = GcDbSymbolTableRecord::cast(e->layerStub()->object);
      e->setLayerStub(db->layerFor(rec ? rec->nameUtf8() : "0"));
    }
    if (!e->layerStub()) e->setLayerStub(db->layerZero);
    if (e->linetypeStub() && e->linetypeStub()->db != db) {
      auto* rec = GcDbSymbolTableRecord::cast(e->linetypeStub()->object);
      e->setLinetypeStub(rec ? db->findRecord(db->linetypeTable, rec->nameUtf8()) : nullptr);
    }
  };
  give(entity, nullptr);
  Stub* s = db->addObject(entity, block);
  if (block && block->object)
    if (auto* btr = GcDbBlockTableRecord::cast(block->object)) btr->attachEntity(s);
  auto takeParts = [&](std::vector<GcDbEntity*>& pending, std::vector<Stub*>& subs, Stub*& seqend) {
    if (pending.empty()) return;
    for (GcDbEntity* part : pending) {
      give(part, entity);
      Stub* p = db->addObject(part, s);
      part->settle();
      subs.push_back(p);
    }
    pending.clear();
    if (!seqend) {
      auto* end = new GcDbSequenceEnd;
      end->setLayerStub(entity->layerStub());
      end->setPropertiesSet(GcDbEntity::kAllSet);
      seqend = db->addObject(end, s);
      end->settle();
    }
  };
  if (auto* ref = GcDbBlockReference::cast(entity)) {
    Stub* end = ref->sequenceEnd();
    takeParts(ref->pendingSubEntities(), ref->subEntities(), end);
    ref->setSequenceEnd(end);
  } else if (auto* pl = GcDb2dPolyline::cast(entity)) {
    Stub* end = pl->sequenceEnd();
    takeParts(pl->pendingSubEntities(), pl->subEntities(), end);
    pl->setSequenceEnd(end);
  }
  db->transactions->added(s);
  db->notifyAppended(entity);
  return s;
}

}  // namespace vl::db

// ---------------------------------------------------------------------------
// Current values.

namespace {

bool ofTable(DatabaseImpl* db, GcDbObjectId id, Stub* table) {
  return id.stub() && id.stub()->db == db && id.stub()->owner == table && id.stub()->object &&
         !id.stub()->erased();
}

}  // namespace

GcDbObjectId GcDbDatabase::clayer() const {
  return GcDbObjectId::fromStub(m_impl->clayer ? m_impl->clayer : m_impl->layerZero);
}

Gcad::ErrorStatus GcDbDatabase::setClayer(GcDbObjectId layer) {
  if (!ofTable(m_impl, layer, m_impl->layerTable)) return Gcad::eInvalidInput;
  auto* rec = GcDbLayerTableRecord::cast(layer.stub()->object);
  if (rec->isFrozen()) return Gcad::eInvalidInput;
  m_impl->clayer = layer.stub();
  return Gcad::eOk;
}

GcCmColor GcDbDatabase::cecolor() const { return GcCmColor::fromIndex(m_impl->cecolor); }

Gcad::ErrorStatus GcDbDatabase::setCecolor(const GcCmColor& color) {
  if (color.colorIndex() < 0 || color.colorIndex() > 256) return Gcad::eInvalidInput;
  m_impl->cecolor = color.colorIndex();
  return Gcad::eOk;
}

GcDbObjectId GcDbDatabase::celtype() const {
  return GcDbObjectId::fromStub(m_impl->celtype ? m_impl->celtype : m_impl->byLayer);
}

Gcad::ErrorStatus GcDbDatabase::setCeltype(GcDbObjectId linetype) {
  if (!ofTable(m_impl, linetype, m_impl->linetypeTable)) return Gcad::eInvalidInput;
  m_impl->celtype = linetype.stub() == m_impl->byLayer ? nullptr : linetype.stub();
  return Gcad::eOk;
}

double GcDbDatabase::celtscale() const { return m_impl->var("CELTSCALE").pt[0]; }
Gcad::ErrorStatus GcDbDatabase::setCeltscale(double scale) {
  if (!(scale > 0)) return Gcad::eInvalidInput;
  m_impl->var("CELTSCALE").pt[0] = scale;
  return Gcad::eOk;
}

int GcDbDatabase::celweight() const { return static_cast<int>(m_impl->var("CELWEIGHT").integer); }
Gcad::ErrorStatus GcDbDatabase::setCelweight(int weight) {
  if (weight < -3 || weight > 211) return Gcad::eInvalidInput;
  m_impl->var("CELWEIGHT").integer = weight;
  return Gcad::eOk;
}

GcDbObjectId GcDbDatabase::textstyle() const { return GcDbObjectId::fromStub(m_impl->textstyle); }
Gcad::ErrorStatus GcDbDatabase::setTextstyle(GcDbObjectId style) {
  if (!ofTable(m_impl, style, m_impl->textStyleTable)) return Gcad::eInvalidInput;
  m_impl->textstyle = style.stub();
  return Gcad::eOk;
}

GcDbObjectId GcDbDatabase::dimstyle() const { return GcDbObjectId::fromStub(m_impl->dimstyle); }
Gcad::ErrorStatus GcDbDatabase::setDimstyle(GcDbObjectId style) {
  if (!ofTable(m_impl, style, m_impl->dimStyleTable)) return Gcad::eInvalidInput;
  m_impl->dimstyle = style.stub();
  return Gcad::eOk;
}

Gcad::ErrorStatus GcDbDatabase::setDimstyleData(GcDbObjectId style) {
  if (!ofTable(m_impl, style, m_impl->dimStyleTable)) return Gcad::eInvalidInput;
  auto* rec = GcDbDimStyleTableRecord::cast(style.stub()->object);
  for (int i = 0; i < varCount(); ++i) {
    const VarDef& def = varAt(i);
    std::string_view name = def.name;
    if (name.substr(0, 3) != "DIM" || name == "DIMSTYLE") continue;
    double v = 0;
    if (!rec->getVariable(def.name, v)) continue;
    if (def.type == RTREAL) m_impl->vars[i].pt[0] = v;
    else m_impl->vars[i].integer = static_cast<std::int64_t>(v);
  }
  return Gcad::eOk;
}

namespace {
double realVar(const DatabaseImpl* db, const char* name) { return db->var(name).pt[0]; }
int intVar(const DatabaseImpl* db, const char* name) { return static_cast<int>(db->var(name).integer); }
Gcad::ErrorStatus setReal(DatabaseImpl* db, const char* name, double v) {
  db->var(name).pt[0] = v;
  return Gcad::eOk;
}
Gcad::ErrorStatus setInt(DatabaseImpl* db, const char* name, int v) {
  db->var(name).integer = static_cast<std::int16_t>(v);
  return Gcad::eOk;
}
}  // namespace

double GcDbDatabase::ltscale() const { return realVar(m_impl, "LTSCALE"); }
Gcad::ErrorStatus GcDbDatabase::setLtscale(double s) { return s > 0 ? setReal(m_impl, "LTSCALE", s) : Gcad::eInvalidInput; }
double GcDbDatabase::textsize() const { return realVar(m_impl, "TEXTSIZE"); }
Gcad::ErrorStatus GcDbDatabase::setTextsize(double s) { return s > 0 ? setReal(m_impl, "TEXTSIZE", s) : Gcad::eInvalidInput; }
bool GcDbDatabase::tilemode() const { return intVar(m_impl, "TILEMODE") != 0; }
Gcad::ErrorStatus GcDbDatabase::setTilemode(bool t) { return setInt(m_impl, "TILEMODE", t ? 1 : 0); }
int GcDbDatabase::insunits() const { return intVar(m_impl, "INSUNITS"); }
Gcad::ErrorStatus GcDbDatabase::setInsunits(int u) {
  return u >= 0 && u <= 24 ? setInt(m_impl, "INSUNITS", u) : Gcad::eInvalidInput;
}
double GcDbDatabase::pdsize() const { return realVar(m_impl, "PDSIZE"); }
int GcDbDatabase::pdmode() const { return intVar(m_impl, "PDMODE"); }
bool GcDbDatabase::psltscale() const { return intVar(m_impl, "PSLTSCALE") != 0; }
Gcad::ErrorStatus GcDbDatabase::setPsltscale(bool on) { return setInt(m_impl, "PSLTSCALE", on ? 1 : 0); }
double GcDbDatabase::userr1() const { return realVar(m_impl, "USERR1"); }
double GcDbDatabase::userr2() const { return realVar(m_impl, "USERR2"); }
double GcDbDatabase::userr3() const { return realVar(m_impl, "USERR3"); }
double GcDbDatabase::userr4() const { return realVar(m_impl, "USERR4"); }
double GcDbDatabase::userr5() const { return realVar(m_impl, "USERR5"); }
int GcDbDatabase::useri1() const { return intVar(m_impl, "USERI1"); }
int GcDbDatabase::useri2() const { return intVar(m_impl, "USERI2"); }
int GcDbDatabase::useri3() const { return intVar(m_impl, "USERI3"); }
int GcDbDatabase::useri4() const { return intVar(m_impl, "USERI4"); }
int GcDbDatabase::useri5() const { return intVar(m_impl, "USERI5"); }
Gcad::ErrorStatus GcDbDatabase::setUserr1(double v) { return setReal(m_impl, "USERR1", v); }
Gcad::ErrorStatus GcDbDatabase::setUserr2(double v) { return setReal(m_impl, "USERR2", v); }
Gcad::ErrorStatus GcDbDatabase::setUserr3(double v) { return setReal(m_impl, "USERR3", v); }
Gcad::ErrorStatus GcDbDatabase::setUserr4(double v) { return setReal(m_impl, "USERR4", v); }
Gcad::ErrorStatus GcDbDatabase::setUserr5(double v) { return setReal(m_impl, "USERR5", v); }
Gcad::ErrorStatus GcDbDatabase::setUseri1(int v) { return setInt(m_impl, "USERI1", v); }
Gcad::ErrorStatus GcDbDatabase::setUseri2(int v) { return setInt(m_impl, "USERI2", v); }
Gcad::ErrorStatus GcDbDatabase::setUseri3(int v) { return setInt(m_impl, "USERI3", v); }
Gcad::ErrorStatus GcDbDatabase::setUseri4(int v) { return setInt(m_impl, "USERI4", v); }
Gcad::ErrorStatus GcDbDatabase::setUseri5(int v) { return setInt(m_impl, "USERI5", v); }
double GcDbDatabase::dimscale() const { return realVar(m_impl, "DIMSCALE"); }
double GcDbDatabase::dimtxt() const { return realVar(m_impl, "DIMTXT"); }
double GcDbDatabase::dimexo() const { return realVar(m_impl, "DIMEXO"); }
double GcDbDatabase::dimdle() const { return realVar(m_impl, "DIMDLE"); }
double GcDbDatabase::dimexe() const { return realVar(m_impl, "DIMEXE"); }
double GcDbDatabase::dimgap() const { return realVar(m_impl, "DIMGAP"); }
double GcDbDatabase::dimasz() const { return realVar(m_impl, "DIMASZ"); }
double GcDbDatabase::dimlfac() const { return realVar(m_impl, "DIMLFAC"); }
bool GcDbDatabase::dimse1() const { return intVar(m_impl, "DIMSE1") != 0; }
bool GcDbDatabase::dimse2() const { return intVar(m_impl, "DIMSE2") != 0; }

namespace {
GcGePoint3d pointVar(const DatabaseImpl* db, const char* name) {
  const double* p = db->var(name).pt;
  return {p[0], p[1], p[2]};
}
GcGeVector3d vectorVar(const DatabaseImpl* db, const char* name) {
  const double* p = db->var(name).pt;
  return {p[0], p[1], p[2]};
}
void setPointVar(DatabaseImpl* db, const char* name, double x, double y, double z) {
  double* p = db->var(name).pt;
  p[0] = x;
  p[1] = y;
  p[2] = z;
}
}  // namespace

GcGePoint3d GcDbDatabase::insbase() const { return pointVar(m_impl, "INSBASE"); }
GcGePoint2d GcDbDatabase::limmin() const {
  GcGePoint3d p = pointVar(m_impl, "LIMMIN");
  return {p.x, p.y};
}
GcGePoint2d GcDbDatabase::limmax() const {
  GcGePoint3d p = pointVar(m_impl, "LIMMAX");
  return {p.x, p.y};
}
Gcad::ErrorStatus GcDbDatabase::setLimmin(const GcGePoint2d& p) {
  setPointVar(m_impl, "LIMMIN", p.x, p.y, 0);
  return Gcad::eOk;
}
Gcad::ErrorStatus GcDbDatabase::setLimmax(const GcGePoint2d& p) {
  setPointVar(m_impl, "LIMMAX", p.x, p.y, 0);
  return Gcad::eOk;
}
GcGePoint3d GcDbDatabase::ucsorg() const { return pointVar(m_impl, "UCSORG"); }
GcGeVector3d GcDbDatabase::ucsxdir() const { return vectorVar(m_impl, "UCSXDIR"); }
GcGeVector3d GcDbDatabase::ucsydir() const { return vectorVar(m_impl, "UCSYDIR"); }
GcGePoint3d GcDbDatabase::pucsorg() const { return pointVar(m_impl, "PUCSORG"); }
GcGeVector3d GcDbDatabase::pucsxdir() const { return vectorVar(m_impl, "PUCSXDIR"); }
GcGeVector3d GcDbDatabase::pucsydir() const { return vectorVar(m_impl, "PUCSYDIR"); }

namespace {
Gcad::ErrorStatus storeUcs(DatabaseImpl* db, const char* org, const char* xn, const char* yn,
                           const GcGePoint3d& o, const GcGeVector3d& x, const GcGeVector3d& y) {
  if (x.isZeroLength() || y.isZeroLength()) return Gcad::eInvalidInput;
  GcGeVector3d ux = x.normal();
  // Y made perpendicular to X.
  GcGeVector3d uy = y - ux * y.dotProduct(ux);
  if (uy.isZeroLength()) return Gcad::eInvalidInput;
  uy = uy.normal();
  setPointVar(db, org, o.x, o.y, o.z);
  setPointVar(db, xn, ux.x, ux.y, ux.z);
  setPointVar(db, yn, uy.x, uy.y, uy.z);
  return Gcad::eOk;
}
}  // namespace

Gcad::ErrorStatus GcDbDatabase::setUcs(const GcGePoint3d& o, const GcGeVector3d& x, const GcGeVector3d& y) {
  return storeUcs(m_impl, "UCSORG", "UCSXDIR", "UCSYDIR", o, x, y);
}

Gcad::ErrorStatus GcDbDatabase::setPucs(const GcGePoint3d& o, const GcGeVector3d& x, const GcGeVector3d& y) {
  return storeUcs(m_impl, "PUCSORG", "PUCSXDIR", "PUCSYDIR", o, x, y);
}

GcDbTransactionManager* GcDbDatabase::transactionManager() const { return m_impl->transactions.get(); }

void GcDbDatabase::addReactor(GcDbDatabaseReactor* reactor) const {
  if (!reactor) return;
  for (GcDbDatabaseReactor* r : m_impl->reactors)
    if (r == reactor) return;
  m_impl->reactors.push_back(reactor);
}

void GcDbDatabase::removeReactor(GcDbDatabaseReactor* reactor) const {
  std::erase(m_impl->reactors, reactor);
}

GCRX_DEFINE_MEMBERS(GcDbDatabaseReactor, GcRxObject, nullptr, nullptr)
GCRX_DEFINE_MEMBERS(GcDbDatabaseReactor2, GcDbDatabaseReactor, nullptr, nullptr)
