// A modeless progress window (dialog 105): the text in 1028, a progress bar
// (1029) from 0 to 100 and a cancel button (1210) that sets a flag.
//
// show disables the owner and lets the pending messages through; close
// enables the owner again, destroys the window and lets the messages
// through. The owner is enabled again also when the object goes without
// close.
#pragma once

#include "platform/afx/afx.h"

class waitDlg : public CDialog {
 public:
  enum { IDD = 105, textId = 1028, progressId = 1029, cancelId = 1210 };

  explicit waitDlg(CWnd* owner);
  ~waitDlg() override;

  // Title and text each a text or a string id (MAKEINTRESOURCEA); a null
  // title is the owner's title. Without the cancel flag the button is
  // hidden and the window made shorter by the button's height.
  bool show(const char* title, const char* text, bool withCancel);
  // position × 100 / total percent (a total of 0 counts as 1).
  void setProgress(int position, int total);
  bool wasCancelled() const { return cancelled_; }
  // Lets the pending messages through (the user's clicks included).
  void dispatchPending();
  void close();

  void OnCancel() override;
  void OnOK() override {}

 protected:
  void onCancelButton() { cancelled_ = true; }
  DECLARE_MESSAGE_MAP()

 private:
  CWnd* owner_;
  bool cancelled_ = false;
  bool ownerDisabled_ = false;
};
