#include "ceiling/model/description_settings.h"

#include <algorithm>

#include "platform/afx/afx.h"
#include "platform/profile.h"

namespace ceilingSettingsIo {

namespace {

constexpr int kUnusable = vl::store_unusable;

// Whether the key stands in the store's section (with any value); a text
// that reads as absent may then be an empty one.
bool keyPresent(prf_store2& store, const char* key) {
  static const char kMissing[] = "\x01\x02missing";
  char buffer[16];
  GetPrivateProfileStringA(store.section().c_str(), key, kMissing, buffer, sizeof buffer,
                           store.file().c_str());
  return std::string(buffer) != kMissing;
}

}  // namespace

bool readInt(prf_store2& store, const char* key, int& value) {
  int read = value;
  int status = store.getInt(key, &read);
  if (status < kUnusable)
    value = read;
  return status != kUnusable;
}

bool readDouble(prf_store2& store, const char* key, double& value) {
  double read = value;
  int status = store.getDouble(key, &read);
  if (status < kUnusable)
    value = read;
  return status != kUnusable;
}

bool readBool(prf_store2& store, const char* key, bool& value) {
  int read = value ? 1 : 0;
  bool usable = readInt(store, key, read);
  value = read != 0;
  return usable;
}

bool readText(prf_store2& store, const char* key, std::string& value) {
  std::string read;
  int status = store.getString(key, &read);
  if (status == kUnusable)
    return false;
  if (status < kUnusable && (status != vl::store_absent || keyPresent(store, key)))
    value = read;
  return true;
}

bool writeInt(prf_store2& store, const char* key, int value) {
  return store.setInt(key, value) != kUnusable;
}

bool writeDouble(prf_store2& store, const char* key, double value) {
  return store.setDouble(key, value) != kUnusable;
}

bool writeBool(prf_store2& store, const char* key, bool value) {
  return writeInt(store, key, value ? 1 : 0);
}

bool writeText(prf_store2& store, const char* key, const std::string& value) {
  return store.setString(key, value.c_str()) != kUnusable;
}

}  // namespace ceilingSettingsIo

using namespace ceilingSettingsIo;

namespace {

// Resource strings of the description layers.
constexpr UINT kDescriptionLayerText = 258;
constexpr UINT kMarkLayerText = 273;

std::string resourceString(UINT id) {
  CStringA text;
  text.LoadString(id);
  return text.GetString();
}

// The keys of a beam or filling record, in file order.
struct dimKeys {
  const char* enable;
  const char* textHeight;
  const char* widthFactor;
  const char* arrowSize;
  const char* colour;
  const char* arrowSymbol;
  const char* textFlags;
  const char* llToUr;
};

constexpr dimKeys kBeamKeys = {"BEAM_DESC_ENABLE",     "BEAM_DESC_TXT_HEIGHT",
                               "BEAM_DESC_TXT_WIDTH_FACTOR", "BEAM_DESC_ARROW_SIZE",
                               "BEAM_DESC_COLOR",      "BEAM_DESC_ARROW_SYMBOL",
                               "BEAM_DESC_TXT_FLAGS",  "BEAM_DESC_LL_TO_UR"};
constexpr dimKeys kFillingKeys = {"FILL_DESC_ENABLE",     "FILL_DESC_TXT_HEIGHT",
                                  "FILL_DESC_TXT_WIDTH_FACTOR", "FILL_DESC_ARROW_SIZE",
                                  "FILL_DESC_COLOR",      "FILL_DESC_ARROW_SYMBOL",
                                  "FILL_DESC_TXT_FLAGS",  "FILL_DESC_LL_TO_UR"};

template <class Record>
bool loadDimension(prf_store2& store, const dimKeys& keys, Record& r) {
  bool ok = readBool(store, keys.enable, r.enable);
  ok = readDouble(store, keys.textHeight, r.textHeight) && ok;
  ok = readDouble(store, keys.widthFactor, r.widthFactor) && ok;
  ok = readDouble(store, keys.arrowSize, r.arrowSize) && ok;
  ok = readInt(store, keys.colour, r.colour) && ok;
  r.colour = std::clamp(r.colour, 0, 256);
  ok = readText(store, keys.arrowSymbol, r.arrowSymbol) && ok;
  ok = readInt(store, keys.textFlags, r.textFlags) && ok;
  ok = readBool(store, keys.llToUr, r.llToUr) && ok;
  return ok;
}

// The values in the order of the record's fields, stopping at the first
// write that fails.
template <class Record>
bool saveDimension(prf_store2& store, const dimKeys& keys, const Record& r) {
  return writeBool(store, keys.enable, r.enable) &&
         writeDouble(store, keys.textHeight, r.textHeight) &&
         writeDouble(store, keys.widthFactor, r.widthFactor) &&
         writeDouble(store, keys.arrowSize, r.arrowSize) && writeInt(store, keys.colour, r.colour) &&
         writeText(store, keys.arrowSymbol, r.arrowSymbol) &&
         writeInt(store, keys.textFlags, r.textFlags) && writeBool(store, keys.llToUr, r.llToUr);
}

}  // namespace

void beamDescSettings::reset() {
  enable = true;
  textHeight = 2.5;
  widthFactor = 0.8;
  arrowSize = 2.5;
  colour = 256;
  arrowSymbol = ".";
  arrowBlock.clear();
  dimStyle = "VARLEK";
  layer = resourceString(kDescriptionLayerText);
  textFlags = 0;
  llToUr = true;
  type = 0;
}

bool beamDescSettings::load(prf_store2& store) {
  bool ok = loadDimension(store, kBeamKeys, *this);
  ok = readInt(store, "BEAM_DESC_TYPE", type) && ok;
  if (type != 0 && type != 1)
    type = 0;
  return ok;
}

bool beamDescSettings::save(prf_store2& store) const {
  return saveDimension(store, kBeamKeys, *this) && writeInt(store, "BEAM_DESC_TYPE", type);
}

void fillingDescSettings::reset() {
  enable = true;
  textHeight = 2.5;
  widthFactor = 0.8;
  arrowSize = 2.5;
  colour = 256;
  arrowSymbol = ".";
  arrowBlock.clear();
  dimStyle = "VARLEK";
  layer = resourceString(kDescriptionLayerText);
  textFlags = 0;
  llToUr = true;
}

bool fillingDescSettings::load(prf_store2& store) {
  return loadDimension(store, kFillingKeys, *this);
}

bool fillingDescSettings::save(prf_store2& store) const {
  return saveDimension(store, kFillingKeys, *this);
}

void panelDescSettings::reset() {
  maskText = "P";
  textStyle = "STANDARD";
  textLayer = resourceString(kDescriptionLayerText);
  markLayer = resourceString(kMarkLayerText);
  maskDigits = 2;
  textHeight = 2.5;
  widthFactor = 0.8;
  circleDiameter = 5.0;
  circleSides = 0;
  textColour = 256;
  markColour = 256;
  rotMode = true;
  rotAngle = 0.0;
  llToUr = true;
  txtAlign = false;
}

bool panelDescSettings::load(prf_store2& store) {
  bool ok = readText(store, "PANEL_DESC_MASK_TXT", maskText);
  if (maskText.empty() || maskText.size() > 3)
    maskText = "T";
  ok = readInt(store, "PANEL_DESC_MASK_NUM", maskDigits) && ok;
  maskDigits = std::clamp(maskDigits, 1, 4);
  ok = readDouble(store, "PANEL_DESC_TXT_HEIGHT", textHeight) && ok;
  ok = readDouble(store, "PANEL_DESC_TXT_WIDTH_FACTOR", widthFactor) && ok;
  ok = readDouble(store, "PANEL_DESC_CIRCLE_DIAMETER", circleDiameter) && ok;
  ok = readInt(store, "PANEL_DESC_CIRCLE_SIDES", circleSides) && ok;
  circleSides = std::clamp(circleSides, -20, 20);
  ok = readInt(store, "PANEL_DESC_TEXT_COLOR", textColour) && ok;
  if (textColour < 0 || textColour > 256)
    textColour = 256;
  ok = readInt(store, "PANEL_DESC_DESC_COLOR", markColour) && ok;
  if (markColour < 0 || markColour > 256)
    markColour = 256;
  ok = readBool(store, "PANEL_DESC_TXT_ROT_MODE", rotMode) && ok;
  ok = readDouble(store, "PANEL_DESC_TXT_ROT_ANGLE", rotAngle) && ok;
  ok = readBool(store, "PANEL_DESC_LL_TO_UR", llToUr) && ok;
  ok = readBool(store, "PANEL_DESC_TXT_ALIGN", txtAlign) && ok;
  return ok;
}

bool panelDescSettings::save(prf_store2& store) const {
  return writeText(store, "PANEL_DESC_MASK_TXT", maskText) &&
         writeInt(store, "PANEL_DESC_MASK_NUM", maskDigits) &&
         writeDouble(store, "PANEL_DESC_TXT_HEIGHT", textHeight) &&
         writeDouble(store, "PANEL_DESC_TXT_WIDTH_FACTOR", widthFactor) &&
         writeDouble(store, "PANEL_DESC_CIRCLE_DIAMETER", circleDiameter) &&
         writeInt(store, "PANEL_DESC_CIRCLE_SIDES", circleSides) &&
         writeInt(store, "PANEL_DESC_TEXT_COLOR", textColour) &&
         writeInt(store, "PANEL_DESC_DESC_COLOR", markColour) &&
         writeBool(store, "PANEL_DESC_TXT_ROT_MODE", rotMode) &&
         writeDouble(store, "PANEL_DESC_TXT_ROT_ANGLE", rotAngle) &&
         writeBool(store, "PANEL_DESC_LL_TO_UR", llToUr) &&
         writeBool(store, "PANEL_DESC_TXT_ALIGN", txtAlign);
}
