#include "shared/ltent/lt_image.h"

#include "gcge/GcGeLineSeg2d.h"
#include "shared/entities/ascii_case.h"
#include "shared/entities/chain_writer.h"
#include "shared/entities/ent_readers.h"
#include "shared/ltent/lt_chain.h"
#include "shared/rb/rb_chain.h"

namespace {

// The corners of the clip polygon: the start of every piece, curved pieces
// sampled.
void outlineVertices(const GcGeCompositeCurve2d& outline, GcGePoint2dArray& out) {
  for (int i = 0; i < outline.numCurves(); ++i) {
    const GcGeCurve2d* piece = outline.curveAt(i);
    if (piece->type() == GcGe::kLineSeg2d) {
      out.append(static_cast<const GcGeLineSeg2d*>(piece)->startPoint());
      continue;
    }
    GcGePoint2dArray samples;
    piece->getSamplePoints(17, samples);
    for (int s = 0; s + 1 < samples.length(); ++s)
      out.append(samples[s]);
  }
}

}  // namespace

ltImage2D::ltImage2D(const GcGePoint2d& origin, const GcGeVector2d& u, const GcGeVector2d& v,
                     const GcGeVector2d& size, const GcGeCurve2d* clipBoundary,
                     const T_rb_container& data)
    : m_origin(origin), m_u(u), m_v(v), m_size(size) {
  m_data = data;
  readProps();
  if (clipBoundary) {
    if (clipBoundary->type() == GcGe::kCompositeCrv2d)
      m_outline = *static_cast<const GcGeCompositeCurve2d*>(clipBoundary);
    else
      m_outline.append(clipBoundary->copy());
  } else {
    GcGePoint2dArray corners;
    for (const GcGePoint2d& pixel : {GcGePoint2d(-0.5, -0.5), GcGePoint2d(size.x - 0.5, -0.5),
                                     GcGePoint2d(size.x - 0.5, size.y - 0.5),
                                     GcGePoint2d(-0.5, size.y - 0.5)})
      corners.append(fromPixel(pixel));
    setOutline(corners);
  }
  m_modified = true;
}

void ltImage2D::setClip(const GcGeCurve2d& clip) {
  m_outline = GcGeCompositeCurve2d();
  if (clip.type() == GcGe::kCompositeCrv2d)
    m_outline = static_cast<const GcGeCompositeCurve2d&>(clip);
  else
    m_outline.append(clip.copy());
  m_modified = true;
}

bool ltImage2D::acceptsType(const resbuf_16* data) const { return isEntityType(data, "IMAGE"); }

bool ltWipeout2D::acceptsType(const resbuf_16* data) const {
  return isEntityType(data, "WIPEOUT");
}

GcGePoint2d ltImage2D::fromPixel(const GcGePoint2d& pixel) const {
  return m_origin + m_u * (pixel.x + 0.5) + m_v * (m_size.y - 0.5 - pixel.y);
}

GcGePoint2d ltImage2D::toPixel(const GcGePoint2d& point) const {
  // Solve point - origin = u a + v b.
  GcGeVector2d d = point - m_origin;
  double det = m_u.crossProduct(m_v);
  if (det == 0.0)
    return {};
  double a = d.crossProduct(m_v) / det;
  double b = m_u.crossProduct(d) / det;
  return {a - 0.5, m_size.y - 0.5 - b};
}

void ltImage2D::setOutline(const GcGePoint2dArray& corners) {
  GcGeCurve2dPtrArray pieces;
  int count = corners.length();
  if (count > 1 && corners.first().isEqualTo(corners.last()))
    --count;
  for (int i = 0; i < count; ++i) {
    const GcGePoint2d& from = corners[i];
    const GcGePoint2d& to = corners[(i + 1) % count];
    if (!from.isEqualTo(to))
      pieces.append(new GcGeLineSeg2d(from, to));
  }
  m_outline.setCurveList(pieces);
}

int ltImage2D::parse() {
  const resbuf_16* data = m_data.head();
  if (!acceptsType(data))
    return kLtReadWrongKind;
  const resbuf_16* origin = rbFind(data, 10);
  const resbuf_16* u = rbFind(data, 11);
  const resbuf_16* v = rbFind(data, 12);
  const resbuf_16* size = rbFind(data, 13);
  if (!origin || !u || !v || !size)
    return kLtReadFailed;
  m_origin = rbToPoint2d(origin);
  m_u.set(u->resval.rpoint[0], u->resval.rpoint[1]);
  m_v.set(v->resval.rpoint[0], v->resval.rpoint[1]);
  m_size.set(size->resval.rpoint[0], size->resval.rpoint[1]);
  if (m_u.crossProduct(m_v) == 0.0)
    return kLtReadFailed;

  GcGePoint2dArray pixels;
  for (const resbuf_16* rb = data; rb && rb->restype < 1000; rb = rb->rbnext)
    if (rb->restype == 14)
      pixels.append(rbToPoint2d(rb));
  const resbuf_16* clipType = rbFind(data, 71);
  if (pixels.length() == 2 && (!clipType || clipType->resval.rint == 1)) {
    GcGePoint2d a = pixels[0], b = pixels[1];
    pixels.removeAll();
    pixels.append(a);
    pixels.append(GcGePoint2d(b.x, a.y));
    pixels.append(b);
    pixels.append(GcGePoint2d(a.x, b.y));
  }
  if (pixels.length() < 3) {
    pixels.removeAll();
    pixels.append(GcGePoint2d(-0.5, -0.5));
    pixels.append(GcGePoint2d(m_size.x - 0.5, -0.5));
    pixels.append(GcGePoint2d(m_size.x - 0.5, m_size.y - 0.5));
    pixels.append(GcGePoint2d(-0.5, m_size.y - 0.5));
  }
  GcGePoint2dArray corners;
  for (const GcGePoint2d& pixel : pixels)
    corners.append(fromPixel(pixel));
  setOutline(corners);
  m_props.fromData(data);
  return kLtReadOk;
}

bool ltImage2D::transformBy(const GcGeMatrix2d& matrix) {
  if (!canTransformBy(matrix))
    return false;
  m_origin.transformBy(matrix);
  m_u.transformBy(matrix);
  m_v.transformBy(matrix);
  m_outline.transformBy(matrix);
  m_modified = true;
  return true;
}

resbuf_16* ltImage2D::buildData() const {
  const resbuf_16* source = m_data.head();
  bool fromSource = acceptsType(source);
  if (!fromSource && kind() != kLtWipeout)
    return nullptr;

  resbuf_16* head = nullptr;
  resbuf_16** link = &head;
  bool ok = true;
  if (fromSource) {
    ok = appendWithProps(link, source, firstExtraGroup(source), m_props);
    head = rbRemoveCode(head, 71);
    head = rbRemoveCode(head, 91);
    head = rbRemoveCode(head, 14);
    for (resbuf_16* rb = head; rb; rb = rb->rbnext) {
      double* p = rb->resval.rpoint;
      if (rb->restype == 10) {
        p[0] = m_origin.x;
        p[1] = m_origin.y;
      } else if (rb->restype == 11) {
        p[0] = m_u.x;
        p[1] = m_u.y;
      } else if (rb->restype == 12) {
        p[0] = m_v.x;
        p[1] = m_v.y;
      } else if (rb->restype == 13) {
        p[0] = m_size.x;
        p[1] = m_size.y;
      }
    }
    link = head ? &rbTail(head)->rbnext : &head;
  } else {
    chainWriter out(link);
    out.str(0, "WIPEOUT");
    out.props(m_props);
    // A wipeout's frame groups stand under its own subclass marker alone,
    // as the host writes and reads them.
    out.str(100, "AcDbWipeout");
    out.integer(90, 0);
    out.point(10, m_origin);
    out.point(11, m_u.x, m_u.y);
    out.point(12, m_v.x, m_v.y);
    out.point(13, m_size.x, m_size.y);
    out.integer(70, 7);
    out.integer(280, 1);
    out.integer(281, 50);
    out.integer(282, 50);
    out.integer(283, 0);
    ok = out.ok();
    link = out.link();
  }

  // The clip polygon in pixel coordinates, closed by its first vertex again.
  GcGePoint2dArray vertices;
  outlineVertices(m_outline, vertices);
  chainWriter out(link);
  if (vertices.length() >= 3) {
    out.integer(71, 2);
    out.integer(91, vertices.length() + 1);
    for (const GcGePoint2d& vertex : vertices)
      out.point(14, toPixel(vertex));
    out.point(14, toPixel(vertices.first()));
  }
  out.copy(m_props.extra);
  if (!ok || !out.ok()) {
    rbFree(head);
    return nullptr;
  }
  return head;
}
