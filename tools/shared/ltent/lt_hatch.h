// The hatch entity (HATCH): its boundary loops as closed composite curves
// and, for a hatch read from data, its pattern as the data give it.
//
// Rebuilding keeps the pattern groups of the data (name, solid flag, style,
// pattern lines, seeds; turned and scaled with the hatch) and writes the
// loops anew as edge paths; the hatch is no longer associative (71 0).
// A hatch made from loops alone is a solid one.
#pragma once

#include "gcge/GcGeCompositeCurve2d.h"
#include "shared/ltent/lt_ent.h"

class ltHatch2D : public ltEnt2D {
public:
  ltHatch2D() = default;
  // From closed loops (copied), with a template for the properties and
  // the pattern.
  ltHatch2D(const GcGeCurve2d* const* loops, int count, const T_rb_container& data = {});
  ltHatch2D(const ltHatch2D& other);
  ltHatch2D& operator=(const ltHatch2D& other);
  ~ltHatch2D() override;

  ltEnt2D* clone() const override { return new ltHatch2D(*this); }
  int kind() const override { return kLtHatch; }
  const char* typeName() const override { return "HATCH"; }
  bool copyCurves(GcGeCurve2dPtrArray& curves) const override;
  // Loops transform as curves do; a pattern only under a similarity.
  bool canTransformBy(const GcGeMatrix2d& matrix) const override;
  bool transformBy(const GcGeMatrix2d& matrix) override;
  bool closestPointTo(const GcGePoint2d& point, GcGePoint2d& nearest) const override;
  bool extendBoundBlock(GcGeBoundBlock2d& box, bool extend) const override;
  resbuf_16* buildData() const override;
  // The hatch's area outside a closed boundary (inside with keepInside), or
  // with the union flag its area united with the boundary's, as new hatches
  // of this one's properties and pattern, one per separate part (an outline
  // with its holes). Open boundaries leave the hatch whole; *removed tells
  // whether area was taken away.
  int trimBy(const GcGeCurve2d& boundary, ltEnt2DArray& out, bool keepInside, bool* removed,
             const GcGePoint2d* pickPoint, const GcGeBoundBlock2d* boundBlock) override;

  int loopCount() const { return m_loops.length(); }
  // Loop i, owned by the hatch; null past the last.
  const GcGeCompositeCurve2d* loop(int i) const;
  // A copy of loop i that the caller deletes; null past the last.
  GcGeCompositeCurve2d* copyLoop(int i) const;
  // The boundary path flags (92) of loop i as read (1 external, 16
  // outermost, ...); 0 past the last.
  int loopFlags(int i) const;
  // Appends a copy of a loop.
  void addLoop(const GcGeCurve2d& loop, int flags = 0);
  // Replaces the loops by copies of these (the first one external).
  void setLoops(const GcGeCurve2d* const* loops, int count);

  // The area the loops enclose (nested loops alternate between area and
  // hole); false when a loop is not closed or the loops cross.
  bool area(double& out) const;

  bool isSolid() const { return m_solid; }
  // Trimming by a boundary unites the hatch with the boundary's area
  // instead of cutting it away.
  bool isUnion() const { return m_union; }
  void setUnion(bool unite) { m_union = unite; }

protected:
  int parse() override;

private:
  void clearLoops();
  // Keeps a copy of the pattern groups from `after` (behind the loops) up
  // to the extra groups; false when memory ran out.
  bool readPattern(const resbuf_16* after);

  GcArray<GcGeCompositeCurve2d*> m_loops;  // owned
  GcGeIntArray m_loopFlags;
  T_rb_container m_pattern;  // the groups after the loops (75 on), a private copy
  bool m_solid = true;
  bool m_union = false;
};

// Reads the boundary loops that follow a group 91 entry (not included):
// polyline paths and edge paths of lines, circular and elliptical arcs,
// each with its flags; the source object references (97, 330) are passed
// over. `after` is the first entry behind the loops. False for a spline
// edge or data that end too early (nothing is appended then).
bool readHatchLoops(const resbuf_16* count91, GcArray<GcGeCompositeCurve2d*>& loops,
                    GcGeIntArray& flags, const resbuf_16*& after);
