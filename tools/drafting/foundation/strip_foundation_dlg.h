// The strip foundation command and its dialog: a new foundation part
// ("ZKS0000-0001") placed between two picked points, or the foundation
// values "ZP_A" to "ZP_H" of a placed plumbing part changed.
//
// The dialog (template 321) edits the eight values in metres, keeps them
// with their histories in DAT\STRIP_FOUNDATION.INI [HISTORY] ("#<id>",
// "#<id>_HST"), shows the section with the letters A to H in its preview
// and ends with kPickResult when one of the pick buttons 1404 to 1411 asks
// for a length picked in the drawing.
#pragma once

#include "platform/afx/afx.h"
#include "shared/controls/combo_edit_box.h"
#include "shared/controls/owner_drawn_buttons.h"
#include "shared/preview/preview_button.h"
#include "table/export2d.h"

class stripFoundationDlg : public CDialog {
 public:
  enum { IDD = 321, previewId = 1053, firstValueId = 1285, firstPickId = 1404, helpId = 1013 };
  static constexpr int kPickResult = 1000;
  static constexpr int kValueCount = 8;

  stripFoundationDlg(CWnd* parent, const Export2D* table);

  double pickedLength = 0.0;  // metres
  int pickIndex = -1;         // 0 (A) to 7 (H): the value that takes pickedLength; -1 none
  double values[kValueCount] = {0.0, 1.0, 0.1, 0.1, 0.2, 0.5, 0.4, 0.1};  // A to H, metres
  bool editing = false;

  // False, the focus on the box, when a box holds no valid real.
  bool exchangeSettings(bool save);
  void drawPreview();

  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;

  // The scene as drawPreview leaves it (for the tests).
  previewScene& scene() { return preview_.scene; }

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  void onPick(UINT id);
  void onValueLeft(UINT id);
  void onHelp();
  LRESULT onQuery(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()

 private:
  comboEditBox& box(int index) { return boxes_[kValueCount - 1 - index]; }

  const Export2D* table_;
  previewBtn preview_;
  comboEditBox boxes_[kValueCount];  // H, G, ..., A: controls 1292 down to 1285
  CMyGroupBox group_{4, 0};
};

// The command: 1 when a part was placed or changed, the dialog's result
// when it was cancelled, -1 when the command ended early.
int stripFoundationCommand(const Export2D* table);
