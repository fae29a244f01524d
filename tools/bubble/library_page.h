// The library tab of the bubble dialog (template 331): the schema library
// in the browser's tree and list (library_browser.h, library_controls.h),
// the preview and the info text of the selected item, and the commands on
// the library: new folder and item, edit, delete, move, import (from an
// exchange stream or another library, library_import.h), the filter, the
// view mode, using an item and taking an item's geometry from the drawing.
//
// The page lives in the bubble dialog, which hands it (setDialog) what the
// page needs of the dialog, and, when the dialog has a data page, the data
// page's side (setDataPage). Without a dialog the page behaves as in the
// full dialog with nothing to close; without a data page the branches that
// need one are left out.
#pragma once

#include "bubble/library_browser.h"
#include "bubble/library_controls.h"
#include "bubble/library_import.h"
#include "platform/afx/afx.h"
#include "shared/controls/combo_edit_box.h"
#include "shared/controls/resize_layout.h"
#include "shared/preview/preview_button.h"

class bubbleData;

// What the library page asks of the bubble dialog that holds it.
class bubbleLibraryDialogSide {
 public:
  virtual ~bubbleLibraryDialogSide() = default;
  // 0 the full dialog, 1 choosing a schema, 2 the library alone.
  virtual int dialogMode() const = 0;
  // The schema chosen in modes 1 and 2 (an item's id text).
  virtual CString& chosenSchema() = 0;
  // The dialog's OK button.
  virtual void enableOk(bool enable) = 0;
  // Closes the dialog as its OK does.
  virtual void closeWithOk() = 0;
};

// What the library page asks of the data page beside it.
class bubbleLibraryDataSide {
 public:
  virtual ~bubbleLibraryDataSide() = default;
  // The data page takes the library item (its numeric id) as its schema.
  virtual void selectSchema(int id) = 0;
  // The data page's schema id text is emptied (the store's own geometry
  // replaces it) and its schema panel shows the store again.
  virtual void clearSchemaId() = 0;
  virtual void refreshSchema() = 0;
  // Asked before a library entry is deleted.
  virtual bool agreeToDelete(int id) = 0;
};

class bubbleLibraryPage : public CPropertyPage {
 public:
  enum {
    IDD = 331,
    treeId = 1509,
    listId = 1001,
    previewId = 1053,
    infoId = 1453,
    showPreviewId = 1513,
    showInfoId = 1514,
    viewMenuId = 1466,
    editId = 1462,
    newItemId = 1460,
    newFolderId = 1459,
    importId = 1457,
    deleteId = 1461,
    filterId = 1449,
    filterOnId = 1507,
  };
  // Menu 122: the context menu of the tree and the list, the view menu.
  static constexpr UINT kMenu = 122;
  static constexpr int kContextMenu = 6;
  static constexpr int kViewMenu = 7;
  enum {
    cmdNewItem = 40039,
    cmdDelete = 40040,
    cmdNewFolder = 40041,
    cmdEdit = 40042,
    cmdLargeIcons = 40043,
    cmdMediumIcons = 40044,
    cmdDetails = 40045,
    cmdTakeGeometry = 40046,
    cmdUse = 40071,
    cmdMoveUp = 40087,
    cmdMoveDown = 40088,
  };
  static constexpr char kStateSection[] = "LIBRARY_PAGE";
  static constexpr char kLayoutKey[] = "RESIZE";
  static constexpr int kFilterLength = 50;
  // Posted by no part of this system; answered with 0.
  static constexpr UINT kQuietMessage = 0x8000 + 300;

  // The schema library and the store (neither owned).
  bubbleLibraryPage(kvzDatabase::Database* database, bubbleData* store);
  ~bubbleLibraryPage() override;

  void setDialog(bubbleLibraryDialogSide* dialog) { dialog_ = dialog; }
  void setDataPage(bubbleLibraryDataSide* dataPage) { dataPage_ = dataPage; }

  BOOL OnInitDialog() override;
  // Called by the bubble dialog after its own initialisation: finishes the
  // action the dialog was closed for, selects the chosen schema, restores
  // the layout.
  void startUp();
  BOOL OnApply() override;
  BOOL PreTranslateMessage(MSG* msg) override;

  // Offered to the data page: the entry of the id text selected in the
  // tree (0), or the library's failure code.
  int selectByIdText(const char* idText);
  // The browser's state (records, newItemId, saveItem, the data page's
  // shown schema).
  bubbleDbSharedData& shared() { return shared_; }

  // The library import (library_page_import.cpp): the answers remembered
  // for questions 17 and 18 during one import (0 ask, 1 yes, 2 no to all),
  // and the running import dialog, parent of the questions.
  int rememberedAnswers[2] = {0, 0};
  CWnd* runningImport = nullptr;
  // The question callback of the copy from another library.
  static int importQuestion(kvzDatabase::TItemInfo& info);

  // The browser's callbacks.
  static bool confirmDelete(void* page, int id);
  static void selectionChanged(void* page, int id);

 protected:
  void DoDataExchange(CDataExchange* dx) override;

  void OnSize(UINT type, int width, int height);
  void OnMouseMove(UINT flags, CPoint point);
  void OnLButtonDown(UINT flags, CPoint point);
  void OnLButtonUp(UINT flags, CPoint point);
  BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message);
  void OnCaptureChanged(CWnd* window);
  LRESULT onQuietMessage(WPARAM, LPARAM) { return 0; }

  void onShowPreview();
  void onShowInfo();
  void onViewMenu();
  void onEditButton();
  void onNewItemButton();
  void onNewFolderButton();
  void onDeleteButton();
  void onImport();
  void onFilter();
  void onTreeDoubleClick(NMHDR*, LRESULT* result);
  void onListDoubleClick(NMHDR*, LRESULT* result);
  void onTreeRightClick(NMHDR*, LRESULT* result);
  void onListRightClick(NMHDR*, LRESULT* result);

  void newItem();
  void newFolder();
  void editEntry();
  void deleteEntry();
  void useEntry();
  void takeGeometry();
  void moveUp();
  void moveDown();
  void viewLarge();
  void viewMedium();
  void viewDetails();
  DECLARE_MESSAGE_MAP()

 private:
  int mode() const { return dialog_ ? dialog_->dialogMode() : 0; }
  void enableDialogOk(bool enable) {
    if (dialog_) dialog_->enableOk(enable);
  }
  // The context from the tree's caret; false without one.
  bool contextFromCaret();
  void contextMenu();
  void setViewSetting(int setting);
  // Shows or hides the preview and info panes by their check boxes.
  void applyPreviewPane();
  void applyInfoPane();
  void settle(CPoint point);
  void showInfo(int id);
  // The selection buffer's entities as the store's schema geometry (id -1)
  // or a library item's.
  void takeGeometryFor(int id, bool toStore);
  // Runs the import of a file: a stream, else a library database.
  void importFile(const CString& path);

  bubbleDbSharedData shared_;
  int contextId_ = -1;
  HTREEITEM contextItem_ = nullptr;
  int contextIndex_ = -1;
  int contextSource_ = 0;  // 0 the tree, 1 the list
  CToolTipCtrl tooltip_;
  bubbleDbTree tree_;
  bubbleDbList list_;
  previewBtn preview_;
  CStatic info_;
  CButton showPreview_, showInfo_, viewMenu_, edit_, newItem_, newFolder_, import_, delete_, filterOn_;
  comboEditBox filter_;
  bubbleData* store_;
  resizeLayout layout_;
  bubbleLibraryDialogSide* dialog_ = nullptr;
  bubbleLibraryDataSide* dataPage_ = nullptr;
};
