// The selection turned into the drawing of a library item: entity lists
// normalised to the user coordinate system and to metres, ready for the
// schema library.
#pragma once

#include "gcge/GcArray.h"
#include "gcge/GcGeMatrix2d.h"
#include "shared/rb/rb_container.h"

// The XData that marks a part of an aligned dimension's block.
inline constexpr char kDimensionDefinitionApp[] = "DIMENSION_DEFINITION";

// The normalising transform: the module's world-to-user matrix, then a
// scaling by 1 / the drawing units about the origin.
GcGeMatrix2d libraryNormalisation(int drawingUnits);

// Walks vlcore's selection buffer and appends, in order, the entity lists of
// what a library item keeps, each transformed by the normalisation:
// - lines, arcs and circles, polylines, ellipses, points and texts;
// - the parts of block references (exploded; the reference itself is not
//   kept), parts of every kind listed here, MTEXT and aligned dimensions
//   included;
// - MTEXT without its rotation groups 50;
// - aligned dimensions, followed by the lines, arcs, polylines, ellipses,
//   points, texts and MTEXT of their block, each with the XData
//   (1001 "DIMENSION_DEFINITION") appended; other dimensions are left out;
// - attributes as TEXT.
// Width and height are the normalised diagonal of the extents of the
// curves and points (texts do not count; 0 without such entities).
// False, with the outputs unchanged, when nothing was collected or the
// drawing has no units.
bool collectLibraryEntities(GcArray<T_rb_container>& out, double& width, double& height);
