// The choice of the ceiling library to edit: one button per library, each
// closing the dialog with IDOK; Enter does nothing.
#pragma once

#include "platform/afx/afx.h"

class ceilingDbSwitch : public CDialog {
 public:
  enum { IDD = 183, prefaId = 1225, steelId = 3, fillingId = 1101, panelsId = 5, actionsId = 6 };

  explicit ceilingDbSwitch(CWnd* parent) : CDialog(IDD, parent) {}

  BOOL OnInitDialog() override;
  void OnOK() override {}
  // The library kind 16 to 20 chosen, 0 before a choice.
  int kind() const { return kind_; }

 protected:
  void choose(int kind);
  void onPrefa() { choose(16); }
  void onSteel() { choose(17); }
  void onFilling() { choose(18); }
  void onPanels() { choose(19); }
  void onActions() { choose(20); }
  DECLARE_MESSAGE_MAP()

 private:
  int kind_ = 0;
};
