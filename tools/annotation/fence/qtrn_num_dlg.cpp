#include "annotation/fence/qtrn_num_dlg.h"

namespace {

// The box's value joins its history, and both go into the store.
void saveBox(comboEditBox& box, prf_store2* store) {
  CString text;
  if (box.getText(text)) box.addHistory(text);
  if (store) box.saveState(*store, nullptr, true);
}

}  // namespace

qtrnNumDlg::qtrnNumDlg(CWnd* parent) : CDialog(IDD, parent) {
  start_.setValueKind(comboEditBox::kindInt);
  start_.setIntRange(-1000, 1000);
  step_.setValueKind(comboEditBox::kindInt);
  step_.setIntRange(1, 1000);
  gap_.setValueKind(comboEditBox::kindReal);
  digits_.setValueKind(comboEditBox::kindInt);
  digits_.setIntRange(-1000, 1000);
}

void qtrnNumDlg::DoDataExchange(CDataExchange* dx) {
  DDX_Control(dx, startBoxId, start_);
  DDX_Control(dx, stepBoxId, step_);
  DDX_Control(dx, gapBoxId, gap_);
  DDX_Control(dx, digitsBoxId, digits_);
}

BOOL qtrnNumDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  if (store) {
    start_.loadState(*store, nullptr, true);
    step_.loadState(*store, nullptr, true);
    gap_.loadState(*store, nullptr, true);
    digits_.loadState(*store, nullptr, true);
  }
  start_.setInt(start);
  step_.setInt(step);
  gap_.setDouble(gap);
  digits_.setInt(digits);
  CheckRadioButton(ascendingId, descendingId, direction ? ascendingId : descendingId);
  return TRUE;
}

void qtrnNumDlg::OnOK() {
  direction = IsDlgButtonChecked(ascendingId) == BST_CHECKED ? 1 : 0;
  int startValue = 0, stepValue = 0, digitsValue = 0;
  double gapValue = 0;
  if (!start_.getInt(startValue)) return GotoDlgCtrl(&start_);
  if (!gap_.getDouble(gapValue)) return GotoDlgCtrl(&gap_);
  if (!step_.getInt(stepValue)) return GotoDlgCtrl(&step_);
  if (!digits_.getInt(digitsValue)) return GotoDlgCtrl(&digits_);
  start = startValue;
  gap = gapValue;
  step = stepValue;
  digits = digitsValue;
  saveBox(start_, store);
  saveBox(step_, store);
  saveBox(gap_, store);
  saveBox(digits_, store);
  EndDialog(IDOK);
}
