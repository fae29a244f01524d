#include "services/jig/drag_jigs.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "gcdb/GcDbDatabase.h"
#include "gcdb/GcDbEntities.h"
#include "gcdb/GcDbSymbolTables.h"
#include "gcdb/gcads.h"
#include "gcge/GcGeTol.h"
#include "text/boundary_text.h"

namespace {

constexpr double kDegreesPerRadian = 57.29577951308232;

constexpr int kMoveControls = 0x100;
constexpr int kRotateControls = 0x803;

GcDbDatabase* workingDatabase() { return gcdbHostApplicationServices()->workingDatabase(); }

// A copy of the drawing's last entity; the entity itself is erased. Null
// when there is none or it cannot be opened.
GcDbEntity* copyLastEntity() {
  gds_name last;
  GcDbObjectId id;
  GcDbEntity* source = nullptr;
  if (gcdbEntLast(last) != RTNORM || gcdbGetObjectId(id, last) != Gcad::eOk ||
      gcdbOpenObject(source, id, GcDb::kForWrite) != Gcad::eOk || !source)
    return nullptr;
  GcDbEntity* copy = GcDbEntity::cast(source->clone());
  // A block reference moves with its attributes.
  auto* reference = GcDbBlockReference::cast(source);
  auto* referenceCopy = copy ? GcDbBlockReference::cast(copy) : nullptr;
  if (reference && referenceCopy) {
    GcDbObjectIterator* attributes = reference->attributeIterator();
    for (attributes->start(); !attributes->done(); attributes->step()) {
      GcDbEntity* attribute = nullptr;
      if (gcdbOpenObject(attribute, attributes->objectId(), GcDb::kForRead) != Gcad::eOk || !attribute) continue;
      if (auto* attributeCopy = GcDbAttribute::cast(attribute->clone())) referenceCopy->appendAttribute(attributeCopy);
      attribute->close();
    }
    delete attributes;
  }
  source->erase();
  source->close();
  return copy;
}

// Appends the entity to the database's current space; true when it belongs
// to the database then (closed).
bool appendToCurrentSpace(GcDbDatabase* db, GcDbEntity* entity) {
  GcDbBlockTableRecord* space = nullptr;
  if (!db || gcdbOpenObject(space, db->currentSpaceId(), GcDb::kForWrite) != Gcad::eOk || !space)
    return false;
  GcDbObjectId id;
  bool appended = space->appendGcDbEntity(id, entity) == Gcad::eOk;
  space->close();
  if (appended) entity->close();
  return appended;
}

// Applies a new total transform to the copy: the previous one is undone
// through its inverse first.
void retransform(GcDbEntity* copy, GcGeMatrix3d& total, GcGeMatrix3d& inverse,
                 const GcGeMatrix3d& next) {
  copy->transformBy(inverse);
  inverse = next.inverse();
  total = next;
  copy->transformBy(next);
}

double parseRadians(const GcString& text) {
  NarrowResult narrow(text.kwszPtr());
  return narrow.get() ? std::strtod(narrow.get(), nullptr) : 0.0;
}

std::u16string promptOrEmpty(const GcChar* prompt) { return prompt ? prompt : u""; }

}  // namespace

// ---------------------------------------------------------------------------

vlJigMoveRot::vlJigMoveRot(const GcChar* movePrompt, const GcChar* rotatePrompt,
                           const GcGePoint3d& base)
    : m_movePrompt(promptOrEmpty(movePrompt)),
      m_rotatePrompt(promptOrEmpty(rotatePrompt)),
      m_db(workingDatabase()),
      m_xAxis(1, 0, 0),
      m_yAxis(0, 1, 0),
      m_base(base),
      m_current(base) {
  if (m_db) {
    m_xAxis = m_db->tilemode() ? m_db->ucsxdir() : m_db->pucsxdir();
    m_yAxis = m_db->tilemode() ? m_db->ucsydir() : m_db->pucsydir();
  }
}

vlJigMoveRot::~vlJigMoveRot() { delete m_copy; }

void vlJigMoveRot::takeLastEntity() {
  delete m_copy;
  m_copy = copyLastEntity();
}

void vlJigMoveRot::setStartAngle(double angle) {
  m_startAngle = angle;
  char shown[64];
  std::snprintf(shown, sizeof shown, " <%.2f>:", angle * kDegreesPerRadian);
  for (const char* c = shown; *c; ++c) m_rotatePrompt += static_cast<char16_t>(*c);
}

double vlJigMoveRot::toWorldAngle(double userAngle) const {
  GcGeVector3d normal = m_xAxis.crossProduct(m_yAxis);
  GcGeVector3d turned = m_xAxis;
  turned.rotateBy(userAngle, normal);
  return GcGeVector3d(1, 0, 0).angleTo(turned, GcGeVector3d(0, 0, 1));
}

double vlJigMoveRot::toUserAngle(double worldAngle) const {
  GcGeVector3d normal = m_xAxis.crossProduct(m_yAxis);
  GcGeVector3d turned(1, 0, 0);
  turned.rotateBy(worldAngle, GcGeVector3d(0, 0, 1));
  return m_xAxis.angleTo(turned, normal);
}

bool vlJigMoveRot::run() {
  if (!m_copy) return false;
  if (!m_movePrompt.empty()) {
    m_phase = 0;
    setDispPrompt(m_movePrompt.c_str());
    for (;;) {
      int status = IcEdJig::drag();
      if (status == kCancel) return false;
      if (status == kNull || status == kDragStatusEnd) m_current = m_base;
      if (status != kNull) break;
    }
  }
  if (!m_rotatePrompt.empty()) {
    m_phase = 1;
    setDispPrompt(m_rotatePrompt.c_str());
    int status = IcEdJig::drag();
    if (status == kCancel) return false;
    if (status == kNull) m_angle = toWorldAngle(m_startAngle);
  }
  update();
  // A copy that cannot be appended is deleted with the jig.
  if (appendToCurrentSpace(m_db, m_copy)) m_copy = nullptr;
  return true;
}

IcEdJig::DragStatus vlJigMoveRot::sampler() {
  IcEdJig* host = icJig();
  if (!host) return kCancel;
  if (m_phase == 0) {
    host->setUserInputControls(kMoveControls);
    GcGePoint3d p = m_current;
    DragStatus status = host->acquirePoint(p);
    switch (static_cast<int>(status)) {
      case kNormal:
        if (p.isEqualTo(m_current)) return kNoChange;
        m_current = p;
        return kNormal;
      case kOther:
        m_current = p;
        return kNormal;
      case kDragStatusText:
        return kNormal;
      case kNull:
        m_current = m_base;
        return kNull;
      default:
        return status;
    }
  }
  host->setUserInputControls(kRotateControls);
  double angle = 0.0;
  DragStatus status = host->acquireAngle(angle, m_current);
  switch (static_cast<int>(status)) {
    case kNormal: {
      double w = toWorldAngle(angle);
      if (std::fabs(w - m_angle) < GcGeContext::gTol.equalPoint()) return kNoChange;
      m_angle = w;
      return kNormal;
    }
    case kDragStatusText:
    case kOther: {
      GcString text;
      if (host->acquireString(text) == kNormal) m_angle = toWorldAngle(parseRadians(text));
      return kNormal;
    }
    case kNull:
      m_angle = toWorldAngle(m_startAngle);
      return kNormal;
    default:
      return status;
  }
}

bool vlJigMoveRot::update() {
  if (!m_copy) return false;
  GcGeVector3d normal = m_xAxis.crossProduct(m_yAxis);
  GcGeMatrix3d move = GcGeMatrix3d::translation(m_current - m_base);
  GcGeMatrix3d turn = GcGeMatrix3d::rotation(m_angle, normal, m_current);
  retransform(m_copy, m_total, m_inverse, turn * move);
  return true;
}

GcDbEntity* vlJigMoveRot::entity() const { return m_copy; }

// ---------------------------------------------------------------------------

gcedJigEnt::gcedJigEnt(const GcChar* movePrompt, const GcChar* rotatePrompt,
                       const GcGePoint3d& base)
    : m_movePrompt(promptOrEmpty(movePrompt)),
      m_rotatePrompt(promptOrEmpty(rotatePrompt)),
      m_base(base),
      m_current(base) {
  m_copy = copyLastEntity();
}

gcedJigEnt::~gcedJigEnt() { delete m_copy; }

bool gcedJigEnt::run() {
  if (!m_copy) return false;
  if (!m_movePrompt.empty()) {
    m_phase = 0;
    setDispPrompt(m_movePrompt.c_str());
    int status = IcEdJig::drag();
    if (status == kCancel) return false;
    if (status == kNull) m_current = m_base;
  }
  if (!m_rotatePrompt.empty()) {
    m_phase = 1;
    setDispPrompt(m_rotatePrompt.c_str());
    int status = IcEdJig::drag();
    if (status == kCancel) return false;
    if (status == kNull) m_angle = 0.0;
  }
  update();
  if (!append().isNull()) m_copy = nullptr;
  return true;
}

IcEdJig::DragStatus gcedJigEnt::sampler() {
  if (m_phase == 0) {
    setUserInputControls(kNullResponseAccepted);
    GcGePoint3d p = m_current;
    DragStatus status = acquirePoint(p);
    if (status == kCancel) return kCancel;
    if (status == kNull) p = m_base;
    if (p.isEqualTo(m_current)) return kNoChange;
    m_current = p;
    return kNormal;
  }
  setUserInputControls(kNullResponseAccepted | kDontEchoCancelForCtrlC);
  double angle = m_angle;
  DragStatus status = acquireAngle(angle, m_current);
  if (status == kCancel) return kCancel;
  if (status == kNull) angle = 0.0;
  if (angle == m_angle) return kNoChange;
  m_angle = angle;
  return kNormal;
}

bool gcedJigEnt::update() {
  if (!m_copy) return false;
  gds_point worldZ = {0, 0, 1};
  gds_point axis = {0, 0, 1};
  gcdbWcs2Ucs(worldZ, axis, 1);
  GcGeMatrix3d move = GcGeMatrix3d::translation(m_current - m_base);
  GcGeMatrix3d turn =
      GcGeMatrix3d::rotation(m_angle, GcGeVector3d(axis[0], axis[1], axis[2]), m_current);
  retransform(m_copy, m_total, m_inverse, turn * move);
  return true;
}

GcDbEntity* gcedJigEnt::entity() const { return m_copy; }

// ---------------------------------------------------------------------------

adskBlockJig::adskBlockJig(const GcDbBlockReference* source, const char* positionPrompt,
                           const char* rotationPrompt)
    : m_positionPrompt(positionPrompt), m_rotationPrompt(rotationPrompt) {
  if (!source) return;
  m_position = source->position();
  m_rotation = source->rotation();
  m_initialRotation = m_rotation;
  m_copy = GcDbBlockReference::cast(source->clone());
}

adskBlockJig::~adskBlockJig() { delete m_copy; }

bool adskBlockJig::drag(bool resetToOrigin) {
  WideArgument position(m_positionPrompt);
  setDispPrompt(position.get());
  m_phase = 0;
  for (;;) {
    setUserInputControls(kNullResponseAccepted);
    int status = IcEdJig::drag();
    if (status == kCancel) return false;
    if (status != kNull && status != kDragStatusEnd) break;
    if (!resetToOrigin) return false;
    m_position = GcGePoint3d::kOrigin;
    update();
  }
  if (!m_fixedRotationSet) {
    WideArgument rotation(m_rotationPrompt);
    setDispPrompt(rotation.get());
    m_phase = 1;
    setUserInputControls(kDontEchoCancelForCtrlC);
    int status = IcEdJig::drag();
    if (status == kCancel) return false;
    if (status != kNull) return true;
  }
  m_rotation = m_fixedRotation;
  return true;
}

IcEdJig::DragStatus adskBlockJig::sampler() {
  if (m_phase == 0) {
    GcGePoint3d p = m_position;
    DragStatus status = acquirePoint(p);
    if (status == kNormal) m_position = p;
    return status;
  }
  setUserInputControls(kNullResponseAccepted | kDontEchoCancelForCtrlC);
  double angle = 0.0;
  DragStatus status = acquireAngle(angle, m_position);
  if (status == kCancel) return kCancel;
  double rotation = status == kNull ? m_initialRotation : m_initialRotation + angle;
  if (status != kNull && rotation == m_rotation) return kNoChange;
  m_rotation = rotation;
  return kNormal;
}

bool adskBlockJig::update() {
  if (!m_copy) return true;
  if (m_phase == 0)
    m_copy->setPosition(m_position);
  else
    m_copy->setRotation(m_rotation);
  return true;
}

GcDbEntity* adskBlockJig::entity() const { return m_copy; }
