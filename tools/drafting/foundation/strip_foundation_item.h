// Strip foundations in a longitudinal profile: the parts collected from a
// plan near a pipe route, their projection into the route's profile, their
// order along the route and their alignment on the profile's base line.
//
// A strip foundation is one inserted part of the plumbing part database
// (item id kStripFoundationId) whose KVZ_DATA pairs "ZP_A" to "ZP_H" hold
// the eight dimensions of its section in metres ("%.3f"). Parts of type
// kProfilePassPartType (with the connection points S in the plan, A and B
// in the profile) are collected with them and drawn into the profile
// between or beside the foundations.
//
// The geometric tests run inside the caller's tolerance scope for the
// drawing units (geTolScope): the working tolerance is GcGeContext::gTol.
#pragma once

#include "gcge/GcArray.h"
#include "gcge/GcGeCurve2d.h"
#include "gcge/GcGeLine2d.h"
#include "gcge/GcGePoint2d.h"
#include "gcge/GcGeVector2d.h"
#include "resbuf/resbuf16.h"
#include "shared/rb/rb_container.h"
#include "table/export2d.h"
#include "table/find_export2d.h"

inline constexpr char kStripFoundationId[] = "ZKS0000-0001";
// The "_TYPE" of the parts drawn into the profile with the foundations.
inline constexpr int kProfilePassPartType = 2097281;
// The profession of both.
inline constexpr char kFoundationProfession = 'Z';

// The foundation values A to H, in this order.
enum foundationValue : int {
  kValueA = 0,  // reference level above the base line
  kValueB,      // depth of the body's bottom below the reference level
  kValueC,      // depth of the body's top below the reference level
  kValueD,      // thickness of the layer below the body's top
  kValueE,      // width of the wall
  kValueF,      // height of the wall
  kValueG,      // width of the body along the route
  kValueH,      // offset of the wall's axis from the body's axis
  kFoundationValueCount
};
// The KVZ_DATA keys of the values, A to H.
inline constexpr const char* kFoundationValueKeys[kFoundationValueCount] = {
    "ZP_A", "ZP_B", "ZP_C", "ZP_D", "ZP_E", "ZP_F", "ZP_G", "ZP_H"};

// One span of the route: in the plan and the same span in the profile. In
// the profile every vertical runs along y and the base line along x.
struct profileSegment {
  GcGePoint2d planStart;
  GcGePoint2d planEnd;
  GcGePoint2d cutStart;
  GcGePoint2d cutEnd;
};
using profileSegmentArray = GcArray<profileSegment>;

// The kinds of collected items.
enum foundationItemKind : int {
  kItemNone = 0,
  kItemFoundation = 1,
  kItemInnerPart = 2,  // a part between two foundations
  kItemOuterPart = 3,  // a part before the first or after the last foundation
};

struct foundationKeyPoints;

// One collected part. Not copyable: it owns its part curves.
class stripFoundationItem {
 public:
  stripFoundationItem() = default;
  ~stripFoundationItem() { clear(); }
  stripFoundationItem(const stripFoundationItem&) = delete;
  stripFoundationItem& operator=(const stripFoundationItem&) = delete;

  // Deletes the part curves and releases the entity (the chain is freed with
  // its last holder).
  void clear();

  // Reads a plumbing part from its entity data: 0 when the entity became an
  // item (a foundation, or a part of kProfilePassPartType with a connection
  // "S", read with the table's part database), any other value when it is
  // rejected. The item keeps a private copy of the chain. Foundation values
  // are read with the C locale's number form from the start of their texts
  // and multiplied by the drawing units per metre.
  int readFromEntity(const resbuf_16* chain, int unitsPerMetre,
                     const Export2D* table = findExport2D());

  // Places the item of kind 1 or 2 on the segment nearest to its plan
  // point, within maxOffset beside the route or, beyond the first
  // segment's start or the last one's end, within maxBeyond along the
  // route's extension; false when it lies on no segment.
  bool projectToProfile(const profileSegmentArray& segments, double maxBeyond,
                        double maxOffset);

  // -1, 0 or 1: by segment, then before the segment's start (farthest
  // first), on the span (by fraction), after its end (nearest first).
  int compare(const stripFoundationItem& other) const;

  // The section's key points along the direction (foundation_section.h);
  // false for an item that is not a foundation or a direction of no length.
  bool keyPoints(const GcGeVector2d& direction, foundationKeyPoints& out) const;
  // Appends the seven segments of the section's outline (owned by the
  // caller) with their tags; false when keyPoints fails.
  bool outline(const GcGeVector2d& direction, GcGeCurve2dPtrArray& curves,
               GcGeIntArray& tags) const;

  int kind = kItemNone;
  // Foundation: the insertion point; part: its connection point "S".
  GcGePoint2d planPoint;
  GcGePoint2d profilePoint;
  // Part: the direction of its connection "S"; (0, 0) for foundations.
  GcGeVector2d planDirection{0.0, 0.0};
  // cutEnd - cutStart of the segment the item was projected onto.
  GcGeVector2d cutDirection{0.0, 0.0};
  // Part: its geometry placed in the profile once drawn.
  GcGeCurve2dPtrArray partCurves{0, 8};
  int segmentIndex = -1;
  // On the segment: 0 at its start, 1 at its end; beyond an end the
  // distance along the extension, negative before the first segment.
  double position = 0.0;
  int beyondEnd = 0;
  // A to H in drawing units (foundations only).
  double values[kFoundationValueCount] = {};
  T_rb_container entity;
};

// Items are made one by one on the heap; the array holds owning pointers.
using stripFoundationItemArray = GcArray<stripFoundationItem*>;

// Deletes every item and empties the array.
void deleteFoundationItems(stripFoundationItemArray& items);

// Over the sorted items: every foundation is moved onto the base line (the
// point of the line nearest to it); a part of kind 2 with a foundation
// before and after it in the order is moved onto it too, any other part
// becomes kind 3 and stays where it is.
void alignToBaseLine(const GcGeLine2d& baseLine, stripFoundationItemArray& items);
