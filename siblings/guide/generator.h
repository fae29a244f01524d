// What the GUIDE.DLL stand-in draws for a part (see README.md beside it).
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "resbuf/resbuf16.h"

namespace guidestandin {

using valueList = std::vector<std::pair<std::string, std::string>>;

struct partRequest {
  std::string itemId;
  // The item's parameter list text from the database: per line key, name,
  // part type and, for the stand-in, the default value, separated by "|".
  std::string databaseParameters;
  // The item's connection point text from the database (one point set per
  // variant) and the variant asked for.
  std::string databasePoints;
  int variant = 0;
  // The key and value texts as the caller gave them ("#A/#B", "1/2").
  std::string keys;
  std::string values;
  // The extra values the caller gave ("_QPROD", "_SLOPE", ...), in order.
  valueList extras;
};

// The values of the part: the database defaults, then the given values
// (a given key replaces its default, a new one is appended).
valueList partValues(const partRequest& request);

// The point set of the variant in a connection point text (fields ended by
// LF, a CR before it dropped: the count, then per point its name, two
// numbers and its letter), each field followed by LF; the first set when
// the text has fewer, empty when it has none.
std::string pointSet(const std::string& points, int variant);

// Draws the part. False, nothing made, when its values do not describe a
// part the stand-in can draw (a pipe length or an elbow angle that is not
// a positive number). Both chains are new; the caller frees them.
bool generatePart(const partRequest& request, resbuf_16** geometry, resbuf_16** xdata);

}  // namespace guidestandin
