#include "ceiling/model/position_item.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <new>

#include "ceiling/library/beam_items.h"
#include "ceiling/library/panel_items.h"
#include "ceiling/model/ceiling_data.h"
#include "gcge/GcGeTol.h"
#include "platform/afx/afx.h"
#include "shared/items/item_registry.h"

namespace {

bool isClass(const dbItem* item, const char* name) {
  return item && std::strcmp(item->typeName(), name) == 0;
}

bool isRowKind(PositionKind kind) {
  return kind == posSpace || kind == posBeamRow || kind == posFillingRow || kind == posPanelRow;
}

bool hasElements(PositionKind kind) {
  return kind == posBeamRow || kind == posFillingRow || kind == posPanelRow;
}

const prefaBeam* asPrefa(const ceilingLibElement* item) {
  return isClass(item, prefaBeam::className) ? static_cast<const prefaBeam*>(item) : nullptr;
}
const steelBeam* asSteel(const ceilingLibElement* item) {
  return isClass(item, steelBeam::className) ? static_cast<const steelBeam*>(item) : nullptr;
}
const fillingItem* asFilling(const ceilingLibElement* item) {
  return isClass(item, fillingItem::className) ? static_cast<const fillingItem*>(item) : nullptr;
}

// Drops one use of an own panel record; a record no library holds goes
// with its last use.
void releaseOwnPanel(panelsItem* panel) {
  if (!panel)
    return;
  panel->lowerUseCount();
  if (panel->useCount() == 0 && !panel->isResident())
    panel->unlink(true);
}

// The name of the group above an element (empty without one).
std::string groupName(const dbItem* item) {
  const auto* group = item ? dynamic_cast<const ceilingLibItem*>(item->parent()) : nullptr;
  return group ? group->name() : std::string();
}

std::string formatted(UINT id, ...) {
  CStringA format;
  format.LoadString(id);
  va_list args;
  va_start(args, id);
  CStringA text;
  text.FormatV(format.GetString(), args);
  va_end(args);
  return text.GetString();
}

std::string resourceText(UINT id) {
  CStringA text;
  text.LoadString(id);
  return text.GetString();
}

}  // namespace

// ---- life -------------------------------------------------------------------

ceilingPosItem::~ceilingPosItem() { dropReferences(); }

dbItem* ceilingPosItem::create() {
  try {
    return new ceilingPosItem;
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

bool ceilingPosItem::registerClass() {
  if (isItemClassRegistered(className))
    return true;
  return registerItemClass(className, &ceilingPosItem::create);
}

void ceilingPosItem::dump(std::string& out, int depth) const {
  dbItem::dump(out, depth);
  char line[32];
  std::snprintf(line, sizeof line, "item type %08X\n", unsigned(kind));
  out += line;
}

dbItem* ceilingPosItem::newCopy() const {
  auto* copy = static_cast<ceilingPosItem*>(create());
  if (copy)
    copy->copyFrom(*this);
  return copy;
}

ceilingPosItem* ceilingPosItem::parentPos() const {
  return isClass(parent(), className) ? static_cast<ceilingPosItem*>(parent()) : nullptr;
}
ceilingPosItem* ceilingPosItem::firstChildPos() const {
  return isClass(firstChild(), className) ? static_cast<ceilingPosItem*>(firstChild()) : nullptr;
}
ceilingPosItem* ceilingPosItem::nextPos() const {
  return isClass(next(), className) ? static_cast<ceilingPosItem*>(next()) : nullptr;
}
ceilingPosItem* ceilingPosItem::prevPos() const {
  return isClass(prev(), className) ? static_cast<ceilingPosItem*>(prev()) : nullptr;
}

// ---- references ---------------------------------------------------------------

panelsItem* ceilingPosItem::ownPanel() const { return kind == posPanel ? ownPanel_ : nullptr; }

void ceilingPosItem::setBeamType(ceilingLibElement* type) {
  if (type && (asPrefa(type) || asSteel(type)))
    type->raiseUseCount();
  if (beamType_ && (asPrefa(beamType_) || asSteel(beamType_)))
    beamType_->lowerUseCount();
  beamType_ = type;
}

void ceilingPosItem::setFillingType(ceilingLibElement* type) {
  if (asFilling(type))
    type->raiseUseCount();
  if (asFilling(fillingType_))
    fillingType_->lowerUseCount();
  fillingType_ = type;
}

void ceilingPosItem::setLibraryPanel(ceilingLibElement* panel) {
  panelsItem* counted =
      isClass(panel, panelsItem::className) ? static_cast<panelsItem*>(panel) : nullptr;
  if (counted)
    counted->raiseUseCount();
  if (libraryPanel_)
    libraryPanel_->lowerUseCount();
  libraryPanel_ = counted;
}

void ceilingPosItem::setOwnPanel(panelsItem* panel) {
  if (panel)
    panel->raiseUseCount();
  panelsItem* former = ownPanel_;
  ownPanel_ = panel;
  releaseOwnPanel(former);
}

void ceilingPosItem::dropReferences() {
  setBeamType(nullptr);
  setFillingType(nullptr);
  setLibraryPanel(nullptr);
  setOwnPanel(nullptr);
}

// ---- queries ----------------------------------------------------------------

double ceilingPosItem::width() const {
  switch (kind) {
    case posSpace:
      return spaceWidth;
    case posBeam:
      if (const prefaBeam* p = asPrefa(beamType_))
        return p->width();
      if (const steelBeam* s = asSteel(beamType_))
        return s->width();
      return 0;
    case posFilling:
      if (const fillingItem* f = asFilling(fillingType_))
        return f->width();
      return 0;
    case posPanel:
      return ownPanel_ ? ownPanel_->width() : 0;
    case posBeamRow:
    case posFillingRow:
    case posPanelRow: {
      double widest = 0;
      for (const ceilingPosItem* e = firstChildPos(); e; e = e->nextPos())
        widest = std::max(widest, e->width());
      return widest;
    }
    default:
      return 0;
  }
}

double ceilingPosItem::fillingBearing() const {
  if (kind == posFilling) {
    const fillingItem* f = asFilling(fillingType_);
    return f ? f->bearingWidth() : 0;
  }
  if (kind == posBeamRow || kind == posFillingRow) {
    double largest = 0;
    for (const ceilingPosItem* e = firstChildPos(); e; e = e->nextPos())
      largest = std::max(largest, e->fillingBearing());
    return largest;
  }
  return 0;
}

void ceilingPosItem::nextStart(GcGePoint2d& point, GcGeVector2d& direction) const {
  point = basePoint + across * width();
  direction = across;
}

void ceilingPosItem::getFrame(GcGePoint2d& point, GcGeVector2d& direction) const {
  point = basePoint;
  direction = across;
}

ceilingPosItem* ceilingPosItem::rowOf() const {
  for (const ceilingPosItem* p = this; p; p = p->parentPos())
    if (isRowKind(p->kind))
      return const_cast<ceilingPosItem*>(p);
  return nullptr;
}

bool ceilingPosItem::isFrameAt(const GcGePoint2d& point, const GcGeVector2d& axis) const {
  if (kind != posFrame || axis.isZeroLength())
    return false;
  return basePoint.isEqualTo(point) && axis.normal().isEqualTo(across);
}

bool ceilingPosItem::beamSpan(double& span, double& defaultBearing) const {
  if (const prefaBeam* p = asPrefa(beamType_)) {
    defaultBearing = p->bearingLength();
    span = p->length() - 2 * defaultBearing;
    return true;
  }
  if (const steelBeam* s = asSteel(beamType_)) {
    defaultBearing = s->bearingLength();
    span = beamLength - 2 * defaultBearing;
    return true;
  }
  return false;
}

int ceilingPosItem::axisEnds(GcGePoint2d& start, GcGePoint2d& end) const {
  const double w = width();
  switch (kind) {
    case posPanel:
      if (!ownPanel_)
        return -1;
      start = basePoint + across * (w / 2);
      end = start + along * ownPanel_->length();
      return 0;
    case posBeam: {
      double span = 0, bearing = 0;
      if (!beamSpan(span, bearing))
        return -1;
      start = basePoint + across * (w / 2);
      end = start + along * span;
      start -= along * (bearingOverride ? bearingAtStart : bearing);
      end += along * (bearingOverride ? bearingAtEnd : bearing);
      return 0;
    }
    case posFilling: {
      const fillingItem* f = asFilling(fillingType_);
      if (!f)
        return -1;
      start = basePoint + across * (w / 2);
      end = start + along * f->length();
      return 0;
    }
    default:
      return -1;
  }
}

double ceilingPosItem::axisLength(double unitsPerMm) const {
  GcGePoint2d start, end;
  if (axisEnds(start, end) != 0 || unitsPerMm == 0)
    return 0;
  return start.distanceTo(end) / unitsPerMm;
}

int ceilingPosItem::endBearing(const GcGePoint2d& point, double& bearing, GcGePoint2d& endAt,
                               bool& isStart) const {
  if (kind != posBeam)
    return -1;
  double span = 0, defaultBearing = 0;
  if (!beamSpan(span, defaultBearing))
    return kInconsistent;
  GcGePoint2d start, end;
  axisEnds(start, end);
  isStart = point.distanceTo(end) >= point.distanceTo(start);
  if (bearingOverride)
    bearing = isStart ? bearingAtStart : bearingAtEnd;
  else
    bearing = defaultBearing;
  endAt = isStart ? start : end;
  return 0;
}

namespace {

// The span's excess over the interval the beam lies in, millimetres.
double spanExcess(const ceilingPosItem& beam, double span) {
  double scale = beam.along.length();
  double interval = scale > 0 ? (beam.endPoint - beam.startPoint).length() / scale : 0;
  return span - interval;
}

}  // namespace

int ceilingPosItem::shownBearing(const GcGePoint2d& point, double& bearing, bool& isStart) const {
  GcGePoint2d endAt;
  int result = endBearing(point, bearing, endAt, isStart);
  if (result != 0)
    return result;
  double span = 0, defaultBearing = 0;
  beamSpan(span, defaultBearing);
  bearing += spanExcess(*this, span) / 2;
  return 0;
}

double ceilingPosItem::panelArea() const {
  if (kind == posPanel)
    return ownPanel_ ? ownPanel_->area() : 0;
  if (kind == posPanelRow) {
    double sum = 0;
    for (const ceilingPosItem* e = firstChildPos(); e; e = e->nextPos())
      sum += e->panelArea();
    return sum;
  }
  return 0;
}

bool ceilingPosItem::sameIntervals(const ceilingPosItem& other) const {
  if (!hasElements(kind) || other.kind != kind || points.empty() ||
      points.size() != other.points.size())
    return false;
  const GcGeVector2d shift = other.points[0] - points[0];
  for (std::size_t i = 0; i < points.size(); ++i)
    if (!(points[i] + shift).isEqualTo(other.points[i]))
      return false;
  return true;
}

bool ceilingPosItem::sameVectors(const ceilingPosItem& other) const {
  return across.isEqualTo(other.across) && along.isEqualTo(other.along);
}

double ceilingPosItem::rowDistance(const ceilingData& data, const ceilingPosItem& other) const {
  if (!across.isParallelTo(other.across) || across.isZeroLength())
    return -1;
  GcGePoint2d ownEnd, otherEnd;
  GcGeVector2d direction;
  nextStart(ownEnd, direction);
  other.nextStart(otherEnd, direction);
  const GcGeVector2d unit = across.normal();
  const GcGePoint2d ownEdges[2] = {basePoint, ownEnd};
  const GcGePoint2d otherPoints[2] = {other.basePoint, otherEnd};
  double best = -1;
  bool bestAlong = true;
  for (const GcGePoint2d& edge : ownEdges)
    for (const GcGePoint2d& p : otherPoints) {
      // The foot of the perpendicular from p on the edge line (through the
      // edge point, perpendicular to across).
      double offset = (p - edge).dotProduct(unit);
      GcGePoint2d foot = p - unit * offset;
      double distance = foot.distanceTo(p);
      if (best < 0 || distance < best) {
        best = distance;
        bestAlong = (p - foot).dotProduct(across) >= 0;
      }
    }
  double result = data.unitsPerMm != 0 ? best / data.unitsPerMm : 0;
  if (across.dotProduct(other.across) < 0)
    result = -result;
  if (!bestAlong)
    result = -result;
  return result;
}

void ceilingPosItem::infoLines(const ceilingData& data, std::vector<std::string>& lines) const {
  const double axis = axisLength(data.unitsPerMm);
  switch (kind) {
    case posBeam:
      if (const prefaBeam* p = asPrefa(beamType_)) {
        lines.push_back(formatted(308, groupName(p).c_str()));
        lines.push_back(formatted(301, p->name().c_str()));
        lines.push_back(formatted(303, p->height()));
        lines.push_back(formatted(304, p->length()));
        lines.push_back(formatted(305, axis));
      } else if (const steelBeam* s = asSteel(beamType_)) {
        lines.push_back(formatted(310, groupName(s).c_str()));
        lines.push_back(formatted(301, s->name().c_str()));
        lines.push_back(formatted(303, s->height()));
        lines.push_back(formatted(305, axis));
      }
      break;
    case posFilling:
      if (const fillingItem* f = asFilling(fillingType_)) {
        lines.push_back(formatted(312, groupName(f).c_str()));
        lines.push_back(formatted(301, f->name().c_str()));
        lines.push_back(formatted(303, f->height()));
        lines.push_back(formatted(304, f->length()));
      }
      break;
    case posPanel:
      if (ownPanel_) {
        lines.push_back(resourceText(314));
        lines.push_back(formatted(306, ownPanel_->mark().c_str()));
        lines.push_back(formatted(300, ownPanel_->panelTypeName().c_str()));
        lines.push_back(formatted(301, ownPanel_->name().c_str()));
        lines.push_back(formatted(307, ownPanel_->thickness()));
        if (libraryPanel_ && libraryPanel_->length() != 0)
          lines.push_back(formatted(304, libraryPanel_->length()));
        lines.push_back(formatted(305, axis));
      }
      break;
    case posSpace:
      lines.push_back(resourceText(313));
      lines.push_back(formatted(302, width()));
      break;
    default:
      break;
  }
}

// ---- changes ----------------------------------------------------------------

void ceilingPosItem::clear() {
  basePoint = GcGePoint2d(0, 0);
  across = GcGeVector2d(1, 0);
  along = GcGeVector2d(0, 1);
  switch (kind) {
    case posSpace:
      points.clear();
      spaceWidth = 0;
      break;
    case posBeam:
      setBeamType(nullptr);
      bearingOverride = false;
      bearingAtStart = bearingAtEnd = beamLength = 0;
      break;
    case posFilling:
      setFillingType(nullptr);
      templateIndex = -1;
      break;
    case posPanel:
      setLibraryPanel(nullptr);
      setOwnPanel(nullptr);
      turn = 0;
      break;
    default:
      points.clear();
      while (firstChild())
        firstChild()->unlink(true);
      break;
  }
  // References of another kind are never held, but let none survive.
  dropReferences();
  kind = posNone;
}

void ceilingPosItem::copyFrom(const ceilingPosItem& other) {
  if (&other == this)
    return;
  clear();
  basePoint = other.basePoint;
  startPoint = other.startPoint;
  endPoint = other.endPoint;
  across = other.across;
  along = other.along;
  outputId = other.outputId;
  switch (other.kind) {
    case posSpace:
      spaceWidth = other.spaceWidth;
      points = other.points;
      break;
    case posBeam:
      setBeamType(other.beamType_);
      bearingOverride = other.bearingOverride;
      bearingAtStart = other.bearingAtStart;
      bearingAtEnd = other.bearingAtEnd;
      beamLength = other.beamLength;
      break;
    case posFilling:
      setFillingType(other.fillingType_);
      templateIndex = other.templateIndex;
      break;
    case posPanel:
      setLibraryPanel(other.libraryPanel_);
      setOwnPanel(other.ownPanel_);
      turn = other.turn;
      break;
    default:
      points = other.points;
      break;
  }
  kind = other.kind;
}

void ceilingPosItem::setFrame(const GcGePoint2d& point, const GcGeVector2d& axis) {
  kind = posFrame;
  basePoint = point;
  across = axis.normal();
  along = across.perpVector();
}

void ceilingPosItem::shiftRowTo(const ceilingPosItem& other) {
  if (!hasElements(kind))
    return;
  const GcGeVector2d d = other.basePoint - basePoint;
  basePoint += d;
  for (ceilingPosItem* e = firstChildPos(); e; e = e->nextPos())
    e->basePoint += d;
}

int ceilingPosItem::setEndBearing(const GcGePoint2d& point, double value) {
  if (kind != posBeam)
    return -1;
  double span = 0, defaultBearing = 0;
  if (!beamSpan(span, defaultBearing))
    return kInconsistent;
  GcGePoint2d start, end;
  axisEnds(start, end);
  if (!bearingOverride) {
    bearingAtStart = bearingAtEnd = defaultBearing;
    bearingOverride = true;
  }
  if (point.distanceTo(end) >= point.distanceTo(start))
    bearingAtStart = value;
  else
    bearingAtEnd = value;
  return 0;
}

int ceilingPosItem::setShownBearing(const GcGePoint2d& point, double value) {
  if (kind != posBeam)
    return -1;
  double span = 0, defaultBearing = 0;
  if (!beamSpan(span, defaultBearing))
    return kInconsistent;
  return setEndBearing(point, value - spanExcess(*this, span) / 2);
}

int ceilingPosItem::resetPanel(const ceilingData& data, const std::string& name,
                               double thickness) {
  if (kind != posPanel || !ownPanel_)
    return -1;
  ownPanel_->setPanelTypeName(std::string());
  ownPanel_->setName(name);
  ownPanel_->setThickness(thickness);
  setLibraryPanel(nullptr);
  return updatePanelWeight(data);
}

int ceilingPosItem::updatePanelWeight(const ceilingData& data) {
  if (kind != posPanel || !ownPanel_)
    return -1;
  panelsItem& own = *ownPanel_;
  // A divisor of 0 would write NaN or infinity into the drawing's data.
  auto ratio = [](double a, double b) { return b != 0 ? a / b : 0.0; };
  double weight = 0;
  if (libraryPanel_ && libraryPanel_->length() != 0) {
    weight = ratio(own.area(), libraryPanel_->length() * libraryPanel_->width()) *
             libraryPanel_->weight();
  } else if (libraryPanel_) {
    weight = libraryPanel_->weight() * own.length() *
             ratio(own.area(), own.width() * own.length()) * 0.001;
  } else {
    weight = own.area() * own.thickness() * data.weightFactor;
  }
  if (!std::isfinite(weight))
    weight = 0;
  own.setWeight(weight);
  return 0;
}

// ---- tree checks and order ----------------------------------------------------

int checkPositionTree(const dbItem* item) {
  if (!item)
    return ceilingPosItem::kInconsistent;
  // Depth first over next-sibling and first-child links, without recursion.
  std::vector<const dbItem*> pending{item};
  while (!pending.empty()) {
    const dbItem* node = pending.back();
    pending.pop_back();
    if (!isClass(node, ceilingPosItem::className))
      return ceilingPosItem::kInconsistent;
    if (node->next())
      pending.push_back(node->next());
    if (node->firstChild())
      pending.push_back(node->firstChild());
  }
  return 0;
}

namespace {

const ceilingPosItem* frameOf(const ceilingPosItem* item) {
  for (const ceilingPosItem* p = item; p; p = p->parentPos())
    if (p->kind == posFrame)
      return p;
  return nullptr;
}

}  // namespace

int comparePositions(const ceilingPosItem* a, const ceilingPosItem* b) {
  if (a == b)
    return 0;
  for (const dbItem* x = a; x; x = x->parent()) {
    for (const dbItem* y = b; y; y = y->parent()) {
      if (x->parent() != y->parent() || !x->parent())
        continue;
      for (const dbItem* s = x->next(); s; s = s->next())
        if (s == y)
          return -1;
      return 1;
    }
  }
  const ceilingPosItem* fa = frameOf(a);
  const ceilingPosItem* fb = frameOf(b);
  if (!fa || !fb || fa == fb)
    return 0;
  return std::less<const ceilingPosItem*>()(fa, fb) ? -1 : 1;
}

void keepInSubtree(std::vector<ceilingPosItem*>& selection, const ceilingPosItem* item) {
  auto outside = [item](const ceilingPosItem* entry) {
    for (const dbItem* p = entry; p; p = p->parent())
      if (p == item)
        return false;
    return true;
  };
  selection.erase(std::remove_if(selection.begin(), selection.end(), outside), selection.end());
}

void selectionToRows(std::vector<ceilingPosItem*>& selection) {
  std::vector<ceilingPosItem*> rows;
  for (ceilingPosItem* entry : selection) {
    ceilingPosItem* row = entry ? entry->rowOf() : nullptr;
    if (row && std::find(rows.begin(), rows.end(), row) == rows.end())
      rows.push_back(row);
  }
  selection = std::move(rows);
}

// ---- messages -----------------------------------------------------------------

std::string positionErrorText(int code) {
  UINT id = 0;
  switch (code) {
    case -1: id = 204; break;
    case 0: id = 205; break;
    case 2: case 5: case 11: case 22: id = 206; break;
    case 4: case 10: case 16: case 20: id = 207; break;
    case 6: case 12: case 23: id = 208; break;
    case 7: id = 209; break;
    case 13: id = 349; break;
    case 17: id = 318; break;
    case 21: id = 296; break;
    case 24: id = 315; break;
    case 25: id = 281; break;
    case 27: id = kPositionTreeInconsistentText; break;
    default: return formatted(211, code);
  }
  return resourceText(id);
}

std::string panelPlaceErrorText(int code) {
  static constexpr UINT kTexts[] = {205, 282, 283, 206, 284, 285, 286,
                                    kPositionTreeInconsistentText};
  if (code < 0 || code >= int(std::size(kTexts)))
    return formatted(211, code);
  return resourceText(kTexts[code]);
}
