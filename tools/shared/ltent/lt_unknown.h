// An entity of a kind the model does not read (MTEXT, DIMENSION, ATTRIB,
// ...): its data are kept as they are.
#pragma once

#include "shared/ltent/lt_ent.h"

class ltUnknown2D : public ltEnt2D {
public:
  ltUnknown2D() = default;
  // Holds the data (shared) and reads the common properties from them.
  explicit ltUnknown2D(const T_rb_container& data);

  ltEnt2D* clone() const override { return new ltUnknown2D(*this); }
  int kind() const override { return kLtUnknown; }
  // The group 0 of the data ("" without data).
  const char* typeName() const override;
  bool isRebuilt() const override { return false; }
  // A rebuild applies the transforms made since the last one.
  resbuf_16* getData(int mode) override;
  // Moves, turns, mirrors and scales uniformly: the points 10 to 18, the
  // angle 50 and the height 40 follow (an MTEXT's direction 11 and widths,
  // a LEADER's vectors and widths, the bulge of a VERTEX under a mirror,
  // an attribute's backwards flag); other matrices are refused. The extra
  // groups stay as they are. The held data do not change: the transform
  // is applied when the data are rebuilt.
  bool canTransformBy(const GcGeMatrix2d& matrix) const override;
  bool transformBy(const GcGeMatrix2d& matrix) override;
  // A copy of the data with the property groups of the properties record
  // (8, 6, 62, 370, 48, 67, 410) and its extra groups.
  resbuf_16* buildData() const override;

protected:
  // Accepts any data with a group 0.
  int parse() override;

private:
  GcGeMatrix2d m_transform;  // made since the data were last rebuilt
};
