// The panels page of the ceiling dialog: where the panels come from (a
// group of the panel library, the user's own size, or automatic panels),
// the panel action that names and counts them with the next panel number,
// the laying options, and the row operations on the layout shown in the
// preview: panel rows and space rows inserted after the selected row,
// positions and rows deleted, a space row's width edited in place, the
// distance of two rows, measuring, and the automatic fill of every free
// strip (panels_fill.cpp).
//
// Every change goes through the panel layout operations of the ceilingData;
// the page draws nothing into the drawing.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "ceiling/dialogs/ceiling_pages.h"
#include "ceiling/model/pending_panel_row.h"
#include "shared/controls/combo_edit_box.h"
#include "shared/controls/db_item_list.h"
#include "shared/controls/owner_drawn_buttons.h"
#include "shared/controls/resize_layout.h"
#include "shared/preview/preview_button.h"

class waitDlg;

// The choice of the panel refill dialog for one automatic panel: a library
// panel, or a name and thickness for its own record; none (cancelled or
// nothing chosen) removes the panel.
struct panelRefillAnswer {
  panelsItem* libraryPanel = nullptr;
  bool newPanel = false;
  std::string name;
  double thickness = 0;
};

class ceilingPanelsTab : public ceilingPage {
 public:
  enum {
    IDD = 148,
    kPreviewId = 1053,
    kLibraryRadioId = 1168,
    kOwnSizeRadioId = 1169,
    kAutomaticRadioId = 1218,
    kGroupComboId = 1184,
    kFilterId = 1100,
    kPanelListId = 1206,
    kFixedLengthStaticId = 1221,
    kPanelLibraryId = 1182,
    kOwnWidthId = 1103,
    kOwnThicknessId = 1099,
    kOwnNameId = 1097,
    kOwnTypeNameId = 1098,
    kLengthToleranceId = 1211,
    kActionComboId = 1180,
    kNewActionId = 1224,
    kActionLibraryId = 1179,
    kNumberId = 1171,
    kMaskStaticId = 1176,
    kLongerIntervalId = 1301,
    kTrimId = 1172,
    kDescriptionId = 1109,
    kInsertPanelRowId = 1120,
    kInsertSpaceId = 1104,
    kDeleteId = 1123,
    kAutoFillId = 1105,
    kSpaceWidthEditId = 1121,
  };
  // Menu commands of the preview's context menu (and command 161).
  enum : UINT {
    kCmDelete = 40006,
    kCmDeleteRows = 40007,
    kCmInsertSpace = 40011,
    kCmSpaceWidth = 40013,
    kCmRowDistance = 40015,
    kCmInsertPanelRow = 40016,
    kCmLeftPan = 40019,
    kCmLeftZoom = 40020,
    kCmZoomExtents = 40021,
    kCmLeftNormal = 40022,
    kCmMeasure = 40096,
    kCmAutoFill = 161,
  };
  // Panel sources (bits 4-7 of settingsBits).
  enum { kSourceLibrary = 0, kSourceOwnSize = 1, kSourceAutomatic = 2 };

  explicit ceilingPanelsTab(ceilingData& data);
  ~ceilingPanelsTab() override;

  BOOL OnApply() override;
  void OnReset() override;
  BOOL PreTranslateMessage(MSG* msg) override;

  // Fills the controls from the ceiling data; with repaint the preview is
  // rebuilt (fully, with zoom, with fullPreview).
  void refreshTab(bool repaint, bool reloadSettings, bool fullPreview);
  // The page's settings in section "ceilingPanelsTab" (save or load).
  void activeItemsState(bool save);
  // The panel chosen by the source; none when it cannot be formed.
  std::optional<panelChoice> chosenPanel();
  // The number box shows the next free number of the active action.
  void renumber();
  // The row after which a row goes (null: at the end), or false when the
  // user refused the question for several selected positions.
  bool insertionRow(UINT question, ceilingPosItem*& row);
  void insertPanelRow();
  void insertSpaceRow();
  void deletePositions(bool wholeRows);
  void endPreviewEdit();
  // The selected positions (the fixed ids left out).
  std::vector<ceilingPosItem*> selectedPositions() const;
  int panelSource() const { return int((data_.settingsBits & ceilingData::kActivePanelViewMask) >> 4); }

  // The automatic fill (panels_fill.cpp).
  void autoFill();
  void collectFillSpaces(std::vector<ceilingPosItem*>& rows, std::vector<double>& widths,
                         std::vector<GcGePoint2d>& starts, std::vector<GcGeVector2d>& steps) const;
  bool fillSpace(ceilingPosItem* row, const GcGePoint2d& start, const GcGeVector2d& step,
                 double accumulated, double total, double stripWidth, int& layoutCode,
                 int& placementCode, waitDlg& wait, const panelChoice* chosen, int& rowsPlaced);
  // Asks the user what becomes of an automatic panel that matched nothing
  // (the panel refill dialog).
  panelRefillAnswer askRefill(double width, double length, double thickness);

  previewBtn preview;
  CMyRadioBtn sourceRadios[3];
  comboEditBox filterBox;
  dbItemList panelList;
  CImageList listImages;
  comboEditBox ownWidthBox, ownThicknessBox, ownNameBox, ownTypeNameBox;
  comboEditBox toleranceBox;
  comboEditBox spaceWidthEditor;
  CMyGroupBox groups[3];
  resizeLayout layout;
  CToolTipCtrl toolTips;

  panelsItem* activePanel = nullptr;
  panelsTypeItem* activeGroup = nullptr;
  pendingPanelRow pending;
  bool firstPointTaken = false;
  GcGePoint2d firstPoint{0, 0};
  int editKind = 0;
  double editShownWidth = 0;
  std::vector<ceilingPosItem*> editedRows;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  void OnSize(UINT type, int cx, int cy);
  void OnDestroy();
  void OnContextMenu(CWnd* window, CPoint point);
  LRESULT onSelectionChanged(WPARAM, LPARAM);
  LRESULT onPickedPoint(WPARAM, LPARAM point);
  void onSource();
  void onTrim();
  void onLongerInterval();
  void onGroupChanged();
  void onGroupDropDown();
  void onFilter();
  void onPanelChanged(NMHDR* header, LRESULT* result);
  void onActionChanged();
  void onNewAction();
  void onActionLibrary();
  void onPanelLibrary();
  void onDescription();
  void onNumberKillFocus() { renumber(); }
  void onToleranceKillFocus();
  void onInsertPanelRow() { insertPanelRow(); }
  void onInsertSpace() { insertSpaceRow(); }
  void onDelete() { deletePositions(false); }
  void onDeleteRows() { deletePositions(true); }
  void onAutoFill() { autoFill(); }
  void onSpaceWidth();
  void onSpaceEditKillFocus() { endPreviewEdit(); }
  void onRowDistance();
  void onMeasure();
  void onLeftNormal() { preview.setLeftDragAction(0); }
  void onLeftPan() { preview.setLeftDragAction(1); }
  void onLeftZoom() { preview.setLeftDragAction(2); }
  void onZoomExtents();
  DECLARE_MESSAGE_MAP()

 private:
  // The layout code or placement code of an operation in a message box.
  void reportCode(UINT operation, const std::string& codeText, UINT icon = MB_ICONERROR);
  void rebuildPreview(int flags);
  void enable(int id, bool on);
  void show(int id, bool on);
  // The next free mark from the number (false without one).
  bool nextFreeMark(unsigned start, std::string& mark) const;
  // The number box's integer (false when it does not read).
  bool numberBoxValue(unsigned& number);
  void checkTree();
};
