// The beam, filling and space rows of a ceiling: laying them in their
// strips, laying them again after a change, inserting, removing and the
// in-place edits. Every refused operation leaves the tree as it was.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

#include "ceiling/library/beam_items.h"
#include "ceiling/library/panel_items.h"
#include "ceiling/model/ceiling_data.h"

namespace {

bool isClass(const dbItem* item, const char* name) {
  return item && std::strcmp(item->typeName(), name) == 0;
}

// Drawing lengths below this count as nothing.
constexpr double kMinimumLength = 0.001;

bool isRowKind(PositionKind kind) {
  return kind == posSpace || kind == posBeamRow || kind == posFillingRow || kind == posPanelRow;
}

double spanOf(const prefaBeam& beam) { return beam.length() - 2 * beam.bearingLength(); }

const prefaBeam* firstPrefa(const dbItem* group) {
  for (const dbItem* child = group ? group->firstChild() : nullptr; child; child = child->next())
    if (isClass(child, prefaBeam::className))
      return static_cast<const prefaBeam*>(child);
  return nullptr;
}

ceilingPosItem* newPosition() {
  try {
    return new ceilingPosItem;
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

// A deep copy of a row with its elements.
std::unique_ptr<ceilingPosItem> backupOf(const ceilingPosItem& row) {
  return std::unique_ptr<ceilingPosItem>(
      static_cast<ceilingPosItem*>(row.cloneTree(dbItem::cloneChildren)));
}

// Puts a row back as its backup shows it: content and elements.
void restoreFrom(ceilingPosItem& row, ceilingPosItem& backup) {
  row.copyFrom(backup);
  if (dbItem* elements = backup.firstChild()) {
    elements->cutChain();
    row.appendChildren(elements);
  }
}

}  // namespace

void ceilingPosItem::startRow(const ceilingData& data, const GcGeVector2d& direction) {
  clear();
  GcGeVector2d unit = direction.isZeroLength() ? GcGeVector2d(1, 0) : direction.normal();
  across = unit * data.unitsPerMm;
  along = unit.perpVector() * data.unitsPerMm;
}

// ---- the rows ---------------------------------------------------------------------

int ceilingPosItem::laySpace(const ceilingData& data, const ceilingPosItem*, GcGePoint2d& start,
                             const GcGeVector2d& direction, double width) {
  startRow(data, direction);
  if (!data.boundaryExtents(false).valid)
    return 16;
  basePoint = startPoint = endPoint = start;
  start += across * width;
  std::vector<GcGePoint2d> clip;
  data.stripIntervals(basePoint, direction, width * data.unitsPerMm, clip, true, false);
  kind = posSpace;
  spaceWidth = width;
  points = std::move(clip);
  return 0;
}

int ceilingPosItem::layFillingRow(const ceilingData& data, const ceilingPosItem* predecessor,
                                  GcGePoint2d& start, const GcGeVector2d& direction,
                                  dbItem* fillingType, int templateIndex) {
  startRow(data, direction);
  if (!isClass(fillingType, fillingItem::className))
    return 11;
  auto* type = static_cast<fillingItem*>(fillingType);
  const double S = type->length();
  if (S < kMinimumLength)
    return 12;
  const double w = type->width();
  const double g = type->bearingWidth();
  GcGePoint2d at = start;
  // The filling rests on the preceding beam by its bearing.
  if (!predecessor || predecessor->kind == posBeam || predecessor->kind == posBeamRow)
    at -= across * g;
  basePoint = startPoint = endPoint = at;
  std::vector<GcGePoint2d> intervals;
  const bool longer = (data.settingsBits & ceilingData::kFillingLongerInterval) != 0;
  data.stripIntervals(basePoint, direction, w * data.unitsPerMm, intervals, longer, false);
  ceilingData::closeShortGaps(intervals, S * data.unitsPerMm, 0);
  if (intervals.empty()) {
    clear();
    return 10;
  }
  kind = posFillingRow;
  points = intervals;
  const double slack = data.drawingUnits / 1000.0;
  for (std::size_t k = 0; k + 1 < points.size(); k += 2) {
    const GcGePoint2d a = points[k], b = points[k + 1];
    const double L = (b - a).length() / data.unitsPerMm;
    const int n = int(std::floor((L + S - slack) / S + 1e-9));
    const GcGeVector2d d = (b - a).normal() * data.unitsPerMm;
    GcGePoint2d p = a;
    for (int i = 0; i < n; ++i) {
      ceilingPosItem* element = newPosition();
      if (!element) {
        clear();
        return 27;
      }
      element->kind = posFilling;
      element->basePoint = element->startPoint = p;
      element->endPoint = p + d * S;
      element->across = across;
      element->along = d;
      element->setFillingType(type);
      element->templateIndex = templateIndex;
      appendChildren(element);
      p += d * S;
    }
  }
  start = at + across * w;
  return 0;
}

int ceilingPosItem::layBeamRow(const ceilingData& data, const ceilingPosItem* predecessor,
                               GcGePoint2d& start, const GcGeVector2d& direction,
                               dbItem* beamType, bool fixedType) {
  startRow(data, direction);
  if (!beamType)
    return 5;
  // The beam, or the group to choose from.
  prefaBeam* fixedPrefa = nullptr;
  const dbItem* group = nullptr;
  steelBeam* steelType = nullptr;
  if (isClass(beamType, prefaBeam::className)) {
    if (fixedType) {
      fixedPrefa = static_cast<prefaBeam*>(beamType);
    } else {
      group = beamType->parent();
      if (!firstPrefa(group))
        return 6;
    }
  } else if (isClass(beamType, steelTypeBeam::className)) {
    // A steel group without beams has no beam to lay.
    dbItem* first = beamType->firstChild();
    if (!isClass(first, steelBeam::className))
      return 6;
    steelType = static_cast<steelBeam*>(first);
  } else if (isClass(beamType, prefaTypeBeam::className)) {
    if (fixedType || !firstPrefa(beamType))
      return 6;
    group = beamType;
  } else if (isClass(beamType, steelBeam::className)) {
    steelType = static_cast<steelBeam*>(beamType);
  } else {
    return 5;
  }
  const double w = fixedPrefa ? fixedPrefa->width()
                   : steelType ? steelType->width()
                               : firstPrefa(group)->width();

  GcGePoint2d at = start;
  if (predecessor && (predecessor->kind == posFilling || predecessor->kind == posFillingRow))
    at -= across * predecessor->fillingBearing();
  else if (!predecessor)
    at -= across * (w / 2);
  basePoint = startPoint = endPoint = at;
  std::vector<GcGePoint2d> intervals;
  data.stripIntervals(basePoint, direction, w * data.unitsPerMm, intervals, true, false);
  if (intervals.empty()) {
    clear();
    return 4;
  }
  kind = posBeamRow;
  points = intervals;
  for (std::size_t k = 0; k + 1 < points.size(); k += 2) {
    const GcGePoint2d a = points[k], b = points[k + 1];
    const double L = (b - a).length() / data.unitsPerMm;
    ceilingPosItem* beam = newPosition();
    if (!beam) {
      clear();
      return 27;
    }
    beam->kind = posBeam;
    beam->basePoint = beam->startPoint = a;
    beam->endPoint = b;
    beam->across = across;
    beam->along = (b - a).normal() * data.unitsPerMm;
    if (steelType) {
      beam->setBeamType(steelType);
      beam->beamLength = L + 2 * steelType->bearingLength();
    } else {
      prefaBeam* chosen = fixedPrefa;
      if (!chosen) {
        // The smallest span that reaches over the interval; the first of
        // equal spans.
        for (dbItem* child = group->firstChild(); child; child = child->next()) {
          if (!isClass(child, prefaBeam::className))
            continue;
          auto* candidate = static_cast<prefaBeam*>(child);
          if (spanOf(*candidate) < L - 1e-9)
            continue;
          if (!chosen || spanOf(*candidate) < spanOf(*chosen))
            chosen = candidate;
        }
        if (!chosen) {
          delete beam;
          clear();
          return 7;
        }
      }
      beam->setBeamType(chosen);
      beam->beamLength = L;
      beam->basePoint += beam->along * ((L - spanOf(*chosen)) / 2);
    }
    appendChildren(beam);
  }
  start = at + across * w;
  return 0;
}

// ---- laying again -----------------------------------------------------------------

int ceilingPosItem::relayoutFrom(const ceilingData& data) {
  return data.relayoutRows(this, nullptr, nullptr);
}

int ceilingData::relayoutRows(ceilingPosItem* first, const GcGePoint2d* givenStart,
                              const GcGeVector2d* givenDirection) const {
  struct saved {
    ceilingPosItem* row;
    std::unique_ptr<ceilingPosItem> backup;
  };
  std::vector<saved> backups;
  auto fail = [&](int code) {
    for (auto it = backups.rbegin(); it != backups.rend(); ++it)
      restoreFrom(*it->row, *it->backup);
    return code;
  };
  for (ceilingPosItem* row = first; row; row = row->nextPos()) {
    GcGePoint2d start;
    GcGeVector2d direction;
    if (row == first && givenStart && givenDirection) {
      start = *givenStart;
      direction = *givenDirection;
    } else if (ceilingPosItem* previous = row->prevPos()) {
      previous->nextStart(start, direction);
    } else if (ceilingPosItem* frame = row->parentPos()) {
      start = frame->basePoint;
      direction = frame->across;
    } else {
      return fail(ceilingPosItem::kInconsistent);
    }
    const ceilingPosItem* predecessor = row->prevPos();
    if (row->kind == posPanelRow)
      return fail(25);
    if (row->kind == posSpace) {
      auto backup = backupOf(*row);
      if (!backup)
        return fail(ceilingPosItem::kInconsistent);
      backups.push_back({row, std::move(backup)});
      int code = row->laySpace(*this, predecessor, start, direction, row->spaceWidth);
      if (code != 0)
        return fail(code);
      continue;
    }
    if (row->kind != posBeamRow && row->kind != posFillingRow)
      continue;
    ceilingPosItem* element = row->firstChildPos();
    const PositionKind elementKind = row->kind == posBeamRow ? posBeam : posFilling;
    if (!element || element->kind != elementKind)
      return fail(ceilingPosItem::kInconsistent);
    auto backup = backupOf(*row);
    if (!backup)
      return fail(ceilingPosItem::kInconsistent);
    backups.push_back({row, std::move(backup)});
    ceilingPosItem fresh;
    int code = row->kind == posBeamRow
                   ? fresh.layBeamRow(*this, predecessor, start, direction, element->beamType(),
                                      false)
                   : fresh.layFillingRow(*this, predecessor, start, direction,
                                         element->fillingType(), element->templateIndex);
    if (code != 0)
      return fail(code);
    if (row->firstChild() && fresh.sameIntervals(*row)) {
      // Edited bearings, moves and templates stay.
      row->shiftRowTo(fresh);
    } else {
      row->copyFrom(fresh);
      if (dbItem* elements = fresh.firstChild()) {
        elements->cutChain();
        row->appendChildren(elements);
      }
    }
  }
  return 0;
}

// ---- inserting and removing ---------------------------------------------------------

int ceilingData::insertRow(ceilingPosItem* row, ceilingPosItem* selected, bool relayout) {
  if (!row)
    return 2;
  ceilingPosItem* from = row;
  if (selected) {
    ceilingPosItem* target = selected->rowOf();
    if (!target)
      return 2;
    if (!target->insertBefore(row))
      return ceilingPosItem::kInconsistent;
    from = relayout ? row : target;
  } else {
    ceilingPosItem* frame = positions.firstChildPos();
    while (frame && !frame->isFrameAt(origin, xAxis))
      frame = frame->nextPos();
    if (!frame) {
      frame = newPosition();
      if (!frame)
        return ceilingPosItem::kInconsistent;
      frame->setFrame(origin, xAxis);
      positions.appendChildren(frame);
    }
    if (!frame->appendChildren(row))
      return ceilingPosItem::kInconsistent;
    if (!relayout)
      return 0;
  }
  int code = from->relayoutFrom(*this);
  if (code != 0)
    row->unlink(false);
  return code;
}

int ceilingData::removePositions(const std::vector<ceilingPosItem*>& selection) {
  std::vector<ceilingPosItem*> order = selection;
  std::stable_sort(order.begin(), order.end(), [](const ceilingPosItem* a, const ceilingPosItem* b) {
    return comparePositions(a, b) > 0;
  });
  for (ceilingPosItem* item : order) {
    if (!item || item == &positions || !positions.contains(item))
      continue;
    if (item->kind == posBeam || item->kind == posFilling) {
      ceilingPosItem* row = item->parentPos();
      if (row && (item->prev() || item->next())) {
        const double width = row->width();
        dbItem* formerNext = item->next();
        dbItem* formerPrev = item->prev();
        item->unlink(false);
        if (row->width() != width) {
          int code = row->relayoutFrom(*this);
          if (code != 0) {
            if (formerNext)
              formerNext->insertBefore(item);
            else if (formerPrev)
              formerPrev->insertAfter(item);
            else
              row->appendChildren(item);
            return code;
          }
        }
        delete item;
        continue;
      }
      // The only element stands for its row.
      if (!row)
        continue;
      item = row;
    }
    if (!isRowKind(item->kind))
      continue;
    ceilingPosItem* next = item->nextPos();
    ceilingPosItem* frame = item->parentPos();
    GcGePoint2d place = item->basePoint;
    GcGeVector2d direction = item->across;
    item->unlink(false);
    if (next) {
      int code = relayoutRows(next, &place, &direction);
      if (code != 0) {
        next->insertBefore(item);
        return code;
      }
    }
    (void)frame;
    delete item;
  }
  return 0;
}

// ---- the in-place edits ---------------------------------------------------------------

int ceilingPosItem::setSpaceWidth(const ceilingData& data, double x) {
  if (kind != posSpace)
    return -1;
  const double old = spaceWidth;
  spaceWidth = x;
  int code = relayoutFrom(data);
  if (code == 0)
    return 0;
  spaceWidth = old;
  if (code != 25)
    return code;
  // A panel row follows: the change stays between this space and the next.
  ceilingPosItem* next = nextPos();
  const ceilingPosItem* predecessor = prevPos();
  if (next && next->kind == posSpace && x <= next->spaceWidth + old) {
    const double c = next->spaceWidth;
    GcGePoint2d start = basePoint;
    const GcGeVector2d direction = across;
    if (c + old <= x + 0.5) {
      auto backup = backupOf(*this);
      int result = laySpace(data, predecessor, start, direction, c + old);
      if (result != 0) {
        restoreFrom(*this, *backup);
        return result;
      }
      next->unlink(true);
      return 0;
    }
    auto backup = backupOf(*this);
    int result = laySpace(data, predecessor, start, direction, x);
    if (result != 0) {
      restoreFrom(*this, *backup);
      return result;
    }
    GcGePoint2d nextStartPoint;
    GcGeVector2d nextDirection;
    nextStart(nextStartPoint, nextDirection);
    auto nextBackup = backupOf(*next);
    result = next->laySpace(data, this, nextStartPoint, nextDirection, c + old - x);
    if (result != 0) {
      restoreFrom(*next, *nextBackup);
      restoreFrom(*this, *backup);
    }
    return result;
  }
  if (std::abs(x - old) <= 0.5)
    return 0;
  if (x < old) {
    spaceWidth = x;
    ceilingPosItem* split = newPosition();
    if (!split) {
      spaceWidth = old;
      return kInconsistent;
    }
    GcGePoint2d splitStart;
    GcGeVector2d splitDirection;
    nextStart(splitStart, splitDirection);
    int result = split->laySpace(data, this, splitStart, splitDirection, old - x);
    if (result != 0 || !insertAfter(split)) {
      delete split;
      spaceWidth = old;
      return result != 0 ? result : kInconsistent;
    }
    return 0;
  }
  return 17;
}

int ceilingPosItem::moveAlong(double x) {
  if (kind == posFilling) {
    basePoint += along * x;
    return 0;
  }
  if (kind != posBeam)
    return 0;
  double bearing = 0;
  if (isClass(beamType(), prefaBeam::className))
    bearing = static_cast<prefaBeam*>(beamType())->bearingLength();
  else if (isClass(beamType(), steelBeam::className))
    bearing = static_cast<steelBeam*>(beamType())->bearingLength();
  else
    return kInconsistent;
  if (!bearingOverride) {
    bearingAtStart = bearingAtEnd = bearing;
    bearingOverride = true;
  }
  bearingAtStart -= x;
  bearingAtEnd += x;
  return 0;
}

int ceilingPosItem::fillingOffset(const GcGePoint2d* point, double& offset, double& sign,
                                  GcGePoint2d& nearEnd, GcGePoint2d& projected) const {
  const ceilingPosItem* row = parentPos();
  if (kind != posFilling || !row || row->kind != posFillingRow)
    return -1;
  GcGePoint2d a, b;
  if (axisEnds(a, b) != 0)
    return -1;
  // The interval nearest the element.
  GcGePoint2d low = row->points.size() >= 2 ? row->points[0] : basePoint;
  GcGePoint2d high = row->points.size() >= 2 ? row->points[1] : basePoint;
  double best = std::numeric_limits<double>::max();
  for (std::size_t k = 0; k + 1 < row->points.size(); k += 2) {
    const GcGePoint2d s = row->points[k], e = row->points[k + 1];
    for (double distance : {a.distanceTo(s), a.distanceTo(e), b.distanceTo(s), b.distanceTo(e)}) {
      if (distance < best) {
        best = distance;
        low = s;
        high = e;
        break;
      }
    }
  }
  // The near end of the interval.
  auto toInterval = [&](const GcGePoint2d& p) {
    return std::min(p.distanceTo(low), p.distanceTo(high));
  };
  const GcGePoint2d reference = point ? *point : (toInterval(a) <= toInterval(b) ? a : b);
  const bool startIsNear = high.distanceTo(reference) > low.distanceTo(reference);
  const GcGePoint2d nearPoint = startIsNear ? low : high;
  const GcGePoint2d farPoint = startIsNear ? high : low;
  // Parameters on the line through the near end along the element.
  const GcGeVector2d unit = along.isZeroLength() ? GcGeVector2d(0, 1) : along.normal();
  auto param = [&](const GcGePoint2d& p) { return (p - nearPoint).dotProduct(unit); };
  const double t0 = 0, t1 = param(farPoint), ta = param(a), tb = param(b);
  const double m = t0 < t1 ? std::min(ta, tb) : std::max(ta, tb);
  const bool inside = t0 < t1 ? (m > t0 && m < t1) : (m < t0 && m > t1);
  offset = std::abs(m - t0) * (inside ? -1 : 1);
  sign = t0 < t1 ? -1 : 1;
  nearEnd = nearPoint;
  projected = nearPoint + unit * m;
  return 0;
}

int ceilingPosItem::placeSingle(const ceilingData& data, const GcGePoint2d& p,
                                const GcGeVector2d& d, const GcGeVector2d& e, dbItem* item) {
  clear();
  const double upm = data.unitsPerMm;
  if (!item || d.length() < upm)
    return 2;
  const GcGeVector2d unitD = d.normal();
  const GcGeVector2d perpendicular = e - unitD * e.dotProduct(unitD);
  if (perpendicular.length() < upm)
    return 2;
  basePoint = startPoint = endPoint = p;
  across = unitD * upm;
  along = perpendicular.normal() * upm;
  ceilingPosItem* element = nullptr;
  if (isClass(item, prefaBeam::className) || isClass(item, steelBeam::className)) {
    const bool precast = isClass(item, prefaBeam::className);
    const double w = precast ? static_cast<prefaBeam*>(item)->width()
                             : static_cast<steelBeam*>(item)->width();
    const double g = precast ? static_cast<prefaBeam*>(item)->bearingLength() : 0.0;
    basePoint = startPoint = endPoint = p - across * (w / 2) + along * g;
    element = newPosition();
    if (!element)
      return 2;
    element->kind = posBeam;
    element->setBeamType(static_cast<ceilingLibElement*>(item));
    element->beamLength =
        precast ? 0.0
                : perpendicular.length() / upm + 2 * static_cast<steelBeam*>(item)->bearingLength();
    kind = posBeamRow;
  } else if (isClass(item, fillingItem::className)) {
    element = newPosition();
    if (!element)
      return 2;
    element->kind = posFilling;
    element->setFillingType(static_cast<ceilingLibElement*>(item));
    element->templateIndex = 0;
    kind = posFillingRow;
  } else if (isClass(item, panelsItem::className)) {
    auto* library = static_cast<panelsItem*>(item);
    auto* own = static_cast<panelsItem*>(library->newCopy());
    element = newPosition();
    if (!element || !own) {
      delete element;
      delete own;
      return 2;
    }
    element->kind = posPanel;
    element->setLibraryPanel(library);
    element->setOwnPanel(own);
    kind = posPanelRow;
    const dbItem* group = library->parent();
    const bool action = group && isClass(group->parent(), panelsAcRootItem::className);
    if (!action) {
      const auto* type = dynamic_cast<const ceilingLibItem*>(group);
      own->setPanelTypeName(type ? type->name() : std::string());
      if (own->length() == 0)
        own->setLength(perpendicular.length() / upm);
      own->setArea(own->width() * own->length());
    }
  } else {
    return 2;
  }
  element->basePoint = basePoint;
  element->startPoint = startPoint;
  element->endPoint = endPoint;
  element->across = across;
  element->along = along;
  if (element->kind == posPanel) {
    if (!along.normal().isEqualTo(across.normal().perpVector())) {
      element->basePoint += across * element->width();
      element->across = -across;
    }
    element->updatePanelWeight(data);
  }
  appendChildren(element);
  return 0;
}

int ceilingPosItem::fillingSample(const ceilingData& data, dbItem* fillingType,
                                  int templateIndex) {
  clear();
  if (!isClass(fillingType, fillingItem::className))
    return 11;
  auto* type = static_cast<fillingItem*>(fillingType);
  if (type->length() < kMinimumLength)
    return 12;
  kind = posFillingRow;
  across = GcGeVector2d(1, 0) * data.unitsPerMm;
  along = GcGeVector2d(0, 1) * data.unitsPerMm;
  ceilingPosItem* element = newPosition();
  if (!element)
    return 11;
  element->kind = posFilling;
  element->basePoint = element->startPoint = GcGePoint2d(0, 0);
  element->endPoint = GcGePoint2d(0, type->length());
  element->across = across;
  element->along = along;
  element->setFillingType(type);
  element->templateIndex = templateIndex;
  appendChildren(element);
  return 0;
}
