// The dialog of the pipe insulation command (template 111): four values
// and the layer of the insulation drawn along the selected pipes. The
// command runs it and, after IDOK, reads the five texts it leaves.
//
// The boxes keep their values and histories in DAT\VLTOOLS.INI under the
// user data root, section [pipeInsulationDlg]; the layer list's history is
// loaded there when the dialog opens and saved on OK.
#pragma once

#include "platform/afx/afx.h"
#include "shared/controls/combo_edit_box.h"
#include "shared/controls/combo_history.h"

class pipeInsulationDlg : public CDialog {
 public:
  enum {
    IDD = 111,
    layerListId = 1122,
    box1046Id = 1046,
    box1047Id = 1047,
    thicknessBoxId = 1045,
    box1048Id = 1048,
    helpId = 3,
  };
  static constexpr char kSection[] = "pipeInsulationDlg";

  explicit pipeInsulationDlg(CWnd* parent);

  // After IDOK: the window texts of 1046, 1047, 1045 (the thickness) and
  // 1048, and the chosen layer's name (the current layer for its entry).
  CString text1046, text1047, thicknessText, text1048, layerText;

  BOOL OnInitDialog() override;
  void OnOK() override;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  void onHelp();
  BOOL OnHelpInfo(HELPINFO* info);
  LRESULT onQuery(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()

 private:
  comboLayerKeys layers_;
  comboEditBox box1046_, box1047_, thickness_, box1048_;
};
