// The linear element editor (template 365): the section MODULE_<letter> of
// DAT\KVZ_LIN.DAT under the user data root on four pages of one list.
//
//   page 0  element rows, keys "%i", three texts (E: five) separated by ";"
//   page 1  materials, keys "MAT%i"
//   page 2  units (keys "MJ%i", E: "MAT%i") in the first column, their
//           dimensions in the others: dimension key k ("DIM%i", E:
//           "DIME_%i") holds the k-th dimension of every unit, in unit
//           order, so the page is the transpose of the dimension keys
//   page 3  insulation entries, keys "INSUL_%i"
//
// For E the materials are the units, so pages 1 and 2 share their rows:
// page 1 shows the first column of page 2, an edit on either shows on the
// other, and the keys are written once.
//
// A list is read until 20 keys in a row are missing or empty. OK writes
// every list back renumbered from 0 (rows with no text at all are left
// out) and removes the stale keys after it up to 20 missing ones; Cancel
// writes nothing. The window placement is kept in DAT\VLTOOLS.INI under
// DLG/POSITION, the column widths of each page under LINEDIT_<letter>_PAGE_<n>.
#pragma once

#include <memory>
#include <string>

#include "platform/afx/afx.h"
#include "shared/controls/db_item_list.h"
#include "shared/controls/resize_layout.h"
#include "shared/items/db_item_str_arr.h"

class kvzLinEditDlg : public CDialog {
 public:
  enum {
    IDD = 365,
    tabId = 1466,
    listId = 1001,
    unusedButtonId = 1013,
    newRowCommand = 40105,
    selectRowCommand = 40107,
    addColumnCommand = 40109,
    removeColumnCommand = 40111,
  };
  static constexpr int kPageCount = 4;
  static constexpr int kMissesToStop = 20;
  static constexpr int kValueSize = 4096;

  kvzLinEditDlg(CWnd* parent, char letter);
  ~kvzLinEditDlg() override;

  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;

  // The list of keys made with the format from 0 on, read from the section
  // of the file into rows under the root: a value cut at every separator
  // (0: none) into texts, two separators in a row giving an empty text, one
  // at the very end none; reading stops after 20 keys in a row that are
  // missing or empty. Every row is padded to the largest number of texts,
  // which is answered.
  static int readList(const char* file, const char* section, const char* format, char separator,
                      dbItem& root);
  // Writes the rows under the root as the keys of the format from 0 on,
  // each its texts joined with ";", then removes the keys after them until
  // 20 in a row are missing. Rows without any text are left out.
  static void writeList(const char* file, const char* section, const char* format,
                        const dbItem& root);

  int shownPage() const { return page_; }
  dbItem* pageRoot(int page) const;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  void onPageChange(NMHDR*, LRESULT* result);
  void OnContextMenu(CWnd* window, CPoint point);
  HBRUSH OnCtlColor(CDC* dc, CWnd* control, UINT kind);
  LRESULT onItemChanged(WPARAM, LPARAM);
  void onUnusedButton() {}
  void onNewRow();
  void onSelectRow();
  void onAddColumn();
  void onRemoveColumn();
  void OnSize(UINT type, int width, int height);
  void OnGetMinMaxInfo(MINMAXINFO* info);
  DECLARE_MESSAGE_MAP()

 private:
  bool isE() const { return letter_ == 'E'; }
  void showPage();
  void removeAllColumns();
  void addColumn(UINT captionId, int width);
  void saveHeaderState();
  void savePlacement();
  void writeUnitsAndDimensions();

  char letter_;
  std::string settingsFile_, dataFile_, section_;
  std::string headerNames_[kPageCount];
  std::unique_ptr<dbItemStrArr> roots_[kPageCount];  // page 1 of E has none
  int page_ = -1;
  int clickedRow_ = -1, clickedColumn_ = -1;
  CTabCtrl tabs_;
  dbItemList list_;
  CButton unused_, ok_, cancel_;
  resizeLayout layout_;
};
