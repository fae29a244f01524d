// The simulated desktop: window records, registered messages, the focus.
#include "platform/desktop.h"

#include <map>
#include <memory>
#include <mutex>

#include "case_fold.h"
#include "platform/codepage.h"
#include "platform/text.h"
#include "platform/ui.h"

namespace {

struct DesktopWindow {
  HWND handle = nullptr;
  HWND parent = nullptr;  // null: top-level
  std::u16string className, title;
  DWORD processId = 0;
  std::shared_ptr<vl::platform::WindowProcedure> procedure;
  std::vector<HWND> children;
};

struct Desktop {
  std::recursive_mutex mutex;
  HWND handle = vl::platform::createWindowHandle();
  std::map<HWND, DesktopWindow> windows;
  std::vector<HWND> topLevel;
  std::vector<std::u16string> messageNames;
  HWND focus = nullptr, foreground = nullptr;
};

Desktop& desktop() {
  static Desktop* d = new Desktop;  // outlives every program thread
  return *d;
}

bool isDesktop(HWND window) { return !window || window == desktop().handle; }

// Snapshots, so that callbacks may change the tree.
std::vector<HWND> childrenOf(HWND parent) {
  Desktop& d = desktop();
  std::lock_guard lock(d.mutex);
  if (isDesktop(parent)) return d.topLevel;
  auto it = d.windows.find(parent);
  return it == d.windows.end() ? std::vector<HWND>{} : it->second.children;
}

bool enumerateBelow(HWND parent, WNDENUMPROC callback, LPARAM lParam) {
  for (HWND child : childrenOf(parent)) {
    if (!callback(child, lParam)) return false;
    if (!enumerateBelow(child, callback, lParam)) return false;
  }
  return true;
}

void removeLocked(Desktop& d, HWND window) {
  auto it = d.windows.find(window);
  if (it == d.windows.end()) return;
  for (HWND child : std::vector<HWND>(it->second.children)) removeLocked(d, child);
  HWND parent = it->second.parent;
  std::vector<HWND>& siblings = parent ? d.windows[parent].children : d.topLevel;
  std::erase(siblings, window);
  if (d.focus == window) d.focus = nullptr;
  if (d.foreground == window) d.foreground = nullptr;
  d.windows.erase(window);
  vl::platform::destroyWindowHandle(window);
}

}  // namespace

UINT RegisterWindowMessageW(LPCWSTR name) {
  if (!name || !*name) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  Desktop& d = desktop();
  std::lock_guard lock(d.mutex);
  for (std::size_t i = 0; i < d.messageNames.size(); ++i)
    if (vl::platform::equalNoCase(d.messageNames[i], name)) return UINT(0xC000 + i);
  if (d.messageNames.size() >= 0x4000) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return 0;
  }
  d.messageNames.emplace_back(name);
  return UINT(0xC000 + d.messageNames.size() - 1);
}

UINT RegisterWindowMessageA(LPCSTR name) {
  if (!name) return RegisterWindowMessageW(nullptr);
  return RegisterWindowMessageW(vl::text::widen(name).c_str());
}

HWND GetDesktopWindow() { return desktop().handle; }

BOOL EnumWindows(WNDENUMPROC callback, LPARAM lParam) {
  if (!callback) return FALSE;
  for (HWND window : childrenOf(nullptr))
    if (!callback(window, lParam)) return FALSE;
  return TRUE;
}

BOOL EnumChildWindows(HWND parent, WNDENUMPROC callback, LPARAM lParam) {
  if (!callback) return FALSE;
  return enumerateBelow(parent, callback, lParam) ? TRUE : FALSE;
}

HWND FindWindowW(LPCWSTR className, LPCWSTR title) {
  Desktop& d = desktop();
  std::lock_guard lock(d.mutex);
  for (HWND window : d.topLevel) {
    const DesktopWindow& w = d.windows[window];
    if (className && !vl::platform::equalNoCase(w.className, className)) continue;
    if (title && !vl::platform::equalNoCase(w.title, title)) continue;
    return window;
  }
  return nullptr;
}

DWORD GetWindowThreadProcessId(HWND window, LPDWORD processId) {
  Desktop& d = desktop();
  std::lock_guard lock(d.mutex);
  auto it = d.windows.find(window);
  if (it == d.windows.end()) {
    if (processId) *processId = 0;
    return 0;
  }
  if (processId) *processId = it->second.processId;
  return it->second.processId;  // one thread per program: its id stands for it
}

LRESULT SendMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  std::shared_ptr<vl::platform::WindowProcedure> procedure;
  {
    Desktop& d = desktop();
    std::lock_guard lock(d.mutex);
    auto it = d.windows.find(window);
    if (it == d.windows.end()) {
      SetLastError(ERROR_INVALID_HANDLE);
      return 0;
    }
    procedure = it->second.procedure;
  }
  return procedure && *procedure ? (*procedure)(window, message, wParam, lParam) : 0;
}

LRESULT SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return SendMessageW(window, message, wParam, lParam);
}

HWND GetAncestor(HWND window, UINT flags) {
  Desktop& d = desktop();
  std::lock_guard lock(d.mutex);
  auto it = d.windows.find(window);
  if (it == d.windows.end()) return nullptr;
  if (flags == GA_PARENT) return it->second.parent ? it->second.parent : d.handle;
  if (flags != GA_ROOT) return nullptr;
  while (it->second.parent) it = d.windows.find(it->second.parent);
  return it->first;
}

HWND GetForegroundWindow() {
  Desktop& d = desktop();
  std::lock_guard lock(d.mutex);
  return d.foreground;
}

HWND SetFocus(HWND window) {
  Desktop& d = desktop();
  std::lock_guard lock(d.mutex);
  if (window && !d.windows.count(window)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  HWND previous = d.focus;
  d.focus = window;
  if (window) d.foreground = GetAncestor(window, GA_ROOT);
  return previous;
}

HWND GetFocus() {
  Desktop& d = desktop();
  std::lock_guard lock(d.mutex);
  return d.focus;
}

namespace vl::platform {

HWND createDesktopWindow(HWND parent, std::u16string className, std::u16string title,
                         DWORD processId, WindowProcedure procedure) {
  Desktop& d = desktop();
  std::lock_guard lock(d.mutex);
  if (isDesktop(parent)) parent = nullptr;
  else if (!d.windows.count(parent)) return nullptr;
  DesktopWindow w;
  w.handle = createWindowHandle();
  w.parent = parent;
  w.className = std::move(className);
  w.title = std::move(title);
  w.processId = processId;
  w.procedure = std::make_shared<WindowProcedure>(std::move(procedure));
  HWND handle = w.handle;
  d.windows.emplace(handle, std::move(w));
  (parent ? d.windows[parent].children : d.topLevel).push_back(handle);
  return handle;
}

void destroyDesktopWindow(HWND window) {
  Desktop& d = desktop();
  std::lock_guard lock(d.mutex);
  removeLocked(d, window);
}

void destroyWindowsOf(DWORD processId) {
  Desktop& d = desktop();
  std::lock_guard lock(d.mutex);
  std::vector<HWND> doomed;
  for (const auto& [handle, w] : d.windows)
    if (w.processId == processId) doomed.push_back(handle);
  for (HWND window : doomed) removeLocked(d, window);
}

}  // namespace vl::platform
