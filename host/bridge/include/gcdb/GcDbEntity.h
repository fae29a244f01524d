// The base of drawing entities: the common properties every entity has
// (layer, linetype and its scale, colour, line weight, visibility) and the
// operations on its geometry.
#pragma once

#include <vector>

#include "gcdb/GcCmColor.h"
#include "gcdb/GcDbObject.h"
#include "gcge/GcGeMatrix3d.h"
#include "gcge/GcGePoint3d.h"

namespace GcDb {
enum Visibility : int { kVisible = 0, kInvisible = 1 };
// Line weights in hundredths of a millimetre, and the three special values.
enum LineWeight : int {
  kLnWt000 = 0, kLnWt005 = 5, kLnWt009 = 9, kLnWt013 = 13, kLnWt015 = 15, kLnWt018 = 18, kLnWt020 = 20,
  kLnWt025 = 25, kLnWt030 = 30, kLnWt035 = 35, kLnWt040 = 40, kLnWt050 = 50, kLnWt053 = 53, kLnWt060 = 60,
  kLnWt070 = 70, kLnWt080 = 80, kLnWt090 = 90, kLnWt100 = 100, kLnWt106 = 106, kLnWt120 = 120,
  kLnWt140 = 140, kLnWt158 = 158, kLnWt200 = 200, kLnWt211 = 211,
  kLnWtByLayer = -1, kLnWtByBlock = -2, kLnWtByLwDefault = -3
};
}  // namespace GcDb

class GcDbEntity : public GcDbObject {
public:
  GCRX_DECLARE_MEMBERS(GcDbEntity);
  GcDbEntity();

  GcDbObjectId blockId() const { return ownerId(); }

  // Layer: by name (looked up in the entity's database, or the working
  // database while it has none) or by id.
  GcChar* layer() const;  // a new string the caller frees
  GcDbObjectId layerId() const;
  Gcad::ErrorStatus setLayer(const GcChar* name, bool doSubents = true);
  Gcad::ErrorStatus setLayer(GcDbObjectId layer, bool doSubents = true);

  GcChar* linetype() const;  // "ByLayer" when none is set
  GcDbObjectId linetypeId() const;
  Gcad::ErrorStatus setLinetype(const GcChar* name, bool doSubents = true);
  Gcad::ErrorStatus setLinetype(GcDbObjectId linetype, bool doSubents = true);
  double linetypeScale() const { return m_ltscale; }
  Gcad::ErrorStatus setLinetypeScale(double scale, bool doSubents = true);

  GcCmColor color() const { return GcCmColor::fromIndex(m_color); }
  int colorIndex() const { return m_color; }
  Gcad::ErrorStatus setColor(const GcCmColor& color, bool doSubents = true);
  Gcad::ErrorStatus setColorIndex(int index, bool doSubents = true);

  GcDb::LineWeight lineWeight() const { return static_cast<GcDb::LineWeight>(m_lineWeight); }
  Gcad::ErrorStatus setLineWeight(GcDb::LineWeight weight, bool doSubents = true);

  GcDb::Visibility visibility() const { return m_invisible ? GcDb::kInvisible : GcDb::kVisible; }
  Gcad::ErrorStatus setVisibility(GcDb::Visibility visibility, bool doSubents = true);

  // Sets the properties from the current values of the database (CLAYER,
  // CECOLOR, CELTYPE, CELTSCALE, CELWEIGHT).
  void setDatabaseDefaults(GcDbDatabase* db = nullptr);

  // Geometry. transformBy applies the matrix to every point, direction,
  // length and angle of the entity; a matrix the entity cannot follow (a
  // non-uniform scale of a circle) gives eCannotScaleNonUniformly.
  virtual Gcad::ErrorStatus transformBy(const GcGeMatrix3d& xform);
  // A transformed copy, or null when the entity cannot follow the matrix.
  virtual Gcad::ErrorStatus getTransformedCopy(const GcGeMatrix3d& xform, GcDbEntity*& copy) const;

  // The simpler entities this one is made of, as new entities outside any
  // database owned by the caller; eNotApplicable for entities that do not
  // break up.
  virtual Gcad::ErrorStatus explode(std::vector<GcDbEntity*>& parts) const;

  // Highlighting is a state of the session's display.
  Gcad::ErrorStatus highlight() const;
  Gcad::ErrorStatus unhighlight() const;
  bool isHighlighted() const;

  // The bridge's own: raw common properties.
  vl::db::Stub* layerStub() const { return m_layer; }
  void setLayerStub(vl::db::Stub* layer) { m_layer = layer; }
  vl::db::Stub* linetypeStub() const { return m_linetype; }
  void setLinetypeStub(vl::db::Stub* linetype) { m_linetype = linetype; }
  void setRawColor(int index) { m_color = static_cast<std::int16_t>(index); }
  void setRawLineWeight(int weight) { m_lineWeight = static_cast<std::int16_t>(weight); }
  void setRawLinetypeScale(double scale) { m_ltscale = scale; }
  void setRawInvisible(bool invisible) { m_invisible = invisible; }
  // Which properties the caller or the file gave (the others take the
  // database's current values when the entity is added).
  enum : std::uint8_t { kLayerSet = 1, kColorSet = 2, kLinetypeSet = 4, kScaleSet = 8, kWeightSet = 16, kAllSet = 31 };
  std::uint8_t propertiesSet() const { return m_propsSet; }
  void setPropertiesSet(std::uint8_t set) { m_propsSet = set; }

protected:
  void copyDataTo(GcDbObject* target) const override;

  vl::db::Stub* m_layer = nullptr;
  vl::db::Stub* m_linetype = nullptr;  // null: by layer
  double m_ltscale = 1.0;
  std::int16_t m_color = 256;
  std::int16_t m_lineWeight = -1;
  bool m_invisible = false;
  std::uint8_t m_propsSet = 0;
  mutable bool m_highlighted = false;
};

Gcad::ErrorStatus gcdbOpenGcDbEntity(GcDbEntity*& entity, GcDbObjectId id, GcDb::OpenMode mode,
                                     bool openErased = false);
