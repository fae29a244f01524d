// Block references with their attributes, tables, and the BLOCK and ENDBLK
// entities of block definitions.
#include <cmath>

#include "database_impl.h"
#include "entity_util.h"
#include "gcdb/GcDbSymbolTables.h"
#include "gcdb/GcDbTransactionManager.h"
#include "schema.h"
#include "text_util.h"

using namespace vl::db;

namespace {
constexpr const char* kRef = "AcDbBlockReference";

DatabaseImpl* dbOf(const GcDbEntity* e) {
  return e->stub() && e->stub()->db ? e->stub()->db : implOf(nullptr);
}
}  // namespace

GCRX_DEFINE_MEMBERS(GcDbBlockReference, GcDbEntity, u"INSERT", &make<GcDbBlockReference>)

GcDbBlockReference::GcDbBlockReference() {
  if (bareConstruction()) return;
  m_data = initialSections("INSERT");
  setStringIn(m_data, kRef, 2, "");
  setPointIn(m_data, kRef, 10, GcGePoint3d());
}

GcDbBlockReference::GcDbBlockReference(const GcGePoint3d& position, GcDbObjectId block)
    : GcDbBlockReference() {
  setBlockTableRecord(block);
  setPosition(position);
}

GcDbBlockReference::~GcDbBlockReference() {
  for (GcDbEntity* e : m_pending) delete e;
}

GcDbObjectId GcDbBlockReference::blockTableRecord() const {
  DatabaseImpl* db = dbOf(this);
  if (!db) return GcDbObjectId();
  return GcDbObjectId::fromStub(db->findRecord(db->blockTable, stringIn(m_data, kRef, 2)));
}

Gcad::ErrorStatus GcDbBlockReference::setBlockTableRecord(GcDbObjectId block) {
  if (!writable()) return Gcad::eNotOpenForWrite;
  auto* rec = block.stub() ? GcDbBlockTableRecord::cast(block.stub()->object) : nullptr;
  if (!rec) return Gcad::eWrongObjectType;
  setStringIn(m_data, kRef, 2, rec->nameUtf8());
  markModified();
  return Gcad::eOk;
}

GcGePoint3d GcDbBlockReference::position() const {
  return ocsToWorld(normal()) * pointIn(m_data, kRef, 10);
}

Gcad::ErrorStatus GcDbBlockReference::setPosition(const GcGePoint3d& p) {
  if (!writable()) return Gcad::eNotOpenForWrite;
  setPointIn(m_data, kRef, 10, worldToOcs(normal()) * p);
  markModified();
  return Gcad::eOk;
}

GcGeScale3d GcDbBlockReference::scaleFactors() const {
  return GcGeScale3d(realIn(m_data, kRef, 41, 1.0), realIn(m_data, kRef, 42, 1.0),
                     realIn(m_data, kRef, 43, 1.0));
}

Gcad::ErrorStatus GcDbBlockReference::setScaleFactors(const GcGeScale3d& s) {
  if (!writable()) return Gcad::eNotOpenForWrite;
  if (s.sx == 0 || s.sy == 0 || s.sz == 0) return Gcad::eInvalidInput;
  const double values[3] = {s.sx, s.sy, s.sz};
  for (int i = 0; i < 3; ++i)
    if (values[i] != 1.0 || m_data.findIn(kRef, 41 + i) >= 0) setRealIn(m_data, kRef, 41 + i, values[i]);
  markModified();
  return Gcad::eOk;
}

double GcDbBlockReference::rotation() const { return realIn(m_data, kRef, 50); }

Gcad::ErrorStatus GcDbBlockReference::setRotation(double a) {
  if (!writable()) return Gcad::eNotOpenForWrite;
  setRealIn(m_data, kRef, 50, a);
  markModified();
  return Gcad::eOk;
}

GcGeVector3d GcDbBlockReference::normal() const { return normalIn(m_data, kRef); }

Gcad::ErrorStatus GcDbBlockReference::setNormal(const GcGeVector3d& n) {
  if (!writable()) return Gcad::eNotOpenForWrite;
  GcGePoint3d p = position();
  setNormalIn(m_data, kRef, n.normal());
  return setPosition(p);
}

GcGeMatrix3d GcDbBlockReference::blockTransform() const {
  GcGePoint3d origin;
  if (Stub* s = blockTableRecord().stub())
    if (auto* rec = GcDbBlockTableRecord::cast(s->object)) origin = rec->origin();
  GcGeScale3d sc = scaleFactors();
  GcGeMatrix3d scale;
  scale(0, 0) = sc.sx;
  scale(1, 1) = sc.sy;
  scale(2, 2) = sc.sz;
  GcGeMatrix3d m = GcGeMatrix3d::translation(position() - GcGePoint3d::kOrigin) *
                   ocsToWorld(normal()) *
                   GcGeMatrix3d::rotation(rotation(), GcGeVector3d::kZAxis) * scale *
                   GcGeMatrix3d::translation(GcGePoint3d::kOrigin - origin);
  return m;
}

Gcad::ErrorStatus GcDbBlockReference::transformBy(const GcGeMatrix3d& xform) {
  if (!writable()) return Gcad::eNotOpenForWrite;
  GcGeVector3d n = normal();
  // A scale that differs along the reference's own axes goes into its scale
  // factors; a skew of its axes it cannot take.
  double along = 0, across = 0;
  if (!axisScales(n, rotation(), xform, along, across)) return Gcad::eCannotScaleNonUniformly;
  GcGeVector3d n2 = n;
  n2.transformBy(xform);
  n2 = n2.length() > 0 ? n2 / n2.length() : n;
  GcGePoint3d p = xform * position();
  double rot = transformAngle(rotation(), n, xform, n2);
  // A transform that turns the plane over mirrors the block: its X scale
  // changes sign and its X axis turns half round.
  GcGeMatrix3d p0 = ocsToWorld(n);
  GcGeVector3d x = p0 * GcGeVector3d(1, 0, 0), y = p0 * GcGeVector3d(0, 1, 0);
  x.transformBy(xform);
  y.transformBy(xform);
  bool mirrored = x.crossProduct(y).dotProduct(n2) < 0;
  GcGeScale3d sc = scaleFactors();
  GcGeVector3d zAxis = n * sc.sz;
  zAxis.transformBy(xform);
  double sz = zAxis.length() * (sc.sz < 0 ? -1 : 1);
  if (mirrored) {
    sc.sx = -sc.sx;
    rot = std::fmod(rot + kPi, 2 * kPi);
  }
  setNormalIn(m_data, kRef, n2);
  setPointIn(m_data, kRef, 10, worldToOcs(n2) * p);
  if (std::abs(rot) > 1e-14 || m_data.findIn(kRef, 50) >= 0) setRealIn(m_data, kRef, 50, rot);
  GcGeScale3d scaled(sc.sx * along, sc.sy * across, sz);
  const double values[3] = {scaled.sx, scaled.sy, scaled.sz};
  for (int i = 0; i < 3; ++i)
    if (std::abs(values[i] - 1.0) > 1e-14 || m_data.findIn(kRef, 41 + i) >= 0)
      setRealIn(m_data, kRef, 41 + i, values[i]);
  markModified();
  forEachSubEntity(this, [&](GcDbEntity* sub) {
    std::uint8_t mode = sub->openMode(), readers = sub->openCount();
    sub->setOpen(2, 1);
    sub->transformBy(xform);
    sub->setOpen(mode, readers);
  });
  return Gcad::eOk;
}

Gcad::ErrorStatus GcDbBlockReference::appendAttribute(GcDbObjectId& id, GcDbAttribute* attribute) {
  if (!writable()) return Gcad::eNotOpenForWrite;
  if (!attribute) return Gcad::eNullObjectPointer;
  if (attribute->stub()) return Gcad::eAlreadyInDb;
  setInt16In(m_data, kRef, 66, 1);
  markModified();
  if (!m_stub || !m_stub->db) {
    m_pending.push_back(attribute);
    id = GcDbObjectId();
    return Gcad::eOk;
  }
  Stub* s = addSubEntity(m_stub->db, m_stub, m_layer, attribute, m_subs, m_seqend);
  id = GcDbObjectId::fromStub(s);
  return Gcad::eOk;
}

Gcad::ErrorStatus GcDbBlockReference::explode(std::vector<GcDbEntity*>& parts) const {
  Stub* b = blockTableRecord().stub();
  auto* btr = b && b->object ? GcDbBlockTableRecord::cast(b->object) : nullptr;
  if (!btr) return Gcad::eInvalidInput;
  GcGeMatrix3d xform = blockTransform();
  std::vector<GcDbEntity*> made;
  for (Stub* s : btr->entities()) {
    if (s->erased() || !s->object) continue;
    auto* copy = GcDbEntity::cast(s->object->gcClone());
    if (!copy) continue;
    // Entities on layer 0 of the block take the reference's properties.
    if (copy->layerStub() && copy->layerStub()->db && copy->layerStub() == copy->layerStub()->db->layerZero)
      copy->setLayerStub(m_layer);
    if (copy->colorIndex() == 0) copy->setRawColor(m_color);
    Gcad::ErrorStatus es = copy->transformBy(xform);
    if (es != Gcad::eOk) {
      delete copy;
      for (GcDbEntity* e : made) delete e;
      return es;
    }
    made.push_back(copy);
  }
  parts.insert(parts.end(), made.begin(), made.end());
  return Gcad::eOk;
}

GcDbObjectIterator* GcDbBlockReference::attributeIterator() const {
  return new GcDbObjectIterator(m_subs);
}

// ---------------------------------------------------------------------------

GCRX_DEFINE_MEMBERS(GcDbSequenceEnd, GcDbEntity, u"SEQEND", &make<GcDbSequenceEnd>)
GcDbSequenceEnd::GcDbSequenceEnd() = default;

GCRX_DEFINE_MEMBERS(GcDbTable, GcDbBlockReference, u"ACAD_TABLE", &make<GcDbTable>)
GcDbTable::GcDbTable() { if (!bareConstruction()) m_data = initialSections("ACAD_TABLE"); }

GCRX_DEFINE_MEMBERS(GcDbBlockBegin, GcDbEntity, u"BLOCK", &make<GcDbBlockBegin>)
GcDbBlockBegin::GcDbBlockBegin() { if (!bareConstruction()) m_data = initialSections("BLOCK"); }

GCRX_DEFINE_MEMBERS(GcDbBlockEnd, GcDbEntity, u"ENDBLK", &make<GcDbBlockEnd>)
GcDbBlockEnd::GcDbBlockEnd() { if (!bareConstruction()) m_data = initialSections("ENDBLK"); }

// ---------------------------------------------------------------------------

GcRxClass* GcDbGenericEntity::desc() {
  static GcRxClass* cls = gcrxRegisterClass(
      new GcRxClass(u"GcDbGenericEntity", GcDbEntity::desc(), nullptr, &make<GcDbGenericEntity>));
  return cls;
}

GcRxClass* GcDbGenericEntity::isA() const { return m_class ? m_class : desc(); }

void GcDbGenericEntity::setDxfTypeName(std::string_view type) {
  m_type = type;
  m_class = genericClass(type, desc());
}

Gcad::ErrorStatus GcDbGenericEntity::transformBy(const GcGeMatrix3d&) {
  return Gcad::eNotApplicable;
}

void GcDbGenericEntity::copyDataTo(GcDbObject* target) const {
  GcDbEntity::copyDataTo(target);
  static_cast<GcDbGenericEntity*>(target)->setDxfTypeName(m_type);
}
