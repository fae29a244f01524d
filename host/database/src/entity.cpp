// GcDbEntity: the common properties.
#include "database_impl.h"
#include "entity_util.h"
#include "gcdb/GcDbEntities.h"
#include "gcdb/GcDbSymbolTables.h"
#include "object_extras.h"
#include "text_util.h"

using namespace vl::db;

GCRX_DEFINE_MEMBERS(GcDbEntity, GcDbObject, nullptr, nullptr)

GcDbEntity::GcDbEntity() = default;

namespace {

DatabaseImpl* dbOf(const GcDbEntity* e) {
  if (e->stub() && e->stub()->db) return e->stub()->db;
  return implOf(nullptr);
}

std::string recordName(const Stub* s) {
  if (!s || !s->object) return {};
  auto* rec = GcDbSymbolTableRecord::cast(s->object);
  return rec ? std::string(rec->nameUtf8()) : std::string();
}

}  // namespace

GcChar* GcDbEntity::layer() const {
  std::string name = recordName(m_layer);
  return newWide(name.empty() ? std::string_view("0") : std::string_view(name));
}

GcDbObjectId GcDbEntity::layerId() const { return GcDbObjectId::fromStub(m_layer); }

Gcad::ErrorStatus GcDbEntity::setLayer(const GcChar* name, bool doSubents) {
  DatabaseImpl* db = dbOf(this);
  if (!db || !name) return Gcad::eInvalidInput;
  Stub* s = db->findRecord(db->layerTable, toUtf8(name));
  if (!s) return Gcad::eKeyNotFound;
  return setLayer(GcDbObjectId::fromStub(s), doSubents);
}

Gcad::ErrorStatus GcDbEntity::setLayer(GcDbObjectId layer, bool doSubents) {
  if (!writable()) return Gcad::eNotOpenForWrite;
  if (!layer.stub() || !GcDbLayerTableRecord::cast(layer.stub()->object))
    return Gcad::eWrongObjectType;
  m_layer = layer.stub();
  m_propsSet |= kLayerSet;
  markModified();
  if (doSubents)
    forEachSubEntity(this, [&](GcDbEntity* sub) {
      sub->m_layer = m_layer;
      sub->m_propsSet |= kLayerSet;
    });
  return Gcad::eOk;
}

GcChar* GcDbEntity::linetype() const {
  if (!m_linetype) return newWide("ByLayer");
  return newWide(recordName(m_linetype));
}

GcDbObjectId GcDbEntity::linetypeId() const {
  if (!m_linetype) {
    DatabaseImpl* db = dbOf(this);
    return GcDbObjectId::fromStub(db ? db->byLayer : nullptr);
  }
  return GcDbObjectId::fromStub(m_linetype);
}

Gcad::ErrorStatus GcDbEntity::setLinetype(const GcChar* name, bool doSubents) {
  DatabaseImpl* db = dbOf(this);
  if (!db || !name) return Gcad::eInvalidInput;
  Stub* s = db->findRecord(db->linetypeTable, toUtf8(name));
  if (!s) return Gcad::eKeyNotFound;
  return setLinetype(GcDbObjectId::fromStub(s), doSubents);
}

Gcad::ErrorStatus GcDbEntity::setLinetype(GcDbObjectId linetype, bool doSubents) {
  if (!writable()) return Gcad::eNotOpenForWrite;
  if (!linetype.stub() || !GcDbLinetypeTableRecord::cast(linetype.stub()->object))
    return Gcad::eWrongObjectType;
  Stub* s = linetype.stub();
  if (s->db && s == s->db->byLayer) s = nullptr;
  m_linetype = s;
  m_propsSet |= kLinetypeSet;
  markModified();
  if (doSubents)
    forEachSubEntity(this, [&](GcDbEntity* sub) {
      sub->m_linetype = s;
      sub->m_propsSet |= kLinetypeSet;
    });
  return Gcad::eOk;
}

Gcad::ErrorStatus GcDbEntity::setLinetypeScale(double scale, bool doSubents) {
  if (!writable()) return Gcad::eNotOpenForWrite;
  if (!(scale > 0)) return Gcad::eInvalidInput;
  m_ltscale = scale;
  m_propsSet |= kScaleSet;
  markModified();
  if (doSubents) forEachSubEntity(this, [&](GcDbEntity* sub) { sub->m_ltscale = scale; });
  return Gcad::eOk;
}

Gcad::ErrorStatus GcDbEntity::setColor(const GcCmColor& color, bool doSubents) {
  return setColorIndex(color.colorIndex(), doSubents);
}

Gcad::ErrorStatus GcDbEntity::setColorIndex(int index, bool doSubents) {
  if (!writable()) return Gcad::eNotOpenForWrite;
  if (index < 0 || index > 256) return Gcad::eInvalidInput;
  m_color = static_cast<std::int16_t>(index);
  m_propsSet |= kColorSet;
  markModified();
  if (doSubents)
    forEachSubEntity(this, [&](GcDbEntity* sub) {
      sub->m_color = m_color;
      sub->m_propsSet |= kColorSet;
    });
  return Gcad::eOk;
}

Gcad::ErrorStatus GcDbEntity::setLineWeight(GcDb::LineWeight weight, bool doSubents) {
  if (!writable()) return Gcad::eNotOpenForWrite;
  if (static_cast<int>(weight) < -3 || static_cast<int>(weight) > 211) return Gcad::eInvalidInput;
  m_lineWeight = static_cast<std::int16_t>(weight);
  m_propsSet |= kWeightSet;
  markModified();
  if (doSubents) forEachSubEntity(this, [&](GcDbEntity* sub) { sub->m_lineWeight = m_lineWeight; });
  return Gcad::eOk;
}

Gcad::ErrorStatus GcDbEntity::setVisibility(GcDb::Visibility visibility, bool doSubents) {
  if (!writable()) return Gcad::eNotOpenForWrite;
  m_invisible = visibility == GcDb::kInvisible;
  markModified();
  if (doSubents) forEachSubEntity(this, [&](GcDbEntity* sub) { sub->m_invisible = m_invisible; });
  return Gcad::eOk;
}

void GcDbEntity::setDatabaseDefaults(GcDbDatabase* target) {
  DatabaseImpl* db = target ? target->impl() : dbOf(this);
  if (!db) return;
  m_layer = db->clayer ? db->clayer : db->layerZero;
  m_linetype = db->celtype;
  m_color = static_cast<std::int16_t>(db->cecolor);
  m_ltscale = db->var("CELTSCALE").pt[0];
  m_lineWeight = static_cast<std::int16_t>(db->var("CELWEIGHT").integer);
  m_propsSet = kAllSet;
}

Gcad::ErrorStatus GcDbEntity::transformBy(const GcGeMatrix3d&) { return Gcad::eNotApplicable; }

Gcad::ErrorStatus GcDbEntity::getTransformedCopy(const GcGeMatrix3d& xform, GcDbEntity*& copy) const {
  copy = GcDbEntity::cast(gcClone());
  if (!copy) return Gcad::eNotApplicable;
  Gcad::ErrorStatus es = copy->transformBy(xform);
  if (es != Gcad::eOk) {
    delete copy;
    copy = nullptr;
  }
  return es;
}

Gcad::ErrorStatus GcDbEntity::explode(std::vector<GcDbEntity*>&) const { return Gcad::eNotApplicable; }

Gcad::ErrorStatus GcDbEntity::highlight() const {
  m_highlighted = true;
  return Gcad::eOk;
}

Gcad::ErrorStatus GcDbEntity::unhighlight() const {
  m_highlighted = false;
  return Gcad::eOk;
}

bool GcDbEntity::isHighlighted() const { return m_highlighted; }

void GcDbEntity::copyDataTo(GcDbObject* target) const {
  GcDbObject::copyDataTo(target);
  auto* e = static_cast<GcDbEntity*>(target);
  e->m_layer = m_layer;
  e->m_linetype = m_linetype;
  e->m_ltscale = m_ltscale;
  e->m_color = m_color;
  e->m_lineWeight = m_lineWeight;
  e->m_invisible = m_invisible;
  e->m_propsSet = m_propsSet;
}

Gcad::ErrorStatus gcdbOpenGcDbEntity(GcDbEntity*& entity, GcDbObjectId id, GcDb::OpenMode mode,
                                     bool openErased) {
  return gcdbOpenObject(entity, id, mode, openErased);
}
