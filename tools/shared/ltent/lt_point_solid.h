// The point (POINT) and the solid (SOLID, a filled triangle or
// quadrilateral) entities.
#pragma once

#include "gcge/GcGeCompositeCurve2d.h"
#include "shared/ltent/lt_ent.h"

class ltPoint2D : public ltEnt2D {
public:
  ltPoint2D() = default;
  explicit ltPoint2D(const GcGePoint2d& position, const T_rb_container& data = {});

  ltEnt2D* clone() const override { return new ltPoint2D(*this); }
  int kind() const override { return kLtPoint; }
  const char* typeName() const override { return "POINT"; }
  bool canTransformBy(const GcGeMatrix2d&) const override { return true; }
  bool transformBy(const GcGeMatrix2d& matrix) override;
  bool closestPointTo(const GcGePoint2d& point, GcGePoint2d& nearest) const override;
  bool extendBoundBlock(GcGeBoundBlock2d& box, bool extend) const override;
  resbuf_16* buildData() const override;
  // Kept or dropped whole by its place (on the boundary counts as inside).
  int trimBy(const GcGeCurve2d& boundary, ltEnt2DArray& out, bool keepInside, bool* removed,
             const GcGePoint2d* pickPoint, const GcGeBoundBlock2d* boundBlock) override;

  const GcGePoint2d& position() const { return m_position; }
  void setPosition(const GcGePoint2d& position) {
    m_position = position;
    m_modified = true;
  }

protected:
  int parse() override;

private:
  GcGePoint2d m_position;
};

// The outline runs through the corners in the order 10, 11, 13, 12 (a
// triangle when the last two are one point), a closed composite of line
// segments.
class ltSolid2D : public ltEnt2D {
public:
  ltSolid2D() = default;
  // From a closed composite of 3 or 4 line segments (copied).
  explicit ltSolid2D(const GcGeCompositeCurve2d& outline, const T_rb_container& data = {});

  ltEnt2D* clone() const override { return new ltSolid2D(*this); }
  int kind() const override { return kLtSolid; }
  const char* typeName() const override { return "SOLID"; }
  const GcGeCurve2d* geometry() const override { return &m_outline; }
  bool canTransformBy(const GcGeMatrix2d&) const override { return true; }
  bool transformBy(const GcGeMatrix2d& matrix) override;
  resbuf_16* buildData() const override;
  // Kept or dropped whole when it lies on one side; a solid cut by the
  // boundary leaves solids where the rest has four straight sides or fewer,
  // else solid hatches.
  int trimBy(const GcGeCurve2d& boundary, ltEnt2DArray& out, bool keepInside, bool* removed,
             const GcGePoint2d* pickPoint, const GcGeBoundBlock2d* boundBlock) override;

  const GcGeCompositeCurve2d& outline() const { return m_outline; }

protected:
  int parse() override;

private:
  GcGeCompositeCurve2d m_outline;
};
