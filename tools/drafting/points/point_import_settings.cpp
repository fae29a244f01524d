// The point settings record and its section of PointImport.DAT.
#include "drafting/points/point_import_settings.h"

#include "drafting/points/point_file_reader.h"
#include "resbuf/resbuf16.h"
#include "table/result_codes.h"

namespace {

constexpr char kCurrentLayer[] = "*";

// What the store reads: the value only when the entry was read whole.
struct reader {
  ini_store2& store;

  bool integer(const char* key, int& out) {
    int value = 0;
    if (store.getInt(key, value) != vl::store_ok) return false;
    out = value;
    return true;
  }
  bool real(const char* key, double& out) {
    double value = 0.0;
    if (store.getDouble(key, value) != vl::store_ok) return false;
    out = value;
    return true;
  }
  bool text(const char* key, CString& out) {
    CString value;
    if (store.getString(key, &value) != vl::store_ok) return false;
    out = value;
    return true;
  }
  // A flag stored as an integer: non-zero is set.
  void flag(const char* key, bool& out) {
    int value = 0;
    if (integer(key, value)) out = value != 0;
  }
  // A keep flag counts only in refresh mode.
  void keepFlag(const char* key, bool refresh, bool& out) {
    int value = 0;
    if (integer(key, value)) out = refresh && value != 0;
  }
  // A layer setting and its flag: in refresh mode a set flag makes the
  // setting the keep text.
  void layer(const char* key, const char* flagKey, bool refresh, CString& setting) {
    text(key, setting);
    int value = 0;
    if (refresh && integer(flagKey, value) && value != 0) setting = pointKeepText();
  }
};

// Writes a layer setting: the keep text as its flag alone; otherwise the
// name, and in refresh mode the flag cleared.
void writeLayer(ini_store2& store, const char* key, const char* flagKey, const CString& setting,
                const CString& keep, bool refresh) {
  if (setting == keep) {
    store.setInt(flagKey, 1);
    return;
  }
  store.setString(key, setting);
  if (refresh) store.setInt(flagKey, 0);
}

}  // namespace

CString pointKeepText() {
  CString text;
  text.LoadString(kPointKeepTextId);
  return text;
}

void pointBlockEntities::copyFrom(const pointBlockEntities& other) {
  removeAll();
  for (int i = 0; i < other.length(); ++i) {
    T_rb_container copy;
    copy.assign(other[i].head());
    append(copy);
  }
}

void pointImportSettings::reset(const Export2D* table) {
  int keptMode = mode;
  *this = pointImportSettings();
  mode = keptMode;
  if (!table) return;
  drawingScale = table->GetDrawingScale ? table->GetDrawingScale() : 0.0;
  drawingUnits = table->GetDrawingUnits ? table->GetDrawingUnits() : 0.0;
  const resbuf_16* style = table->GetVarRb ? table->GetVarRb("TEXTSTYLE", RTSTR) : nullptr;
  if (style && style->restype == RTSTR && style->resval.rstring) textStyle = style->resval.rstring;
}

void pointImportSettings::load(ini_store2& store, const Export2D* table) {
  reset(table);
  const bool refresh = mode == kPointModeRefresh;
  reader in{store};
  in.text("FILE_PATH", filePath);
  in.flag("NUMBER_READ_ENABLE", numberReadEnable);
  const char* coordKeys[3] = {"COORD_READ_1", "COORD_READ_2", "COORD_READ_3"};
  for (int i = 0; i < 3; ++i) {
    int column = 0;
    if (in.integer(coordKeys[i], column) &&
        (column == kPointColumnNone || (column >= kPointColumnX && column <= kPointColumnMinusZ)))
      coordRead[i] = column;
  }
  in.flag("CODE_READ_ENABLE", codeReadEnable);
  in.layer("POINT_LAYER", "POINT_LAYER_O", refresh, pointLayer);
  CString stored;
  if (in.text("NUMBER", stored)) number = nextPointNumber(stored);
  in.flag("NUMBER_ENABLE", numberEnable);
  in.layer("NUMBER_LAYER", "NUMBER_LAYER_O", refresh, numberLayer);
  in.real("NUMBER_DIST_X", numberDistX);
  in.keepFlag("NUMBER_DIST_X_O", refresh, keepNumberDistX);
  in.real("NUMBER_DIST_Y", numberDistY);
  in.keepFlag("NUMBER_DIST_Y_O", refresh, keepNumberDistY);
  in.keepFlag("BLOCK_NAME_O", refresh, keepBlockName);
  in.keepFlag("BLOCK_SCALE_O", refresh, keepBlockScale);
  in.text("CODE", code);
  in.flag("CODE_ENABLE", codeEnable);
  in.layer("CODE_LAYER", "CODE_LAYER_O", refresh, codeLayer);
  in.real("CODE_DIST_X", codeDistX);
  in.keepFlag("CODE_DIST_X_O", refresh, keepCodeDistX);
  in.real("CODE_DIST_Y", codeDistY);
  in.keepFlag("CODE_DIST_Y_O", refresh, keepCodeDistY);
  in.real("TEXT_SIZE", textSize);
  in.keepFlag("TEXT_SIZE_O", refresh, keepTextSize);
  in.real("TEXT_FACTOR", textFactor);
  in.keepFlag("TEXT_FACTOR_O", refresh, keepTextFactor);
  in.flag("DESC_ENABLE", descEnable);
  in.real("DESC_DIST_X", descDistX);
  in.keepFlag("DESC_DIST_X_O", refresh, keepDescDistX);
  in.real("DESC_DIST_Y", descDistY);
  in.keepFlag("DESC_DIST_Y_O", refresh, keepDescDistY);
  int value = 0;
  if (in.integer("DESC_TYPE", value) && value >= 0 && value <= 2) descType = value;
  in.layer("DESC_LAYER", "DESC_LAYER_O", refresh, descLayer);
  if (in.integer("DESC_PRECISION", value) && value > 0) descPrecision = value;
  in.text("DESC_DELIM", descDelim);
  double units = 0.0;
  if (in.real("DESC_UNITS", units)) descUnits = static_cast<float>(units);
  in.flag("DESC_UPDATE", descUpdate);
  in.flag("REPEAT_INSERT", repeatInsert);
  in.integer("BLOCK_ENABLE", blockEnable);
  in.layer("BLOCK_LAYER", "BLOCK_LAYER_0", refresh, blockLayer);
  in.text("BLOCK_NAME", blockName);
  in.real("BLOCK_SCALE", blockScale);

  CString* layers[5][2] = {{&codeLayer, &codeLayerName},
                           {&numberLayer, &numberLayerName},
                           {&pointLayer, &pointLayerName},
                           {&descLayer, &descLayerName},
                           {&blockLayer, &blockLayerName}};
  bool anyCurrent = false;
  for (auto& layer : layers) anyCurrent = anyCurrent || *layer[0] == kCurrentLayer;
  if (!anyCurrent || !table || !table->GetVarString) return;
  const char* current = table->GetVarString("CLAYER");
  if (!current) return;
  const CString currentName(current);
  for (auto& layer : layers)
    if (*layer[0] == kCurrentLayer) *layer[1] = currentName;
}

void pointImportSettings::save(ini_store2& store, bool skipNumber) const {
  const bool refresh = mode == kPointModeRefresh;
  const CString keep = pointKeepText();
  store.setString("FILE_PATH", filePath);
  store.setInt("NUMBER_READ_ENABLE", numberReadEnable ? 1 : 0);
  store.setInt("COORD_READ_1", coordRead[0]);
  store.setInt("COORD_READ_2", coordRead[1]);
  store.setInt("COORD_READ_3", coordRead[2]);
  store.setInt("CODE_READ_ENABLE", codeReadEnable ? 1 : 0);
  store.setInt("BLOCK_ENABLE", blockEnable);
  writeLayer(store, "BLOCK_LAYER", "BLOCK_LAYER_0", blockLayer, keep, refresh);
  store.setString("BLOCK_NAME", blockName);
  store.setDouble("BLOCK_SCALE", blockScale);
  writeLayer(store, "POINT_LAYER", "POINT_LAYER_O", pointLayer, keep, refresh);
  if (!skipNumber && !refresh) store.setString("NUMBER", number);
  store.setInt("NUMBER_ENABLE", numberEnable ? 1 : 0);
  writeLayer(store, "NUMBER_LAYER", "NUMBER_LAYER_O", numberLayer, keep, refresh);
  store.setDouble("NUMBER_DIST_X", numberDistX);
  store.setDouble("NUMBER_DIST_Y", numberDistY);
  store.setString("CODE", code);
  store.setInt("CODE_ENABLE", codeEnable ? 1 : 0);
  writeLayer(store, "CODE_LAYER", "CODE_LAYER_O", codeLayer, keep, refresh);
  store.setDouble("CODE_DIST_X", codeDistX);
  store.setDouble("CODE_DIST_Y", codeDistY);
  store.setInt("DESC_ENABLE", descEnable ? 1 : 0);
  store.setDouble("DESC_DIST_X", descDistX);
  store.setDouble("DESC_DIST_Y", descDistY);
  store.setInt("DESC_TYPE", descType);
  writeLayer(store, "DESC_LAYER", "DESC_LAYER_O", descLayer, keep, refresh);
  store.setInt("DESC_PRECISION", descPrecision);
  store.setString("DESC_DELIM", descDelim);
  store.setDouble("DESC_UNITS", descUnits);
  store.setInt("DESC_UPDATE", descUpdate ? 1 : 0);
  store.setDouble("TEXT_SIZE", textSize);
  store.setDouble("TEXT_FACTOR", textFactor);
  store.setInt("REPEAT_INSERT", repeatInsert ? 1 : 0);
  if (!refresh) return;
  store.setInt("BLOCK_NAME_O", keepBlockName ? 1 : 0);
  store.setInt("BLOCK_SCALE_O", keepBlockScale ? 1 : 0);
  store.setInt("NUMBER_DIST_X_O", keepNumberDistX ? 1 : 0);
  store.setInt("NUMBER_DIST_Y_O", keepNumberDistY ? 1 : 0);
  store.setInt("CODE_DIST_X_O", keepCodeDistX ? 1 : 0);
  store.setInt("CODE_DIST_Y_O", keepCodeDistY ? 1 : 0);
  store.setInt("DESC_DIST_X_O", keepDescDistX ? 1 : 0);
  store.setInt("DESC_DIST_Y_O", keepDescDistY ? 1 : 0);
  store.setInt("TEXT_SIZE_O", keepTextSize ? 1 : 0);
  store.setInt("TEXT_FACTOR_O", keepTextFactor ? 1 : 0);
}

bool pointImportSettings::importFile(pointTable& points, pointImportErrorArray& errors) const {
  pointFileReader reader;
  if (numberReadEnable) reader.columns.append(kPointColumnNumber);
  for (int column : coordRead)
    if (column != kPointColumnNone) reader.columns.append(column);
  if (codeReadEnable) reader.columns.append(kPointColumnCode);
  reader.factor = drawingUnits / fileUnits;
  reader.readFile(filePath, points, errors);
  return points.length() > 0;
}
