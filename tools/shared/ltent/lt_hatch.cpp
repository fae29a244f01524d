#include "shared/ltent/lt_hatch.h"

#include <cmath>

#include "shared/entities/chain_writer.h"
#include "shared/entities/ent_builders.h"
#include "shared/entities/ent_readers.h"
#include "shared/geometry/bnd_builder.h"
#include "shared/geometry/curve_array.h"
#include "shared/ltent/lt_chain.h"
#include "shared/rb/rb_chain.h"

namespace {

GcGeCompositeCurve2d* asComposite(const GcGeCurve2d& curve) {
  if (curve.type() == GcGe::kCompositeCrv2d)
    return static_cast<GcGeCompositeCurve2d*>(curve.copy());
  GcGeCompositeCurve2d* composite = new GcGeCompositeCurve2d;
  composite->append(curve.copy());
  return composite;
}

double turnedAngle(double angle, const GcGeMatrix2d& matrix) {
  GcGeVector2d v(std::cos(angle), std::sin(angle));
  v.transformBy(matrix);
  return v.angle();
}

// Moves, turns and scales the pattern groups (75 on) with the hatch.
void transformPattern(resbuf_16* rb, const GcGeMatrix2d& matrix) {
  double scale = std::sqrt(std::fabs(matrix.det()));
  for (; rb; rb = rb->rbnext) {
    switch (rb->restype) {
    case 52:
    case 53:
    case 460:
      rb->resval.rreal = turnedAngle(rb->resval.rreal, matrix);
      break;
    case 41:
    case 49:
      rb->resval.rreal *= scale;
      break;
    case 43:
    case 45:
      if (rb->rbnext && rb->rbnext->restype == rb->restype + 1) {
        resbuf_16* y = rb->rbnext;
        if (rb->restype == 43) {
          GcGePoint2d p(rb->resval.rreal, y->resval.rreal);
          p.transformBy(matrix);
          rb->resval.rreal = p.x;
          y->resval.rreal = p.y;
        } else {
          GcGeVector2d v(rb->resval.rreal, y->resval.rreal);
          v.transformBy(matrix);
          rb->resval.rreal = v.x;
          y->resval.rreal = v.y;
        }
        rb = y;
      }
      break;
    case 10: {
      GcGePoint2d p = rbToPoint2d(rb);
      p.transformBy(matrix);
      rb->resval.rpoint[0] = p.x;
      rb->resval.rpoint[1] = p.y;
      break;
    }
    default:
      break;
    }
  }
}

// The entry before `entry` in the chain, null for the head or when absent.
resbuf_16* entryBefore(resbuf_16* chain, const resbuf_16* entry) {
  for (resbuf_16* rb = chain; rb && rb->rbnext; rb = rb->rbnext)
    if (rb->rbnext == entry)
      return rb;
  return nullptr;
}

}  // namespace

ltHatch2D::ltHatch2D(const GcGeCurve2d* const* loops, int count, const T_rb_container& data) {
  m_data = data;
  readProps();
  for (int i = 0; i < count; ++i)
    if (loops[i])
      addLoop(*loops[i], i == 0 ? 1 : 0);
  // The pattern of a hatch template stays; anything else gives a solid one.
  const resbuf_16* source = m_data.head();
  GcArray<GcGeCompositeCurve2d*> templateLoops;
  GcGeIntArray templateFlags;
  const resbuf_16* after = nullptr;
  if (isEntityType(source, "HATCH") &&
      readHatchLoops(rbFind(source, 91), templateLoops, templateFlags, after))
    readPattern(after);
  for (GcGeCompositeCurve2d* loop : templateLoops)
    delete loop;
  m_modified = true;
}

ltHatch2D::ltHatch2D(const ltHatch2D& other)
    : ltEnt2D(other), m_loopFlags(other.m_loopFlags), m_pattern(other.m_pattern),
      m_solid(other.m_solid), m_union(other.m_union) {
  for (const GcGeCompositeCurve2d* loop : other.m_loops)
    m_loops.append(loop->copy());
}

ltHatch2D& ltHatch2D::operator=(const ltHatch2D& other) {
  if (this == &other)
    return *this;
  ltEnt2D::operator=(other);
  clearLoops();
  for (const GcGeCompositeCurve2d* loop : other.m_loops)
    m_loops.append(loop->copy());
  m_loopFlags = other.m_loopFlags;
  m_pattern = other.m_pattern;
  m_solid = other.m_solid;
  m_union = other.m_union;
  return *this;
}

ltHatch2D::~ltHatch2D() { clearLoops(); }

void ltHatch2D::clearLoops() {
  for (GcGeCompositeCurve2d* loop : m_loops)
    delete loop;
  m_loops.removeAll();
  m_loopFlags.removeAll();
}

int ltHatch2D::parse() {
  const resbuf_16* data = m_data.head();
  if (!isEntityType(data, "HATCH"))
    return kLtReadWrongKind;
  clearLoops();
  const resbuf_16* after = nullptr;
  if (!readHatchLoops(rbFind(data, 91), m_loops, m_loopFlags, after))
    return kLtReadFailed;
  if (!readPattern(after)) {
    clearLoops();
    return kLtReadFailed;
  }
  m_props.fromData(data);
  return kLtReadOk;
}

bool ltHatch2D::readPattern(const resbuf_16* after) {
  const resbuf_16* solid = rbFind(m_data.head(), 70);
  m_solid = !solid || solid->resval.rint != 0;
  resbuf_16* pattern = nullptr;
  resbuf_16** link = &pattern;
  const resbuf_16* stop = firstExtraGroup(after);
  for (const resbuf_16* rb = after; rb && rb != stop; rb = rb->rbnext)
    if (!appendEntry(link, rb)) {
      rbFree(pattern);
      m_pattern.release();
      return false;
    }
  m_pattern.attach(pattern);
  return true;
}

const GcGeCompositeCurve2d* ltHatch2D::loop(int i) const {
  return i >= 0 && i < m_loops.length() ? m_loops[i] : nullptr;
}

GcGeCompositeCurve2d* ltHatch2D::copyLoop(int i) const {
  const GcGeCompositeCurve2d* found = loop(i);
  return found ? found->copy() : nullptr;
}

int ltHatch2D::loopFlags(int i) const {
  return i >= 0 && i < m_loopFlags.length() ? m_loopFlags[i] : 0;
}

void ltHatch2D::addLoop(const GcGeCurve2d& loop, int flags) {
  m_loops.append(asComposite(loop));
  m_loopFlags.append(flags);
  m_modified = true;
}

bool ltHatch2D::area(double& out) const {
  bndBuilder tree;
  for (const GcGeCompositeCurve2d* loop : m_loops)
    if (tree.addBoundaryNoIntersect(*loop) != 0)
      return false;
  double value = 0.0;
  if (tree.regionArea(&value) != 0)
    return false;
  out = value;
  return true;
}

bool ltHatch2D::copyCurves(GcGeCurve2dPtrArray& curves) const {
  for (const GcGeCompositeCurve2d* loop : m_loops)
    curves.append(loop->copy());
  return !m_loops.isEmpty();
}

bool ltHatch2D::canTransformBy(const GcGeMatrix2d& matrix) const {
  if (matrix.isSingular())
    return false;
  if (!m_pattern.empty() && !matrix.isUniScaledOrtho())
    return false;
  for (const GcGeCompositeCurve2d* loop : m_loops)
    if (!loop->canTransformBy(matrix))
      return false;
  return true;
}

bool ltHatch2D::transformBy(const GcGeMatrix2d& matrix) {
  if (!canTransformBy(matrix))
    return false;
  for (GcGeCompositeCurve2d* loop : m_loops)
    loop->transformBy(matrix);
  if (!m_pattern.empty())
    transformPattern(m_pattern.headForWrite(), matrix);
  m_modified = true;
  return true;
}

bool ltHatch2D::closestPointTo(const GcGePoint2d& point, GcGePoint2d& nearest) const {
  bool found = false;
  double best = 0.0;
  for (const GcGeCompositeCurve2d* loop : m_loops) {
    GcGePoint2d p = loop->closestPointTo(point);
    double d = p.distanceTo(point);
    if (!found || d < best) {
      found = true;
      best = d;
      nearest = p;
    }
  }
  return found;
}

bool ltHatch2D::extendBoundBlock(GcGeBoundBlock2d& box, bool extend) const {
  if (m_loops.isEmpty())
    return false;
  GcGeCurve2dPtrArray curves;
  for (GcGeCompositeCurve2d* loop : m_loops)
    curves.append(loop);
  return curvesBoundBlock(curves, box, extend);
}

resbuf_16* ltHatch2D::buildData() const {
  if (m_loops.isEmpty())
    return nullptr;
  GcArray<const GcGeCurve2d*> loopList;
  for (const GcGeCompositeCurve2d* loop : m_loops)
    loopList.append(loop);
  resbuf_16* solid = entBuilder2D::hatch(m_props, loopList.asArrayPtr(), loopList.length());
  const resbuf_16* source = m_data.head();
  const resbuf_16* source91 = rbFind(source, 91);
  if (!solid || !source91)
    return solid;

  // The loops of the built hatch, [91, 75), go between the data's own
  // groups before 91 and its pattern groups.
  resbuf_16* loops91 = rbFind(solid, 91);
  resbuf_16* loopsEnd = rbFind(loops91, 75);
  resbuf_16* before91 = entryBefore(solid, loops91);
  resbuf_16* last = loopsEnd ? entryBefore(loops91, loopsEnd) : rbTail(loops91);
  if (!loops91 || !before91 || !last) {
    rbFree(solid);
    return nullptr;
  }
  before91->rbnext = loopsEnd;
  last->rbnext = nullptr;
  rbFree(solid);

  int flagIndex = 0;
  for (resbuf_16* rb = loops91; rb; rb = rb->rbnext)
    if (rb->restype == 92 && flagIndex < m_loopFlags.length())
      rb->resval.rlong = m_loopFlags[flagIndex++] & ~2;

  resbuf_16* head = nullptr;
  resbuf_16** link = &head;
  bool ok = appendWithProps(link, source, source91, m_props);
  for (resbuf_16* rb = head; rb; rb = rb->rbnext)
    if (rb->restype == 71)
      rb->resval.rint = 0;  // the loops no longer follow their source objects
  *link = loops91;
  link = &last->rbnext;
  chainWriter out(link);
  out.copy(m_pattern.head());
  out.copy(m_props.extra);
  if (!ok || !out.ok()) {
    rbFree(head);
    return nullptr;
  }
  return head;
}
