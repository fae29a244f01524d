// The numbering dialog of the numbered text descriptions (template 367):
// start number, step, direction, gap and digits. Its owner sets the values
// and the store of the settings section before DoModal and reads them
// after IDOK. The four boxes keep their values and histories in that store
// ("#<id>" and "#<id>_HST").
#pragma once

#include "platform/afx/afx.h"
#include "shared/controls/combo_edit_box.h"
#include "stores/narrow_stores.h"

class qtrnNumDlg : public CDialog {
 public:
  enum {
    IDD = 367,
    startBoxId = 1285,
    stepBoxId = 1286,
    gapBoxId = 1287,
    digitsBoxId = 1325,
    ascendingId = 1514,
    descendingId = 1515,
  };

  explicit qtrnNumDlg(CWnd* parent);

  int start = 0;
  int step = 1;
  double gap = 0.5;      // paper millimetres
  int direction = 1;     // 1: the step is added, 0: subtracted
  int digits = 2;        // the width of a number; negative: blanks on the right
  prf_store2* store = nullptr;

  BOOL OnInitDialog() override;
  void OnOK() override;

 protected:
  void DoDataExchange(CDataExchange* dx) override;

 private:
  comboEditBox start_;
  comboEditBox step_;
  comboEditBox gap_;
  comboEditBox digits_;
};
