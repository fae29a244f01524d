// The question the bubble dialog asks on OK when the schema chosen on the
// library tab is not the one the data tab shows (template 373): take it
// (IDOK), keep the bubble as it is (IDNO, the button with id 7), or go back
// to the dialog (IDCANCEL, also Escape and the close box).
#pragma once

#include "platform/afx/afx.h"

class askBubbleSchemeDlg : public CDialog {
 public:
  static constexpr UINT IDD = 373;
  explicit askBubbleSchemeDlg(CWnd* parent = nullptr) : CDialog(IDD, parent) {}

 protected:
  void DoDataExchange(CDataExchange*) override {}
  virtual void OnNo() { EndDialog(IDNO); }
  DECLARE_MESSAGE_MAP()
};
