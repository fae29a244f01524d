// The panel row the panels tab has prepared: laid for the chosen panel (or
// automatic panels of a width), matched against the active panel action,
// shown, and then committed into a space of the layout or dropped.
#pragma once

#include <cstdint>
#include <string>

#include "gcge/GcGePoint2d.h"
#include "gcge/GcGeVector2d.h"

class ceilingData;
class ceilingPosItem;
class dbItem;

// The panel the user chose: a library panel or panel group, or with no item
// a panel of the user's own size and names.
struct panelChoice {
  dbItem* item = nullptr;  // panelsItem or panelsTypeItem
  double width = 0;
  double thickness = 0;
  std::string name;
  std::string typeName;
};

class pendingPanelRow {
 public:
  pendingPanelRow() = default;
  // Frees a row that was not committed.
  ~pendingPanelRow();
  pendingPanelRow(const pendingPanelRow&) = delete;
  pendingPanelRow& operator=(const pendingPanelRow&) = delete;

  // Lays a new row at the start point in the ceiling's layout way (by
  // strips or by regions) for the chosen panel, or with automatic panels
  // of the width when none is chosen, then gives its panels the records of
  // the active action. False with the layout code or the matching code set
  // (both 0 when automatic panels did not make the requested width); the
  // row is then dropped.
  bool prepare(const ceilingPosItem* predecessor, const GcGePoint2d& start,
               const GcGeVector2d& direction, double width, ceilingData& data,
               unsigned startNumber, int& layoutCode, int& matchingCode,
               const panelChoice* chosen);
  // Puts the row into the target space (or after the frame's last row):
  // true, and the tree owns it; false with the placement code, and the row
  // stays prepared.
  bool commit(ceilingPosItem* target, ceilingData& data, int& layoutCode, int& placementCode);
  // Drops the row and zeroes the totals.
  void reset();

  std::int32_t state = 0;
  // The own panels' areas as laid, and with the action's records in place.
  double areaBeforeActions = 0;
  double areaAfterActions = 0;
  // Owned here until committed (a posPanelRow).
  ceilingPosItem* row = nullptr;
  // Panels for which the action already had a panel.
  std::int32_t matchedPanels = 0;
  std::int32_t panelCount = 0;
};
