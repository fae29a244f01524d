// A height note: the record that describes one note, its per-kind
// defaults, the set of four default records kept in the settings file, and
// what turns a record into its value text and its entities.
//
// Kinds: 0 the CSN note (triangle, stem and shelf), 1 and 2 the DIN notes
// (open and filled triangle), 3 the framed note with a leader. Every length
// except the points is a paper length in millimetres; a note is drawn at
// the size factor f = drawing scale x units per metre x 0.001.
#pragma once

#include "gcge/GcArray.h"
#include "gcge/GcGeCurve2d.h"
#include "gcge/GcGePoint2d.h"
#include "platform/afx/afx.h"
#include "resbuf/resbuf16.h"
#include "stores/narrow_stores.h"
#include "table/export2d.h"

class previewScene;
class hnoteEntityList;
struct hnoteEditContext;

// The change-mask bits of copyMasked, one per style field.
namespace hnoteMask {
inline constexpr int kLayer = 0x1;
inline constexpr int kNumAlign = 0x2;
inline constexpr int kDelim = 0x4;
inline constexpr int kPositivePlus = 0x8;
inline constexpr int kLVertLen = 0x10;
inline constexpr int kLHorzLen = 0x20;
inline constexpr int kHxLen = 0x40;
inline constexpr int kHyLen = 0x80;
inline constexpr int kCxSize = 0x100;
inline constexpr int kCySize = 0x200;
inline constexpr int kHSize = 0x400;
inline constexpr int kTextStyle = 0x800;
inline constexpr int kTextHeight = 0x1000;
inline constexpr int kTextWidth = 0x2000;
inline constexpr int kTextDistX = 0x4000;
inline constexpr int kTextDistY = 0x8000;
inline constexpr int kPlusMinusZero = 0x10000;
inline constexpr int kRoundingMark = 0x20000;
inline constexpr int kColorText = 0x40000;
inline constexpr int kColorDim = 0x80000;
inline constexpr int kUnderlineLength = 0x100000;
inline constexpr int kUnderlineDraw = 0x200000;
inline constexpr int kArrowIndex = 0x400000;
inline constexpr int kArrowName = 0x800000;
inline constexpr int kTextLayer = 0x1000000;
}  // namespace hnoteMask

// The settings section of a kind ("HNOTE_CSN", "HNOTE_DIN_1", "HNOTE_DIN_2",
// "HNOTE_GP"); null outside 0..3.
const char* hnoteSection(int kind);

// The size factor of the current drawing: scale x units x 0.001 (0 without
// the table or its slots).
double hnoteSizeFactor(const Export2D* table);

struct hnoteData {
  // The base part.
  GcGePoint2d point;             // measured point, WCS
  double angle = 0.0;            // rotation, radians
  int flipped = 0;               // 1: mirrored across the base line
  CString valueText;             // the value (kind 3: free text)
  CString labelText;             // the second text (kind 0)
  int entColor = 256;            // colour of the reference and the line
  int entLineweight = -1;
  CString entLinetype = "BYLAYER";
  double entLinetypeScale = 1.0;

  // The style part (from init and the settings).
  int type = 0;                  // kind 0..3
  int arrowIndex = 0;            // symbol variant of kind 0, 0..5
  int measureMode = 1;           // 0 none, 1 along UCS -x, 2 along UCS +y
  CString layer;                 // "*": the current layer
  CString textLayer;             // layer of the long form's attributes
  double numAlign = 0.001;       // rounding step
  CString delim = ".";
  int positivePlus = 1;
  int plusMinusZero = 1;
  int colorText = 0;
  int colorDim = 0;
  double lVertLen = 0.0;         // stem height (kind 0)
  double lHorzLen = 0.0;         // shelf length, its sign the side (kind 0)
  double hxLen = 0.0;            // symbol width (kinds 0..2)
  double hyLen = 0.0;            // symbol height
  double cxSize = 0.0;           // frame (kind 3)
  double cySize = 0.0;
  double hSize = 0.0;            // arrow size (kind 3)
  CString textStyle = "STANDARD";
  double textHeight = 2.5;
  double textWidth = 0.8;
  double textDistY = 0.0;
  double textDistX = 0.0;
  bool hasLine = false;          // a level line (0..2) or a leader (3)
  GcGePoint2d lineStart;
  GcGePoint2d lineEnd;
  int roundingMark = 0;
  bool rounded = false;
  bool underlineDraw = false;
  double underlineLength = 5.0;
  int blockSeed = 0;             // first value of the anonymous block names
  CString arrowName;             // arrow-head block of the leader (kind 3)

  // The base part's defaults and the kind-0 style.
  hnoteData();

  // The defaults of a kind, lengths scaled by scales[0] (x) and scales[1]
  // (y) when given. A kind outside 0..3 resets only blockSeed,
  // roundingMark, rounded, colorDim and colorText and answers false.
  bool init(int kind, const double* scales = nullptr);
  // Kind 0 for the parameters dialog's preview: no shelf, a stem of 1.5 x
  // hyLen, no frame.
  void initPreview();
  // Copies each style field whose hnoteMask bit is set.
  void copyMasked(const hnoteData& source, int mask);

  // TYPE (clamped to 0..3; without it the record's kind), then init of
  // that kind, then its keys; a key the section lacks (or an empty text)
  // keeps the default.
  void readSettings(ini_store2& store);
  // TYPE and the keys of the record's kind.
  void writeSettings(ini_store2& store) const;

  // measureMode from the kind and the angle in the user coordinate system.
  void updateMeasureMode();
  // valueText and rounded from the point's height over the base; nothing
  // for measureMode 0 or without units per metre.
  void formatValue(const Export2D* table, const GcGePoint2d& basePoint, const double* baseValue);

  // The note's entities queued into the open builder (or, with a scene,
  // its preview); with lineOnly only its line. False for a kind outside
  // 0..3.
  bool draw(const Export2D* table, bool* lineHitsPoint, previewScene* scene, bool lineOnly, bool longForm);
  // The kind-0 symbol of a variant in block space: new composites the
  // caller deletes.
  void buildSymbolCurves(int variant, GcGeCurve2dPtrArray& outlines, GcGeCurve2dPtrArray& fills) const;
  // The note's line (level line, underline or kind-3 leader) as new chains
  // appended to out (the caller frees them); lineStart and lineEnd updated.
  void buildLine(const Export2D* table, GcArray<resbuf_16*>& out, const char* id, bool* lineHitsPoint,
                 bool fromLength, bool turned);
  // Finds the next note of the list, fills the record from it, applies
  // what the context asks and appends the chains that replace it to out
  // (the caller queues and frees them; a redrawn note goes straight into
  // the builder). The note's entries leave the list. False when the list
  // holds no further note.
  bool readFromEntities(const Export2D* table, hnoteEntityList& list, hnoteEditContext& context,
                        GcArray<resbuf_16*>& out, bool* lineHitsPoint);
  // The preview sketch of an arrow head at T on the leader T-U: the
  // segment T-U and the head's outlines and fills (new curves). True.
  static bool buildArrowPreview(const GcGePoint2d& T, const GcGePoint2d& U, double size,
                                GcGeCurve2dPtrArray& outlines, GcGeCurve2dPtrArray& fills, const CString& arrowName);
};

// The settings file's path: DAT\hnoteData.ini under the user's data root.
CString hnoteSettingsPath(const Export2D* table);

struct hnoteSettings {
  hnoteData records[4];
  bool loaded[4] = {false, false, false, false};
  int masks[4] = {0, 0, 0, 0};

  // Each record with the defaults of its kind.
  hnoteSettings();

  // Every kind's section of the file (empty: the default file): all four
  // loaded, masks cleared.
  void load(const CString& path = CString());
  // The loaded kinds into the default file, whatever was loaded.
  void save() const;
};

// The base height: the base point (WCS) and the base value (drawing
// units). The drawing's HEIGHT_NOTE_BASE wins over the environment.
void readBaseHeight(const Export2D* table, GcGePoint2d& basePoint, double& baseHeight);

// The body of the command hnoteSaveVarsDwg: 1 when a new base height was
// stored, 0 when nothing was.
int hnoteSaveBaseHeight(const Export2D* table);
