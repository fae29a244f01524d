#include "shared/controls/expanding_dlg.h"

#include <algorithm>

namespace {

constexpr int kOutOfSight = 10000;

void moveTo(CWnd* window, int left, int top) {
  window->SetWindowPos(nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

}  // namespace

void expandingDlg::init(CWnd* dialog) {
  dialog_ = dialog;
  windows_.RemoveAll();
  haveTopmost_ = false;
  if (!dialog_) return;
  RECT whole{};
  dialog_->GetWindowRect(&whole);
  fullWidth_ = width_ = whole.right - whole.left;
  fullHeight_ = height_ = whole.bottom - whole.top;
  initialBottom_ = whole.bottom;
  initialRight_ = whole.right;
  dialogScreenTop_ = whole.top;
}

RECT expandingDlg::clientRectOf(CWnd* window) const {
  RECT rect{};
  window->GetWindowRect(&rect);
  dialog_->ScreenToClient(&rect);
  return rect;
}

bool expandingDlg::isRegistered(const CWnd* window) const {
  for (INT_PTR i = 0; i < windows_.GetSize(); ++i)
    if (windows_[i].window && windows_[i].window->m_hWnd == window->m_hWnd) return true;
  return false;
}

void expandingDlg::addMovingWindow(CWnd* window) {
  if (!dialog_ || !window || !window->m_hWnd) return;
  RECT rect = clientRectOf(window);
  moveWndInfo info;
  info.window = window;
  info.left = rect.left;
  info.top = rect.top;
  info.flags = 1;
  windows_.Add(info);
  RECT screen{};
  window->GetWindowRect(&screen);
  topmostScreenTop_ = haveTopmost_ ? std::min<int>(topmostScreenTop_, screen.top) : screen.top;
  haveTopmost_ = true;
}

bool expandingDlg::isCollapsed() const { return dialog_ && height_ != fullHeight_; }

bool expandingDlg::collapse(int line) {
  if (!dialog_ || isCollapsed()) return false;
  RECT whole{}, client{};
  dialog_->GetWindowRect(&whole);
  dialog_->GetClientRect(&client);
  const int nonClientHeight = (whole.bottom - whole.top) - (client.bottom - client.top);
  const int registeredOffset = haveTopmost_ ? topmostScreenTop_ - dialogScreenTop_ : 0;

  for (CWnd* child = dialog_->GetWindow(GW_CHILD); child; child = child->GetWindow(GW_HWNDNEXT)) {
    if (isRegistered(child)) continue;
    RECT rect = clientRectOf(child);
    if (rect.top >= line) moveTo(child, rect.left, rect.top - kOutOfSight);
  }
  for (INT_PTR i = 0; i < windows_.GetSize(); ++i) {
    if (!(windows_[i].flags & 1)) continue;
    RECT rect = clientRectOf(windows_[i].window);
    moveTo(windows_[i].window, rect.left, rect.top + line + nonClientHeight - registeredOffset);
  }
  const int below = haveTopmost_ ? initialBottom_ - topmostScreenTop_ : 0;
  height_ = line + nonClientHeight + below;
  if (height_ == fullHeight_) --height_;  // still told apart from the full size
  dialog_->SetWindowPos(nullptr, 0, 0, width_, height_, SWP_NOMOVE | SWP_NOZORDER);
  return true;
}

bool expandingDlg::expand() {
  if (!isCollapsed()) return false;
  for (INT_PTR i = 0; i < windows_.GetSize(); ++i)
    if (windows_[i].flags & 1) moveTo(windows_[i].window, windows_[i].left, windows_[i].top);
  for (CWnd* child = dialog_->GetWindow(GW_CHILD); child; child = child->GetWindow(GW_HWNDNEXT)) {
    if (isRegistered(child)) continue;
    RECT rect = clientRectOf(child);
    if (rect.top < 0) moveTo(child, rect.left, rect.top + kOutOfSight);
  }
  height_ = fullHeight_;
  width_ = fullWidth_;
  dialog_->SetWindowPos(nullptr, 0, 0, fullWidth_, fullHeight_, SWP_NOMOVE | SWP_NOZORDER);
  return true;
}
