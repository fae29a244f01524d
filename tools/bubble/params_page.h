// The parameters tab of the bubble dialog (template 326): the layers, text
// style and sizes, the frame's size and shape, the rotation, the leader
// mark and, by bubble kind, the gaps to an opening, the anchor point or
// the leader form with its shoulder. It edits the store's current template
// (written on apply), keeps the store's named templates (choose, save,
// delete), marks the shown name when the controls differ from the template
// of that name, and previews the bubble with its leader sketches.
//
// The preview (params_preview.cpp) is drawn in millimetres about the
// origin: the frame (a circle or a regular polygon), the divider and the
// texts, and per kind the sketch of the connection; for a bubble at a
// point the anchor candidates, one of which a click picks.
#pragma once

#include <vector>

#include "bubble/bubble_template.h"
#include "gcge/GcGePoint2d.h"
#include "platform/afx/afx.h"
#include "shared/controls/color_combo.h"
#include "shared/controls/combo_edit_box.h"
#include "shared/controls/combo_history.h"
#include "shared/controls/owner_drawn_buttons.h"
#include "shared/preview/preview_button.h"

class bubbleData;
class previewScene;

class bubbleParamsPage : public CPropertyPage {
 public:
  enum {
    IDD = 326,
    nameComboId = 1448,
    saveId = 1469,
    deleteId = 1454,
    textLayerId = 1485,
    bubbleLayerId = 1472,
    textStyleId = 1487,
    textHeightId = 1488,
    widthFactorId = 1489,
    diffFactorId = 1490,
    sizeByMultiplierId = 1474,
    sizeByValueId = 1475,
    sizeId = 1477,
    sizeMultiplierId = 1476,
    sideHasId = 1478,
    sideNumId = 1479,
    bubbleAngleId = 1508,
    bubbleAngleCaptionId = 1507,
    angleId = 1492,
    angleByHoleId = 1491,
    leaderMarkId = 1480,
    leaderMarkSizeId = 1481,
    holeWindowId = 1503,
    holeDoorId = 1504,
    holeWindowCaptionId = 1501,
    holeDoorCaptionId = 1502,
    leaderLeaderId = 1496,
    leaderLeaderCaptionId = 1499,
    preview1Id = 1493,
    preview2Id = 1494,
    preview3Id = 1495,
    preview4Id = 1506,
    horizontalShoulderId = 1497,
    verticalShoulderId = 1498,
    shoulderCaptionId = 1500,
  };
  // Strings: the marker of a changed template, the empty-name message,
  // the current-layer entry and the refused layer name.
  static constexpr UINT kModifiedMarker = 500;
  static constexpr UINT kEmptyNameMessage = 501;
  static constexpr UINT kCurrentLayerText = 374;
  static constexpr UINT kRefusedLayerText = 227;
  static constexpr char kStateSection[] = "PARAMS_PAGE";
  // A right click shorter than this mirrors the bubble (milliseconds).
  static constexpr DWORD kMirrorClickTime = 500;

  explicit bubbleParamsPage(bubbleData* store);

  BOOL OnInitDialog() override;
  // Writes the page into the store's template; FALSE with the focus on the
  // first invalid control.
  BOOL OnApply() override;
  BOOL PreTranslateMessage(MSG* msg) override;

  // Reads the controls into the record, stopping at the first invalid one
  // (which gets the focus unless silent). Fields the kind does not show
  // keep the record's values.
  bool readTemplate(bubbleTemplate& record, bool silent);
  // Shows the record; with setVisibility the kind's controls are shown and
  // the others hidden. A text style the store lacks becomes "Standard".
  void showTemplate(bubbleTemplate& record, bool setVisibility);
  // Reads silently, previews, updates the modified mark and the enables.
  void refresh();
  // The preview again, when the page is open and its values read.
  void redrawPreview();

  // The preview of a template: the frame, divider and texts of one scene;
  // one hit of the frame per ray direction (radians) into `hits`; with
  // `anchors` the anchor candidates (into `anchorPoints`), the chosen one
  // marked (an index past them becomes 0).
  void buildOutline(previewScene& scene, const bubbleTemplate& record, const std::vector<double>& directions,
                    GcGePoint2dArray& hits, bool anchors, int& chosen);
  // Every preview of the kind drawn and zoomed to its contents.
  void updatePreview(const bubbleTemplate& record);

  int kind() const;
  int anchorIndex = 0;
  GcGePoint2dArray anchorPoints;
  previewBtn previews[4];

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  void onTemplateChosen();
  void onNameKillFocus() {}
  void onSave();
  void onDelete();
  void onPreview(UINT id);
  void onShoulder(UINT id);
  void onRefresh() { refresh(); }
  LRESULT onAnchorSnapped(WPARAM, LPARAM point);
  DECLARE_MESSAGE_MAP()

 private:
  // The previews by control id (null for another id).
  previewBtn* preview(UINT id);
  // The choice preview clicked: the shoulder controls follow it.
  void choose(UINT id);
  void updateModifiedMark();
  void updateEnables();
  void mirror();
  void fillArrows();
  // The name of the combo's text without the marker, trimmed.
  CString shownName();
  void selectName(int index);

  bubbleData* store_;
  bool suppress_ = false;
  CComboBox nameBox_;
  comboLayerKeys textLayer_, bubbleLayer_;
  CComboBox textStyle_;
  comboEditBox textHeight_, widthFactor_, diffFactor_, size_, sizeMultiplier_, sideNum_, bubbleAngle_, angle_,
      leaderMarkSize_, holeWindow_, holeDoor_, leaderLeader_;
  arrowCombo leaderMark_;
  CMyGroupBox frames_[6];
  // The right press being timed: the preview's screen rectangle and when.
  RECT pressRect_{};
  DWORD pressTime_ = 0;
  bool pressed_ = false;
};
