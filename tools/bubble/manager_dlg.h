// The bubble manager's dialog (template 352): the rows of one action at a
// time in an item list, optionally only those whose mask passes the mask
// filter; cells edited in place, multi-line data columns in the edit box,
// rows merged by number, renumbered, given schemas and parameters, their
// data values copied into the texts library. Everything stays in memory:
// the command writes the rows into the drawing after IDOK.
//
// The command fills columns, bubbles, the rows (children of root),
// actionNames, masks, store and hideEmptyColumns before DoModal, and reads
// hideEmptyColumns afterwards. Settings: section "BUBBLE_MANAGER" of the
// store's settings file (ENABLE_PREVIEW, ENABLE_EDIT, RESIZE and the list's
// header state).
#pragma once

#include <vector>

#include "bubble/bubble_draw_data.h"
#include "bubble/manager_item.h"
#include "bubble/owned_array.h"
#include "platform/afx/afx.h"
#include "shared/controls/db_item_list.h"
#include "shared/controls/resize_layout.h"
#include "shared/items/db_item_base.h"
#include "shared/preview/preview_button.h"

class bubbleData;

class bubbleManagerDlg : public CDialog {
 public:
  static constexpr UINT IDD = 352;
  static constexpr const char* kSection = "BUBBLE_MANAGER";

  explicit bubbleManagerDlg(CWnd* parent = nullptr);
  ~bubbleManagerDlg() override;

  bubbleManagerColumns columns;
  ownedArray<bubbleDrawData> bubbles;
  dbItemBase root;
  CStringArray actionNames;
  CStringArray masks;
  CString currentAction;
  bool filterOn = false;
  CStringArray filterMasks;
  bool hideEmptyColumns = true;
  bubbleData* store = nullptr;

  // What the sub-dialogs work on.
  std::vector<bubbleManagerListItem*> selectedRows() const;
  // Exactly these rows selected; the preview and the edit box follow.
  void selectRows(const std::vector<bubbleManagerListItem*>& rows);
  // The shown rows' cells again.
  void redrawList();
  // The rows that pass the filter, then the columns brought up to date.
  void refresh();
  // Whether a row passes the action and mask filter.
  bool shown(const bubbleManagerListItem& row) const;
  // The first line of static 1462: the filter masks joined with ", ", every
  // "&" doubled.
  CString filterText() const;

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  void OnOK() override;
  void OnCancel() override;
  BOOL PreTranslateMessage(MSG* msg) override;
  void OnSize(UINT type, int cx, int cy);
  void OnGetMinMaxInfo(MINMAXINFO* info);
  void onActionChanged();
  void onFilterCheck();
  void onFilterDialog();
  void onEditCheck();
  void onPreviewCheck();
  void onEditColumnChanged();
  void onEditFocus();
  void onEditChanged();
  void onEditKilled();
  void onSelectAll();
  void onDeselectAll();
  void onEditTextCommand();
  void onSchema();
  void onParameters();
  void onRenumber();
  void onHelp();
  void onListChanged(NMHDR* header, LRESULT* result);
  void onListRightClick(NMHDR* header, LRESULT* result);
  LRESULT onItemEdited(WPARAM property, LPARAM item);
  LRESULT onItemClicked(WPARAM property, LPARAM item);
  DECLARE_MESSAGE_MAP()

 private:
  void updateColumns();
  void showEditPanel(bool on);
  void showPreview(bool on);
  void fillEditBox();
  void applyEditBox();
  void refreshPreview();
  void enableRowButtons();
  void chooseSchema();
  void mergeByNumber();
  void textsIntoLibrary();
  void selectAll(bool select);
  int editColumn() const;
  void loadSettings();
  void saveSettings();
  bool columnShown(int property) const { return list_.findColumn(property) >= 0; }

  dbItemList list_;
  CComboBox actions_;
  CComboBox editColumns_;
  CEdit editBox_;
  previewBtn preview_;
  CToolTipCtrl tips_;
  resizeLayout layout_;
  bool previewShown_ = true;
  bool editShown_ = true;
  int hitRow_ = -1;
  std::vector<bubbleManagerListItem*> pendingRows_;
  std::vector<bubbleManagerListItem*> editRows_;
  bool editDirty_ = false;
  bool filling_ = false;
};
