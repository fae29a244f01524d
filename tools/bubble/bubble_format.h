// How a bubble is stored in the drawing. The writer (bubble/bubble_draw.h)
// makes exactly this; the reader, the manager, the schema commands, the
// table export and vlcore's table synchronisation rely on it.
//
// One bubble is, in this order:
//   - the block "VL_BUBBLE_<parts>_<sides>_<angle>" (parts 2 for a divided
//     bubble, else 1; sides the polygon's, 0 for a circle; angle the frame
//     direction in whole degrees), flags 0, base at the origin, holding the
//     frame at unit size (a CIRCLE, or one LINE a polygon side) and the
//     divider (a LINE along the X axis), on layer "0", BYBLOCK, linetype
//     scale 1; it is defined again every time a bubble is written;
//   - the INSERT of the block at the centre, scale R on all three axes (R
//     the radius in drawing units), rotation rot, attributes following
//     (66 = 1), the bubble's XData;
//   - ATTRIB NUM1, and for a divided bubble NUM2 (visible, flags 8), then
//     one invisible ATTRIB (flags 9) a data line, then the SEQEND;
//   - connecting LINEs or LEADERs (dimension style "VARLEK"), each with the
//     bubble's XData.
//
// The XData, in this order (nothing may come before item 11: vlcore's
// table synchronisation reads items 8 to 11 by position):
//    1  1001 "VL_SCALED_BUBBLE"
//    2  1000 the bubble id; every entity with the same id is one bubble
//    3  1001 "VL_BUBBLE_VLTOOLS"
//    4  1070 the drawing kind 0..6 (bubble/bubble_draw_data.h)
//    5  1070 LEADER_TYPE for kind 5, MULTI_LEADER_TYPE for kind 6, else 0
//    6  1000 the mask
//    7  1000 the description (the raw text, before the mask is applied)
//    8  1070 1 schema enabled, else 0
//    9  1070 1 schema scaled, else 0
//   10  1000 the schema id when the schema is enabled, else ""
//   11  1000 the action
#pragma once

#include "bubble/bubble_mask_data.h"
#include "bubble/bubble_template.h"
#include "platform/afx/collections.h"
#include "platform/afx/cstring.h"
#include "resbuf/resbuf16.h"

inline constexpr char kBubbleScaledApp[] = "VL_SCALED_BUBBLE";
inline constexpr char kBubbleToolsApp[] = "VL_BUBBLE_VLTOOLS";
inline constexpr char kBubbleBlockPrefix[] = "VL_BUBBLE_";
inline constexpr char kBubbleUpperTag[] = "NUM1";
inline constexpr char kBubbleLowerTag[] = "NUM2";
inline constexpr char kBubbleLeaderStyle[] = "VARLEK";
// Group 70 of the attributes: preset, and invisible for the data lines.
inline constexpr int kBubbleTextFlags = 8;
inline constexpr int kBubbleDataFlags = 9;

// The frame direction (radians) as the block name gives it: whole degrees
// from 0 to 360, halves going up (359.5 degrees and more give 360).
unsigned bubbleBlockAngle(double frameAngle);
// "VL_BUBBLE_%u_%u_%u" of a bubble.
CString bubbleBlockName(bool divided, const bubbleTemplate& parameters, double frameAngle);

// The eleven items above as a new chain the caller frees (rbFree); null
// when memory ran out. A null id is written as "".
resbuf_16* bubbleXData(const char* id, unsigned kind, const bubbleTemplate& parameters,
                       const bubbleMaskData& content);

// The id of an entity list of a bubble: the 1000 string that follows its
// first 1001 "VL_SCALED_BUBBLE" (any case) before the next application;
// null without one. It points into the list.
const char* bubbleIdOf(const resbuf_16* entity);

// A new bubble id "%X/%X": the low 32 bits of the current time in seconds
// and a counter of the module that starts at 0 and grows by one per id.
CString newBubbleId();
// Puts the counter back to 0, as when the module was loaded (tests).
void resetBubbleIds();

// The text the bubble shows: the description formatted through the mask
// into display form; the description itself when it does not fit the mask.
CString bubbleDisplayText(const bubbleMaskData& content);

// The lines of a data value as its attributes hold them: "\r\n" and then
// "\r" become "\n" and the text is split there; an empty last line after a
// final line end is dropped. An empty value gives one empty line.
void bubbleDataLines(const char* value, CStringArray& lines);
