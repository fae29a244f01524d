// The section of a strip foundation in the profile: its outline (a wall
// standing on a foundation body), the four level lines that join it to the
// next foundation along the route, the gaps cut into the outlines where the
// level lines meet them, and the gaps cut into the level lines where the
// parts drawn between two foundations cross them.
//
// Curves are owned host line segments in arrays the caller owns; pieces
// made by cuts are appended at the end with the tag of their segment.
#pragma once

#include "drafting/foundation/strip_foundation_item.h"
#include "gcge/GcArray.h"
#include "gcge/GcGeCurve2d.h"
#include "gcge/GcGePoint2d.h"
#include "gcge/GcGeVector2d.h"
#include "table/export2d.h"
#include "table/find_export2d.h"

// The string of the layer of the section lines.
inline constexpr unsigned kFoundationLayerString = 445;

// The key points of a section, with P the item's profile point, N the unit
// direction, Y = (0, 1) and A to H the values:
//   k1, k2   feet of the rear and front wall faces (level A - C); the wall
//            axis stands H behind the body's axis
//   k0, k3   their tops (F above)
//   k5, k6   rear and front bottom corners of the body (level A - B), G apart
//   k4, k7   rear and front top corners of the body (level A - C)
//   k8       the front wall face at the reference level A
//   k9       the front top corner lowered by D (level A - C - D)
// Rear means against the direction, front along it.
struct foundationKeyPoints {
  GcGePoint2d k[10];
};

// The tags of outline segments.
enum outlineTag : int {
  kTagEdge = 0,  // a horizontal edge
  kTagWall = 1,  // a wall face (running upwards)
  kTagSide = 2,  // a side of the foundation body (running downwards)
};

// Where a level line met an outline in one pass of a join.
struct levelHit {
  GcGePoint2d point;
  int status = kNoHit;

  enum : int {
    kNoHit = 0,
    kOnPrimary = 1,          // on an edge of the pass's primary tag
    kPrimaryExtension = 2,   // on the extension of such an edge
    kOnSecondary = 3,        // on an edge of the secondary tag
    kSecondaryExtension = 4  // on the extension of such an edge
  };
};

// Joins two outlines by four level lines (the second outline belongs to
// the foundation being drawn, the first to its neighbour), through the three
// level points k8, k1 and k9 of the foundation that comes first along the
// route, along the direction: the reference level between the wall faces,
// level A - C between the wall faces and between the body sides, level
// A - C - D between the body sides. Each line runs from the first outline to
// the second and is appended to `lines` (owned by the caller); the faces and
// sides the lines meet get a gap between their two levels when both lines
// meet the edge itself. False, with nothing appended or cut, when a level
// line meets neither outline.
bool joinFoundations(GcGeCurve2dPtrArray& firstCurves, GcGeIntArray& firstTags,
                     GcGeCurve2dPtrArray& secondCurves, GcGeIntArray& secondTags,
                     GcGeCurve2dPtrArray& lines, const GcGeVector2d& direction,
                     const GcGePoint2d levelPoints[3]);

// Cuts a gap into every line from the first to the last crossing of the
// part curves of each item from index `first` to `last` (inclusive), in
// index order. A line that a part's crossings do not reach from either end
// stays whole.
void cutByParts(const stripFoundationItemArray& items, GcGeCurve2dPtrArray& lines, int first,
                int last);

// The indexes of the nearest foundations before and after the item (-1
// when there is none; the item itself does not count) and the direction in
// which the item is drawn: towards the next foundation, else away from the
// previous one. False when there is no foundation beside the item.
bool foundationNeighbours(const stripFoundationItemArray& items, int index, int& previous,
                          int& next, GcGeVector2d& direction);

// Draws the foundation item at the index: its outline with gaps towards both
// neighbours and the level lines to the next foundation, cut by the parts
// drawn between them, queued with the table's alt_entmake_bin on the layer
// of string kFoundationLayerString. False when nothing is drawn (no
// neighbour, or the section cannot be laid along a direction of no length).
bool drawFoundation(const stripFoundationItemArray& items, int index,
                    const Export2D* table = findExport2D());
