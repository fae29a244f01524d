// The hatch patterns as the function table hands them to the tool modules:
// a record per pattern with its definition lines.
//
// All blocks and strings come from malloc; the catalogue that hands them out
// owns them.
#pragma once

// One definition line; its dashCount dash lengths follow the block
// (patternDashes).
struct patternLine {
  int dashCount;
  double angle;
  double xOrigin;
  double yOrigin;
  double xOffset;
  double yOffset;
};

inline const double* patternDashes(const patternLine* line) {
  return reinterpret_cast<const double*>(line + 1);
}

inline constexpr int kPatternDashesMax = 63;

enum patternKind { kStandardPatternFile = 1, kOtherPatternFile = 2 };

struct patternRecord {
  char* name;
  char* description;
  char* file;  // the name of the file the pattern came from (code page 1250)
  patternLine** lines;
  int lineCapacity;
  int lineCount;
  double reals[3];  // 0.0, 1.0, 1.0, not changed by the catalogue
  int kind;         // patternKind
};
