// The tile library dialog (template 315): the library as a tree of folders
// and tiling types with a preview of the selected type's picture, the
// editing of the tree from its context menu, and the choice of a tiling
// type for the tiling dialog (chooseTilingType).
//
// The library is opened writable when the dialog object is made and
// written back when it goes (tilingDb), so every edit reaches the file
// whether the dialog ends with OK or Cancel; a library another user holds
// opens read-only and every editing command is greyed. The window
// placement is kept in DAT\TILING.INI [TILING_LIB_DLG] PLACEMENT under the
// user data root.
#pragma once

#include <memory>
#include <string>

#include "drafting/tiling/tiling_library.h"
#include "platform/afx/afx.h"
#include "shared/controls/bmp_static.h"
#include "shared/controls/resize_layout.h"

class tilingLibDlg : public CDialog {
 public:
  enum {
    IDD = 315,
    treeId = 1381,
    pictureId = 1053,
    unusedButtonId = 3,
    previewTimer = 1000,
    previewDelay = 200,
    // Context menu commands.
    newFolderCommand = 40025,
    newSubfolderCommand = 40027,
    newTypeCommand = 40029,
    editCommand = 40032,
    deleteCommand = 40033,
    pictureCommand = 40035,
    picturePathCommand = 40037,
  };

  // selectedType: the type number to select when the dialog opens.
  tilingLibDlg(CWnd* parent, int selectedType);
  ~tilingLibDlg() override;

  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  BOOL PreTranslateMessage(MSG* msg) override;

  tilingDb& library() { return *library_; }
  // In: the type to select; after OK the chosen one (0 for the title item
  // or a folder).
  int selectedType;

  // The record an item shows (none for the title item).
  tilingItem* recordOf(HTREEITEM item) const;
  CTreeCtrl& tree() { return tree_; }
  const std::string& settingsFile() const { return settingsFile_; }
  // The bitmap the picture control shows (none: nothing shown).
  HBITMAP preview() const { return preview_; }

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  void OnContextMenu(CWnd* window, CPoint point);
  void OnTimer(UINT_PTR id);
  void OnSize(UINT type, int width, int height);
  void OnGetMinMaxInfo(MINMAXINFO* info);
  void OnDestroy();
  void onSelectionChanged(NMHDR*, LRESULT* result);
  LRESULT onQuery(WPARAM, LPARAM);
  void onUnusedButton() {}
  void onNewFolder();
  void onNewSubfolder();
  void onNewType();
  void onEdit();
  void onDelete();
  void onPicture();
  void onPicturePath();
  DECLARE_MESSAGE_MAP()

 private:
  void fillTree();
  void selectStartItem();
  // A new record made, edited with the title and, after OK, inserted under
  // the parent record (none: at the end, at level 1).
  void addRecord(bool isType, tilingItem* parent, UINT title);
  void deleteSelected();
  void updatePreview();
  void savePlacement();
  HTREEITEM selected() const { return tree_.GetSelectedItem(); }

  std::unique_ptr<tilingDb> library_;
  std::string settingsFile_;
  resizeLayout layout_;
  CTreeCtrl tree_;
  CBmpStatic picture_;
  CButton ok_, cancel_, unused_;
  HBITMAP preview_ = nullptr;
  UINT_PTR timer_ = UINT_PTR(-1);
};

// The entry of the tiling dialog: runs the library dialog over the parent
// (none: the host's main window) with the type number to select. False
// when the library is unusable (message 414, caption 413) or the dialog is
// cancelled. After OK the chosen type number; its record is copied into
// `record` when the library has a type of that number (never for 0, a
// folder or the title item, which copy nothing).
bool chooseTilingType(CWnd* parent, int& typeId, tilingItem& record);
