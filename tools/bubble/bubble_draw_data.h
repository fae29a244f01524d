// One bubble in memory: its drawing kind, the points it was placed by, the
// entity lists it was read from, the opening it marks, its content and its
// parameters. The commands make one, the drawing reader fills one from the
// drawing, bubbleDraw (bubble/bubble_draw.h) draws it and the manager lists
// it.
#pragma once

#include <memory>

#include "bubble/bubble_mask_data.h"
#include "bubble/bubble_template.h"
#include "gcge/GcArray.h"
#include "gcge/GcGePoint2d.h"
#include "platform/afx/cstring.h"
#include "shared/rb/rb_container.h"

// The drawing kinds, written into the bubble's XData. Not the template
// kinds of the store (bubbleData::kind), which group them differently.
inline constexpr unsigned kBubbleKindDoor = 0;        // beyond an end of a door opening
inline constexpr unsigned kBubbleKindWindow = 1;      // beside the middle of a window opening
inline constexpr unsigned kBubbleKindBesideLine = 2;  // beside the middle of a line
inline constexpr unsigned kBubbleKindAtPoint = 3;     // at a point, by an anchor
inline constexpr unsigned kBubbleKindOnLine = 4;      // on a line, leaders to its ends
inline constexpr unsigned kBubbleKindLeader = 5;      // one leader
inline constexpr unsigned kBubbleKindMultiLeader = 6; // one leader per target
inline constexpr unsigned kBubbleKindCount = 7;

class bubbleDrawData {
 public:
  // No points, no entities, empty opening texts, no content or parameters.
  bubbleDrawData();
  ~bubbleDrawData();
  bubbleDrawData(const bubbleDrawData&) = delete;
  bubbleDrawData& operator=(const bubbleDrawData&) = delete;

  // Before new input: the opening's texts (size, side, name, library,
  // group and element) are emptied, the points and both entity lists
  // cleared, so that an earlier window never sets the next bubble's schema.
  // The content and the parameters stay.
  void reset();

  unsigned kind = kBubbleKindDoor;
  // Input points in drawing coordinates; what each means depends on the
  // kind (bubble/bubble_draw.h).
  GcGePoint2dArray points;
  // The INSERT, its attributes and its SEQEND as read from the drawing.
  GcArray<T_rb_container> entities;
  // The bubble's connecting lines and leaders as read from the drawing.
  GcArray<T_rb_container> keptEntities;
  // The opening the bubble marks; empty otherwise.
  CString openingSize;
  CString openingSide;
  CString openingName;
  CString openingLibrary;
  CString openingGroup;
  CString openingElement;
  // Owned; may be null.
  std::unique_ptr<bubbleMaskData> content;
  std::unique_ptr<bubbleTemplate> parameters;
};
