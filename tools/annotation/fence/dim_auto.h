// Automatic dimensioning: the user draws a fence across walls, pipes,
// openings or other curves and picks where the dimension line goes; every
// crossing is projected onto that line, and each pair of neighbouring
// crossings gets one aligned dimension. Entities with the XData
// VL_DIM_OPEN (openings: 1040 the first and 1041 the second value, in
// metres) add their values below the measurement of the dimension that
// spans them. The dimensions go to the layer of entry "0" of the profile's
// RemapKey.map (else resource string 125), which is thawed and turned on
// at the end.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gcge/GcGePoint2d.h"
#include "gcge/GcGeVector2d.h"
#include "resbuf/resbuf16.h"
#include "table/export2d.h"

// One crossing of the fence with a curve.
struct dimAutoRow {
  double t = 0.0;               // parameter along the dimension line
  GcGePoint2d crossing;         // C
  GcGePoint2d foot;             // F, C projected onto the dimension line
  std::int32_t opening = 0;     // 1: the crossed entity carries VL_DIM_OPEN
  double firstValue = 0.0;      // millimetres
  double secondValue = 0.0;
};
static_assert(sizeof(dimAutoRow) == 64);

// One run of the command.
struct dimAutoData {
  std::vector<dimAutoRow> rows;
  GcGePoint2d linePoint;        // P, world
  GcGeVector2d direction;       // D, world
  double extensionLength = 0.0; // X, model units; 0: no extension lines
};

namespace dimAutoFun {

// The opening values of the entity's VL_DIM_OPEN XData (application name
// without case; 1040 and 1041 until the next application) in millimetres;
// false when it has none.
bool readOpening(const resbuf_16* data, double& firstValue, double& secondValue);

// The fence, the dimension-line point and the crossings of the selected
// curves; false when the fence or the point was cancelled or failed.
bool input(const Export2D* table, dimAutoData& data);
// The dialog: the direction and the extension length; false unless it was
// confirmed.
bool askParameters(const Export2D* table, dimAutoData& data);
// Projects the crossings onto the dimension line, sorts them along it and
// drops all but one of those at one place (an opening's is kept).
void project(dimAutoData& data);
// The text of the dimension between two neighbouring rows: "<>", or with
// an opening spanned "<>\X<first>(<second>)" ("<>\X<first>" with a second
// value of 0). openingUsed carries over from one pair to the next.
std::string dimensionText(const dimAutoRow& previous, const dimAutoRow& current, bool& openingUsed);
// Queues one dimension for each pair of neighbouring rows.
void write(const Export2D* table, const dimAutoData& data, const char* layer, double dimScale);

// The layer of the dimensions: entry "0" of the remap table, else resource
// string 125. An entry that is no valid layer name is reported and
// refused: the layer is then resource string 125 and *usable is false, so
// that no host command is made with it.
std::string dimensionLayer(const Export2D* table, bool* usable);

}  // namespace dimAutoFun

// The command; always 1.
int automaticDimensions(const Export2D* table);
