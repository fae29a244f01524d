// A wait window for work that may take a while: start() runs a thread of
// its own that shows the window only when the work outlasts the delay;
// stop() and the destructor close it and end the thread. The window is a
// top-level window made and destroyed by that thread, showing the text.
//
// The text is loaded from the string resource at construction (on the
// caller's thread); the caption is the one given, else the owner's title.
#pragma once

#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/afx/afx.h"

class delayedWait {
 public:
  delayedWait(CWnd* owner, UINT textId, const char* caption = nullptr);
  ~delayedWait();
  delayedWait(const delayedWait&) = delete;
  delayedWait& operator=(const delayedWait&) = delete;

  // The window whose icon the wait window shows (kept; the headless
  // windows cannot hand out their icons, so setIcon gives the picture).
  void setOwner(CWnd* iconSource);
  HWND iconSource() const { return iconSource_; }
  void setIcon(HICON icon) { icon_ = icon; }
  // Starts waiting (0: shows at once); a second start while running does
  // nothing.
  void start(unsigned delayMilliseconds);
  // Closes the window (when it was shown) and ends the thread.
  void stop();

  bool wasShown() const;
  // Waits until the window is shown or stop() ran, at most the timeout;
  // answers whether it was shown.
  bool waitUntilShown(unsigned timeoutMilliseconds) const;
  // The wait window while it is shown (null otherwise).
  HWND window() const;
  const CString& text() const { return text_; }
  const CString& caption() const { return caption_; }
  HICON icon() const { return icon_; }

 private:
  void run(unsigned delayMilliseconds);

  CString text_;
  CString caption_;
  HICON icon_ = nullptr;
  HWND iconSource_ = nullptr;

  mutable std::mutex lock_;
  mutable std::condition_variable changed_;
  bool stopping_ = false;
  bool shown_ = false;
  HWND window_ = nullptr;
  std::thread thread_;
};
