// The hatch pattern generator's dialog (template 113) and its command.
//
// The user selects a motif; the dialog opens with the tile fitted to it,
// generates the pattern at once and shows it. The user adjusts the tile
// (typed or picked in the drawing: the dialog closes with 101, 102 or 103
// for a pick and opens again), the motif's transformation and the
// qualities, generates again (button 4) and writes the pattern with its
// slide (button 3). The settings persist in DAT\VLTOOLS.INI [hatchGenDlg]
// under the user's data root; the selected entities stay untouched.
#pragma once

#include <memory>
#include <vector>

#include "gcge/GcGeCurve2d.h"
#include "insulation/hatch_generation.h"
#include "insulation/precomp_hatch.h"
#include "platform/afx/afx.h"
#include "shared/controls/combo_edit_box.h"
#include "shared/controls/expanding_dlg.h"
#include "shared/controls/owner_drawn_buttons.h"
#include "stores/narrow_stores.h"
#include "table/export2d.h"
#include "table/find_export2d.h"

class hatchGenDlg;

// The preview control (1053): paints the dialog's cached picture and hands
// the wheel to the dialog.
class hatchGenPreview : public CStatic {
 public:
  explicit hatchGenPreview(hatchGenDlg& owner) : owner_(owner) {}

 protected:
  void OnPaint();
  BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
  DECLARE_MESSAGE_MAP()

 private:
  hatchGenDlg& owner_;
};

// The collapse / expand icon (1084): a click toggles the dialog.
class hatchGenToggle : public CStatic {
 public:
  explicit hatchGenToggle(hatchGenDlg& owner) : owner_(owner) {}

 protected:
  void OnLButtonUp(UINT keys, CPoint point);
  DECLARE_MESSAGE_MAP()

 private:
  hatchGenDlg& owner_;
};

class hatchGenDlg : public CDialog {
 public:
  enum {
    IDD = 113,
    writeId = 3,
    generateId = 4,
    helpId = 1013,
    previewId = 1053,
    fileButtonId = 1058,
    fileId = 1059,
    baseXId = 1060,
    nameId = 1061,
    descriptionId = 1062,
    baseYId = 1063,
    pickBaseId = 1064,
    newFileId = 1065,
    appendId = 1066,
    reshowId = 1067,
    extentXId = 1068,
    extentYId = 1069,
    pickExtentId = 1070,
    movementXId = 1071,
    movementYId = 1072,
    pickMovementId = 1073,
    scaleXId = 1077,
    scaleYId = 1078,
    angleYId = 1079,
    angleZId = 1080,
    movementAngleId = 1081,
    genQualityId = 1082,
    crvQualityId = 1083,
    toggleId = 1084,
    collapseLineId = 1085,
  };
  // The results that close the dialog for a pick in the drawing.
  enum { pickBaseResult = 101, pickExtentResult = 102, pickMovementResult = 103 };
  // The private query the dialog answers with 1.
  static constexpr UINT kQueryMessage = 0x7101;

  struct settings {
    settings() { normalise(); }
    // Qualities within 1 .. 100, the derived values worked out again,
    // curve approximation on.
    void normalise();
    // Defaults, then the qualities (normalised), then the other keys in
    // the order of the record; an absent key keeps its default.
    void load(prf_store2& store);
    // All 20 keys in the same order; false when a write failed.
    bool save(prf_store2& store) const;
    // What the generation run reads.
    insulation::hatchGenValues values() const;

    int rows = 0;                 // derived: rows the angle table explores
    int resolution = 0;           // derived: buckets per degree
    int genQuality = 20;          // GEN_QUALITY
    int crvQuality = 20;          // CRV_QUALITY
    double chordLength = 0;       // derived: 2 |extent| / CRV_QUALITY
    double scaleFactor = 2;       // SCALE_FACTOR: preview width in tile widths
    double scaleX = 1;            // HATCH_SCALE_X
    double scaleY = 1;            // HATCH_SCALE_Y
    double angleY = 90;           // HATCH_ANGLE_Y
    double angleZ = 90;           // HATCH_ANGLE_Z
    CString name = "default";     // HATCH_NAME
    CString description;          // HATCH_DESC
    CString file = "default.pat"; // FILE_NAME
    double baseX = 0, baseY = 0;          // BASE_PNT_X, BASE_PNT_Y
    double extentX = 1, extentY = 1;      // EXTENT_VEC_X, EXTENT_VEC_Y
    double movementX = 0, movementY = 0;  // MOVEMENT_VEC_X, MOVEMENT_VEC_Y
    int curveApprox = 1;          // CURVE_APPROX_ENABLED
    int append = 1;               // FILE_APPEND
    int movementAddsAngle = 1;    // MOVEMENT_ADD_HATCH_ANGLE
    bool collapsed = true;        // DLG_COLLAPSED
  };

  explicit hatchGenDlg(CWnd* parent, const Export2D* table = findExport2D());
  ~hatchGenDlg() override;

  // The whole command: 3 when no motif was selected, otherwise the result
  // the dialog last closed with.
  int run();

  // Steps of the run (public for the tests that look inside).
  bool selectMotif();
  bool fitToSelection();
  bool pickBasePoint();
  bool pickExtent();
  bool pickMovement();
  void generate();
  void writePattern();
  void readSettings(settings& target);
  void showSettings(const settings& source);
  void toggleExpanded();
  // Zooms the preview by a wheel turn (120 a notch).
  void zoomPreview(short delta);
  void paintPreview();

  settings& record() { return settings_; }
  const insulation::precompHatch& generator() const { return gen_; }
  CString settingsFile() const;
  // The host's standard pattern file.
  CString standardPatternFile() const;

  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  BOOL PreTranslateMessage(MSG* msg) override;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  void onGenerate();
  void onWrite();
  void onPickBase();
  void onPickExtent();
  void onPickMovement();
  void onReshow();
  void onFileChosen();
  void onChooseFile();
  void onHelp();
  BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
  LRESULT onQuery(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()

 private:
  void readAndShow();
  // Reads the settings, keeps the boxes' values and histories, and closes.
  void close(int result);
  void setToggleLook();
  void fitPreviewHeight();
  // The motif of the selection buffer in the UCS; `allCurves` takes arcs,
  // ellipses and polylines whatever the settings say.
  std::vector<std::unique_ptr<GcGeCurve2d>> collectMotif(bool allCurves) const;
  // A point picked in the drawing, in the frame of the motif; false when
  // the user did not give one.
  bool pickPoint(UINT promptId, const double* rubberBandFrom, GcGePoint2d& point) const;
  HICON dialogIcon() const;

  const Export2D* table_;
  settings settings_;
  insulation::precompHatch gen_;
  CToolTipCtrl tips_;
  CSliderCtrl genQuality_, crvQuality_;
  comboEditBox file_, name_, description_;
  comboEditBox baseX_, baseY_, extentX_, extentY_, movementX_, movementY_;
  comboEditBox scaleX_, scaleY_, angleY_, angleZ_;
  CButton movementAngle_, reshow_;
  CMyGroupBox frames_[11];
  expandingDlg expanding_;
  hatchGenPreview preview_;
  hatchGenToggle toggle_;
  CDC cacheDc_;
  CBitmap cacheBitmap_;
  CSize cacheSize_{0, 0};
  bool redraw_ = true;
};

namespace insulation {

// The motif of the selection buffer in the UCS (world curves through the
// module's world-to-UCS matrix): a LINE of some length as a line segment,
// a POINT as a segment from the point to itself, and, with `curves`, ARC,
// CIRCLE, ELLIPSE and LWPOLYLINE as their curves, a polyline exploded into
// its segments and arcs. Other entities are skipped.
std::vector<std::unique_ptr<GcGeCurve2d>> collectHatchMotif(const Export2D* table, bool curves);

// The command: refreshes the module's UCS matrices and runs the dialog
// over the host's main window (3 without a table).
int hatchGenerator(const Export2D* table);

}  // namespace insulation
