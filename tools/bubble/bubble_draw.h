// Drawing bubbles in the format of bubble/bubble_format.h.
//
// Every command that places or redraws bubbles calls bubbleDraw between
// DXF_HEADER_BIN and DXF_EOF_BIN; the caller owns that bracket. Sizes in
// the parameters are paper millimetres: w = drawing units per metre x
// drawing scale x 0.001 makes drawing units of them (w = 100 for a
// millimetre drawing at 1:100); r = SIZE / 2 when SIZE_BY is 1, else
// SIZE_MULTIPLIER x TEXT_HEIGHT / 2; the radius in the drawing is R = r x w.
//
// The points of a bubbleDrawData, in drawing coordinates, by its kind
// (p0, p1, p2 the first three):
//   0 door      p0 p1 the opening, p2 the side: the bubble sits beyond the
//               end nearer to p2, a LINE joins it to that end
//   1 window,   p0 p1 the opening or line, p2 the side: the bubble sits
//   2 line      beside the middle, a LINE joins it to the middle
//   3 point     p0: the bubble's anchor (POINT) lies there
//   4 on line   p0 p1 the line, p2 the position: the bubble sits on the
//               line, with a leader to each end outside the frame
//   5 leader,   p0 the bubble, p1 ... the targets, one leader each, formed
//   6 leaders   by LEADER_TYPE (5) or MULTI_LEADER_TYPE (6)
// With one point the bubble is drawn at it, without connecting parts,
// whatever its kind; kinds 0, 1, 2 and 4 need all three points for theirs.
#pragma once

#include "bubble/bubble_draw_data.h"
#include "bubble/bubble_mask_data.h"
#include "bubble/bubble_template.h"
#include "gcge/GcArray.h"
#include "gcge/GcGeCurve2d.h"
#include "gcge/GcGePoint2d.h"
#include "shared/rb/rb_container.h"
#include "table/find_export2d.h"

// Works out where the bubble goes from its kind and points, has writeBubble
// write the block, the insert and its attributes, then sends the connecting
// lines or leaders (through alt_entmake_bin), each with the bubble's XData.
// A bubble read from the drawing (entities not empty) keeps its id. The
// current layer (CLAYER) stands for the layers given as "*". Needs the
// record's content and parameters and at least one point (else an
// internal-failure report and nothing drawn). 0 when it was drawn, -1 when
// nothing was (writeBubble refused it, or the record is incomplete).
int bubbleDraw(bubbleDrawData& bubble, const Export2D* table = findExport2D());

// Builds one bubble. kind: the drawing kind; centre: in drawing coordinates,
// moved by kind 3's anchor; placementAngle: radians (the direction the
// placement gives, turned into the user coordinate system here);
// frameCurves receives the frame curves in drawing coordinates (the caller
// deletes them); xdataHolder receives the bubble's XData list; id: the id
// to keep, null for a new one; defaultLayer: the layer of "*".
//
// Drawing mode (collectList null): the block through alt_blkmake_bin, then
// the INSERT, its attributes and SEQEND through alt_entmake_bin. Collect
// mode: the bubble at unit size (centre at the origin, R = 1, no rotation,
// no anchor) as entity lists appended to collectList, TEXT entities for
// NUM1 and NUM2 and no data texts; *radiusOut (when given) receives r x w.
//
// 0, or -1 when nothing was built since the radius (R in drawing mode, r in
// collect mode) is 0 or a value is not finite (an internal-failure report
// is raised), or a polygon frame has fewer than 3 sides.
int writeBubble(unsigned kind, GcGePoint2d& centre, double placementAngle,
                const bubbleTemplate& parameters, const bubbleMaskData& content,
                GcGeCurve2dPtrArray& frameCurves, T_rb_container& xdataHolder, const char* id,
                const char* defaultLayer, GcArray<T_rb_container>* collectList,
                double* radiusOut, const Export2D* table = findExport2D());

// Appends every point where the curve meets one of the frame curves,
// skipping a point equal (the working tolerance) to one the array holds.
void intersectWithFrame(const GcGeCurve2d& curve, const GcGeCurve2dPtrArray& frameCurves,
                        GcGePoint2dArray& points);
