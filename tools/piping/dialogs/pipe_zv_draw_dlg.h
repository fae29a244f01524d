// The route dialog of the plumbing (Z) and air (V) professions (template
// 188): the route's preview, the pipe types of the profession as a check
// list (the ticked ones are the bundle drawn side by side), the spacing of
// the bundle, and the properties of the pieces picked in the preview (unit,
// material, dimension, branch and underline descriptions, height), the
// reductions and the switches of the source curves and descriptions.
//
// The dialog works on the command's route data; the draw button ends it
// with 1, cancel with 2, a selection without a route with 3 (after message
// 333). Its boxes are kept in pipe_draw.ini [pipeDrawDlgZ] / [pipeDrawDlgV].
#pragma once

#include "piping/route/route_command.h"
#include "piping/route/route_data.h"
#include "piping/route/route_piece.h"
#include "platform/afx/afx.h"
#include "shared/controls/combo_edit_box.h"
#include "shared/preview/preview_button.h"

class pipeZVdrawDlg : public CDialog {
 public:
  enum {
    IDD = 188,
    helpId = 3,
    drawId = 1028,
    previewId = 1053,
    eraseId = 1260,
    typeListId = 1261,
    branchBoxId = 1263,
    heightBoxId = 1264,
    unitBoxId = 1266,
    branchDrawId = 1267,
    reductionOffsetId = 1268,
    straightRunsId = 1270,
    applyAllId = 1271,
    underlineBoxId = 1285,
    materialBoxId = 1047,
    dimensionBoxId = 1048,
    reductionPaintId = 1492,
    reductionLabelId = 1504,
    spacingBoxId = 1516,
  };
  // Posted by the type list when a tick may have changed.
  static constexpr UINT kTypeListMessage = WM_USER + 1;

  pipeZVdrawDlg(pipeDrawData& data, CWnd* parent);

  BOOL OnInitDialog() override;
  // Apply: the boxes' values to the selected pieces (or to the defaults
  // while nothing is selected); the dialog stays.
  void OnOK() override;
  BOOL PreTranslateMessage(MSG* msg) override;
  BOOL DestroyWindow() override;

  // The preview rebuilt: pipes built, the route drawn into the scene with
  // the flags (7 on opening, 6 after a change).
  void refreshPreview(int flags);
  // The boxes into the piece (a box without a valid value leaves the
  // varies marker).
  void readControls(pipeDrawData::piece& p);
  void showPiece(const pipeDrawData::piece& p);
  // Loads (save false) or saves the boxes' state.
  void storeSettings(bool save);

  previewBtn& preview() { return preview_; }

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  void onDraw();
  void onApplyToAll();
  void onStraightRuns();
  void onSpacing();
  void onPropertyLeft();
  void onReductionPaint();
  void onTypeChecked();
  void onTypeDoubleClick();
  void onHelp();
  LRESULT onSelectionChanged(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()

 private:
  void selectedPieces(pipeDrawData::pieceList& pieces, GcGeCurve2dPtrArray& curves);
  void selectIds(const pipeDrawData::pieceList& pieces);
  void spacingToBox();

  pipeDrawData& data_;
  CString section_;
  pipeDrawData::piece defaults_;
  bool defaultsShown_ = true;
  previewBtn preview_;
  CCheckListBox types_;
  comboEditBox spacing_{20};
  comboEditBox units_{100}, material_{100}, dimension_{100}, branch_{20}, underline_{100},
      height_{20}, reductionOffset_{100};
  CButton erase_, branchDraw_, reductionPaint_;
};

// The dialog of the route commands Z and V.
routeDialogMaker zvRouteDialogMaker();
