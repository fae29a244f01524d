// The generation run of the hatch pattern generator: the tile, the row
// shift and the map of the motif into the pattern frame from the dialog's
// values, the angle table rebuilt, and the motif's curves (already in the
// UCS) turned into the line families.
#pragma once

#include <vector>

#include "gcge/GcGeCurve2d.h"
#include "gcge/GcGePoint2d.h"
#include "precomp_hatch.h"

namespace insulation {

// The values a run reads from the dialog.
struct hatchGenValues {
  double extentX = 1, extentY = 1;      // EXTENT_VEC: the tile in the UCS
  double movementX = 0, movementY = 0;  // MOVEMENT_VEC: the extra shift of the next row
  GcGePoint2d basePoint;                // BASE_PNT
  double scaleX = 1, scaleY = 1;        // HATCH_SCALE_X, HATCH_SCALE_Y
  double angleY = 90, angleZ = 90;      // HATCH_ANGLE_Y, HATCH_ANGLE_Z (degrees)
  bool movementAddsAngle = false;       // MOVEMENT_ADD_HATCH_ANGLE
  unsigned genQuality = 100;            // GEN_QUALITY: the table's buckets per degree
  double crvQuality = 20;               // CRV_QUALITY
};

enum hatchGenResult {
  kHatchGenerated = 0,
  kHatchAngleRefused,  // an angle of exactly 0 or 180 degrees (message 160); nothing changed
  kHatchTileRefused,   // no positive tile, or a row vector that does not point upward; nothing changed
  kHatchNoMotif,       // no curve: the table is rebuilt, the families stay
};

// The rows the table explores: clamp(quality * 40 / 100, 1, 40).
unsigned hatchGenRows(unsigned genQuality);

// The pattern-frame image of a UCS point.
GcGePoint2d hatchGenMap(const hatchGenValues& values, const GcGePoint2d& p);

// One run over the motif. A line segment gives one segment; any other
// curve is cut into N chords, N = its length / (2 |extent| / crvQuality)
// clamped to [2, 60], a closed curve's first point repeated at the end.
int generateHatch(precompHatch& gen, const hatchGenValues& values, const std::vector<const GcGeCurve2d*>& motif);

}  // namespace insulation
