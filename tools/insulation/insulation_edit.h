// Editing a drawn insulation band: insulationEdit recognises the selected
// band by its XData alone, recovers its thickness, pattern or line type,
// layers, closing lines and side from the geometry, and redraws it through
// drawInsulationBand in an edit mode.
#pragma once

#include <vector>

#include "gcge/GcGeCurve2d.h"
#include "resbuf/resbuf16.h"
#include "shared/geometry/curve_array.h"
#include "table/export2d.h"

namespace insulation {

// The band XData in an entity's data: a 1001 "VL_LT_ELEM" (any case)
// followed by 1000 "VL_ISOL-1" and the text (point (0, 0, 0)), or by 1000
// "VL_ISOL-2", the line type's name (the text), its description and a 1010
// (the point). Another arrangement goes on at the next 1001 group; false at
// the end of the chain. The text points into the chain.
bool readInsulationXData(const resbuf_16* data, const char** text, double point[3]);

// The layer of the first record whose ends equal the curve's ends in either
// order (working tolerance), taken out of the records with `remove`; null
// when none.
const char* closingLineLayer(const GcGeCurve2d& curve, std::vector<curveEnds>& records, bool remove);

// The exported command: 0 done or cancelled, -1 the selection is no band.
int insulationEdit(const Export2D* table);

}  // namespace insulation
