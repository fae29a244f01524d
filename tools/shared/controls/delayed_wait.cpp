#include "shared/controls/delayed_wait.h"

#include <chrono>

delayedWait::delayedWait(CWnd* owner, UINT textId, const char* caption) {
  text_.LoadString(textId);
  if (caption) caption_ = caption;
  else if (owner && owner->m_hWnd) owner->GetWindowText(caption_);
}

delayedWait::~delayedWait() { stop(); }

void delayedWait::setOwner(CWnd* iconSource) {
  iconSource_ = iconSource ? iconSource->m_hWnd : nullptr;
}

void delayedWait::start(unsigned delayMilliseconds) {
  std::lock_guard guard(lock_);
  if (thread_.joinable()) return;
  stopping_ = false;
  shown_ = false;
  thread_ = std::thread([this, delayMilliseconds] { run(delayMilliseconds); });
}

void delayedWait::run(unsigned delayMilliseconds) {
  std::unique_lock guard(lock_);
  if (changed_.wait_for(guard, std::chrono::milliseconds(delayMilliseconds), [this] { return stopping_; })) return;
  CWnd window;
  window.CreateEx(0, "Static", text_, WS_VISIBLE, RECT{0, 0, 240, 60}, nullptr, 0);
  if (icon_) window.SetIcon(icon_, TRUE);
  window_ = window.m_hWnd;
  shown_ = true;
  changed_.notify_all();
  changed_.wait(guard, [this] { return stopping_; });
  window_ = nullptr;
  window.DestroyWindow();
}

void delayedWait::stop() {
  {
    std::lock_guard guard(lock_);
    stopping_ = true;
  }
  changed_.notify_all();
  if (thread_.joinable()) thread_.join();
}

bool delayedWait::wasShown() const {
  std::lock_guard guard(lock_);
  return shown_;
}

bool delayedWait::waitUntilShown(unsigned timeoutMilliseconds) const {
  std::unique_lock guard(lock_);
  changed_.wait_for(guard, std::chrono::milliseconds(timeoutMilliseconds), [this] { return shown_ || stopping_; });
  return shown_;
}

HWND delayedWait::window() const {
  std::lock_guard guard(lock_);
  return window_;
}
