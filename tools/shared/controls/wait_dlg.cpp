#include "shared/controls/wait_dlg.h"

#include "shared/controls/message_box_res.h"

BEGIN_MESSAGE_MAP(waitDlg, CDialog)
  ON_BN_CLICKED(waitDlg::cancelId, &waitDlg::onCancelButton)
END_MESSAGE_MAP()

waitDlg::waitDlg(CWnd* owner) : CDialog(IDD, owner), owner_(owner) {}

waitDlg::~waitDlg() { close(); }

bool waitDlg::show(const char* title, const char* text, bool withCancel) {
  if (m_hWnd) return true;
  cancelled_ = false;
  if (owner_ && owner_->m_hWnd && owner_->IsWindowEnabled()) {
    owner_->EnableWindow(FALSE);
    ownerDisabled_ = true;
  }
  if (!Create(IDD, owner_)) {
    close();
    return false;
  }
  CString caption = resourceText(title);
  if (caption.IsEmpty() && owner_ && owner_->m_hWnd) owner_->GetWindowText(caption);
  SetWindowText(caption);
  SetDlgItemText(textId, resourceText(text));
  if (auto* bar = static_cast<CProgressCtrl*>(GetDlgItem(progressId))) {
    bar->SetRange32(0, 100);
    bar->SetPos(0);
  }
  if (!withCancel) {
    if (CWnd* button = GetDlgItem(cancelId)) {
      RECT buttonRect{}, whole{};
      button->GetWindowRect(&buttonRect);
      button->ShowWindow(SW_HIDE);
      GetWindowRect(&whole);
      MoveWindow(whole.left, whole.top, whole.right - whole.left,
                 whole.bottom - whole.top - (buttonRect.bottom - buttonRect.top));
    }
  }
  CenterWindow(owner_);
  ShowWindow(SW_SHOW);
  dispatchPending();
  return true;
}

void waitDlg::setProgress(int position, int total) {
  if (!m_hWnd) return;
  if (total == 0) total = 1;
  long long percent = static_cast<long long>(position) * 100 / total;
  if (auto* bar = static_cast<CProgressCtrl*>(GetDlgItem(progressId))) bar->SetPos(int(percent));
}

void waitDlg::dispatchPending() { vl::afx::pumpMessages(); }

void waitDlg::OnCancel() {
  // The cancel button only asks; the work ends the window.
  cancelled_ = true;
}

void waitDlg::close() {
  if (ownerDisabled_ && owner_ && owner_->m_hWnd) owner_->EnableWindow(TRUE);
  ownerDisabled_ = false;
  if (m_hWnd) {
    DestroyWindow();
    vl::afx::pumpMessages();
  }
}
