#include "shared/ltent/lt_unknown.h"

#include <cmath>

#include "shared/entities/ascii_case.h"
#include "shared/entities/chain_writer.h"
#include "shared/entities/ent_readers.h"
#include "shared/ltent/lt_chain.h"
#include "shared/rb/rb_chain.h"

namespace {

GcGeVector2d turned(double angle, const GcGeMatrix2d& matrix) {
  GcGeVector2d v(std::cos(angle), std::sin(angle));
  v.transformBy(matrix);
  return v;
}

// Applies a similarity to the groups of entity data of the type, up to its
// extra groups.
void transformData(resbuf_16* data, const char* type, const GcGeMatrix2d& matrix) {
  bool mtext = equalsNoCase(type, "MTEXT");
  bool leader = equalsNoCase(type, "LEADER");
  bool spline = equalsNoCase(type, "SPLINE");
  bool attribute = equalsNoCase(type, "ATTRIB") || equalsNoCase(type, "ATTDEF");
  bool vertex = equalsNoCase(type, "VERTEX");
  bool mirrored = matrix.det() < 0.0;
  double scale = std::sqrt(std::fabs(matrix.det()));

  for (resbuf_16* rb = data; rb; rb = rb->rbnext) {
    int code = rb->restype;
    if (code >= 1000)
      break;  // the extra groups stay
    double* p = rb->resval.rpoint;
    if ((code >= 10 && code <= 18) || (leader && code >= 211 && code <= 213)) {
      bool direction = (mtext && code == 11) || (spline && (code == 12 || code == 13)) ||
                       (leader && code >= 211);
      if (direction) {
        GcGeVector2d v(p[0], p[1]);
        v.transformBy(matrix);
        if ((mtext && code == 11) || code == 211)
          v.normalize();
        p[0] = v.x;
        p[1] = v.y;
      } else {
        GcGePoint2d point(p[0], p[1]);
        point.transformBy(matrix);
        p[0] = point.x;
        p[1] = point.y;
      }
    } else if (code == 50) {
      rb->resval.rreal = turned(rb->resval.rreal, matrix).angle();
    } else if (code == 40 && !spline) {
      rb->resval.rreal *= scale;
    } else if ((mtext && (code == 41 || code == 42 || code == 43 || code == 46)) ||
               ((leader || vertex) && code == 41)) {
      rb->resval.rreal *= scale;
    } else if (vertex && code == 42 && mirrored) {
      rb->resval.rreal = -rb->resval.rreal;
    } else if (attribute && code == 71 && mirrored) {
      rb->resval.rint ^= 2;
    }
  }
}

}  // namespace

ltUnknown2D::ltUnknown2D(const T_rb_container& data) {
  m_data = data;
  readProps();
}

int ltUnknown2D::parse() {
  if (!*entityType(m_data.head()))
    return kLtReadWrongKind;
  readProps();
  return kLtReadOk;
}

const char* ltUnknown2D::typeName() const {
  return entityType(m_data.head());
}

bool ltUnknown2D::canTransformBy(const GcGeMatrix2d& matrix) const {
  return !m_data.empty() && matrix.isUniScaledOrtho() && !matrix.isSingular();
}

bool ltUnknown2D::transformBy(const GcGeMatrix2d& matrix) {
  if (!canTransformBy(matrix))
    return false;
  m_transform.preMultBy(matrix);
  m_modified = true;
  return true;
}

resbuf_16* ltUnknown2D::getData(int mode) {
  bool rebuilds = mode == kLtDataRebuild || (mode == kLtDataIfModified && m_modified);
  resbuf_16* data = ltEnt2D::getData(mode);
  if (data && rebuilds)
    m_transform.setToIdentity();
  return data;
}

resbuf_16* ltUnknown2D::buildData() const {
  const resbuf_16* data = m_data.head();
  if (!data)
    return nullptr;
  resbuf_16* head = nullptr;
  resbuf_16** link = &head;
  bool ok = appendWithProps(link, data, firstExtraGroup(data), m_props);
  if (ok && !m_transform.isEqualTo(GcGeMatrix2d::kIdentity))
    transformData(head, typeName(), m_transform);
  chainWriter out(link);
  out.copy(m_props.extra);
  if (!ok || !out.ok()) {
    rbFree(head);
    return nullptr;
  }
  return head;
}
