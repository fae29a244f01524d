// The beams-and-fillings page of the ceiling dialog: the beam library in use
// (precast or steel) and the filling library as group combos with item
// lists and their remembered active items, the preview of the layout where
// rows and elements are selected, the row operations (insert beam, filling
// and space rows after the selected row, the automatic fill, copy, delete,
// change of filling), measuring, the row distance, the library editors with
// their pick round trips, and the in-place edits of a bearing, a space
// width or a position along the row over the preview.
#pragma once

#include <vector>

#include "ceiling/dialogs/ceiling_pages.h"
#include "shared/controls/combo_edit_box.h"
#include "shared/controls/db_item_list.h"
#include "shared/controls/owner_drawn_buttons.h"
#include "shared/controls/resize_layout.h"
#include "shared/preview/preview_button.h"

class ceilingDatabase;

class ceilingBeamAndFillingTab : public ceilingPage {
 public:
  enum {
    IDD = 120,
    kPreviewId = 1053,
    kPrecastId = 1093,
    kSteelId = 1094,
    kBeamGroupsId = 1096,
    kBeamListId = 1114,
    kPrecastNoteId = 1209,
    kBeamLibraryId = 1098,
    kFillingGroupsId = 1100,
    kFillingListId = 1101,
    kFillingLibraryId = 1102,
    kLongerIntervalId = 1187,
    kDescriptionId = 1109,
    kInsertBeamId = 1099,
    kInsertFillingId = 1103,
    kInsertSpaceId = 1104,
    kAutoFillId = 1105,
    kCopyId = 1106,
    kDeleteId = 1107,
    kChangeFillingId = 1108,
    kEditorId = 1121,
    kBeamLabelId = 1110,
    kFillingLabelId = 1113,
    kBeamFrameId = 1111,
    kFillingFrameId = 1112,
  };
  // Commands of the buttons' menu twins and the context menu.
  enum : UINT {
    kCmDeletePositions = 40006,
    kCmDeleteRows = 40007,
    kCmCopy = 40008,
    kCmInsertBeam = 40009,
    kCmInsertFilling = 40010,
    kCmInsertSpace = 40011,
    kCmChangeFilling = 40012,
    kCmSpaceWidth = 40013,
    kCmBeamBearing = 40014,
    kCmRowDistance = 40015,
    kCmLeftPan = 40019,
    kCmLeftZoom = 40020,
    kCmZoomExtents = 40021,
    kCmLeftNormal = 40022,
    kCmSpaceThenBeam = 40023,
    kCmMeasure = 40096,
    kCmPreviewFull = 40098,
    kCmMoveAlong = 40099,
    kCmAutoFill = 161,
  };
  // The replies of the ceiling dialog after a pick for a library shape.
  enum : UINT {
    kFillingShapeReply = 0x8001,
    kBeamShapeReply = 0x8002,
    kFillingGroupShapeReply = 0x8003,
    kBeamGroupShapeReply = 0x8004,
  };
  // The kinds of the in-place edit.
  enum editKind { kEditNone = 0, kEditBearing = 1, kEditSpaceWidth = 2, kEditMove = 3 };
  static constexpr const char* kSection = "ceilingBeamAndFillingTab";

  explicit ceilingBeamAndFillingTab(ceilingData& data);

  BOOL OnApply() override;
  void OnReset() override;
  BOOL PreTranslateMessage(MSG* msg) override;

  // The lists, combos and preview from the data; reload reads the active
  // items from the settings.
  void refreshTab(bool repaint, bool reload);
  void activeItemsState(bool save);
  // The preview's selection as positions of the tree, in selection order.
  std::vector<ceilingPosItem*> selectedPositions() const;
  bool steelMode() const { return (data_.settingsBits & ceilingData::kActiveBeamLibraryMask) == 1; }

  // The row operations; each answers 0 or its result code.
  int insertBeamRow(bool fixedType);
  int insertFillingRow();
  int insertSpaceRow(double width);
  int autoFill();
  int copyRows();
  int deletePositions(bool wholeRows);
  int changeFilling();
  void rowDistance();

  // The library editors (the results handled as the buttons do).
  void editBeamLibrary(dbItem* preselect = nullptr, int pickedCode = 0);
  void editFillingLibrary(dbItem* preselect = nullptr, int pickedCode = 0);

  // ---- in-place edits over the preview ----
  void OnCmBeamBearing();
  void OnCmSpaceWidth();
  void OnCmMoveY();
  void placePreviewEdit(CPoint cursor, const GcGePoint2d& anchor, bool leader, bool show);
  void endPreviewEdit();
  void savePreviewEdit();
  // The cursor of the context menu in screen coordinates and in the drawing.
  CPoint editCursor;
  GcGePoint2d editCursorPoint;

  previewBtn preview;
  CComboBox beamGroups;
  CComboBox fillingGroups;
  dbItemList beamList;
  dbItemList fillingList;
  comboEditBox editor;
  CMyGroupBox frames[2];
  resizeLayout layout;
  CToolTipCtrl toolTips;
  CImageList beamImages;
  CImageList fillingImages;

  dbItem* activeBeam = nullptr;
  dbItem* activeFilling = nullptr;
  bool measuring = false;
  GcGePoint2d firstMeasurePoint;

  // The in-place edit.
  int editKind = kEditNone;
  GcGePoint2d editPoint;
  double editShownValue = 0;
  double editExactValue = 0;
  bool editReversed = false;
  std::vector<ceilingPosItem*> editedPositions;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  void OnSize(UINT type, int cx, int cy);
  void OnDestroy();
  void OnContextMenu(CWnd* window, CPoint point);
  LRESULT OnSelectionChanged(WPARAM, LPARAM);
  LRESULT OnPickedPoint(WPARAM, LPARAM point);
  LRESULT onShapeReply(UINT message, WPARAM picked, LPARAM item);
  LRESULT onFillingShape(WPARAM w, LPARAM l) { return onShapeReply(kFillingShapeReply, w, l); }
  LRESULT onBeamShape(WPARAM w, LPARAM l) { return onShapeReply(kBeamShapeReply, w, l); }
  LRESULT onFillingGroupShape(WPARAM w, LPARAM l) { return onShapeReply(kFillingGroupShapeReply, w, l); }
  LRESULT onBeamGroupShape(WPARAM w, LPARAM l) { return onShapeReply(kBeamGroupShapeReply, w, l); }
  void onPrecast() { onBeamLibrary(0); }
  void onSteel() { onBeamLibrary(1); }
  void onBeamLibrary(int library);
  void onBeamGroupChanged();
  void onFillingGroupChanged();
  void onBeamDropDown() { widenDropDown(beamGroups); }
  void onFillingDropDown() { widenDropDown(fillingGroups); }
  void onBeamItemChanged(NMHDR* header, LRESULT* result);
  void onFillingItemChanged(NMHDR* header, LRESULT* result);
  void onBeamLibraryButton() { editBeamLibrary(); }
  void onFillingLibraryButton() { editFillingLibrary(); }
  void onInsertBeam() { insertBeamRow(false); }
  void onInsertFilling() { insertFillingRow(); }
  void onInsertSpace() { insertSpaceRow(100); }
  void onSpaceThenBeam();
  void onAutoFill() { autoFill(); }
  void onCopy() { copyRows(); }
  void onDeletePositions() { deletePositions(false); }
  void onDeleteRows() { deletePositions(true); }
  void onChangeFilling() { changeFilling(); }
  void onDescription();
  void onLongerInterval();
  void onRowDistance() { rowDistance(); }
  void onPreviewFull();
  void onLeftNormal() { preview.setLeftDragAction(0); }
  void onLeftPan() { preview.setLeftDragAction(1); }
  void onLeftZoom() { preview.setLeftDragAction(2); }
  void onZoomExtents();
  void onMeasure();
  void onEditorKillFocus() { endPreviewEdit(); }
  DECLARE_MESSAGE_MAP()

 private:
  // The reference row of an insertion (null: append); false when the user
  // said No to the question of several rows.
  bool insertionRow(UINT operationText, ceilingPosItem*& reference);
  // Lays the row with `lay` and links it after the reference row.
  template <class Lay>
  int insertRow(ceilingPosItem* reference, UINT failureText, bool beamRow, Lay lay);
  void fillGroups(CComboBox& combo, dbItem& root, dbItem*& active, bool reload);
  void showGroupItems(CComboBox& combo, dbItemList& list, dbItem*& active, bool beams);
  void widenDropDown(CComboBox& combo);
  void rebuildPreview(int flags);
  void redrawLists();
  void showResult(UINT text, int code);
  int runEditor(dbItem& root, int mode, dbItem* active, dbItem* preselect, int pickedCode,
                bool readOnly, ceilingDatabase** out);
  void clearEditLeaders();
};
