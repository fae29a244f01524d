// Drawing generated hatch families: one family clipped to the region
// [0, W] x [0, H] of the pattern frame with its dash walk, mapped onto a
// rectangle of device units, drawn into a device context (the preview) or
// written as vector records of a slide file.
//
// The pieces of a family are worked out apart from any device
// (familyPieces), so they can be checked on their own.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "insulation/precomp_hatch.h"
#include <cstdio>

#include "platform/gdi.h"

namespace insulation {

// One visible piece in the pattern frame: (x1, y1, x2, y2).
using familyPiece = std::array<double, 4>;

// The visible pieces of the family over [0, W] x [0, H]: every line of the
// family that crosses the region, whole for a continuous family (summed
// dash lengths at most precompHatch::kDotLength), else its dashes laid from
// the line's own start point; gaps and dots draw nothing.
std::vector<familyPiece> familyPieces(const hatchLine& family, double width, double height);

// Draws the family onto the rectangle (device y downwards) into the device
// context, or, without one, writes each piece as a slide vector record (y
// upwards from the bottom) to the file.
void drawLine(HDC dc, std::FILE* file, const RECT& rect, double width, double height, const hatchLine& family);

// The rectangle black, every family in white over [0, width] x [0, width x
// rect height / rect width] (width in pattern units).
void drawPreview(HDC dc, const RECT& rect, const precompHatch& hatch, double width);

// The slide of the families over [0, factor W] x [0, factor W / aspect],
// aspect = highX / highY. False when the file cannot be written.
bool writeSlide(const precompHatch& hatch, const std::string& path, std::uint16_t highX, std::uint16_t highY,
                int widthFactor);

}  // namespace insulation
