// The pages of the ceiling dialog: a property page made as a child window
// of the dialog and shown in its tab control (the pages themselves are
// bound_tab.h, beams_tab.h and panels_tab.h), and the distance report.
#pragma once

#include "ceiling/model/ceiling_data.h"
#include "platform/afx/afx.h"

class ceilingDlg;

class ceilingPage : public CPropertyPage {
 public:
  ceilingPage(UINT templateId, ceilingData& data) : CPropertyPage(templateId), data_(data) {}
  // Makes the page's window as a child of the dialog and initialises it.
  bool createInside(CWnd& dialog);
  // The ceiling dialog the page sits in (null before it is made).
  ceilingDlg* owner() const;

 protected:
  LRESULT onToolDialog(WPARAM, LPARAM) { return 1; }
  ceilingData& data_;
  DECLARE_MESSAGE_MAP()
};

// The read-only report of one distance ("%.0f").
class ceilingDistanceInfoDlg : public CDialog {
 public:
  enum { IDD = 179, kTextId = 1219, kIconId = 103 };
  ceilingDistanceInfoDlg(const double* distance, CWnd* parent);
  BOOL OnInitDialog() override;

  double distance = 0;
  CString text;
};
