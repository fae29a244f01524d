// Hatch pattern definitions an import brings along: a hatch made from a
// list names its pattern, and the host draws it only when its pattern
// manager knows a pattern of that type and name. Each definition takes its
// lines from the erased hatch the list was loaded from, or from the pattern
// lines of the list itself brought back to a unit pattern (no scale, no
// angle, first line through the origin). Registration gives the manager
// every definition it lacks, before anything is made.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "gcdb/OdTeigha.h"
#include "resbuf/resbuf16.h"

struct patternDef {
  std::u16string name;
  bool fromHatch = false;  // hatch lines taken from a hatch of the drawing
  bool fromList = false;   // list lines read from a list
  int type = 1;            // 1 predefined, 2 custom (hatch group 76)
  double angle = 0.0;      // pattern angle in radians (52)
  double scale = 1.0;      // pattern scale (41)
  OdHatchPattern hatchLines;
  OdHatchPattern listLines;
  OdHatchPattern unitLines;

  // Reads the pattern lines that follow the list's 78 record (at most as
  // many as it counts) and brings them back to a unit pattern with the
  // angle of the 52 record and the scale of the 41 record (each optional;
  // a scale of no size is ignored). True, and the from-list mark, when at
  // least one line was read.
  bool parseFromList(const resbuf_16* lineCount, const resbuf_16* angleRecord,
                     const resbuf_16* scaleRecord);
};

// The line transformed in place: base point as a point, offset as a
// vector; the angle follows the transformed direction and every dash is
// stretched by its length.
void transformPatternLine(OdHatchPatternLine& line, const OdGeMatrix2d& matrix);

// The definitions of one import, in the order they were first met.
class patternDefinitions {
 public:
  // The definition of the type whose name equals the name without regard
  // to case; made and appended when there is none.
  patternDef* find(const std::u16string& name, int type);
  // Every definition with lines that the manager does not retrieve is
  // appended to it: the hatch's lines when it has them, else the unit lines.
  void registerAll(OdHatchPatternManager* manager, int measurement) const;

  const std::vector<std::unique_ptr<patternDef>>& all() const { return defs_; }

 private:
  std::vector<std::unique_ptr<patternDef>> defs_;
};
