// The curve entities: line segment (LINE), arc (ARC, CIRCLE), polyline
// (LWPOLYLINE), ellipse, ray and line (XLINE). Each owns one bridge curve
// of its kind.
//
// The constructors from geometry copy the curve (or adopt it, from a
// pointer) and take an optional data holder: a template whose properties
// (and source groups) the entity takes; the entity counts as modified, so
// that getData builds its chain.
#pragma once

#include "gcge/GcGeCircArc2d.h"
#include "gcge/GcGeCompositeCurve2d.h"
#include "gcge/GcGeEllipArc2d.h"
#include "gcge/GcGeLine2d.h"
#include "gcge/GcGeLineSeg2d.h"
#include "gcge/GcGeRay2d.h"
#include "shared/ltent/lt_ent.h"

class ltCurveEnt2D : public ltEnt2D {
public:
  ~ltCurveEnt2D() override;

  const GcGeCurve2d* geometry() const override { return m_curve; }
  bool reverse() override;
  bool canTransformBy(const GcGeMatrix2d& matrix) const override;
  bool transformBy(const GcGeMatrix2d& matrix) override;
  resbuf_16* buildData() const override;
  // The parts inside (keepInside) or outside a closed boundary, as entities
  // of the curve's own kind (a ray or a line leaves segments and rays). With
  // an open boundary and a pick point the curve is cut where it meets the
  // boundary and the part nearest to the point goes. Lines and arcs stay
  // exact; *removed tells whether anything was cut away.
  int trimBy(const GcGeCurve2d& boundary, ltEnt2DArray& out, bool keepInside, bool* removed,
             const GcGePoint2d* pickPoint, const GcGeBoundBlock2d* boundBlock) override;

  // The curve to change in place; the entity counts as modified.
  GcGeCurve2d* editCurve() {
    m_modified = true;
    return m_curve;
  }

protected:
  ltCurveEnt2D() = default;
  // Adopts the curve; the template's properties are read.
  ltCurveEnt2D(GcGeCurve2d* curve, const T_rb_container& data);
  ltCurveEnt2D(const ltCurveEnt2D& other);
  ltCurveEnt2D& operator=(const ltCurveEnt2D& other);

  int parse() override;
  // The entity types and the curve type the kind reads.
  virtual bool acceptsType(const char* type) const = 0;
  virtual GcGe::EntityId curveType() const = 0;

  GcGeCurve2d* m_curve = nullptr;
};

// The part every curve entity shares: its constructors, clone, kind and
// the typed curve.
template <class Self, class Curve, int Kind>
class ltCurveKind : public ltCurveEnt2D {
public:
  ltCurveKind() = default;
  explicit ltCurveKind(const Curve& curve, const T_rb_container& data = {})
      : ltCurveEnt2D(curve.copy(), data) {}
  // Adopts the curve.
  explicit ltCurveKind(Curve* curve, const T_rb_container& data = {})
      : ltCurveEnt2D(curve, data) {}

  ltEnt2D* clone() const override { return new Self(static_cast<const Self&>(*this)); }
  int kind() const override { return Kind; }
  // Null while the entity holds no curve.
  const Curve* curve() const { return static_cast<const Curve*>(m_curve); }

protected:
  GcGe::EntityId curveType() const override { return Curve().type(); }
};

class ltAbscissa2D : public ltCurveKind<ltAbscissa2D, GcGeLineSeg2d, kLtAbscissa> {
public:
  using ltCurveKind::ltCurveKind;
  const char* typeName() const override { return "LINE"; }

protected:
  bool acceptsType(const char* type) const override;
};

// A full circle is a CIRCLE, any other arc an ARC.
class ltArc2D : public ltCurveKind<ltArc2D, GcGeCircArc2d, kLtArc> {
public:
  using ltCurveKind::ltCurveKind;
  const char* typeName() const override;

protected:
  bool acceptsType(const char* type) const override;
};

class ltPolyline2D : public ltCurveKind<ltPolyline2D, GcGeCompositeCurve2d, kLtPolyline> {
public:
  using ltCurveKind::ltCurveKind;
  const char* typeName() const override { return "LWPOLYLINE"; }

protected:
  bool acceptsType(const char* type) const override;
};

class ltEllipse2D : public ltCurveKind<ltEllipse2D, GcGeEllipArc2d, kLtEllipse> {
public:
  using ltCurveKind::ltCurveKind;
  const char* typeName() const override { return "ELLIPSE"; }

protected:
  bool acceptsType(const char* type) const override;
};

// A ray has no end to start from: it cannot be reversed.
class ltRay2D : public ltCurveKind<ltRay2D, GcGeRay2d, kLtRay> {
public:
  using ltCurveKind::ltCurveKind;
  const char* typeName() const override { return "RAY"; }
  bool reverse() override { return false; }

protected:
  bool acceptsType(const char* type) const override;
};

class ltLine2D : public ltCurveKind<ltLine2D, GcGeLine2d, kLtLine> {
public:
  using ltCurveKind::ltCurveKind;
  const char* typeName() const override { return "XLINE"; }

protected:
  bool acceptsType(const char* type) const override;
};
