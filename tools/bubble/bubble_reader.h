// Reading bubbles back from the drawing.
//
// The commands that work on existing bubbles copy the entity lists of
// vlcore's selection buffer and hand them here: groupBubbleEntities sorts
// them into bubbles (an INSERT with its ATTRIBs and SEQEND, plus the LINEs
// and LEADERs that belong to it) and hands back everything else as
// left-over lists, to be written back unchanged; bubbleGroup::read turns a
// group into a bubbleDrawData that bubbleDraw can draw again.
//
// Three generations are read:
//   2  the current block bubbles (bubble/bubble_format.h);
//   0  older bubbles: inserts of "VLPOSITION1" / "VLPOSITION2" with
//      VL_LT_ELEM, or inserts with "ACTION", VL_LT_ELEM and VL_LT_DESC;
//      their leaders are LINEs or LEADERs whose VL_LT_ELEM starts "BE";
//   1  descriptions: inserts of "VLPOSITION5" / "VLPOSITION6" with
//      VL_ASSOCDESC1 (the id), their LINEs and LEADERs carrying the same.
//
// Calling order: groupBubbleEntities; per group a new bubbleDrawData and
// read (a result other than 1 drops that bubble: write its lists back);
// reportMaskMismatch with the flags of all reads; freeBubbleGroups.
#pragma once

#include "bubble/bubble_draw_data.h"
#include "bubble/owned_array.h"
#include "gcge/GcArray.h"
#include "gcge/GcGePoint2d.h"
#include "shared/rb/rb_container.h"
#include "table/find_export2d.h"

namespace kvzDatabase {
class Database;
}

// Bit 0 of the read flags: a bubble's text did not fit its mask (it was read
// with the no-mask).
inline constexpr int kBubbleMaskMismatch = 1;

// One bubble found among the selected entities.
class bubbleGroup {
 public:
  bubbleGroup();

  // Fills the bubble from the group: its drawing kind, parameters, content,
  // the insert point as its only point (when it has none), the entities and
  // the parts as its kept entities. Sizes become paper millimetres through
  // the table's drawing units and scale. The schema library finds the
  // schema of an older bubble. 1, or -1 when the group is no readable
  // bubble (or the drawing has no units and scale). Bit 0 of the flags is
  // set when its text did not fit its mask.
  int read(bubbleDrawData& out, kvzDatabase::Database* schema, int& flags,
           const Export2D* table = findExport2D()) const;

  // The INSERT, then its ATTRIBs and its SEQEND, in selection order.
  GcArray<T_rb_container> entities;
  // Its connecting LINEs and LEADERs.
  GcArray<T_rb_container> parts;
  // The bubble id (behind VL_SCALED_BUBBLE or VL_ASSOCDESC1), pointing into
  // the group's own lists; null for older bubbles.
  const char* id = nullptr;
  // 0 older bubble, 1 description, 2 current bubble; -1 none yet.
  int generation = -1;
  // Another insert had the same id (a copied bubble).
  bool duplicate = false;
  GcGePoint2d insertPoint;
};

using bubbleGroupArray = ownedArray<bubbleGroup>;

// Sorts the lists into groups (appended to groups) and left-over lists
// (appended to leftOver). The lists are reordered: the leaders of older
// bubbles go to the end. Group 5 (the handle) is taken out of every list
// of a group, so that writing them makes new entities.
void groupBubbleEntities(GcArray<T_rb_container>& lists, GcArray<T_rb_container>& leftOver,
                         bubbleGroupArray& groups);
// The first group whose id equals the id byte for byte, or null.
bubbleGroup* findBubbleGroup(const char* id, const bubbleGroupArray& groups);
// Deletes every group with its lists.
void freeBubbleGroups(bubbleGroupArray& groups);
// With bit 0 of the flags: the information message (string 635, caption
// 514) over vlcore's main window.
void reportMaskMismatch(int flags);
