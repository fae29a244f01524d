#include "shared/ltent/lt_point_solid.h"

#include "gcge/GcGeLineSeg2d.h"
#include "shared/entities/ascii_case.h"
#include "shared/entities/ent_builders.h"
#include "shared/entities/ent_readers.h"
#include "shared/rb/rb_chain.h"

ltPoint2D::ltPoint2D(const GcGePoint2d& position, const T_rb_container& data)
    : m_position(position) {
  m_data = data;
  readProps();
  m_modified = true;
}

int ltPoint2D::parse() {
  if (!isEntityType(m_data.head(), "POINT"))
    return kLtReadWrongKind;
  if (!pointFromData(m_position, m_data.head(), &m_props))
    return kLtReadFailed;
  return kLtReadOk;
}

bool ltPoint2D::transformBy(const GcGeMatrix2d& matrix) {
  m_position.transformBy(matrix);
  m_modified = true;
  return true;
}

bool ltPoint2D::closestPointTo(const GcGePoint2d&, GcGePoint2d& nearest) const {
  nearest = m_position;
  return true;
}

bool ltPoint2D::extendBoundBlock(GcGeBoundBlock2d& box, bool extend) const {
  if (extend)
    box.extend(m_position);
  else
    box.set(m_position, m_position);
  return true;
}

resbuf_16* ltPoint2D::buildData() const {
  return entBuilder2D::point(m_props, m_position, GcGeMatrix2d::kIdentity, m_data.head());
}

ltSolid2D::ltSolid2D(const GcGeCompositeCurve2d& outline, const T_rb_container& data)
    : m_outline(outline) {
  m_data = data;
  readProps();
  m_modified = true;
}

int ltSolid2D::parse() {
  const resbuf_16* data = m_data.head();
  if (!isEntityType(data, "SOLID"))
    return kLtReadWrongKind;
  const resbuf_16* groups[4] = {rbFind(data, 10), rbFind(data, 11), rbFind(data, 12),
                                rbFind(data, 13)};
  if (!groups[0] || !groups[1] || !groups[2])
    return kLtReadFailed;
  GcGePoint2d corner[4];
  for (int i = 0; i < 4; ++i)
    corner[i] = rbToPoint2d(groups[i] ? groups[i] : groups[2]);
  // Outline order 1, 2, 4, 3; a fourth corner on the third makes a triangle.
  GcGePoint2d ring[4] = {corner[0], corner[1], corner[3], corner[2]};
  int count = corner[3].isEqualTo(corner[2]) ? 3 : 4;
  if (count == 3)
    ring[2] = corner[2];
  GcGeCurve2dPtrArray pieces;
  for (int i = 0; i < count; ++i)
    pieces.append(new GcGeLineSeg2d(ring[i], ring[(i + 1) % count]));
  m_outline.setCurveList(pieces);  // owns them
  m_props.fromData(data);
  return kLtReadOk;
}

bool ltSolid2D::transformBy(const GcGeMatrix2d& matrix) {
  m_outline.transformBy(matrix);
  m_modified = true;
  return true;
}

resbuf_16* ltSolid2D::buildData() const { return entBuilder2D::solid(m_props, m_outline); }
