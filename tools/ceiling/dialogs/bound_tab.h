// The boundary page of the ceiling dialog: the boundaries picked through
// the dialog's pick actions, the origin (a clicked snap point) and the X
// axis (angle box, the arrows in the preview), and in panels mode an
// offset and a tag per boundary edge, with undo of boundary changes.
// Everything it edits belongs to the ceilingData.
#pragma once

#include <vector>

#include "ceiling/dialogs/ceiling_pages.h"
#include "shared/controls/combo_edit_box.h"
#include "shared/controls/owner_drawn_buttons.h"
#include "shared/controls/resize_layout.h"
#include "shared/preview/preview_button.h"

class ceilingBoundTab : public ceilingPage {
 public:
  enum {
    IDD = 119,
    kPreviewId = 1053,
    kBoundaryObjectsId = 1089,
    kBoundaryPointsId = 1090,
    kReferenceObjectsId = 1103,
    kReferencePointsId = 1102,
    kOriginId = 1091,
    kAngleId = 1088,
    kUndoId = 1096,
    kOffsetId = 1095,
    kOffsetSelectedId = 1093,
    kOffsetAllId = 1094,
    kTagSelectedId = 1300,
    kUntagSelectedId = 1301,
    kTagAllId = 1302,
    kUntagAllId = 1303,
    kBoundaryGroupId = 1092,
    kAxisGroupId = 1097,
    kReferenceGroupId = 1104,
    kOffsetGroupId = 1174,
    kTagGroupId = 1175,
  };
  // Strings of the resource module.
  static constexpr UINT kMixedText = 260;
  static constexpr UINT kOffsetFailed = 280;

  explicit ceilingBoundTab(ceilingData& data);

  BOOL OnApply() override;
  void OnReset() override;
  BOOL PreTranslateMessage(MSG* msg) override;

  // The angle box's angle as the X axis; false (focus back in the box) when
  // it holds no valid number.
  bool applyAngle();
  void updateControls();
  // The selected outline edges (the selection without the fixed ids).
  std::vector<const GcGeCurve2d*> selectedEdges() const;
  // The page's refresh flags: the panels or the beams set, with the zoom.
  int refreshFlags(bool zoom) const;

  previewBtn preview;
  comboEditBox angleBox;
  comboEditBox offsetBox;
  CMyGroupBox groups[5];
  resizeLayout layout;
  CToolTipCtrl toolTips;
  // The offset box's value before an edge selection replaced it.
  double heldDistance = 0;
  bool distanceHeld = false;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  void OnSize(UINT type, int cx, int cy);
  void OnDestroy();
  void OnContextMenu(CWnd* window, CPoint point);
  LRESULT onSnapPoint(WPARAM, LPARAM point);
  LRESULT onSelectionChanged(WPARAM, LPARAM);
  void onPick(int action);
  void onBoundaryObjects() { onPick(1); }
  void onBoundaryPoints() { onPick(2); }
  void onReferenceObjects() { onPick(3); }
  void onReferencePoints() { onPick(4); }
  void onOrigin() { onPick(5); }
  void onAngle() { applyAngle(); }
  void onUndo();
  void onOffset(bool all);
  void onOffsetSelected() { onOffset(false); }
  void onOffsetAll() { onOffset(true); }
  void onTags(bool set, bool all);
  void onTagSelected() { onTags(true, false); }
  void onUntagSelected() { onTags(false, false); }
  void onTagAll() { onTags(true, true); }
  void onUntagAll() { onTags(false, true); }
  void onLeftNormal();
  void onLeftPan();
  void onLeftZoom();
  void onZoomExtents();
  DECLARE_MESSAGE_MAP()

 private:
  bool panelsMode() const { return (data_.modeFlags & ceilingData::kPanelsMode) != 0; }
  void rebuild();
  // The origin as the preview's one extra snap point.
  void offerOrigin();
  void saveBoxes();
};
