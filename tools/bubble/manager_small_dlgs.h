// The three small dialogs of the bubble manager: the mask filter (354),
// the item list of one data column (355) and the library question after
// the manager was confirmed (359).
#pragma once

#include "platform/afx/afx.h"

class bubbleData;
class bubbleManagerDlg;

// Chooses which masks the manager's list shows and whether it hides empty
// columns; works on the manager's mask list, filter masks and option.
class bubbleManagerFilterDlg : public CDialog {
 public:
  static constexpr UINT IDD = 354;
  explicit bubbleManagerFilterDlg(bubbleManagerDlg& manager);

  // The mask up to its first "(" without the white space before it, and
  // the rest from the "(" on.
  static void splitMask(const char* mask, CString& name, CString& description);

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void onCheckAll();
  void onClearAll();
  DECLARE_MESSAGE_MAP()

 private:
  bubbleManagerDlg& manager_;
  CListCtrl list_;
};

// Offers the texts library's entries of one data column ("-" for the empty
// value); result is the chosen text.
class bubbleManagerItemListDlg : public CDialog {
 public:
  static constexpr UINT IDD = 355;
  bubbleManagerItemListDlg(CWnd* parent, bubbleData& store, const char* caption);

  CString caption;
  CString result;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void onSelectionChanged(NMHDR* header, LRESULT* result);
  DECLARE_MESSAGE_MAP()

 private:
  void takeSelection();

  bubbleData& store_;
  CListCtrl list_;
};

// Whether the bubble libraries are to learn the new texts; the check box
// says whether the old entries go first.
class bubbleManagerLibSave : public CDialog {
 public:
  static constexpr UINT IDD = 359;
  explicit bubbleManagerLibSave(CWnd* parent = nullptr) : CDialog(IDD, parent) {}

  bool removeOld = false;

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
};
