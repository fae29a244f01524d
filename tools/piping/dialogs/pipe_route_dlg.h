// The frame shared by the route dialogs: the route's preview (1053), the
// pipe types of the profession as a check list (1261; the ticked ones are
// the bundle drawn side by side), the spacing of the bundle (1516), the
// erase switch (1260) and the editing of the pieces picked in the preview
// through the property boxes of the dialog. Each dialog adds its boxes,
// their settings and its draw button (1028).
//
// The dialog works on the command's route data; draw ends it with 1,
// cancel with 2, a selection without a route with 3 (after message 333).
#pragma once

#include "piping/route/route_command.h"
#include "piping/route/route_data.h"
#include "piping/route/route_piece.h"
#include "platform/afx/afx.h"
#include "shared/controls/combo_edit_box.h"
#include "shared/controls/owner_drawn_buttons.h"
#include "shared/controls/resize_layout.h"
#include "shared/preview/preview_button.h"

#include <vector>

class pipeRouteDlg : public CDialog {
 public:
  enum {
    helpId = 3,
    drawId = 1028,
    previewId = 1053,
    eraseId = 1260,
    typeListId = 1261,
    straightRunsId = 1270,
    applyAllId = 1271,
    spacingBoxId = 1516,
  };
  // Posted by the type list when a tick may have changed.
  static constexpr UINT kTypeListMessage = WM_USER + 1;

  // defaultsLetter: the letter of the defaults piece (0 for none).
  pipeRouteDlg(UINT templateId, pipeDrawData& data, CWnd* parent, char defaultsLetter);

  // Apply: the boxes' values to the selected pieces (or to the defaults
  // while nothing is selected); the dialog stays.
  void OnOK() override;
  BOOL PreTranslateMessage(MSG* msg) override;
  BOOL DestroyWindow() override;

  // The preview rebuilt: pipes built, the route drawn into the scene with
  // the flags (7 on opening, 6 after a change).
  void refreshPreview(int flags);
  // The boxes into the piece (a box without a valid value leaves the
  // varies marker); the piece shown in the boxes; the boxes' state loaded
  // (save false) or saved.
  virtual void readControls(pipeDrawData::piece& p) = 0;
  virtual void showPiece(const pipeDrawData::piece& p) = 0;
  virtual void storeSettings(bool save) = 0;

  previewBtn& preview() { return preview_; }

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  virtual const char* helpTopic() const = 0;
  // The frame's part of the opening: icon, the group frames and the layout
  // records (the preview stretches, the erase switch moves down, the type
  // list grows down and moves right, the rest moves with the lower right
  // corner), the size captured and the saved window position restored;
  // then, after the dialog's own settings, the type list, the defaults, the
  // selection read (false: the dialog has ended with 3).
  void initIcon();
  bool readRoute();
  void spacingToBox();
  // The draw button's common start: false (message 339) without a type;
  // else the preview's selection cleared.
  bool beginDraw();

  // --- The frame's window: layout, menus, the preview's drag modes ------
  enum {
    typeGroupId = 1272,
    groupId2 = 1273,
    groupId3 = 1279,
    dialogStaticId = 1517,
  };
  enum : UINT {
    selectCommand = 40022,
    panCommand = 40019,
    zoomCommand = 40020,
    zoomExtentsCommand = 40021,
    typeUpCommand = 40102,
    typeDownCommand = 40103,
  };
  // The menu of the context menus and its sub-menus for the preview and
  // for the type list.
  static constexpr UINT kContextMenu = 122;
  static constexpr int kPreviewSubMenu = 4;
  static constexpr int kTypeListSubMenu = 10;
  // The wait window of a preview rebuild shows after this long.
  static constexpr unsigned kWaitDelay = 500;

  // The frame's window position in the option store of the section.
  void storeWindowPosition(bool save);
  void OnSize(UINT type, int width, int height);
  void OnGetMinMaxInfo(MINMAXINFO* info);
  void OnContextMenu(CWnd* window, CPoint point);
  BOOL OnHelpInfo(HELPINFO* info);
  LRESULT onQueryHandled(WPARAM, LPARAM) { return 1; }
  void onTypeHighlighted();
  void onDragSelect() { preview_.setLeftDragAction(0); }
  void onDragPan() { preview_.setLeftDragAction(1); }
  void onDragZoom() { preview_.setLeftDragAction(2); }
  void onZoomExtents() { preview_.zoomExtents(0.05); }
  void onTypeUp() { moveHighlightedType(false); }
  void onTypeDown() { moveHighlightedType(true); }
  void moveHighlightedType(bool down);

  resizeLayout layout_;
  CMyGroupBox groups_[3] = {CMyGroupBox(4, 0), CMyGroupBox(4, 0), CMyGroupBox(4, 0)};
  // The underline box's history as the list "UNDERLINE_DESC_SL" of kvz.ini
  // [DIM_DESC_<letter>].
  void storeUnderline(comboEditBox& box, bool save);

  // Units of measure (the plumbing, air and heating dialogs keep one
  // dimension per unit). The dimension box's key: "DIMENSIONS_%u" with the
  // unit's index in the element table, else "DIMENSIONS_USER".
  CString dimensionKey(const CString& unit) const;
  // The dimension box read under the unit's key; a unit of the table
  // offers its dimension list, the first of them when the box is empty.
  void loadDimension(prf_store2& store, comboEditBox& dimension, const CString& unit);
  // The unit box read ("UNITS") with the table's unit names as its
  // history, the first of them when the box is empty; answers the unit
  // shown.
  CString loadUnits(prf_store2& store, comboEditBox& units);

  // Apply to all: the boxes' values to every piece.
  virtual void onApplyToAll();
  void onStraightRuns();
  void onSpacing();
  void onPropertyLeft() { OnOK(); }
  void onTypeChecked();
  void onTypeDoubleClick();
  void onHelp();
  // The preview's selection changed: showSelection(6).
  virtual LRESULT onSelectionChanged(WPARAM, LPARAM);
  // The selected pieces shown in the boxes (the defaults while none is
  // selected); picked direction markers alone turn their curves round and
  // the preview is refreshed with the flags.
  void showSelection(int reverseFlags);
  // Called by refreshPreview after the selection is cleared, before the
  // pipes are built.
  virtual void afterSelectionCleared() {}
  // The preview's selected ids; the ids selected instead.
  std::vector<previewEntityId> selectedIds();
  void selectOnly(const std::vector<previewEntityId>& ids);
  void selectedPieces(pipeDrawData::pieceList& pieces, GcGeCurve2dPtrArray& curves);
  DECLARE_MESSAGE_MAP()

  pipeDrawData& data_;
  CString section_;
  pipeDrawData::piece defaults_;
  bool defaultsShown_ = true;
  previewBtn preview_;
  CCheckListBox types_;
  comboEditBox spacing_{20};
  CButton erase_;

 private:
  void selectIds(const pipeDrawData::pieceList& pieces);
};

// A maker of the route commands' dialog of the class (its constructor
// takes the route data and the parent).
template <class Dialog>
routeDialogMaker routeDialogMakerOf() {
  return [](pipeDrawData& data, HWND parent) -> std::unique_ptr<routeCommandDialog> {
    struct runner : routeCommandDialog {
      runner(pipeDrawData& d, HWND p) : dialog(d, CWnd::FromHandle(p)) {}
      int DoModal() override { return int(dialog.DoModal()); }
      Dialog dialog;
    };
    return std::make_unique<runner>(data, parent);
  };
}
