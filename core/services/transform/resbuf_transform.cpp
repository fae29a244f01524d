// The transform state: the directive, the kinds and the elementary steps.
#include "services/transform/resbuf_transform.h"

#include <cmath>
#include <cstring>

#include "table/user_system.h"

namespace {

UserSystemReader g_userSystemReader = &readUserSystemFromTable;

GcGePoint3d pointOf(const double* v) { return {v[0], v[1], v[2]}; }
GcGeVector3d vectorOf(const double* v) { return {v[0], v[1], v[2]}; }
void store(double* v, const GcGePoint3d& p) { v[0] = p.x; v[1] = p.y; v[2] = p.z; }
void store(double* v, const GcGeVector3d& d) { v[0] = d.x; v[1] = d.y; v[2] = d.z; }

bool isText(const resbuf_16* rb, const char* text) {
  return rb->resval.rstring && std::strcmp(rb->resval.rstring, text) == 0;
}

// Normalises v; false when it has no direction.
bool normalised(GcGeVector3d& v) {
  double length = v.length();
  if (!(length > 0.0) || !std::isfinite(length))
    return false;
  v /= length;
  return true;
}

// The angle of v in the plane whose OCS is `plane`, from its X axis.
double angleInPlane(const GcGeVector3d& v, const GcGeMatrix3d& plane) {
  GcGeVector3d x(plane(0, 0), plane(1, 0), plane(2, 0));
  GcGeVector3d y(plane(0, 1), plane(1, 1), plane(2, 1));
  double a = std::atan2(v.dotProduct(y), v.dotProduct(x));
  if (a < 0.0)
    a += 2.0 * M_PI;
  if (a >= 2.0 * M_PI)
    a -= 2.0 * M_PI;
  return a;
}

}  // namespace

UserSystemReader setUserSystemReader(UserSystemReader reader) {
  UserSystemReader previous = g_userSystemReader;
  g_userSystemReader = reader;
  return previous;
}

resbuf_transform::resbuf_transform() : m_tolerance(1e-11, 1e-14) {}

bool resbuf_transform::readUserSystem(GcGeVector3d& x, GcGeVector3d& y, GcGeVector3d& z,
                                      GcGePoint3d& origin) {
  if (!m_ucsCached) {
    GcGeVector3d readX, readY;
    GcGePoint3d readOrigin;
    if (!g_userSystemReader || !g_userSystemReader(readX, readY, readOrigin))
      return false;
    m_ucsX = readX;
    m_ucsY = readY;
    m_ucsOrigin = readOrigin;
    m_ucsCached = true;
  }
  x = m_ucsX;
  y = m_ucsY;
  z = x.crossProduct(y);
  origin = m_ucsOrigin;
  return normalised(x) && normalised(y) && normalised(z);
}

int resbuf_transform::parseTransform(const resbuf_16* list) {
  if (!list || list->restype != 0 || !isText(list, "TRANSFORM"))
    return 1;

  struct System {
    GcGePoint3d origin;
    GcGeVector3d x = GcGeVector3d::kXAxis, y = GcGeVector3d::kYAxis, z = GcGeVector3d::kZAxis;
  } systems[2];
  System user;
  bool userRead = false;

  for (const resbuf_16* rb = list->rbnext; rb; rb = rb->rbnext) {
    int code = rb->restype;
    if (code == 1 || code == 2) {
      System& target = systems[code - 1];
      if (isText(rb, "WCS")) {
        target = System();
        continue;
      }
      bool flat = isText(rb, "UCS_2D");
      if (!flat && !isText(rb, "UCS"))
        return -1;
      if (!userRead) {
        if (!readUserSystem(user.x, user.y, user.z, user.origin))
          return -2;
        userRead = true;
      }
      if (flat && !user.z.isEqualTo(GcGeVector3d::kZAxis, m_tolerance))
        return -2;
      target = user;
      continue;
    }
    const double* v = rb->resval.rpoint;
    switch (code) {
    case 10: systems[0].origin = pointOf(v); break;
    case 11: systems[0].x = vectorOf(v); break;
    case 12: systems[0].y = vectorOf(v); break;
    case 13: systems[0].z = vectorOf(v); break;
    case 15: systems[1].origin = pointOf(v); break;
    case 16: systems[1].x = vectorOf(v); break;
    case 17: systems[1].y = vectorOf(v); break;
    case 18: systems[1].z = vectorOf(v); break;
    default: return -1;
    }
  }

  GcGeMatrix3d m;
  m.setToAlignCoordSys(systems[0].origin, systems[0].x, systems[0].y, systems[0].z,
                       systems[1].origin, systems[1].x, systems[1].y, systems[1].z);
  // Axes that do not span space give no usable transform.
  if (!setMatrix(m))
    return -1;
  return 0;
}

bool resbuf_transform::setMatrix(const GcGeMatrix3d& m) {
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c)
      if (!std::isfinite(m(r, c)))
        return false;
  double det = m.det();
  if (!(std::fabs(det) > 1e-300))
    return false;
  m_matrix = m;
  classify();
  return true;
}

void resbuf_transform::classify() {
  m_scale = (m_matrix * GcGeVector3d::kZAxis).length();
  bool same = (m_matrix * GcGePoint3d::kOrigin).isEqualTo(GcGePoint3d::kOrigin, m_tolerance) &&
              (m_matrix * GcGeVector3d::kXAxis).isEqualTo(GcGeVector3d::kXAxis, m_tolerance) &&
              (m_matrix * GcGeVector3d::kYAxis).isEqualTo(GcGeVector3d::kYAxis, m_tolerance) &&
              (m_matrix * GcGeVector3d::kZAxis).isEqualTo(GcGeVector3d::kZAxis, m_tolerance);
  m_kind = same ? kIdentity : kGeneral;
}

void resbuf_transform::beginExtents() {
  m_kind = kExtents;
  m_extentsValid = false;
}

bool resbuf_transform::extentsCenter(GcGePoint3d& center) const {
  if (!m_extentsValid)
    return false;
  center.set((m_extentsLow.x + m_extentsHigh.x) / 2, (m_extentsLow.y + m_extentsHigh.y) / 2,
             (m_extentsLow.z + m_extentsHigh.z) / 2);
  return true;
}

void resbuf_transform::addToExtents(const GcGePoint3d& p) {
  if (!m_extentsValid) {
    m_extentsLow = m_extentsHigh = p;
    m_extentsValid = true;
    return;
  }
  for (int i = 0; i < 3; ++i) {
    if (p[i] < m_extentsLow[i])
      m_extentsLow[i] = p[i];
    else if (p[i] > m_extentsHigh[i])
      m_extentsHigh[i] = p[i];
  }
}

void resbuf_transform::transformPoint(double* point) {
  if (m_kind == kGeneral)
    store(point, m_matrix * pointOf(point));
  else if (m_kind == kExtents)
    addToExtents(pointOf(point));
}

void resbuf_transform::transformVector(double* vector) {
  if (m_kind == kGeneral)
    store(vector, m_matrix * vectorOf(vector));
}

void resbuf_transform::scaleLength(double* value) {
  if (m_kind == kGeneral)
    *value *= m_scale;
}

// The new extrusion: the old one turned by the matrix, unit long. The
// matrix is regular, so only a zero extrusion has no image; it stands for
// the Z axis, as it does for the plane of planeToWorld.
static GcGeVector3d turnedNormal(const GcGeMatrix3d& m, const GcGeVector3d& normal) {
  GcGeVector3d turned = m * normal;
  if (!normalised(turned)) {
    turned = m * GcGeVector3d::kZAxis;
    normalised(turned);
  }
  return turned;
}

void resbuf_transform::transformExtrusion(double* extrusion) {
  if (m_kind == kGeneral)
    store(extrusion, turnedNormal(m_matrix, vectorOf(extrusion)));
}

void resbuf_transform::transformOcs(double* extrusion, std::span<double* const> points,
                                    std::span<double* const> directions,
                                    std::span<double* const> angles) {
  GcGeVector3d normal = vectorOf(extrusion);
  GcGeMatrix3d plane = GcGeMatrix3d::planeToWorld(normal);
  if (m_kind == kExtents) {
    for (double* p : points)
      addToExtents(plane * pointOf(p));
    return;
  }
  if (m_kind != kGeneral)
    return;

  GcGeVector3d newNormal = turnedNormal(m_matrix, normal);
  GcGeMatrix3d newPlane = GcGeMatrix3d::planeToWorld(newNormal);

  GcGeVector3d planeX(plane(0, 0), plane(1, 0), plane(2, 0));
  GcGeVector3d planeZ(plane(0, 2), plane(1, 2), plane(2, 2));
  for (double* a : angles) {
    GcGeVector3d v = planeX;
    v.rotateBy(*a, planeZ);
    *a = angleInPlane(m_matrix * v, newPlane);
  }

  GcGeMatrix3d toNew = newPlane.inverse() * m_matrix * plane;
  for (double* p : points)
    store(p, toNew * pointOf(p));
  for (double* d : directions)
    store(d, toNew * vectorOf(d));
  store(extrusion, newNormal);
}

void resbuf_transform::rememberPolyline(const double* extrusion, bool is2d) {
  std::memcpy(m_polylineExtrusion, extrusion, sizeof m_polylineExtrusion);
  m_polylineIs2d = is2d;
}
