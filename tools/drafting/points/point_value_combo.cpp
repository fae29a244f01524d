#include "drafting/points/point_value_combo.h"

bool comboEditBoxSpec::keepSelected() const {
  if (!keep_ || !GetSafeHwnd())
    return false;
  int count = GetCount();
  return count > 0 && GetCurSel() == count - 1;
}

CString comboEditBoxSpec::formatValue(double value) const {
  if (keepSelected()) {
    CString text;
    GetWindowText(text);
    return text;
  }
  return comboEditBox::formatValue(value);
}

bool comboEditBoxSpec::validateText(const CString& text) const {
  return keepSelected() || comboEditBox::validateText(text);
}

CString comboEditBoxSpec::filterText(const CString& text) const {
  return keepSelected() ? text : comboEditBox::filterText(text);
}
