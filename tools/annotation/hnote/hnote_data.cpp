// hnoteData: defaults, masked copies and the settings file.
#include "annotation/hnote/hnote_data.h"

#include <string>

#include "annotation/hnote/hnote_strings.h"
#include "table/export2d_calls.h"
#include "table/find_export2d.h"

namespace {

constexpr const char* kSections[4] = {"HNOTE_CSN", "HNOTE_DIN_1", "HNOTE_DIN_2", "HNOTE_GP"};
constexpr const char* kSettingsFile = "hnoteData.ini";
constexpr int kPathSize = 4096;

void readString(ini_store2& store, const char* key, CString& field) {
  CString text;
  if (store.getString(key, &text) == 0 && !text.IsEmpty()) field = text;
}
void readInt(ini_store2& store, const char* key, int& field) { store.getInt(key, field); }
void readDouble(ini_store2& store, const char* key, double& field) { store.getDouble(key, field); }
void readFlag(ini_store2& store, const char* key, bool& field) {
  int value = field ? 1 : 0;
  if (store.getInt(key, value) == 0) field = value != 0;
}

// The keys that every kind's section begins with.
void readCommon(ini_store2& store, hnoteData& d) {
  readString(store, "LAYER", d.layer);
  readString(store, "LAYERTXT", d.textLayer);
  readString(store, "TEXTSTYLE", d.textStyle);
  readInt(store, "COLORTEXT", d.colorText);
  readInt(store, "COLORDIM", d.colorDim);
}
void writeCommon(ini_store2& store, const hnoteData& d) {
  store.setInt("TYPE", d.type);
  store.setString("LAYER", d.layer.GetString());
  store.setString("LAYERTXT", d.textLayer.GetString());
  store.setString("TEXTSTYLE", d.textStyle.GetString());
  store.setInt("COLORTEXT", d.colorText);
  store.setInt("COLORDIM", d.colorDim);
}

// The value keys of kinds 0..2, in their order up to PLUS_MINUS_ZERO.
void readValueKeys(ini_store2& store, hnoteData& d) {
  readString(store, "DELIM", d.delim);
  readDouble(store, "NUM_ALIGN", d.numAlign);
  readInt(store, "POSITIVE_PLUS", d.positivePlus);
  readInt(store, "PLUS_MINUS_ZERO", d.plusMinusZero);
}
void writeValueKeys(ini_store2& store, const hnoteData& d) {
  store.setString("DELIM", d.delim.GetString());
  store.setDouble("NUM_ALIGN", d.numAlign);
  store.setInt("POSITIVE_PLUS", d.positivePlus);
  store.setInt("PLUS_MINUS_ZERO", d.plusMinusZero);
}

}  // namespace

const char* hnoteSection(int kind) { return kind >= 0 && kind <= 3 ? kSections[kind] : nullptr; }

double hnoteSizeFactor(const Export2D* table) {
  return export2d::getDrawingScale(table) * export2d::getDrawingUnits(table) * 0.001;
}

hnoteData::hnoteData() { init(0); }

bool hnoteData::init(int kind, const double* scales) {
  blockSeed = 0;
  roundingMark = 0;
  rounded = false;
  colorDim = 0;
  colorText = 0;
  if (kind < 0 || kind > 3) return false;
  const double sx = scales ? scales[0] : 1.0;
  const double sy = scales ? scales[1] : 1.0;
  type = kind;
  layer = hnoteStrings::load(hnoteStrings::kDefaultLayer);
  textLayer = layer;
  numAlign = 0.001;
  delim = ".";
  positivePlus = 1;
  plusMinusZero = 1;
  textStyle = "STANDARD";
  textHeight = 2.5;
  textWidth = 0.8;
  hasLine = false;
  underlineDraw = false;
  underlineLength = 5.0;
  lHorzLen = lVertLen = hxLen = hyLen = textDistX = textDistY = cxSize = cySize = hSize = 0.0;
  switch (kind) {
    case 0:
      arrowIndex = 0;
      lHorzLen = 11.725 * sx;
      lVertLen = 7.5 * sy;
      hxLen = 3.55 * sx;
      hyLen = 1.781 * sy;
      textDistY = 0.836 * sy;
      textDistX = 1.25 * sx;
      measureMode = 1;
      break;
    case 1:
    case 2:
      hxLen = 3.55 * sx;
      hyLen = 1.781 * sy;
      textDistY = 1.05 * sy;
      measureMode = 1;
      break;
    default:
      cxSize = 14.225 * sx;
      cySize = 6.25 * sy;
      hSize = 0.25;
      arrowName = "_DOT";
      measureMode = 0;
      break;
  }
  return true;
}

void hnoteData::initPreview() {
  init(0);
  lHorzLen = 0.0;
  lVertLen = 1.5 * hyLen;
  cxSize = cySize = hSize = 0.0;
}

void hnoteData::copyMasked(const hnoteData& s, int mask) {
  using namespace hnoteMask;
  if (mask & kLayer) layer = s.layer;
  if (mask & kNumAlign) numAlign = s.numAlign;
  if (mask & kDelim) delim = s.delim;
  if (mask & kPositivePlus) positivePlus = s.positivePlus;
  if (mask & kLVertLen) lVertLen = s.lVertLen;
  if (mask & kLHorzLen) lHorzLen = s.lHorzLen;
  if (mask & kHxLen) hxLen = s.hxLen;
  if (mask & kHyLen) hyLen = s.hyLen;
  if (mask & kCxSize) cxSize = s.cxSize;
  if (mask & kCySize) cySize = s.cySize;
  if (mask & kHSize) hSize = s.hSize;
  if (mask & kTextStyle) textStyle = s.textStyle;
  if (mask & kTextHeight) textHeight = s.textHeight;
  if (mask & kTextWidth) textWidth = s.textWidth;
  if (mask & kTextDistX) textDistX = s.textDistX;
  if (mask & kTextDistY) textDistY = s.textDistY;
  if (mask & kPlusMinusZero) plusMinusZero = s.plusMinusZero;
  if (mask & kRoundingMark) roundingMark = s.roundingMark;
  if (mask & kColorText) colorText = s.colorText;
  if (mask & kColorDim) colorDim = s.colorDim;
  if (mask & kUnderlineLength) underlineLength = s.underlineLength;
  if (mask & kUnderlineDraw) underlineDraw = s.underlineDraw;
  if (mask & kArrowIndex) arrowIndex = s.arrowIndex;
  if (mask & kArrowName) arrowName = s.arrowName;
  if (mask & kTextLayer) textLayer = s.textLayer;
}

void hnoteData::readSettings(ini_store2& store) {
  // A section without TYPE keeps the record's kind.
  int kind = type;
  store.getInt("TYPE", kind);
  if (kind < 0) kind = 0;
  if (kind > 3) kind = 3;
  init(kind);
  readCommon(store, *this);
  if (kind == 3) {
    readDouble(store, "TEXTHEIGHT", textHeight);
    readDouble(store, "TEXTWIDTH", textWidth);
    readDouble(store, "CXSIZE", cxSize);
    readDouble(store, "CYSIZE", cySize);
    readDouble(store, "HSIZE", hSize);
    readString(store, "ARROWNAME", arrowName);
    return;
  }
  readValueKeys(store, *this);
  if (kind == 0) {
    readDouble(store, "LHORZLEN", lHorzLen);
    readDouble(store, "LVERTLEN", lVertLen);
    readInt(store, "ARROWNAME", arrowIndex);
    readDouble(store, "HXLEN", hxLen);
    readDouble(store, "HYLEN", hyLen);
    readDouble(store, "TEXTDISTX", textDistX);
    readDouble(store, "TEXTDISTY", textDistY);
  } else {
    readDouble(store, "TEXTDISTX", textDistX);
    readDouble(store, "TEXTDISTY", textDistY);
    readDouble(store, "HXLEN", hxLen);
    readDouble(store, "HYLEN", hyLen);
  }
  readDouble(store, "TEXTHEIGHT", textHeight);
  readDouble(store, "TEXTWIDTH", textWidth);
  readInt(store, "ROUNDING_MARK", roundingMark);
  if (kind == 0) {
    readFlag(store, "UNDERLINE_DRAW", underlineDraw);
    readDouble(store, "UNDERLINE_LENGTH", underlineLength);
    if (underlineLength <= 0.0) underlineLength = 5.0;
  }
}

void hnoteData::writeSettings(ini_store2& store) const {
  writeCommon(store, *this);
  if (type == 3) {
    store.setDouble("TEXTHEIGHT", textHeight);
    store.setDouble("TEXTWIDTH", textWidth);
    store.setDouble("CXSIZE", cxSize);
    store.setDouble("CYSIZE", cySize);
    store.setDouble("HSIZE", hSize);
    store.setString("ARROWNAME", arrowName.GetString());
    return;
  }
  writeValueKeys(store, *this);
  if (type == 0) {
    store.setDouble("LHORZLEN", lHorzLen);
    store.setDouble("LVERTLEN", lVertLen);
    store.setInt("ARROWNAME", arrowIndex);
    store.setDouble("HXLEN", hxLen);
    store.setDouble("HYLEN", hyLen);
    store.setDouble("TEXTDISTX", textDistX);
    store.setDouble("TEXTDISTY", textDistY);
  } else {
    store.setDouble("TEXTDISTX", textDistX);
    store.setDouble("TEXTDISTY", textDistY);
    store.setDouble("HXLEN", hxLen);
    store.setDouble("HYLEN", hyLen);
  }
  store.setDouble("TEXTHEIGHT", textHeight);
  store.setDouble("TEXTWIDTH", textWidth);
  store.setInt("ROUNDING_MARK", roundingMark);
  if (type == 0) {
    store.setInt("UNDERLINE_DRAW", underlineDraw ? 1 : 0);
    store.setDouble("UNDERLINE_LENGTH", underlineLength);
  }
}

CString hnoteSettingsPath(const Export2D* table) {
  std::string root;
  if (table && table->GetProfilePath) {
    char buffer[kPathSize] = {};
    if (table->GetProfilePath(0, buffer, kPathSize)) root = buffer;
  }
  if (root.empty() || (root.back() != '\\' && root.back() != '/')) root += '\\';
  root += "DAT\\";
  root += kSettingsFile;
  return root.c_str();
}

hnoteSettings::hnoteSettings() {
  for (int kind = 0; kind < 4; ++kind) records[kind].init(kind);
}

void hnoteSettings::load(const CString& path) {
  const CString file = path.IsEmpty() ? hnoteSettingsPath(findExport2D()) : path;
  for (int kind = 0; kind < 4; ++kind) {
    prf_store2 store(file.GetString(), kSections[kind]);
    records[kind].readSettings(store);
    loaded[kind] = true;
    masks[kind] = 0;
  }
}

void hnoteSettings::save() const {
  const CString file = hnoteSettingsPath(findExport2D());
  for (int kind = 0; kind < 4; ++kind) {
    if (!loaded[kind]) continue;
    prf_store2 store(file.GetString(), kSections[kind]);
    records[kind].writeSettings(store);
  }
}
