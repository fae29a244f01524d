// The settings of a dimension description run: KVZ.INI [DESC] and
// KVZ_SET.DAT [DEFAULTS] and [DESC] in the profile's DAT folder. A value
// that is missing or reads "#DEFAULT#" keeps the built-in default.
#pragma once

#include <string>

#include "table/export2d.h"

struct dimDescSettings {
  int onlyNumber = 0;          // ONLY_NUMBER: text mode of electrical rows
  int lineColor = 256;         // LineColorLinDesc
  int crossColor = 256;        // CrossColorLinDesc
  int useFixedLine = 0;        // USE_FIXED_LINE
  double textWidth = 0.8;      // DESC_TEXT_WIDTH: width factor
  double textHeight = 2.5;     // DESC_TEXT_HEIGHT
  double textIndent = 2.0;     // DESC_TEXT_INDENT
  double fixedLine = 10.0;     // FIXED_LINE
  double textBound = 1.0;      // TEXT_BOUND
  double lineOverLen = 2.5;    // LineOverLen
  int angleZero = 0;           // DimDescAngleZero
  std::string mask = "#E2";    // MASK_EPIPE
  double obliqueLength = 2.5;  // KVZ_SET.DAT [DEFAULTS] OBLIQUE_LENGTH
  std::string layer = "*";     // KVZ_SET.DAT [DESC] DESC_LAYER
  int rakeMode = 0;            // KVZ_SET.DAT [DESC] DESC_RAKE_MODE
  double factor = 0.0;         // drawing units per metre x scale x 0.001

  // Reads the files through the table (nothing without it).
  void read(const Export2D* table);
  // The paper lengths into drawing units by the factor.
  void scale(double paperFactor);
};

// The DESC_LAYER setting as a layer name: "*" is the drawing's CLAYER, or
// "0" when it cannot be read.
std::string dimDescLayer(const std::string& setting, const Export2D* table);
