// The panel rows of a ceiling in panels mode: rows laid by strip intervals
// or by the pieces of the working region, with automatic panels, panels of
// the user's size or library panels chosen by length; library panels
// assigned to laid panels; rows put into spaces; and removal, which turns
// a row's place into a space so that no other row moves. Every refused
// operation leaves the tree as it was.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

#include "ceiling/library/panel_items.h"
#include "ceiling/model/ceiling_data.h"
#include "ceiling/model/pending_panel_row.h"
#include "gcge/GcGeBoundBlock2d.h"
#include "shared/geometry/tol_scope.h"

namespace {

bool isClass(const dbItem* item, const char* name) {
  return item && std::strcmp(item->typeName(), name) == 0;
}

bool isRowKind(PositionKind kind) {
  return kind == posSpace || kind == posBeamRow || kind == posFillingRow || kind == posPanelRow;
}

ceilingPosItem* newPosition() {
  try {
    return new ceilingPosItem;
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

panelsItem* newPanelRecord() {
  return static_cast<panelsItem*>(panelsItem::create());
}

panelsItem* firstPanel(const dbItem* group) {
  for (dbItem* child = group ? group->firstChild() : nullptr; child; child = child->next())
    if (isClass(child, panelsItem::className))
      return static_cast<panelsItem*>(child);
  return nullptr;
}

// The name of the group above a panel (empty without one).
std::string groupName(const dbItem* item) {
  const auto* group = item ? dynamic_cast<const ceilingLibItem*>(item->parent()) : nullptr;
  return group ? group->name() : std::string();
}

// What a library choice stands for: one variable-length panel, or the
// fixed-length panels to choose from by length.
struct panelSource {
  panelsItem* single = nullptr;
  std::vector<panelsItem*> byLength;
  double width = 0;
};

// 0, 22 (no panel item) or 23 (a group without panels).
int resolvePanelSource(dbItem* item, panelSource& source) {
  if (isClass(item, panelsTypeItem::className)) {
    panelsItem* first = firstPanel(item);
    if (!first)
      return 23;
    source.width = first->width();
    if (first->length() == 0) {
      source.single = first;
      return 0;
    }
    for (dbItem* child = item->firstChild(); child; child = child->next())
      if (isClass(child, panelsItem::className) &&
          static_cast<panelsItem*>(child)->length() != 0)
        source.byLength.push_back(static_cast<panelsItem*>(child));
    return 0;
  }
  if (isClass(item, panelsItem::className)) {
    auto* panel = static_cast<panelsItem*>(item);
    if (panel->length() == 0) {
      source.single = panel;
      source.width = panel->width();
      return 0;
    }
    const dbItem* group = panel->parent();
    if (!group || !firstPanel(group)) {
      source.byLength.push_back(panel);
      source.width = panel->width();
      return 0;
    }
    source.width = firstPanel(group)->width();
    for (dbItem* child = group->firstChild(); child; child = child->next())
      if (isClass(child, panelsItem::className) &&
          static_cast<panelsItem*>(child)->length() != 0)
        source.byLength.push_back(static_cast<panelsItem*>(child));
    return 0;
  }
  return 22;
}

// The shortest panel with need - 1 <= length <= need + extra + 1; the first
// of equal lengths; null when none fits.
panelsItem* chooseByLength(const std::vector<panelsItem*>& panels, double need, double extra) {
  panelsItem* chosen = nullptr;
  for (panelsItem* panel : panels) {
    const double P = panel->length();
    if (P < need - 1 || P > need + extra + 1)
      continue;
    if (!chosen || P < chosen->length())
      chosen = panel;
  }
  return chosen;
}

bool inLengthRange(const panelsItem& panel, double length) {
  return length >= panel.minLength() - 0.01 && length <= panel.maxLength() + 0.01;
}

// A new panel element of the row from a to b.
ceilingPosItem* newPanelElement(const ceilingPosItem& row, const GcGePoint2d& a,
                                const GcGePoint2d& b, double unitsPerMm) {
  ceilingPosItem* element = newPosition();
  if (!element)
    return nullptr;
  element->kind = posPanel;
  element->basePoint = element->startPoint = a;
  element->endPoint = b;
  element->across = row.across;
  element->along = (b - a).isZeroLength() ? row.along : (b - a).normal() * unitsPerMm;
  return element;
}

}  // namespace

// ---- rows by strips -------------------------------------------------------------------

int ceilingPosItem::layPanelRowByWidth(const ceilingData& data, const ceilingPosItem*,
                                       GcGePoint2d& start, const GcGeVector2d& direction,
                                       const std::string& name, const std::string& typeName,
                                       double width, double thickness,
                                       std::vector<panelsItem*>& ownPanels) {
  startRow(data, direction);
  if (width <= 1)
    return 21;
  basePoint = startPoint = endPoint = start;
  start += across * width;
  std::vector<GcGePoint2d> intervals;
  std::vector<std::uint32_t> tags;
  const bool longer = (data.settingsBits & ceilingData::kPanelsLongerInterval) != 0;
  data.stripIntervals(basePoint, direction, width * data.unitsPerMm, intervals, longer, true,
                      &tags);
  if (intervals.size() < 2)
    return 20;
  kind = posPanelRow;
  points = intervals;
  std::vector<panelsItem*> made;
  for (std::size_t k = 0; k + 1 < points.size(); k += 2) {
    const GcGePoint2d a = points[k], b = points[k + 1];
    const double L = (b - a).length() / data.unitsPerMm;
    ceilingPosItem* element = newPanelElement(*this, a, b, data.unitsPerMm);
    panelsItem* own = newPanelRecord();
    if (!element || !own) {
      delete element;
      delete own;
      clear();
      return kInconsistent;
    }
    own->setName(name);
    own->setPanelTypeName(typeName);
    own->setWidth(width);
    own->setLength(L);
    own->setThickness(thickness);
    own->setArea(width * L);
    own->setWeight(own->area() * thickness * data.weightFactor);
    element->setOwnPanel(own);
    appendChildren(element);
    made.push_back(own);
  }
  ownPanels.insert(ownPanels.end(), made.begin(), made.end());
  return 0;
}

int ceilingPosItem::layPanelRowByStrips(const ceilingData& data, const ceilingPosItem*,
                                        GcGePoint2d& start, const GcGeVector2d& direction,
                                        dbItem* panel, std::vector<panelsItem*>& ownPanels) {
  startRow(data, direction);
  panelSource source;
  if (int code = resolvePanelSource(panel, source))
    return code;
  const double w = source.width;
  basePoint = startPoint = endPoint = start;
  start += across * w;
  std::vector<GcGePoint2d> intervals;
  std::vector<std::uint32_t> tags;
  const bool longer = (data.settingsBits & ceilingData::kPanelsLongerInterval) != 0;
  data.stripIntervals(basePoint, direction, w * data.unitsPerMm, intervals, longer, true, &tags);
  if (intervals.size() < 2)
    return 20;
  kind = posPanelRow;
  points = intervals;
  std::vector<panelsItem*> made;
  for (std::size_t k = 0; k + 1 < points.size(); k += 2) {
    const GcGePoint2d a = points[k], b = points[k + 1];
    const double L = (b - a).length() / data.unitsPerMm;
    const bool lowerFlagged = k < tags.size() && (tags[k] & 1u);
    const bool upperFlagged = k + 1 < tags.size() && (tags[k + 1] & 1u);
    panelsItem* chosen = source.single;
    if (!chosen) {
      const double extra = lowerFlagged && upperFlagged ? 0.0 : data.panelLengthTolerance;
      chosen = chooseByLength(source.byLength, L, extra);
    } else if (!inLengthRange(*chosen, L)) {
      chosen = nullptr;
    }
    if (!chosen) {
      clear();
      return 24;
    }
    ceilingPosItem* element = newPanelElement(*this, a, b, data.unitsPerMm);
    auto* own = element ? static_cast<panelsItem*>(chosen->newCopy()) : nullptr;
    if (!element || !own) {
      delete element;
      clear();
      return kInconsistent;
    }
    own->setPanelTypeName(groupName(chosen));
    element->setLibraryPanel(chosen);
    element->setOwnPanel(own);
    if (source.single) {
      own->setLength(L);
      own->setArea(L * w);
      element->updatePanelWeight(data);
    } else {
      const double P = chosen->length();
      own->setArea(P * chosen->width());
      // A panel longer than its interval: against a flagged lower end it
      // starts there, against a flagged upper end it ends there, else it
      // is centred.
      if (!lowerFlagged)
        element->basePoint += element->along * (upperFlagged ? L - P : (L - P) / 2);
    }
    appendChildren(element);
    made.push_back(own);
  }
  ownPanels.insert(ownPanels.end(), made.begin(), made.end());
  return 0;
}

// ---- rows by regions ------------------------------------------------------------------

int ceilingPosItem::layPanelRowByRegions(const ceilingData& data, const ceilingPosItem*,
                                         GcGePoint2d& start, const GcGeVector2d& direction,
                                         const std::string& name, const std::string& typeName,
                                         double width, double thickness,
                                         std::vector<panelsItem*>& ownPanels) {
  startRow(data, direction);
  if (width <= 0.001)
    return 22;
  basePoint = startPoint = endPoint = start;
  start += across * width;
  kind = posPanelRow;
  std::vector<std::unique_ptr<bndBuilder>> pieces;
  std::vector<GcGePoint2d> corners;
  if (!data.stripRegions(basePoint, across * width, pieces, corners) || pieces.empty()) {
    clear();
    return 20;
  }
  std::vector<panelsItem*> made;
  {
    // The pieces are millimetres: the module's fixed tolerance, whatever
    // the drawing's units.
    geTolScope tolerance(1e-5, 1e-7);
    for (std::size_t i = 0; i < pieces.size() && i < corners.size(); ++i) {
      GcGeBoundBlock2d box;
      if (pieces[i]->getBoundBlock(box) != 0)
        continue;
      const GcGeVector2d extent = box.getMaxPoint() - box.getMinPoint();
      if (extent.x <= 1 || extent.y <= 1)
        continue;
      double area = 0;
      if (pieces[i]->regionArea(&area) != 0) {
        clear();
        return 20;
      }
      ceilingPosItem* element = newPosition();
      panelsItem* own = newPanelRecord();
      if (!element || !own) {
        delete element;
        delete own;
        clear();
        return kInconsistent;
      }
      element->kind = posPanel;
      element->basePoint = element->startPoint = element->endPoint = corners[i];
      element->across = across;
      element->along = along;
      own->setName(name);
      own->setPanelTypeName(typeName);
      own->setWidth(extent.x);
      own->setLength(extent.y);
      own->setThickness(thickness);
      own->setArea(area);
      GcGeCurve2dPtrArray curves;
      pieces[i]->getAllBoundaries(curves, 0);
      own->setContours(curves);
      element->setOwnPanel(own);
      element->updatePanelWeight(data);
      appendChildren(element);
      made.push_back(own);
    }
  }
  if (made.empty()) {
    clear();
    return 21;
  }
  ownPanels.insert(ownPanels.end(), made.begin(), made.end());
  return 0;
}

int ceilingPosItem::layPanelRowFromLibrary(const ceilingData& data,
                                           const ceilingPosItem* predecessor, GcGePoint2d& start,
                                           const GcGeVector2d& direction, dbItem* panel,
                                           std::vector<panelsItem*>& ownPanels) {
  startRow(data, direction);
  panelSource source;
  if (int code = resolvePanelSource(panel, source))
    return code;
  std::vector<panelsItem*> made;
  if (int code = layPanelRowByRegions(data, predecessor, start, direction, "XXXX", "XXXX",
                                      source.width, 100, made))
    return code;
  for (ceilingPosItem* element = firstChildPos(); element; element = element->nextPos()) {
    panelsItem* own = element->ownPanel();
    if (!own)
      continue;
    const double M = own->length();
    panelsItem* chosen = source.single;
    if (!chosen)
      chosen = chooseByLength(source.byLength, M, data.panelLengthTolerance);
    else if (!inLengthRange(*chosen, M))
      chosen = nullptr;
    if (!chosen) {
      clear();
      return 24;
    }
    own->setName(chosen->name());
    own->setPanelTypeName(groupName(chosen));
    own->setThickness(chosen->thickness());
    element->setLibraryPanel(chosen);
    element->updatePanelWeight(data);
  }
  ownPanels.insert(ownPanels.end(), made.begin(), made.end());
  return 0;
}

// ---- changes of laid panels ---------------------------------------------------------------

int ceilingPosItem::replaceOwnPanels(const std::vector<panelsItem*>& ownPanels,
                                     const std::vector<panelsItem*>& replacements,
                                     const std::vector<double>& turns) {
  if (replacements.size() != ownPanels.size() || turns.size() != ownPanels.size())
    return -1;
  for (ceilingPosItem* element = firstChildPos(); element; element = element->nextPos()) {
    panelsItem* own = element->ownPanel();
    if (!own)
      continue;
    for (std::size_t i = 0; i < ownPanels.size(); ++i) {
      if (ownPanels[i] != own)
        continue;
      panelsItem* replacement = replacements[i];
      if (replacement && replacement != own) {
        const double oldLength = own->length();
        const double newLength = replacement->length();
        element->setOwnPanel(replacement);  // may delete the old record
        element->basePoint += element->along * ((oldLength - newLength) / 2);
        element->turn = turns[i];
      }
      break;
    }
  }
  return 0;
}

int ceilingPosItem::assignLibraryPanel(const ceilingData& data, panelsItem* panel) {
  panelsItem* own = ownPanel();
  if (!own || !panel)
    return -1;
  const double ownLength = own->length();
  if (panel->length() != 0 &&
      !(panel->length() > ownLength - 1 &&
        panel->length() < ownLength + 1 + data.panelLengthTolerance))
    return 24;
  if (std::abs(panel->width() - own->width()) > 1)
    return 23;
  setLibraryPanel(panel);
  own->setName(panel->name());
  own->setPanelTypeName(groupName(panel));
  own->setThickness(panel->thickness());
  if (own->contours().length() == 0 && panel->length() != 0) {
    own->setLength(panel->length());
    basePoint += along * ((ownLength - panel->length()) / 2);
  }
  return updatePanelWeight(data);
}

// ---- rows into spaces ---------------------------------------------------------------------

int ceilingData::placePanelRow(ceilingPosItem* row, ceilingPosItem* target) {
  if (!row)
    return 3;
  if (!target)
    return insertRow(row, nullptr, false) == 0 ? 0 : ceilingPosItem::kInconsistent;
  ceilingPosItem* space = target->rowOf();
  if (!space)
    return 3;
  if (space->kind != posSpace)
    return 4;
  // What the row was, should it have to be laid again and then not fit.
  ceilingPosItem before;
  if (row->kind == posSpace)
    before.copyFrom(*row);
  auto refuse = [&](int code) {
    if (row->kind == posSpace)
      row->copyFrom(before);
    return code;
  };
  const double targetWidth = space->width();
  if (row->kind == posSpace && row->width() >= targetWidth) {
    // A space into a space not wider: the target splits in two halves.
    GcGePoint2d at = row->basePoint;
    const GcGeVector2d direction = row->across;
    if (row->laySpace(*this, space->prevPos(), at, direction, targetWidth / 2) != 0)
      return refuse(6);
  }
  const double rowWidth = row->width();
  if (rowWidth > targetWidth + 1)
    return refuse(5);
  std::unique_ptr<ceilingPosItem> rest;
  if (targetWidth - rowWidth >= 1) {
    rest.reset(newPosition());
    GcGePoint2d at;
    GcGeVector2d direction;
    row->nextStart(at, direction);
    if (!rest || rest->laySpace(*this, row, at, direction, targetWidth - rowWidth) != 0)
      return refuse(6);
  }
  if (!space->insertBefore(row))
    return refuse(ceilingPosItem::kInconsistent);
  space->unlink(true);
  if (rest)
    row->insertAfter(rest.release());
  return 0;
}

int ceilingData::removePanelPositions(const std::vector<ceilingPosItem*>& selection) {
  std::vector<ceilingPosItem*> order = selection;
  std::stable_sort(order.begin(), order.end(), [](const ceilingPosItem* a, const ceilingPosItem* b) {
    return comparePositions(a, b) > 0;
  });
  for (ceilingPosItem* item : order) {
    if (!item || item == &positions || !positions.contains(item))
      continue;
    if (item->kind == posPanel) {
      ceilingPosItem* row = item->parentPos();
      if (!row)
        continue;
      if (item->prev() || item->next()) {
        const double width = row->width();
        dbItem* formerNext = item->next();
        dbItem* formerPrev = item->prev();
        item->unlink(false);
        if (row->width() != width) {
          // The lost width is laid as a space, as the layout always has
          // done; nothing takes it into the row sequence (the following
          // rows stay where they are), so it goes again at once.
          ceilingPosItem lost;
          GcGePoint2d at = row->basePoint + row->across * row->width();
          if (lost.laySpace(*this, row, at, row->across, width - row->width()) != 0) {
            if (formerNext)
              formerNext->insertBefore(item);
            else if (formerPrev)
              formerPrev->insertAfter(item);
            else
              row->appendChildren(item);
            return 6;
          }
        }
        delete item;
        continue;
      }
      item = row;
    }
    if (!isRowKind(item->kind))
      continue;
    ceilingPosItem* next = item->nextPos();
    ceilingPosItem* prev = item->prevPos();
    if (!next) {
      item->unlink(true);
      continue;
    }
    const bool spaceBefore = prev && prev->kind == posSpace;
    const bool spaceAfter = next->kind == posSpace;
    double width = item->width();
    GcGePoint2d at = item->basePoint;
    GcGeVector2d direction = item->across;
    const ceilingPosItem* predecessor = prev;
    if (spaceBefore) {
      width += prev->width();
      at = prev->basePoint;
      direction = prev->across;
      predecessor = prev->prevPos();
    }
    if (spaceAfter)
      width += next->width();
    item->unlink(false);
    std::unique_ptr<ceilingPosItem> space(newPosition());
    if (!space || space->laySpace(*this, predecessor, at, direction, width) != 0) {
      next->insertBefore(item);
      return 6;
    }
    next->insertBefore(space.release());
    if (spaceAfter)
      next->unlink(true);
    if (spaceBefore)
      prev->unlink(true);
    delete item;
  }
  return 0;
}

// ---- panel marks -----------------------------------------------------------------------

int ceilingData::formatPanelNumber(unsigned number, std::string& text) const {
  const int digits = panelDesc.maskDigits;
  if (digits < 1 || digits > 9 || number == 0)
    return 1;
  unsigned limit = 1;
  for (int i = 0; i < digits; ++i)
    limit *= 10;
  if (number >= limit)
    return 1;
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%s%0*u", panelDesc.maskText.c_str(), digits, number);
  text = buffer;
  return 0;
}

// ---- the prepared row of the panels tab ---------------------------------------------------

pendingPanelRow::~pendingPanelRow() { reset(); }

void pendingPanelRow::reset() {
  delete row;
  row = nullptr;
  state = 0;
  areaBeforeActions = 0;
  areaAfterActions = 0;
  matchedPanels = 0;
  panelCount = 0;
}

bool pendingPanelRow::prepare(const ceilingPosItem* predecessor, const GcGePoint2d& start,
                              const GcGeVector2d& direction, double width, ceilingData& data,
                              unsigned startNumber, int& layoutCode, int& matchingCode,
                              const panelChoice* chosen) {
  reset();
  layoutCode = 0;
  matchingCode = 0;
  row = newPosition();
  if (!row) {
    layoutCode = ceilingPosItem::kInconsistent;
    return false;
  }
  static const std::string kAutomatic = "AUTOMATIC_PANEL_IN_LIBRARY";
  const bool byRegions = ((data.settingsBits & ceilingData::kPanelsTrimMask) >> 10) == 1;
  GcGePoint2d at = start;
  std::vector<panelsItem*> own;
  int code = 0;
  if (chosen && chosen->item) {
    code = byRegions ? row->layPanelRowFromLibrary(data, predecessor, at, direction, chosen->item, own)
                     : row->layPanelRowByStrips(data, predecessor, at, direction, chosen->item, own);
  } else {
    const std::string& name = chosen ? chosen->name : kAutomatic;
    const std::string& typeName = chosen ? chosen->typeName : kAutomatic;
    const double rowWidth = chosen ? chosen->width : width;
    const double thickness = chosen ? chosen->thickness : 100;
    code = byRegions ? row->layPanelRowByRegions(data, predecessor, at, direction, name, typeName,
                                                 rowWidth, thickness, own)
                     : row->layPanelRowByWidth(data, predecessor, at, direction, name, typeName,
                                               rowWidth, thickness, own);
  }
  auto drop = [this] {
    delete row;
    row = nullptr;
    return false;
  };
  if (code != 0) {
    layoutCode = code;
    return drop();
  }
  if (!chosen && std::abs(row->width() - width) > 1)
    return drop();
  std::vector<panelsItem*> replacements;
  std::vector<double> turns;
  std::vector<int> flags;
  code = data.matchPanelActions(startNumber, own, replacements, turns, flags, chosen == nullptr);
  if (code != 0) {
    matchingCode = code;
    return drop();
  }
  for (std::size_t i = 0; i < own.size(); ++i) {
    if (i < flags.size() && flags[i] == 0)
      ++matchedPanels;
    areaBeforeActions += own[i]->area();
    panelsItem* replacement = i < replacements.size() ? replacements[i] : nullptr;
    areaAfterActions += (replacement ? replacement : own[i])->area();
  }
  code = row->replaceOwnPanels(own, replacements, turns);
  if (code != 0) {
    layoutCode = code;
    drop();
    // The records the matching made for this row are in no use now.
    for (std::size_t i = 0; i < replacements.size() && i < flags.size(); ++i)
      if (flags[i] == 1 && replacements[i]->useCount() == 0 && !replacements[i]->isResident())
        replacements[i]->unlink(true);
    return false;
  }
  panelCount = std::int32_t(own.size());
  return true;
}

bool pendingPanelRow::commit(ceilingPosItem* target, ceilingData& data, int&, int& placementCode) {
  placementCode = data.placePanelRow(row, target);
  if (placementCode != 0)
    return false;
  row = nullptr;
  state = 0;
  matchedPanels = 0;
  panelCount = 0;
  return true;
}
