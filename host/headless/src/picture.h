// A picture of the drawing: model space drawn through the graphics
// stand-in into a bitmap of a given size and written as a PNG file.
//
// What is drawn: lines, circles, arcs, ellipses, polylines with their
// bulges (light and heavy), splines through their fit or control points,
// points as small crosses, solids and traces filled, hatches filled (solid
// hatches with their colour, patterned ones with a cross hatch of it),
// texts, multiline texts and attributes in the box font, and block
// references with their blocks (arrays too, nested to eight levels);
// dimensions through their blocks. Colours follow the entity, its layer
// (BYLAYER) or the reference (BYBLOCK); colour 7 draws black on the white
// background. Entities on layers that are off or frozen, invisible ones
// and paper space are left out. The extents of what is drawn fill the
// picture less a margin of 10 pixels, keeping their proportions.
#pragma once

#include <string>

namespace vl::hostprog {

// Draws the working drawing's model space and writes the PNG; false with
// the reason when the size is not at least 32 x 32 or the file cannot be
// written.
bool writeDrawingPicture(const std::string& path, int width, int height, std::string& error);

// The composed surface of a window (its children drawn over it) as a PNG.
bool writeWindowPicture(const std::string& path, void* window, std::string& error);

}  // namespace vl::hostprog
