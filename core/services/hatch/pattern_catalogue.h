// The process-wide array of pattern records behind GetHatchPatterns.
#pragma once

#include "services/hatch/hatch_patterns.h"

// A new working record (reals 0.0, 1.0, 1.0) with copies of the strings; null
// when memory runs out.
patternRecord* newPatternRecord(const char* name, std::size_t nameLength, const char* file, int kind);
// Appends a line to the record (the capacity grows by 4); false when memory
// runs out.
bool addPatternLine(patternRecord& record, patternLine* line);
void freePatternRecord(patternRecord& record);
// Moves the working record into the catalogue and frees the working block;
// when the catalogue cannot grow the record is released instead.
void appendPatternRecord(patternRecord* record);
