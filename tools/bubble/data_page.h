// The data tab of the bubble dialog (template 330): the content of the
// bubble being placed or edited, i.e. its action, mask and description, an
// optional schema (an item of the schema library or the bubble's own
// geometry) and optional data rows (name, value).
//
// How the bubble dialog uses the page:
//   - Construct it with the store (`bubbleDataPage page(&store)`), set
//     store.dataPage = &page and add it to the sheet as the first tab.
//   - When the library tab exists too, hand it with `setLibrary` (its page,
//     its browser state and how it selects an entry by id text) before the
//     sheet opens; without it the page reads the schema library through a
//     browser state of its own.
//   - After every page exists (the sheet's OnInitDialog) call
//     `initContent()` once.
//   - Apply (OK, and with store.dialogAction = 3 when the tab is left) is
//     the page's `OnApply`: FALSE keeps the data tab shown.
//   - `showSchema(-1)` when the dialog switches tabs while the data tab is
//     first; `selectSchema(index)` when the user takes a schema on the
//     library tab; `refreshSchema()` after the library tab has put an item's
//     geometry into the store as own geometry (and emptied `schemaId`).
//   - The OK of the schema question reads and clears `schemaQuestion`.
// What the page hands back is in the store: the kept and current content
// (`keptContent`, `content`), the action code with the start tab and the
// measured row (`dialogAction`, `startTab`, `measuredRow`) when the page
// ends the dialog to pick or measure, and the schema for the drawing
// (`drawingSchemaId`, `drawingSchemaWidth`, `drawingSchemaHeight`).
//
// The page ends the dialog through the sheet's OK (WM_COMMAND IDOK to its
// parent) and switches tabs through the parent sheet.
#pragma once

#include <functional>
#include <memory>

#include "bubble/bubble_data.h"
#include "bubble/bubble_mask_data.h"
#include "bubble/library_browser.h"
#include "platform/afx/afx.h"
#include "shared/controls/combo_edit_box.h"
#include "shared/controls/multiline_list.h"
#include "shared/controls/owner_drawn_buttons.h"
#include "shared/controls/resize_layout.h"
#include "shared/preview/preview_button.h"

// A combo box whose items are drawn by its parent: DrawItem hands a
// WM_DRAWITEM message (wParam 0, lParam the DRAWITEMSTRUCT) to the
// parent's PreTranslateMessage.
class CColorComboBox : public CComboBox {
 public:
  void DrawItem(LPDRAWITEMSTRUCT item) override;
};

// What the data page uses of the library tab.
struct bubbleLibraryLink {
  CPropertyPage* page = nullptr;          // the tab, for switching to it
  bubbleDbSharedData* browser = nullptr;  // record cache, saving, the shown schema
  // Selects the entry of that id text on the tab (0 when found).
  std::function<int(const char* idText)> selectById;
};

class bubbleDataPage : public CPropertyPage {
 public:
  enum {
    IDD = 330,
    actionId = 1446,
    maskId = 1516,
    descriptionId = 1517,
    schemaEnabledId = 1518,
    schemaScaleId = 1529,
    dataEnabledId = 1530,
    listId = 1001,
    previewId = 1053,
    newActionId = 1519,
    pickId = 1520,
    saveSchemaId = 1522,
    insertSchemaId = 1523,
    showOnLibraryId = 1524,
    schemaNameId = 1521,
    schemaSizeId = 1528,
    captionSizeId = 1525,
    captionNameId = 1527,
  };
  // Commands of the data list's context menu.
  enum {
    cmdMaskDefaults = 40048,
    cmdNothing = 40054,
    cmdLoadData = 40060,
    cmdReadRows = 40064,
    cmdMeasure6 = 40066,
    cmdMeasure7 = 40067,
    cmdMeasure8 = 40069,
    cmdFloorLibrary = 40090,
    cmdMeasure9 = 40092,
  };
  // Strings: the schema folder, the new schema's title, the refused mask,
  // the refused description (two strings), the two delete questions, the
  // description held with other data, the list's captions.
  static constexpr UINT kSchemaFolder = 502;
  static constexpr UINT kNewSchemaTitle = 503;
  static constexpr UINT kBadMask = 506;
  static constexpr UINT kBadDescription = 507;
  static constexpr UINT kBadDescriptionHint = 629;
  static constexpr UINT kDeleteAction = 508;
  static constexpr UINT kDeleteDescription = 509;
  static constexpr UINT kOtherData = 542;
  static constexpr UINT kNameCaption = 566;
  static constexpr UINT kValueCaption = 571;
  static constexpr char kStateSection[] = "DATA_PAGE";
  // The context menu of the data list (its first sub-menu).
  static constexpr UINT kListMenu = 330;
  // The text colour of a description whose library record has another size.
  static constexpr COLORREF kOtherSizeColor = 0x0000FF;

  explicit bubbleDataPage(bubbleData* store);
  ~bubbleDataPage() override;

  void setLibrary(const bubbleLibraryLink& link) { library_ = link; }

  BOOL OnInitDialog() override;
  void initContent();
  BOOL OnApply() override;
  BOOL PreTranslateMessage(MSG* msg) override;

  // The schema panel.
  void showSchema(int index);
  void selectSchema(int index);
  void refreshSchema() { showSchema(-1); }
  void updateSchemaControls();
  void saveGeometryAsSchema();

  // Whether the mask may be used: the no-mask, or exactly one of &N and &L
  // before its comment.
  static bool maskValid(const char* mask);
  // The colour the description list draws its entry in (item data 0 for
  // list entries).
  COLORREF descriptionColor(const char* itemText, bool listEntry, COLORREF normal) const;

  // The working content, the shown schema's id text, and whether the
  // dialog's OK may ask the schema question.
  bubbleMaskData content;
  CString schemaId;
  bool schemaQuestion = true;
  // The rows of the data list (the list works on them).
  CStringArray rowNames;
  CStringArray rowValues;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  void onActionChanged();
  void onMaskChanged() { maskChanged(false); }
  void onMaskKillFocus();
  void onDescriptionChanged();
  void OnKillfocusCbDrawingDesc();
  void onNewAction();
  void onSchemaEnabled() { updateSchemaControls(); }
  void onPick();
  void onSaveSchema();
  void onInsertSchema();
  void onShowOnLibrary();
  void onSchemaScale() { showSchema(-1); }
  void onDataEnabled();
  void onListCommand(UINT id);
  void onFloorLibrary();
  void onMaskDefaults();
  void onLoadData();
  void OnSize(UINT type, int cx, int cy);
  void OnContextMenu(CWnd* window, CPoint point);
  LRESULT onRowsChanged(WPARAM column, LPARAM row);
  DECLARE_MESSAGE_MAP()

 private:
  // Filling and showing.
  void fillActions();
  void fillMasks();
  void fillDescriptions(bubbleMaskData& record, bool keepDescription);
  void showRecord(bubbleMaskData& record);
  void showDescription(const bubbleMaskData& record);
  void maskChanged(bool typed);
  // The description check of kill focus and apply; false after the message.
  bool checkDescription(const char* function, int line);
  // The controls into a record: action, mask, description, the flags, the
  // page's schema id, the rows without empty ones.
  void readControls(bubbleMaskData& record, bool* hadMarker = nullptr);
  void setDrawingSchema();
  void writeMeasurement();
  // The size row among the rows (-1 none).
  int sizeRow() const;
  void enableList();
  void deleteInOpenList(CComboBox& box);
  CPropertySheet* sheet() const;
  void pressOk();
  void endWithAction(int code);
  bubbleDbSharedData* browser();
  CString shownDescription() const;
  CString stored(const char* text) const;
  CString display(const char* text) const;
  CString selectedText(CComboBox& box) const;

  bubbleData* store_;
  bubbleLibraryLink library_;
  std::unique_ptr<bubbleDbSharedData> ownBrowser_;
  CComboBox actions_;
  comboEditBox masks_;
  CColorComboBox descriptions_;
  CMyCheckBtn schemaEnabled_, dataEnabled_;
  CButton schemaScale_;
  multilineList list_;
  previewBtn preview_;
  CMyGroupBox frames_[3];
  resizeLayout layout_;
  bool layoutReady_ = false;
  CString marker_;
  CString noMask_;
  CString sizeRowName_;
};

// Is a mask text usable on the data page (see bubbleDataPage::maskValid).
bool bubbleMaskValid(const char* mask);
