// The drawing of a library item put into the current drawing: its entity
// lists (in metres, oriented to the user system it was saved in) moved so
// that the lower-left corner of their extents lies on a point, scaled to
// the drawing units, optionally stretched to a width and height, with the
// texts of their dimensions worked out again.
#pragma once

#include "gcge/GcArray.h"
#include "gcge/GcGePoint2d.h"
#include "resbuf/resbuf16.h"
#include "shared/rb/rb_container.h"

// Prepares the lists in place. Width and height are in metres (0 keeps the
// size); units is the number of drawing units per metre (1 for a picture
// in metres); textFactor multiplies the lengths that dimension texts show.
// The extents leave out texts, entities the model does not read and the
// parts of dimensions. With a width and height that differ from the
// present size the drawing is stretched about the point: arcs and circles
// become elliptical arcs, polylines lines and arcs, ellipses polylines
// through samples; hatches, points, solids and block references are left
// out. A present width or height of 0 is not stretched along its axis.
// Each dimension gives way to the text of its definition, which shows its
// measured length in millimetres (or its own text) with its properties.
void fitItemDrawing(const GcGePoint2d& point, GcArray<T_rb_container>& lists, double width, double height,
                    double units, double textFactor);

// Moves one point value of a chain item: p <- origin + (p - origin) * (fx, fy).
void stretchPoint(resbuf_16* item, const GcGePoint2d& origin, double fx, double fy);

// Splits the chain at every group 0 and fits the lists (fitItemDrawing).
// With collectList the prepared lists are appended to it; without it they
// become an anonymous block (its base the point) whose reference, on the
// current layer and turned as the user system's X axis, goes to the
// builder (textFactor 1). The caller owns the builder bracket.
void insertItemDrawing(const GcGePoint2d& point, const resbuf_16* chain, double width, double height,
                       double units, GcArray<T_rb_container>* collectList, double textFactor);
