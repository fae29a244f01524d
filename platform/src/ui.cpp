// Message boxes through the installed user interface, the stand-in windows
// and the thread's quit message.
#include "platform/ui.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <unordered_map>

#include "platform/system.h"
#include "platform/text.h"
#include "window_system.h"

namespace vl::platform {

namespace {

std::atomic<UserInterface*> g_installedUi{nullptr};

std::mutex g_windowsMutex;
std::unordered_map<UINT_PTR, bool> g_windows;  // handle -> enabled
UINT_PTR g_nextWindow = 0x10000;
HWND g_mainWindow = nullptr;

thread_local std::optional<int> t_quitCode;

int buttonCount(UINT style) {
  switch (style & 0xF) {
    case MB_OK:
      return 1;
    case MB_OKCANCEL:
    case MB_YESNO:
    case MB_RETRYCANCEL:
      return 2;
    default:
      return 3;
  }
}

int button(UINT style, int index) {
  static const int buttons[][3] = {
      {IDOK, IDOK, IDOK},          {IDOK, IDCANCEL, IDCANCEL},  {IDABORT, IDRETRY, IDIGNORE},
      {IDYES, IDNO, IDCANCEL},     {IDYES, IDNO, IDNO},         {IDRETRY, IDCANCEL, IDCANCEL},
      {IDCANCEL, 10, 11},  // cancel, try again, continue
  };
  UINT kind = style & 0xF;
  if (kind > 6) kind = 0;
  return buttons[kind][index];
}

void echo(const MessageBoxRecord& box) {
  const char* enabled = std::getenv("VL_UI_ECHO");
  if (!enabled || !*enabled) return;
  std::fprintf(stderr, "[message box 0x%X] %s: %s -> %d\n", box.style,
               text::toUtf8(box.caption).c_str(), text::toUtf8(box.text).c_str(), box.answer);
}

}  // namespace

int defaultAnswer(UINT style) {
  int index = int((style >> 8) & 0xF);
  if (index >= buttonCount(style)) index = 0;
  return button(style, index);
}

int HeadlessUi::messageBox(const MessageBoxRecord& box) {
  MessageBoxRecord shown = box;
  {
    std::lock_guard lock(mutex_);
    if (!answers_.empty()) {
      shown.answer = answers_.front();
      answers_.pop_front();
    } else {
      shown.answer = defaultAnswer(box.style);
    }
    boxes_.push_back(shown);
  }
  echo(shown);
  return shown.answer;
}

void HeadlessUi::queueAnswer(int answer) {
  std::lock_guard lock(mutex_);
  answers_.push_back(answer);
}

std::size_t HeadlessUi::pendingAnswers() {
  std::lock_guard lock(mutex_);
  return answers_.size();
}

void HeadlessUi::clear() {
  std::lock_guard lock(mutex_);
  boxes_.clear();
  answers_.clear();
}

HeadlessUi& headlessUi() {
  static HeadlessUi ui;
  return ui;
}

UserInterface& userInterface() {
  UserInterface* installed = g_installedUi.load();
  return installed ? *installed : headlessUi();
}

void setUserInterface(UserInterface* ui) { g_installedUi.store(ui); }

void setMainWindow(HWND window) {
  std::lock_guard lock(g_windowsMutex);
  g_mainWindow = window;
}

HWND mainWindow() {
  std::lock_guard lock(g_windowsMutex);
  return g_mainWindow;
}

HWND createWindowHandle() {
  std::lock_guard lock(g_windowsMutex);
  UINT_PTR value = g_nextWindow;
  g_nextWindow += 2;
  g_windows.emplace(value, true);
  return reinterpret_cast<HWND>(value);
}

void destroyWindowHandle(HWND window) {
  // A window of ours that the framework took in goes from its table too.
  framework::forgetWindow(window);
  std::lock_guard lock(g_windowsMutex);
  g_windows.erase(reinterpret_cast<UINT_PTR>(window));
  if (g_mainWindow == window) g_mainWindow = nullptr;
}

}  // namespace vl::platform

using namespace vl::platform;

int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type) {
  MessageBoxRecord box;
  box.owner = owner;
  box.text = text ? text : u"";
  box.caption = caption ? caption : u"Error";
  box.style = type;
  box.answer = 0;
  box.quitPending = t_quitCode.has_value();
  return userInterface().messageBox(box);
}

int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
  std::u16string wideText = vl::text::widen(text ? text : "");
  std::u16string wideCaption = caption ? vl::text::widen(caption) : u"Error";
  return MessageBoxW(owner, wideText.c_str(), wideCaption.c_str(), type);
}

HWND GetActiveWindow() {
  HWND main = mainWindow();
  return IsWindow(main) ? main : nullptr;
}

HWND GetLastActivePopup(HWND window) { return window; }

BOOL SetForegroundWindow(HWND window) { return IsWindow(window); }

BOOL IsWindow(HWND window) {
  if (!window) return FALSE;
  std::lock_guard lock(g_windowsMutex);
  return g_windows.count(reinterpret_cast<UINT_PTR>(window)) ? TRUE : FALSE;
}

BOOL EnableWindow(HWND window, BOOL enable) {
  bool frameworkWasDisabled = false;
  if (framework::setEnabled(window, enable != FALSE, frameworkWasDisabled)) return frameworkWasDisabled ? TRUE : FALSE;
  std::lock_guard lock(g_windowsMutex);
  auto it = g_windows.find(reinterpret_cast<UINT_PTR>(window));
  if (it == g_windows.end()) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  bool wasDisabled = !it->second;
  it->second = enable != FALSE;
  return wasDisabled ? TRUE : FALSE;
}

BOOL IsWindowEnabled(HWND window) {
  bool frameworkEnabled = false;
  if (framework::isEnabled(window, frameworkEnabled)) return frameworkEnabled ? TRUE : FALSE;
  std::lock_guard lock(g_windowsMutex);
  auto it = g_windows.find(reinterpret_cast<UINT_PTR>(window));
  return it != g_windows.end() && it->second ? TRUE : FALSE;
}

void PostQuitMessage(int exitCode) { t_quitCode = exitCode; }

BOOL PostMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (framework::post(MSG{window, message, wParam, lParam, 0})) return TRUE;
  SetLastError(ERROR_INVALID_WINDOW_HANDLE);
  return FALSE;
}

BOOL PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return PostMessageW(window, message, wParam, lParam);
}

BOOL PeekMessageW(MSG* msg, HWND window, UINT filterMin, UINT filterMax, UINT remove) {
  if (framework::peekPosted(msg, window, filterMin, filterMax, (remove & PM_REMOVE) != 0)) return TRUE;
  // The quit message is found whatever the filters, as at home.
  if (!t_quitCode) return FALSE;
  if (msg) *msg = MSG{nullptr, WM_QUIT, WPARAM(*t_quitCode), 0, GetTickCount()};
  if (remove & PM_REMOVE) t_quitCode.reset();
  return TRUE;
}

BOOL PeekMessageA(MSG* msg, HWND window, UINT filterMin, UINT filterMax, UINT remove) {
  return PeekMessageW(msg, window, filterMin, filterMax, remove);
}
