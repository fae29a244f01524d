// Panels laid in a row against the panels of the active panel action: a
// panel equal to an action panel (possibly turned by half a turn) takes
// that panel's record, any other becomes a new action panel with the next
// free mark.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <numbers>

#include "ceiling/library/panel_items.h"
#include "ceiling/model/ceiling_data.h"
#include "gcge/GcGeMatrix2d.h"
#include "shared/geometry/point_in.h"
#include "shared/geometry/tol_scope.h"

namespace {

bool isClass(const dbItem* item, const char* name) {
  return item && std::strcmp(item->typeName(), name) == 0;
}

bool near(double a, double b, double within) { return std::abs(a - b) <= within; }

// Whether every curve of the action's contours has one of the panel's
// curves lying on it, each curve of the panel used once.
bool curvesLieOn(const GcGeCurve2dPtrArray& panel, const std::vector<const GcGeCurve2d*>& action) {
  std::vector<const GcGeCurve2d*> order;
  for (int i = 0; i < panel.length(); ++i)
    order.push_back(panel[i]);
  if (order.size() != action.size())
    return false;
  for (std::size_t i = 0; i < action.size(); ++i) {
    std::size_t found = order.size();
    for (std::size_t j = i; j < order.size() && found == order.size(); ++j)
      if (order[j] && action[i] && classifyCurve(*order[j], *action[i]) == kCurveOn)
        found = j;
    if (found == order.size())
      return false;
    std::rotate(order.begin() + std::ptrdiff_t(i), order.begin() + std::ptrdiff_t(found),
                order.begin() + std::ptrdiff_t(found) + 1);
  }
  return true;
}

// The contour test of two panels with contours of the same count: 0 as
// they are, pi after a half turn of the action panel about its middle,
// or false.
bool contoursMatch(const panelsItem& panel, const panelsItem& action, double& turn) {
  std::vector<const GcGeCurve2d*> curves, turnedCurves;
  std::vector<std::unique_ptr<GcGeCurve2d>> turned;
  // The half turn is made before the comparison's tolerance holds: a
  // matrix's unit axes would not pass for regular under a point tolerance
  // of 1.
  const GcGeMatrix2d halfTurn =
      GcGeMatrix2d::rotation(std::numbers::pi, GcGePoint2d(action.width() / 2, action.length() / 2));
  for (int i = 0; i < action.contours().length(); ++i) {
    const GcGeCurve2d* curve = action.contours()[i];
    curves.push_back(curve);
    turned.emplace_back(curve ? curve->copy() : nullptr);
    if (turned.back())
      turned.back()->transformBy(halfTurn);
    turnedCurves.push_back(turned.back().get());
  }
  // Contours a millimetre apart are the same panel.
  geTolScope tolerance(1, 1e-8);
  if (curvesLieOn(panel.contours(), curves)) {
    turn = 0;
    return true;
  }
  if (curvesLieOn(panel.contours(), turnedCurves)) {
    turn = std::numbers::pi;
    return true;
  }
  return false;
}

// Whether the action panel a stands for the laid panel p, and its turn.
bool panelMatches(const panelsItem& p, const panelsItem& a, bool automatic, double tolerance,
                  double& turn) {
  turn = 0;
  if (!near(p.width(), a.width(), 1))
    return false;
  const bool pContours = p.contours().length() > 0;
  const bool aContours = a.contours().length() > 0;
  bool areaTest = true;
  if (automatic) {
    if (pContours || aContours) {
      if (!near(p.length(), a.length(), 1))
        return false;
    } else {
      if (!(a.length() - 1 - tolerance < p.length() && p.length() < a.length() + 1))
        return false;
      areaTest = false;
    }
  } else {
    if (!near(p.length(), a.length(), 1) || !near(p.thickness(), a.thickness(), 1) ||
        p.name() != a.name() || p.panelTypeName() != a.panelTypeName())
      return false;
  }
  if (areaTest && !near(p.area(), a.area(), (a.width() + a.length()) / 4))
    return false;
  if (!pContours && !aContours)
    return true;
  if (pContours && !aContours)
    return near(p.area(), p.length() * p.width(), 1);
  if (pContours && aContours && p.contours().length() == a.contours().length())
    return contoursMatch(p, a, turn);
  return false;
}

}  // namespace

int ceilingData::nextFreePanelName(unsigned start, std::string& text) const {
  if (!activePanelAction)
    return 2;
  unsigned number = start;
  std::string candidate;
  if (formatPanelNumber(number, candidate) != 0) {
    number = 1;
    if (formatPanelNumber(number, candidate) != 0)
      return 1;
  }
  // The marks that could be a candidate, in byte order.
  std::vector<std::string> taken;
  for (const dbItem* child = activePanelAction->firstChild(); child; child = child->next()) {
    if (!isClass(child, panelsItem::className))
      continue;
    const std::string& mark = static_cast<const panelsItem*>(child)->mark();
    if (mark.size() == candidate.size() && mark.compare(0, panelDesc.maskText.size(),
                                                        panelDesc.maskText) == 0)
      taken.push_back(mark);
  }
  std::sort(taken.begin(), taken.end());
  const unsigned first = number;
  for (;;) {
    if (!std::binary_search(taken.begin(), taken.end(), candidate)) {
      text = candidate;
      return 0;
    }
    ++number;
    if (formatPanelNumber(number, candidate) != 0) {
      number = 1;
      formatPanelNumber(number, candidate);
    }
    if (number == first)
      return 1;
  }
}

int ceilingData::panelNameTaken(const std::string& mark) const {
  if (!activePanelAction)
    return 2;
  for (const dbItem* child = activePanelAction->firstChild(); child; child = child->next())
    if (isClass(child, panelsItem::className) &&
        static_cast<const panelsItem*>(child)->mark() == mark)
      return 1;
  return 0;
}

int ceilingData::matchPanelActions(unsigned start, const std::vector<panelsItem*>& ownPanels,
                                   std::vector<panelsItem*>& replacements,
                                   std::vector<double>& turns, std::vector<int>& flags,
                                   bool automatic) {
  if (!activePanelAction)
    return 2;
  flags.clear();
  std::vector<panelsItem*> made;
  auto fail = [&](int code) {
    for (panelsItem* record : made)
      record->unlink(true);
    replacements.clear();
    turns.clear();
    flags.clear();
    return code;
  };
  for (panelsItem* panel : ownPanels) {
    if (!isClass(panel, panelsItem::className))
      return fail(7);
    panelsItem* found = nullptr;
    double turn = 0;
    for (dbItem* child = activePanelAction->firstChild(); child && !found; child = child->next())
      if (isClass(child, panelsItem::className) &&
          panelMatches(*panel, *static_cast<panelsItem*>(child), automatic, panelLengthTolerance,
                       turn))
        found = static_cast<panelsItem*>(child);
    if (found) {
      replacements.push_back(found);
      turns.push_back(turn);
      flags.push_back(0);
      continue;
    }
    std::string mark;
    if (int code = nextFreePanelName(start, mark))
      return fail(code);
    auto* record = static_cast<panelsItem*>(panel->newCopy());
    if (!record)
      return fail(7);
    record->setMark(mark);
    if (!activePanelAction->appendChildren(record)) {
      delete record;
      return fail(7);
    }
    made.push_back(record);
    replacements.push_back(record);
    turns.push_back(0);
    flags.push_back(1);
  }
  return 0;
}
