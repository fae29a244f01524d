#include "shared/ltent/lt_text.h"

#include <cmath>

#include "shared/controls/text_codes.h"
#include "shared/entities/ent_builders.h"
#include "shared/entities/ent_readers.h"

namespace {

constexpr int kBackwards = 2;    // generation flag: mirrored in X
constexpr int kUpsideDown = 4;   // generation flag: mirrored in Y

GcGeVector2d direction(double angle) { return {std::cos(angle), std::sin(angle)}; }

}  // namespace

ltText2D::ltText2D() : m_style("STANDARD") {}

int ltText2D::parse() {
  const resbuf_16* data = m_data.head();
  if (!isEntityType(data, "TEXT"))
    return kLtReadWrongKind;
  textData fields;
  if (!textFromData(fields, data, &m_props) || fields.height == 0.0)
    return kLtReadWrongKind;
  m_position = fields.position;
  m_alignment = fields.alignment;
  m_height = fields.height;
  m_rotation = fields.rotation;
  m_widthFactor = fields.widthFactor;
  m_oblique = fields.oblique;
  m_generation = fields.generation;
  m_hAlign = fields.hAlign;
  m_vAlign = fields.vAlign;
  m_text = fields.text;
  m_style = fields.style;
  return kLtReadOk;
}

void ltText2D::setPosition(const GcGePoint2d& point) {
  m_position = point;
  m_modified = true;
}

void ltText2D::setAlignment(const GcGePoint2d& point) {
  m_alignment = point;
  m_modified = true;
}

void ltText2D::setHeight(double height) {
  m_height = height;
  m_modified = true;
}

void ltText2D::setRotation(double rotation) {
  m_rotation = rotation;
  m_modified = true;
}

void ltText2D::setWidthFactor(double widthFactor) {
  m_widthFactor = widthFactor;
  m_modified = true;
}

void ltText2D::setText(const char* text) {
  m_text = text ? text : "";
  m_modified = true;
}

void ltText2D::setStyle(const char* style) {
  m_style = style ? style : "";
  m_modified = true;
}

void ltText2D::setJustification(int hAlign, int vAlign) {
  m_hAlign = hAlign;
  m_vAlign = vAlign;
  m_modified = true;
}

void ltText2D::getFrame(GcGePoint2d& origin, GcGeVector2d& xVector, GcGeVector2d& yVector,
                        double margin) const {
  CStringA shown;
  expandTextCodes(shown, m_text);
  GcGeVector2d along = direction(m_rotation);
  GcGeVector2d up = along.perpVector();
  if (m_generation & kBackwards)
    along.negate();
  if (m_generation & kUpsideDown)
    up.negate();
  xVector = along * (shown.GetLength() * m_height * 0.9 * m_widthFactor);
  yVector = up * m_height;

  bool fromAlignment = m_vAlign != 0 || (m_hAlign != 0 && m_hAlign != 3 && m_hAlign != 5);
  origin = fromAlignment ? m_alignment : m_position;
  if (m_hAlign == 1 || m_hAlign == 4)
    origin -= xVector * 0.5;
  else if (m_hAlign == 2)
    origin -= xVector;
  if (m_hAlign == 4 || m_vAlign == 2)
    origin -= yVector * 0.5;
  else if (m_vAlign == 3)
    origin -= yVector;

  if (margin != 0.0) {
    origin -= (along + up) * margin;
    xVector += along * (2.0 * margin);
    yVector += up * (2.0 * margin);
  }
}

bool ltText2D::canTransformBy(const GcGeMatrix2d& matrix) const {
  return matrix.isUniScaledOrtho() && !matrix.isSingular();
}

bool ltText2D::transformBy(const GcGeMatrix2d& matrix) {
  if (!canTransformBy(matrix))
    return false;
  GcGeVector2d along = direction(m_rotation);
  GcGeVector2d up = along.perpVector();
  along.transformBy(matrix);
  up.transformBy(matrix);
  if (matrix.det() > 0.0) {
    m_rotation = along.angle();
  } else {
    // Mirrored: the text keeps its up direction and reads backwards.
    m_rotation = up.angle() - 0.5 * 3.14159265358979323846;
    if (m_rotation < 0.0)
      m_rotation += 2.0 * 3.14159265358979323846;
    m_generation ^= kBackwards;
  }
  m_height *= along.length();
  m_position.transformBy(matrix);
  m_alignment.transformBy(matrix);
  m_modified = true;
  return true;
}

bool ltText2D::closestPointTo(const GcGePoint2d&, GcGePoint2d& nearest) const {
  nearest = m_position;
  return true;
}

bool ltText2D::extendBoundBlock(GcGeBoundBlock2d& box, bool extend) const {
  GcGePoint2d origin;
  GcGeVector2d x, y;
  getFrame(origin, x, y);
  const GcGePoint2d corners[4] = {origin, origin + x, origin + x + y, origin + y};
  if (!extend)
    box.set(corners[0], corners[0]);
  for (const GcGePoint2d& corner : corners)
    box.extend(corner);
  return true;
}

resbuf_16* ltText2D::buildData() const {
  return entBuilder2D::text(m_props, m_position, m_height, m_text, m_rotation, m_widthFactor,
                            m_oblique, m_style.IsEmpty() ? nullptr : (const char*)m_style,
                            m_generation, m_hAlign, m_alignment, m_vAlign);
}
