#include "drafting/foundation/profile_painter.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

#include "drafting/foundation/foundation_section.h"
#include "gcge/GcGeLine2d.h"
#include "gcge/GcGeMatrix2d.h"
#include "piping/partdb/part_insert.h"
#include "shared/geometry/curve_array.h"
#include "shared/geometry/tol_scope.h"
#include "table/export2d_calls.h"

namespace {

constexpr int kDoublesPerSegment = 8;

// The items of one call, deleted at its end.
struct itemList {
  stripFoundationItemArray items{0, 8};
  itemList() = default;
  itemList(const itemList&) = delete;
  itemList& operator=(const itemList&) = delete;
  ~itemList() { deleteFoundationItems(items); }
};

void collectItems(const Export2D* table, int units, stripFoundationItemArray& items) {
  for (const resbuf_16* entity = export2d::alt_entnext(table, 1); entity;
       entity = export2d::alt_entnext(table, 0)) {
    auto item = std::make_unique<stripFoundationItem>();
    if (item->readFromEntity(entity, units, table) == 0)
      items.append(item.release());
  }
}

// Drops (and deletes) the items that lie on no segment; the others keep
// their order.
void projectItems(const profileSegmentArray& segments, double units,
                  stripFoundationItemArray& items) {
  const double maxBeyond = 1.5 * units;
  const double maxOffset = 0.5 * units;
  int kept = 0;
  for (int i = 0; i < items.length(); ++i) {
    if (items[i]->projectToProfile(segments, maxBeyond, maxOffset))
      items[kept++] = items[i];
    else
      delete items[i];
  }
  items.setLogicalLength(kept);
}

}  // namespace

void readProfileSegments(const double* doubles, unsigned count, profileSegmentArray& segments) {
  const unsigned whole = count / kDoublesPerSegment;
  for (unsigned i = 0; i < whole; ++i) {
    const double* d = doubles + std::size_t(i) * kDoublesPerSegment;
    profileSegment segment;
    segment.planStart.set(d[0], d[1]);
    segment.cutStart.set(d[2], d[3]);
    segment.planEnd.set(d[4], d[5]);
    segment.cutEnd.set(d[6], d[7]);
    segments.append(segment);
  }
}

void bridgeSegmentGaps(profileSegmentArray& segments) {
  for (int i = 1; i < segments.length(); ++i) {
    const profileSegment& previous = segments[i - 1];
    const profileSegment& current = segments[i];
    if (previous.planEnd.isEqualTo(current.planStart) && previous.cutEnd.isEqualTo(current.cutStart))
      continue;
    profileSegment bridge;
    bridge.planStart = previous.planEnd;
    bridge.planEnd = current.planStart;
    bridge.cutStart = previous.cutEnd;
    bridge.cutEnd = current.cutStart;
    segments.insertAt(i, bridge);
    ++i;  // the old segment continues the bridge
  }
}

void paintStripFoundation(const Export2D* table, const double* doubles, unsigned count, double,
                          bool builderOpen) {
  const int units = export2d::getDrawingUnits(table);
  geTolScope tolerance{static_cast<double>(units)};
  if (count < kDoublesPerSegment || !doubles)
    return;
  profileSegmentArray segments(0, 8);
  readProfileSegments(doubles, count, segments);
  bridgeSegmentGaps(segments);

  itemList list;
  stripFoundationItemArray& items = list.items;
  collectItems(table, units, items);
  projectItems(segments, double(units), items);
  std::sort(items.begin(), items.end(),
            [](const stripFoundationItem* a, const stripFoundationItem* b) {
              return a->compare(*b) < 0;
            });
  alignToBaseLine(GcGeLine2d(segments[0].cutStart, GcGeVector2d(1.0, 0.0)), items);
  if (items.isEmpty())
    return;

  if (!builderOpen)
    export2d::DXF_HEADER_BIN(table);
  // The parts first: their curves cut the foundations' level lines.
  for (int i = 0; i < items.length(); ++i)
    if (items[i]->kind == kItemInnerPart || items[i]->kind == kItemOuterPart)
      drawProfileItem(items, i, table);
  for (int i = 0; i < items.length(); ++i)
    if (items[i]->kind == kItemFoundation)
      drawProfileItem(items, i, table);
  if (!builderOpen)
    export2d::DXF_EOF_BIN(table, 1);
}

void drawProfileItem(const stripFoundationItemArray& items, int index, const Export2D* table) {
  int previous = -1, next = -1;
  GcGeVector2d direction;
  if (!foundationNeighbours(items, index, previous, next, direction))
    return;
  stripFoundationItem& item = *items[index];
  if (item.kind == kItemFoundation)
    drawFoundation(items, index, table);
  else if (item.kind == kItemInnerPart || item.kind == kItemOuterPart)
    drawPart(item, previous >= 0 ? items[previous] : nullptr, next >= 0 ? items[next] : nullptr,
             table);
}

void drawPart(stripFoundationItem& item, const stripFoundationItem* previous,
              const stripFoundationItem* next, const Export2D* table) {
  partInsert part;
  part.refreshFromDatabase(item.entity.head(), 1, table);
  GcGePoint2d position = item.profilePoint;
  GcGeVector2d direction;
  const GcGeVector2d up(0.0, 1.0);
  if (item.kind == kItemInnerPart) {
    if (part.selectConnection('A') != kPartOk)
      return;
    if (previous)
      position += up * previous->values[kValueA];
    else if (next)
      position += up * next->values[kValueA];
    direction = up;
  } else {
    if (part.selectConnection('B') != kPartOk)
      return;
    direction = -up;
  }
  part.setPosition(position);
  part.setDirection(direction);
  if (std::fabs(item.cutDirection.angleTo(item.planDirection)) > std::numbers::pi / 2.0)
    part.setMirrored(true);

  // A part that is not drawn keeps no curves: they would cut the level
  // lines where no part stands.
  if (part.generateGeometry(table, &item.partCurves) != kPartOk ||
      part.insertToDrawing(table, 0) != kPartOk) {
    deleteCurves(item.partCurves);
    return;
  }
  GcGeMatrix2d placement;
  part.getTransform(placement, 1);
  transformCurves(item.partCurves, placement);
}
