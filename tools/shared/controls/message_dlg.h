// The modal result boxes: messageDlg (dialog 360) shows two label and
// value pairs, messageDlg2 (dialog 372) four. The texts are set before the
// box is shown; labels go to 1030, 1032, 1034, 1036 and values to 1031,
// 1033, 1035, 1037. The caption is the one set (the host's caption, as the
// callers take it), else the template's.
#pragma once

#include <array>

#include "platform/afx/afx.h"

template <int Pairs, UINT TemplateId>
class basicMessageDlg : public CDialog {
 public:
  static constexpr int pairCount = Pairs;
  static constexpr int firstControlId = 1030;

  explicit basicMessageDlg(CWnd* owner = nullptr) : CDialog(TemplateId, owner) {}

  // Pair index 0 .. Pairs - 1; texts outside the range are ignored.
  void setPair(int index, const char* label, const char* value) {
    if (index < 0 || index >= Pairs) return;
    labels_[std::size_t(index)] = label ? label : "";
    values_[std::size_t(index)] = value ? value : "";
  }
  void setLabel(int index, const char* label) {
    if (index >= 0 && index < Pairs) labels_[std::size_t(index)] = label ? label : "";
  }
  void setValue(int index, const char* value) {
    if (index >= 0 && index < Pairs) values_[std::size_t(index)] = value ? value : "";
  }
  void setCaption(const char* caption) { caption_ = caption ? caption : ""; }

  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    if (!caption_.IsEmpty()) SetWindowText(caption_);
    for (int i = 0; i < Pairs; ++i) {
      SetDlgItemText(firstControlId + 2 * i, labels_[std::size_t(i)]);
      SetDlgItemText(firstControlId + 2 * i + 1, values_[std::size_t(i)]);
    }
    return TRUE;
  }

 private:
  std::array<CString, Pairs> labels_;
  std::array<CString, Pairs> values_;
  CString caption_;
};

using messageDlg = basicMessageDlg<2, 360>;
using messageDlg2 = basicMessageDlg<4, 372>;
