// The choice of line types for the insulation dialog (template 364): the
// names and descriptions of the host's line-type library in a two-column
// list sorted by a header click, the window placement kept under
// LTLOAD_POSITION in [LTLOAD] of Insulation.DAT.
//
// The caller fills the three arrays (copies of the insulation dialog's
// line-type data) and runs the dialog; after IDOK `names` holds only the
// chosen names, in the list's order.
#pragma once

#include "platform/afx/afx.h"
#include "shared/controls/resize_layout.h"

class ltloadDlg : public CDialog {
 public:
  enum { IDD = 364, listId = 1001 };

  ltloadDlg() : CDialog(IDD, nullptr) {}

  CStringArray names;
  CStringArray descriptions;
  CStringArray definitions;  // carried along, not shown

  BOOL OnInitDialog() override;
  void OnOK() override;

  // The sort state shared by every showing while the module is loaded:
  // the column (0 names, 1 descriptions) and a flag per column (set:
  // descending).
  static int sortColumn;
  static bool sortDescending[2];

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  void onDoubleClick(NMHDR* header, LRESULT* result);
  void onColumnClick(NMHDR* header, LRESULT* result);
  void OnGetMinMaxInfo(MINMAXINFO* info);
  void OnSize(UINT type, int width, int height);
  LRESULT onQuery(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()

 private:
  static int compareItems(LPARAM first, LPARAM second, LPARAM dialog);
  void sort();

  CListCtrl list_;
  resizeLayout layout_;
};
