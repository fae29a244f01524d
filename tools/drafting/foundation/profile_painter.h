// The strip foundation profile painter: another module hands it the spans
// of a pipe route (each in the plan and in the route's longitudinal
// profile) and leaves the parts to consider in vlcore's selection buffer;
// the painter draws the strip foundations near the route and the parts of
// kProfilePassPartType among them into the profile.
//
// The export PAINT_STRIP_FOUNDATION (foundation_exports.cpp) runs
// paintStripFoundation under the module's state with vlcore's table.
#pragma once

#include "drafting/foundation/strip_foundation_item.h"
#include "table/export2d.h"

// The segments of the caller's doubles: count / 8 segments of 8 doubles
// each, in the order planStart, cutStart, planEnd, cutEnd (x, y each); a
// remainder is ignored.
void readProfileSegments(const double* doubles, unsigned count, profileSegmentArray& segments);

// Inserts a bridging segment wherever a segment does not start where the
// previous one ended, in the plan or in the profile (working tolerance).
void bridgeSegmentGaps(profileSegmentArray& segments);

// The whole call. Nothing happens for fewer than 8 doubles. The items are
// read from the selection buffer, projected within 1.5 m beyond the route's
// ends and 0.5 m beside it, sorted along the route and aligned on the
// horizontal line through the first segment's cutStart; then the parts are
// drawn and after them the foundations. With builderOpen the caller runs
// the binary builder around the call; otherwise the painter does. The
// factor has no effect.
void paintStripFoundation(const Export2D* table, const double* doubles, unsigned count,
                          double factor, bool builderOpen);

// Draws the item at the index (a foundation with drawFoundation, a part with
// drawPart); nothing for an item without a foundation beside it.
void drawProfileItem(const stripFoundationItemArray& items, int index, const Export2D* table);

// Draws a part item as a database part insert of its own entity's item
// refreshed from the database (variant 1): a part between two foundations
// by its connection 'A' at the previous (or next) foundation's reference
// level pointing up, another by its connection 'B' at its profile point
// pointing down, mirrored when the route runs against the part's plan
// direction. The part's curves are kept in the item where the insert lies.
void drawPart(stripFoundationItem& item, const stripFoundationItem* previous,
              const stripFoundationItem* next, const Export2D* table);
