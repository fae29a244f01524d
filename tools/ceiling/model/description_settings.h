// The settings of the ceiling's descriptions: beam and filling dimensions
// and panel marks. Each record reads and writes its keys, in the order
// below, in the ceiling settings file (section "ceilingData"); a key that is
// absent or unreadable leaves its field as it is, values out of range are
// mended as each field says.
#pragma once

#include <string>

#include "stores/narrow_stores.h"

// Beam descriptions (BEAM_DESC_...). Sizes are paper millimetres.
struct beamDescSettings {
  bool enable = true;
  double textHeight = 2.5;
  double widthFactor = 0.8;
  double arrowSize = 2.5;
  int colour = 256;  // clamped to 0..256
  std::string arrowSymbol = ".";
  // Not stored: derived from the drawing before output.
  std::string arrowBlock;
  std::string dimStyle = "VARLEK";
  std::string layer;  // resource string 258
  int textFlags = 0;
  bool llToUr = true;
  int type = 0;  // 0 or 1, anything else reads as 0

  beamDescSettings() { reset(); }
  void reset();
  // False when the store reports that it cannot be used (status 3).
  bool load(prf_store2& store);
  bool save(prf_store2& store) const;
};

// Filling descriptions (FILL_DESC_...): the beam fields without a type.
struct fillingDescSettings {
  bool enable = true;
  double textHeight = 2.5;
  double widthFactor = 0.8;
  double arrowSize = 2.5;
  int colour = 256;
  std::string arrowSymbol = ".";
  std::string arrowBlock;
  std::string dimStyle = "VARLEK";
  std::string layer;
  int textFlags = 0;
  bool llToUr = true;

  fillingDescSettings() { reset(); }
  void reset();
  bool load(prf_store2& store);
  bool save(prf_store2& store) const;
};

// Panel marks (PANEL_DESC_...).
struct panelDescSettings {
  std::string maskText = "P";  // empty or longer than 3 characters reads as "T"
  std::string textStyle = "STANDARD";
  std::string textLayer;  // resource string 258
  std::string markLayer;  // resource string 273
  int maskDigits = 2;     // clamped to 1..4
  double textHeight = 2.5;
  double widthFactor = 0.8;
  double circleDiameter = 5.0;
  int circleSides = 0;   // clamped to -20..20
  int textColour = 256;  // outside 0..256 reads as 256
  int markColour = 256;  // as textColour
  bool rotMode = true;
  double rotAngle = 0.0;  // radians
  bool llToUr = true;
  bool txtAlign = false;

  panelDescSettings() { reset(); }
  void reset();
  bool load(prf_store2& store);
  bool save(prf_store2& store) const;
};

namespace ceilingSettingsIo {

// Reads of one key into a field, each leaving the field as it is when the
// key is absent or does not read (status 3 or more). Each answers false
// only when the store reports that it cannot be used.
bool readInt(prf_store2& store, const char* key, int& value);
bool readDouble(prf_store2& store, const char* key, double& value);
bool readBool(prf_store2& store, const char* key, bool& value);
// A key present with an empty value reads as an empty text; an absent key
// leaves the text as it is.
bool readText(prf_store2& store, const char* key, std::string& value);

// Writes; false when the store reports that it cannot be written.
bool writeInt(prf_store2& store, const char* key, int value);
bool writeDouble(prf_store2& store, const char* key, double value);
bool writeBool(prf_store2& store, const char* key, bool value);
bool writeText(prf_store2& store, const char* key, const std::string& value);

}  // namespace ceilingSettingsIo
