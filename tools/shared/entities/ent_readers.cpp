#include "shared/entities/ent_readers.h"

#include <cmath>
#include <numbers>

#include "gcge/GcGeLine2d.h"
#include "gcge/GcGeRay2d.h"
#include "shared/entities/ascii_case.h"

namespace {

// The type record of the data: its first group 0 (a leading -1 passed over).
const resbuf_16* typeRecord(const resbuf_16* data) {
  if (data && data->restype == -1) data = data->rbnext;
  return data && data->restype == 0 ? data : nullptr;
}

// The first group with the code in the first entity of the data.
const resbuf_16* group(const resbuf_16* data, int code) {
  const resbuf_16* type = typeRecord(data);
  for (const resbuf_16* rb = type ? type->rbnext : data; rb && rb->restype != 0; rb = rb->rbnext)
    if (rb->restype == code) return rb;
  return nullptr;
}

GcGePoint2d point2d(const resbuf_16* rb) { return {rb->resval.rpoint[0], rb->resval.rpoint[1]}; }

double realOr(const resbuf_16* data, int code, double fallback) {
  const resbuf_16* rb = group(data, code);
  return rb ? rb->resval.rreal : fallback;
}

int intOr(const resbuf_16* data, int code, int fallback) {
  const resbuf_16* rb = group(data, code);
  return rb ? rb->resval.rint : fallback;
}

const char* textOr(const resbuf_16* data, int code, const char* fallback) {
  const resbuf_16* rb = group(data, code);
  return rb && rb->resval.rstring ? rb->resval.rstring : fallback;
}

// The entity lies in the world plane seen from below (extrusion -z): its
// object coordinates have the x axis reversed.
bool mirroredPlane(const resbuf_16* data) {
  const resbuf_16* n = group(data, 210);
  if (!n) return false;
  const double* v = n->resval.rpoint;
  return v[2] < 0.0 && std::fabs(v[0]) < 1.0 / 64.0 && std::fabs(v[1]) < 1.0 / 64.0;
}

}  // namespace

const char* entityType(const resbuf_16* data) {
  const resbuf_16* type = typeRecord(data);
  return type && type->resval.rstring ? type->resval.rstring : "";
}

bool isEntityType(const resbuf_16* data, const char* type) {
  return equalsNoCase(entityType(data), type);
}

bool lineFromData(GcGeLineSeg2d& out, const resbuf_16* data, entProps* props,
                  bool rejectZeroLength) {
  if (!isEntityType(data, "LINE")) return false;
  const resbuf_16* from = group(data, 10);
  const resbuf_16* to = group(data, 11);
  if (!from || !to) return false;
  GcGePoint2d a = point2d(from), b = point2d(to);
  if (rejectZeroLength && a.isEqualTo(b)) return false;
  out.set(a, b);
  if (props) props->fromData(data);
  return true;
}

bool arcFromData(GcGeCircArc2d& out, const resbuf_16* data, entProps* props) {
  bool circle = isEntityType(data, "CIRCLE");
  if (!circle && !isEntityType(data, "ARC")) return false;
  const resbuf_16* centre = group(data, 10);
  double radius = realOr(data, 40, 0.0);
  if (!centre || !(radius > 0.0)) return false;
  GcGePoint2d c = point2d(centre);
  bool mirrored = mirroredPlane(data);
  if (mirrored) c.x = -c.x;
  if (circle) {
    out.set(c, radius);
  } else {
    double start = realOr(data, 50, 0.0), end = realOr(data, 51, 0.0);
    if (mirrored) {
      double s = std::numbers::pi - end;
      end = std::numbers::pi - start;
      start = s;
    }
    out.set(c, radius, start, end);
  }
  if (props) props->fromData(data);
  return true;
}

bool ellipseFromData(GcGeEllipArc2d& out, const resbuf_16* data, entProps* props) {
  if (!isEntityType(data, "ELLIPSE")) return false;
  const resbuf_16* centre = group(data, 10);
  const resbuf_16* axis = group(data, 11);
  double ratio = realOr(data, 40, 1.0);
  if (!centre || !axis || !(ratio > 0.0)) return false;
  GcGeVector2d major(axis->resval.rpoint[0], axis->resval.rpoint[1]);
  double a = major.length();
  if (!(a > 0.0)) return false;
  major /= a;
  GcGeVector2d minor = mirroredPlane(data) ? -major.perpVector() : major.perpVector();
  out.set(point2d(centre), major, minor, a, a * ratio, realOr(data, 41, 0.0),
          realOr(data, 42, 2.0 * std::numbers::pi));
  if (props) props->fromData(data);
  return true;
}

bool pointFromData(GcGePoint2d& out, const resbuf_16* data, entProps* props) {
  if (!isEntityType(data, "POINT")) return false;
  const resbuf_16* at = group(data, 10);
  if (!at) return false;
  out = point2d(at);
  if (props) props->fromData(data);
  return true;
}

bool polylineFromData(GcGeCompositeCurve2d& out, const resbuf_16* data, entProps* props) {
  if (!isEntityType(data, "LWPOLYLINE")) return false;
  bool mirrored = mirroredPlane(data);
  GcGePoint2dArray vertices;
  GcGeDoubleArray bulges;
  const resbuf_16* type = typeRecord(data);
  for (const resbuf_16* rb = type->rbnext; rb && rb->restype != 0; rb = rb->rbnext) {
    if (rb->restype == 10) {
      GcGePoint2d p = point2d(rb);
      if (mirrored) p.x = -p.x;
      vertices.append(p);
      bulges.append(0.0);
    } else if (rb->restype == 42 && !bulges.isEmpty()) {
      bulges.last() = mirrored ? -rb->resval.rreal : rb->resval.rreal;
    }
  }
  bool closed = intOr(data, 70, 0) & 1;
  int spans = vertices.length() - (closed ? 0 : 1);
  if (vertices.length() < 2 || spans < 1) return false;
  GcGeCurve2dPtrArray pieces;
  GcGeIntArray owned;
  for (int i = 0; i < spans; ++i) {
    const GcGePoint2d& a = vertices[i];
    const GcGePoint2d& b = vertices[(i + 1) % vertices.length()];
    double bulge = bulges[i];
    bool curved = bulge != 0.0 && !a.isEqualTo(b);
    pieces.append(curved ? static_cast<GcGeCurve2d*>(new GcGeCircArc2d(a, b, bulge))
                         : new GcGeLineSeg2d(a, b));
    owned.append(1);
  }
  out.setCurveList(pieces, owned);
  if (props) props->fromData(data);
  return true;
}

bool curveFromData(GcGeCurve2d*& out, const resbuf_16* data, entProps* props) {
  out = nullptr;
  const char* type = entityType(data);
  if (equalsNoCase(type, "LINE")) {
    auto* seg = new GcGeLineSeg2d;
    if (lineFromData(*seg, data, props)) out = seg;
    else delete seg;
  } else if (equalsNoCase(type, "ARC") || equalsNoCase(type, "CIRCLE")) {
    auto* arc = new GcGeCircArc2d;
    if (arcFromData(*arc, data, props)) out = arc;
    else delete arc;
  } else if (equalsNoCase(type, "LWPOLYLINE")) {
    auto* composite = new GcGeCompositeCurve2d;
    if (polylineFromData(*composite, data, props)) out = composite;
    else delete composite;
  } else if (equalsNoCase(type, "ELLIPSE")) {
    auto* ellipse = new GcGeEllipArc2d;
    if (ellipseFromData(*ellipse, data, props)) out = ellipse;
    else delete ellipse;
  } else if (equalsNoCase(type, "RAY") || equalsNoCase(type, "XLINE")) {
    const resbuf_16* base = group(data, 10);
    const resbuf_16* dir = group(data, 11);
    if (base && dir) {
      GcGeVector2d v(dir->resval.rpoint[0], dir->resval.rpoint[1]);
      if (!v.isZeroLength()) {
        if (equalsNoCase(type, "RAY")) out = new GcGeRay2d(point2d(base), v);
        else out = new GcGeLine2d(point2d(base), v);
        if (props) props->fromData(data);
      }
    }
  }
  return out != nullptr;
}

bool curveFromData(GcGeCurve2d*& out, const resbuf_16* data, const GcGeMatrix2d& matrix, entProps* props) {
  if (!curveFromData(out, data, props))
    return false;
  if (!out->canTransformBy(matrix)) {
    delete out;
    out = nullptr;
    return false;
  }
  out->transformBy(matrix);
  return true;
}

bool textFromData(textData& out, const resbuf_16* data, entProps* props) {
  bool text = isEntityType(data, "TEXT");
  if (!text && !isEntityType(data, "ATTRIB") && !isEntityType(data, "ATTDEF")) return false;
  const resbuf_16* at = group(data, 10);
  if (!at) return false;
  out.position = point2d(at);
  const resbuf_16* align = group(data, 11);
  out.alignment = align ? point2d(align) : out.position;
  out.height = realOr(data, 40, 0.0);
  out.rotation = realOr(data, 50, 0.0);
  out.widthFactor = realOr(data, 41, 1.0);
  out.oblique = realOr(data, 51, 0.0);
  out.text = textOr(data, 1, "");
  out.style = textOr(data, 7, "");
  out.generation = intOr(data, 71, 0);
  out.hAlign = intOr(data, 72, 0);
  out.vAlign = intOr(data, text ? 73 : 74, 0);
  if (props) props->fromData(data);
  return true;
}

int textPointCode(const resbuf_16* data) {
  int h = intOr(data, 72, 0);
  int v = intOr(data, 73, 0);
  return (h != 0 && h != 3 && h != 5) || v != 0 ? 11 : 10;
}
