// comboEditBoxSpec: the value combo box of the point dialog that, in
// refresh mode, also holds the keep entry as its last list entry. With the
// keep flag set and that entry selected, its text passes the checks and
// the filter and the shown text stays as it is.
#pragma once

#include "shared/controls/combo_edit_box.h"

class comboEditBoxSpec : public comboEditBox {
 public:
  explicit comboEditBoxSpec(int historyCapacity = 20) : comboEditBox(historyCapacity) {}

  void setKeep(bool keep) { keep_ = keep; }
  bool keep() const { return keep_; }

  CString formatValue(double value) const override;
  bool validateText(const CString& text) const override;
  CString filterText(const CString& text) const override;

 private:
  // The keep flag is set and the last list entry is selected.
  bool keepSelected() const;

  unsigned char keep_ = 0;
};
