// User-facing windows: message boxes and the few window and message-queue
// calls the product makes around them.
//
// There is no screen. Every box goes to the installed user interface, which
// records it (owner, text, caption, style) and gives an answer. The default
// interface is headless: it records, writes the box to stderr when VL_UI_ECHO
// is set, and answers from a script of queued answers, else with the box's
// default button (IDOK for MB_OK, IDYES for yes/no, and so on). Tests and the
// headless host install their own or queue answers.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/win_types.h"

constexpr UINT MB_OK = 0x0;
constexpr UINT MB_OKCANCEL = 0x1;
constexpr UINT MB_ABORTRETRYIGNORE = 0x2;
constexpr UINT MB_YESNOCANCEL = 0x3;
constexpr UINT MB_YESNO = 0x4;
constexpr UINT MB_RETRYCANCEL = 0x5;
constexpr UINT MB_ICONHAND = 0x10;
constexpr UINT MB_ICONERROR = MB_ICONHAND;
constexpr UINT MB_ICONSTOP = MB_ICONHAND;
constexpr UINT MB_ICONQUESTION = 0x20;
constexpr UINT MB_ICONEXCLAMATION = 0x30;
constexpr UINT MB_ICONWARNING = MB_ICONEXCLAMATION;
constexpr UINT MB_ICONASTERISK = 0x40;
constexpr UINT MB_ICONINFORMATION = MB_ICONASTERISK;
constexpr UINT MB_DEFBUTTON1 = 0x000;
constexpr UINT MB_DEFBUTTON2 = 0x100;
constexpr UINT MB_DEFBUTTON3 = 0x200;
constexpr UINT MB_APPLMODAL = 0x0000;
constexpr UINT MB_SYSTEMMODAL = 0x1000;
constexpr UINT MB_TASKMODAL = 0x2000;
constexpr UINT MB_SETFOREGROUND = 0x10000;
constexpr UINT MB_TOPMOST = 0x40000;

constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// Shows the box through the installed interface and returns its answer. A
// null caption is "Error", as at home; the narrow form converts from code
// page 1250. The record's quitPending tells whether the calling thread had a
// quit message waiting (at home such a box would close at once).
int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type);
int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type);

// Windows. The headless interface has at most one main window (set by the
// host); the active window is that window or null. A window has no popups,
// so GetLastActivePopup gives the window itself. EnableWindow returns
// whether the window was disabled before. A window of the application
// framework (platform/afx) has one enabled state for these calls and for
// CWnd::EnableWindow; a modal dialog disables its owner in the same state.
HWND GetActiveWindow();
HWND GetLastActivePopup(HWND window);
BOOL SetForegroundWindow(HWND window);
BOOL IsWindow(HWND window);
BOOL EnableWindow(HWND window, BOOL enable);
BOOL IsWindowEnabled(HWND window);

// The calling thread's message queue: the messages posted to the
// framework's windows of the thread (CWnd::PostMessage), in order, and one
// quit message. PeekMessage looks at the posted messages first, with its
// filters (a null window: any window; 0 and 0: any message); the quit
// message comes when no posted message passes them, and it is found
// whatever the filters, as at home. A second quit post replaces the exit
// code. DispatchMessage sends a
// message taken out to its window (0 for a window that is gone);
// TranslateMessage makes no character messages.
constexpr UINT WM_QUIT = 0x0012;
constexpr UINT PM_NOREMOVE = 0x0000;
constexpr UINT PM_REMOVE = 0x0001;
struct MSG {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  DWORD time;
  POINT pt;  // the cursor's screen position when the message was made
};
void PostQuitMessage(int exitCode);
// Queues a message for the thread that made the framework window, from any
// thread (the render workers post to their cells); FALSE with
// ERROR_INVALID_WINDOW_HANDLE when the window does not exist.
BOOL PostMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
BOOL PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
inline BOOL PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return PostMessageW(window, message, wParam, lParam);
}
BOOL PeekMessageW(MSG* msg, HWND window, UINT filterMin, UINT filterMax, UINT remove);
BOOL PeekMessageA(MSG* msg, HWND window, UINT filterMin, UINT filterMax, UINT remove);
BOOL TranslateMessage(const MSG* msg);
LRESULT DispatchMessageW(const MSG* msg);
LRESULT DispatchMessageA(const MSG* msg);

namespace vl::platform {

// One message box as the user saw it.
struct MessageBoxRecord {
  HWND owner;
  std::u16string text;
  std::u16string caption;
  UINT style;
  int answer;
  // Whether a quit message waited in the queue while the box was open.
  bool quitPending;
};

class UserInterface {
 public:
  virtual ~UserInterface() = default;
  virtual int messageBox(const MessageBoxRecord& box) = 0;
};

// The headless interface: records every box (with the answer it gave) and
// answers from its queue, else with defaultAnswer. Boxes may come from any
// thread; read boxes() when no box is being shown.
class HeadlessUi : public UserInterface {
 public:
  int messageBox(const MessageBoxRecord& box) override;
  void queueAnswer(int answer);
  // How many queued answers no box has taken yet.
  std::size_t pendingAnswers();
  const std::vector<MessageBoxRecord>& boxes() const { return boxes_; }
  void clear();

 private:
  std::mutex mutex_;
  std::deque<int> answers_;
  std::vector<MessageBoxRecord> boxes_;
};

// The default answer of a box style (its default button).
int defaultAnswer(UINT style);

// The interface in use (a process-wide HeadlessUi until one is installed).
UserInterface& userInterface();
// The process-wide headless interface (also when another is installed).
HeadlessUi& headlessUi();
// Installs an interface (not owned); null restores the headless one.
void setUserInterface(UserInterface* ui);

// The host's main window; null until the host creates it.
void setMainWindow(HWND window);
HWND mainWindow();
// A new window handle for stand-in windows (never null, never reused).
HWND createWindowHandle();
void destroyWindowHandle(HWND window);

}  // namespace vl::platform
