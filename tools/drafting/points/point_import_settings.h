// The settings of the survey point commands and their file
// DAT\PointImport.DAT (section [PointImportDlg_Lasts]).
//
// Layer settings are a layer name, "*" (the layer current when the
// settings are loaded) or, in refresh mode, the keep text (string 582 of
// the resource module: each point keeps its own layer). Each has a
// resolved name beside it that drawing uses; load resolves only the "*"
// ones, the dialog sets the others. The keep flags (the keys ending in _O)
// only count in refresh mode.
#pragma once

#include "drafting/points/point_numbers.h"
#include "drafting/points/point_records.h"
#include "gcge/GcArray.h"
#include "platform/afx/afx.h"
#include "shared/rb/rb_container.h"
#include "stores/narrow_stores.h"
#include "table/export2d.h"
#include "table/find_export2d.h"

// The settings file under the user's data root and its sections.
inline constexpr char kPointImportFile[] = "DAT\\PointImport.DAT";
inline constexpr char kPointImportSection[] = "PointImportDlg_Lasts";
inline constexpr char kPointImportHistorySection[] = "PointImportDlg_History";

// The resource string of the keep text.
inline constexpr UINT kPointKeepTextId = 582;
// The keep text of the current resource module.
CString pointKeepText();

// The modes of the point commands.
enum pointImportMode : int { kPointModeImport = 0, kPointModeInsert = 1, kPointModeRefresh = 2 };

// The entity lists of a block mark. A copy holds private copies of the
// chains, so that a copy of the settings is independent of the original.
class pointBlockEntities : public GcArray<T_rb_container> {
 public:
  pointBlockEntities() = default;
  pointBlockEntities(const pointBlockEntities& other) : GcArray<T_rb_container>() { copyFrom(other); }
  pointBlockEntities& operator=(const pointBlockEntities& other) {
    if (this != &other) copyFrom(other);
    return *this;
  }

 private:
  void copyFrom(const pointBlockEntities& other);
};

// Copies are independent of each other (the block entity lists included).
struct pointImportSettings {
  // Every field to its default but the mode, which stays; the drawing scale, the drawing units and
  // the text style (TEXTSTYLE, "STANDARD" when it cannot be read) from the
  // table; without a table the scale and units are 0.
  void reset(const Export2D* table = findExport2D());
  // reset, then the stored entries: an absent, unreadable or rejected
  // entry leaves the default; the number read is the next one; layer
  // settings "*" resolve to the current layer (CLAYER) when it can be read.
  void load(ini_store2& store, const Export2D* table = findExport2D());
  // Writes the section; NUMBER only when skipNumber is off and the mode is
  // not refresh; the keep flags only in refresh mode.
  void save(ini_store2& store, bool skipNumber) const;

  // Reads the input file FILE_PATH with the chosen columns into the point
  // table (appending; the caller empties it) and the rejected lines into
  // the errors; true when the table then holds a point.
  bool importFile(pointTable& points, pointImportErrorArray& errors) const;

  int mode = kPointModeImport;  // set by the dialog, never stored

  CString filePath;                 // FILE_PATH
  bool numberReadEnable = true;     // NUMBER_READ_ENABLE
  int coordRead[3] = {kPointColumnX, kPointColumnY, kPointColumnZ};  // COORD_READ_1..3
  bool codeReadEnable = true;       // CODE_READ_ENABLE
  CString pointLayerName = "0";     // resolved
  CString pointLayer = "*";         // POINT_LAYER (flag POINT_LAYER_O)

  CString number = "1";             // NUMBER
  bool numberEnable = true;         // NUMBER_ENABLE
  CString numberLayerName = "0";
  CString numberLayer = "*";        // NUMBER_LAYER (flag NUMBER_LAYER_O)
  double numberDistX = 0.0;         // NUMBER_DIST_X, millimetres on paper along the UCS x
  double numberDistY = 2.5;         // NUMBER_DIST_Y
  bool keepNumberDistX = false;     // NUMBER_DIST_X_O
  bool keepNumberDistY = false;     // NUMBER_DIST_Y_O

  CString code = "A";               // CODE
  bool codeEnable = true;           // CODE_ENABLE
  CString codeLayerName = "0";
  CString codeLayer = "*";          // CODE_LAYER (flag CODE_LAYER_O)
  double codeDistX = 0.0;           // CODE_DIST_X
  double codeDistY = -2.5;          // CODE_DIST_Y
  bool keepCodeDistX = false;       // CODE_DIST_X_O
  bool keepCodeDistY = false;       // CODE_DIST_Y_O

  bool descEnable = false;          // DESC_ENABLE
  int descType = 1;                 // DESC_TYPE: 0 height, 1 x/y/z, 2 x/y
  double descDistX = 0.0;           // DESC_DIST_X
  double descDistY = -5.0;          // DESC_DIST_Y
  bool keepDescDistX = false;       // DESC_DIST_X_O
  bool keepDescDistY = false;       // DESC_DIST_Y_O
  CString descLayerName = "0";
  CString descLayer = "*";          // DESC_LAYER (flag DESC_LAYER_O)
  int descPrecision = 2;            // DESC_PRECISION
  CString descDelim = ".";          // DESC_DELIM
  float descUnits = 1.0f;           // DESC_UNITS, metres per unit
  bool descUpdate = true;           // DESC_UPDATE

  int blockEnable = 0;              // BLOCK_ENABLE: 0 points, 1 block references, 2 mixed
  bool repeatInsert = false;        // REPEAT_INSERT
  CString blockName;                // BLOCK_NAME
  double blockScale = 1.0;          // BLOCK_SCALE, times the paper factor
  CString blockLayerName = "0";
  CString blockLayer = "*";         // BLOCK_LAYER (flag BLOCK_LAYER_0)
  bool keepBlockName = false;       // BLOCK_NAME_O
  bool keepBlockScale = false;      // BLOCK_SCALE_O
  pointBlockEntities blockEntities;  // the block mark's entities; not stored

  CString textStyle = "STANDARD";   // TEXTSTYLE at reset; not stored
  double textSize = 2.5;            // TEXT_SIZE, millimetres on paper
  double textFactor = 0.8;          // TEXT_FACTOR
  bool keepTextSize = false;        // TEXT_SIZE_O
  bool keepTextFactor = false;      // TEXT_FACTOR_O

  double drawingScale = 0.0;        // GetDrawingScale at reset
  double drawingUnits = 0.0;        // GetDrawingUnits at reset
  double fileUnits = 1.0;           // units per metre of the input file
};
