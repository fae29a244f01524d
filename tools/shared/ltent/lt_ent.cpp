#include "shared/ltent/lt_ent.h"

#include "gcge/GcGeCircArc2d.h"
#include "gcge/GcGeCompositeCurve2d.h"
#include "gcge/GcGeEllipArc2d.h"
#include "gcge/GcGeLine2d.h"
#include "gcge/GcGeLineSeg2d.h"
#include "gcge/GcGeRay2d.h"
#include "shared/entities/ascii_case.h"
#include "shared/entities/ent_readers.h"
#include "shared/geometry/curve_array.h"
#include "shared/ltent/lt_curves.h"
#include "shared/ltent/lt_hatch.h"
#include "shared/ltent/lt_image.h"
#include "shared/ltent/lt_insert.h"
#include "shared/ltent/lt_point_solid.h"
#include "shared/ltent/lt_text.h"
#include "shared/ltent/lt_unknown.h"

ltEnt2D::~ltEnt2D() = default;

int ltEnt2D::setData(const T_rb_container& data, bool parse) {
  m_data = data;
  m_modified = false;
  if (!parse)
    return kLtReadOk;
  if (m_data.empty())
    return kLtReadWrongKind;
  int result = this->parse();
  if (result != kLtReadOk) {
    m_data.release();
    m_props.setDefaults();
  }
  return result;
}

int ltEnt2D::setData(const resbuf_16* chain) {
  T_rb_container data;
  if (!data.assign(chain))
    return kLtReadFailed;
  return setData(data, true);
}

resbuf_16* ltEnt2D::getData(int mode) {
  if (mode == kLtDataAsHeld)
    return m_data.head();
  if (mode == kLtDataIfModified && !m_modified && !m_data.empty())
    return m_data.head();
  resbuf_16* rebuilt = buildData();
  if (!rebuilt)
    return nullptr;
  m_data.attach(rebuilt);
  readProps();
  m_modified = false;
  return m_data.head();
}

void ltEnt2D::readProps() {
  if (!m_data.empty())
    m_props.fromData(m_data.head());
}

const GcGeCurve2d* ltEnt2D::geometry() const { return nullptr; }

bool ltEnt2D::copyCurves(GcGeCurve2dPtrArray& curves) const {
  const GcGeCurve2d* curve = geometry();
  if (!curve)
    return false;
  curves.append(curve->copy());
  return true;
}

bool ltEnt2D::reverse() { return false; }

bool ltEnt2D::canTransformBy(const GcGeMatrix2d&) const { return false; }

int ltEnt2D::trimBy(const GcGeCurve2d&, ltEnt2DArray& out, bool, bool* removed,
                    const GcGePoint2d*, const GcGeBoundBlock2d*) {
  if (removed)
    *removed = false;
  out.append(clone());
  return 1;
}

bool ltEnt2D::closestPointTo(const GcGePoint2d& point, GcGePoint2d& nearest) const {
  const GcGeCurve2d* curve = geometry();
  if (!curve)
    return false;
  nearest = curve->closestPointTo(point);
  return true;
}

bool ltEnt2D::isRebuilt() const { return true; }

entProps& ltEnt2D::props() { return m_props; }

bool ltEnt2D::transformBy(const GcGeMatrix2d&) { return false; }

resbuf_16* ltEnt2D::buildData() const { return nullptr; }

bool ltEnt2D::extendBoundBlock(GcGeBoundBlock2d& box, bool extend) const {
  const GcGeCurve2d* curve = geometry();
  return curve && curveBoundBlock(*curve, box, extend);
}

namespace {

template <class T>
ltEnt2D* tryKind(const T_rb_container& data) {
  T* ent = new T;
  if (ent->setData(data, true) == kLtReadOk)
    return ent;
  delete ent;
  return nullptr;
}

using kindFactory = ltEnt2D* (*)(const T_rb_container&);

struct kindEntry {
  const char* type;
  kindFactory make;
};

// The kinds of createBasic in the order they are tried.
const kindEntry kBasicKinds[] = {
    {"LINE", tryKind<ltAbscissa2D>},    {"ARC", tryKind<ltArc2D>},
    {"CIRCLE", tryKind<ltArc2D>},       {"LWPOLYLINE", tryKind<ltPolyline2D>},
    {"ELLIPSE", tryKind<ltEllipse2D>},  {"RAY", tryKind<ltRay2D>},
    {"XLINE", tryKind<ltLine2D>},       {"HATCH", tryKind<ltHatch2D>},
    {"POINT", tryKind<ltPoint2D>},      {"SOLID", tryKind<ltSolid2D>},
    {"IMAGE", tryKind<ltImage2D>},      {"WIPEOUT", tryKind<ltWipeout2D>},
    {"TEXT", tryKind<ltText2D>},
};

}  // namespace

ltEnt2D* ltEnt2D::createBasic(const T_rb_container& data) {
  const char* type = entityType(data.head());
  if (!*type)
    return nullptr;
  for (const kindEntry& entry : kBasicKinds)
    if (equalsNoCase(type, entry.type))
      return entry.make(data);
  return nullptr;
}

ltEnt2D* ltEnt2D::createBasic(const resbuf_16* chain) {
  T_rb_container data;
  if (!chain || !data.assign(chain))
    return nullptr;
  return createBasic(data);
}

ltEnt2D* ltEnt2D::create(const T_rb_container& data) {
  const char* type = entityType(data.head());
  if (!*type)
    return nullptr;
  if (ltEnt2D* ent = createBasic(data))
    return ent;
  if (equalsNoCase(type, "INSERT"))
    if (ltEnt2D* ent = tryKind<ltInsert2D>(data))
      return ent;
  return tryKind<ltUnknown2D>(data);
}

ltEnt2D* ltEnt2D::create(const resbuf_16* chain) {
  T_rb_container data;
  if (!chain || !data.assign(chain))
    return nullptr;
  return create(data);
}

void deleteLtEnts(ltEnt2DArray& ents) {
  for (ltEnt2D* ent : ents)
    delete ent;
  ents.removeAll();
}

void ltEntsToCurves(const ltEnt2DArray& ents, GcGeCurve2dPtrArray& curves) {
  for (const ltEnt2D* ent : ents)
    if (ent)
      ent->copyCurves(curves);
}

void curvesToLtEnts(const GcGeCurve2dPtrArray& curves, const entProps& props,
                    ltEnt2DArray& ents) {
  for (const GcGeCurve2d* curve : curves) {
    if (!curve)
      continue;
    ltEnt2D* ent = nullptr;
    switch (curve->type()) {
    case GcGe::kLineSeg2d:
      ent = new ltAbscissa2D(*static_cast<const GcGeLineSeg2d*>(curve));
      break;
    case GcGe::kCircArc2d:
      ent = new ltArc2D(*static_cast<const GcGeCircArc2d*>(curve));
      break;
    case GcGe::kCompositeCrv2d:
      ent = new ltPolyline2D(*static_cast<const GcGeCompositeCurve2d*>(curve));
      break;
    case GcGe::kEllipArc2d:
      ent = new ltEllipse2D(*static_cast<const GcGeEllipArc2d*>(curve));
      break;
    case GcGe::kRay2d:
      ent = new ltRay2D(*static_cast<const GcGeRay2d*>(curve));
      break;
    case GcGe::kLine2d:
      ent = new ltLine2D(*static_cast<const GcGeLine2d*>(curve));
      break;
    default:
      break;
    }
    if (!ent)
      continue;
    ent->setProps(props);
    ents.append(ent);
  }
}
