// The lightweight 2D entity: one drawing entity held as its entity-data
// chain together with the host geometry and the common properties read
// from it.
//
// An entity keeps the chain it was read from (shared through a
// T_rb_container, never changed in place) and rebuilds a new one from its
// geometry and properties when asked (getData). Changing the geometry or
// the properties through the entity raises its modified flag, so that
// getData(0) knows that the held chain is stale.
//
// The virtual operations keep this order; callers of other modules reach
// them through the table, so new operations go at the end.
#pragma once

#include "gcge/GcArray.h"
#include "gcge/GcGeBoundBlock2d.h"
#include "gcge/GcGeCurve2d.h"
#include "gcge/GcGeMatrix2d.h"
#include "shared/entities/ent_props.h"
#include "shared/rb/rb_container.h"

class ltEnt2D;
using ltEnt2DArray = GcArray<ltEnt2D*>;

// The kinds of lightweight entities, as ltEnt2D::kind answers them.
enum ltKind : int {
  kLtAbscissa = 0,  // LINE
  kLtArc = 1,       // ARC, CIRCLE
  kLtPolyline = 2,  // LWPOLYLINE
  kLtEllipse = 3,   // ELLIPSE
  kLtRay = 4,       // RAY
  kLtLine = 5,      // XLINE
  kLtHatch = 6,     // HATCH
  kLtPoint = 7,     // POINT
  kLtSolid = 8,     // SOLID
  kLtInsert = 9,    // INSERT
  kLtImage = 10,    // IMAGE
  kLtWipeout = 11,  // WIPEOUT
  kLtUnknown = 12,  // any other entity, kept as it is
  kLtText = 13,     // TEXT
};

// What setData answers.
enum ltReadResult : int {
  kLtReadOk = 0,
  kLtReadFailed = 2,    // the entity is of the kind, but its data do not read
  kLtReadWrongKind = 3, // the data are of another entity type
};

// Modes of getData.
enum ltDataMode : int {
  kLtDataIfModified = 0, // rebuilt when the entity was modified
  kLtDataAsHeld = 1,     // the held chain as it is
  kLtDataRebuild = 2,    // always rebuilt
};

class ltEnt2D {
public:
  // 0: deleting destructor.
  virtual ~ltEnt2D();

  // 1: takes the data (shared, not copied). With parse the geometry and the
  // properties are read from them: kLtReadOk, or kLtReadWrongKind when the
  // data are not of this kind, kLtReadFailed when they do not read; the
  // entity then holds no data. Without parse the data are only held.
  virtual int setData(const T_rb_container& data, bool parse);
  // 2: the entity-data chain, owned by the entity and valid until the entity
  // changes or goes (callers that keep it copy it with rbCopy). Rebuilt from
  // the geometry and the properties as the mode asks (ltDataMode); null
  // when there is nothing to give or the rebuild failed.
  virtual resbuf_16* getData(int mode);
  // 3: a new entity equal to this one (data shared); the caller deletes it.
  virtual ltEnt2D* clone() const = 0;
  // 4: the entity's curve: the curve of kinds 0 to 5, the outline of a solid,
  // image or wipeout; null for the others. Owned by the entity.
  virtual const GcGeCurve2d* geometry() const;
  // 5: appends copies of the entity's curves (a hatch's loops, the curve or
  // outline otherwise); false, nothing appended, when it has none.
  virtual bool copyCurves(GcGeCurve2dPtrArray& curves) const;
  // 6: turns the direction of travel; false when the kind has none to turn
  // (the entity is then unchanged).
  virtual bool reverse();
  // 7: the DXF type name of the entity ("LINE", ...); for an unknown entity
  // its group 0.
  virtual const char* typeName() const = 0;
  // 8: the kind (ltKind).
  virtual int kind() const = 0;
  // 9: whether transformBy can apply the matrix.
  virtual bool canTransformBy(const GcGeMatrix2d& matrix) const;
  // 10: cuts the entity by a boundary curve and appends what remains to the
  // output; the count appended. This level appends an unchanged copy (texts,
  // block references and entities of other kinds are never cut).
  virtual int trimBy(const GcGeCurve2d& boundary, ltEnt2DArray& out, bool keepInside,
                     bool* removed, const GcGePoint2d* pickPoint,
                     const GcGeBoundBlock2d* boundBlock);
  // 11: the point of the entity nearest to the point; false when the entity
  // has no geometry to measure.
  virtual bool closestPointTo(const GcGePoint2d& point, GcGePoint2d& nearest) const;
  // 12: whether the entity is of a kind that getData rebuilds from its
  // geometry (an unknown entity only hands its data back).
  virtual bool isRebuilt() const;
  // 13: the common properties.
  virtual entProps& props();
  // 14: transforms the entity; false, the entity unchanged, when the kind
  // cannot keep its shape under the matrix.
  virtual bool transformBy(const GcGeMatrix2d& matrix);
  // 15: rebuilds the entity-data chain from the geometry and the properties
  // into a new chain that the caller owns; null when it cannot be built.
  virtual resbuf_16* buildData() const;
  // 16: starts (extend false) or grows the box with the entity's extents;
  // false, the box unchanged, when the entity has no bounded extents.
  virtual bool extendBoundBlock(GcGeBoundBlock2d& box, bool extend) const;

  const entProps& props() const { return m_props; }
  // Replaces the properties and marks the entity modified.
  void setProps(const entProps& props) {
    m_props = props;
    m_modified = true;
  }
  bool isModified() const { return m_modified; }
  void setModified(bool modified = true) { m_modified = modified; }
  // The held data (empty when none).
  const T_rb_container& data() const { return m_data; }

  // Takes a private copy of a raw chain and reads it (setData with parse).
  int setData(const resbuf_16* chain);

  // A new entity of the first kind that accepts the chain: line segment,
  // arc, polyline, ellipse, ray, line, hatch, point, solid, image, wipeout,
  // text; null when none does. The entity holds a private copy of the chain
  // (or shares the holder's). The caller deletes it.
  static ltEnt2D* createBasic(const resbuf_16* chain);
  static ltEnt2D* createBasic(const T_rb_container& data);
  // createBasic, then a block reference, then an unknown entity that keeps
  // any chain with a group 0; null only for a chain without one.
  static ltEnt2D* create(const resbuf_16* chain);
  static ltEnt2D* create(const T_rb_container& data);

protected:
  ltEnt2D() = default;
  ltEnt2D(const ltEnt2D& other) = default;
  ltEnt2D& operator=(const ltEnt2D& other) = default;

  // Reads the geometry and the properties from the held data
  // (ltReadResult). The data are known to be non-empty.
  virtual int parse() = 0;
  // Points the properties at the held chain again (after a rebuild, so that
  // the layer and the extra groups stay valid).
  void readProps();

  T_rb_container m_data;
  entProps m_props;
  bool m_modified = false;
};

// Deletes every entity of the array and empties it.
void deleteLtEnts(ltEnt2DArray& ents);
// Appends copies of the curves of every entity.
void ltEntsToCurves(const ltEnt2DArray& ents, GcGeCurve2dPtrArray& curves);
// Appends one new entity per curve (line segment, arc, composite, ellipse,
// ray, line) carrying the properties; the curves are copied. Curves of
// other kinds are skipped.
void curvesToLtEnts(const GcGeCurve2dPtrArray& curves, const entProps& props,
                    ltEnt2DArray& ents);
