// Small dialogs shared by the tools.
//
// askBoundaryDlg (dialog 160): a question with two answers; its buttons 1
// and 3 end it with their ids, anything else (Cancel, the close box) with
// IDCANCEL.
//
// attribValue (dialog 311): the value of an attribute (combo 1285, a text
// with history) and the repeat check box (1394). Both are loaded from and,
// on OK, stored to section "ATTRIB_VALUE" of the settings file given (the
// value box keeps its own value and history there; the check box under
// REPEAT, 1 when absent). After IDOK, text() and repeat() are the results.
#pragma once

#include <string>

#include "platform/afx/afx.h"
#include "shared/controls/combo_edit_box.h"

class askBoundaryDlg : public CDialog {
 public:
  enum { IDD = 160, firstChoice = 1, secondChoice = 3 };
  explicit askBoundaryDlg(CWnd* parent = nullptr) : CDialog(IDD, parent) {}

 protected:
  void onSecond() { EndDialog(secondChoice); }
  DECLARE_MESSAGE_MAP()
};

class attribValue : public CDialog {
 public:
  enum { IDD = 311, valueId = 1285, repeatId = 1394 };
  attribValue(CWnd* parent, std::string settingsFile);

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  void OnOK() override;

  const CString& text() const { return text_; }
  bool repeat() const { return repeat_ != 0; }

 private:
  std::string file_;
  comboEditBox value_{20};
  CString text_;
  int repeat_ = 1;
};
